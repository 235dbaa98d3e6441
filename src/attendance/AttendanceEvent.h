#pragma once

#include "attendance/AttendanceRecords.h"
#include "framework/Event.h"

#include <QVariantMap>

#include <optional>

// The one event class of attendance: requests the command map runs, completions of the
// commands, the model and the sync driver (all on the bus), and signals between the screens
// and the driver. Nobody changes the payloads once raised; records are shared, not copied, by clone().
class AttendanceEvent : public Event {
public:
    // Requests run by the command map.
    static inline const QString GET_ALL_LISTS = QStringLiteral("getAllLists");
    static inline const QString GET_ATTENDANCE_RECORD_DETAILS = QStringLiteral("getAttendanceRecordDetails");
    static inline const QString SAVE_ATTENDANCE_LOGS = QStringLiteral("saveAttendanceLogs");
    // The server deletions, raised by the sync driver once the teacher has confirmed.
    static inline const QString DELETE_SERVER_LOG = QStringLiteral("deleteServerLog");
    static inline const QString TEMP_DELETE_SERVER_LOG = QStringLiteral("tempDeleteServerLog");

    // Completions of the commands.
    static inline const QString GET_ALL_LIST_COMPLETE = QStringLiteral("getAllListsComplete");
    static inline const QString GET_ALL_LIST_FAILED = QStringLiteral("getAllListsFailed");
    static inline const QString GET_ATTENDANCE_RECORD_DETAILS_DONE = QStringLiteral("getAttendanceRecordDetailsDone");
    static inline const QString GET_ATTENDANCE_RECORD_DETAILS_FAILED = QStringLiteral("getAttendanceRecordDetailsFailed");
    static inline const QString DELETE_LOG_DONE = QStringLiteral("deleteLogDone");
    static inline const QString DELETE_LOG_FAILED = QStringLiteral("deleteLogFailed");
    static inline const QString TEMP_DELETE_LOG_DONE = QStringLiteral("tempDeleteLogDone");
    static inline const QString TEMP_DELETE_LOG_FAILED = QStringLiteral("tempDeleteLogFailed");
    static inline const QString SAVE_ATTENDANCE_LOGS_DONE = QStringLiteral("saveAttendanceLogsDone");
    static inline const QString SAVE_ATTENDANCE_LOGS_FAILED = QStringLiteral("saveAttendanceLogsFailed");

    // Completions of the model.
    static inline const QString GET_DETAILS_COMPLETE = QStringLiteral("getAttendanceDetailsComplete");
    static inline const QString GET_DETAILS_FAILED = QStringLiteral("getAttendanceDetailsFailed");
    static inline const QString GET_TOTAL_UNCHECK_COMPLETE = QStringLiteral("getAttendanceTotalUncheckComplete");
    static inline const QString GET_ATTENDANCE_LOCAL_RECORD_DETAILS_DONE = QStringLiteral("getAttendanceLocalRecordDetailsDone");
    static inline const QString GET_ATTENDANCE_LOCAL_RECORD_DETAILS_FAILED =
        QStringLiteral("getAttendanceLocalRecordDetailsFailed");
    static inline const QString GET_LATEST_ATTENDANCE_LOCAL_DATA = QStringLiteral("getLatestAttendanceLocalData");
    static inline const QString GET_LATEST_ATTENDANCE_LOCAL_DATA_FAILED = QStringLiteral("getLatestAttendanceLocalDataFailed");
    static inline const QString GET_ATTENDANCE_LOG_LOCAL_RECORD_DETAILS_DONE =
        QStringLiteral("getAttendanceLogLocalRecordDetailsDone");
    static inline const QString GET_LOG_ITEM_DATA_DONE = QStringLiteral("getLogItemDataDone");
    static inline const QString PROCESS_ATTENDANCE_LOG_ITEM_DONE = QStringLiteral("processAttendanceLogItemDone");
    // A change could not be stored: `message` says so, for the teacher.
    static inline const QString PROCESS_ATTENDANCE_LOG_ITEM_FAILED = QStringLiteral("processAttendanceLogItemFailed");
    static inline const QString PROCESS_ATTENDANCE_LOG_IN_BACKGROUND = QStringLiteral("processAttendanceLogInBackground");
    static inline const QString DELETE_LOG_COMPLETE = QStringLiteral("deleteLogComplete");

    // Signals between the screens and the sync driver.
    static inline const QString SAVE_LOCAL_ATTENDANCE_LOG = QStringLiteral("saveLocalAttendanceLog");
    static inline const QString PROCESS_PENDING_LOG_ITEMS = QStringLiteral("processPendingLogItems");
    static inline const QString PROCESS_PENDING_LOG_ITEMS_MANUALLY = QStringLiteral("processPendingLogItemsManually");
    static inline const QString DELETE_LOG = QStringLiteral("deleteLog");
    static inline const QString TEMP_DELETE_LOG = QStringLiteral("tempDeleteLog");
    // The teacher confirmed a deletion (own log, another teacher's).
    static inline const QString PROCESS_DELETE_LOG = QStringLiteral("processDeleteLog");
    static inline const QString PROCESS_TEMP_DELETE_LOG = QStringLiteral("processTempDeleteLog");
    static inline const QString REFRESH_ALL_LIST = QStringLiteral("refreshAllLists");
    static inline const QString PROCESSING_PENDING_LOG = QStringLiteral("processingPendingLog");
    static inline const QString UPDATE_LIST_AFTER_BGPROCESS = QStringLiteral("updateListAfterBGProcess");

    // Raised by the attendance screens on themselves, heard by their own mediators.
    static inline const QString NEXT_LIST = QStringLiteral("nextAttendanceList");
    static inline const QString PREVIOUS_LIST = QStringLiteral("previousAttendanceList");
    static inline const QString VIEW_RECORD = QStringLiteral("viewRecord");
    static inline const QString NEXT_RECORD = QStringLiteral("nextRecord");
    static inline const QString PREVIOUS_RECORD = QStringLiteral("previousRecord");
    static inline const QString VIEW_UPDATE_ATTENDANCE_MODE_POPUP = QStringLiteral("viewUpdateAttendanceModePopup");
    static inline const QString VIEW_VISUAL_CHECK = QStringLiteral("viewVisualCheck");
    static inline const QString VIEW_TEMP_CHECK = QStringLiteral("viewTempCheck");
    static inline const QString VIEW_REMARKS = QStringLiteral("viewRemarks");
    static inline const QString TOGGLE_ATTENDANCE_MODE = QStringLiteral("toggleAttendanceMode");
    static inline const QString REDIRECT_TO_PAGE = QStringLiteral("attendanceRedirectToPage");
    static inline const QString UPDATE_ATTENDANCE_MODE = QStringLiteral("updateAttendanceMode");
    static inline const QString UPDATE_ATTENDANCE_MODE_ON_LEAVE = QStringLiteral("updateAttendanceModeOnLeave");
    static inline const QString SAVE_TEMP_CHECK = QStringLiteral("saveTempCheck");
    static inline const QString SAVE_SELECTED_VISUAL_CHECK_ITEM = QStringLiteral("saveSelectedVisualCheckItem");
    static inline const QString SAVE_ATTENDANCE_REMARKS = QStringLiteral("saveAttendanceRemarks");
    static inline const QString VIEW_SUB_HEADER = QStringLiteral("attendanceViewSubHeader");

    // Search fields. OFFLINE (bool), on a request's failure: the server could not be reached.
    // BACKGROUND (bool), on GET_ALL_LISTS: nobody waits on screen, so no busy indicator.
    // FOR_DELETION (int), on GET_ALL_LISTS: the deletion that asked, echoed by its ending.
    static inline const QString OFFLINE = QStringLiteral("offline");
    static inline const QString BACKGROUND = QStringLiteral("background");
    static inline const QString FOR_DELETION = QStringLiteral("forDeletion");

    explicit AttendanceEvent(const QString& type, AttendancePtr attendance = {}, QVariantMap searchVars = {},
                             QString message = {}, std::optional<AttendanceLog> logItem = std::nullopt)
        : Event(type), attendance(std::move(attendance)), searchVars(std::move(searchVars)), message(std::move(message)),
          logItem(std::move(logItem))
    {
    }

    static AttendanceEvent withLog(const QString& type, const AttendanceLog& log, const QString& message = {})
    {
        return AttendanceEvent(type, {}, {}, message, log);
    }
    static AttendanceEvent withMessage(const QString& type, const QString& message)
    {
        return AttendanceEvent(type, {}, {}, message);
    }

    AttendanceEvent clone() const { return AttendanceEvent(type(), attendance, searchVars, message, logItem); }

    // SAVE_LOCAL_ATTENDANCE_LOG: `record` holds the change of `action`; `before` is the record
    // as it was, which it takes back when the change cannot be stored.
    static AttendanceEvent saveLocal(const AttendancePtr& record, const QString& action, const Attendance& before)
    {
        return AttendanceEvent(SAVE_LOCAL_ATTENDANCE_LOG, record,
                               {{QStringLiteral("action"), action},
                                {QStringLiteral("before"), QVariant::fromValue(std::make_shared<Attendance>(before))}});
    }
    std::optional<Attendance> before() const
    {
        const auto held = searchVars.value(QStringLiteral("before")).value<AttendancePtr>();
        return held ? std::optional<Attendance>(*held) : std::nullopt;
    }

    AttendancePtr attendance;
    QVariantMap searchVars;
    QString message;
    std::optional<AttendanceLog> logItem;
};
