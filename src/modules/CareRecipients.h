#pragma once

#include "classes/Child.h"

#include <QList>

#include <algorithm>
#include <optional>

// The children chosen in a care module's picker, in the order of choosing (absent until the
// first choice), and the list operations the care models share.
struct CareRecipients {
    std::optional<ChildList> selectedChildRecipients;

    // The chosen children's ids, in their order (empty when none are chosen).
    QList<int> recipientIds() const;
    bool checkIfChildExists(int childId) const;
    // Appends the child when no child of its id is chosen, else takes that child out.
    void addRemoveChildInRecepientsList(const ChildPtr& child);

    // Drops the first record of that id from a held list.
    template <class Rec>
    static void dropFirst(std::optional<QList<Rec>>& list, int id)
    {
        if (!list)
            return;
        auto it = std::find_if(list->begin(), list->end(), [id](const Rec& r) { return r.id == id; });
        if (it != list->end())
            list->erase(it);
    }
    // Latest time first, compared as text ("HH:NN:SS"); equal times keep their order.
    template <class Rec>
    static void sortByTime(QList<Rec>& list)
    {
        std::stable_sort(list.begin(), list.end(), [](const Rec& a, const Rec& b) { return a.time > b.time; });
    }
};
