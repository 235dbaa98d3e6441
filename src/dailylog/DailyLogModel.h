#pragma once

#include "dailylog/DailyLog.h"
#include "modules/ModuleModel.h"

#include <QDate>
#include <QObject>

#include <optional>

class EventBus;
class Injector;

// The daily log of the selected class and shown day, on the module base: the held list is the
// day's logs as last read from the cache (`lists`, with `listsRead` false when nothing was
// read) and its total the server's count of the day (`totalList`); the types the centre
// offers, fetched once; the log being written, saved or deleted (`selectedLog`) with the
// position of its update; the day shown. The only way to the daily_log table. clean() drops
// the day's logs and leaves the rest (a step of the class switch and the logout).
class DailyLogModel : public QObject, public ModuleModel<DailyLog, DailyLog> {
    Q_OBJECT
public:
    explicit DailyLogModel(Injector& injector);

    static const ModuleTraits<DailyLog>& moduleTraits();

    std::optional<QList<DailyLogType>> logTypes;
    const DailyLog& selectedLog = selected_;
    int currentUpdateIndex = 0;
    std::optional<QDate> currentSelectedDate;
    bool isEdit = false;
    bool listsRead = false;
    QList<DailyLog>& lists = list.items;
    int& totalList = list.total;

    // The shown day as the requests and the cache name it (today when unset).
    QString dayText() const;
    // Reads the shown day of the class from the cache into `lists`, then GET_LOCAL_LISTS_DONE
    // on the bus (also when the read failed: the screen never waits for ever).
    void getLocalLists(int classId);
    void deleteDailyLog(int logId);
    void parseLogTypes(const QJsonArray& types) { logTypes = DailyLogType::parseList(types); }

    void clean() override;

protected:
    void writeRecords(const QJsonArray& page, int classId) override;

private:
    EventBus& bus_;
};
