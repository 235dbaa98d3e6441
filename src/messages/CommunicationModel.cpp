/*
 * Keeps the messages state in memory and passes its changes on to the message cache through
 * CommunicationDBManager. The held list and the open thread (selected_) are separate copies, so a
 * change meant for both is made in each. Page and thread loads come in through the write
 * overrides, sends through processMessage, and the composer's edits touch the open thread in
 * memory only. snapshot and clean extend the base's versions with the state kept here.
 */
#include "messages/CommunicationModel.h"

#include "core/config/MyConstants.h"
#include "core/net/ReplyFields.h"
#include "inbox/InboxType.h"

namespace {
// Entries that are not objects are skipped, so the result can be shorter than the page.
QList<Communication> threadsOf(const QJsonArray& page)
{
    QList<Communication> out;
    out.reserve(page.size());
    for (const QJsonValue& v : page)
        if (v.isObject())
            out.append(Communication::fromJSON(v.toObject()));
    return out;
}
}  // namespace

CommunicationModel::CommunicationModel(Injector&)
    : ModuleModel<Communication, Communication>(moduleTraits(), CommunicationDBManager::table())
{
}

const ModuleTraits<Communication>& CommunicationModel::moduleTraits()
{
    // Built on the first call and kept for the whole run, so the reference given to the base in
    // the constructor stays valid.
    static const ModuleTraits<Communication> t = [] {
        auto d = ModuleTraits<Communication>::make(
            InboxType::COMMUNICATION, QStringLiteral("Messages"),
            {QStringLiteral("searchCommunicationList"), QStringLiteral("getcommunicationlistupdate"),
             QStringLiteral("getConversationMessages")},
            {QStringLiteral("communicationList"), QStringLiteral("commIds"), QStringLiteral("CommId"),
             QStringLiteral("messageId")});
        // A page's ids are those of this class's threads: another class's cached threads are
        // not this reply's to judge.
        d.prune = PrunePolicy::ClassScoped;
        // A thread read in one class is the same thread in the others.
        d.readScope = ReadScope::EveryClass;
        return d;
    }();
    return t;
}

void CommunicationModel::updateInbox(const QJsonArray& notifications, int classId, int teacherId)
{
    db_.updateInbox(notifications, classId, teacherId);
}

void CommunicationModel::writeRecords(const QJsonArray& page, int classId)
{
    // Parsed once on the database worker by the threads' job; the messages' job after it
    // reads them there.
    auto threads = std::make_shared<QList<Communication>>();
    // Both jobs share the list through the shared pointer, which keeps it alive after this call
    // has returned. The threads' job must be queued first, as it is the one that fills the list.
    table().saveList(
        [page, threads] {
            *threads = threadsOf(page);
            return *threads;
        },
        classId);
    CommunicationDBManager::saveMessagesOf(threads);
}

void CommunicationModel::writeDetails(const Communication& thread, int) { CommunicationDBManager::saveDetails(thread); }

std::function<void()> CommunicationModel::snapshot()
{
    // The captures take the base's state and listLoaded at the time of the call; running the
    // result puts both back. It holds this, so it must not outlive the model.
    return [this, undo = ModuleModel::snapshot(), loaded = listLoaded] {
        undo();
        listLoaded = loaded;
    };
}

void CommunicationModel::takePageSize(int size)
{
    ModuleModel::takePageSize(size);
    // An empty first page is a list too: a thread sent afterwards goes into it.
    if (size == 0)
        listLoaded = true;
}

void CommunicationModel::getTotalUnread(int classId, QObject* context, std::function<void(std::optional<int>)> done)
{
    // Each call has a reader of its own, so an answer reaches only the done it was asked for. The
    // listener is in place before the count is requested, so even an immediate answer is heard.
    auto* reader = new CommunicationDBManager(context);
    reader->listen<SQLDataEvent>(SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, context, [this, reader, done](const SQLDataEvent& e) {
        // Deleted later, not at once, because the reader is still delivering this event.
        reader->deleteLater();
        // No valid value means the count is unknown: done gets nullopt and inboxUnread keeps its
        // last value. A count of 0 is valid and is stored.
        if (!e.data.isValid()) {
            done(std::nullopt);
            return;
        }
        inboxUnread = e.data.toInt();
        done(inboxUnread);
    });
    reader->getTotalUnread(classId);
}

void CommunicationModel::add(const Communication& thread)
{
    list.items.prepend(thread);
    CommunicationDBManager::saveComm(thread);
}

void CommunicationModel::update(const Communication& thread)
{
    list.replaceHeld(thread);
    CommunicationDBManager::saveComm(thread);
}

void CommunicationModel::processMessage(int threadId, const QJsonObject& object, bool open)
{
    const Communication fresh = Communication::fromJSON(object);
    // For a new thread sent to several recipients this runs once per thread of the reply. Threads
    // 71 and 72 end up with 72 on top, and with open set 72 is also the one left open.
    if (threadId == 0)
        add(fresh);
    else
        update(fresh);
    if (open)
        selected_ = fresh;
}

void CommunicationModel::takeComposed(const Communication& written)
{
    // Only these two are taken; the open thread keeps its id, child and earlier messages.
    selected_.theme = written.theme;
    selected_.message = written.message;
}

void CommunicationModel::dropComposedAttachment(int attachmentId)
{
    selected_.message.attachments.removeIf([attachmentId](const Attachment& a) { return a.id == attachmentId; });
}

void CommunicationModel::removeMessage(int threadId, int messageId)
{
    const auto drop = [messageId](Communication& thread) {
        // messages is nullopt while a thread's messages have not been loaded; there is nothing to
        // drop then.
        if (thread.messages)
            thread.messages->removeIf([messageId](const Message& m) { return m.id == messageId; });
    };
    if (selected_.id == threadId)
        drop(selected_);
    if (Communication* held = list.find(threadId))
        drop(*held);
    // The cache row goes by message id alone, even when neither copy in memory has the thread.
    CommunicationDBManager::deleteMessage(messageId);
}

void CommunicationModel::updateCommunications(const Communication& thread)
{
    // Replaces the messages whole: a thread passed without messages leaves the held one without
    // them too.
    if (Communication* held = list.find(thread.id))
        held->messages = thread.messages;
}

int CommunicationModel::getCommIndex(int threadId) const
{
    for (int i = 0; i < list.items.size(); ++i)
        if (list.items.at(i).id == threadId)
            return i;
    return -1;
}

QList<Communication> CommunicationModel::filterResult(const ChildPtr& child) const
{
    // The whole-class entry is recognised by its name, not by an id.
    if (!child || child->name == MyConstants::CLASS)
        return list.items;
    QList<Communication> out;
    for (const Communication& t : list.items)
        if (t.childId == child->id)
            out.append(t);
    return out;
}

// Toggles the child, matched by id and not by pointer: A, B, then A again leaves B. Taking out the
// last child leaves an empty list, not nullopt.
void CommunicationModel::addRemoveChildInRecepientsList(const ChildPtr& child)
{
    if (!child)
        return;
    if (!selectedChildRecipients)
        selectedChildRecipients = ChildList();
    for (qsizetype i = 0; i < selectedChildRecipients->size(); ++i)
        if (selectedChildRecipients->at(i)->id == child->id) {
            selectedChildRecipients->removeAt(i);
            return;
        }
    selectedChildRecipients->append(child);
}

bool CommunicationModel::checkIfChildExists(int childId) const
{
    if (!selectedChildRecipients)
        return false;
    for (const ChildPtr& c : *selectedChildRecipients)
        if (c->id == childId)
            return true;
    return false;
}

void CommunicationModel::clean()
{
    // The copy must be taken before the base's clean and put back after it.
    const Communication open = selected_;  // the thread being written survives
    ModuleModel::clean();
    selected_ = open;
    listLoaded = false;
    selectedChildRecipients.reset();
    selectedChildRecipientsCache.reset();
    currentMessageIndex = 0;
    initialViewState = 0;
    cacheLists.clear();
    keptWhileSending.clear();
}
