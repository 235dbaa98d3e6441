/*
 * Moves the shown day's logs between the server's pages, the cache table and the held list.
 * writeRecords stamps an arriving page with the day and stores it; getLocalLists reads that day
 * back and announces it on the bus. Both take the day from dayText, so a change of
 * currentSelectedDate must come before them.
 */
#include "dailylog/DailyLogModel.h"

#include "core/config/MyConstants.h"
#include "dailylog/DailyLogDBManager.h"
#include "dailylog/DailyLogEvent.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"

DailyLogModel::DailyLogModel(Injector& injector)
    : ModuleModel<DailyLog, DailyLog>(moduleTraits(), DailyLogDBManager::table()), bus_(injector.get<EventBus>())
{
}

const ModuleTraits<DailyLog>& DailyLogModel::moduleTraits()
{
    // Built once, on the first call; the base constructor takes the traits before any member of
    // the model is set up, so they cannot be a member.
    static const ModuleTraits<DailyLog> t = [] {
        auto d = ModuleTraits<DailyLog>::make(
            {}, QStringLiteral("DailyLog"), {QStringLiteral("getDailyLogLists"), QStringLiteral("getDailyLogListsUpdate"), {}},
            {QStringLiteral("lists"), QStringLiteral("dailyLogIds"), QStringLiteral("DailyLogId"), {}});
        d.pageSize = 30;
        d.retryList = true;
        d.retryUpdate = true;
        // The ids name every log of the day and class: a page or an update drops the others,
        // an empty day empties the table.
        d.prune = PrunePolicy::AllRows;
        d.updatePrunes = true;
        d.emptyListPrunes = true;
        d.merge = MergePolicy::ReplaceWhole;
        d.countsUnread = false;
        return d;
    }();
    return t;
}

QString DailyLogModel::dayText() const
{
    return currentSelectedDate.value_or(QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"));
}

void DailyLogModel::writeRecords(const QJsonArray& page, int)
{
    // The day is fixed here and copied into the builder, so a later change of the shown day does
    // not move these logs.
    const QString day = dayText();
    table().saveList(
        [page, day] {
            QList<DailyLog> logs;
            logs.reserve(page.size());
            for (const QJsonValue& v : page) {
                DailyLog log = DailyLog::parseJSON(v.toObject());
                log.date = day;
                logs << log;
            }
            return logs;
        },
        0);
}

void DailyLogModel::getLocalLists(int classId)
{
    DailyLogDBManager::getSummary(classId, dayText(), this, [this](std::optional<QList<DailyLog>> logs) {
        // A failed read and an empty day both leave the list empty; only this flag tells them
        // apart. Both are set before the event, whose listeners may read them.
        listsRead = logs.has_value();
        list.items = logs.value_or(QList<DailyLog>());
        bus_.dispatch(DailyLogEvent(DailyLogEvent::GET_LOCAL_LISTS_DONE));
    });
}

void DailyLogModel::deleteDailyLog(int logId) { DailyLogDBManager::deleteDailyLog(logId); }

void DailyLogModel::clean()
{
    // The types, the log being written, the day and the edit mark stay.
    list.clean();
    listsRead = false;
}
