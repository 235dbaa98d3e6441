#pragma once

#include "core/database/DbManagerBase.h"
#include "modules/ModuleTraits.h"

#include <QList>

#include <algorithm>

// The list a module holds for the selected class: every page and update merged by id, the
// total the server names for the class's whole list, and how many records the last page
// brought (the list panel stops paging after a short page).
template <class T>
struct HeldList {
    QList<T> items;
    int total = 0;          // ids of the class's whole list, from the last page or update
    int lastPageSize = -1;  // records of the last page read back; -1 before the first

    // A held record with the same id is replaced in place, others are appended in order.
    void merge(const QList<T>& fresh) { DbManagerBase::mergeById(items, fresh); }
    // Records read back, joined as the module's merge policy says.
    void take(const QList<T>& fresh, const ModuleTraits<T>& traits)
    {
        switch (traits.merge) {
        case MergePolicy::ReplaceWhole:
            items = fresh;
            return;
        case MergePolicy::ById:
            merge(fresh);
            return;
        case MergePolicy::ByIdThenSorted:
            merge(fresh);
            if (traits.sortBefore)
                std::stable_sort(items.begin(), items.end(), traits.sortBefore);
            return;
        }
    }
    // Takes every held record with the id out; false when none was held.
    bool remove(int id)
    {
        return items.removeIf([id](const T& held) { return held.id == id; }) > 0;
    }
    // Replaces the first held record with the record's id; appends nothing.
    bool replaceHeld(const T& record)
    {
        for (T& held : items)
            if (held.id == record.id) {
                held = record;
                return true;
            }
        return false;
    }
    T* find(int id)
    {
        for (T& held : items)
            if (held.id == id)
                return &held;
        return nullptr;
    }
    void clean()
    {
        items.clear();
        total = 0;
        lastPageSize = -1;
    }
};
