// The message requests' reply handling beside the loads: a send and a message's deletion.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "core/config/MyConstants.h"
#include "messages/CommunicationModel.h"
#include "messages/MessageCommands.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace CommandHarness {
namespace {
using E = CommunicationEvent;

// Gives both targets below the same conversation of class 12, with its opening text and one stored
// message, 9101. Only the conversation's id varies: 0 stands for a thread not yet stored.
Communication thread(int id)
{
    Communication c;
    c.id = id;
    c.classId = 12;
    c.theme = QStringLiteral("Lunch box");
    c.message.content = QStringLiteral("Please pack a spoon.");
    Message first;
    first.id = 9101;
    first.content = QStringLiteral("Hello");
    c.messages = QList<Message>{first};
    return c;
}
}  // namespace

// A new thread on even input lengths, a reply to thread 8801 on odd ones; the job as the
// composer makes it, current on the message queue.
QString sendMessage(const QByteArray& reply)
{
    // The id is worked out when the lambda is made, so the lambda keeps a plain int and not the
    // reply. A 7-byte reply gives 7 % 2 = 1 and so id 8801; an empty one gives 0 and a new thread.
    return feed<E, SendMessage>(
        {QStringLiteral("sendMessage"),
         {E::SEND_MESSAGE_COMPLETE},
         {E::SEND_MESSAGE_FAILED},
         [id = reply.size() % 2 ? 8801 : 0](AppContext& context) {
             signedIn(context);
             const Communication c = thread(id);
             auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE);
             // The job holds its own copy of the conversation, and the event below is built from
             // the same one, so the two agree.
             job->data = QVariant::fromValue(c);
             job->vars = {{QStringLiteral("mode"), MyConstants::SEND}};
             // The recipients travel as JSON text, here [{"childId":3}], not as a list. The
             // recipient count of 1 below has to match the entries in this array.
             const QJsonArray ids{QJsonObject{{QStringLiteral("childId"), 3}}};
             job->otherParams.selectedClassId = 12;
             job->otherParams.extra = {
                 {QStringLiteral("isEditMode"), false},
                 {QStringLiteral("currentMessageIndex"), 0},
                 {QStringLiteral("classId"), 12},
                 {QStringLiteral("childId"), QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))},
                 {QStringLiteral("noOfRecepients"), 1}};
             context.injector().get<BackgroundProcessModel>().append(job);
             E e(E::SEND_MESSAGE, c);
             // Class 12 is also in the conversation, the job's selected class and its extra
             // values; change them together.
             e.classId = 12;
             e.userId = 501;
             return e;
         }},
        reply);
}

// The event names neither thread nor message, so the model has to hold both before it is returned.
QString deleteConversationMessage(const QByteArray& reply)
{
    return feed<E, DeleteConversationMessage>({QStringLiteral("deleteConversationMessage"),
                                               {E::DELETE_CONVERSATION_MESSAGE_DONE},
                                               {E::DELETE_CONVERSATION_MESSAGE_FAILED},
                                               [](AppContext& context) {
                                                   signedIn(context);
                                                   CommunicationModel& model = context.injector().get<CommunicationModel>();
                                                   model.openAs(thread(8801));
                                                   // Index 0 is the only valid one, since the thread
                                                   // holds a single message. It is set after openAs, so
                                                   // the value stands whatever opening the thread does
                                                   // to it.
                                                   model.currentMessageIndex = 0;
                                                   return E(E::DELETE_CONVERSATION_MESSAGE);
                                               }},
                                              reply);
}

}  // namespace CommandHarness
