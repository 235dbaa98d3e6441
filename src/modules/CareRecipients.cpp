/*
 * Works on the chosen children by id, not by pointer, and skips null entries.
 */
#include "modules/CareRecipients.h"

QList<int> CareRecipients::recipientIds() const
{
    QList<int> ids;
    if (selectedChildRecipients)
        for (const ChildPtr& c : *selectedChildRecipients)
            if (c)
                ids << c->id;
    return ids;
}

bool CareRecipients::checkIfChildExists(int childId) const { return recipientIds().contains(childId); }

void CareRecipients::addRemoveChildInRecepientsList(const ChildPtr& child)
{
    if (!child)
        return;
    if (!selectedChildRecipients)
        selectedChildRecipients = ChildList();
    ChildList& list = *selectedChildRecipients;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i) && list.at(i)->id == child->id) {
            // Returns at once, so the child is not appended again below: choosing 4, 7, 4 leaves
            // 7. Removing the last child leaves an empty list, not an absent one.
            list.removeAt(i);
            return;
        }
    list.append(child);
}
