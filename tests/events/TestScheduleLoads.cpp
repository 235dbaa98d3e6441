// The events loads against the real schema and the test server: the whole list stored,
// pruned by the ids it names and read back with the held events, the school year's first
// month taken only from a reply that carries events, details that keep what the list stored,
// the opened event read in the class and on the home tile, and the one ending of every load
// whatever goes wrong, with nothing stored changed and the model as it was.

#include "classes/ClassTestSupport.h"
#include "core/config/AppConfig.h"
#include "events/EventsModule.h"
#include "events/ScheduleLoads.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxType.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "support/modules/ModuleWiring.h"
#include "ScheduleTestSupport.h"

#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using scheduletest::eventObject;

namespace {
TestResponse list(const QJsonArray& events, const QString& ids, int syMonth = 8)
{
    return TestResponse::ok({{"SYMonth", syMonth}, {"eventsList", events}, {"eventIds", ids}});
}
QVariantMap row(const QString& sql) { return classtest::rows(sql).value(0); }
void inboxRows(const QList<int>& ids, const QString& updated, int classId)
{
    QJsonArray a;
    for (int id : ids)
        a << QJsonObject{{"EventId", id}, {"LastUpdated", updated}};
    InboxDBManager().updateInbox(*InboxDBManager::rule(InboxType::EVENTS), a, classId, 501);
    drain(DBConnection::conn());
}

struct EventsWiring : moduletest::ModuleWiring<ScheduleEvent, ScheduleModel> {
    bool start()
    {
        return startModule(
            {QStringLiteral("EV"), InboxType::EVENTS, {"schedule", "inbox"}},
            [this] {
                EventsModule module;
                wireModule(module);
            },
            12, 501, 1);
    }
    QString loadList(QString* message = nullptr)
    {
        return run(ScheduleEvent(ScheduleEvent::GET_LIST), {ScheduleEvent::GET_LIST_COMPLETE}, {ScheduleEvent::GET_LIST_FAILED},
                   message);
    }
    QString loadDetails(int id, QString* message = nullptr)
    {
        return run(ScheduleEvent::details(id), {ScheduleEvent::GET_DETAIL_DONE}, {ScheduleEvent::GET_DETAIL_FAILED}, message);
    }
};
}  // namespace

class TestScheduleLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<EventsWiring> w;

    // Three events held and stored, 1 and 2 unread in class 12.
    void seed()
    {
        inboxRows({1, 2, 3}, "2024-09-01 10:00:00", 12);
        runSql(DBConnection::conn(), "UPDATE inbox SET is_new = 0, last_openned = '2024-09-02 00:00:00' WHERE src_id = 3");
        w->server.on("getEvents", list({eventObject(1, "2024-10-01 09:00:00", "2024-09-01 10:00:00"),
                                        eventObject(2, "2025-01-10 09:00:00", "2024-09-01 11:00:00", 2),
                                        eventObject(3, "2024-09-20 09:00:00", "2024-09-01 12:00:00", 3)},
                                       "1,2,3", 9));
        QCOMPARE(w->loadList(), ScheduleEvent::GET_LIST_COMPLETE);
    }

private slots:
    void init()
    {
        w = std::make_unique<EventsWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    void listIsStoredReadBackAndCounted()
    {
        seed();
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1}));  // newest last_updated first, as read
        QCOMPARE(w->model().syStartMonth, 9);
        QCOMPARE(w->tileCount(), 2);
        QCOMPARE(w->model().inboxUnread, 2);
        QList<bool> unread;
        for (const Schedule& s : w->model().list.items)
            unread << s.isNew;
        QCOMPARE(unread, (QList<bool>{false, true, true}));
        const Schedule* two = w->model().list.find(2);
        QVERIFY(two);
        QCOMPARE(two->categoryId, 2);
        QCOMPARE(two->img, QStringLiteral("https://demo/e2.jpg"));
        QCOMPARE(two->dateTime, QStringLiteral("2025-01-10 09:00:00"));
        QCOMPARE(w->server.requests("getEvents").last().field("classId"), QStringLiteral("12"));
        QVERIFY(!w->server.requests("getEvents").last().hasField("offset"));
    }

    // The ids the reply names are the class's events: a row it no longer names is deleted
    // and no longer held.
    void aListPrunesWhatItNoLongerNames()
    {
        seed();
        w->server.on("getEvents", list({eventObject(1, "2024-10-01 09:00:00", "2024-09-01 10:00:00"),
                                        eventObject(3, "2024-09-20 09:00:00", "2024-09-05 12:00:00", 3, "Moved")},
                                       "1,3", 8));
        QCOMPARE(w->loadList(), ScheduleEvent::GET_LIST_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{3, 1}));
        QCOMPARE(row("SELECT COUNT(*) AS n FROM schedule").value("n").toInt(), 2);
        QCOMPARE(w->model().list.find(3)->title, QStringLiteral("Moved"));
        QCOMPARE(w->model().syStartMonth, 8);

        // A piece of the ids that is no id is dropped: the list is stored, nothing is pruned.
        w->server.on("getEvents", list({eventObject(1, "2024-10-01 09:00:00", "2024-09-09 10:00:00", 1, "Again")}, "1,", 8));
        QCOMPARE(w->loadList(), ScheduleEvent::GET_LIST_COMPLETE);
        QCOMPARE(row("SELECT COUNT(*) AS n FROM schedule").value("n").toInt(), 2);
        QCOMPARE(w->heldIds(), (QList<int>{1, 3}));  // 1 changed last
        QCOMPARE(w->model().list.find(1)->title, QStringLiteral("Again"));
    }

    // An empty list stores and deletes nothing and keeps the held list and the school year.
    void anEmptyListChangesNothing()
    {
        seed();
        const QList<QVariantMap> before = classtest::rows("SELECT * FROM schedule ORDER BY id");
        w->server.on("getEvents", list({}, "", 3));
        QCOMPARE(w->loadList(), ScheduleEvent::GET_LIST_COMPLETE);
        QCOMPARE(classtest::rows("SELECT * FROM schedule ORDER BY id"), before);
        QCOMPARE(w->heldIds(), (QList<int>{3, 2, 1}));
        QCOMPARE(w->model().syStartMonth, 9);
    }

    // An update names only the changed events (no ids of the whole list): the change is
    // written, every held event is read again with it, nothing is deleted.
    void anUpdateRereadsTheHeldEvents()
    {
        seed();
        w->server.on("geteventsupdate",
                     TestResponse::ok(
                         {{"result", 1},
                          {"SYMonth", 9},
                          {"eventsList", QJsonArray{eventObject(2, "2025-01-11 09:00:00", "2024-09-06 10:00:00", 2, "Later")}}}));
        QCOMPARE(w->loadUpdate("2024-09-01 12:00:00"), ScheduleEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{2, 3, 1}));
        QCOMPARE(w->model().list.find(2)->title, QStringLiteral("Later"));
        QCOMPARE(w->model().list.find(2)->dateTime, QStringLiteral("2025-01-11 09:00:00"));
        QCOMPARE(row("SELECT COUNT(*) AS n FROM schedule").value("n").toInt(), 3);
        QCOMPARE(w->server.requests("geteventsupdate").last().field("lastupdate"), QStringLiteral("2024-09-01 12:00:00"));

        // No changes: the list and the school year stay.
        w->server.on("geteventsupdate", TestResponse::ok({{"SYMonth", 2}, {"eventsList", QJsonArray{}}}));
        QCOMPARE(w->loadUpdate("2024-09-06 10:00:00"), ScheduleEvent::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(w->heldIds(), (QList<int>{2, 3, 1}));
        QCOMPARE(w->model().syStartMonth, 9);
    }

    // Opening an event stores its body and media without wiping what the list stored (its
    // thumbnail, display type and creation date), opens it, and reads it in the class.
    void detailsKeepTheListColumnsAndMarkRead()
    {
        seed();
        inboxRows({1, 2, 3}, "2024-09-01 10:00:00", 7);
        QJsonObject info = eventObject(2, "2025-01-10 09:00:00", "2024-09-01 11:00:00", 2, "Tom's concert");
        info.remove("img");
        info.remove("CreatedDate");
        info.remove("AttachmentDisplayType");
        info.insert("EventContent", "Bring a hat, it's sunny");
        info.insert("mdaArr", QJsonArray{QJsonObject{{"fileId", 5}, {"fileType", "image"}, {"filePath", "https://demo/p5.jpg"}}});
        w->server.on("getEvent", TestResponse::ok({{"eventInfo", info}}));
        QCOMPARE(w->loadDetails(2), ScheduleEvent::GET_DETAIL_DONE);

        const QVariantMap stored = row("SELECT * FROM schedule WHERE id = 2");
        QCOMPARE(stored.value("img").toString(), QStringLiteral("https://demo/e2.jpg"));
        QCOMPARE(stored.value("created_date").toString(), QStringLiteral("2024-08-01 09:00:00"));
        QCOMPARE(stored.value("attachment_display_type").toString(), QStringLiteral("album"));
        QCOMPARE(stored.value("content").toString(), QStringLiteral("Bring a hat, it''s sunny"));
        QCOMPARE(stored.value("title").toString(), QStringLiteral("Tom''s concert"));
        QVERIFY(stored.value("media").toString().contains("p5.jpg"));

        QVERIFY(w->model().selected());
        QCOMPARE(w->model().selected()->id, 2);
        QCOMPARE(w->model().selected()->content, QStringLiteral("Bring a hat, it's sunny"));
        // The held row keeps its picture for the list shown on the way back.
        const Schedule* held = w->model().list.find(2);
        QVERIFY(held);
        QCOMPARE(held->img, QStringLiteral("https://demo/e2.jpg"));
        QCOMPARE(held->attachmentDisplayType, QStringLiteral("album"));
        QCOMPARE(w->model().selected()->img, QStringLiteral("https://demo/e2.jpg"));
        QCOMPARE(w->model().selected()->attachments.size(), 1);
        QCOMPARE(w->server.requests("getEvent").last().field("eventId"), QStringLiteral("2"));
        QCOMPARE(w->server.requests("getEvent").last().field("userId"), QStringLiteral("501"));

        QCOMPARE(row("SELECT is_new FROM inbox WHERE src_id = 2 AND class_id = 12").value("is_new").toInt(), 0);
        QCOMPARE(row("SELECT is_new FROM inbox WHERE src_id = 2 AND class_id = 7").value("is_new").toInt(), 1);
        QCOMPARE(w->tileCount(), 1);

        // The next list rewrites the row whole; the body is fetched again at the next opening.
        QCOMPARE(w->loadList(), ScheduleEvent::GET_LIST_COMPLETE);
        QVERIFY(row("SELECT content FROM schedule WHERE id = 2").value("content").toString().isEmpty());
    }

    // A details reply for an event not stored before makes its row.
    void detailsOfAnEventNotListedMakeItsRow()
    {
        w->server.on("getEvent",
                     TestResponse::ok({{"eventInfo", eventObject(40, "2025-03-01 09:00:00", "2025-02-01 10:00:00")}}));
        QCOMPARE(w->loadDetails(40), ScheduleEvent::GET_DETAIL_DONE);
        QCOMPARE(row("SELECT title FROM schedule WHERE id = 40").value("title").toString(), QStringLiteral("Event 40"));
        QCOMPARE(w->model().selected()->id, 40);
    }

    // Every way a load can go wrong ends in its failure event with the text to show, no busy
    // indicator left up, nothing stored changed and the model as it was.
    void everyFailureEndsOnce_data()
    {
        QTest::addColumn<int>("load");  // 0 list, 1 update, 2 details
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("dropTable");
        QTest::addColumn<QString>("text");
        const QJsonArray events{eventObject(1, "2024-10-01 09:00:00", "2024-09-09 10:00:00", 1, "Changed"),
                                eventObject(9, "2024-11-01 09:00:00", "2024-09-09 10:00:00")};
        for (int load : {0, 1, 2}) {
            const char* name = load == 0 ? "list" : load == 1 ? "update" : "details";
            const QJsonObject good =
                load == 2 ? QJsonObject{{"eventInfo", eventObject(1, "2024-10-01 09:00:00", "2024-09-09 10:00:00")}}
                          : QJsonObject{{"SYMonth", 3}, {"eventsList", events}, {"eventIds", "1,9"}};
            const char* key = load == 2 ? "eventInfo" : "eventsList";
            QTest::addRow("%s: refused", name)
                << load << TestResponse::failure("<b>Closed</b>") << true << false << "<b>Closed</b>";
            QTest::addRow("%s: refused without reason", name)
                << load << TestResponse::talvenor({{"result", 0}}) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: not JSON", name) << load << TestResponse::notJson() << true << false << "sysMsg:Text11";
            QTest::addRow("%s: transport, reachable", name)
                << load << TestResponse::httpError(502) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: transport, unreachable", name)
                << load << TestResponse::dropConnection() << false << false << "sysMsg:Text1";
            QTest::addRow("%s: silent server", name) << load << TestResponse::silence() << true << false << "sysMsg:Text11";
            QTest::addRow("%s: wrong shape", name)
                << load << TestResponse::ok({{"SYMonth", 3}, {key, QJsonObject{{"a", 1}}}}) << true << false << "sysMsg:Text11";
            QTest::addRow("%s: failed store", name) << load << TestResponse::ok(good) << true << true << "sysMsg:Text11";
        }
        QTest::newRow("list: events without ids")
            << 0 << TestResponse::ok({{"SYMonth", 3}, {"eventsList", events}}) << true << false << "sysMsg:Text11";
        QTest::newRow("list: ids of junk") << 0 << TestResponse::ok({{"SYMonth", 3}, {"eventsList", events}, {"eventIds", "x,"}})
                                           << true << false << "sysMsg:Text11";
        QTest::newRow("list: only entries without ids")
            << 0 << TestResponse::ok({{"SYMonth", 3}, {"eventsList", QJsonArray{QJsonObject{{"Title", "x"}}}}, {"eventIds", "1"}})
            << true << false << "sysMsg:Text11";
        QTest::newRow("details: no eventInfo") << 2 << TestResponse::ok() << true << false << "sysMsg:Text11";
        QTest::newRow("details: eventInfo without id")
            << 2 << TestResponse::ok({{"eventInfo", QJsonObject{{"Title", "x"}}}}) << true << false << "sysMsg:Text11";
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
        IdleLimitForTest idle(500);
        seed();
        const QList<QVariantMap> before = classtest::rows("SELECT * FROM schedule ORDER BY id");
        const QList<QVariantMap> inboxBefore = classtest::rows("SELECT * FROM inbox ORDER BY src_id");
        const QList<int> held = w->heldIds();
        const QString title = w->model().list.find(1)->title;

        w->monitor.setAvailable(reachable);
        const char* action = load == 0 ? "getEvents" : load == 1 ? "geteventsupdate" : "getEvent";
        w->server.on(action, reply);
        // The store fails at its commit's reads: the inbox is gone for the read-back and count.
        if (dropTable)
            runSql(DBConnection::conn(), "ALTER TABLE inbox RENAME TO inbox_away");
        QString message;
        const QString ending = load == 0   ? w->loadList(&message)
                               : load == 1 ? w->loadUpdate("x", &message)
                                           : w->loadDetails(1, &message);
        if (dropTable)
            runSql(DBConnection::conn(), "ALTER TABLE inbox_away RENAME TO inbox");
        const QString failed = load == 0   ? ScheduleEvent::GET_LIST_FAILED
                               : load == 1 ? ScheduleEvent::GET_LIST_UPDATE_FAILED
                                           : ScheduleEvent::GET_DETAIL_FAILED;
        QCOMPARE(ending, failed);
        QCOMPARE(message, text);
        QCOMPARE(w->heldIds(), held);
        QCOMPARE(w->model().list.find(1)->title, title);
        QCOMPARE(w->model().syStartMonth, 9);
        QCOMPARE(classtest::rows("SELECT * FROM schedule ORDER BY id"), before);
        QCOMPARE(classtest::rows("SELECT * FROM inbox ORDER BY src_id"), inboxBefore);
        QCOMPARE(w->tileCount(), 2);
    }
};

LINTRA_TEST_MAIN(TestScheduleLoads)
#include "TestScheduleLoads.moc"
