#pragma once

#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "view/ui/custom/popups/PopUpBase.h"

class ButtonIcon;
class PopUpMessage;
class PopUpTitleBar;
class SpriteButton;

// The information popup: a title, a message and OK; the kind "ok_close" adds a close image.
// Answers once on its own dispatcher (MessagePopUpEvent OK or CLOSE), then closes. 90 % of
// its parent's width, centred; the message is 150 to 400 design px high and scrolls beyond.
class MessagePopUp : public PopUpBase {
    Q_OBJECT
public:
    explicit MessagePopUp(const QString& kind = MessagePopUpType::OK, QWidget* parent = nullptr);

    // Null or empty: uiMsg Label89.
    void setTitle(const QString& title);
    QString title() const;
    // Shown as plain text: outside text (a server's reason) never becomes markup.
    void setMessage(const QString& message);
    QString message() const;
    const QString& kind() const { return kind_; }

    PopUpTitleBar* titleBar() const { return titleBar_; }
    PopUpMessage* messageArea() const { return message_; }
    ButtonIcon* okButton() const { return ok_; }
    SpriteButton* closeImage() const;

protected:
    void place() override;

private:
    QString kind_;
    PopUpTitleBar* titleBar_;
    PopUpMessage* message_;
    ButtonIcon* ok_;
};
