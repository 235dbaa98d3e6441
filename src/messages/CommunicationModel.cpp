#include "messages/CommunicationModel.h"

#include "core/config/MyConstants.h"
#include "core/net/ReplyFields.h"

namespace {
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

CommunicationModel::CommunicationModel(Injector&) {}

void CommunicationModel::updateInbox(const QJsonArray& notifications, int classId, int teacherId)
{
    db_.updateInbox(notifications, classId, teacherId);
}

void CommunicationModel::saveSummary(const QJsonArray& page, int classId, bool prune, const QList<qint64>& ids)
{
    db_.saveSummary(threadsOf(page), classId, prune, ids);
}

void CommunicationModel::getSummaryByList(const QJsonArray& page, int classId, QObject* context,
                                          std::function<void(bool)> done)
{
    // One manager per read, so the answer is this read's, whatever else runs.
    auto* reader = new CommunicationDBManager(context);
    reader->listen<SQLDataEvent>(SQLDataEvent::GET_SUMMARY_COMPLETE, context, [this, reader, done](const SQLDataEvent& e) {
        reader->deleteLater();
        if (!e.data.isValid()) {
            done(false);
            return;
        }
        updateList(e.data.value<QList<Communication>>());
        listLoaded = true;
        done(true);
    });
    QList<qint64> ids;
    for (const QJsonValue& v : page)
        if (const auto id = ReplyFields::id(v.toObject().value(QStringLiteral("CommId"))))
            ids.append(*id);
    reader->getSummary(classId, ids);
}

void CommunicationModel::saveConversation(const QJsonObject& object, Communication& thread)
{
    thread.parseJSON(object);
    updateCommunications(thread);
    db_.saveDetails(thread);
}

void CommunicationModel::markAsRead(int threadId) { db_.markAsRead(threadId); }

void CommunicationModel::getTotalUnread(int classId, QObject* context, std::function<void(std::optional<int>)> done)
{
    auto* reader = new CommunicationDBManager(context);
    reader->listen<SQLDataEvent>(SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, context,
                                 [this, reader, done](const SQLDataEvent& e) {
                                     reader->deleteLater();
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
    db_.saveComm(thread);
}

void CommunicationModel::update(const Communication& thread)
{
    if (list.replaceHeld(thread))
        communication = thread;
    db_.saveComm(thread);
}

void CommunicationModel::processMessage(int threadId, const QJsonObject& object)
{
    const Communication fresh = Communication::fromJSON(object);
    if (threadId == 0)
        add(fresh);
    else
        update(fresh);
    communication = fresh;
}

void CommunicationModel::select(int threadId)
{
    if (Communication* held = list.find(threadId)) {
        held->isNew = false;
        communication = *held;
    }
}

void CommunicationModel::removeMessage(int threadId, int messageId)
{
    const auto drop = [messageId](Communication& thread) {
        if (thread.messages)
            thread.messages->removeIf([messageId](const Message& m) { return m.id == messageId; });
    };
    if (communication.id == threadId)
        drop(communication);
    if (Communication* held = list.find(threadId))
        drop(*held);
    db_.deleteMessage(messageId);
}

void CommunicationModel::updateCommunications(const Communication& thread)
{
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
    if (!child || child->name == MyConstants::CLASS)
        return list.items;
    QList<Communication> out;
    for (const Communication& t : list.items)
        if (t.childId == child->id)
            out.append(t);
    return out;
}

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
    list.clean();
    listLoaded = false;
    selectedChildRecipients.reset();
    selectedChildRecipientsCache.reset();
    currentMessageIndex = 0;
    initialViewState = 0;
    cacheLists.clear();
    keptWhileSending.clear();
    inboxUnread = 0;
}
