/*
 * Keeps the attendance state the screens share (selected record, day list, date, sending flags) in
 * step with the attendance store. A read returns at once; its callback updates the shared state
 * first, then calls `then`, and raises the bus event, if it has one, last, so both kinds of
 * listener find the new state in place. An edited record is put in place with `update` and passed
 * to saveAttendanceLocalData, which stores it with a pending log and can take the change back when
 * the write fails.
 */
#include "attendance/AttendanceModel.h"

#include "attendance/AttendanceEvent.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/util/Clock.h"
#include "core/util/LetGo.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

#include <QJsonDocument>

AttendanceModel::AttendanceModel(Injector& injector) : bus_(injector.get<EventBus>())
{
    // Heard before any driver hears it: the batch has ended whoever sent it.
    for (const QString& t : {AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE, AttendanceEvent::SAVE_ATTENDANCE_LOGS_FAILED})
        bus_.listen<AttendanceEvent>(t, this, [this](const AttendanceEvent&) {
            batchInFlight = false;
            isProcessing = false;
        });
}

QDate AttendanceModel::today() { return Clock::now().date(); }

bool AttendanceModel::stepDay(int days)
{
    // An unset date counts as today: stepDay(-1) on a fresh model selects yesterday, and
    // stepDay(0) selects today and returns true, because the invalid date differs from it.
    const QDate from = currentSelectedDate.isValid() ? currentSelectedDate : today();
    const QDate to = from.addDays(days);
    // A step past today is refused whole, not cut short: from two days back, 2 reaches today while
    // 3 changes nothing and returns false.
    if (to > today() || to == currentSelectedDate)
        return false;
    currentSelectedDate = to;
    return true;
}

void AttendanceModel::raise(const QString& type, const std::optional<AttendanceLog>& log, const QString& message)
{
    bus_.dispatch(AttendanceEvent(type, {}, {}, message, log));
}

// ---- reads

void AttendanceModel::afterWrites(std::function<void()> then)
{
    // A change is written in a transaction, whose statements run only once it has begun: a
    // read issued meanwhile would overtake them. A transaction of its own waits for every
    // one issued before it.
    DBConnection::conn().transaction(
        this, [] {}, then, [then](const SqlError&) { then(); });
}

void AttendanceModel::getClassAttendanceDetails(int classId, const QString& key, std::function<void(bool)> then)
{
    // The read is issued even if the empty transaction in front of it fails, so the caller still
    // gets an answer.
    afterWrites([this, classId, key, then] { readClassAttendanceDetails(classId, key, then); });
}

void AttendanceModel::readClassAttendanceDetails(int classId, const QString& key, std::function<void(bool)> then)
{
    const QString of = QStringLiteral("%1 %2").arg(classId).arg(key);
    // A failed read of another class or day still clears the list; otherwise the earlier children
    // would stand under the new selection.
    store_.classRows(classId, key, this, [this, then, of](std::optional<QList<AttendancePtr>> rows) {
        // A failed read says nothing about the day: the last good list of it stays.
        if (rows || of != attendancesOf_) {
            // The day it replaces may hold thousands of records: they are freed on a worker.
            if (attendances)
                LetGo::offThread(std::move(*attendances));
            // Moving the list out leaves the optional set, holding a moved-from list; the reset
            // makes it unset, as a read without rows needs.
            attendances.reset();
            attendancesOf_ = of;
            if (rows && !rows->isEmpty())
                attendances = std::move(*rows);
        }
        // `rows` stays engaged after its list was moved out, so has_value() still tells whether
        // the read worked.
        if (then)
            then(rows.has_value());
        raise(rows ? AttendanceEvent::GET_DETAILS_COMPLETE : AttendanceEvent::GET_DETAILS_FAILED);
    });
}

void AttendanceModel::getChildAttendance(const QDate& date, int childId, std::function<void(bool)> then)
{
    afterWrites([this, date, childId, then] { readChildAttendance(date, childId, then); });
}

void AttendanceModel::readChildAttendance(const QDate& date, int childId, std::function<void(bool)> then)
{
    store_.childRow(AttendanceDay::key(date), childId, this, [this, then](std::optional<std::optional<Attendance>> row) {
        const bool found = row && *row;
        if (found)
            selectedAttendance = std::make_shared<Attendance>(**row);
        if (then)
            then(found);
        raise(found ? AttendanceEvent::GET_ATTENDANCE_LOCAL_RECORD_DETAILS_DONE
                    : AttendanceEvent::GET_ATTENDANCE_LOCAL_RECORD_DETAILS_FAILED);
    });
}

void AttendanceModel::getLogDetails(const QDate& date, int childId, std::function<void()> then)
{
    store_.childLogs(AttendanceDay::key(date), childId, this, [this, then](std::optional<AttendanceLogList> logs) {
        // The logs are put on whichever record is selected when the answer arrives, so the record
        // has to be loaded first. With none selected they are dropped.
        if (selectedAttendance) {
            // No logs and a failed read end alike: checkLog is unset and the done event follows,
            // so the event does not tell them apart.
            if (logs && !logs->isEmpty())
                selectedAttendance->checkLog = *logs;
            else
                selectedAttendance->checkLog.reset();
        }
        if (then)
            then();
        raise(AttendanceEvent::GET_ATTENDANCE_LOG_LOCAL_RECORD_DETAILS_DONE);
    });
}

void AttendanceModel::getCurrentLatestAttendanceDataLocally(std::function<void(bool)> then)
{
    const int child = selectedAttendance ? selectedAttendance->childId : 0;
    store_.childRow(selectedKey(), child, this, [this, then](std::optional<std::optional<Attendance>> row) {
        const bool found = row && *row;
        if (found) {
            auto fresh = std::make_shared<Attendance>(**row);
            updateList(fresh);
            selectedAttendance = fresh;
        }
        if (then)
            then(found);
        raise(found ? AttendanceEvent::GET_LATEST_ATTENDANCE_LOCAL_DATA
                    : AttendanceEvent::GET_LATEST_ATTENDANCE_LOCAL_DATA_FAILED);
    });
}

void AttendanceModel::getLogItemInfo(int localId, std::function<void(std::optional<AttendanceLog>)> then)
{
    store_.logById(localId, this, [this, then](std::optional<std::optional<AttendanceLog>> log) {
        const std::optional<AttendanceLog> found = log ? *log : std::nullopt;
        if (then)
            then(found);
        raise(AttendanceEvent::GET_LOG_ITEM_DATA_DONE, found);
    });
}

void AttendanceModel::getTotalUnchecked(int classId, std::function<void(int)> then)
{
    afterWrites([this, classId, then] {
        store_.unchecked(classId, this, [this, then](std::optional<int> n) {
            // A failed count keeps the last known number, and `then` receives that one.
            if (n)
                inboxUnchecked = *n;
            if (then)
                then(inboxUnchecked);
            bus_.dispatch(AttendanceEvent(AttendanceEvent::GET_TOTAL_UNCHECK_COMPLETE));
        });
    });
}

void AttendanceModel::refreshPendingState(std::function<void()> then)
{
    store_.pendingCount(this, [this, then](std::optional<int> n) {
        if (n)
            hasBgProcess = *n > 0;
        if (then)
            then();
    });
}

// ---- local changes

void AttendanceModel::update(const AttendancePtr& record)
{
    if (!record)
        return;
    updateList(record);
    selectedAttendance = record;
}

void AttendanceModel::updateList(const AttendancePtr& record)
{
    if (!record || !attendances)
        return;
    // Matches by child id and swaps the pointer, so holders of the former record keep their own
    // object. A child not on the list is not added.
    for (AttendancePtr& a : *attendances)
        if (a && a->childId == record->childId) {
            a = record;
            return;
        }
}

QString AttendanceModel::valueOf(const Attendance& record, const QString& action)
{
    if (action == AttendanceLog::MODE)
        return QString::number(record.mode);
    if (action == AttendanceLog::TEMP_CHECK)
        return record.tempCheck;
    // An empty selection is kept from the JSON writer, which would turn it into "[]".
    if (action == AttendanceLog::VISUAL_CHECK)
        return record.visualCheckListsSelected.isEmpty()
                   ? QString(QLatin1String(""))
                   : QString::fromUtf8(QJsonDocument(record.visualCheckListsSelected).toJson(QJsonDocument::Compact));
    // Reached for remarks and also for an action none of the branches above knows.
    return record.remarks;
}

// Takes back the fields of one action and leaves the rest: if a temperature could not be stored, a
// mode set in the meantime stays. An unknown action changes nothing.
void AttendanceModel::restoreChanged(Attendance& record, const Attendance& from, const QString& action)
{
    if (action == AttendanceLog::MODE) {
        record.mode = from.mode;
    } else if (action == AttendanceLog::TEMP_CHECK) {
        record.tempCheck = from.tempCheck;
    } else if (action == AttendanceLog::VISUAL_CHECK) {
        record.visualCheck = from.visualCheck;
        record.visualCheckLists = from.visualCheckLists;
        record.visualCheckListsString = from.visualCheckListsString;
        record.visualCheckListsSelected = from.visualCheckListsSelected;
    } else if (action == AttendanceLog::REMARKS) {
        record.remarks = from.remarks;
    }
}

void AttendanceModel::saveAttendanceLocalData(AttendanceLog log, const AttendancePtr& record,
                                              const std::optional<Attendance>& before)
{
    // Both must be 0 for isPending() to hold, whatever the caller's log carried.
    log.logid = 0;
    log.status = 0;
    if (record) {
        log.childId = record->childId;
        log.remark = valueOf(*record, log.action);
        if (!record->checkLog)
            record->checkLog = AttendanceLogList();
        record->checkLog->append(log);
    }
    // The write does not keep the record alive. If list and selection have moved on and nothing
    // else holds it, the callback skips the record but still raises its event.
    std::weak_ptr<Attendance> held = record;
    // A copy taken after the append: edits made to the shared record while the write waits do not
    // change what is stored.
    const std::optional<Attendance> marked = record ? std::optional<Attendance>(*record) : std::nullopt;
    store_.saveLocalLog(log, marked, this, [this, log, held, before](std::optional<int> id, const QString& reason) mutable {
        AttendancePtr r = held.lock();
        // The record's copy of the log is the last one appended with this reference code.
        auto entry = [&]() -> AttendanceLog* {
            if (!r || !r->checkLog)
                return nullptr;
            for (qsizetype i = r->checkLog->size() - 1; i >= 0; --i)
                if ((*r->checkLog)[i].referenceCode == log.referenceCode)
                    return &(*r->checkLog)[i];
            return nullptr;
        };
        if (!id) {
            // The distance from the start of the list is the index to remove: a match on the third
            // entry gives 2.
            if (AttendanceLog* e = entry())
                r->checkLog->removeAt(e - r->checkLog->data());
            // Nothing was stored: what the screens show goes back to what the store holds.
            if (r && before)
                restoreChanged(*r, *before, log.action);
            LogManager::log(QStringLiteral("AttendanceModel: a change was not stored"));
            raise(AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_FAILED, log, AppConfig::sys(msgkey::sys::Text25));
            Q_UNUSED(reason);
            return;
        }
        log.id = *id;
        if (AttendanceLog* e = entry())
            e->id = *id;
        hasBgProcess = true;
        raise(AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE, log);
    });
}

void AttendanceModel::deleteLocalLog(const AttendanceLog& log, std::function<void(bool)> then)
{
    store_.deleteLog(log, this, [this, log, then](bool ok) {
        if (!ok) {
            if (then)
                then(false);
            return;
        }
        const int child = log.childId;
        // The day comes from the log, not from the selection; a date that can't be read counts as
        // today. Making the key anew drops stray outer spaces.
        const QDate day = AttendanceDay::fromKey(log.date).value_or(today());
        const QString key = AttendanceDay::key(day);
        store_.rebuild(child, key, AttendanceDay::session(Clock::now().time()),
                       Clock::now().toString(QStringLiteral("yyyy-MM-dd")), this,
                       [this, log, key, then](std::optional<std::optional<Attendance>> rebuilt) {
                           // Without a rebuilt record, list and selection stay as they are, and
                           // the call still ends with true, since the delete itself was stored.
                           if (rebuilt && *rebuilt) {
                               auto fresh = std::make_shared<Attendance>(**rebuilt);
                               AttendanceDBManager::updateDetails(*fresh, key);
                               if (selectedAttendance && selectedAttendance->childId == fresh->childId)
                                   selectedAttendance = fresh;
                               updateList(fresh);
                           }
                           // The count comes before the answer so that hasBgProcess is current
                           // when the caller hears it: deleting the last pending log turns it
                           // false.
                           refreshPendingState([this, log, then] {
                               if (then)
                                   then(true);
                               raise(AttendanceEvent::DELETE_LOG_COMPLETE, log);
                           });
                       });
    });
}

void AttendanceModel::updatePendingLogCountByChildId(int childId)
{
    if (childId <= 0 || !attendances)
        return;
    for (AttendancePtr& a : *attendances)
        if (a && a->childId == childId) {
            // Stops at 0: a count of 2 becomes 1, a count of 0 stays.
            a->pendingLogCount = qMax(0, a->pendingLogCount - 1);
            return;
        }
}

void AttendanceModel::clearAttendanceDataForPreviousDates() { AttendanceDBManager::flushOtherDays(AttendanceDay::key(today())); }

void AttendanceModel::clean()
{
    processes.reset();
    toggleMode = QString();
    isFromSummaryPage = false;
    // A starting value until the count below answers: with two changes waiting it turns true
    // again, and if the count fails it stays false.
    hasBgProcess = false;
    // Changes not yet sent stay in the store and go with the next batch, whatever class
    // they belong to: the reload state says so.
    refreshPendingState();
}
