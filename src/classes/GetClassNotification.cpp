#include "classes/GetClassNotification.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"
#include "inbox/GetNotificationsBase.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"

#include <QJsonArray>
#include <QTimer>

GetClassNotification::GetClassNotification(const ClassEvent&, Injector& injector)
    : CustomCommand(injector), inboxModel_(injector.get<InboxModel>()), classModel_(injector.get<ClassModel>()),
      teacherModel_(injector.get<TeacherModel>())
{
}

void GetClassNotification::execute()
{
    module_ = inboxModel_.selectedInboxType;
    QJsonArray classIds;
    for (const TeacherClassPtr& c : classModel_.classes)
        classIds.append(QJsonObject{{QStringLiteral("id"), c->id}});
    FormFields form;
    form.set(QStringLiteral("action"), QStringLiteral("getNotificationForSpecificModule"));
    form.set(QStringLiteral("module"), module_);
    form.set(QStringLiteral("classIds"), classIds);
    processAPI(AppConfig::requestURL(), getParams(form), true);
}

void GetClassNotification::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(reply.value(QStringLiteral("reason")).toString());
        return;
    }
    const QJsonArray classList = reply.value(QStringLiteral("classList")).toArray();
    SqlConnection& c = DBConnection::conn();
    c.begin(
        this,
        [this, classList, &c] {
            store(classList);
            c.commit(this, [this] { countClasses(); }, [this](const SqlError& e) { fail(e.text); });
        },
        [this](const SqlError& e) { fail(e.text); });
}

void GetClassNotification::store(const QJsonArray& classList)
{
    InboxDBManager inbox;
    const int teacherId = teacherModel_.teacher ? teacherModel_.teacher->id : 0;
    if (module_ == InboxType::ATTENDANCE) {
        // Today's rows of every class at once: one class's empty list must not remove the
        // rows just stored for the others.
        QJsonArray all;
        for (const QJsonValue& entry : classList)
            for (const QJsonValue& record : entry.toObject().value(QStringLiteral("data")).toArray())
                all.append(record);
        inbox.updateAttendanceInbox(all);
        return;
    }
    static const QStringList stored{InboxType::ANNOUNCEMENT, InboxType::NEWS, InboxType::COMMUNICATION,
                                    InboxType::EVENTS, InboxType::NOTICE_BOARD};
    const InboxDBManager::Rule* rule = stored.contains(module_) ? InboxDBManager::rule(module_) : nullptr;
    if (!rule)
        return;
    for (const QJsonValue& v : classList) {
        const QJsonObject entry = v.toObject();
        const auto classId = DbManagerBase::toId(entry.value(QStringLiteral("classId")).toVariant());
        if (classId)
            inbox.updateInbox(*rule, entry.value(QStringLiteral("data")).toArray(), int(*classId), teacherId);
    }
}

void GetClassNotification::countClasses()
{
    // The model answers only for the counted modules and only when the teacher has classes;
    // a count lost to a database error must not leave the class popup waiting either.
    static const QStringList counted{InboxType::ATTENDANCE, InboxType::ANNOUNCEMENT, InboxType::NEWS,
                                     InboxType::COMMUNICATION, InboxType::EVENTS, InboxType::NOTICE_BOARD};
    if (classModel_.classes.isEmpty() || !counted.contains(module_)) {
        dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION_DONE));
        return;
    }
    hold();
    auto done = std::make_shared<bool>(false);
    const auto finish = [this, done] {
        if (*done)
            return;
        *done = true;
        bus().removeListeners(this);
        dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION_DONE));
        release();
    };
    bus().listen<ClassEvent>(ClassEvent::GET_TOTAL_UNREAD_COMPLETE, this, [finish](const ClassEvent&) { finish(); });
    QTimer::singleShot(GetNotificationsBase::countTimeoutMs, this, [finish] {
        LogManager::log(QStringLiteral("GetClassNotification: the class counts did not answer"));
        finish();
    });
    classModel_.checkUnread(module_);
}

void GetClassNotification::onAPIFailed(bool isConnected, const QString& message)
{
    fail(isConnected ? AppConfig::sys(QStringLiteral("Text11")) : NO_CONNECTION_MESSAGE);
}

void GetClassNotification::fail(const QString& message)
{
    LogManager::log(QStringLiteral("GetClassNotification: ") + message);
    dispatch(ClassEvent::withMessage(ClassEvent::SHOW_CLASS_SELECTION_FAILED, message));
}
