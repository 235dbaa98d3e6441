#include "shell/main/MainMediator.h"

#include "attendance/AttendanceSync.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "inbox/DataEvent.h"
#include "shell/home/HomeView.h"
#include "shell/main/MainView.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

MainMediator::MainMediator(MainView* view, Injector& injector)
    : MainMediatorBase(view, injector), classModel_(injector.get<ClassModel>()),
      teacherModel_(injector.get<TeacherModel>())
{
}

void MainMediator::onRegister()
{
    auto* main = view<MainView>();
    setViewBase(main);
    // The main screen follows a login, which set the teacher and the selected class; a
    // teacher without classes still gets the screen, with class id 0.
    currentClassId_ = classModel_.selectedClass ? classModel_.selectedClass->id : 0;
    currentTeacherId_ = teacherModel_.teacher ? teacherModel_.teacher->id : 0;

    bus().listen<ClassEvent>(ClassEvent::SHOW_CLASS_FOOTER, this, [this](const ClassEvent&) { onShowClassFooter(); });
    bus().listen<ClassEvent>(ClassEvent::HIDE_CLASS_FOOTER, this, [this](const ClassEvent&) { onHideClassFooter(); });
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) { onRefresh(); });
    bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, this,
                                    [this](const MessagePopUpEvent& e) { onFailedPopup(e); });
    bus().listen<MessagePopUpEvent>(MessagePopUpEvent::ERROR, this,
                                    [this](const MessagePopUpEvent& e) { onErrorPopup(e); });

    registerKeyHandler();

    // Pending attendance changes go out now and at each later trigger.
    attendanceSync_ = new AttendanceSync(injector(), this);
    attendanceSync_->start();

    // Home is built again at the new scale; its mediator hands it the tiles and the teacher
    // as they stand, without a new load.
    connect(main, &MainView::rescaled, this, [this] {
        auto* nav = view<MainView>()->viewNav();
        if (qobject_cast<HomeView*>(nav->activeView()))
            nav->setFirstView(new HomeView);
    });

    // Home comes last, so that what it raises when it starts (the class footer) is heard.
    main->viewNav()->setFirstView(new HomeView);
}

void MainMediator::onRemove()
{
    removeKeyHandler();
    delete attendanceSync_;
    attendanceSync_ = nullptr;
    bus().removeListeners(this);
}

void MainMediator::onShowClassFooter() { view<MainView>()->showClassFooter(); }

void MainMediator::onHideClassFooter() { view<MainView>()->hideClassFooter(); }

void MainMediator::onRefresh() { currentClassId_ = classModel_.selectedClass ? classModel_.selectedClass->id : 0; }
