#pragma once

#include "shell/main/MainMediatorBase.h"

#include <QPointer>
#include <QRectF>

class ClassModel;
#include "classview/ClassSelectionPopup.h"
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

    // Where the class popup goes in a main screen of width x height pixels, for n classes:
    // the full width, tiles a third of it square, as many rows as the classes need or as fit
    // in the height less 170, its bottom on the class footer.
    static QRectF classPopupGeometry(double width, double height, int classes, double scale);
    ClassSelectionPopup* classPopup() const { return classPopup_; }

private:
    void onShowClassFooter();
    void onHideClassFooter();
    void onRefresh();
    void initClassSelection();
    void updateClassSelection();

    ClassModel& classModel_;
    TeacherModel& teacherModel_;
    int currentClassId_ = 0;
    int currentTeacherId_ = 0;
    QPointer<ClassSelectionPopup> classPopup_;
};
