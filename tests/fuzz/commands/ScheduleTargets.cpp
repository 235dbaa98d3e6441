// The events' reply handling: the whole list, the events changed since a time, and one
// event's details.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "events/ScheduleLoads.h"

namespace CommandHarness {
namespace {
using E = ScheduleEvent;
}  // namespace

// The event is given only its type, with no event record and no starting time, which is what sets
// it apart from the update below.
QString getSchedules(const QByteArray& reply)
{
    return feed<E, GetSchedules>({QStringLiteral("getEvents"),
                                  {E::GET_LIST_COMPLETE},
                                  {E::GET_LIST_FAILED},
                                  [](AppContext& context) {
                                      signedIn(context);
                                      return E(E::GET_LIST);
                                  }},
                                 reply);
}

// Reports through its own complete and failed types, so an update is not taken for a whole list.
QString getSchedulesUpdate(const QByteArray& reply)
{
    return feed<E, GetSchedulesUpdate>(
        {QStringLiteral("geteventsupdate"),
         {E::GET_LIST_UPDATE_COMPLETE},
         {E::GET_LIST_UPDATE_FAILED},
         [](AppContext& context) {
             signedIn(context);
             // The empty second argument says that no single event is meant. The time is fixed
             // text, so the request does not vary with the day of the run.
             return E(E::GET_LIST_UPDATE, std::nullopt, {{QStringLiteral("lastUpdate"), QStringLiteral("2024-09-01 10:00:00")}});
         }},
        reply);
}

// The id 9105 is fixed whatever the reply holds, so an input may answer with that event, another
// one or none.
QString getSchedule(const QByteArray& reply)
{
    return feed<E, GetSchedule>({QStringLiteral("getEvent"),
                                 {E::GET_DETAIL_DONE},
                                 {E::GET_DETAIL_FAILED},
                                 [](AppContext& context) {
                                     signedIn(context);
                                     // The event is made by a helper that takes the id, so its
                                     // type is not named here; it has to be the one answered by
                                     // the two detail types above.
                                     return E::details(9105);
                                 }},
                                reply);
}

}  // namespace CommandHarness
