#pragma once

#include "classes/Child.h"
#include "messages/CommunicationDBManager.h"
#include "modules/ComposerSupport.h"
#include "modules/DraftCache.h"
#include "modules/HeldList.h"
#include "modules/ModuleModel.h"

#include <QJsonArray>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class Injector;

// The messages state of the selected class, on the module base: the held threads with their
// total, the thread open or being written (communication), the recipients of a new message,
// the unsent compositions, the unread count. The only way to the message cache. clean() (class
// switch, logout) keeps the thread being written, the draft and the edit flag, so an open
// composer keeps its text.
class CommunicationModel : public QObject, public ModuleModel<Communication, Communication> {
    Q_OBJECT
public:
    explicit CommunicationModel(Injector& injector);

    // What messages declare of their list, loads and cache.
    static const ModuleTraits<Communication>& moduleTraits();

    bool listLoaded = false;  // a page has been merged since the last clean
    // The open thread, read only: it changes through the base's opening rules, the loads and
    // the methods below.
    const Communication& communication = selected_;
    std::optional<ChildList> selectedChildRecipients;
    std::optional<ChildList> selectedChildRecipientsCache;
    std::optional<Communication> draftMessage;
    int currentMessageIndex = 0;
    bool isEditMode = false;
    DraftCache<Communication> cacheLists;  // unsent compositions, one per thread id (0: new)
    // Threads whose composition Back kept while a message job ran.
    ComposerSupport::KeptWhileSaving keptWhileSending;
    bool isVetting = false;

    QList<Communication>& communications() { return list.items; }

    void updateInbox(const QJsonArray& notifications, int classId, int teacherId);
    void getTotalUnread(int classId, QObject* context, std::function<void(std::optional<int>)> done);

    // At the top of the held list, and saved.
    void add(const Communication& thread);
    // In place of the held thread of its id (nothing put in when none), and saved.
    void update(const Communication& thread);
    // A thread of a send reply: added (thread id 0) or updated; it becomes the open one when
    // `open` (the thread sent in is still the one open, not one the teacher opened since).
    void processMessage(int threadId, const QJsonObject& object, bool open);
    // The open thread shows the composer's subject and message while the job sending them waits.
    void takeComposed(const Communication& written);
    // A file taken out of the composer leaves the open thread's message (by id).
    void dropComposedAttachment(int attachmentId);
    // The thread being written goes to no child: its class was left.
    void forgetChild() { selected_.childId = 0; }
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
    void clean() override;

    std::function<void()> snapshot() override;
    void takePageSize(int size) override;

protected:
    void writeRecords(const QJsonArray& page, int classId) override;
    void writeDetails(const Communication& thread, int classId) override;
    // A held thread takes a thread's messages only.
    void takeInto(Communication& held, const Communication& fresh) override { held.messages = fresh.messages; }
    void pageMerged() override { listLoaded = true; }

private:
    CommunicationDBManager db_;
};
