#include "shell/home/HomeMediator.h"

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "shell/home/HomeEvent.h"
#include "shell/home/HomeView.h"
#include "shell/home/ModuleScreens.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

HomeMediator::HomeMediator(HomeView* view, Injector& injector)
    : Mediator(view, injector), inboxModel_(injector.get<InboxModel>()), teacherModel_(injector.get<TeacherModel>()),
      classModel_(injector.get<ClassModel>())
{
}

void HomeMediator::onRegister()
{
    viewEvents().listen<HomeEvent>(HomeEvent::SHOW_LOGOUT_BUTTON, this,
                                   [this](const HomeEvent& e) { dispatch(HomeEvent(e.type())); });
    viewEvents().listen<InboxEvent>(InboxEvent::SELECT_INBOX, this, [this](const InboxEvent& e) {
        e.stopPropagation();
        if (e.inbox)
            onSelectInbox(e.inbox->type);
    });

    // A class switch is over once home's unread state has loaded, whatever the outcome.
    bus().listen<InboxEvent>(InboxEvent::LOAD_COMPLETE, this, [this](const InboxEvent&) {
        if (!isActive())
            return;
        teacherModel_.switchClass = false;
        view<HomeView>()->setInboxList(inboxModel_.inboxList());
    });
    bus().listen<InboxEvent>(InboxEvent::LOAD_FAILED, this, [this](const InboxEvent& e) {
        if (!isActive())
            return;
        teacherModel_.switchClass = false;
        view<HomeView>()->removeSpinner();
        view<HomeView>()->setInboxList(inboxModel_.inboxList());
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    bus().listen<InboxEvent>(InboxEvent::UPDATE_INBOX, this, [this](const InboxEvent&) {
        if (isActive())
            view<HomeView>()->setInboxList(inboxModel_.inboxList());
    });
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        if (isActive())
            onRefresh();
    });

    // The navigator keeps home below the module screens it pushes: coming back to it is a
    // new start of the home screen.
    if (ViewNavigator* nav = view<HomeView>()->navigator()) {
        connect(nav, &QStackedWidget::currentChanged, this, [this](int) {
            if (isActive())
                start();
        });
    }
    start();
}

void HomeMediator::onRemove() { bus().removeListeners(this); }

bool HomeMediator::isActive() const
{
    auto* home = view<HomeView>();
    ViewNavigator* nav = home ? home->navigator() : nullptr;
    return !nav || nav->activeView() == home;
}

void HomeMediator::start()
{
    inboxModel_.selectedInboxType = QString();
    auto* home = view<HomeView>();
    home->setTeacher(teacherModel_.teacher);
    home->setInboxList(inboxModel_.inboxList());
    dispatch(ClassEvent(ClassEvent::SHOW_CLASS_FOOTER));
}

void HomeMediator::onSelectInbox(const QString& type)
{
    auto* home = view<HomeView>();
    ViewNavigator* nav = home->navigator();
    View* screen = nav ? injector().get<ModuleScreens>().create(type) : nullptr;
    if (!screen)
        return;  // the module is not part of this build
    inboxModel_.selectedInboxType = type;
    nav->pushView(screen);
}

void HomeMediator::onRefresh()
{
    const TeacherPtr teacher = teacherModel_.teacher;
    const TeacherClassPtr cls = classModel_.selectedClass;
    if (!teacher || !cls)
        return;
    inboxModel_.init(teacher->centre ? teacher->centre->modules : QString(), cls->isRoutineCareEnabled, cls->isInfantCareEnabled,
                     cls->isPhonicsEnabled, cls->isMVTREnabled);
    dispatch(InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, cls->id, teacher->id));
}
