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
    const Schedule named = asked.schedule ? *asked.schedule : model.selected().value_or(Schedule());
    // A push or link names only the id: the held row is what the details complete.
    if (const Schedule* held = model.list.find(named.id))
        return *held;
    return named;
}

void ScheduleDeclaration::addDetailsFields(FormFields& fields, const ScheduleEvent&, Injector& injector)
{
    const TeacherPtr teacher = injector.get<TeacherModel>().teacher;
    fields.set(QStringLiteral("userId"), teacher ? teacher->id : 0);
}

std::optional<Schedule> ScheduleDeclaration::details(const QJsonObject& reply, const Schedule& asked)
{
    const auto info = ReplyFields::object(reply, QStringLiteral("eventInfo"));
    if (!info)
        return std::nullopt;
    std::optional<Schedule> s = Schedule::fromJSON(*info);
    // The details leave out what only the list sends (the row's picture, its display type and
    // creation date): the held row keeps them, as the stored row does.
    if (s) {
        if (!info->contains(QStringLiteral("img")))
            s->img = asked.img;
        if (!info->contains(QStringLiteral("CreatedDate")))
            s->createdDate = asked.createdDate;
        if (!info->contains(QStringLiteral("AttachmentDisplayType")))
            s->attachmentDisplayType = asked.attachmentDisplayType;
    }
    return s;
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
