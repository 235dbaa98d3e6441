#pragma once

#include "modules/HeldList.h"
#include "modules/ModuleInbox.h"
#include "modules/ModuleTraits.h"
#include "modules/RecordTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// The state a content module keeps for the selected class, and its only way to its cache: the
// held list, the item open (or being opened), the unread count and the screen's first state;
// the page and details reads and writes its loads issue inside their transactions. `Selected`
// is the open item's form: std::optional<T> (none open), or T itself (id 0 when none).
//
// The open item is written here only: by the loads (open, applyDetails, readDetails, a failed
// store put back), and by the module's own rules through select, open, openAs, close, editOpen
// and takeOpen; a module's screens read it. A module's model derives from QObject and from
// this, and empties what it adds in its own clean() after this one's.
template <class T, class Selected = std::optional<T>>
class ModuleModel {
public:
    static constexpr bool SelectedIsOptional = std::is_same_v<Selected, std::optional<T>>;

    ModuleModel(const ModuleTraits<T>& traits, const RecordTable<T>& table) : traits_(traits), table_(table) {}
    virtual ~ModuleModel() = default;

    HeldList<T> list;
    int inboxUnread = 0;
    int initialViewState = 0;  // the screen's state when it opens: 0 its list

    const ModuleTraits<T>& traits() const { return traits_; }
    const RecordTable<T>& table() const { return table_; }

    // The item open (or being opened); written only through the calls below.
    const Selected& selected() const { return selected_; }
    int selectedId() const
    {
        if constexpr (SelectedIsOptional)
            return selected_ ? selected_->id : 0;
        else
            return selected_.id;
    }
    // Whether the item on show (or being opened) is this one.
    bool isOpen(int itemId) const
    {
        if constexpr (SelectedIsOptional)
            return selected_ && selected_->id == itemId;
        else
            return selected_.id == itemId;
    }

    // The held item with this id becomes the open one and is read in memory; an id not held
    // changes nothing.
    void select(int itemId)
    {
        if (T* held = list.find(itemId)) {
            held->isNew = false;
            selected_ = *held;
        }
    }
    // The item a details load opens: the held one, else the stub it was asked with.
    void open(const T& stub)
    {
        if (list.find(stub.id))
            select(stub.id);
        else
            selected_ = stub;
    }
    // This record, as given, becomes the open item (an item being written, a reply's thread);
    // its held copy and read state are left alone.
    void openAs(const T& record) { selected_ = record; }
    // Nothing open (a plain record: the empty one, id 0).
    void close() { selected_ = Selected{}; }
    // The open item changed by `edit`, only while it is the item of this id: an edit that comes
    // after another item was opened (or none is open) changes nothing. True when applied.
    template <class Edit>
    bool editOpen(int itemId, Edit&& edit)
    {
        T* open = openItem();
        if (!open || open->id != itemId)
            return false;
        std::forward<Edit>(edit)(*open);
        return true;
    }
    // The open item changed by `edit`, whichever it is (the item a composer writes).
    template <class Edit>
    void editSelected(Edit&& edit)
    {
        if (T* open = openItem())
            std::forward<Edit>(edit)(*open);
    }
    // The open item as it was before a store of this item failed, only while that item is
    // still the one open: an item opened since, or none, stays.
    void putBackOpen(int itemId, const Selected& before)
    {
        if (isOpen(itemId))
            selected_ = before;
    }
    // A newer form of the open item takes its place, on the same terms as editOpen.
    bool takeOpen(const T& record)
    {
        return editOpen(record.id, [&record](T& open) { open = record; });
    }

    virtual void clean()
    {
        list.clean();
        selected_ = Selected{};
        inboxUnread = 0;
        initialViewState = 0;
    }

    // --- Inside a load's transaction ---

    // A page's (or an update's) records, after the prune its ids ask for when `prunes`;
    // `later` holds what waits for the commit (the release of pruned files).
    void writePage(const QJsonArray& page, const QList<qint64>& ids, int classId, bool prunes, QObject* context,
                   typename RecordTable<T>::Later later = {})
    {
        if (prunes)
            table_.pruneRows(traits_.prune, ids, classId, context, std::move(later));
        writeRecords(page, classId);
    }
    // The listed items read back and joined to the held list as the merge policy says;
    // `done(false)` when the read failed (the list is then unchanged).
    // A list held whole (ReplaceWhole) reads every stored item back, so that an update, which
    // names only the items it changed, keeps the others.
    void readPage(const QList<qint64>& ids, int classId, QObject* context, std::function<void(bool ok)> done)
    {
        auto merged = [this, done](std::optional<QList<T>> fresh) {
            if (!fresh) {
                done(false);
                return;
            }
            list.take(*fresh, traits_);
            pageMerged();
            done(true);
        };
        if (traits_.merge == MergePolicy::ReplaceWhole)
            table_.readAll(classId, context, std::move(merged));
        else
            table_.readPage(classId, ids, context, std::move(merged));
    }
    // A details reply: its row is written whatever is open; the held copy takes it, and the
    // open item only while it is still this one (a late reply never replaces another item).
    void applyDetails(const T& record, int classId)
    {
        if (isOpen(record.id))
            selected_ = record;
        if (T* held = list.find(record.id))
            takeInto(*held, record);
        writeDetails(record, classId);
    }
    void markRead(int itemId, int classId) { ModuleInbox::markAsRead(traits_.inboxType, itemId, classId, traits_.readScope); }

    // The cached item as the open one (if it still is) and in place of its held copy, without
    // touching its read state; `done(false)` when nothing was found or the read failed.
    void readDetails(int itemId, int classId, QObject* context, std::function<void(bool ok)> done)
    {
        table_.readRow(itemId, classId, context, [this, done](std::optional<T> fresh) {
            if (!fresh) {
                done(false);
                return;
            }
            if (isOpen(fresh->id))
                selected_ = *fresh;
            list.replaceHeld(*fresh);
            done(true);
        });
    }

    // What a failed store puts back.
    virtual std::function<void()> snapshot()
    {
        return [this, held = list] { list = held; };
    }
    // The size of the page read back (not called for an update).
    virtual void takePageSize(int size) { list.lastPageSize = size; }

protected:
    Selected selected_{};

    // The records of a page, parsed on the database worker by the traits' entry parse.
    virtual void writeRecords(const QJsonArray& page, int classId) = 0;
    virtual void writeDetails(const T& record, int classId) { table_.saveRow(record, classId); }
    // A held record taking a details reply.
    virtual void takeInto(T& held, const T& fresh) { held = fresh; }
    virtual void pageMerged() {}

private:
    T* openItem()
    {
        if constexpr (SelectedIsOptional)
            return selected_ ? &*selected_ : nullptr;
        else
            return &selected_;
    }

    const ModuleTraits<T>& traits_;
    const RecordTable<T>& table_;
};
