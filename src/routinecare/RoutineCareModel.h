#pragma once

#include "classes/Child.h"
#include "modules/CareRecipients.h"
#include "routinecare/Routine.h"

#include <QDate>
#include <QObject>

#include <optional>

class Injector;

// Routine care's state for its screen: the children chosen in the picker, a child's day or
// the grouped records saved for several children, today's notes of the chosen children,
// today's unread records of the class (the picker's marks), the day shown and the unread
// count. The commands fill it from the cache (RoutineCareDBManager); the screens read it.
class RoutineCareModel : public QObject, public CareRecipients {
    Q_OBJECT
public:
    explicit RoutineCareModel(Injector&) {}

    int initialViewState = 0;
    std::optional<QList<Routine>> routines;
    std::optional<QList<Routine>> notes;
    std::optional<QList<Routine>> unreadNotes;
    std::optional<QDate> currentSelectedDate;
    int inboxUnread = 0;

    // After a delete: every id of the record leaves the notes, then the record leaves the day.
    void deleteRoutineItem(const Routine& record);
    // Drops the first unread record of that id.
    void dropUnread(int id);

    // Notes latest lastUpdated first; a day latest time first (both compared as text).
    static void sortNotes(QList<Routine>& list);
    static void sortByTime(QList<Routine>& list) { CareRecipients::sortByTime(list); }

    // The picker's OK: the record screen loads the chosen children afresh.
    void childrenConfirmed() { routines.reset(); }

    void clean();
};
