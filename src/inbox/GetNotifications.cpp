#include "inbox/GetNotifications.h"

#include "inbox/InboxDBManager.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"

#include <QJsonArray>

GetNotifications::GetNotifications(const InboxEvent& event, Injector& injector)
    : GetNotificationsBase(injector), inboxModel_(injector.get<InboxModel>()), classId_(event.classId), userId_(event.userId)
{
    listTypes = {InboxType::ATTENDANCE,    InboxType::ANNOUNCEMENT, InboxType::NEWS,        InboxType::EVENTS,
                 InboxType::COMMUNICATION, InboxType::NOTICE_BOARD, InboxType::INFANT_CARE, InboxType::ROUTINE_CARE};
    countTypes = {InboxType::ATTENDANCE,   InboxType::ANNOUNCEMENT, InboxType::NEWS,          InboxType::EVENTS,
                  InboxType::NOTICE_BOARD, InboxType::INFANT_CARE,  InboxType::COMMUNICATION, InboxType::ROUTINE_CARE};
}

FormFields GetNotifications::requestFields()
{
    FormFields form;
    form.set(QStringLiteral("action"), QStringLiteral("getInbox"));
    form.set(QStringLiteral("teacherId"), userId_);
    form.set(QStringLiteral("classId"), classId_);
    return form;
}

void GetNotifications::storeModules(const QHash<QString, QJsonArray>& lists)
{
    InboxDBManager store;
    store.updateAttendanceInbox(lists.value(InboxType::ATTENDANCE), {classId_});
    for (const QString& type : listTypes)
        if (type != InboxType::ATTENDANCE)
            store.updateInbox(*InboxDBManager::rule(type), lists.value(type), classId_, userId_);
}

void GetNotifications::requestCounts()
{
    for (const QString& type : countTypes) {
        // One manager per count, so each answer names its module.
        auto* manager = new InboxDBManager(this);
        const QString event =
            type == InboxType::ATTENDANCE ? SQLDataEvent::GET_TOTAL_UNCHECK_COMPLETE : SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE;
        manager->listen<SQLDataEvent>(event, this, [this, type, manager](const SQLDataEvent& e) {
            manager->removeListeners(this);
            countArrived(type, e.data);
        });
        if (type == InboxType::ATTENDANCE)
            manager->getTotalUnchecked(classId_);
        else
            manager->getTotalUnread(type, classId_);
    }
}

void GetNotifications::applyCount(const QString& type, int count) { inboxModel_.updateUnreadInbox(type, count); }

void GetNotifications::onLoadComplete() { dispatch(InboxEvent(InboxEvent::LOAD_COMPLETE)); }

void GetNotifications::onLoadFailed(const QString& message)
{
    InboxEvent failed(InboxEvent::LOAD_FAILED);
    failed.message = message;
    dispatch(failed);
}
