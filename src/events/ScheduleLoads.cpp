#include "events/ScheduleLoads.h"

#include "classes/TeacherModel.h"

ScheduleEvent ScheduleDeclaration::ended(const ScheduleEvent& asked, const QString& type, const QString& message, int,
                                         const FormFields&)
{
    ScheduleEvent e(type, std::nullopt, asked.searchVars);
    e.message = message;
    return e;
}

void ScheduleDeclaration::takeReply(ScheduleModel& model, const QJsonObject& reply)
{
    if (const auto month = ReplyFields::integer(reply.value(QStringLiteral("SYMonth"))))
        model.syStartMonth = *month;
}

Schedule ScheduleDeclaration::detailsAsked(const ScheduleEvent& asked, ScheduleModel& model)
{
    if (asked.schedule)
        return *asked.schedule;
    return model.selected.value_or(Schedule());
}

void ScheduleDeclaration::addDetailsFields(FormFields& fields, const ScheduleEvent&, Injector& injector)
{
    const TeacherPtr teacher = injector.get<TeacherModel>().teacher;
    fields.set(QStringLiteral("userId"), teacher ? teacher->id : 0);
}

std::optional<Schedule> ScheduleDeclaration::details(const QJsonObject& reply, const Schedule&)
{
    const auto info = ReplyFields::object(reply, QStringLiteral("eventInfo"));
    return info ? Schedule::fromJSON(*info) : std::nullopt;
}

ScheduleEvent ScheduleDeclaration::detailsEnded(const ScheduleEvent&, const QString& type, const QString& message,
                                                const Schedule& askedItem, const Schedule&)
{
    if (type == ScheduleEvent::GET_DETAIL_DONE) {
        Schedule named;
        named.id = askedItem.id;
        return ScheduleEvent(type, named);
    }
    ScheduleEvent e(type);
    e.message = message;
    return e;
}
