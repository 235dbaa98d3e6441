#pragma once

#include "upload/UploadDriver.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// The main screen's failure confirmation of an upload: a modal yes-or-no popup with the
// reason over the main screen. Yes tries the file again, No goes on without it. Popups still
// open when the main screen goes are closed unanswered (the driver goes with it).
class MainUploadPrompt : public UploadPrompt {
public:
    explicit MainUploadPrompt(QWidget* owner) : owner_(owner) {}
    ~MainUploadPrompt() override;

    void askRetry(const QString& mode, const QString& message, std::function<void(bool retry)> answer) override;
    QList<ConfirmationPopup*> openPopups() const;

private:
    QPointer<QWidget> owner_;
    QList<QPointer<ConfirmationPopup>> popups_;
};
