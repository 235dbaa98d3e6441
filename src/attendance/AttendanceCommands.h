#pragma once

#include "attendance/AttendanceEvent.h"
#include "core/config/MessageKeys.h"
#include "core/net/CustomCommand.h"

class AttendanceModel;
class ClassModel;

// The shape shared by the attendance requests: the request's event is kept for the failure
// event's payloads; a final failure reports `fallback` (sysMsg) when the server can be
// reached, else the no-connection text. Each ends with exactly one completion or failure.
class AttendanceRequest : public CustomCommand {
    Q_OBJECT
public:
    AttendanceRequest(const AttendanceEvent& event, Injector& injector, QString failedType, SysKey fallbackKey);

protected:
    void onAPIFailed(bool isConnected, const QString& message) override;
    // The failure event with the request's record and search fields.
    void fail(const QString& text);
    // A reply that is not what this request relies on: logged, failed with the fallback text,
    // nothing stored.
    void malformed(const QString& why);
    QString fallback() const;

    const AttendanceEvent event_;
    AttendanceModel& model_;

private:
    bool offline_ = false;  // the final failure found the server out of reach
    const QString failedType_;
    const SysKey fallbackKey_;
};

// The day of the selected class (GET_ALL_LISTS; all the teacher's classes for a day other
// than today): the server's logs and records merged with the pending changes in one
// transaction, then the class's rows read back. GET_ALL_LIST_COMPLETE or _FAILED; the modal
// busy indicator (none for a BACKGROUND reload) comes down on both. One attempt: a silent
// server holds it for one idle limit, after which the stored day shows.
class GetAttendances : public AttendanceRequest {
    Q_OBJECT
public:
    GetAttendances(const AttendanceEvent& event, Injector& injector);
    void execute() override;

protected:
    // The day's records and logs are read on a reply reader.
    ReplyReader replyReader() override;
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    void end(const QString& type, const QString& message = {});
    int classId_ = 0;
    quint64 batchesAtSend_ = 0;  // AttendanceDBManager::syncedBatches() when asked
};

// One child's record and logs of a day (GET_ATTENDANCE_RECORD_DETAILS), for a record with no
// cached row. _DONE once the row and its logs are read back, else _FAILED.
class GetAttendanceRecord : public AttendanceRequest {
    Q_OBJECT
public:
    GetAttendanceRecord(const AttendanceEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    QDate day_;
};

// The batch of pending logs (SAVE_ATTENDANCE_LOGS), as the model holds it when the command
// starts. Its logs are noted as sent before it goes out (it does not go when the note cannot
// be stored). Only the logs of this batch that the server echoes with an id become synced, in
// one transaction; SAVE_ATTENDANCE_LOGS_DONE follows its commit, _FAILED leaves every log
// pending.
class SaveAttendanceLogItems : public AttendanceRequest {
    Q_OBJECT
public:
    SaveAttendanceLogItems(const AttendanceEvent& event, Injector& injector);
    void execute() override;

    // The reply's items that answer logs of `batch`, as server logs (with the server's id).
    static AttendanceLogList accepted(const QJsonArray& items, const AttendanceLogList& batch);

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    void markSynced(const AttendanceLogList& confirmed);
    AttendanceLogList batch_;
};

// The server's deletion of a synced log (DELETE_SERVER_LOG: the teacher's own, sent once;
// TEMP_DELETE_SERVER_LOG: another teacher's, with the retry flag). The log is deleted here
// only once the server has said `result` 1; then DELETE_LOG_DONE (TEMP_DELETE_LOG_DONE).
// Otherwise _FAILED with the text to show, and the log stays.
class DeleteServerLog : public AttendanceRequest {
    Q_OBJECT
public:
    DeleteServerLog(const AttendanceEvent& event, Injector& injector);
    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;

private:
    bool own() const;
};
