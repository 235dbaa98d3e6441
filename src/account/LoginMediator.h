#pragma once

#include "framework/Mediator.h"

class LoginShell;
class LoginView;
class TeacherModel;

// The login screen's logic: stores the typed pair, then raises the login on the bus; shows
// the failure text in the screen's message line; after a completed login loads the home
// tiles' unread state and, when that has ended, has the shell replace the login screen by
// a new main screen (after a failed load, with the failure text in the main screen's
// information popup). It reacts only to the outcomes of what it started itself.
class LoginMediator : public Mediator {
    Q_OBJECT
public:
    LoginMediator(LoginView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

private:
    LoginShell* shell();

    TeacherModel& teacherModel_;
    int loginsPending_ = 0;
    bool loadingInbox_ = false;
};
