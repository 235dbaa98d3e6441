/*
 * Turns attendance events into server requests and folds the replies into the local tables. The
 * usual path is: execute checks its input and builds the form, processAPI sends it, onAPIResult
 * refuses a reply it cannot use, and a database step follows whose callback dispatches the
 * completion or failure event. Waits for pool jobs and model read-backs are bracketed by hold()
 * and release(). Loading a day and saving logs also meet through
 * AttendanceDBManager::syncedBatches(), which tells a day's reply whether logs were synced after
 * that day was asked for.
 */
#include "attendance/AttendanceCommands.h"

#include "attendance/AttendanceModel.h"
#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QJsonDocument>
#include <QThreadPool>

namespace {
// The records of a reply's list: entries without a usable child are skipped with a log line;
// an unknown status or unreadable visual-check items refuse the whole reply.
std::optional<QList<Attendance>> recordsOf(const QJsonArray& list, const QString& context, QString& problem)
{
    QList<Attendance> out;
    for (const QJsonObject& o : ReplyFields::entriesWithIds(list, {QStringLiteral("childId")}, context)) {
        Attendance::Parsed p = Attendance::fromJson(o);
        // One unreadable record throws away the ones already read: if the third of twenty fails,
        // the caller gets nullopt and the reason, not two records. A partly stored day would look
        // like a complete one.
        if (!p.record) {
            problem = p.problem;
            return std::nullopt;
        }
        out.append(*p.record);
    }
    return out;
}

// Runs `work` on the thread pool and hands its result to `done` on the context's thread;
// nothing when the context is gone by then. The work owns what it reads.
template <class T>
void offThread(QObject* context, std::function<T()> work, std::function<void(T)> done)
{
    QPointer<QObject> target(context);
    // Both functions are moved into the job, which may start after the caller has returned, so
    // neither may capture a caller's local by reference.
    QThreadPool::globalInstance()->start([target, work = std::move(work), done = std::move(done)] {
        T result = work();
        // The queued call makes `done` run from the context's event loop, not inside offThread
        // itself. A command therefore calls hold() before offThread and release() at the end of
        // its `done`.
        QMetaObject::invokeMethod(
            target.data(),
            [target, done, result = std::move(result)] {
                if (target)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}

// The server logs of a list; an entry that is no log is skipped with a log line.
struct ServerLogs {
    AttendanceLogList logs;
    bool complete = true;  // no entry was skipped
};
// Unlike recordsOf, a bad entry here costs only itself. It clears `complete`, which GetAttendances
// needs before it may delete logs missing from the list.
ServerLogs logsOf(const QJsonArray& list, const QString& context)
{
    ServerLogs out;
    for (const QJsonValue& v : list) {
        const auto log = AttendanceLog::fromJson(v.toObject());
        // A server log needs its positive id: settling and pruning compare logs by it, and 0 is
        // the value that marks a local log the server has not answered yet.
        if (log && log->logid > 0) {
            out.logs.append(*log);
        } else {
            out.complete = false;
            LogManager::log(context + QStringLiteral(": a log entry without a usable id, child or action was skipped"));
        }
    }
    return out;
}

}  // namespace

// ---- AttendanceRequest

AttendanceRequest::AttendanceRequest(const AttendanceEvent& event, Injector& injector, QString failedType, SysKey fallbackKey)
    : CustomCommand(injector), event_(event.clone()), model_(injector.get<AttendanceModel>()), failedType_(std::move(failedType)),
      fallbackKey_(fallbackKey)
{
}

QString AttendanceRequest::fallback() const { return AppConfig::sys(fallbackKey_); }

// Works on a copy of the search fields, since the kept event is const. OFFLINE is inserted only
// when the server was out of reach; otherwise the fields go back as they came.
void AttendanceRequest::fail(const QString& text)
{
    QVariantMap vars = event_.searchVars;
    if (offline_)
        vars.insert(AttendanceEvent::OFFLINE, true);
    dispatch(AttendanceEvent(failedType_, event_.attendance, vars, text, event_.logItem));
}

// `why` goes to the log only; the event carries the fallback text, so technical wording does not
// reach the teacher.
void AttendanceRequest::malformed(const QString& why)
{
    LogManager::log(currentAction() + QStringLiteral(": ") + why);
    fail(fallback());
}

void AttendanceRequest::onAPIFailed(bool isConnected, const QString&)
{
    // Set before fail(), which reads it to decide whether the event carries OFFLINE. The
    // transport's own message is ignored here.
    offline_ = !isConnected;
    fail(isConnected ? fallback() : NO_CONNECTION_MESSAGE);
}

// ---- GetAttendances

GetAttendances::GetAttendances(const AttendanceEvent& event, Injector& injector)
    : AttendanceRequest(event, injector, AttendanceEvent::GET_ALL_LIST_FAILED, msgkey::sys::Text11)
{
}

void GetAttendances::execute()
{
    // The default is written back to the shared model, not kept here, because the read-back after
    // the reply asks the model for its selected day.
    if (!model_.currentSelectedDate.isValid())
        model_.currentSelectedDate = AttendanceModel::today();
    const ClassModel& classes = injector().get<ClassModel>();
    // Kept as a member because the rows are read back for this class even if the selection changes
    // while the request is under way. It is 0 when no class is selected.
    classId_ = classes.selectedClass ? classes.selectedClass->id : 0;
    QString ids = QString::number(classId_);
    // Today asks for the selected class alone. Another day asks for all of them in one field, for
    // example "12,15,19", with null entries left out; without any classes the single id stays.
    if (!model_.isCurrentDate() && !classes.classes.isEmpty()) {
        QStringList all;
        for (const TeacherClassPtr& c : classes.classes)
            if (c)
                all.append(QString::number(c->id));
        ids = all.join(QLatin1Char(','));
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getAttendances"));
    vars.set(QStringLiteral("classIds"), ids);
    vars.set(QStringLiteral("date"), AttendanceDay::requestText(QDateTime(model_.currentSelectedDate, Clock::now().time())));
    // Must be read before the request goes out. The transaction compares it with the count at that
    // moment, and a batch synced in between has to show as a difference.
    batchesAtSend_ = AttendanceDBManager::syncedBatches();
    // A reload the teacher is not waiting for covers no screen.
    const bool shown = !event_.searchVars.value(AttendanceEvent::BACKGROUND).toBool();
    processAPI(AppConfig::requestURL(), vars, false, shown, true, AppConfig::sys(msgkey::sys::Text9), false);
}

void GetAttendances::end(const QString& type, const QString& message)
{
    removeStatusSpinner();
    dispatch(AttendanceEvent(type, event_.attendance, event_.searchVars, message));
}

// The base class knows nothing of the busy indicator, so it is taken down here before the failure
// is reported.
void GetAttendances::onAPIFailed(bool isConnected, const QString& message)
{
    removeStatusSpinner();
    AttendanceRequest::onAPIFailed(isConnected, message);
}

namespace {
// What a day's reply holds, read on a reply reader: its records and the server's logs, or why
// it cannot be used.
struct DayRead {
    // Refused is the starting value, so a reply whose result is not SUCCESS can be returned
    // untouched. `problem` is filled for Malformed only.
    enum Outcome { Refused, Malformed, Empty, Usable } outcome = Refused;
    QString problem;
    QList<Attendance> records;
    ServerLogs serverLogs;
    bool logsSent = false;
    QDate day;
};

// Uses nothing but the reply, so it can run on a reply reader as well as in onAPIResult.
DayRead readDay(const QJsonObject& reply)
{
    DayRead out;
    if (CustomCommand::resultOf(reply) != CustomCommand::SUCCESS)
        return out;
    // Assumed from here on, so the early returns below need only give a reason; the outcome
    // changes when the list proves empty or everything was read.
    out.outcome = DayRead::Malformed;
    const auto list = ReplyFields::optionalList(reply, QStringLiteral("attendanceList"));
    const auto logs = ReplyFields::sentList(reply, QStringLiteral("logs"));
    const auto day = AttendanceDay::fromKey(ReplyFields::text(reply.value(QStringLiteral("date"))));
    if (!list || !logs) {
        out.problem = QStringLiteral("the reply's lists are not lists");
        return out;
    }
    // Tested before the day: an empty list without a readable date counts as Empty, not Malformed.
    if (list->isEmpty()) {
        out.outcome = DayRead::Empty;  // nothing to merge, nothing deleted
        return out;
    }
    if (!day) {
        out.problem = QStringLiteral("the reply names no day");
        return out;
    }
    const auto records = recordsOf(*list, QStringLiteral("GetAttendances"), out.problem);
    if (!records)
        return out;
    out.outcome = DayRead::Usable;
    out.records = *records;
    out.serverLogs = logsOf(logs->list, QStringLiteral("GetAttendances"));
    // Keeps a reply without logs apart from one with an empty log list. Both give no logs, but
    // only the second says that the server holds none.
    out.logsSent = logs->sent;
    out.day = *day;
    return out;
}
}  // namespace

CustomCommand::ReplyReader GetAttendances::replyReader()
{
    return [](const QJsonObject& reply) -> std::any { return readDay(reply); };
}

void GetAttendances::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS)
        return end(AttendanceEvent::GET_ALL_LIST_FAILED, ReplyFields::reason(reply, fallback()));
    // Read on a reply reader; here only when the reply came another way.
    const DayRead* read = std::any_cast<DayRead>(&readOfReply());
    // `read` points either into the reader's stored result or at this local, so it must not
    // outlive this call. The transaction below therefore captures copies. The any_cast gives null
    // when the stored value is not a DayRead.
    const DayRead here = read ? DayRead{} : readDay(reply);
    if (!read)
        read = &here;
    if (read->outcome == DayRead::Empty)
        return end(AttendanceEvent::GET_ALL_LIST_FAILED);
    // Only Malformed gets this far, as a refused result has already returned. malformed() reports
    // through fail() and not end(), so the busy indicator is removed by hand.
    if (read->outcome != DayRead::Usable) {
        removeStatusSpinner();
        return malformed(read->problem);
    }
    // The rows are stored under the day the reply names, which need not be the day selected by
    // now.
    const QString key = AttendanceDay::key(read->day);
    // Pruning is limited to these children; synced logs of a child the reply does not mention are
    // left alone.
    QList<int> children;
    children.reserve(read->records.size());
    for (const Attendance& a : read->records)
        children.append(a.childId);
    // A log entry that could not be read may be the server's copy of a log held here: then
    // the list does not say which logs the server has dropped.
    const bool prune = read->logsSent && read->serverLogs.complete;
    DBConnection::conn().transaction(
        this,
        [records = read->records, serverLogs = read->serverLogs.logs, prune, key, children, asked = batchesAtSend_] {
            // A batch answered (or another day stored) since this day was asked synced logs
            // this list cannot hold: the next reload prunes instead.
            const bool mayPrune = prune && AttendanceDBManager::syncedBatches() == asked;
            // The comparison above has to come first, because settling raises the counter itself:
            // asked at 4, it would find 5 and never prune. Settling also comes before saveDetails,
            // which keeps the values of children with pending logs: a log settled here is no
            // longer pending, so the server's values can reach that child's row.
            AttendanceDBManager::settleServerLogs(serverLogs);
            if (mayPrune)
                AttendanceDBManager::removeSyncedLogsNotIn(serverLogs, key, children);
            AttendanceDBManager::saveDetails(records, key);
        },
        [this] {
            // The rows are read back asynchronously, so the command is held until the answer has
            // been turned into its final event. What is read is the day selected now, through
            // selectedKey().
            hold();
            // The model answers on its own context: a command ended meanwhile hears nothing.
            model_.getClassAttendanceDetails(
                classId_, model_.selectedKey(), [this, self = QPointer<GetAttendances>(this)](bool ok) {
                    if (!self)
                        return;
                    end(ok ? AttendanceEvent::GET_ALL_LIST_COMPLETE : AttendanceEvent::GET_ALL_LIST_FAILED);
                    release();
                });
        },
        [this](const SqlError& e) {
            LogManager::log(QStringLiteral("GetAttendances: ") + LogManager::shorten(e.text));
            // The device could not keep the day: the list keeps what it showed, and the
            // teacher learns why it is not the server's day.
            const QString text = e.writeFailureText();
            dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, text));
            end(AttendanceEvent::GET_ALL_LIST_FAILED, text);
        });
}

// ---- GetAttendanceRecord

GetAttendanceRecord::GetAttendanceRecord(const AttendanceEvent& event, Injector& injector)
    : AttendanceRequest(event, injector, AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_FAILED, msgkey::sys::Text11)
{
}

void GetAttendanceRecord::execute()
{
    const ClassModel& classes = injector().get<ClassModel>();
    const QVariant asked = event_.searchVars.value(QStringLiteral("selectedDate"));
    // The event's own day wins, then the model's, then today. A missing or unreadable value
    // converts to an invalid QDate and falls through.
    day_ = asked.toDate().isValid() ? asked.toDate() : model_.currentSelectedDate;
    if (!day_.isValid())
        day_ = AttendanceModel::today();
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("getChildAttendanceStatus"));
    vars.set(QStringLiteral("classId"), classes.selectedClass ? classes.selectedClass->id : 0);
    vars.set(QStringLiteral("childId"), event_.attendance ? event_.attendance->childId : 0);
    vars.set(QStringLiteral("date"), AttendanceDay::requestText(QDateTime(day_, Clock::now().time())));
    processAPI(AppConfig::requestURL(), vars, true);
}

void GetAttendanceRecord::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS)
        return fail(ReplyFields::reason(reply, fallback()));
    const auto attendance = ReplyFields::object(reply, QStringLiteral("attendance"));
    // Without an attendance object both `info` and `logs` stay empty, so the single check below
    // covers a missing parent and a missing child alike.
    const auto info = attendance ? ReplyFields::object(*attendance, QStringLiteral("childInfo")) : std::nullopt;
    const auto logs = attendance ? ReplyFields::optionalList(*attendance, QStringLiteral("logs")) : std::nullopt;
    const auto day = AttendanceDay::fromKey(ReplyFields::text(reply.value(QStringLiteral("date"))));
    if (!info || !logs || !day)
        return malformed(QStringLiteral("the reply holds no record, logs or day"));
    // A reply about another day than the one asked answers nothing that was asked: it is
    // refused before anything of it is stored.
    if (*day != day_)
        return malformed(QStringLiteral("the reply is about another day"));
    const Attendance::Parsed record = Attendance::fromJson(*info);
    if (!record.record)
        return malformed(record.problem);
    // Whether entries were skipped does not matter here, since this command settles logs but
    // deletes none.
    const AttendanceLogList serverLogs = logsOf(*logs, QStringLiteral("GetAttendanceRecord")).logs;
    const QString key = AttendanceDay::key(*day);
    const Attendance r = *record.record;
    DBConnection::conn().transaction(
        this,
        [r, serverLogs, key] {
            AttendanceDBManager::saveDetail(r, key);
            AttendanceDBManager::settleServerLogs(serverLogs);
        },
        [this, r] {
            // When the selected record is already this child's, its object stays in place, so
            // whoever shares the pointer goes on looking at the same record. Otherwise a new one
            // is made from the reply.
            if (!model_.selectedAttendance || model_.selectedAttendance->childId != r.childId)
                model_.selectedAttendance = std::make_shared<Attendance>(r);
            hold();
            // Two reads follow one another, the row and then its logs, and the hold spans both.
            // Each callback tests the guard first, as the command may have ended while the read
            // was waiting.
            model_.getCurrentLatestAttendanceDataLocally([this, self = QPointer<GetAttendanceRecord>(this)](bool found) {
                if (!self)
                    return;
                if (!found) {
                    // The reply was about another day than the one the record shows now.
                    fail(QString());
                    release();
                    return;
                }
                model_.getLogDetails(model_.currentSelectedDate.isValid() ? model_.currentSelectedDate : day_,
                                     model_.selectedAttendance->childId, [this, self] {
                                         if (!self)
                                             return;
                                         dispatch(AttendanceEvent(AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_DONE,
                                                                  model_.selectedAttendance, event_.searchVars));
                                         release();
                                     });
            });
        },
        [this](const SqlError& e) {
            LogManager::log(QStringLiteral("GetAttendanceRecord: ") + LogManager::shorten(e.text));
            fail(fallback());
        });
}

// ---- SaveAttendanceLogItems

SaveAttendanceLogItems::SaveAttendanceLogItems(const AttendanceEvent& event, Injector& injector)
    : AttendanceRequest(event, injector, AttendanceEvent::SAVE_ATTENDANCE_LOGS_FAILED, msgkey::sys::Text11)
{
}

void SaveAttendanceLogItems::execute()
{
    // A copy: the reply is matched against exactly these logs, whatever the model queues
    // meanwhile. With nothing pending the command completes at once and sends no request.
    batch_ = model_.processes.value_or(AttendanceLogList());
    if (batch_.isEmpty()) {
        dispatch(AttendanceEvent(AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE));
        return;
    }
    // A large batch is written as text away from the screen's thread.
    hold();
    offThread<QString>(
        this,
        [batch = batch_] {
            QJsonArray items;
            for (const AttendanceLog& log : batch)
                items.append(log.toJson());
            return QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
        },
        [this](const QString& text) {
            QList<int> ids;
            for (const AttendanceLog& log : batch_)
                ids.append(log.id);
            // Noted before it goes: from then on the server may hold these logs, whatever
            // becomes of its answer.
            model_.store().markSent(ids, this, [this, text](bool noted) {
                // Without the note a later question whether a log was sent would be answered
                // wrongly, so the batch stays here, still pending.
                if (!noted) {
                    fail(fallback());
                    release();
                    return;
                }
                FormFields vars;
                vars.set(QStringLiteral("action"), QStringLiteral("saveLogItems"));
                vars.set(QStringLiteral("logItems"), text);
                processAPI(AppConfig::requestURL(), vars, false);
                release();
            });
        });
}

// The reference code narrows the candidates; action, datetime, child and teacher must then agree
// as well. With a mode log and a temperature log both sent under code "R1", an echo of the
// temperature log passes over the first and is accepted for the second. What is returned is the
// server's log, because it carries the id to store.
AttendanceLogList SaveAttendanceLogItems::accepted(const QJsonArray& items, const AttendanceLogList& batch)
{
    // Holds pointers into `batch`, which stays unchanged for the length of this call. A
    // multi-hash, because several logs may share one code.
    QMultiHash<QString, const AttendanceLog*> sentByCode;
    for (const AttendanceLog& sent : batch)
        sentByCode.insert(sent.referenceCode, &sent);
    AttendanceLogList out;
    for (const QJsonValue& v : items) {
        const auto log = AttendanceLog::fromJson(v.toObject());
        if (!log || log->logid <= 0 || log->referenceCode.trimmed().isEmpty())
            continue;
        // Equal keys lie next to each other in a QMultiHash, so the walk ends at the first
        // different code.
        for (auto it = sentByCode.constFind(log->referenceCode); it != sentByCode.constEnd() && it.key() == log->referenceCode;
             ++it) {
            const AttendanceLog& sent = **it;
            if (sent.action == log->action && sent.datetime == log->datetime && sent.childId == log->childId &&
                sent.teacherId == log->teacherId) {
                out.append(*log);
                break;
            }
        }
    }
    return out;
}

void SaveAttendanceLogItems::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS)
        return fail(ReplyFields::reason(reply, fallback()));
    const auto items = ReplyFields::optionalList(reply, QStringLiteral("items"));
    if (!items)
        return malformed(QStringLiteral("the reply's items are not a list"));
    hold();
    offThread<AttendanceLogList>(
        this, [items = *items, batch = batch_] { return accepted(items, batch); },
        [this, total = items->size()](const AttendanceLogList& confirmed) {
            // A mismatch is logged, not failed: if 8 of 10 items match, those 8 are marked and the
            // other logs stay pending for a later batch.
            if (confirmed.size() != total)
                LogManager::log(
                    QStringLiteral("saveLogItems: %1 of %2 items answer a sent log").arg(confirmed.size()).arg(total));
            markSynced(confirmed);
            release();
        });
}

void SaveAttendanceLogItems::markSynced(const AttendanceLogList& confirmed)
{
    DBConnection::conn().transaction(
        this, [confirmed] { AttendanceDBManager::markSynced(confirmed); },
        [this, confirmed] {
            // Done after the commit, so that the counts are taken from rows that already say
            // synced.
            for (const AttendanceLog& log : confirmed)
                model_.updatePendingLogCountByChildId(log.childId);
            LogManager::log(QStringLiteral("saveLogItems: %1 of %2 logs confirmed").arg(confirmed.size()).arg(batch_.size()));
            dispatch(AttendanceEvent(AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE));
        },
        [this](const SqlError& e) {
            LogManager::log(QStringLiteral("saveLogItems: ") + LogManager::shorten(e.text));
            fail(fallback());
        });
}

// ---- DeleteServerLog

DeleteServerLog::DeleteServerLog(const AttendanceEvent& event, Injector& injector)
    : AttendanceRequest(event, injector,
                        event.type() == AttendanceEvent::DELETE_SERVER_LOG ? AttendanceEvent::DELETE_LOG_FAILED
                                                                           : AttendanceEvent::TEMP_DELETE_LOG_FAILED,
                        msgkey::sys::Text27)
{
}

bool DeleteServerLog::own() const { return event_.type() == AttendanceEvent::DELETE_SERVER_LOG; }

void DeleteServerLog::execute()
{
    // A log without a server id has nothing to delete on the server, so no request is made.
    if (!event_.logItem || event_.logItem->logid <= 0) {
        fail(fallback());
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), own() ? QStringLiteral("deleteStatusLog") : QStringLiteral("tempDeleteStatusLog"));
    vars.set(QStringLiteral("logId"), event_.logItem->logid);
    vars.set(QStringLiteral("isDeleteOtherRelatedIfPresent"), QStringLiteral("true"));
    changesData = true;  // another teacher's is retried, but never sent again by the transport
    processAPI(AppConfig::requestURL(), vars, !own());
}

void DeleteServerLog::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS)
        return fail(ReplyFields::reason(reply, fallback()));
    hold();
    // Runs only after the server's success, so a refused deletion leaves the local log in place.
    // `own()` picks the same pair of event types that the constructor chose the failure from.
    model_.deleteLocalLog(*event_.logItem, [this, self = QPointer<DeleteServerLog>(this)](bool ok) {
        if (!self)
            return;
        if (ok)
            dispatch(AttendanceEvent::withLog(own() ? AttendanceEvent::DELETE_LOG_DONE : AttendanceEvent::TEMP_DELETE_LOG_DONE,
                                              *event_.logItem));
        else
            fail(fallback());
        release();
    });
}
