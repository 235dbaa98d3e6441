// Routine care's reply handling: a child's day, the notes of several children, the class's
// unread records, the save for three children and the delete of a grouped record.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "classes/ClassModel.h"
#include "core/config/MyConstants.h"
#include "routinecare/RoutineCareCommands.h"
#include "routinecare/RoutineCareModel.h"

namespace CommandHarness {

namespace {
// Signed in, with three children of the class chosen and today shown.
void chosen(AppContext& context)
{
    // Signing in comes before the model is touched, so the choices made below are laid over the
    // signed-in state and not the other way round.
    signedIn(context);
    RoutineCareModel& model = context.injector().get<RoutineCareModel>();
    ChildList children;
    // The same three ids are written out again as childIds in submitRoutineCare; keep the two
    // lists in step. The children have no name or other data, only an id.
    for (int id : {21, 22, 23}) {
        auto c = std::make_shared<Child>();
        c->id = id;
        children << c;
    }
    model.selectedChildRecipients = children;
    // Read from the clock, so the day shown changes from run to run. A stored reply with a fixed
    // date matches the shown day only when run on that date, which matters when a result has to be
    // repeated.
    model.currentSelectedDate = QDate::currentDate();
}
// Stands for one note grouped over three records. The save and the delete both use it, so a change
// here alters both requests.
Routine note()
{
    Routine r;
    r.id = 31;
    r.type = MyConstants::NOTES;
    r.remarks = QStringLiteral("note");
    // The record's own id, 31, is also the first of the group, so the list covers the whole group
    // and not just the others.
    r.routineIds = {31, 32, 33};
    return r;
}
}  // namespace

// The event has no child or date of its own; both are set in the model by chosen.
QString getRoutineCare(const QByteArray& reply)
{
    using E = RoutineCareEvent;
    return feed<E, GetRoutineCare>({QStringLiteral("getRoutineCare"),
                                    {E::GET_LIST_COMPLETE},
                                    {E::GET_LIST_FAILED},
                                    [](AppContext& context) {
                                        chosen(context);
                                        return E(E::GET_LIST);
                                    }},
                                   reply);
}

// Asks with its own event type, GET_NOTES, but is answered with the same complete and failed types
// as getRoutineCare. The outcome's type alone therefore does not tell which of the two loads ran.
QString getRoutineCareNotes(const QByteArray& reply)
{
    using E = RoutineCareEvent;
    return feed<E, GetRoutineCareNotes>({QStringLiteral("getRoutineCareNotes"),
                                         {E::GET_LIST_COMPLETE},
                                         {E::GET_LIST_FAILED},
                                         [](AppContext& context) {
                                             chosen(context);
                                             return E(E::GET_NOTES);
                                         }},
                                        reply);
}

// Unlike the notes of the chosen children, this load has answer types of its own, and the good one
// ends in SUCCESS, not COMPLETE.
QString getRoutineCareClassNotes(const QByteArray& reply)
{
    using E = RoutineCareEvent;
    return feed<E, GetRoutineCareClassNotes>({QStringLiteral("getRoutineClassNotes"),
                                              {E::GET_CLASS_NOTES_SUCCESS},
                                              {E::GET_CLASS_NOTES_FAILED},
                                              [](AppContext& context) {
                                                  chosen(context);
                                                  return E(E::GET_CLASS_NOTES);
                                              }},
                                             reply);
}

QString submitRoutineCare(const QByteArray& reply)
{
    using E = RoutineCareEvent;
    return feed<E, SubmitRoutineCare>({QStringLiteral("addRoutine"),
                                       {E::SUBMIT_ROUTINE_COMPLETE},
                                       {E::SUBMIT_ROUTINE_FAILED},
                                       [](AppContext& context) {
                                           chosen(context);

                                           // The children, class and job go beside the note as
                                           // named values, so a misspelt key would still compile.
                                           // The class id is a number but the job id is text, and
                                           // the three child ids are those chosen puts in the
                                           // model.
                                           return E(E::SUBMIT_ROUTINE, note(),
                                                    {{QStringLiteral("childIds"), QVariantList{21, 22, 23}},
                                                     {QStringLiteral("classId"), 12},
                                                     {QStringLiteral("jobId"), QStringLiteral("1")}});
                                       }},
                                      reply);
}

// The event carries the note alone, with no named values, so the records to delete can be known
// only from its id 31 and its group 31, 32 and 33.
QString deleteRoutineCare(const QByteArray& reply)
{
    using E = RoutineCareEvent;
    return feed<E, DeleteRoutineCare>({QStringLiteral("deleteRoutine"),
                                       {E::DELETE_ROUTINE_COMPLETE},
                                       {E::DELETE_ROUTINE_FAILED},
                                       [](AppContext& context) {
                                           chosen(context);
                                           return E(E::DELETE_ROUTINE, note());
                                       }},
                                      reply);
}

}  // namespace CommandHarness
