#pragma once

#include "core/net/CustomCommand.h"

#include <QJsonArray>

#include <functional>
#include <optional>
#include <vector>

class InboxModel;

// Base of a module's loads (a page of its list, an update, an item's details). One request;
// a reply to store is written in one transaction that also reads back what the module shows
// and counts the class's unread items (unless the module counts none); the load ends once, after the commit and every read
// it issued itself have answered, in whichever order. Each way out ends in exactly one of
// onLoaded or onLoadFailed:
// - a refusing reply: its reason (sysMsg Text11 when it gives none);
// - a transport failure or unreadable reply after the retries: Text11, or the no-connection
//   text when the server cannot be reached;
// - a success reply of the wrong shape: Text11, nothing stored;
// - a failed statement, read or commit: Text11, nothing stored, the model as it was.
// The count goes to the module's home tile only once the store has been committed.
class ModuleLoad : public CustomCommand {
    Q_OBJECT
public:
    ModuleLoad(Injector& injector, QString inboxType, QString logName, bool countsUnread = true);

    // The id of the class selected now (0: none).
    static int selectedClassId(Injector& injector);

protected:
    virtual void onLoaded() = 0;
    virtual void onLoadFailed(const QString& message) = 0;
    // The committed unread count of the class (the home tile has it already).
    virtual void onUnreadCount(int count) {}

    void send(const FormFields& vars, bool retry);
    // True for a success reply; otherwise the load has failed with the reply's reason.
    bool accepted(const QJsonObject& reply);
    // A success reply of the wrong shape: logged with `why`, failed with Text11.
    void malformed(const QString& why);

    // What one store does, all of it inside one transaction of the cache.
    struct Store {
        int classId = 0;
        std::function<void()> writes;
        // Reads back what the module shows; calls its argument once, false when it failed.
        std::function<void(std::function<void(bool ok)>)> readBack;
        // Puts the model back as it was before the store (a failed store keeps nothing).
        std::function<void()> restore;
    };
    void store(Store s);
    // Runs `action` once the store has been committed; never when it failed (what cannot be
    // rolled back, e.g. deleting a file, waits for the commit).
    void afterCommit(std::function<void()> action) { afterCommit_.push_back(std::move(action)); }

    void loaded();
    void fail(const QString& message);
    bool ended() const { return ended_; }

    InboxModel& inboxModel_;
    const QString inboxType_;
    const QString logName_;
    const bool countsUnread_;  // a module without an inbox type counts nothing

    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void stepDone(bool ok);
    void maybeEnd();

    std::function<void()> restore_;
    std::vector<std::function<void()>> afterCommit_;
    std::optional<int> count_;
    int stepsLeft_ = 0;
    bool committed_ = false;
    bool readFailed_ = false;
    bool ended_ = false;
};

// A page or an update of a module's list: the reply holds the page under `listKey` (a list
// of entries with an id under `itemIdKey`) and the ids of the class's whole list under
// `idsKey` (a comma-separated text, or a list: ReplyFields::idList). A reply of the wrong shape
// stores and deletes nothing and fails the load: the page missing, null, not a list, or with
// entries none of which has an id; the ids missing, null or nothing but pieces that are no
// ids; a page with entries and no ids (unless the ids are not required and the key is left out:
// then the total stays). An entry without an id is left out; so is a piece of the ids that
// is no id, and such a reply then prunes nothing. A page sent empty ends
// at once and stores nothing, unless an empty list stores (`storesEmpty`: a whole list that
// came empty deletes what its prune says and reads back nothing). The reply's shape is checked
// and its page and ids taken out on the reply readers (replyReader), off the UI thread.
class ModuleListLoad : public ModuleLoad {
    Q_OBJECT
public:
    ModuleListLoad(Injector& injector, QString inboxType, QString logName, QString listKey, QString idsKey, QString itemIdKey,
                   bool countsUnread = true, bool storesEmpty = false);

    // What a list reply holds, read on a reply reader: the usable entries, the ids of the
    // class's list and the ids of the page's entries in order, or why the reply is not usable.
    struct ListRead {
        QJsonArray page;
        QList<qint64> ids;
        QList<qint64> pageIds;
        bool idsComplete = true;  // no piece of the ids was dropped: a prune may use them
        QString problem;          // not empty: the reply has the wrong shape
    };
    static ListRead readList(const QJsonObject& reply, const QString& listKey, const QString& idsKey, const QString& itemIdKey,
                             bool idsListed, const QString& logName);

protected:
    void onAPIResult(const QJsonObject& reply) override;
    ReplyReader replyReader() override;
    // Inside writePage and readPage: the ids of the page's entries, in order.
    const QList<qint64>& pageIds() const { return pageIds_; }
    // Inside writePage: whether the ids named every row the class keeps (no piece dropped);
    // when not, nothing is pruned on this reply.
    bool idsComplete() const { return idsComplete_; }

    // Inside the transaction: the page's rows (only entries with an id), with the ids of the
    // class's whole list; then its read-back, merged into the held list.
    virtual void writePage(const QJsonArray& page, const QList<qint64>& ids, int classId) = 0;
    virtual void readPage(const QJsonArray& page, int classId, std::function<void(bool ok)> merged) = 0;
    // The held list's state, and a way back to it.
    virtual std::function<void()> snapshot() = 0;
    // The total of the reply (the number of ids it names) and the size of the page read back.
    virtual void takeTotal(int total) = 0;
    virtual void takePageSize(int size) = 0;
    virtual int classId() const = 0;
    // Inside the transaction, before the rows: what else the module takes of the reply.
    virtual void takeReply(const QJsonObject&) {}
    // An update reply without the whole list's ids: its own entries' ids stand for them and
    // the total stays as it was.
    void setIdsListed(bool listed) { idsListed_ = listed; }

private:
    bool idsListed_ = true;
    QList<qint64> pageIds_;
    bool idsComplete_ = true;
    const QString listKey_;
    const QString idsKey_;
    const QString itemIdKey_;
    const bool storesEmpty_;
};
