// The acknowledgement requests' reply handling: an item's status tab, a reminder, who viewed.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "acknowledgement/AckCommands.h"

namespace CommandHarness {
namespace {
// Builds the item that both the status request and the reminder request refer to. It returns a new
// value each time, so a change made to one event's copy cannot reach another.
Reminder reminder()
{
    Reminder r;
    r.itemId = 7001;
    r.modType = QStringLiteral("ClassNews");
    // The child ids are held as text, so the list of 3 and 5 goes through Reminder's own
    // conversion; writing the text by hand would tie this to its format.
    r.childIds = Reminder::childIdsText({3, 5});
    r.isAcknowledge = true;
    return r;
}
}  // namespace

// The reply is the only thing that varies between calls: the sign-in, the item and the tab number
// 1 are fixed, so a fault can be replayed from the input bytes alone.
QString getAcknowledgementsStatus(const QByteArray& reply)
{
    using E = AcknowledgementEvent;
    return feed<E, GetAcknowledgementsStatus>({QStringLiteral("getAcknowledgementsStatus"),
                                               {E::GET_ACKNOWLEDGE_STATUS_DONE},
                                               {E::GET_ACKNOWLEDGE_STATUS_FAILED},
                                               [](AppContext& context) {
                                                   signedIn(context);
                                                   return E(E::GET_ACKNOWLEDGE_STATUS, reminder(), 1);
                                               }},
                                              reply);
}

// Uses the same item as the status request, but wrapped in a ReminderEvent. The function that
// builds the event captures nothing, as reminder() is a free function it can call directly.
QString sendReminder(const QByteArray& reply)
{
    using E = ReminderEvent;
    return feed<E, SendReminder>({QStringLiteral("sendReminder"),
                                  {E::SEND_REMINDER_COMPLETE},
                                  {E::SEND_REMINDER_FAILED},
                                  [](AppContext& context) {
                                      signedIn(context);
                                      return E(E::SEND_REMINDER, reminder(), 2);
                                  }},
                                 reply);
}

QString getViewedDateInfo(const QByteArray& reply)
{
    using E = ViewDateEvent;
    return feed<E, GetViewedDateInfo>({QStringLiteral("getViewedDateInfo"),
                                       {E::GET_VIEWED_DATE_INFO_DONE},
                                       {E::GET_VIEWED_DATE_INFO_FAILED},
                                       [](AppContext& context) {
                                           signedIn(context);
                                           // This event takes the item's id and module type
                                           // directly instead of a Reminder. Both repeat the
                                           // values set in reminder(), so change them together if
                                           // the three requests are to stay on the same item.
                                           return E(E::GET_VIEWED_DATE_INFO, 7001, QStringLiteral("ClassNews"), 3);
                                       }},
                                      reply);
}

}  // namespace CommandHarness
