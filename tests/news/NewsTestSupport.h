#pragma once

// The wiring of the news tests: the class tests' wiring (server, context, fakes, databases)
// with the inbox and news models, the news loads mapped as the app maps them, a teacher and
// a selected class, and the server's news objects.

#include "classes/ClassTestSupport.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "news/NewsEvent.h"
#include "news/NewsLoads.h"
#include "news/NewsModel.h"
#include "support/EndsOnce.h"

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

struct NewsWiring : classtest::Wiring {
    bool start(int classId = 12, int teacherId = 501, int roleId = 1)
    {
        if (!Wiring::start())
            return false;
        injector().singleton<InboxModel>();
        injector().singleton<NewsModel>();
        context.commands().map<NewsEvent, GetNewsList>(NewsEvent::GET_LIST);
        context.commands().map<NewsEvent, GetNewsListUpdate>(NewsEvent::GET_LIST_UPDATE);
        context.commands().map<NewsEvent, GetNews>(NewsEvent::GET_NEWS_INFO);
        classes().init(QJsonArray{classtest::classObject(classId, "Class A"), classtest::classObject(7, "Class B")});
        classes().changeCurrentClass(classId);
        auto t = std::make_shared<Teacher>();
        t->id = teacherId;
        t->roleId = roleId;
        teachers().teacher = t;
        inbox().init(QStringLiteral("CN"), false, false, false, false);
        for (const char* table : {"news", "news_class", "inbox"})
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        return true;
    }
    NewsModel& news() { return injector().get<NewsModel>(); }
    InboxModel& inbox() { return injector().get<InboxModel>(); }
    int tileCount() { return inbox().getInbox(InboxType::NEWS) ? inbox().getInbox(InboxType::NEWS)->unread : -1; }

    // Raises the event on the bus and waits for its one ending; the ending's type, or
    // "not one ending: ..." when there was none, more than one, or an indicator was left up.
    QString run(const NewsEvent& event, const QStringList& done, const QStringList& failed, QString* message = nullptr)
    {
        EndsOnce<NewsEvent> ends(bus(), done, failed);
        ends.indicators(presenter);
        bus().dispatch(event);
        if (!ends.wait(20000))
            return QStringLiteral("not one ending: ") + ends.why();
        if (message)
            *message = ends.ending().message;
        return ends.ending().type();
    }
    QString loadPage(int offset = 0, QString* message = nullptr)
    {
        return run(NewsEvent(NewsEvent::GET_LIST, std::nullopt, {{"offset", offset}, {"limit", 20}}),
                   {NewsEvent::GET_LIST_COMPLETE}, {NewsEvent::GET_LIST_FAILED}, message);
    }
    QString loadUpdate(const QString& lastUpdate, QString* message = nullptr)
    {
        return run(NewsEvent(NewsEvent::GET_LIST_UPDATE, std::nullopt, {{"lastUpdate", lastUpdate}}),
                   {NewsEvent::GET_LIST_UPDATE_COMPLETE}, {NewsEvent::GET_LIST_UPDATE_FAILED}, message);
    }
    QString loadDetails(int id, QString* message = nullptr)
    {
        News stub;
        stub.id = id;
        news().selectedNews = stub;
        return run(NewsEvent(NewsEvent::GET_NEWS_INFO), {NewsEvent::GET_NEWS_INFO_DONE}, {NewsEvent::GET_NEWS_INFO_FAILED},
                   message);
    }
    QList<int> heldIds()
    {
        QList<int> ids;
        for (const News& n : news().list.items)
            ids << n.id;
        return ids;
    }
};

}  // namespace newstest

#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "news/NewsDetails.h"
#include "news/NewsList.h"
#include "news/NewsMediators.h"
#include "news/NewsView.h"
#include "news/NewsWriteWiring.h"
#include "view/ui/custom/base/ViewNavigator.h"

namespace newstest {

// The news screen on a navigator above a home view, with the app's mediators.
struct ScreenWiring : NewsWiring {
    std::unique_ptr<ViewNavigator> nav;
    View* home = nullptr;

    bool start(int roleId = 1)
    {
        ScreenManager::init(960, 640, 960, 640);
        if (!UIAtlas::assetBase().isLoaded() && !UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME))
            return false;
        if (!NewsWiring::start(12, 501, roleId))
            return false;
        context.mediators().map<NewsView, NewsMediator>();
        context.mediators().map<NewsList, NewsListMediator>();
        context.mediators().map<NewsDetails, NewsDetailsMediator>();
        NewsWriteWiring::map(context.commands(), context.mediators(), injector());
        nav = std::make_unique<ViewNavigator>(context.mediators());
        nav->resize(640, 960);
        home = new View;
        nav->setFirstView(home);
        nav->show();
        return true;
    }
    ~ScreenWiring() { nav.reset(); }

    NewsView* screen() const { return qobject_cast<NewsView*>(nav->activeView()); }
    NewsList* list() const { return screen() ? screen()->newsList() : nullptr; }
    NewsDetails* details() const { return screen() ? screen()->newsDetails() : nullptr; }

    // Pushes the screen and waits for the first page's ending.
    QString open()
    {
        EndsOnce<NewsEvent> ends(bus(), {NewsEvent::GET_LIST_COMPLETE}, {NewsEvent::GET_LIST_FAILED});
        nav->pushView(new NewsView);
        if (!ends.wait(20000))
            return ends.why();
        QCoreApplication::processEvents();
        return ends.ending().type();
    }
    QList<int> shownIds() const
    {
        QList<int> ids;
        for (int i = 0; i < list()->rowCount(); ++i)
            ids << list()->recordAt(i).id;
        return ids;
    }
    // Waits for one event of the types on the bus after `act`; its type, or empty.
    QString after(const std::function<void()>& act, const QStringList& types)
    {
        EndsOnce<NewsEvent> ends(bus(), types, {});
        act();
        return ends.wait(20000) ? ends.ending().type() : ends.why();
    }
    void tapRow(int index)
    {
        list()->rowList()->scrollToIndex(index);
        QWidget* row = list()->rowList()->rowWidgetAt(index);
        QVERIFY(row);
        QTest::mouseClick(list()->rowList()->viewport(), Qt::LeftButton, {}, row->geometry().center());
    }
};

}  // namespace newstest
