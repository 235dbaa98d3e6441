#pragma once

#include "core/database/DbManagerBase.h"
#include "modules/RecordTable.h"
#include "routinecare/Routine.h"

#include <QList>

#include <functional>
#include <optional>

// Routine care's part of the cache: table routine_care (the records of the last reply, no
// class column; texts stored with each apostrophe doubled, an unset one as NULL), declared in
// table(), and the read state in the class's inbox rows (src "routineCare", written by
// the inbox load). Writes are issued into the caller's transaction; every read answers once,
// with the records (an empty list when none matched) or nothing when it failed, and only
// while `context` lives. Every value is bound; id lists are whole numbers only.
class RoutineCareDBManager : public DbManagerBase {
    Q_OBJECT
public:
    using Rows = std::function<void(std::optional<QList<Routine>>)>;

    // The writes and the row's stored form (Routine::toRow). The reads below keep their own
    // statements: they join the class's inbox row and pick by child and day, which the
    // declaration's reads do not, and Routine::fromRow restores the texts itself.
    static const RecordTable<Routine>& table();

    // Deletes every row whose id the list does not hold, then writes each record.
    static void saveSummary(const QList<Routine>& list);
    static void saveNewRoutine(const Routine& routine);
    static void deleteRoutineItem(int id);

    // The child's records of the day among `ids`, with the class's unread flag, latest time first.
    static void getSummary(int childId, int classId, const QString& date, const QList<int>& ids, QObject* context, Rows done);
    // Today's unread records of the class (any type), among `ids` when some are given.
    static void getUnreadClassNotes(int classId, const QList<int>& ids, QObject* context, Rows done);
    // Today's notes of the children, among `ids` when some are given, latest time first.
    static void getNotes(const QList<int>& childIds, const QList<int>& ids, QObject* context, Rows done);

    // Today as the care modules date their records: the device's local date.
    static QString today();
};
