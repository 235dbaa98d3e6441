// The news requests' reply handling that stays beside the list loads: an item's save, its
// deletion and the acknowledgement options.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "core/config/MyConstants.h"
#include "news/NewsSave.h"
#include "upload/BackgroundProcess.h"

namespace CommandHarness {
namespace {
using E = NewsEvent;

// The title and text are the same for any id, so a new item and a stored one differ in the id
// alone, 0 or 7001.
News item(int id)
{
    News n;
    n.id = id;
    n.title = QStringLiteral("Sports day");
    n.content = QStringLiteral("Bring a hat.");
    return n;
}
}  // namespace

// A new item on even input lengths, a change of a stored one on odd ones, sent for class 12.
QString saveNews(const QByteArray& reply)
{
    // The choice is made from the reply's length before the lambda runs: 5 bytes give 5 % 2 = 1
    // and item 7001, while 0 or 6 bytes give id 0.
    return feed<E, SaveNews>({QStringLiteral("saveNews"),
                              {E::SAVE_NEWS_COMPLETE},
                              {E::SAVE_NEWS_FAILED},
                              [id = reply.size() % 2 ? 7001 : 0](AppContext& context) {
                                  signedIn(context);
                                  auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_CLASSNEWS);
                                  // The mode and template are keyed by NewsJob's own constants, so
                                  // a renamed key is followed here without an edit.
                                  job->vars.insert(NewsJob::MODE, NewsJob::SEND);
                                  job->vars.insert(NewsJob::TEMPLATE_ID, 2);
                                  // The item travels inside the job as a QVariant; the save event
                                  // itself is given no item.
                                  job->data = QVariant::fromValue(item(id));
                                  job->otherParams.selectedClassId = 12;
                                  E e(E::SAVE_NEWS);
                                  // The event shares ownership of the job, which keeps it alive
                                  // after this lambda returns. Unlike the message send, nothing
                                  // here puts the job on a queue, so the event is the only way to
                                  // it.
                                  e.job = job;
                                  return e;
                              }},
                             reply);
}

// The whole item goes on the event, with no job, under the id that an odd-length save changes.
QString deleteClassNews(const QByteArray& reply)
{
    return feed<E, DeleteClassNews>({QStringLiteral("deleteClassNews"),
                                     {E::DELETE_CLASS_NEWS_DONE},
                                     {E::DELETE_CLASS_NEWS_FAILED},
                                     [](AppContext& context) {
                                         signedIn(context);
                                         return E(E::DELETE_CLASS_NEWS, item(7001));
                                     }},
                                    reply);
}

// The action's text is singular although the function and the command are plural; it is a separate
// string and does not follow a rename of either.
QString getAcknowledgementOptions(const QByteArray& reply)
{
    return feed<E, GetAcknowledgementOptions>({QStringLiteral("getAcknowledgementOption"),
                                               {E::GET_ACKNOWLEDGEMENT_OPTION_LIST_COMPLETE},
                                               {E::GET_ACKNOWLEDGEMENT_OPTION_LIST_FAILED},
                                               [](AppContext& context) {
                                                   signedIn(context);
                                                   return E(E::GET_ACKNOWLEDGEMENT_OPTION_LIST, item(7001));
                                               }},
                                              reply);
}

}  // namespace CommandHarness
