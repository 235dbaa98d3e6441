#pragma once

// The wiring of the announcement tests: the module driver with the announcements module
// entered as the app enters it, and the server's announcement objects.

#include "acknowledgement/AcknowledgementWiring.h"
#include "announcements/AnnouncementEvent.h"
#include "announcements/AnnouncementLoads.h"
#include "announcements/AnnouncementModel.h"
#include "announcements/AnnouncementModule.h"
#include "inbox/InboxType.h"
#include "support/modules/ModuleWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace announcementtest {

inline QJsonObject item(int id, const QString& updated, const QString& title = {})
{
    return {{"id", id},
            {"title", title.isNull() ? QStringLiteral("Announcement %1").arg(id) : title},
            {"lastUpdated", updated},
            {"postedDate", updated},
            {"ackStatus", 0},
            {"viewedDate", ""},
            {"cutOffDate", "2024-06-30"}};
}

// A page reply: the items and the class's ids (none given: the items' own).
inline TestResponse page(const QJsonArray& items, const QString& ids = QString())
{
    QStringList own;
    for (const QJsonValue& i : items)
        own << QString::number(i.toObject().value("id").toInt());
    return TestResponse::ok({{"announcementList", items}, {"annIds", ids.isNull() ? own.join(',') : ids}});
}

struct AnnouncementWiring : moduletest::ModuleWiring<AnnouncementEvent, AnnouncementModel> {
    bool start(int classId = 12)
    {
        return startModule(
            {QStringLiteral("AN"), InboxType::ANNOUNCEMENT, {"announcement", "announcement_class", "inbox"}},
            [this] {
                AnnouncementModule module;
                wireModule(module);
                // The readers' panels, as the app's context enters them.
                AcknowledgementWiring::map(context.commands(), context.mediators());
            },
            classId, 501, 1);
    }
    AnnouncementModel& announcements() { return model(); }

    QString loadDetails(int id, QString* message = nullptr)
    {
        return run(AnnouncementEvent::details(id), {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE},
                   {AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED}, message);
    }
};

}  // namespace announcementtest

#include "announcements/AnnouncementDetails.h"
#include "announcements/AnnouncementList.h"
#include "announcements/AnnouncementMediators.h"
#include "announcements/AnnouncementView.h"

namespace announcementtest {

// The announcements screen on a navigator above a home view, with the app's mediators.
struct ScreenWiring : moduletest::ScreenWiring<AnnouncementWiring> {
    bool start()
    {
        return startScreen([&] { return AnnouncementWiring::start(12); });
    }
    AnnouncementView* screen() const { return qobject_cast<AnnouncementView*>(nav->activeView()); }
    AnnouncementList* list() const { return screen() ? screen()->announcementList() : nullptr; }
    AnnouncementDetails* details() const { return screen() ? screen()->announcementDetails() : nullptr; }

    QString open()
    {
        return openScreen([] { return new AnnouncementView; });
    }
    QList<int> shownIds() const { return idsOf(list()); }
    void tapRow(int index) { tap(list(), index); }
};

}  // namespace announcementtest
