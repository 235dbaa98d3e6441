// The notice board's reply handling: the class's whole list of notices.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "noticeboard/NoticeboardLoads.h"

namespace CommandHarness {

QString getNoticeboard(const QByteArray& reply)
{
    using E = NoticeboardEvent;
    return feed<E, GetNoticeboard>({QStringLiteral("getNoticeboard"), {E::GET_LIST_COMPLETE}, {E::GET_LIST_FAILED},
                                    [](AppContext& context) {
                                        signedIn(context);
                                        return E(E::GET_LIST);
                                    }},
                                   reply);
}

}  // namespace CommandHarness
