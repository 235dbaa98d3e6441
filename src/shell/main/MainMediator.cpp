#include "shell/main/MainMediator.h"

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "classview/ClassSelectionPopup.h"
#include "core/util/ScreenManager.h"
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
    for (const QString& type : {ClassEvent::SHOW_CLASS_SELECTION, ClassEvent::SHOW_CLASS_SELECTION_FROM_INBOX})
        bus().listen<ClassEvent>(type, this, [this](const ClassEvent&) { initClassSelection(); });
    for (const QString& type : {ClassEvent::SHOW_CLASS_SELECTION_DONE, ClassEvent::SHOW_CLASS_SELECTION_FAILED})
        bus().listen<ClassEvent>(type, this, [this](const ClassEvent&) { updateClassSelection(); });
    bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, this,
                                    [this](const MessagePopUpEvent& e) { onFailedPopup(e); });
    bus().listen<MessagePopUpEvent>(MessagePopUpEvent::ERROR, this,
                                    [this](const MessagePopUpEvent& e) { onErrorPopup(e); });

    registerKeyHandler();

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
    bus().removeListeners(this);
    if (classPopup_)
        classPopup_->close();
}

void MainMediator::onShowClassFooter() { view<MainView>()->showClassFooter(); }

void MainMediator::onHideClassFooter() { view<MainView>()->hideClassFooter(); }

void MainMediator::onRefresh() { currentClassId_ = classModel_.selectedClass ? classModel_.selectedClass->id : 0; }

QRectF MainMediator::classPopupGeometry(double width, double height, int classes, double scale)
{
    const double side = width / 3;
    const int rows = (classes + 2) / 3;
    const double room = height - 170;
    double h = rows * side;
    if (h > room)
        h = std::floor(room / side) * side;
    h = std::max(0.0, h);
    return QRectF(0, height - h - 75 * scale, width, h);
}

void MainMediator::initClassSelection()
{
    auto* main = view<MainView>();
    if (classPopup_ && classPopup_->isOpen())
        classPopup_->close();
    auto* popup = new ClassSelectionPopup;
    classPopup_ = popup;
    popup->setSelection(classModel_.classes);
    const QRectF area = classPopupGeometry(main->width(), main->height(), int(classModel_.classes.size()),
                                           ScreenManager::scale());
    const QPoint origin = main->mapTo(main->window(), QPoint(0, 0));
    popup->setPlacement(area.toAlignedRect().translated(origin));
    // A pick goes on to the bus, where the class footer switches to the class.
    EventDispatcher::of(popup)->listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent& e) {
        dispatch(ClassEvent(ClassEvent::CLASS_SELECTED, e.teacherClass));
    });
    connect(popup, &PopUpBase::closed, this, [this, popup] {
        EventDispatcher::of(popup)->removeListeners(this);
        if (classPopup_ == popup)
            classPopup_ = nullptr;
    });
    popup->open(main, true);
    popup->setLoaderVisibility(false);
    setPopup(CLASS_SELECTION, popup);
}

void MainMediator::updateClassSelection()
{
    // Results for a popup that has closed are dropped.
    if (!classPopup_ || !classPopup_->isOpen())
        return;
    classPopup_->setSelection(classModel_.classes);
    classPopup_->updateClassLists();
}
