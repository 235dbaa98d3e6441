#pragma once

#include "framework/Mediator.h"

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

    LoginModel& loginModel_;
    int loginsPending_ = 0;
    bool loadingInbox_ = false;
};
