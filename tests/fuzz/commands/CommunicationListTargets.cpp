// The reply handling of the message list's loads, a page and an update (kept apart: the
// message loads may change).

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "messages/CommunicationLoads.h"

namespace CommandHarness {

QString getCommunications(const QByteArray& reply)
{
    using E = CommunicationEvent;
    return feed<E, GetCommunications>(
        {QStringLiteral("searchCommunicationList"),
         {E::GET_LIST_COMPLETE},
         {E::GET_LIST_FAILED},
         [](AppContext& context) {
             signedIn(context);
             return E(E::GET_LIST, std::nullopt, {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 20}});
         }},
        reply);
}

QString getCommunicationsUpdate(const QByteArray& reply)
{
    using E = CommunicationEvent;
    return feed<E, GetCommunicationsUpdate>(
        {QStringLiteral("getcommunicationlistupdate"),
         {E::GET_LIST_UPDATE_COMPLETE},
         {E::GET_LIST_UPDATE_FAILED},
         [](AppContext& context) {
             signedIn(context);
             return E(E::GET_LIST_UPDATE, std::nullopt, {{QStringLiteral("lastUpdate"), QStringLiteral("2024-05-01 10:00:00")}});
         }},
        reply);
}

}  // namespace CommandHarness
