#pragma once

#include <QList>

#include <optional>

// Compositions left unsent when the teacher goes back from a composer: at most one entry per
// item id, id 0 standing for the one new item being written. Entries are value copies, so a
// composer that goes on editing its own item never changes what is kept. The cache lives in
// memory only; a class switch cleans it.
//
// Rec needs an int member `id`.
template <class Rec>
class DraftCache {
public:
    // Keeps the record's edits: the entry with the same id is replaced, else it is appended.
    void keep(const Rec& record)
    {
        for (Rec& held : entries_)
            if (held.id == record.id) {
                held = record;
                return;
            }
        entries_.append(record);
    }
    // A copy of the kept entry for the id, or nothing.
    std::optional<Rec> find(int id) const
    {
        for (const Rec& held : entries_)
            if (held.id == id)
                return held;
        return std::nullopt;
    }
    bool contains(int id) const { return find(id).has_value(); }
    // Drops the entry of this id only (a saved item, a deleted new one); false when none was kept.
    bool remove(int id)
    {
        for (qsizetype i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == id) {
                entries_.removeAt(i);
                return true;
            }
        return false;
    }
    void clear() { entries_.clear(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    const QList<Rec>& entries() const { return entries_; }

private:
    QList<Rec> entries_;
};
