// The notice board's reply handling: the class's whole list of notices, and the notices
// changed since the newest held.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "noticeboard/NoticeboardLoads.h"

namespace CommandHarness {

// The event carries nothing but its type, so anything more the request needs has to come from the
// state signedIn leaves in the context.
QString getNoticeboard(const QByteArray& reply)
{
    using E = NoticeboardEvent;
    return feed<E, GetNoticeboard>({QStringLiteral("getNoticeboard"),
                                    {E::GET_LIST_COMPLETE},
                                    {E::GET_LIST_FAILED},
                                    [](AppContext& context) {
                                        signedIn(context);
                                        return E(E::GET_LIST);
                                    }},
                                   reply);
}

// Has its own pair of answer types, apart from those of the whole list, so the two loads can be
// told apart by their outcome.
QString getNoticeboardUpdate(const QByteArray& reply)
{
    using E = NoticeboardEvent;
    return feed<E, GetNoticeboardUpdate>(
        {QStringLiteral("getnoticeboardupdate"),
         {E::GET_LIST_UPDATE_COMPLETE},
         {E::GET_LIST_UPDATE_FAILED},
         [](AppContext& context) {
             signedIn(context);
             // No notice is given, only the time to ask from. It is a fixed text and not the
             // clock, so an input meets the same request on each run.
             return E(E::GET_LIST_UPDATE, std::nullopt, {{QStringLiteral("lastUpdate"), QStringLiteral("2024-05-02 10:00:00")}});
         }},
        reply);
}

}  // namespace CommandHarness
