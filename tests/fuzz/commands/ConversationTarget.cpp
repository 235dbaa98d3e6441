// The reply handling of one message thread's load (kept apart: the message loads may change).

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "messages/CommunicationLoads.h"
#include "messages/CommunicationModel.h"

namespace CommandHarness {

// Runs the load of one thread on the given reply. The thread is known by its id alone beforehand,
// so the setup supplies no subject or messages of its own.
QString getConversation(const QByteArray& reply)
{
    using E = CommunicationEvent;
    return feed<E, GetConversation>({QStringLiteral("getConversationMessages"),
                                     {E::GET_CONVERSATION_COMPLETE},
                                     {E::GET_CONVERSATION_FAILED},
                                     [](AppContext& context) {
                                         signedIn(context);
                                         Communication stub;
                                         stub.id = 8801;
                                         // The thread is opened in the model before the event is
                                         // returned, and the event is built from the same stub, so
                                         // both name thread 8801.
                                         context.injector().get<CommunicationModel>().openAs(stub);
                                         return E(E::GET_CONVERSATION, stub);
                                     }},
                                    reply);
}

}  // namespace CommandHarness
