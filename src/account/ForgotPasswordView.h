#pragma once

#include <QWidget>

class LinkButton;
class LoginField;
class MyButton;
class QLabel;

// The forgotten-password screen, laid over the login screen: an e-mail field, a message line
// and the send button. Raises on itself PasswordEvent::RESET_PASSWORD with the field's text
// exactly as typed, and BACK_TO_LOGIN; its mediator does the rest.
class ForgotPasswordView : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordView(QWidget* parent = nullptr);

    // The red line under the field, shown as plain text.
    void setMessage(const QString& text);
    QString message() const;

    LoginField* emailField() const { return email_; }
    MyButton* sendButton() const { return send_; }
    LinkButton* backLink() const { return back_; }
    QLabel* messageLine() const { return message_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void updateSendButton();
    void submit();

    LoginField* email_;
    QLabel* message_;
    MyButton* send_;
    LinkButton* back_;
    QLabel* graphic_;
    bool shownOnce_ = false;
};
