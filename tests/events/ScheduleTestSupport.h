#pragma once

// The wiring of the events screen tests: the module driver with the events module entered as
// the app enters it, the server's event objects, and the screen on a navigator.

#include "attachments/AttachmentModel.h"
#include "events/EventsModule.h"
#include "events/ScheduleDetails.h"
#include "events/ScheduleEvent.h"
#include "events/ScheduleList.h"
#include "events/ScheduleLoads.h"
#include "events/ScheduleModel.h"
#include "events/SchedulesView.h"
#include "inbox/InboxType.h"
#include "likes/LikesWiring.h"
#include "support/modules/ModuleWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace scheduletest {

// An event as the list and details replies send it; with a picture, its img is an address.
inline QJsonObject eventObject(int id, const QString& at, const QString& updated, int category = 1, const QString& title = {},
                               bool withPicture = true)
{
    return {{"EventId", id},
            {"LastUpdated", updated},
            {"EventCategoryId", category},
            {"DcodeId", "D1"},
            {"ClassId", 12},
            {"Title", title.isNull() ? QStringLiteral("Event %1").arg(id) : title},
            {"EventDateTime", at},
            {"CreatedDate", "2024-08-01 09:00:00"},
            {"AttachmentDisplayType", "album"},
            {"img", withPicture ? QStringLiteral("https://demo/e%1.jpg").arg(id) : QString()}};
}

// A list reply naming its events; an update names none.
inline TestResponse list(const QJsonArray& events, int syMonth = 8)
{
    QStringList ids;
    for (const QJsonValue& e : events)
        ids << QString::number(e.toObject().value("EventId").toInt());
    return TestResponse::ok({{"SYMonth", syMonth}, {"eventsList", events}, {"eventIds", ids.join(',')}});
}
inline TestResponse update(const QJsonArray& events) { return TestResponse::ok({{"SYMonth", 8}, {"eventsList", events}}); }

struct EventsWiring : moduletest::ModuleWiring<ScheduleEvent, ScheduleModel> {
    bool start(int classId = 12)
    {
        return startModule(
            {QStringLiteral("EV"), InboxType::EVENTS, {"schedule", "inbox"}},
            [this] {
                injector().singleton<AttachmentModel>();
                LikesWiring::map(context.commands(), injector());
                EventsModule module;
                wireModule(module);
            },
            classId, 501, 1);
    }
    ScheduleModel& events() { return model(); }
};

struct ScreenWiring : moduletest::ScreenWiring<EventsWiring> {
    bool start()
    {
        return startScreen([&] { return EventsWiring::start(12); });
    }
    SchedulesView* screen() const { return qobject_cast<SchedulesView*>(nav->activeView()); }
    ScheduleList* list() const { return screen() ? screen()->scheduleList() : nullptr; }
    ScheduleDetails* details() const { return screen() ? screen()->scheduleDetail() : nullptr; }
    QString open()
    {
        return openScreen([] { return new SchedulesView; });
    }
    QList<int> shownIds() const { return list() ? list()->shownIds() : QList<int>(); }
    QString resultText() const
    {
        return screen() && screen()->resultLabel() && screen()->resultLabel()->isVisibleTo(screen())
                   ? screen()->resultLabel()->text()
                   : QString();
    }
    // A tap on the row of an event, scrolled into view first.
    void tapEvent(int eventId)
    {
        ScheduleList* l = list();
        QVERIFY(l);
        for (int i = 0; i < l->rowList()->count(); ++i)
            if (!l->isHeadingAt(i) && l->recordAt(i).id == eventId) {
                l->rowList()->scrollToIndex(i);
                QWidget* row = l->rowList()->rowWidgetAt(i);
                QVERIFY(row);
                QTest::mouseClick(l->rowList()->viewport(), Qt::LeftButton, {}, row->geometry().center());
                return;
            }
        QFAIL("no row of that event");
    }
};

}  // namespace scheduletest
