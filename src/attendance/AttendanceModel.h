#pragma once

#include "attendance/AttendanceDBManager.h"
#include "attendance/AttendanceRecords.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

class EventBus;
class Injector;

// The attendance state of the app and the one way the screens, the commands and the sync
// driver reach the attendance store. Completions are raised on the bus as AttendanceEvent;
// a caller that waits for one answer passes a callback instead, which answers it alone.
// Only today can be changed; every log takes the day of the moment it is made.
class AttendanceModel : public QObject {
    Q_OBJECT
public:
    explicit AttendanceModel(Injector& injector);

    AttendancePtr selectedAttendance;
    // The selected class's day as last read, by child name; unset when the read found no row.
    // A read that failed keeps the list it had of the same class and day.
    std::optional<QList<AttendancePtr>> attendances;
    QDate currentSelectedDate;  // invalid until set
    int inboxUnchecked = 0;
    // The batch being sent: built afresh from the store for each send, unset otherwise.
    std::optional<AttendanceLogList> processes;
    // Local changes the server has not confirmed yet (follows the pending count).
    bool hasBgProcess = false;
    // A batch is on its way.
    bool isProcessing = false;
    // A batch has been handed to the server and has not ended yet. Kept here rather than by
    // the main screen's driver: a driver made later (after a new sign-in) waits for it too,
    // so no log is in two batches at once.
    bool batchInFlight = false;
    QString toggleMode;
    bool isFromSummaryPage = false;

    AttendanceDBManager& store() { return store_; }

    // Today from the clock, asked afresh at each call.
    static QDate today();
    bool isCurrentDate() const { return currentSelectedDate == today(); }
    // The selected day moved by whole calendar days, never past today. False when it stayed.
    bool stepDay(int days);
    QString selectedKey() const { return AttendanceDay::key(currentSelectedDate.isValid() ? currentSelectedDate : today()); }

    // --- Reads. `then` (optional) hears the outcome of this call alone. The list, record and
    // count reads see every change issued before them.
    void getClassAttendanceDetails(int classId, const QString& key, std::function<void(bool ok)> then = {});
    void getChildAttendance(const QDate& date, int childId, std::function<void(bool found)> then = {});
    void getLogDetails(const QDate& date, int childId, std::function<void()> then = {});
    void getCurrentLatestAttendanceDataLocally(std::function<void(bool found)> then = {});
    void getLogItemInfo(int localId, std::function<void(std::optional<AttendanceLog>)> then = {});
    void getTotalUnchecked(int classId, std::function<void(int)> then = {});
    // hasBgProcess from the pending count.
    void refreshPendingState(std::function<void()> then = {});

    // --- Local changes.
    // The edited record becomes the list's entry and the selected record; its row is written
    // with the change's log, in one transaction (saveAttendanceLocalData).
    void update(const AttendancePtr& record);
    void updateList(const AttendancePtr& record);
    // Stores one pending change of `record` (already holding the new value) with its row.
    // Ends with PROCESS_ATTENDANCE_LOG_ITEM_DONE carrying the log with its row id, or, when it
    // could not be stored, PROCESS_ATTENDANCE_LOG_ITEM_FAILED with the text for the teacher;
    // then the record takes back the values of `before` (the record as it was before the
    // change) that the change's action had replaced.
    void saveAttendanceLocalData(AttendanceLog log, const AttendancePtr& record, const std::optional<Attendance>& before = {});
    // The fields a change of `action` sets, taken from `from`.
    static void restoreChanged(Attendance& record, const Attendance& from, const QString& action);
    // The value a change of `action` logs from the record.
    static QString valueOf(const Attendance& record, const QString& action);

    // Deletes the log here and rebuilds the child's record from what remains. `then` hears
    // whether the delete was stored; DELETE_LOG_COMPLETE follows a stored one.
    void deleteLocalLog(const AttendanceLog& log, std::function<void(bool ok)> then = {});

    // Lowers the pending count of the child's entry of the list by one.
    void updatePendingLogCountByChildId(int childId);

    // Start of the main screen: other days' synced logs and rows go.
    void clearAttendanceDataForPreviousDates();
    // A class switch: the session state goes; the day, the list and the record stay, and a
    // batch on its way is left to end.
    void clean();

private:
    // `then` once every write issued so far has ended, whichever way.
    void afterWrites(std::function<void()> then);
    void readClassAttendanceDetails(int classId, const QString& key, std::function<void(bool)> then);
    void readChildAttendance(const QDate& date, int childId, std::function<void(bool)> then);
    void raise(const QString& type, const std::optional<AttendanceLog>& log = std::nullopt, const QString& message = {});
    EventBus& bus_;
    AttendanceDBManager store_;
    QString attendancesOf_;  // the class and day `attendances` was read for
};
