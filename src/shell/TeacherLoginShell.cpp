#include "shell/TeacherLoginShell.h"

#include "classes/Centre.h"
#include "classes/TeacherClass.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "shell/TeacherAppContext.h"

void TeacherLoginShell::initHomeTiles(const Centre& centre, const TeacherClass& selectedClass)
{
    injector_.get<InboxModel>().init(centre.modules, selectedClass.isRoutineCareEnabled, selectedClass.isInfantCareEnabled,
                                     selectedClass.isPhonicsEnabled, selectedClass.isMVTREnabled);
}

void TeacherLoginShell::loadNotifications(int classId, int userId)
{
    injector_.get<EventBus>().dispatch(InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, classId, userId));
}

void TeacherLoginShell::listenNotificationsLoad(QObject* context, std::function<void()> complete,
                                                std::function<void(const QString& message)> failed)
{
    EventBus& bus = injector_.get<EventBus>();
    bus.listen<InboxEvent>(InboxEvent::LOAD_COMPLETE, context, [complete](const InboxEvent&) {
        if (complete)
            complete();
    });
    bus.listen<InboxEvent>(InboxEvent::LOAD_FAILED, context, [failed](const InboxEvent& e) {
        if (failed)
            failed(e.message);
    });
}

void TeacherLoginShell::showMainView(QWidget* loginView)
{
    // Only the screen that asked: a login screen that is no longer shown swaps nothing.
    if (loginView && context_.currentScreen() != loginView)
        return;
    context_.showMainView();
}
