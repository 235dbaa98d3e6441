// The announcements' reply handling: a page of the list, the items changed since a time, and
// one item's details.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "announcements/AnnouncementLoads.h"

namespace CommandHarness {
namespace {
using E = AnnouncementEvent;
}  // namespace

// Describes one run to feed: the request's action name, the event types that end it well or badly,
// and a lambda that prepares the context and returns the starting event. The other targets here
// have the same shape and differ in the command, its endings and that event.
QString getAnnouncements(const QByteArray& reply)
{
    return feed<E, GetAnnouncements>(
        {QStringLiteral("searchAnnouncementList"),
         {E::GET_LIST_COMPLETE},
         {E::GET_LIST_FAILED},
         [](AppContext& context) {
             signedIn(context);
             // No announcement goes with the event, just the paging values: offset 0 with limit 20
             // asks for the first twenty.
             return E(E::GET_LIST, std::nullopt, {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 20}});
         }},
        reply);
}

QString getAnnouncementsUpdate(const QByteArray& reply)
{
    return feed<E, GetAnnouncementsUpdate>(
        {QStringLiteral("getannouncementlistupdate"),
         {E::GET_LIST_UPDATE_COMPLETE},
         {E::GET_LIST_UPDATE_FAILED},
         [](AppContext& context) {
             signedIn(context);
             // The time is fixed, so the request does not change from one run to the next.
             return E(E::GET_LIST_UPDATE, std::nullopt, {{QStringLiteral("lastUpdate"), QStringLiteral("2024-05-01 10:00:00")}});
         }},
        reply);
}

QString getAnnouncement(const QByteArray& reply)
{
    return feed<E, GetAnnouncement>({QStringLiteral("getAnnouncement"),
                                     {E::GET_ANNOUNCEMENT_INFO_DONE},
                                     {E::GET_ANNOUNCEMENT_INFO_FAILED},
                                     [](AppContext& context) {
                                         signedIn(context);
                                         // The item is named by its id alone, so no announcement
                                         // has to be built first.
                                         return E::details(9002);
                                     }},
                                    reply);
}

}  // namespace CommandHarness
