#include "classes/GetClassNotification.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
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
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11)));
        return;
    }
    // Read whole before anything is stored: a reply of the wrong shape changes nothing.
    const auto entries = classEntries(reply);
    if (!entries) {
        fail(AppConfig::sys(msgkey::sys::Text11), QStringLiteral("the reply holds no class lists"));
        return;
    }
    DBConnection::conn().transaction(
        this, [this, entries = *entries] { store(entries); }, [this] { countClasses(); },
        [this](const SqlError& e) { fail(e.text); });
}

std::optional<QList<GetClassNotification::ClassEntry>> GetClassNotification::classEntries(const QJsonObject& reply)
{
    const auto classList = ReplyFields::list(reply, QStringLiteral("classList"));
    if (!classList)
        return std::nullopt;
    QList<ClassEntry> entries;
    for (const QJsonObject& entry :
         ReplyFields::entriesWithIds(*classList, {QStringLiteral("classId")}, QStringLiteral("GetClassNotification"))) {
        const auto data = ReplyFields::optionalList(entry, QStringLiteral("data"));
        if (!data)
            return std::nullopt;
        entries.append({*ReplyFields::id(entry.value(QStringLiteral("classId"))), *data});
    }
    return entries;
}

void GetClassNotification::store(const QList<ClassEntry>& entries)
{
    InboxDBManager inbox;
    const int teacherId = teacherModel_.teacher ? teacherModel_.teacher->id : 0;
    if (module_ == InboxType::ATTENDANCE) {
        // Today's rows of every class the reply answers for at once: one class's empty list
        // must not remove the rows just stored for the others.
        QJsonArray all;
        QList<int> classIds;
        for (const ClassEntry& entry : entries) {
            classIds.append(entry.classId);
            for (const QJsonValue& record : entry.data)
                all.append(record);
        }
        inbox.updateAttendanceInbox(all, classIds);
        return;
    }
    const InboxDBManager::Rule* rule = InboxType::classCounted().contains(module_) ? InboxDBManager::rule(module_) : nullptr;
    if (!rule)
        return;
    for (const ClassEntry& entry : entries)
        inbox.updateInbox(*rule, entry.data, entry.classId, teacherId);
}

void GetClassNotification::countClasses()
{
    // The model answers only for the counted modules and only when the teacher has classes;
    // a count lost to a database error must not leave the class popup waiting either.
    if (classModel_.classes.isEmpty() || !InboxType::classCounted().contains(module_)) {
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
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void GetClassNotification::fail(const QString& message, const QString& why)
{
    LogManager::log(QStringLiteral("GetClassNotification: ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    dispatch(ClassEvent::withMessage(ClassEvent::SHOW_CLASS_SELECTION_FAILED, message));
}
