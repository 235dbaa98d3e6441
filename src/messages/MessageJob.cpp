/*
 * Takes a message job from the upload queue through its sending, and lets it survive a restart in
 * between. A send goes out as an event on the bus; its ending comes back as another event, which
 * updates the messages screen and then calls finished, the signal the queue waits for. The job's
 * class is compared with the selected class each time the screen is touched, since the user may
 * switch classes while a send is under way. The thread is also turned to JSON and back for
 * storage, and a lookup is built to find out whether an earlier send arrived.
 */
#include "messages/MessageJob.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "messages/CommunicationEvent.h"
#include "messages/CommunicationModel.h"
#include "messages/CommunicationsView.h"
#include "messages/MessageComposer.h"
#include "messages/MessageList.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcess.h"
#include "upload/JobForm.h"

#include <QJsonDocument>
#include <QSet>

// The injector is held by reference and must outlive this object. The screen is held as a
// function, not a pointer, so each use asks for the one shown at that moment.
MessageSendHandOff::MessageSendHandOff(Injector& injector, std::function<CommunicationsView*()> screen, Inform inform,
                                       QObject* parent)
    : QObject(parent), injector_(injector), screen_(std::move(screen)), inform_(std::move(inform))
{
}

CommunicationsView* MessageSendHandOff::screenOf(int classId) const
{
    // After a class switch the screen, the model and the selected class's child belong to
    // the new class: a job of another class leaves them alone.
    const TeacherClassPtr cls = injector_.get<ClassModel>().selectedClass;
    if (!cls || cls->id != classId)
        return nullptr;
    return screen_ ? screen_() : nullptr;
}

// Takes the first threads of the model's list as the sent ones, one for each recipient. The count
// is capped at the list's size, and 0 recipients move nothing.
void MessageSendHandOff::putOnTop(int classId, int recipients)
{
    CommunicationsView* screen = screenOf(classId);
    CommunicationModel& model = injector_.get<CommunicationModel>();
    if (!screen || !model.listLoaded)
        return;
    if (MessageListPanel* list = screen->messageList()) {
        // The first threads in reverse, so the first ends on top.
        const int n = std::min<int>(recipients, int(model.list.items.size()));
        // With 3 recipients and a list A, B, C, D the loop puts C, then B, then A on top, which
        // leaves A, B, C in the model's order.
        for (int i = n - 1; i >= 0; --i)
            list->unshiftItem(model.list.items.at(i));
    }
}

// May run long after the send, once a popup is closed, so the class is checked again here. When it
// no longer matches, the selected child and the draft are left as they are, because they belong to
// the other class.
void MessageSendHandOff::backToList(int classId, int recipients)
{
    CommunicationsView* screen = screenOf(classId);
    if (!screen)
        return;
    CommunicationModel& model = injector_.get<CommunicationModel>();
    if (const TeacherClassPtr cls = injector_.get<ClassModel>().selectedClass)
        cls->child.reset();
    model.draftMessage.reset();
    screen->setSelectedState(MessageStates::LIST_STATE);
    putOnTop(classId, recipients);
}

// Each way through the ending calls finished once, directly or when the popup closes; a path
// without it would leave the queue waiting. The ending is awaited before the event is dispatched,
// so an answer given during the dispatch is not missed.
void MessageSendHandOff::save(const BackgroundProcessPtr& job, Finished finished)
{
    EventBus& bus = injector_.get<EventBus>();
    const QString mode = job->vars.value(QStringLiteral("mode")).toString();
    // A job without this entry counts as 0 recipients: the screen still returns to its list, but
    // no thread is put on top.
    const int recipients = job->otherParams.extra.value(QStringLiteral("noOfRecepients")).toInt();
    const int classId = job->otherParams.selectedClassId;
    // One ending of this send.
    ComposerSupport::awaitEnding<CommunicationEvent>(
        bus, this, CommunicationEvent::SEND_MESSAGE_COMPLETE, CommunicationEvent::SEND_MESSAGE_FAILED, {},
        [this, mode, classId, recipients, finished](const CommunicationEvent& e, bool sent) {
            if (!sent) {
                // A failure without a text of its own shows Text12, and the same text is handed to
                // finished.
                const QString text = e.message.isEmpty() ? AppConfig::sys(msgkey::sys::Text12) : e.message;
                if (!inform_) {
                    finished(false, text);
                    return;
                }
                inform_(QString(), text, [finished, text] { finished(false, text); });
                return;
            }
            CommunicationModel& model = injector_.get<CommunicationModel>();
            // A saved draft stays open in the composer instead of going back to the list. Finished
            // is called even when the screen is gone or shows another class, as the draft is saved
            // either way.
            if (mode == MyConstants::DRAFT) {
                if (CommunicationsView* screen = screenOf(classId)) {
                    model.isEditMode = true;
                    if (MessageComposer* composer = screen->composer())
                        composer->setEditedCommunication(model.communication);
                    putOnTop(classId, recipients);
                }
                finished(true, QString());
                return;
            }
            // The return to the list waits until the popup is closed. Without a popup function the
            // code below does the same at once.
            if (model.isVetting && inform_) {
                inform_(AppConfig::ui(msgkey::ui::Label90), AppConfig::sys(msgkey::sys::Text43),
                        [this, classId, recipients, finished] {
                            backToList(classId, recipients);
                            finished(true, QString());
                        });
                return;
            }
            backToList(classId, recipients);
            finished(true, QString());
        });
    // The thread's message takes the files as the job registered them.
    Communication thread = job->data.value<Communication>();
    // Only this copy of the thread gets the registered files; the one held in the job's data stays
    // unchanged.
    thread.message.attachments = job->uploadLists;
    CommunicationEvent send(CommunicationEvent::SEND_MESSAGE, thread);
    // The class comes from the job, not from the current selection, which may have changed since
    // the job was queued.
    send.classId = classId;
    const TeacherPtr t = injector_.get<TeacherModel>().teacher;
    send.userId = t ? t->id : 0;
    bus.dispatch(send);
}

namespace {
// The keys here and in messageOf must stay the same. A key missing on reading gives 0, an empty
// text or no files, without an error.
QJsonObject messageForm(const Message& m)
{
    return {{QStringLiteral("id"), m.id},
            {QStringLiteral("approved"), m.approved},
            {QStringLiteral("sentDate"), m.sentDate},
            {QStringLiteral("content"), m.content},
            {QStringLiteral("senderName"), m.senderName},
            {QStringLiteral("senderId"), m.senderId},
            {QStringLiteral("mdaArr"), m.mdaArr},
            {QStringLiteral("attachments"), JobForm::attachments(m.attachments)}};
}

Message messageOf(const QJsonObject& o)
{
    Message m;
    m.id = o.value(QStringLiteral("id")).toInt();
    m.approved = o.value(QStringLiteral("approved")).toInt();
    m.sentDate = o.value(QStringLiteral("sentDate")).toString();
    m.content = o.value(QStringLiteral("content")).toString();
    m.senderName = o.value(QStringLiteral("senderName")).toString();
    m.senderId = o.value(QStringLiteral("senderId")).toInt();
    m.mdaArr = o.value(QStringLiteral("mdaArr")).toString();
    m.attachments = JobForm::attachments(o.value(QStringLiteral("attachments")).toArray());
    return m;
}
}  // namespace

std::optional<QJsonObject> MessageSendHandOff::storedItem(const BackgroundProcess& job) const
{
    if (!job.data.canConvert<Communication>())
        return std::nullopt;
    const Communication thread = job.data.value<Communication>();
    QJsonObject o{{QStringLiteral("id"), thread.id},           {QStringLiteral("theme"), thread.theme},
                  {QStringLiteral("childId"), thread.childId}, {QStringLiteral("classId"), thread.classId},
                  {QStringLiteral("isEdit"), thread.isEdit},   {QStringLiteral("message"), messageForm(thread.message)}};
    // The key is written only when the thread has a message list, so an empty list and no list at
    // all stay different after restoring.
    if (thread.messages) {
        QJsonArray messages;
        for (const Message& m : *thread.messages)
            messages.append(messageForm(m));
        o.insert(QStringLiteral("messages"), messages);
    }
    return o;
}

bool MessageSendHandOff::restoreItem(const QJsonObject& o, BackgroundProcess& job) const
{
    Communication thread;
    // A negative id becomes 0, which savedLookup treats as a new thread.
    thread.id = std::max(0, o.value(QStringLiteral("id")).toInt());
    thread.theme = o.value(QStringLiteral("theme")).toString();
    thread.childId = o.value(QStringLiteral("childId")).toInt();
    thread.classId = o.value(QStringLiteral("classId")).toInt();
    thread.isEdit = o.value(QStringLiteral("isEdit")).toInt();
    thread.message = messageOf(o.value(QStringLiteral("message")).toObject());
    if (o.value(QStringLiteral("messages")).isArray()) {
        QList<Message> messages;
        for (const QJsonValue& v : o.value(QStringLiteral("messages")).toArray())
            messages.append(messageOf(v.toObject()));
        thread.messages = messages;
    }
    job.data = QVariant::fromValue(thread);
    return true;
}

// A job without the flag reads as false and so counts as one that must not go twice.
bool MessageSendHandOff::saveRepeatable(const BackgroundProcess& job) const
{
    return job.otherParams.extra.value(QStringLiteral("isEditMode")).toBool();
}

// Gives no lookup when the job holds no thread, or when a match would prove nothing: if the
// teacher's last message was "OK" and the new one is "OK" too, the list looks the same whether or
// not the send arrived.
std::optional<SavedLookup> MessageSendHandOff::savedLookup(const BackgroundProcess& job, int teacherId) const
{
    if (!job.data.canConvert<Communication>())
        return std::nullopt;
    const Communication thread = job.data.value<Communication>();
    // The thread's last message was already this text of the teacher's: a list cannot tell
    // the new one from it.
    if (thread.messages && !thread.messages->isEmpty() && thread.messages->last().senderId == teacherId &&
        thread.messages->last().content == thread.message.content)
        return std::nullopt;
    // The recipients come as JSON text: [{"childId":4},{"childId":9}] gives 4 and 9. Text that
    // cannot be parsed gives none, and then only the thread's own child remains.
    QSet<int> recipients;
    const QJsonArray ids =
        QJsonDocument::fromJson(job.otherParams.extra.value(QStringLiteral("childId")).toString().toUtf8()).array();
    for (const QJsonValue& v : ids)
        recipients.insert(v.toObject().value(QStringLiteral("childId")).toInt());
    if (thread.childId > 0)
        recipients.insert(thread.childId);
    constexpr int limit = 100;
    SavedLookup lookup;
    lookup.form.set(QStringLiteral("action"), QStringLiteral("searchCommunicationList"))
        .set(QStringLiteral("offset"), 0)
        .set(QStringLiteral("limit"), limit)
        .set(QStringLiteral("classId"), job.otherParams.selectedClassId)
        .set(QStringLiteral("teacherId"), teacherId);
    // The thread and recipients are captured by value, because the check runs on a reply that
    // comes after this method has returned.
    lookup.holds = [thread, recipients, teacherId, limit](const QJsonObject& reply) {
        return SavedLookup::inList(reply, QStringLiteral("communicationList"), limit, [&](const QJsonObject& entry) {
            const Communication listed = Communication::fromJSON(entry);
            // A thread with id 12 matches only the listed thread 12. With id 0 there is nothing to
            // compare, so the subject and one of the recipients must match instead.
            const bool same =
                thread.id > 0 ? listed.id == thread.id : listed.theme == thread.theme && recipients.contains(listed.childId);
            // The text must still be the last one in the thread and from this teacher; a thread
            // someone else has answered since does not match.
            return same && listed.lastSenderId == teacherId && listed.lastMessage == thread.message.content;
        });
    };
    return lookup;
}
