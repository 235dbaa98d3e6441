#pragma once

#include "framework/Mediator.h"

class LoginEvent;
class LoginModel;
class LoginShell;
class LoginView;

// The login screen's logic: raises the typed pair's login on the bus; shows the failure text
// in the screen's message line; after a completed login stores the pair, loads the home
// tiles' unread state and, when that has ended, has the shell replace the login screen by a
// new main screen (after a failed load, with the failure text in the main screen's
// information popup). It reacts only to the outcomes of what it started itself. The stored
// user name is filled in, and once a run the screen says when the password cannot be
// remembered on this device.
class LoginMediator : public Mediator {
    Q_OBJECT
public:
    LoginMediator(LoginView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

private:
    LoginShell* shell();
    // Once the key store has answered: says on the screen when the password cannot be kept.
    void tellPasswordNotice();
    void onForgotPassword(const LoginEvent& e);
    void onLoginFailed(const LoginEvent& e);
    void onLoginComplete(const LoginEvent& e);
    // The home tiles' unread state loaded, or its load failed: the main screen either way.
    void onInboxLoaded();
    void onInboxFailed(const QString& message);

    LoginModel& loginModel_;
    int loginsPending_ = 0;
    bool loadingInbox_ = false;
};
