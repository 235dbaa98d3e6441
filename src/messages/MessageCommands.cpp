/*
 * Two server commands for messages: one sends the composed thread, the other deletes a single
 * message. In both, execute builds the form and starts the request, and the reply or failure
 * handler ends it with one event. SendMessage works on its own copy of the thread and on the job's
 * settings read at construction, so what the teacher does meanwhile does not alter what is sent.
 * The model's threads are changed only after the server reports success.
 */
#include "messages/MessageCommands.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "messages/CommunicationModel.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"

#include <QJsonDocument>

namespace {
// Accepts a flag sent as a boolean, a number or text. " TRUE " and "1" are true; "0", "false",
// empty text, null and a missing key are false, as is other text that yields no integer.
bool truthy(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    const QString t = v.toString().trimmed().toLower();
    return t == QLatin1String("true") ||
           (!t.isEmpty() && t != QLatin1String("false") && t != QLatin1String("0") && ReplyFields::integer(v).value_or(0) != 0);
}

// The reply's thread object with every attachment of its messages fit to keep
// (Attachment::fillAddresses): what was just sent and what the thread held know their
// addresses.
QJsonObject withAddresses(QJsonObject thread, const Communication& sent, const QString& centreFiles)
{
    // Addresses are looked up among the files just sent and those of the messages the thread
    // already had.
    QList<Attachment> known = sent.message.attachments;
    for (const Message& m : sent.messages.value_or(QList<Message>()))
        known += m.attachments;
    QJsonArray content = thread.value(QStringLiteral("Content")).toArray();
    for (qsizetype i = 0; i < content.size(); ++i) {
        // JSON values are copies, so each level has to be written back: the files into the
        // message, the message into content, content into the thread. Without that the filled
        // addresses would be lost.
        QJsonObject m = content.at(i).toObject();
        if (!m.value(QStringLiteral("mdaArr")).isArray())
            continue;
        QJsonArray files = m.value(QStringLiteral("mdaArr")).toArray();
        Attachment::fillAddresses(files, known, centreFiles);
        m.insert(QStringLiteral("mdaArr"), files);
        content[i] = m;
    }
    // A reply without a Content array is not given an empty one.
    if (thread.value(QStringLiteral("Content")).isArray())
        thread.insert(QStringLiteral("Content"), content);
    return thread;
}
}  // namespace

SendMessage::SendMessage(const CommunicationEvent& event, Injector& injector)
    : CustomCommand(injector), model_(injector.get<CommunicationModel>()),
      thread_(event.communication ? *event.communication : Communication()), eventClassId_(event.classId),
      eventUserId_(event.userId)
{
    // The job is read here, once. With no current message job the defaults stand: an empty mode,
    // which is not a draft, no edit, index 0 and class 0.
    if (const BackgroundProcessPtr job = injector.get<BackgroundProcessModel>().current(MyConstants::MOD_MESSAGE)) {
        mode_ = job->vars.value(QStringLiteral("mode")).toString();
        const QJsonObject& p = job->otherParams.extra;
        isEditMode_ = p.value(QStringLiteral("isEditMode")).toBool();
        messageIndex_ = p.value(QStringLiteral("currentMessageIndex")).toInt();
        classId_ = p.value(QStringLiteral("classId")).toInt();
        childIds_ = p.value(QStringLiteral("childId")).toString();
    }
}

void SendMessage::execute()
{
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    const int userId = teacher ? teacher->id : 0;
    const QJsonArray attachments = ComposerSupport::registeredEntries(
        thread_.message.attachments,
        [userId](const Attachment& a) { return a.toSaveEntry(userId, QStringLiteral("6"), QString(), true); },
        QStringLiteral("sendMessage"));
    const QList<Message> held = thread_.messages.value_or(QList<Message>());
    // The id of the message at the job's index, or 0 when the index is outside the loaded
    // messages: index 2 with two messages gives 0. It is filled in whether or not this is an edit.
    const int chatId = messageIndex_ >= 0 && messageIndex_ < held.size() ? held.at(messageIndex_).id : 0;

    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("sendMessage"));
    vars.set(QStringLiteral("messageId"), thread_.id);
    vars.set(QStringLiteral("subject"), thread_.theme);
    vars.set(QStringLiteral("centreId"), teacher && teacher->centre ? teacher->centre->id : QString());
    vars.set(QStringLiteral("userId"), userId);
    vars.setFlag(QStringLiteral("isEdit"), isEditMode_);
    vars.set(QStringLiteral("message"), thread_.message.content);
    vars.set(QStringLiteral("chatId"), chatId);
    // No files go as an empty string, not as an empty array.
    if (attachments.isEmpty())
        vars.set(QStringLiteral("attachment"), QString());
    else
        vars.set(QStringLiteral("attachment"), attachments);
    const bool draft = mode_ == MyConstants::DRAFT;
    vars.setFlag(QStringLiteral("isDraft"), draft);
    vars.set(QStringLiteral("classId"), classId_);
    vars.set(QStringLiteral("childId"), childIds_);
    // Sent once only: if the server had stored the message and just the reply was lost, a repeat
    // would post it twice.
    processAPI(AppConfig::requestURL(), vars, false, true, true,
               AppConfig::sys(draft ? msgkey::sys::Text24 : msgkey::sys::Text6));
}

void SendMessage::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        failed(AppConfig::sys(msgkey::sys::Text12));
        return;
    }
    // From here the server has the message: whatever the rest of the reply holds, the send
    // is reported done, so the teacher is never invited to send it twice. After a class switch
    // the model holds the new class's threads and screen state: the reply of another class's
    // send stays out of it.
    const TeacherClassPtr selected = injector().get<ClassModel>().selectedClass;
    // The job's class comes first; the event's serves when the job gave 0.
    const int sentClass = classId_ ? classId_ : eventClassId_;
    const bool ownClass = selected && selected->id == sentClass;
    model_.isVetting = truthy(reply.value(QStringLiteral("isVetting")));
    // An edit replaces the message at the index in this command's own copy, so the completion
    // event carries the new text even when the class has changed.
    if (isEditMode_ && thread_.messages && messageIndex_ >= 0 && messageIndex_ < thread_.messages->size()) {
        Message& changed = (*thread_.messages)[messageIndex_];
        // The composed message overwrites the whole entry, so the id is saved and put back; later
        // edits and deletes find the message by it.
        const int id = changed.id;
        changed = thread_.message;
        changed.id = id;
        // Without the key the approval state stays as the composed message had it.
        if (reply.contains(QStringLiteral("approval")))
            changed.approved = truthy(reply.value(QStringLiteral("approval"))) ? Message::APPROVED : Message::WAITING;
        if (ownClass) {
            if (Communication* held = model_.list.find(thread_.id))
                held->messages = thread_.messages;
            model_.isEditMode = false;
            model_.currentMessageIndex = 0;
        }
    }
    // The event still goes out, so whoever waits for the send learns that it ended; only the
    // model's threads are left alone.
    if (!ownClass) {
        dispatch(CommunicationEvent(CommunicationEvent::SEND_MESSAGE_COMPLETE, thread_));
        return;
    }
    const QJsonValue list = reply.value(QStringLiteral("conversationList"));
    QList<QJsonObject> objects;
    // The reply may hold an array of threads or a single one. Anything else leaves objects empty:
    // no thread changes, but the send still completes.
    if (list.isArray()) {
        for (const QJsonValue& v : list.toArray())
            if (v.isObject())
                objects.append(v.toObject());
    } else if (list.isObject()) {
        objects.append(list.toObject());
    }
    // A reply in an existing thread concerns that thread alone, so only the first object counts. A
    // new one (id 0) may come back as several threads, and all are kept.
    if (thread_.id != 0 && objects.size() > 1)
        objects = {objects.constFirst()};
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    const QString dcodeId = teacher && teacher->centre ? teacher->centre->dcodeId : QString();
    // Stays empty without a dcodeId, instead of becoming centrePath with a lone slash.
    const QString centreFiles = dcodeId.isEmpty() ? QString() : AppConfig::centrePath() + dcodeId + QLatin1Char('/');
    for (QJsonObject& o : objects)
        o = withAddresses(o, thread_, centreFiles);
    // The reply's thread is opened only while the thread sent in is still the open one: a
    // teacher who opened another thread while the job ran stays on it (Reply and Edit act on
    // what is shown).
    const bool stillOpen = model_.communication.id == thread_.id;
    // Before a page has been merged the held list is not touched. Only the last thread is opened,
    // the same one the loop would have left open.
    if (model_.listLoaded) {
        for (const QJsonObject& o : objects)
            model_.processMessage(thread_.id, o, stillOpen);
    } else if (!objects.isEmpty() && stillOpen) {
        model_.openAs(Communication::fromJSON(objects.constLast()));
    }
    // The kept composition goes, unless the teacher kept another text while this job ran.
    model_.keptWhileSending.saved<Communication>(model_.cacheLists, thread_.id, {}, [this](const Communication& k) {
        return k.theme == thread_.theme && k.message.content == thread_.message.content &&
               k.message.attachments == thread_.message.attachments;
    });
    // Carries the thread as it was sent, not the server's version: for a new thread its id is
    // still 0.
    dispatch(CommunicationEvent(CommunicationEvent::SEND_MESSAGE_COMPLETE, thread_));
}

void SendMessage::onAPIFailed(bool isConnected, const QString&)
{
    failed(isConnected ? AppConfig::sys(msgkey::sys::Text12) : NO_CONNECTION_MESSAGE);
}

void SendMessage::failed(const QString& message)
{
    // Hands back the thread with the class and teacher of the event that started the send, not
    // those selected now. The mode goes along so that a listener can tell a failed draft from a
    // failed send.
    CommunicationEvent e = CommunicationEvent::failed(CommunicationEvent::SEND_MESSAGE_FAILED, message);
    e.communication = thread_;
    e.classId = eventClassId_;
    e.userId = eventUserId_;
    e.searchVars = {{QStringLiteral("mode"), mode_}};
    dispatch(e);
}

// ---- DeleteConversationMessage

DeleteConversationMessage::DeleteConversationMessage(const CommunicationEvent&, Injector& injector)
    : CustomCommand(injector), model_(injector.get<CommunicationModel>()), threadId_(model_.communication.id),
      index_(model_.currentMessageIndex)
{
}

void DeleteConversationMessage::execute()
{
    const QList<Message> held = model_.communication.messages.value_or(QList<Message>());
    // The thread id and the index were fixed at construction, but the message id is looked up now.
    // It is remembered for the reply, because by then the index may point at another message; it
    // is 0 when the index is outside the loaded messages.
    messageId_ = index_ >= 0 && index_ < held.size() ? held.at(index_).id : 0;
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("deleteConversationMessage"));
    vars.set(QStringLiteral("messageId"), threadId_);
    vars.set(QStringLiteral("chatId"), messageId_);
    changesData = true;  // retried, but never sent again by the transport
    processAPI(AppConfig::requestURL(), vars, true, true, true, AppConfig::sys(msgkey::sys::Text26));
}

void DeleteConversationMessage::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        failed(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text27)));
        return;
    }
    // By the message's id: the open thread may have changed meanwhile, and the held copy
    // and the cache have it too.
    model_.removeMessage(threadId_, messageId_);
    // Sent after the removal, so a listener that reads the model no longer finds the message.
    dispatch(CommunicationEvent(CommunicationEvent::DELETE_CONVERSATION_MESSAGE_DONE));
}

void DeleteConversationMessage::onAPIFailed(bool isConnected, const QString&)
{
    failed(isConnected ? AppConfig::sys(msgkey::sys::Text27) : NO_CONNECTION_MESSAGE);
}

void DeleteConversationMessage::failed(const QString& message)
{
    CommunicationEvent e = CommunicationEvent::failed(CommunicationEvent::DELETE_CONVERSATION_MESSAGE_FAILED, message);
    // Unlike a failed send, this reports the thread, class and teacher current at the time of the
    // failure, with 0 for a class or teacher that is not there.
    e.communication = model_.communication;
    const TeacherClassPtr cls = injector().get<ClassModel>().selectedClass;
    e.classId = cls ? cls->id : 0;
    const TeacherPtr t = injector().get<TeacherModel>().teacher;
    e.userId = t ? t->id : 0;
    dispatch(e);
}
