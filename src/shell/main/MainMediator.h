#pragma once

#include "shell/main/MainMediatorBase.h"

class AttendanceSync;
class ClassModel;
class MainView;
class TeacherModel;

// The teacher app's main-screen mediator: registers the shell's listeners on the main screen,
// the bus and the application, and shows the home screen as the navigator's first view.
class MainMediator : public MainMediatorBase {
    Q_OBJECT
public:
    MainMediator(MainView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

    int currentClassId() const { return currentClassId_; }
    int currentTeacherId() const { return currentTeacherId_; }

private:
    void onShowClassFooter();
    void onHideClassFooter();
    void onRefresh();

    ClassModel& classModel_;
    TeacherModel& teacherModel_;
    int currentClassId_ = 0;
    int currentTeacherId_ = 0;
    AttendanceSync* attendanceSync_ = nullptr;
};
