// Infant care's reply handling: a child's day, the notes of several children with their home
// summaries, the class's unread records, the save for three children and the delete.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "classes/ClassModel.h"
#include "core/config/MyConstants.h"
#include "infantcare/InfantCareCommands.h"
#include "infantcare/InfantCareModel.h"

namespace CommandHarness {

namespace {
using E = InfantCareEvent;

// Signed in, with three children of the class chosen and today shown.
void threeChosen(AppContext& context)
{
    signedIn(context);
    InfantCareModel& model = context.injector().get<InfantCareModel>();
    ChildList children;
    for (int id : {3, 4, 5}) {
        auto c = std::make_shared<Child>();
        c->id = id;
        children << c;
    }
    model.selectedChildRecipients = children;
    model.currentSelectedDate = QDate::currentDate();
}

// One request of the module on a fuzzed reply: its action, its endings and what starts it.
template <class Command>
QString infantFeed(const char* action, const QString& done, const QString& failed, std::function<E()> asked,
                   const QByteArray& reply)
{
    return feed<E, Command>({QLatin1String(action),
                             {done},
                             {failed},
                             [asked](AppContext& context) {
                                 threeChosen(context);
                                 return asked();
                             }},
                            reply);
}

InfantCare bathNote()
{
    InfantCare r;
    r.id = 31;
    r.userId = 501;
    r.category = MyConstants::BATH_INFANT;
    r.time = QStringLiteral("10:00:00");
    r.remarks = QStringLiteral("");
    return r;
}
}  // namespace

QString getInfantCare(const QByteArray& reply)
{
    return infantFeed<GetInfantCare>(
        "getinfantcare", E::GET_INFANT_CARE_SUCCESS, E::GET_INFANT_CARE_FAILED, [] { return E(E::GET_INFANT_CARE); }, reply);
}

QString getInfantCareNotes(const QByteArray& reply)
{
    return infantFeed<GetInfantCareNotes>(
        "getInfantCareNotes", E::GET_INFANT_CARE_SUCCESS, E::GET_INFANT_CARE_FAILED, [] { return E(E::GET_INFANT_CARE_NOTES); },
        reply);
}

QString getInfantCareClassNotes(const QByteArray& reply)
{
    return infantFeed<GetInfantCareClassNotes>(
        "getClassNotes", E::GET_CLASS_NOTES_SUCCESS, E::GET_CLASS_NOTES_FAILED, [] { return E(E::GET_CLASS_NOTES); }, reply);
}

QString submitInfantCare(const QByteArray& reply)
{
    return infantFeed<SubmitInfantCare>(
        "addinfantcare", E::PROCESS_SUBMIT_SUCCESS, E::PROCESS_SUBMIT_FAILED,
        [] {
            return E(E::PROCESS_SUBMIT, bathNote(),
                     {{QStringLiteral("childIds"), QVariantList{3, 4, 5}},
                      {QStringLiteral("classId"), 12},
                      {QStringLiteral("jobId"), QStringLiteral("1")}});
        },
        reply);
}

QString deleteInfantCare(const QByteArray& reply)
{
    return infantFeed<DeleteInfantCare>(
        "deleteinfantcare", E::PROCESS_DELETE_SUCCESS, E::PROCESS_DELETE_FAILED, [] { return E(E::PROCESS_DELETE, bathNote()); },
        reply);
}

}  // namespace CommandHarness
