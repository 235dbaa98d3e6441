#pragma once

#include "attendance/AttendanceRecords.h"
#include "core/database/DbManagerBase.h"

#include <functional>
#include <optional>

// The attendance tables of the cache: `attendance` (a child's record of one day) and
// `attendance_log` (every change; pending while status 0 and attlog_id 0). Every value is
// bound and stored as it is. Each read answers its own caller through its callback (nothing
// when the statement failed), so two reads of one kind never take each other's answer.
//
// A child "has a pending log" when it has one on any day: such a child keeps its local
// record through every list reply, and no reply ever deletes a pending log.
class AttendanceDBManager : public DbManagerBase {
    Q_OBJECT
public:
    explicit AttendanceDBManager(QObject* parent = nullptr) : DbManagerBase(parent) {}

    template <class T>
    using Answer = std::function<void(std::optional<T>)>;

    // --- A local change: the log, its row update and (given `record`, the record as the
    // screen changed it) the row's status commit together. The answer is the new row's own
    // id, or nothing (with the reason) when the change could not be stored.
    void saveLocalLog(const AttendanceLog& log, const std::optional<Attendance>& record, QObject* context,
                      std::function<void(std::optional<int> id, QString reason)> done);
    // The status and the change time of the child's row of the day; issued only inside the
    // change's transaction.
    static void markAsUpdated(const Attendance& record, const QString& day, const QString& now);

    // --- Logs handed to the server. The ids of a batch are noted before the batch goes out;
    // `done` hears whether the note is stored. A pending log so noted may be on the server.
    void markSent(const QList<int>& localIds, QObject* context, std::function<void(bool ok)> done);
    void wasSent(int localId, QObject* context, Answer<bool> answer);

    // --- The pending queue, in the order written (every day, child and teacher).
    void pendingLogs(QObject* context, Answer<AttendanceLogList> answer);
    void pendingCount(QObject* context, Answer<int> answer);

    // --- Writes of a reply: issue them inside the reply's transaction, in this order.
    // The server copies of sent changes: a pending log with the same child and reference code
    // becomes synced; a server log this device lacks is added as synced.
    static void settleServerLogs(const AttendanceLogList& logs);
    // Synced logs of `day` of the reply's children that the reply no longer lists. Pending
    // logs, and the logs of children the reply is not about, stay.
    static void removeSyncedLogsNotIn(const AttendanceLogList& logs, const QString& day, const QList<int>& children);
    // A list reply's records: a missing row is added; an existing one takes the server's
    // values only while the child has no pending log.
    static void saveDetails(const QList<Attendance>& records, const QString& day);
    // A record reply: the row takes the server's values whatever is pending; the card number
    // stays.
    static void saveDetail(const Attendance& record, const QString& day);
    // The accepted logs of a batch: each sent log whose reference code, action, date-time,
    // child and teacher the server echoed takes the server's id and becomes synced.
    static void markSynced(const AttendanceLogList& accepted);
    // How many batches' answers (markSynced) and days (settleServerLogs) have synced logs, in
    // the database's order. A day asked for before one of them lists the server's logs as
    // they were then, without those.
    static quint64 syncedBatches();

    // --- Reads.
    // The class's rows of `day` by child name (byte order), each with its pending count; an
    // empty list when there are none.
    void classRows(int classId, const QString& day, QObject* context, Answer<QList<AttendancePtr>> answer);
    // The child's row of the day (an empty optional inside when there is none).
    void childRow(const QString& day, int childId, QObject* context, Answer<std::optional<Attendance>> answer);
    // The child's logs of the day, newest first.
    void childLogs(const QString& day, int childId, QObject* context, Answer<AttendanceLogList> answer);
    void logById(int localId, QObject* context, Answer<std::optional<AttendanceLog>> answer);
    // Today's children of the class still unmarked.
    void unchecked(int classId, QObject* context, Answer<int> answer);

    // --- Deleting. A check-in takes every log of its child and day; another log goes by its
    // local id, or by its server id when it has none. The answer is false when it failed.
    void deleteLog(const AttendanceLog& log, QObject* context, std::function<void(bool ok)> done);
    // The child's record of `day` rebuilt from its remaining logs (temperature, visual check
    // and remark from the half of the day `session`), or an empty optional inside without a row.
    void rebuild(int childId, const QString& day, int session, const QString& today, QObject* context,
                 Answer<std::optional<Attendance>> answer);
    // Writes a rebuilt record into its row; inserts nothing.
    static void updateDetails(const Attendance& record, const QString& day);

    // Synced logs and rows of every day but `today`; pending logs of any day stay.
    static void flushOtherDays(const QString& today);

private:
    void read(const SqlStatement& statement, const QString& logName, QObject* context,
              std::function<void(std::optional<QList<QVariantMap>>)> answer);
    void readLogs(const SqlStatement& statement, const QString& logName, QObject* context, Answer<AttendanceLogList> answer);
    // The integer in the one column of the first row.
    void readNumber(const SqlStatement& statement, const QString& logName, QObject* context, Answer<int> answer);
};
