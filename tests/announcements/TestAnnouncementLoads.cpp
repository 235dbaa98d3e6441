// The announcement loads against the real schema and the test server: pages and updates
// merged by id, the stored rows per class, the whole-row replace that drops a cached body,
// the unread count on the home tile, and the one ending of every load whatever goes wrong.

#include "AnnouncementTestSupport.h"
#include "inbox/InboxDBManager.h"
#include "support/SuiteMain.h"

#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using namespace announcementtest;

namespace {
void inboxRows(const QJsonArray& notifications, int classId)
{
    InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::ANNOUNCEMENT), notifications, classId, 501);
}
QJsonObject notification(int id, const QString& updated) { return {{"AnnouncementId", id}, {"LastUpdated", updated}}; }
QVariantMap row(const QString& sql) { return classtest::rows(sql).value(0); }
int count(const QString& sql) { return row(sql).value("n").toInt(); }
}  // namespace

class TestAnnouncementLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<AnnouncementWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<AnnouncementWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // A later page appends, a held item is replaced in place; the total is the number of ids
    // annIds names, whatever the page holds; the request carries offset, limit and class.
    void pagesAndUpdatesMergeById()
    {
        w->server.queue("searchAnnouncementList",
                        page({item(3, "2024-05-03 10:00:00"), item(2, "2024-05-02 10:00:00")}, "5,9,12"));
        QCOMPARE(w->loadPage(), AnnouncementEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2}));
        QCOMPARE(w->announcements().list.total, 3);
        const auto sent = w->server.requests("searchAnnouncementList").last();
        QCOMPARE(sent.field("offset"), QStringLiteral("0"));
        QCOMPARE(sent.field("limit"), QStringLiteral("20"));
        QCOMPARE(sent.field("classId"), QStringLiteral("12"));

        w->server.on("getannouncementlistupdate",
                     page({item(2, "2024-05-07 10:00:00", "It's changed"), item(10, "2024-05-07 11:00:00")}, "10,3,2"));
        QCOMPARE(w->loadUpdate("2024-05-03 10:00:00"), AnnouncementEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 10}));
        QCOMPARE(w->announcements().list.items.at(1).title, QStringLiteral("It's changed"));
        QCOMPARE(w->server.requests("getannouncementlistupdate").last().field("lastupdate"),
                 QStringLiteral("2024-05-03 10:00:00"));
        // Stored with the apostrophe doubled, one row per announcement and per class.
        QCOMPARE(row("SELECT title FROM announcement WHERE id = 2").value("title").toString(), QStringLiteral("It''s changed"));
        QCOMPARE(count("SELECT COUNT(*) AS n FROM announcement"), 3);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM announcement_class WHERE class_id = 12"), 3);
    }

    // Ids with pieces that are no ids (a trailing comma, a letter): the page is stored and
    // shown, the total counts the ids that are.
    void junkPiecesOfTheIdsAreDropped()
    {
        w->server.on("searchAnnouncementList", page({item(3, "2024-05-03 10:00:00"), item(2, "2024-05-02 10:00:00")}, "3,2,x,"));
        QCOMPARE(w->loadPage(), AnnouncementEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2}));
        QCOMPARE(w->announcements().list.total, 2);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM announcement"), 2);
    }

    // The details store the body, attachments and option; a later page of the same
    // announcement drops the body again, so the next opening asks the server.
    void detailsThenPageDropsTheBody()
    {
        inboxRows({notification(5, "2024-05-05 10:00:00"), notification(6, "2024-05-05 10:00:00")}, 12);
        drain(DBConnection::conn());
        QJsonObject details = item(5, "2024-05-05 10:00:00");
        details.insert("content", "Bring a hat");
        details.insert("attachmentList", QJsonArray{QJsonObject{{"id", 77}, {"fileType", "pdf"}, {"fileTitle", "Menu"}}});
        details.insert("ackRequired", QJsonObject{{"id", 5}, {"desc", "Yes/No"}});
        w->server.on("getAnnouncement", TestResponse::ok({{"announcementInfo", details}}));
        QCOMPARE(w->loadDetails(5), AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE);
        QCOMPARE(w->server.requests("getAnnouncement").last().field("announcementId"), QStringLiteral("5"));
        const Announcement open = *w->announcements().selectedAnnouncement;
        QCOMPARE(open.content, QStringLiteral("Bring a hat"));
        QCOMPARE(open.attachments.size(), 1);
        QCOMPARE(open.acknowledgementType->id, 5);
        QCOMPARE(open.ackRequired, 5);
        QCOMPARE(row("SELECT is_new FROM inbox WHERE src_id = 5 AND class_id = 12").value("is_new").toInt(), 0);
        QCOMPARE(w->tileCount(), 1);  // announcement 6
        QVERIFY(row("SELECT media FROM announcement WHERE id = 5").value("media").toString().contains("Menu"));

        // The page's row replaces the stored one whole: its own option comes with it.
        QJsonObject again = item(5, "2024-05-06 10:00:00");
        again.insert("ackRequired", QJsonObject{{"id", 5}, {"desc", "Yes/No"}});
        w->server.on("searchAnnouncementList", page({again}));
        QCOMPARE(w->loadPage(), AnnouncementEvent::GET_LIST_COMPLETE);
        QVERIFY(row("SELECT content FROM announcement WHERE id = 5").value("content").isNull());
        QVERIFY(!w->announcements().list.items.value(0).hasContent());
        QVERIFY(w->announcements().list.items.value(0).acknowledgementType.has_value());
        QCOMPARE(w->announcements().list.items.value(0).acknowledgementType->id, 5);
    }

    // An empty page ends at once and stores nothing; a record without an option holds none.
    void emptyPageEndsAtOnce()
    {
        w->server.on("searchAnnouncementList", page({}, ""));
        QCOMPARE(w->loadPage(), AnnouncementEvent::GET_LIST_COMPLETE);
        QVERIFY(w->announcements().list.items.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) AS n FROM announcement"), 0);
        QVERIFY(!Announcement::fromJSON(item(1, "x"))->acknowledgementType);
    }

    // Two loads in flight each end with their own reads: the page's total is its own.
    void overlappingLoadsKeepTheirOwnCounts()
    {
        inboxRows({notification(1, "2024-05-01 10:00:00")}, 12);
        drain(DBConnection::conn());
        w->server.on("searchAnnouncementList", page({item(1, "2024-05-01 10:00:00")}, "1,2,3,4"));
        w->server.on("getannouncementlistupdate", page({item(2, "2024-05-02 10:00:00")}, "1,2"));
        EndsOnce<AnnouncementEvent> pageEnds(w->bus(), {AnnouncementEvent::GET_LIST_COMPLETE},
                                             {AnnouncementEvent::GET_LIST_FAILED});
        EndsOnce<AnnouncementEvent> updateEnds(w->bus(), {AnnouncementEvent::GET_LIST_UPDATE_COMPLETE},
                                               {AnnouncementEvent::GET_LIST_UPDATE_FAILED});
        w->bus().dispatch(AnnouncementEvent(AnnouncementEvent::GET_LIST, std::nullopt, {{"offset", 0}, {"limit", 20}}));
        w->bus().dispatch(AnnouncementEvent(AnnouncementEvent::GET_LIST_UPDATE, std::nullopt, {{"lastUpdate", "x"}}));
        QVERIFY2(pageEnds.wait(20000), qPrintable(pageEnds.why()));
        QVERIFY2(updateEnds.wait(20000), qPrintable(updateEnds.why()));
        QCOMPARE(pageEnds.ending().type(), AnnouncementEvent::GET_LIST_COMPLETE);
        QCOMPARE(updateEnds.ending().type(), AnnouncementEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds().size(), 2);
        QCOMPARE(w->tileCount(), 1);
    }

    // A page that comes once another class is selected is not used: the list now shown is the
    // other class's, so nothing is stored, held or counted, and the load ends once, failed.
    void pageAfterClassSwitchIsDropped()
    {
        inboxRows({notification(1, "2024-05-01 10:00:00")}, 12);
        drain(DBConnection::conn());
        w->server.on("searchAnnouncementList", page({item(1, "2024-05-01 10:00:00")}).delayed(300));
        EndsOnce<AnnouncementEvent> ends(w->bus(), {AnnouncementEvent::GET_LIST_COMPLETE}, {AnnouncementEvent::GET_LIST_FAILED});
        w->bus().dispatch(AnnouncementEvent(AnnouncementEvent::GET_LIST, std::nullopt, {{"offset", 0}, {"limit", 20}}));
        QTRY_COMPARE_WITH_TIMEOUT(w->server.requests("searchAnnouncementList").size(), 1, 20000);
        w->announcements().clean();
        w->classes().changeCurrentClass(7);
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), AnnouncementEvent::GET_LIST_FAILED);
        QVERIFY(w->heldIds().isEmpty());
        QCOMPARE(count("SELECT COUNT(*) AS n FROM announcement"), 0);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM announcement_class"), 0);
    }

    // Every way a load can go wrong ends in its failure with the text to show, no busy
    // indicator left up, and neither the cache nor the held list changed.
    void everyFailureEndsOnce_data()
    {
        QTest::addColumn<int>("load");  // 0 page, 1 update, 2 details
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("dropTable");
        QTest::addColumn<QString>("text");
        const QList<std::pair<int, QString>> loads{{0, "page"}, {1, "update"}, {2, "details"}};
        for (const auto& [load, name] : loads) {
            const char* key = load == 2 ? "announcementInfo" : "announcementList";
            const QJsonValue good =
                load == 2 ? QJsonValue(item(1, "2024-06-01 10:00:00")) : QJsonValue(QJsonArray{item(1, "2024-06-01 10:00:00")});
            QTest::addRow("%s: refused", qPrintable(name))
                << load << TestResponse::failure("<b>Closed</b>") << true << false << "<b>Closed</b>";
            QTest::addRow("%s: transport, reachable", qPrintable(name))
                << load << TestResponse::httpError(502) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: transport, unreachable", qPrintable(name))
                << load << TestResponse::dropConnection() << false << false << "sysMsg:Text1";
            QTest::addRow("%s: silent server", qPrintable(name))
                << load << TestResponse::silence() << true << false << "sysMsg:Text11";
            QTest::addRow("%s: not JSON", qPrintable(name))
                << load << TestResponse::notJson() << true << false << "sysMsg:Text11";
            QTest::addRow("%s: wrong shape", qPrintable(name))
                << load << TestResponse::ok({{key, load == 2 ? QJsonValue(QJsonArray{}) : QJsonValue(QJsonObject{{"a", 1}})}})
                << true << false << "sysMsg:Text11";
            if (load != 2)
                QTest::addRow("%s: no annIds", qPrintable(name))
                    << load << TestResponse::ok({{key, good}}) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: statement fails in the transaction", qPrintable(name))
                << load << TestResponse::ok({{key, good}, {"annIds", "1"}}) << true << true << "sysMsg:Text11";
        }
        QTest::newRow("details: no announcementInfo") << 2 << TestResponse::ok() << true << false << "sysMsg:Text11";
        QTest::newRow("details: info without id")
            << 2 << TestResponse::ok({{"announcementInfo", QJsonObject{{"title", "x"}}}}) << true << false << "sysMsg:Text11";
        QTest::newRow("page: ids junk") << 0
                                        << TestResponse::ok(
                                               {{"announcementList", QJsonArray{item(1, "2024-06-01")}}, {"annIds", "x,"}})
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
        IdleLimitForTest idle(300);
        inboxRows({notification(1, "2024-05-01 10:00:00"), notification(2, "2024-05-01 10:00:00")}, 12);
        w->server.on("searchAnnouncementList", page({item(2, "2024-05-02 10:00:00")}, "2"));
        QCOMPARE(w->loadPage(), AnnouncementEvent::GET_LIST_COMPLETE);
        const QList<QVariantMap> before = classtest::rows("SELECT * FROM announcement ORDER BY id");
        const QList<QVariantMap> linksBefore = classtest::rows("SELECT * FROM announcement_class ORDER BY announcement_id");
        const QList<QVariantMap> inboxBefore = classtest::rows("SELECT * FROM inbox ORDER BY src_id");
        const int total = w->announcements().list.total;

        w->monitor.setAvailable(reachable);
        const char* action = load == 0 ? "searchAnnouncementList" : load == 1 ? "getannouncementlistupdate" : "getAnnouncement";
        w->server.on(action, reply);
        if (dropTable)
            runSql(DBConnection::conn(), "DROP TABLE announcement_class");
        QString message;
        const QString ending = load == 0   ? w->loadPage(0, &message)
                               : load == 1 ? w->loadUpdate("x", &message)
                                           : w->loadDetails(1, &message);
        if (dropTable)
            runSql(DBConnection::conn(),
                   "CREATE TABLE announcement_class (announcement_id INTEGER, class_id INTEGER, "
                   "ack_status INTEGER, viewedDate VARCHAR)");
        const QString failed = load == 0   ? AnnouncementEvent::GET_LIST_FAILED
                               : load == 1 ? AnnouncementEvent::GET_LIST_UPDATE_FAILED
                                           : AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED;
        QCOMPARE(ending, failed);
        QCOMPARE(message, text);
        QCOMPARE(w->heldIds(), QList<int>{2});
        QCOMPARE(w->announcements().list.total, total);
        QCOMPARE(classtest::rows("SELECT * FROM announcement ORDER BY id"), before);
        if (!dropTable)
            QCOMPARE(classtest::rows("SELECT * FROM announcement_class ORDER BY announcement_id"), linksBefore);
        QCOMPARE(classtest::rows("SELECT * FROM inbox ORDER BY src_id"), inboxBefore);
        QCOMPARE(w->tileCount(), 2);
    }
};

LINTRA_TEST_MAIN(TestAnnouncementLoads)
#include "TestAnnouncementLoads.moc"
