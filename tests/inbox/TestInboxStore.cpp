// The unread state in the cache (table inbox, today's attendance rows) and the end of the
// unread-state load when a count does not answer.

#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/DbTestSupport.h"
#include "framework/AppContext.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "classes/GetClassNotification.h"
#include "inbox/GetNotificationsBase.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxType.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QJsonArray>
#include <QtTest>

namespace {
QJsonObject messageThread(int id, int child, int sender, const QString& updated)
{
    return {{"CommId", id}, {"ChildId", child}, {"ClassId", 12}, {"LastUpdated", updated}, {"LastSenderId", sender}};
}

// Three modules whose counts answer as the test says.
class PartialCounts : public GetNotificationsBase {
public:
    static inline QStringList answering;
    static inline QMap<QString, int> applied;
    static inline int completes = 0;

    PartialCounts(const InboxEvent&, Injector& injector) : GetNotificationsBase(injector)
    {
        countTypes = {"a", "b", "c"};
    }

protected:
    FormFields requestFields() override
    {
        FormFields f;
        f.set("action", "getInbox");
        return f;
    }
    void storeModules(const QJsonObject&) override {}
    void requestCounts() override
    {
        for (const QString& t : answering)
            QTimer::singleShot(0, this, [this, t] { countArrived(t, 4); });
    }
    void applyCount(const QString& type, int count) override { applied.insert(type, count); }
    void onLoadComplete() override { ++completes; }
    void onLoadFailed(const QString&) override {}
};
}  // namespace

class TestInboxStore : public QObject {
    Q_OBJECT
    Sandbox box_;
    TestServer server_;

    // The count a read raises on its manager; -1 when it raised none or a null.
    int readCount(const QString& type, const std::function<void(InboxDBManager&)>& read)
    {
        InboxDBManager m;
        QVariant got;
        bool done = false;
        m.listen<SQLDataEvent>(type, this, [&](const SQLDataEvent& e) {
            got = e.data;
            done = true;
        });
        read(m);
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            return -1;
        return got.isValid() ? got.toInt() : -1;
    }
    int count(const QString& src, int classId)
    {
        return readCount(SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, [&](InboxDBManager& m) { m.getTotalUnread(src, classId); });
    }
    int unchecked(int classId)
    {
        return readCount(SQLDataEvent::GET_TOTAL_UNCHECK_COMPLETE, [&](InboxDBManager& m) { m.getTotalUnchecked(classId); });
    }
    static void update(const QString& src, const QJsonArray& list, int classId, int teacherId = 501)
    {
        InboxDBManager().updateInbox(*InboxDBManager::rule(src), list, classId, teacherId);
    }
    static void sql(const QString& text, const QVariantMap& params = {})
    {
        const SqlOutcome out = runSql(DBConnection::conn(), text, params);
        QVERIFY2(out.ok, qPrintable(out.error.text));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server_.start());
        box_.makeApplicationFolder(server_.baseUrl());
        QVERIFY(AppConfig::loadNow());
        const auto outcome = callAndWait<DatabaseEvent>(DBConnection::eventDispatcher(),
                                                        {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED},
                                                        [] { DBConnection::connect(); });
        QVERIFY(outcome && outcome->first == DatabaseEvent::COMPLETE);
    }
    void init()
    {
        sql("DELETE FROM inbox");
        sql("DELETE FROM attendance");
        sql("DELETE FROM attendance_log");
    }

    void listedItemsAreUnreadUntilOpened()
    {
        update(InboxType::ANNOUNCEMENT,
               {QJsonObject{{"AnnouncementId", 1}, {"LastUpdated", "2024-05-02 09:00:00"}, {"AckRequired", 2}},
                QJsonObject{{"AnnouncementId", 2}, {"LastUpdated", "2024-05-03 09:00:00"}},
                QJsonObject{{"AnnouncementId", 3}, {"LastUpdated", "2024-05-04 09:00:00"}}},
               12);
        QCOMPARE(count(InboxType::ANNOUNCEMENT, 12), 3);
        QCOMPARE(count(InboxType::ANNOUNCEMENT, 7), 0);
        const auto row = runSql(DBConnection::conn(), "SELECT ack_required, last_updated FROM inbox WHERE src_id = 1");
        QCOMPARE(row.result.first().value("ack_required").toInt(), 2);

        // Opening marks read; a later update makes the item unread again, a list alone never
        // makes it read.
        sql("UPDATE inbox SET is_new = 0, last_openned = '2024-05-05 10:00:00' WHERE src_id IN (1, 2)");
        update(InboxType::ANNOUNCEMENT,
               {QJsonObject{{"AnnouncementId", 1}, {"LastUpdated", "2024-05-02 09:00:00"}},
                QJsonObject{{"AnnouncementId", 2}, {"LastUpdated", "2024-05-06 09:00:00"}},
                QJsonObject{{"AnnouncementId", 3}, {"LastUpdated", "2024-05-04 09:00:00"}}},
               12);
        QCOMPARE(count(InboxType::ANNOUNCEMENT, 12), 2);
        const auto rows = runSql(DBConnection::conn(), "SELECT COUNT(*) AS n FROM inbox");
        QCOMPARE(rows.result.first().value("n").toInt(), 3);  // no duplicates
    }

    void itemsNoLongerListedAreRemoved()
    {
        update(InboxType::NEWS, {QJsonObject{{"NewsId", 1}, {"LastUpdated", "x"}}, QJsonObject{{"NewsId", 2}, {"LastUpdated", "x"}}}, 12);
        update(InboxType::NEWS, {QJsonObject{{"NewsId", 5}, {"LastUpdated", "x"}}}, 7);
        update(InboxType::NEWS, {QJsonObject{{"NewsId", 2}, {"LastUpdated", "x"}}}, 12);
        QCOMPARE(count(InboxType::NEWS, 12), 1);
        update(InboxType::NEWS, {}, 12);  // an empty list clears the class, and only it
        QCOMPARE(count(InboxType::NEWS, 12), 0);
        QCOMPARE(count(InboxType::NEWS, 7), 1);
    }

    void idsThatAreNotWholeNumbersNeverReachTheTable()
    {
        update(InboxType::EVENTS,
               {QJsonObject{{"EventId", "1) OR 1=1; --"}, {"LastUpdated", "x"}}, QJsonObject{{"EventId", "8"}, {"LastUpdated", "x"}}},
               12);
        QCOMPARE(count(InboxType::EVENTS, 12), 1);
        const auto rows = runSql(DBConnection::conn(), "SELECT src_id FROM inbox");
        QCOMPARE(rows.result.rows.size(), 1);
        QCOMPARE(rows.result.first().value("src_id").toInt(), 8);
    }

    void senderRules()
    {
        // Message threads: one row per thread and child; the teacher's own last word is not unread.
        update(InboxType::COMMUNICATION,
               {messageThread(1, 100, 900, "2024-05-08 10:00:00"), messageThread(1, 101, 900, "2024-05-08 10:00:00"),
                messageThread(2, 102, 501, "2024-05-08 11:00:00")},
               12, 501);
        QCOMPARE(count(InboxType::COMMUNICATION, 12), 2);
        // Care records are unread only when the child's side sent them.
        update(InboxType::ROUTINE_CARE,
               {QJsonObject{{"id", 1}, {"childId", 100}, {"userId", 100}, {"lastUpdated", "x"}},
                QJsonObject{{"id", 2}, {"childId", 100}, {"userId", 501}, {"lastUpdated", "x"}}},
               12);
        QCOMPARE(count(InboxType::ROUTINE_CARE, 12), 1);
        update(InboxType::INFANT_CARE, {QJsonObject{{"id", 3}, {"childId", 5}, {"userId", 5}, {"createdDate", "2024-05-01"}}}, 12);
        QCOMPARE(count(InboxType::INFANT_CARE, 12), 1);
        const auto row = runSql(DBConnection::conn(), "SELECT last_updated, last_sender_id FROM inbox WHERE src = 'infantCare'");
        QCOMPARE(row.result.first().value("last_updated").toString(), QStringLiteral("2024-05-01"));
        QCOMPARE(row.result.first().value("last_sender_id").toInt(), 5);
    }

    void attendanceCountsUnmarkedChildrenOfTheClass()
    {
        InboxDBManager().updateAttendanceInbox(
            {QJsonObject{{"childId", 1}, {"classIds", "|12|,|15|"}, {"mode", -1}},
             QJsonObject{{"childId", 2}, {"classIds", "|112|"}, {"mode", -1}},
             QJsonObject{{"childId", 3}, {"classIds", QJsonArray{1, 2}}, {"mode", -1}},
             QJsonObject{{"childId", 4}, {"classIds", "|12|"}, {"mode", 1}}});
        QCOMPARE(unchecked(12), 1);
        QCOMPARE(unchecked(1), 1);
        QCOMPARE(unchecked(15), 1);

        // A change made here and not sent yet keeps the row as it is.
        sql("INSERT INTO attendance_log (child_id, status, attlog_id, action, remark) VALUES (1, 0, 0, 'mode', '1')");
        sql("UPDATE attendance SET mode = 1 WHERE child_id = 1");
        InboxDBManager().updateAttendanceInbox({QJsonObject{{"childId", 1}, {"classIds", "|12|"}, {"mode", -1}}});
        QCOMPARE(unchecked(12), 0);

        InboxDBManager().updateAttendanceInbox({});  // an empty list drops today's rows
        const auto rows = runSql(DBConnection::conn(), "SELECT COUNT(*) AS n FROM attendance");
        QCOMPARE(rows.result.first().value("n").toInt(), 0);
    }

    // The per-class counts of the class popup: every class's list stored in one go, then each
    // class counted; the request names every class by id.
    void classCountsOfTheOpenModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QJsonArray>("class12");
        QTest::addColumn<QJsonArray>("class7");
        QTest::addColumn<int>("count12");
        QTest::addColumn<int>("count7");
        QTest::newRow("notices")
            << InboxType::NOTICE_BOARD
            << QJsonArray{QJsonObject{{"id", 1}, {"lastUpdated", "x"}}, QJsonObject{{"id", 2}, {"lastUpdated", "x"}}}
            << QJsonArray{QJsonObject{{"id", 3}, {"lastUpdated", "x"}}} << 2 << 1;
        // An empty list of the second class keeps the first class's rows of today.
        QTest::newRow("attendance") << InboxType::ATTENDANCE
                                    << QJsonArray{QJsonObject{{"childId", 1}, {"classIds", "|12|"}, {"mode", -1}}}
                                    << QJsonArray{} << 1 << 0;
    }
    void classCountsOfTheOpenModule()
    {
        QFETCH(QString, module);
        QFETCH(QJsonArray, class12);
        QFETCH(QJsonArray, class7);
        QFETCH(int, count12);
        QFETCH(int, count7);
        server_.clearRequests();
        server_.on("getNotificationForSpecificModule",
                   TestResponse::ok({{"classList", QJsonArray{QJsonObject{{"classId", 12}, {"data", class12}},
                                                              QJsonObject{{"classId", "7"}, {"data", class7}}}}}));
        AppContext context;
        context.injector().singleton<InboxModel>();
        context.injector().singleton<ClassModel>();
        context.injector().singleton<TeacherModel>();
        context.commands().map<ClassEvent, GetClassNotification>(ClassEvent::SHOW_CLASS_SELECTION);
        ClassModel& classes = context.injector().get<ClassModel>();
        classes.init(QJsonArray{QJsonObject{{"id", 12}, {"name", "K1"}}, QJsonObject{{"id", 7}, {"name", "N1"}}});
        context.injector().get<InboxModel>().selectedInboxType = module;
        QStringList outcome;
        context.bus().listen<ClassEvent>(ClassEvent::SHOW_CLASS_SELECTION_DONE, this,
                                         [&](const ClassEvent& e) { outcome << e.type(); });
        context.bus().listen<ClassEvent>(ClassEvent::SHOW_CLASS_SELECTION_FAILED, this,
                                         [&](const ClassEvent& e) { outcome << e.sysMessage; });
        context.bus().dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION));
        QTRY_COMPARE(outcome, QStringList{ClassEvent::SHOW_CLASS_SELECTION_DONE});
        const auto sent = server_.requests("getNotificationForSpecificModule");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().field("module"), module);
        QCOMPARE(sent.first().field("classIds"), QStringLiteral("[{\"id\":12},{\"id\":7}]"));
        QCOMPARE(classes.findClass(12)->itemCount, count12);
        QCOMPARE(classes.findClass(7)->itemCount, count7);
        QTRY_COMPARE(Command::liveCount(), 0);
        context.bus().removeListeners(this);

        server_.on("getNotificationForSpecificModule", TestResponse::failure("Not now"));
        outcome.clear();
        context.bus().listen<ClassEvent>(ClassEvent::SHOW_CLASS_SELECTION_FAILED, this,
                                         [&](const ClassEvent& e) { outcome << e.sysMessage; });
        context.bus().dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION));
        QTRY_COMPARE(outcome, QStringList{"Not now"});
        QTRY_COMPARE(Command::liveCount(), 0);
        context.bus().removeListeners(this);
    }

    // A count that never answers counts 0 once the wait is over, and the load still ends.
    void missingCountEndsTheLoad()
    {
        server_.on("getInbox", TestResponse::ok({{"notification", QJsonObject{}}}));
        AppContext context;
        context.commands().map<InboxEvent, PartialCounts>(InboxEvent::LOAD_NOTIFICATIONS);
        GetNotificationsBase::countTimeoutMs = 300;
        PartialCounts::answering = {"a", "c"};
        context.bus().dispatch(InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, 12, 501));
        QTRY_COMPARE(PartialCounts::completes, 1);
        QCOMPARE(PartialCounts::applied, (QMap<QString, int>{{"a", 4}, {"b", 0}, {"c", 4}}));
        QTRY_COMPARE(Command::liveCount(), 0);
        QTest::qWait(400);
        QCOMPARE(PartialCounts::completes, 1);
    }
};

LINTRA_TEST_MAIN(TestInboxStore)
#include "TestInboxStore.moc"
