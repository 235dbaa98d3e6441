#pragma once

#include "classes/TeacherClass.h"
#include "framework/Mediator.h"

class ClassFooterView;
class ClassModel;
class InboxModel;
class TeacherModel;

// The class footer's mediator: the class switch (a footer icon, or a pick in the class popup
// heard on the bus), the pull-up handle (class-list update, then the popup), and the tab.
class ClassFooterMediator : public Mediator {
    Q_OBJECT
public:
    ClassFooterMediator(ClassFooterView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

    // Empties every model (synchronously), selects the class, updates the footer, reopens
    // the module that was open (or home) for it and rebuilds the home tiles.
    void switchClass(const TeacherClassPtr& picked);

private:
    void onShowClassSelection();
    void onClassListUpdated();
    void onCurrentClassClicked();
    // True when it ended on a home screen that started before the new tiles existed.
    bool reopen(const QString& module);

    ClassModel& classModel_;
    InboxModel& inboxModel_;
    TeacherModel& teacherModel_;
    QString module_;  // the module remembered during a switch
};
