#include "shell/footer/ClassFooterMediator.h"

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "shell/footer/ClassFooterView.h"
#include "shell/footer/ClassSwitch.h"
#include "shell/home/HomeView.h"
#include "shell/home/ModuleScreens.h"
#include "shell/main/MainView.h"
#include "view/ui/custom/base/ViewNavigator.h"

namespace {
ViewNavigator* navigatorOf(QWidget* footer)
{
    for (QWidget* w = footer; w; w = w->parentWidget())
        if (auto* main = qobject_cast<MainView*>(w))
            return main->viewNav();
    return nullptr;
}

const QStringList& reopenedModules()
{
    static const QStringList list{InboxType::COMMUNICATION,
                                  InboxType::NEWS,
                                  InboxType::EVENTS,
                                  InboxType::GALLERY,
                                  InboxType::ANNOUNCEMENT,
                                  InboxType::ATTENDANCE,
                                  InboxType::AUTHORISATION_LIST,
                                  InboxType::NOTICE_BOARD,
                                  InboxType::DAILY_LOG};
    return list;
}

// The popup counts only these modules.
const QStringList& countedModules()
{
    static const QStringList list{InboxType::COMMUNICATION, InboxType::ATTENDANCE, InboxType::NEWS,
                                  InboxType::ANNOUNCEMENT,  InboxType::EVENTS,     InboxType::NOTICE_BOARD};
    return list;
}
}  // namespace

ClassFooterMediator::ClassFooterMediator(ClassFooterView* view, Injector& injector)
    : Mediator(view, injector), classModel_(injector.get<ClassModel>()), inboxModel_(injector.get<InboxModel>()),
      teacherModel_(injector.get<TeacherModel>())
{
}

void ClassFooterMediator::onRegister()
{
    viewEvents().listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent& e) {
        e.stopPropagation();
        switchClass(e.teacherClass);
    });
    viewEvents().listen<ClassEvent>(ClassEvent::SHOW_CLASS_SELECTION, this,
                                    [this](const ClassEvent&) { onShowClassSelection(); });
    viewEvents().listen<ClassEvent>(ClassEvent::CURRENT_CLASS_CLICKED, this,
                                    [this](const ClassEvent&) { onCurrentClassClicked(); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent& e) { switchClass(e.teacherClass); });
    bus().listen<ClassEvent>(ClassEvent::GET_CLASS_LIST_UPDATE_DONE, this, [this](const ClassEvent&) { onClassListUpdated(); });
    bus().listen<ClassEvent>(ClassEvent::GET_CLASS_LIST_UPDATE_FAILED, this, [this](const ClassEvent&) { onClassListUpdated(); });

    auto* footer = view<ClassFooterView>();
    footer->setCurrentClass(classModel_.selectedClass);
    footer->setClasses(classModel_.remainingClasses());
}

void ClassFooterMediator::onRemove() { bus().removeListeners(this); }

void ClassFooterMediator::switchClass(const TeacherClassPtr& picked)
{
    if (!picked)
        return;
    module_ = inboxModel_.selectedInboxType;
    const QString module = module_;
    ClassSwitch::select(injector(), picked);
    auto* footer = view<ClassFooterView>();
    footer->setCurrentClass(classModel_.selectedClass);
    footer->setClasses(classModel_.remainingClasses());
    const bool homeStarted = reopen(module);
    ClassSwitch::rebuildTiles(injector());
    inboxModel_.selectedInboxType = module;
    if (homeStarted) {
        // Home came back (popped to or pushed) before the new tiles existed: it shows them and
        // loads their unread state, as after a switch made on home.
        dispatch(InboxEvent(InboxEvent::UPDATE_INBOX));
        const TeacherClassPtr cls = classModel_.selectedClass;
        const int teacherId = teacherModel_.teacher ? teacherModel_.teacher->id : 0;
        if (cls)
            dispatch(InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, cls->id, teacherId));
    }
}

bool ClassFooterMediator::reopen(const QString& module)
{
    ViewNavigator* nav = navigatorOf(view<ClassFooterView>());
    if (!nav)
        return false;
    const TeacherClassPtr cls = classModel_.selectedClass;
    bool enabled = true;
    if (module == InboxType::ROUTINE_CARE)
        enabled = cls && cls->isRoutineCareEnabled;
    else if (module == InboxType::INFANT_CARE)
        enabled = cls && cls->isInfantCareEnabled;
    else if (module == InboxType::PHONICS)
        enabled = cls && cls->isPhonicsEnabled;
    else if (module == InboxType::MVTR)
        enabled = cls && cls->isMVTREnabled;
    const bool switchedModule = module == InboxType::ROUTINE_CARE || module == InboxType::INFANT_CARE ||
                                module == InboxType::PHONICS || module == InboxType::MVTR;
    if (switchedModule && !enabled) {
        nav->popToFirstView();
        return true;
    }
    ModuleScreens& screens = injector().get<ModuleScreens>();
    if (reopenedModules().contains(module) || switchedModule) {
        if (ModuleScreens::typeOf(nav->activeView()) == module)
            dispatch(DataEvent(DataEvent::REFRESH, true));
        else if (View* screen = screens.create(module))
            nav->pushView(screen);
        return false;
    }
    if (qobject_cast<HomeView*>(nav->activeView())) {
        dispatch(DataEvent(DataEvent::REFRESH, true));
        return false;
    }
    nav->pushView(new HomeView);
    return true;
}

void ClassFooterMediator::onShowClassSelection()
{
    classModel_.isUpdateClassListFromFooter = true;
    dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE));
}

void ClassFooterMediator::onClassListUpdated()
{
    if (!classModel_.isUpdateClassListFromFooter)
        return;
    classModel_.isUpdateClassListFromFooter = false;
    classModel_.refreshClassesItemCount();
    if (countedModules().contains(inboxModel_.selectedInboxType))
        dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION));
    else
        dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION_FROM_INBOX));
}

void ClassFooterMediator::onCurrentClassClicked()
{
    // Each module screen knows its own reaction to the tab (a child list, the list state):
    // the event goes to the active screen.
    ViewNavigator* nav = navigatorOf(view<ClassFooterView>());
    if (View* active = nav ? nav->activeView() : nullptr)
        EventDispatcher::of(active)->dispatch(ClassEvent(ClassEvent::CURRENT_CLASS_CLICKED));
}
