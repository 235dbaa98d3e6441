#pragma once

#include <QString>

#include <functional>

// Which cached rows a list reply deletes: those of the listed scope whose id the reply's id
// list does not name.
enum class PrunePolicy {
    None,         // a list never deletes (the rows stay until their id comes back)
    ClassScoped,  // the rows of the selected class (its class column, or its link rows)
    AllRows,      // every row of the table (the list is the centre's, not a class's)
    ByIdText,     // every row not named, each also letting go of the file it stored
};

// How the records read back join the held list.
enum class MergePolicy {
    ById,            // a held record is replaced in place, others appended in read order
    ByIdThenSorted,  // the same, then the whole list ordered by the module's sortBefore
    ReplaceWhole,    // the read is the list
};

// Which inbox rows opening an item marks read.
enum class ReadScope {
    ThisClass,   // the item's row of the selected class
    EveryClass,  // every row of the item, whatever its class (and child)
};

// What one content module declares about its list, its loads and its cache. The base
// (ModuleListLoad, ModuleDetailsLoad, ModuleModel, RecordTable) reads it; nothing else in a
// module repeats it.
template <class T>
struct ModuleTraits {
    QString inboxType;  // the `src` of its inbox rows; empty: the module keeps no unread state
    QString logName;    // prefix of its log lines

    QString listAction;      // a page, or the whole list
    QString updateAction;    // the items changed since a time; empty: none
    QString detailsAction;   // one item's details; empty: none
    QString listKey;         // the reply's list
    QString idsKey;          // the reply's ids of the class's whole list
    QString itemIdKey;       // an entry's id
    QString detailsIdField;  // the request field naming the item of a details load

    int pageSize = 20;  // 0: the list comes whole, without offset or limit
    bool retryList = true;
    bool retryUpdate = false;
    bool retryDetails = true;

    PrunePolicy prune = PrunePolicy::None;
    bool updatePrunes = false;     // an update's ids prune as a page's do
    bool emptyListPrunes = false;  // an empty list is stored (it deletes what the prune says)
    bool updateNamesIds = true;    // an update reply names the ids of the whole list; false: only
                                   // its own entries count (the ids key may be left out and the
                                   // total stays), as an update that prunes never can
    bool readsHeld = false;        // the read-back also re-reads every held item (a whole list
                                   // replaced by its read, its changes among it)
    MergePolicy merge = MergePolicy::ById;
    std::function<bool(const T&, const T&)> sortBefore;  // ByIdThenSorted: a goes before b

    bool countsUnread = true;  // a load counts the class's unread items for the home tile
    // A list reply that comes once another class is selected is not used: it stores and
    // deletes nothing (its prune names the other class's list) and the load fails.
    bool dropsAfterClassSwitch = false;
    ReadScope readScope = ReadScope::ThisClass;

    // The requests a module's loads make and the keys of their replies.
    struct Actions {
        QString list, update, details;
    };
    struct Keys {
        QString list, ids, item, detailsId;
    };
    static ModuleTraits make(QString inboxType, QString logName, const Actions& actions, const Keys& keys)
    {
        ModuleTraits t;
        t.inboxType = std::move(inboxType);
        t.logName = std::move(logName);
        t.listAction = actions.list;
        t.updateAction = actions.update;
        t.detailsAction = actions.details;
        t.listKey = keys.list;
        t.idsKey = keys.ids;
        t.itemIdKey = keys.item;
        t.detailsIdField = keys.detailsId;
        return t;
    }

    bool hasInbox() const { return !inboxType.isEmpty(); }
    bool loadCounts() const { return countsUnread && hasInbox(); }
};
