#pragma once

#include "framework/Mediator.h"

class ClassModel;
class LoginModel;
class ProfileView;
class TeacherModel;

// The account screen's logic: shows the teacher's record and classes (no request); passes the
// edit, save and full-photo requests to the bus; opens the edit form once the password typed
// into the prompt equals the stored one; after a save, shows the saved values or the failure.
class ProfileMediator : public Mediator {
    Q_OBJECT
public:
    ProfileMediator(ProfileView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

private:
    void checkPassword(const QString& typed);
    void showInfo();

    TeacherModel& teacherModel_;
    ClassModel& classModel_;
    LoginModel& loginModel_;
    int savesPending_ = 0;
};
