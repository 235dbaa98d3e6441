#pragma once

#include "classes/Child.h"
#include "messages/CommunicationDBManager.h"
#include "modules/DraftCache.h"
#include "modules/HeldList.h"

#include <QJsonArray>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class Injector;

// The messages state of the selected class: the held threads with their total, the thread
// open or being written, the recipients of a new message, the unsent compositions, the
// unread count. The only way to the message cache. clean() (class switch, logout) keeps the
// thread being written, the draft and the edit flag, so an open composer keeps its text.
class CommunicationModel : public QObject {
    Q_OBJECT
public:
    explicit CommunicationModel(Injector& injector);

    HeldList<Communication> list;  // communications and totalList
    bool listLoaded = false;       // a page has been merged since the last clean
    Communication communication;
    std::optional<ChildList> selectedChildRecipients;
    std::optional<ChildList> selectedChildRecipientsCache;
    std::optional<Communication> draftMessage;
    int currentMessageIndex = 0;
    bool isEditMode = false;
    int initialViewState = 0;  // the screen's state when it opens: 0 list, 1 thread
    DraftCache<Communication> cacheLists;  // unsent compositions, one per thread id (0: new)
    // Threads whose composition was kept while a message job ran: newer than that job's, so
    // its success leaves it kept (once).
    QSet<int> keptWhileSending;
    int inboxUnread = 0;
    bool isVetting = false;

    QList<Communication>& communications() { return list.items; }

    void updateInbox(const QJsonArray& notifications, int classId, int teacherId);
    // Inside a load's transaction: the page's threads (pruned by the ids when asked), then
    // their read-back merged into the held list; `done(false)` when the read failed.
    void saveSummary(const QJsonArray& page, int classId, bool prune = false, const QList<qint64>& ids = {});
    void getSummaryByList(const QJsonArray& page, int classId, QObject* context, std::function<void(bool ok)> done);
    // The thread takes the reply's fields and messages, the held thread of its id the
    // messages; the row is updated.
    void saveConversation(const QJsonObject& object, Communication& thread);
    void markAsRead(int threadId);
    void getTotalUnread(int classId, QObject* context, std::function<void(std::optional<int>)> done);

    // At the top of the held list, and saved.
    void add(const Communication& thread);
    // In place of the held thread of its id (nothing put in when none), made the open one,
    // and saved.
    void update(const Communication& thread);
    // A thread of a send reply: added (thread id 0) or updated; it becomes the open one.
    void processMessage(int threadId, const QJsonObject& object);
    // The held thread of the id becomes the open one, read in memory; an id not held changes
    // nothing.
    void select(int threadId);
    // A message the server deleted: gone from the open thread, the held thread and the cache,
    // so that reopening the thread does not bring it back.
    void removeMessage(int threadId, int messageId);
    void updateList(const QList<Communication>& fresh) { list.merge(fresh); }
    // The held thread of the same id takes the thread's messages.
    void updateCommunications(const Communication& thread);
    int getCommIndex(int threadId) const;
    // The held threads of the child, or all for no child or the whole-class entry.
    QList<Communication> filterResult(const ChildPtr& child) const;
    void addRemoveChildInRecepientsList(const ChildPtr& child);
    bool checkIfChildExists(int childId) const;
    void putInCacheLists(const Communication& thread) { cacheLists.keep(thread); }
    std::optional<Communication> cachedFor(int threadId) const { return cacheLists.find(threadId); }
    void removeItemFromCacheLists(int threadId) { cacheLists.remove(threadId); }
    void clean();

private:
    CommunicationDBManager db_;
};
