#pragma once

#include "dailylog/DailyLog.h"
#include "framework/Event.h"

#include <QVariantMap>

#include <optional>

// The one event class of the daily log: the commands' starts and endings on the bus, and what
// its panels and rows raise for their mediators. Copies keep every field.
class DailyLogEvent : public Event {
public:
    static const QString GET_LOG_TYPES_AND_TEACHERS;
    static const QString GET_LOG_TYPES_AND_TEACHERS_COMPLETE;
    static const QString GET_LOG_TYPES_AND_TEACHERS_FAILED;
    static const QString NEW_LOG;
    static const QString LOG_TYPE_SELECTED;
    static const QString TAG;
    static const QString ADD_TAG;
    static const QString REMOVE_TAG;
    static const QString ADD_CLASS;
    static const QString REMOVE_CLASS;
    static const QString SAVE_LOG;
    static const QString SAVE_LOG_COMPLETE;
    static const QString SAVE_LOG_FAILED;
    static const QString GET_LISTS;  // searchVars: offset, limit
    static const QString GET_LISTS_DONE;
    static const QString GET_LISTS_FAILED;
    static const QString GET_LISTS_UPDATE;  // searchVars: lastUpdate
    static const QString GET_LISTS_UPDATE_DONE;
    static const QString GET_LISTS_UPDATE_FAILED;
    static const QString GET_PREVIOUS_RECORD;
    static const QString GET_NEXT_RECORD;
    static const QString GET_LOCAL_LISTS_DONE;
    static const QString EDIT_DAILY_LOG;
    static const QString EDIT_DAILY_LOG_UPDATE;
    static const QString NEW_LOG_UPDATE;
    static const QString DELETE_LOG;
    static const QString DELETE_LOG_DONE;
    static const QString DELETE_LOG_FAILED;

    // The names the module base's list loads and their test driver use.
    static inline const QString& GET_LIST = GET_LISTS;
    static inline const QString& GET_LIST_COMPLETE = GET_LISTS_DONE;
    static inline const QString& GET_LIST_FAILED = GET_LISTS_FAILED;
    static inline const QString& GET_LIST_UPDATE = GET_LISTS_UPDATE;
    static inline const QString& GET_LIST_UPDATE_COMPLETE = GET_LISTS_UPDATE_DONE;
    static inline const QString& GET_LIST_UPDATE_FAILED = GET_LISTS_UPDATE_FAILED;

    explicit DailyLogEvent(const QString& type, std::optional<DailyLog> log = std::nullopt, QVariantMap searchVars = {},
                           QString message = {})
        : Event(type), log(std::move(log)), searchVars(std::move(searchVars)), message(std::move(message))
    {
    }

    std::optional<DailyLogType> logType;
    std::optional<DailyLog> log;
    int id = 0;  // an update's position, or a tagged person's or class's id
    QVariantMap searchVars;
    QString message;
    quint64 jobId = 0;  // the save's upload job
};
