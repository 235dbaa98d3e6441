// The news loads against the real schema and the test server: pages and updates merged by
// id, the unread rule per class, the stored form of typed text, the count on the home tile,
// and the one ending of every load whatever goes wrong.

#include "NewsTestSupport.h"
#include "core/util/Clock.h"
#include "inbox/InboxDBManager.h"
#include "modules/ModuleInbox.h"
#include "support/SuiteMain.h"

#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using namespace newstest;

namespace {
void inboxRows(const QJsonArray& notifications, int classId)
{
    InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::NEWS), notifications, classId, 501);
}
QJsonObject notification(int id, const QString& updated) { return {{"NewsId", id}, {"LastUpdated", updated}}; }
QVariantMap row(const QString& sql) { return classtest::rows(sql).value(0); }
}  // namespace

class TestNewsLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<NewsWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<NewsWiring>();
        QVERIFY(w->start());
    }
    void cleanup()
    {
        w.reset();
        Clock::setNow({});
    }

    // A later page appends; an item already held is replaced in place, never twice; the
    // total is the number of ids the reply names.
    void pagesAndUpdatesMergeById()
    {
        w->server.queue(
            "searchClassNewsList",
            page({item(3, "2024-05-03 10:00:00"), item(2, "2024-05-02 10:00:00"), item(1, "2024-05-01 10:00:00")}, "3,2,1,9,8"));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1}));
        QCOMPARE(w->news().list.total, 5);
        QCOMPARE(w->news().list.lastPageSize, 3);

        // Item 2 changed, 9 is new: 2 keeps its place with the new title, 9 goes last.
        w->server.queue("searchClassNewsList",
                        page({item(9, "2024-04-20 10:00:00"), item(2, "2024-05-06 10:00:00", "Changed")}, "3,2,1,9,8,7"));
        QCOMPARE(w->loadPage(20), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1, 9}));
        QCOMPARE(w->news().list.items.at(1).title, QStringLiteral("Changed"));
        QCOMPARE(w->news().list.total, 6);
        QCOMPARE(w->server.requests("searchClassNewsList").last().field("offset"), QStringLiteral("20"));
        QCOMPARE(w->server.requests("searchClassNewsList").last().field("classId"), QStringLiteral("12"));

        // An update replaces in place and appends; the paging rule keeps the last page's size.
        w->server.on("getclassnewslistupdate",
                     page({item(1, "2024-05-07 10:00:00", "Fresh"), item(10, "2024-05-07 11:00:00")}, "10,3,2,1,9"));
        QCOMPARE(w->loadUpdate("2024-05-06 10:00:00"), NewsEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1, 9, 10}));
        QCOMPARE(w->news().list.items.at(2).title, QStringLiteral("Fresh"));
        QCOMPARE(w->news().list.lastPageSize, 2);
        QCOMPARE(w->server.requests("getclassnewslistupdate").last().field("lastupdate"), QStringLiteral("2024-05-06 10:00:00"));

        // Rows: one news row per item, one link row per item and class.
        QCOMPARE(row("SELECT COUNT(*) AS n FROM news").value("n").toInt(), 5);
        QCOMPARE(row("SELECT COUNT(*) AS n FROM news_class WHERE class_id = 12").value("n").toInt(), 5);
    }

    // A page read is of the class it was loaded for: an item loaded for another class only is
    // not part of this class's page.
    void pagesAreReadPerClass()
    {
        w->server.on("searchClassNewsList", page({item(1, "2024-05-01 10:00:00"), item(2, "2024-05-02 10:00:00")}, "1,2"));
        w->classes().changeCurrentClass(7);
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        w->news().clean();
        w->classes().changeCurrentClass(12);
        w->server.on("searchClassNewsList", page({item(2, "2024-05-02 10:00:00")}, "2"));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), QList<int>{2});
        QCOMPARE(row("SELECT COUNT(*) AS n FROM news_class").value("n").toInt(), 3);
    }

    void emptyPageEndsAtOnceAndStopsPaging()
    {
        w->server.on("searchClassNewsList", page({}, ""));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        QVERIFY(w->news().list.items.isEmpty());
        QCOMPARE(w->news().list.total, 0);
        QCOMPARE(w->news().list.lastPageSize, 0);
        QCOMPARE(row("SELECT COUNT(*) AS n FROM news").value("n").toInt(), 0);
    }

    // The opening time is written in the server's zone and form, so that it compares as text
    // with the server's last-update times whatever the device's zone: an item updated on the
    // server after it was opened is unread again, one updated before stays read. Item 1 is
    // read in class 12 only.
    void unreadRulePerClass_data()
    {
        QTest::addColumn<QString>("updatedOnServer");
        QTest::addColumn<int>("unreadAfter");
        // Opened at 09:00 UTC = 17:00 on the server's clock.
        QTest::newRow("updated before the opening") << "2024-05-07 16:30:00" << 0;
        QTest::newRow("updated at the opening") << "2024-05-07 17:00:00" << 0;
        QTest::newRow("updated after the opening") << "2024-05-07 17:30:00" << 1;
    }
    void unreadRulePerClass()
    {
        QFETCH(QString, updatedOnServer);
        QFETCH(int, unreadAfter);
        Clock::setNow(QDateTime(QDate(2024, 5, 7), QTime(9, 0), QTimeZone::utc()));
        inboxRows({notification(1, "2024-05-07 08:00:00"), notification(2, "2024-05-07 08:00:00")}, 12);
        inboxRows({notification(1, "2024-05-07 08:00:00")}, 7);
        drain(DBConnection::conn());

        w->server.on("getNews", TestResponse::ok({{"newsInfo", item(1, "2024-05-07 08:00:00")}}));
        QCOMPARE(w->loadDetails(1), NewsEvent::GET_NEWS_INFO_DONE);
        QCOMPARE(row("SELECT last_openned FROM inbox WHERE src_id = 1 AND class_id = 12").value("last_openned").toString(),
                 QStringLiteral("2024-05-07 17:00:00"));
        QCOMPARE(row("SELECT is_new FROM inbox WHERE src_id = 1 AND class_id = 7").value("is_new").toInt(), 1);
        QCOMPARE(w->tileCount(), 1);  // item 2
        QCOMPARE(w->news().inboxUnread, 1);

        inboxRows({notification(1, updatedOnServer), notification(2, "2024-05-07 08:00:00")}, 12);
        drain(DBConnection::conn());
        QCOMPARE(row("SELECT is_new FROM inbox WHERE src_id = 1 AND class_id = 12").value("is_new").toInt(), unreadAfter);
    }

    // Each page read carries the item's unread flag of the class, and the load gives the
    // class's count to the home tile.
    void unreadCountReachesTheTile()
    {
        inboxRows({notification(1, "2024-05-01 10:00:00"), notification(2, "2024-05-02 10:00:00"),
                   notification(3, "2024-05-03 10:00:00")},
                  12);
        inboxRows({notification(1, "2024-05-01 10:00:00")}, 7);
        runSql(DBConnection::conn(), "UPDATE inbox SET is_new = 0, last_openned = '2024-05-09 00:00:00' WHERE src_id = 3");
        w->server.on(
            "searchClassNewsList",
            page({item(1, "2024-05-01 10:00:00"), item(2, "2024-05-02 10:00:00"), item(3, "2024-05-03 10:00:00")}, "1,2,3"));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->tileCount(), 2);
        QList<bool> flags;
        for (const News& n : w->news().list.items)
            flags << n.isNew;
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1}));  // newest first
        QCOMPARE(flags, (QList<bool>{false, true, true}));

        w->server.on("getNews", TestResponse::ok({{"newsInfo", item(2, "2024-05-02 10:00:00")}}));
        QCOMPARE(w->loadDetails(2), NewsEvent::GET_NEWS_INFO_DONE);
        QCOMPARE(w->tileCount(), 1);
    }

    // Typed text is stored with each apostrophe doubled and reads back as typed; curly single
    // quotes read back as plain ones.
    void apostropheRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("one") << "Tom's day"
                             << "Tom''s day"
                             << "Tom's day";
        QTest::newRow("two together") << "it''s"
                                      << "it''''s"
                                      << "it''s";
        QTest::newRow("curly") << QString::fromUtf8("Tom\u2019s \u2018day\u2019")
                               << QString::fromUtf8("Tom\u2019s \u2018day\u2019") << "Tom's 'day'";
        QTest::newRow("SQL text") << "x'); DROP TABLE news; --"
                                  << "x''); DROP TABLE news; --"
                                  << "x'); DROP TABLE news; --";
    }
    void apostropheRoundTrip()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        QJsonObject details = item(4, "2024-05-04 10:00:00", typed);
        details.insert("content", typed + " body");
        w->server.on("searchClassNewsList", page({item(4, "2024-05-04 10:00:00", typed)}, "4"));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        QCOMPARE(row("SELECT title FROM news WHERE id = 4").value("title").toString(), stored);
        QCOMPARE(w->news().list.items.value(0).title, readBack);

        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->loadDetails(4), NewsEvent::GET_NEWS_INFO_DONE);
        QCOMPARE(row("SELECT content FROM news WHERE id = 4").value("content").toString(), stored + " body");
        bool read = false;
        QObject ctx;
        w->news().getNewsUpdatedLocalInfo(4, 12, &ctx, [&](bool ok) { read = ok; });
        QVERIFY(QTest::qWaitFor([&] { return read; }, 10000));
        QCOMPARE(w->news().selectedNews->title, readBack);
        QCOMPARE(w->news().selectedNews->content, readBack + " body");
    }

    // The teacher opened item 1, went back and opened item 2 before 1's slow reply came: the
    // reply fills the cache and the held copy of 1, and item 2 stays the one on show.
    void aLateDetailsReplyLeavesTheOpenItem()
    {
        w->server.on("searchClassNewsList", page({item(1, "2024-05-01 10:00:00"), item(2, "2024-05-02 10:00:00")}));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        QJsonObject details = item(1, "2024-05-01 10:00:00");
        details.insert("content", "the first body");
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}).delayed(300));
        EndsOnce<NewsEvent> ends(w->bus(), {NewsEvent::GET_NEWS_INFO_DONE}, {NewsEvent::GET_NEWS_INFO_FAILED});
        w->news().select(1);
        w->bus().dispatch(NewsEvent(NewsEvent::GET_NEWS_INFO));
        w->news().select(2);
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), NewsEvent::GET_NEWS_INFO_DONE);
        QVERIFY(ends.ending().news);
        QCOMPARE(ends.ending().news->id, 1);  // names its item, for the screens to tell
        QCOMPARE(w->news().selectedNews->id, 2);
        QVERIFY(w->news().selectedNews->content.isEmpty());
        QCOMPARE(w->news().list.find(1)->content, QStringLiteral("the first body"));
        drain(DBConnection::conn());
        QCOMPARE(row("SELECT content FROM news WHERE id = 1").value("content").toString(), QStringLiteral("the first body"));
    }

    // The details event names its item and the load opens it (the held copy, read in memory);
    // two openings in a row end with the second on show, whichever reply comes last.
    void theDetailsEventOpensItsItem()
    {
        w->server.on("searchClassNewsList", page({item(1, "2024-05-01 10:00:00"), item(2, "2024-05-02 10:00:00")}));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        inboxRows({notification(1, "2024-05-01 10:00:00"), notification(2, "2024-05-02 10:00:00")}, 12);
        QJsonObject first = item(1, "2024-05-01 10:00:00");
        first.insert("content", "the first body");
        QJsonObject second = item(2, "2024-05-02 10:00:00");
        second.insert("content", "the second body");
        w->server.queue("getNews", TestResponse::ok({{"newsInfo", first}}).delayed(300));
        w->server.queue("getNews", TestResponse::ok({{"newsInfo", second}}));
        w->news().list.find(1)->isNew = true;
        EndsOnce<NewsEvent> ends(w->bus(), {NewsEvent::GET_NEWS_INFO_DONE}, {NewsEvent::GET_NEWS_INFO_FAILED});
        w->bus().dispatch(NewsEvent::details(1));
        QCOMPARE(w->news().selectedNews->id, 1);
        QCOMPARE(w->news().selectedNews->title, QStringLiteral("News 1"));  // the held copy
        QVERIFY(!w->news().list.find(1)->isNew);
        w->bus().dispatch(NewsEvent::details(2));
        QCOMPARE(w->news().selectedNews->id, 2);
        QVERIFY(QTest::qWaitFor([&] { return ends.events().size() == 2; }, 20000));
        QCOMPARE(ends.types(), (QStringList{NewsEvent::GET_NEWS_INFO_DONE, NewsEvent::GET_NEWS_INFO_DONE}));
        QCOMPARE(ends.events().at(1).news->id, 1);  // the slow one came last
        QCOMPARE(w->news().selectedNews->id, 2);
        QCOMPARE(w->news().selectedNews->content, QStringLiteral("the second body"));
        QCOMPARE(w->news().list.find(1)->content, QStringLiteral("the first body"));
    }

    // A details reply stores the body and the lists; a later summary of the same item drops the
    // body again (whole-row replace), so the next opening fetches it.
    void detailsAndSummaryRows()
    {
        QJsonObject details = item(5, "2024-05-05 10:00:00");
        details.insert("content", "Bring a hat");
        details.insert("attachmentList", QJsonArray{QJsonObject{{"id", 77}, {"fileType", "pdf"}, {"fileTitle", "Menu"}}});
        details.insert("classList", QJsonArray{classtest::classObject(12, "Class A"), classtest::classObject(7, "Class B")});
        details.insert("ackRequired", QJsonObject{{"id", 5}, {"desc", "Yes/No"}});
        details.insert("cutOffDate", "2024-05-20");
        w->server.on("getNews", TestResponse::ok({{"newsInfo", details}}));
        QCOMPARE(w->loadDetails(5), NewsEvent::GET_NEWS_INFO_DONE);
        const News open = *w->news().selectedNews;
        QCOMPARE(open.content, QStringLiteral("Bring a hat"));
        QCOMPARE(open.classList.size(), 2);
        QCOMPARE(open.acknowledgementType.id, 5);
        QCOMPARE(open.ackRequired, 5);
        QCOMPARE(open.attachments.size(), 1);
        QCOMPARE(open.attachments.first().title, QStringLiteral("Menu"));
        const QVariantMap stored = row("SELECT media, classList, acknowledgementType, ack_required FROM news WHERE id = 5");
        QVERIFY(stored.value("media").toString().contains("\"fileTitle\":\"Menu\""));
        QCOMPARE(stored.value("ack_required").toInt(), 5);

        w->server.on("searchClassNewsList", page({item(5, "2024-05-06 10:00:00")}, "5"));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        QVERIFY(row("SELECT content FROM news WHERE id = 5").value("content").toString().isEmpty());
        QVERIFY(!w->news().list.items.value(0).hasContent());
    }

    // Every way a load can go wrong ends in its failure event with the text to show, with no
    // busy indicator left up, and changes neither the cache nor the held list.
    void everyFailureEndsOnce_data()
    {
        QTest::addColumn<int>("load");  // 0 page, 1 update, 2 details
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("dropTable");
        QTest::addColumn<QString>("text");
        const QList<std::pair<int, QString>> loads{{0, "page"}, {1, "update"}, {2, "details"}};
        for (const auto& [load, name] : loads) {
            const char* key = load == 2 ? "newsInfo" : "classNewsList";
            const QJsonValue good =
                load == 2 ? QJsonValue(item(1, "2024-06-01 10:00:00")) : QJsonValue(QJsonArray{item(1, "2024-06-01 10:00:00")});
            QTest::addRow("%s: refused", qPrintable(name))
                << load << TestResponse::failure("<b>Closed</b>") << true << false << "<b>Closed</b>";
            QTest::addRow("%s: refused without reason", qPrintable(name))
                << load << TestResponse::talvenor({{"result", 0}}) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: not JSON", qPrintable(name))
                << load << TestResponse::notJson() << true << false << "sysMsg:Text11";
            QTest::addRow("%s: transport, reachable", qPrintable(name))
                << load << TestResponse::httpError(502) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: transport, unreachable", qPrintable(name))
                << load << TestResponse::dropConnection() << false << false << "sysMsg:Text1";
            QTest::addRow("%s: wrong shape", qPrintable(name))
                << load << TestResponse::ok({{key, QJsonObject{{"a", 1}}}}) << true << false << "sysMsg:Text11";
            if (load != 2)
                QTest::addRow("%s: no ids", qPrintable(name))
                    << load << TestResponse::ok({{key, good}}) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: database", qPrintable(name))
                << load << TestResponse::ok({{key, good}, {"newsIds", "1"}}) << true << true << "sysMsg:Text11";
        }
        // A page or update whose items or ids cannot all be read: never an empty list, a
        // total counting junk, or a prune by ids read as none.
        const QJsonArray items{item(3, "2024-06-03 10:00:00"), item(4, "2024-06-04 10:00:00")};
        const QJsonArray junk{QJsonObject{{"newsId", "abc"}, {"title", "x"}},
                              QJsonObject{{"newsId", -1}},
                              QJsonObject{{"newsId", 9223372036854775807.0}},
                              QJsonObject{{"title", "no id"}},
                              7,
                              "x"};
        const QList<std::pair<QString, QJsonObject>> hostile{
            {"list missing", {{"newsIds", "3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22"}}},
            {"list null", {{"classNewsList", QJsonValue::Null}, {"newsIds", "3,4"}}},
            {"list only junk", {{"classNewsList", junk}, {"newsIds", "3,4"}}},
            {"ids x", {{"classNewsList", items}, {"newsIds", "x"}}},
            {"ids abc,def", {{"classNewsList", items}, {"newsIds", "abc,def"}}},
            {"ids empty", {{"classNewsList", items}, {"newsIds", ""}}},
            {"ids nothing but junk", {{"classNewsList", items}, {"newsIds", "x,,y"}}},
            {"ids null", {{"classNewsList", items}, {"newsIds", QJsonValue::Null}}},
        };
        for (int load : {0, 1})
            for (const auto& [name, body] : hostile)
                QTest::addRow("%s: %s", load == 0 ? "page" : "update", qPrintable(name))
                    << load << TestResponse::ok(body) << true << false << "sysMsg:Text11";
        QTest::newRow("details: no newsInfo") << 2 << TestResponse::ok() << true << false << "sysMsg:Text11";
        QTest::newRow("details: newsInfo without id")
            << 2 << TestResponse::ok({{"newsInfo", QJsonObject{{"title", "x"}}}}) << true << false << "sysMsg:Text11";
        QTest::newRow("page: ids of the wrong shape")
            << 0 << TestResponse::ok({{"classNewsList", QJsonArray{item(1, "2024-06-01 10:00:00")}}, {"newsIds", QJsonObject{}}})
            << true << false << "sysMsg:Text11";
    }
    void everyFailureEndsOnce()
    {
        QFETCH(int, load);
        QFETCH(TestResponse, reply);
        QFETCH(bool, reachable);
        QFETCH(bool, dropTable);
        QFETCH(QString, text);
        if (text.startsWith("sysMsg:"))
            text = AppConfig::sysMsg().text(text.mid(7));
        // Something held and stored before: item 2 in class 12, unread.
        inboxRows({notification(1, "2024-05-01 10:00:00"), notification(2, "2024-05-01 10:00:00")}, 12);
        w->server.on("searchClassNewsList", page({item(2, "2024-05-02 10:00:00")}, "2"));
        QCOMPARE(w->loadPage(), NewsEvent::GET_LIST_COMPLETE);
        const QList<QVariantMap> before = classtest::rows("SELECT * FROM news ORDER BY id");
        const QList<QVariantMap> inboxBefore = classtest::rows("SELECT * FROM inbox ORDER BY src_id");
        const int total = w->news().list.total;

        w->monitor.setAvailable(reachable);
        const char* action = load == 0 ? "searchClassNewsList" : load == 1 ? "getclassnewslistupdate" : "getNews";
        w->server.on(action, reply);
        if (dropTable)
            runSql(DBConnection::conn(), "DROP TABLE news_class");
        QString message;
        const QString ending = load == 0   ? w->loadPage(0, &message)
                               : load == 1 ? w->loadUpdate("x", &message)
                                           : w->loadDetails(1, &message);
        if (dropTable)
            runSql(DBConnection::conn(),
                   "CREATE TABLE news_class (news_id INTEGER, class_id INTEGER, last_openned VARCHAR, "
                   "ack_status INTEGER, viewedDate VARCHAR)");
        const QString failed = load == 0   ? NewsEvent::GET_LIST_FAILED
                               : load == 1 ? NewsEvent::GET_LIST_UPDATE_FAILED
                                           : NewsEvent::GET_NEWS_INFO_FAILED;
        QCOMPARE(ending, failed);
        QCOMPARE(message, text);
        QCOMPARE(w->heldIds(), QList<int>{2});
        QCOMPARE(w->news().list.total, total);
        QCOMPARE(classtest::rows("SELECT * FROM news ORDER BY id"), before);
        QCOMPARE(classtest::rows("SELECT * FROM inbox ORDER BY src_id"), inboxBefore);
        QCOMPARE(w->tileCount(), 2);
    }
};

LINTRA_TEST_MAIN(TestNewsLoads)
#include "TestNewsLoads.moc"
