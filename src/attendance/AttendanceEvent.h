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
    static const QString GET_ALL_LISTS;
    static const QString GET_ATTENDANCE_RECORD_DETAILS;
    static const QString SAVE_ATTENDANCE_LOGS;
    // The server deletions, raised by the sync driver once the teacher has confirmed.
    static const QString DELETE_SERVER_LOG;
    static const QString TEMP_DELETE_SERVER_LOG;

    // Completions of the commands.
    static const QString GET_ALL_LIST_COMPLETE;
    static const QString GET_ALL_LIST_FAILED;
    static const QString GET_ATTENDANCE_RECORD_DETAILS_DONE;
    static const QString GET_ATTENDANCE_RECORD_DETAILS_FAILED;
    static const QString DELETE_LOG_DONE;
    static const QString DELETE_LOG_FAILED;
    static const QString TEMP_DELETE_LOG_DONE;
    static const QString TEMP_DELETE_LOG_FAILED;
    static const QString SAVE_ATTENDANCE_LOGS_DONE;
    static const QString SAVE_ATTENDANCE_LOGS_FAILED;

    // Completions of the model.
    static const QString GET_DETAILS_COMPLETE;
    static const QString GET_DETAILS_FAILED;
    static const QString GET_TOTAL_UNCHECK_COMPLETE;
    static const QString GET_ATTENDANCE_LOCAL_RECORD_DETAILS_DONE;
    static const QString GET_ATTENDANCE_LOCAL_RECORD_DETAILS_FAILED;
    static const QString GET_LATEST_ATTENDANCE_LOCAL_DATA;
    static const QString GET_LATEST_ATTENDANCE_LOCAL_DATA_FAILED;
    static const QString GET_ATTENDANCE_LOG_LOCAL_RECORD_DETAILS_DONE;
    static const QString GET_LOG_ITEM_DATA_DONE;
    static const QString PROCESS_ATTENDANCE_LOG_ITEM_DONE;
    // A change could not be stored: `message` says so, for the teacher.
    static const QString PROCESS_ATTENDANCE_LOG_ITEM_FAILED;
    static const QString PROCESS_ATTENDANCE_LOG_IN_BACKGROUND;
    static const QString DELETE_LOG_COMPLETE;

    // Signals between the screens and the sync driver.
    static const QString SAVE_LOCAL_ATTENDANCE_LOG;
    static const QString PROCESS_PENDING_LOG_ITEMS;
    static const QString PROCESS_PENDING_LOG_ITEMS_MANUALLY;
    static const QString DELETE_LOG;
    static const QString TEMP_DELETE_LOG;
    // The teacher confirmed a deletion (own log, another teacher's).
    static const QString PROCESS_DELETE_LOG;
    static const QString PROCESS_TEMP_DELETE_LOG;
    static const QString REFRESH_ALL_LIST;
    static const QString PROCESSING_PENDING_LOG;
    static const QString UPDATE_LIST_AFTER_BGPROCESS;

    // Raised by the attendance screens on themselves, heard by their own mediators.
    static const QString NEXT_LIST;
    static const QString PREVIOUS_LIST;
    static const QString VIEW_RECORD;
    static const QString NEXT_RECORD;
    static const QString PREVIOUS_RECORD;
    static const QString VIEW_UPDATE_ATTENDANCE_MODE_POPUP;
    static const QString VIEW_VISUAL_CHECK;
    static const QString VIEW_TEMP_CHECK;
    static const QString VIEW_REMARKS;
    static const QString TOGGLE_ATTENDANCE_MODE;
    static const QString REDIRECT_TO_PAGE;
    static const QString UPDATE_ATTENDANCE_MODE;
    static const QString UPDATE_ATTENDANCE_MODE_ON_LEAVE;
    static const QString SAVE_TEMP_CHECK;
    static const QString SAVE_SELECTED_VISUAL_CHECK_ITEM;
    static const QString SAVE_ATTENDANCE_REMARKS;
    static const QString VIEW_SUB_HEADER;

    // Search fields. OFFLINE (bool), on a request's failure: the server could not be reached.
    // BACKGROUND (bool), on GET_ALL_LISTS: nobody waits on screen, so no busy indicator.
    // FOR_DELETION (int), on GET_ALL_LISTS: the deletion that asked, echoed by its ending.
    static const QString OFFLINE;
    static const QString BACKGROUND;
    static const QString FOR_DELETION;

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
