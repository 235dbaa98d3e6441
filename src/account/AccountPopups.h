#pragma once

#include "view/ui/custom/popups/PopUpBase.h"

#include <QPixmap>

class ImageButton;
class MyButton;
class QLabel;
class QLineEdit;

// Asks for the current password before the account edit form opens. OK raises
// MessagePopUpEvent::OK on the popup without the text: the opener reads typedPassword() while
// the popup is still open, so the password never travels in an event.
class PasswordPromptPopUp : public PopUpBase {
    Q_OBJECT
public:
    explicit PasswordPromptPopUp(QWidget* parent = nullptr);

    QString typedPassword() const;
    QLineEdit* input() const { return input_; }
    MyButton* okButton() const { return ok_; }
    MyButton* cancelButton() const { return cancel_; }

protected:
    void place() override;
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* input_;
    MyButton* ok_;
    MyButton* cancel_;
};

// A photo full size over the whole app, fitted and turned; with `editable`, a rotate button
// turns it by 90 degrees a tap. Closes by its close button (or the back key).
class FullProfilePhotoPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit FullProfilePhotoPopup(QWidget* parent = nullptr);

    void setPhoto(const QPixmap& photo);
    int imgRotation() const { return rotation_; }
    void setImgRotation(int degrees);
    void setEditable(bool editable);
    ImageButton* rotateButton() const { return rotate_; }
    ImageButton* closeButton() const { return close_; }
    QLabel* picture() const { return picture_; }

protected:
    void place() override;

private:
    void render();

    QPixmap photo_;
    int rotation_ = 0;
    QLabel* picture_;
    ImageButton* rotate_;
    ImageButton* close_;
};

// The logout drop-down under the action bar: one button. It closes itself, then raises
// LogoutEvent::LOGOUT on itself; a tap beside it only closes it.
class LogoutDialog : public PopUpBase {
    Q_OBJECT
public:
    explicit LogoutDialog(QWidget* parent = nullptr);
    MyButton* logoutButton() const { return button_; }

protected:
    void place() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MyButton* button_;
};
