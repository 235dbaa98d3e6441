#include "routinecare/RoutineCareModel.h"

#include "core/config/MyConstants.h"

#include <algorithm>

QList<int> RoutineCareModel::recipientIds() const
{
    QList<int> ids;
    if (selectedChildRecipients)
        for (const ChildPtr& c : *selectedChildRecipients)
            if (c)
                ids << c->id;
    return ids;
}

bool RoutineCareModel::checkIfChildExists(int childId) const { return recipientIds().contains(childId); }

void RoutineCareModel::addRemoveChildInRecepientsList(const ChildPtr& child)
{
    if (!child)
        return;
    if (!selectedChildRecipients)
        selectedChildRecipients = ChildList();
    ChildList& list = *selectedChildRecipients;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i) && list.at(i)->id == child->id) {
            list.removeAt(i);
            return;
        }
    list.append(child);
}

void RoutineCareModel::deleteRoutineItem(const Routine& record)
{
    const QList<int> ids = record.idsToDelete();
    if (record.type == MyConstants::NOTES && notes)
        for (int id : ids) {
            auto it = std::find_if(notes->begin(), notes->end(), [id](const Routine& r) { return r.id == id; });
            if (it != notes->end())
                notes->erase(it);
        }
    if (routines) {
        auto it = std::find_if(routines->begin(), routines->end(), [&record](const Routine& r) {
            return r.id == record.id && r.routineIds == record.routineIds;
        });
        if (it != routines->end())
            routines->erase(it);
    }
}

void RoutineCareModel::dropUnread(int id)
{
    if (!unreadNotes)
        return;
    auto it = std::find_if(unreadNotes->begin(), unreadNotes->end(), [id](const Routine& r) { return r.id == id; });
    if (it != unreadNotes->end())
        unreadNotes->erase(it);
}

void RoutineCareModel::sortNotes(QList<Routine>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const Routine& a, const Routine& b) { return a.lastUpdated > b.lastUpdated; });
}

void RoutineCareModel::sortByTime(QList<Routine>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const Routine& a, const Routine& b) { return a.time > b.time; });
}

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
