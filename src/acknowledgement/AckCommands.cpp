#include "acknowledgement/AckCommands.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

namespace {
TeacherClassPtr selected(ClassModel& classes) { return classes.selectedClass; }
int classIdOf(ClassModel& classes) { return classes.selectedClass ? classes.selectedClass->id : 0; }
std::optional<ChildList> rosterOf(const TeacherClassPtr& c) { return c ? c->children : std::nullopt; }
QString text(SysKey key) { return AppConfig::sys(key); }
}  // namespace

int AckRequests::next()
{
    static int last = 0;
    return ++last;
}

// ---- GetAcknowledgementsStatus

GetAcknowledgementsStatus::GetAcknowledgementsStatus(const AcknowledgementEvent& event, Injector& injector)
    : CustomCommand(injector), classes_(injector.get<ClassModel>()), request_(event)
{
}

void GetAcknowledgementsStatus::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getAcknowledgementsStatus"));
    vars.set(QStringLiteral("itemId"), request_.reminder.itemId);
    vars.set(QStringLiteral("modType"), request_.reminder.modType);
    vars.set(QStringLiteral("ackStatus"),
             request_.reminder.acknowledgementStatus ? QStringLiteral("true") : QStringLiteral("false"));
    vars.set(QStringLiteral("classId"), classIdOf(classes_));
    processAPI(AppConfig::requestURL(), getParams(vars), true);
}

void GetAcknowledgementsStatus::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, text(msgkey::sys::Text11)));
        return;
    }
    const auto list = ReplyFields::optionalList(reply, QStringLiteral("acknowledgements"));
    if (!list) {
        LogManager::log(QStringLiteral("getAcknowledgementsStatus: acknowledgements is no list"));
        fail(text(msgkey::sys::Text11));
        return;
    }
    AcknowledgementEvent done(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS_DONE, request_.reminder, request_.requestId);
    done.acknowledgeList = Acknowledge::parseList(*list, rosterOf(selected(classes_)));
    dispatch(done);
}

void GetAcknowledgementsStatus::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? text(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void GetAcknowledgementsStatus::fail(const QString& message)
{
    LogManager::log(QStringLiteral("getAcknowledgementsStatus: ") + LogManager::shorten(message));
    AcknowledgementEvent failed(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS_FAILED, request_.reminder, request_.requestId);
    failed.message = message;
    dispatch(failed);
}

// ---- SendReminder

SendReminder::SendReminder(const ReminderEvent& event, Injector& injector)
    : CustomCommand(injector), classes_(injector.get<ClassModel>()), teachers_(injector.get<TeacherModel>()), request_(event)
{
}

void SendReminder::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("sendReminder"));
    vars.set(QStringLiteral("itemId"), request_.reminder.itemId);
    vars.set(QStringLiteral("modType"), request_.reminder.modType);
    vars.set(QStringLiteral("childIds"), request_.reminder.childIds);
    vars.set(QStringLiteral("isAcknowledge"), request_.reminder.isAcknowledge ? QStringLiteral("true") : QStringLiteral("false"));
    vars.set(QStringLiteral("classId"), classIdOf(classes_));
    vars.set(QStringLiteral("teacherId"), teachers_.teacher ? teachers_.teacher->id : 0);
    processAPI(AppConfig::requestURL(), getParams(vars), false);
}

void SendReminder::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        // The teacher is told why: a refusal that says nothing still gets a text.
        fail(AppConfig::sys(msgkey::sys::newsNotSent)
                 .replace(QStringLiteral("[reason]"), ReplyFields::reason(reply, text(msgkey::sys::Text12))));
        return;
    }
    const auto list = ReplyFields::optionalList(reply, QStringLiteral("remindedList"));
    if (!list) {
        LogManager::log(QStringLiteral("sendReminder: remindedList is no list"));
        fail(text(msgkey::sys::Text12));
        return;
    }
    ReminderEvent done(ReminderEvent::SEND_REMINDER_COMPLETE, request_.reminder, request_.requestId);
    const auto roster = rosterOf(selected(classes_));
    for (const QJsonValue& v : *list)
        if (v.isObject())
            done.remindedList << ReminderResult::parseJSON(v.toObject(), roster);
    dispatch(done);
}

void SendReminder::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? text(msgkey::sys::Text12) : NO_CONNECTION_MESSAGE);
}

void SendReminder::fail(const QString& message)
{
    LogManager::log(QStringLiteral("sendReminder: ") + LogManager::shorten(message));
    ReminderEvent failed(ReminderEvent::SEND_REMINDER_FAILED, request_.reminder, request_.requestId);
    failed.message = message;
    dispatch(failed);
}

// ---- GetViewedDateInfo

GetViewedDateInfo::GetViewedDateInfo(const ViewDateEvent& event, Injector& injector)
    : CustomCommand(injector), classes_(injector.get<ClassModel>()), request_(event)
{
}

void GetViewedDateInfo::execute()
{
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getViewedDateInfo"));
    vars.set(QStringLiteral("itemId"), request_.itemId);
    vars.set(QStringLiteral("modType"), request_.modType);
    vars.set(QStringLiteral("classId"), classIdOf(classes_));
    processAPI(AppConfig::requestURL(), getParams(vars), true);
}

void GetViewedDateInfo::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, text(msgkey::sys::Text11)));
        return;
    }
    const auto list = ReplyFields::optionalList(reply, QStringLiteral("data"));
    if (!list) {
        LogManager::log(QStringLiteral("getViewedDateInfo: data is no list"));
        fail(text(msgkey::sys::Text11));
        return;
    }
    ViewDateEvent done(ViewDateEvent::GET_VIEWED_DATE_INFO_DONE, request_.itemId, request_.modType, request_.requestId);
    done.viewedList = Acknowledge::parseList(*list, rosterOf(selected(classes_)));
    dispatch(done);
}

void GetViewedDateInfo::onAPIFailed(bool isConnected, const QString&)
{
    fail(isConnected ? text(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void GetViewedDateInfo::fail(const QString& message)
{
    LogManager::log(QStringLiteral("getViewedDateInfo: ") + LogManager::shorten(message));
    ViewDateEvent failed(ViewDateEvent::GET_VIEWED_DATE_INFO_FAILED, request_.itemId, request_.modType, request_.requestId);
    failed.message = message;
    dispatch(failed);
}
