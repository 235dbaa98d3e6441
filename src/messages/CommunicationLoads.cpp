/*
 * Supplies the message-specific steps of the module loads: the extra request fields, the reading
 * of a conversation reply and the events that end a load. The teacher id that addFields puts in
 * the form is read back from the sent form in ended, so the ending event names the teacher the
 * request was made for.
 */
#include "messages/CommunicationLoads.h"

#include "classes/TeacherModel.h"

namespace {
const TeacherPtr& teacher(Injector& injector) { return injector.get<TeacherModel>().teacher; }
}  // namespace

void MessagesDeclaration::addFields(FormFields& vars, const CommunicationEvent&, Injector& injector)
{
    const TeacherPtr& t = teacher(injector);
    vars.set(QStringLiteral("teacherId"), t ? t->id : 0);
}

CommunicationEvent MessagesDeclaration::ended(const CommunicationEvent& asked, const QString& type, const QString& message,
                                              int classId, const FormFields& sent)
{
    CommunicationEvent e(type, std::nullopt, asked.searchVars);
    e.message = message;
    e.classId = classId;
    e.userId = sent.value(QStringLiteral("teacherId")).toInt();
    return e;
}

void MessagesDeclaration::addDetailsFields(FormFields& vars, const CommunicationEvent&, Injector& injector)
{
    const TeacherPtr& t = teacher(injector);
    vars.set(QStringLiteral("dcodeId"), t && t->centre ? t->centre->dcodeId : QString());
}

std::optional<Communication> MessagesDeclaration::details(const QJsonObject& reply, const Communication& asked)
{
    // The thread comes as an object or as an array holding exactly one object; an empty array or
    // one of two threads gives nullopt.
    const QJsonValue value = reply.value(QStringLiteral("conversationList"));
    std::optional<QJsonObject> object;
    if (value.isObject())
        object = value.toObject();
    else if (value.isArray() && value.toArray().size() == 1 && value.toArray().first().isObject())
        object = value.toArray().first().toObject();
    if (!object)
        return std::nullopt;
    // Parsed over a copy, so whatever parseJSON does not set keeps its value from the asked
    // thread.
    Communication thread = asked;
    thread.parseJSON(*object);
    return thread;
}

CommunicationEvent MessagesDeclaration::detailsEnded(const CommunicationEvent&, const QString& type, const QString& message,
                                                     const Communication& askedItem, const Communication& item)
{
    if (type == DETAILS_DONE)
        return CommunicationEvent(type, item);
    // A failure carries the thread asked for, since there is no loaded one to give.
    CommunicationEvent failed = CommunicationEvent::failed(type, message);
    failed.communication = askedItem;
    return failed;
}
