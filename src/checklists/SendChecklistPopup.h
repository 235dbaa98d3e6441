#pragma once

#include "view/ui/custom/popups/PopUpBase.h"

class QLabel;
class QPushButton;
class QAbstractButton;

// The confirmation before a report is sent: title Label207 with a close button, the message
// (simple HTML, its names escaped by whoever made it), the instruction line (plain text) and
// OK (Label162). OK raises MessagePopUpEvent::OK on the popup and closes it; the close
// button closes it with no event.
class SendChecklistPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit SendChecklistPopup(QWidget* parent = nullptr);
    void setContent(const QString& html);
    void setInfo(const QString& text);
    QLabel* contentLabel() const { return content_; }
    QLabel* infoLabel() const { return info_; }
    QPushButton* okButton() const { return ok_; }
    QAbstractButton* closeButton() const { return close_; }

protected:
    void place() override;

private:
    QLabel* content_;
    QLabel* info_;
    QPushButton* ok_;
    QAbstractButton* close_;
};
