#pragma once

#include "framework/Event.h"

// The one event by which a table manager reports a read, raised on the manager itself (never
// on the bus). `data` is what the operation says: a record, a list of records, a count, a flag,
// or an invalid QVariant for "null" (no rows).
class SQLDataEvent : public Event {
public:
    static const QString GET_SUMMARY_COMPLETE;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_DETAILS_COMPLETE;
    static const QString GET_DATA_COMPLETE;
    static const QString DATA_COMPLETE;
    static const QString GET_TOTAL_UNREAD_COMPLETE;
    static const QString GET_TOTAL_UNCHECK_COMPLETE;
    static const QString PENDING_CHECK_COMPLETE;
    static const QString UPDATE_INBOX_COMPLETE;
    static const QString SAVE_DETAILS_COMPLETE;
    static const QString GET_ATTENDANCE_DETAILS_COMPLETE;
    static const QString GET_NEXT_CHILD;
    static const QString DELETE_COMPLETE;
    static const QString UPDATE_LOG_DATA_DONE;
    static const QString GET_DETAILS_FAILED;

    static const QString SAVE_INBOX_COMPLETE;
    static const QString GET_INBOX_COMPLETE;
    static const QString SAVE_SUMMARY_COMPLETE;
    static const QString GET_EPROJECT_TYPE_UNREAD_COMPLETE;
    static const QString UPDATE_INBOX_LIST_COMPLETE;
    static const QString GET_TOTAL_LIST_COMPLETE;
    static const QString MARK_AS_ACKNOWLEDGED_COMPLETE;
    static const QString MARK_AS_READ_COMPLETE;
    static const QString CLEAR_COMPLETE;
    static const QString SAVE_LIST_COMPLETE;
    static const QString CHECK_IS_NEW_COMPLETE;

    // A write whose caller must know that it did not happen; `data` is the reason (no user
    // data), for the log.
    static const QString WRITE_FAILED;
    static const QString UPDATE_COMPLETE;

    explicit SQLDataEvent(const QString& type, const QVariant& data = {}) : Event(type, data) {}
};
