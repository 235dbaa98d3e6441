/*
 * Keeps the in-memory lists in step with deletes and reads, orders notes and resets the state;
 * lists that are unset are skipped.
 */
#include "routinecare/RoutineCareModel.h"

#include "core/config/MyConstants.h"

#include <algorithm>

void RoutineCareModel::deleteRoutineItem(const Routine& record)
{
    // A note saved for three children may carry ids 4, 5 and 6: three entries leave the notes, but
    // one grouped entry leaves the day.
    const QList<int> ids = record.idsToDelete();
    if (record.type == MyConstants::NOTES && notes)
        for (int id : ids) {
            auto it = std::find_if(notes->begin(), notes->end(), [id](const Routine& r) { return r.id == id; });
            if (it != notes->end())
                notes->erase(it);
        }
    if (routines) {
        // Both the id and the id list must match, so a grouped entry is not mistaken for a single
        // record with the same id.
        auto it = std::find_if(routines->begin(), routines->end(),
                               [&record](const Routine& r) { return r.id == record.id && r.routineIds == record.routineIds; });
        if (it != routines->end())
            routines->erase(it);
    }
}

void RoutineCareModel::dropUnread(int id) { dropFirst(unreadNotes, id); }

void RoutineCareModel::sortNotes(QList<Routine>& list)
{
    // Stable, so notes with equal lastUpdated keep their order.
    std::stable_sort(list.begin(), list.end(), [](const Routine& a, const Routine& b) { return a.lastUpdated > b.lastUpdated; });
}

// Lists become unset, not empty: the record screen takes an unset day as one still to load.
void RoutineCareModel::clean()
{
    initialViewState = 0;
    selectedChildRecipients.reset();
    routines.reset();
    notes.reset();
    unreadNotes.reset();
    currentSelectedDate.reset();
    inboxUnread = 0;
}
