#pragma once

#include "account/LoginBase.h"

class ClassModel;
class TeacherModel;

// The teacher's sign-in (LoginEvent::LOGIN on the bus): fills TeacherModel and ClassModel
// and their tables from the reply, builds the home tiles, and ends with LoginEvent::COMPLETE
// carrying the selected class's id and the teacher's id, or LoginEvent::FAILED.
class Login : public LoginBase {
    Q_OBJECT
public:
    Login(const LoginEvent& event, Injector& injector);

protected:
    // A teacher and at least one class: the main screen and the tiles need a selected class.
    bool isUsable(const QJsonObject& reply) const override;
    void initData(const QJsonObject& reply) override;
    void onComplete(const QString& username, const QString& password) override;

private:
    TeacherModel& teacherModel_;
    ClassModel& classModel_;
};
