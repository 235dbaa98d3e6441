/*
 * Holds the infant-care records for the screen and gathers the notes of several children under one
 * home record each. parseInfantHomeInfo() works on `notes` in place, and homeOf() then finds a
 * child's home there. clean() sets the lists back to null, which the record screen takes as not
 * loaded.
 */
#include "infantcare/InfantCareModel.h"

#include "core/config/MyConstants.h"

#include <QJsonArray>

QList<InfantCare> InfantCareModel::parseListJSON(const QJsonArray& list, bool brief)
{
    QList<InfantCare> out;
    for (const QJsonValue& v : list)
        if (v.isObject())
            out << InfantCare::parseJSON(v.toObject(), brief);
    return out;
}

void InfantCareModel::parseInfantHomeInfo()
{
    const QList<int> children = recipientIds();
    if (!notes)
        notes = QList<InfantCare>();
    QList<InfantCare>& list = *notes;
    const auto homeIndex = [&list](int child) -> qsizetype {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i).category == MyConstants::HOME_INFANT && list.at(i).childId == child)
                return i;
        return -1;
    };
    // After this loop each recipient has a home record, so homeIndex() cannot return -1 in the
    // loops below.
    for (int child : children)
        if (homeIndex(child) < 0) {
            InfantCare empty;
            empty.childId = child;
            empty.category = MyConstants::HOME_INFANT;
            list.append(empty);
        }
    // The gathered notes are dropped first, or a second run would list each note twice.
    for (int child : children)
        list[homeIndex(child)].notes.reset();
    // The walk goes over a copy, as writing to a home through list[] may detach the list and
    // invalidate its iterators. A note that concerns children 4 and 7 is added to both homes.
    const QList<InfantCare> walked = list;
    for (const InfantCare& note : walked) {
        if (note.category != MyConstants::NOTES_INFANT)
            continue;
        for (int child : children) {
            if (!note.concerns(child))
                continue;
            InfantCare& home = list[homeIndex(child)];
            if (!home.notes)
                home.notes = QList<InfantCare>();
            home.notes->append(note);
        }
    }
}

std::optional<InfantCare> InfantCareModel::homeOf(int childId) const
{
    if (notes)
        for (const InfantCare& r : *notes)
            if (r.category == MyConstants::HOME_INFANT && r.childId == childId)
                return r;
    return std::nullopt;
}

void InfantCareModel::deleteInfantCareItem(const InfantCare& record) { dropFirst(infantCares, record.id); }

void InfantCareModel::clean()
{
    selectedChildRecipients.reset();
    infantCares.reset();
    notes.reset();
    unreadNotes.reset();
    currentSelectedDate.reset();
    inboxUnread = 0;
}
