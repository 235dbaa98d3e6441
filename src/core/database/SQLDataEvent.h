#pragma once

#include "framework/Event.h"

// The one event by which a table manager reports a read, raised on the manager itself (never
// on the bus). `data` is what the operation says: a record, a list of records, a count, a flag,
// or an invalid QVariant for "null" (no rows).
class SQLDataEvent : public Event {
public:
    static inline const QString GET_SUMMARY_COMPLETE = QStringLiteral("getSummaryComplete");
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getListComplete");
    static inline const QString GET_DETAILS_COMPLETE = QStringLiteral("getDetailsComplete");
    static inline const QString GET_DATA_COMPLETE = QStringLiteral("getDataComplete");
    static inline const QString DATA_COMPLETE = QStringLiteral("dataComplete");
    static inline const QString GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getTotalUnreadComplete");
    static inline const QString GET_TOTAL_UNCHECK_COMPLETE = QStringLiteral("getTotalUncheckComplete");
    static inline const QString PENDING_CHECK_COMPLETE = QStringLiteral("pendingCheckComplete");
    static inline const QString UPDATE_INBOX_COMPLETE = QStringLiteral("updateInboxComplete");
    static inline const QString SAVE_DETAILS_COMPLETE = QStringLiteral("saveDetailsComplete");
    static inline const QString GET_ATTENDANCE_DETAILS_COMPLETE = QStringLiteral("getAttendanceDetailsComplete");
    static inline const QString GET_NEXT_CHILD = QStringLiteral("getNextChild");
    static inline const QString DELETE_COMPLETE = QStringLiteral("deleteComplete");
    static inline const QString UPDATE_LOG_DATA_DONE = QStringLiteral("updateLogDataDoneSQL");
    static inline const QString GET_DETAILS_FAILED = QStringLiteral("getDetailsFailed");

    static inline const QString SAVE_INBOX_COMPLETE = QStringLiteral("saveInboxComplete");
    static inline const QString GET_INBOX_COMPLETE = QStringLiteral("getInboxComplete");
    static inline const QString SAVE_SUMMARY_COMPLETE = QStringLiteral("saveSummaryComplete");
    static inline const QString GET_EPROJECT_TYPE_UNREAD_COMPLETE = QStringLiteral("getEProjectTypeUnreadComplete");
    static inline const QString UPDATE_INBOX_LIST_COMPLETE = QStringLiteral("updateInboxListComplete");
    static inline const QString GET_TOTAL_LIST_COMPLETE = QStringLiteral("getTotalListComplete");
    static inline const QString MARK_AS_ACKNOWLEDGED_COMPLETE = QStringLiteral("markAsAcknowledgedComplete");
    static inline const QString MARK_AS_READ_COMPLETE = QStringLiteral("markAsReadComplete");
    static inline const QString CLEAR_COMPLETE = QStringLiteral("clearComplete");
    static inline const QString SAVE_LIST_COMPLETE = QStringLiteral("saveListComplete");
    static inline const QString CHECK_IS_NEW_COMPLETE = QStringLiteral("checkIsNewComplete");

    // A write whose caller must know that it did not happen; `data` is the reason (no user
    // data), for the log.
    static inline const QString WRITE_FAILED = QStringLiteral("writeFailed");
    static inline const QString UPDATE_COMPLETE = QStringLiteral("updateComplete");

    explicit SQLDataEvent(const QString& type, const QVariant& data = {}) : Event(type, data) {}
};
