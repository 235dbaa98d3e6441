#pragma once

#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "view/ui/custom/popups/PopUpBase.h"

class MyButton;
class PopUpMessage;
class PopUpTitleBar;

// A yes-or-no question under the title uiMsg Label89. Yes answers MessagePopUpEvent OK, No
// answers CANCEL, once, on its own dispatcher; then it closes. The flag picks the button
// texts: false Acknowledgement Ack7 / Ack8, true uiMsg Label154 / Label155. 90 % of the
// window's width, centred in its parent.
class ConfirmationPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit ConfirmationPopup(bool alternativeLabels = false, QWidget* parent = nullptr);

    // Shown as plain text.
    void setMessage(const QString& message);
    QString message() const;

    PopUpTitleBar* titleBar() const { return titleBar_; }
    MyButton* yesButton() const { return yes_; }
    MyButton* noButton() const { return no_; }

protected:
    void place() override;

private:
    PopUpTitleBar* titleBar_;
    PopUpMessage* message_;
    MyButton* yes_;
    MyButton* no_;
};
