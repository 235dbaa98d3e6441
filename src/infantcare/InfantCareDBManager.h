#pragma once

#include "core/database/DbManagerBase.h"
#include "infantcare/InfantCare.h"
#include "modules/CareRequest.h"

#include <QList>

#include <optional>

// Infant care's part of the cache: table infant_care (the records of the last non-empty reply;
// texts stored with each apostrophe doubled, an unset one as NULL), declared in table(), and the read state in the class's inbox rows (src "infantCare", written by the inbox load).
// Writes are issued into the caller's transaction; every read answers once, with the records
// (an empty list when none matched) or nothing when it failed, and only while `context` lives.
// Every value is bound; id lists are whole numbers only.
class InfantCareDBManager : public DbManagerBase {
    Q_OBJECT
public:
    using Rows = CareTable::Rows<InfantCare>;

    // The writes and the row's stored form (InfantCare::toRow). The reads below keep their own
    // statements: they join the class's inbox row and pick by child and day, which the
    // declaration's reads do not, and InfantCare::fromRow restores the texts itself.
    static const RecordTable<InfantCare>& table();

    // Deletes every row whose id the list does not hold (any day, any child), then writes each record.
    static void saveSummary(const QList<InfantCare>& list);
    static void saveNewInfantCare(const InfantCare& record);
    static void deleteInfantCareItem(int id);

    // The day's records among `ids` that concern the child, with the class's unread flag,
    // latest time first.
    static void getSummary(int childId, int classId, const QString& date, const QList<int>& ids, QObject* context, Rows done);
    // The day's notes and home notes that concern any of the children (among `ids` when some
    // are given), latest time first; none unread.
    static void getNotesSummary(const QList<int>& childIds, const QString& date, const QList<int>& ids, QObject* context,
                                Rows done);
    // Today's unread records of the class, of any category and child.
    static void getUnreadClassNotes(int classId, QObject* context, Rows done);

    // The rows that concern one of the children, in their order.
    static QList<InfantCare> parseListDB(const QList<InfantCare>& rows, const QList<int>& childIds);

    // Today as the care modules date their records: the device's local date.
    static QString today();
};
