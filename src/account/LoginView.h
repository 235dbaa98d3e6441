#pragma once

#include <QLineEdit>
#include <QWidget>

class LinkButton;
class MyButton;
class QLabel;

// One field of the login form: its placeholder stands in the field as text (the password's
// in clear) until the field gets the focus, and comes back when the field is left blank.
class LoginField : public QLineEdit {
    Q_OBJECT
public:
    LoginField(const QString& placeholder, bool masked, const QString& iconName, QWidget* parent = nullptr);

    const QString& placeholder() const { return placeholder_; }
    // Filled: not blank and not the placeholder (ignoring case).
    bool isFilled() const;
    // Puts back a text the field held (when the screen is rebuilt), masked as it was.
    void restoreText(const QString& text);
    QLabel* iconLabel() const { return icon_; }
    // The face's geometry, in pixels at the scale it was made at.
    int cornerRadius() const { return cornerRadius_; }
    int leftPadding() const { return leftPadding_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString placeholder_;
    bool masked_;
    int cornerRadius_ = 0;
    int leftPadding_ = 0;
    QLabel* icon_;
};

// The parts the login form and the forgotten-password form share: the red message line, the
// wide dark button, the white link and the picture along the bottom.
namespace LoginForm {
QLabel* messageLine(QWidget* parent);
MyButton* wideButton(const QString& label, QWidget* parent);
LinkButton* link(const QString& label, QWidget* parent);
QLabel* bottomPicture(QWidget* parent);
}  // namespace LoginForm

// The full-screen login form. Raises on itself LoginEvent::LOGIN with the two texts exactly
// as typed, and LoginEvent::FORGOT_PASSWORD; its mediator does the rest. A new screen is made
// each time the login is shown.
class LoginView : public QWidget {
    Q_OBJECT
public:
    // The teacher app's colour behind the form.
    static constexpr quint32 BACKGROUND = 0x8599E0;

    explicit LoginView(QWidget* parent = nullptr);

    // The red line under the fields; null or empty empties it. Shown as plain text.
    void setMessage(const QString& text);
    QString message() const;
    // A standing notice for the same line, shown while no message is; the next tap on the
    // button takes it away.
    void setNotice(const QString& text);
    QString notice() const { return notice_; }
    // Fills in the user name field (its placeholder goes).
    void setUserName(const QString& name);

    LoginField* userNameField() const { return username_; }
    LoginField* passwordField() const { return password_; }
    MyButton* loginButton() const { return login_; }
    LinkButton* forgotPasswordLink() const { return forgot_; }
    QLabel* messageLine() const { return message_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* logo() const { return logo_; }
    QLabel* bottomPicture() const { return graphic_; }

    // Builds the form again at the current screen scale, keeping what was typed and shown.
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void placeBottomRow();
    void updateLoginButton();
    void submit();

    QLabel* logo_;
    LoginField* username_;
    LoginField* password_;
    QLabel* message_;
    MyButton* login_;
    LinkButton* forgot_;
    QLabel* graphic_;
    QLabel* version_;
    QString notice_;
    bool shownOnce_ = false;
};
