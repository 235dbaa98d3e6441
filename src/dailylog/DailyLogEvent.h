#pragma once

#include "dailylog/DailyLog.h"
#include "framework/Event.h"

#include <QVariantMap>

#include <optional>

// The one event class of the daily log: the commands' starts and endings on the bus, and what
// its panels and rows raise for their mediators. Copies keep every field.
class DailyLogEvent : public Event {
public:
    static inline const QString GET_LOG_TYPES_AND_TEACHERS = QStringLiteral("getDailyLogTypesAndTeachers");
    static inline const QString GET_LOG_TYPES_AND_TEACHERS_COMPLETE = QStringLiteral("getDailyLogTypesAndTeachersComplete");
    static inline const QString GET_LOG_TYPES_AND_TEACHERS_FAILED = QStringLiteral("getDailyLogTypesAndTeachersFailed");
    static inline const QString NEW_LOG = QStringLiteral("newDailyLog");
    static inline const QString LOG_TYPE_SELECTED = QStringLiteral("dailyLogTypeSelected");
    static inline const QString TAG = QStringLiteral("tagDailyLog");
    static inline const QString ADD_TAG = QStringLiteral("addDailyLogTag");
    static inline const QString REMOVE_TAG = QStringLiteral("removeDailyLogTag");
    static inline const QString ADD_CLASS = QStringLiteral("addDailyLogClass");
    static inline const QString REMOVE_CLASS = QStringLiteral("removeDailyLogClass");
    static inline const QString SAVE_LOG = QStringLiteral("saveDailyLog");
    static inline const QString SAVE_LOG_COMPLETE = QStringLiteral("saveDailyLogComplete");
    static inline const QString SAVE_LOG_FAILED = QStringLiteral("saveDailyLogFailed");
    static inline const QString GET_LISTS = QStringLiteral("getDailyLogLists");  // searchVars: offset, limit
    static inline const QString GET_LISTS_DONE = QStringLiteral("getDailyLogListsDone");
    static inline const QString GET_LISTS_FAILED = QStringLiteral("getDailyLogListsFailed");
    static inline const QString GET_LISTS_UPDATE = QStringLiteral("getDailyLogListsUpdate");  // searchVars: lastUpdate
    static inline const QString GET_LISTS_UPDATE_DONE = QStringLiteral("getDailyLogListsUpdateDone");
    static inline const QString GET_LISTS_UPDATE_FAILED = QStringLiteral("getDailyLogListsUpdateFailed");
    static inline const QString GET_PREVIOUS_RECORD = QStringLiteral("getDailyLogPreviousRecord");
    static inline const QString GET_NEXT_RECORD = QStringLiteral("getDailyLogNextRecord");
    static inline const QString GET_LOCAL_LISTS_DONE = QStringLiteral("getDailyLogLocalListsDone");
    static inline const QString EDIT_DAILY_LOG = QStringLiteral("editDailyLog");
    static inline const QString EDIT_DAILY_LOG_UPDATE = QStringLiteral("editDailyLogUpdate");
    static inline const QString NEW_LOG_UPDATE = QStringLiteral("newDailyLogUpdate");
    static inline const QString DELETE_LOG = QStringLiteral("deleteDailyLog");
    static inline const QString DELETE_LOG_DONE = QStringLiteral("deleteDailyLogDone");
    static inline const QString DELETE_LOG_FAILED = QStringLiteral("deleteDailyLogFailed");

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
