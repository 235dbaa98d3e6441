/*
 * Builds canned server replies as JSON and drives one daily-log module against them. A test gives
 * the server logs made by logObject and wrapped by day, calls start, then loads with loadDay and
 * reads the result back with cachedIds. loadDay goes through the event bus and returns the type of
 * the event that ended the load. start has to succeed first, because queues, store, driver and
 * handOff are null until then.
 */
#pragma once

// The wiring of the daily-log tests: the module driver with the daily log entered as the app
// enters it, the upload queue with its driver and the module's hand-off, and the server's
// log objects.

#include "core/config/MyConstants.h"
#include "dailylog/DailyLogCommands.h"
#include "dailylog/DailyLogEvent.h"
#include "dailylog/DailyLogModel.h"
#include "dailylog/DailyLogModule.h"
#include "inbox/InboxType.h"
#include "support/modules/ModuleWiring.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QJsonArray>
#include <QJsonObject>

namespace dailylogtest {

// A null content becomes "Log 4" for id 4, and a null lastUpdate takes posted. An empty classes
// array becomes Class A with id 12, start's default class, so a log without classes needs its
// "Classes" key overwritten afterwards.
inline QJsonObject logObject(int id, const QString& posted, const QString& content = {}, const QJsonArray& classes = {},
                             const QString& lastUpdate = {})
{
    return {{"DailyLogId", id},
            {"Content", content.isNull() ? QStringLiteral("Log %1").arg(id) : content},
            {"Type", 1},
            {"TypeName", "Incident"},
            {"TeacherId", 501},
            {"TeacherName", "Ms Tan"},
            {"TeacherImg", ""},
            {"IsPublished", "1"},
            {"PostedDateTime", posted},
            {"PostedDateTimeFormatted", posted},
            {"LastUpdate", lastUpdate.isNull() ? posted : lastUpdate},
            {"Classes", classes.isEmpty() ? QJsonArray{QJsonObject{{"id", "12"}, {"name", "Class A"}}} : classes},
            {"Tagged", QJsonArray{QJsonObject{{"id", 501}, {"name", "Ms Tan"}, {"role", 2}}}},
            {"Updates", QJsonArray{}},
            {"Attachments", QJsonValue::Null}};
}

// A day reply: the logs and the day's ids (none given: the logs' own).
inline TestResponse day(const QJsonArray& logs, const QString& ids = QString())
{
    QStringList own;
    for (const QJsonValue& l : logs)
        own << QString::number(l.toObject().value("DailyLogId").toInt());
    // With null ids, logs 4 and 5 send "4,5"; an empty but non-null string goes out unchanged,
    // naming no log at all.
    return TestResponse::ok({{"lists", logs}, {"dailyLogIds", ids.isNull() ? own.join(',') : ids}});
}

struct DailyLogWiring : moduletest::ModuleWiring<DailyLogEvent, DailyLogModel> {
    BackgroundProcessModel* queues = nullptr;
    std::unique_ptr<UploadStore> store;
    std::unique_ptr<UploadDriver> driver;
    std::unique_ptr<DailyLogSaveHandOff> handOff;
    QStringList popups;
    // Declared last so it is destroyed first, before the popups list its listener writes to.
    QObject ctx;

    bool start(int classId = 12)
    {
        const bool ok = startModule(
            {QStringLiteral("DL"), InboxType::DAILY_LOG, {"daily_log"}},
            [this] {
                DailyLogModule module;
                wireModule(module);
            },
            classId, 501, 1);
        if (!ok)
            return false;
        teachers().teacher->name = QStringLiteral("Ms Tan");
        teachers().teacher->centre->dcodeId = QStringLiteral("D1");
        injector().singleton<BackgroundProcessModel>();
        queues = &injector().get<BackgroundProcessModel>();
        store = std::make_unique<UploadStore>();
        driver = std::make_unique<UploadDriver>(bus(), *queues, *store);
        handOff = std::make_unique<DailyLogSaveHandOff>(injector());
        // The driver gets a raw pointer; this struct keeps ownership.
        driver->setHandOff(MyConstants::MOD_DAILYLOG, handOff.get());
        bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                        [this](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        return true;
    }
    // Members would otherwise be destroyed in reverse order, handOff before the driver that points
    // to it.
    ~DailyLogWiring()
    {
        driver.reset();
        handOff.reset();
    }
    DailyLogModel& logs() { return model(); }

    QString loadDay(int offset = 0, QString* message = nullptr)
    {
        return run(DailyLogEvent(DailyLogEvent::GET_LISTS, std::nullopt, {{"offset", offset}, {"limit", 30}}),
                   {DailyLogEvent::GET_LISTS_DONE}, {DailyLogEvent::GET_LISTS_FAILED}, message);
    }
    // The shown day of the selected class read back from the cache.
    QList<int> cachedIds()
    {
        // Listening starts before the read, so an ending sent during the call is not missed.
        EndsOnce<DailyLogEvent> read(bus(), {DailyLogEvent::GET_LOCAL_LISTS_DONE}, {});
        logs().getLocalLists(classes().selectedClass ? classes().selectedClass->id : 0);
        // A timeout gives {-1}, distinct from the empty list of a day without logs.
        if (!read.wait(20000))
            return {-1};
        QList<int> ids;
        for (const DailyLog& l : logs().lists)
            ids << l.id;
        return ids;
    }
};

}  // namespace dailylogtest
