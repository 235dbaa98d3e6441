#pragma once

// The wiring of the news tests: the class tests' wiring (server, context, fakes, databases)
// with the news module entered as the app enters it, a teacher and a selected class, and the
// server's news objects.

#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "acknowledgement/AcknowledgementWiring.h"
#include "news/NewsEvent.h"
#include "news/NewsLoads.h"
#include "news/NewsModule.h"
#include "news/NewsModel.h"
#include "upload/BackgroundProcessModel.h"
#include "support/modules/ModuleWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace newstest {

// Posted on the day of `updated` at 20:00 server time: the same day in the zones the tests
// run in.
inline QJsonObject item(int id, const QString& updated, const QString& title = {}, int approve = 1, int userId = 900)
{
    return {{"newsId", id},
            {"title", title.isNull() ? QStringLiteral("News %1").arg(id) : title},
            {"newsDate", updated.left(10) + " 20:00:00"},
            {"lastUpdate", updated},
            {"approve", approve},
            {"userId", userId},
            {"creatorName", "Ms Tan"},
            {"ackStatus", 0}};
}

// A page reply: the items, and the ids of the class's whole list (none given: the items' own).
inline TestResponse page(const QJsonArray& items, const QString& ids = QString())
{
    QStringList own;
    for (const QJsonValue& i : items)
        own << QString::number(i.toObject().value("newsId").toInt());
    return TestResponse::ok({{"classNewsList", items}, {"newsIds", ids.isNull() ? own.join(',') : ids}});
}

struct NewsWiring : moduletest::ModuleWiring<NewsEvent, NewsModel> {
    bool start(int classId = 12, int teacherId = 501, int roleId = 1)
    {
        return startModule(
            {QStringLiteral("CN"), InboxType::NEWS, {"news", "news_class", "inbox"}},
            [this] {
                // The upload queues come before the modules, as in the app.
                injector().singleton<BackgroundProcessModel>();
                NewsModule module;
                wireModule(module);
                // The readers' panels, as the app's context enters them.
                AcknowledgementWiring::map(context.commands(), context.mediators());
            },
            classId, teacherId, roleId);
    }
    NewsModel& news() { return model(); }

    QString loadDetails(int id, QString* message = nullptr)
    {
        return run(NewsEvent::details(id), {NewsEvent::GET_NEWS_INFO_DONE}, {NewsEvent::GET_NEWS_INFO_FAILED}, message);
    }
};

}  // namespace newstest

#include "news/NewsDetails.h"
#include "news/NewsList.h"
#include "news/NewsMediators.h"
#include "news/NewsView.h"

namespace newstest {

// The news screen on a navigator above a home view, with the app's mediators.
struct ScreenWiring : moduletest::ScreenWiring<NewsWiring> {
    bool start(int roleId = 1)
    {
        return startScreen([&] { return NewsWiring::start(12, 501, roleId); });
    }

    NewsView* screen() const { return qobject_cast<NewsView*>(nav->activeView()); }
    NewsList* list() const { return screen() ? screen()->newsList() : nullptr; }
    NewsDetails* details() const { return screen() ? screen()->newsDetails() : nullptr; }

    // Pushes the screen and waits for the first page's ending.
    QString open()
    {
        return openScreen([] { return new NewsView; });
    }
    QList<int> shownIds() const { return idsOf(list()); }
    void tapRow(int index) { tap(list(), index); }
};

}  // namespace newstest
