#pragma once

#include "upload/UploadDriver.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// The main screen's failure confirmation of an upload: a modal yes-or-no popup with the
// reason over the main screen. Yes tries the file again, No goes on without it. A notice
// (a stored file gone) is an information popup. Popups still
// open when the main screen goes are closed unanswered (the driver goes with it).
class MainUploadPrompt : public UploadPrompt {
public:
    explicit MainUploadPrompt(QWidget* owner) : owner_(owner) {}
    ~MainUploadPrompt() override;

    void askRetry(const QString& mode, const QString& message, std::function<void(bool retry)> answer) override;
    // An information popup with OK.
    void tell(const QString& message) override;
    QList<ConfirmationPopup*> openPopups() const;

private:
    QPointer<QWidget> owner_;
    QList<QPointer<PopUpBase>> popups_;
};
