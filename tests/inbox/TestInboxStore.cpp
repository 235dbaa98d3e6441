// The unread state in the cache (table inbox, today's attendance rows), the two loads that
// write it (getInbox and the class popup's per-class request) and the one count that reads it.

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/GetClassNotification.h"
#include "classes/TeacherClass.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/DbTestSupport.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "framework/AppContext.h"
#include "framework/Command.h"
#include "inbox/GetNotifications.h"
#include "inbox/GetNotificationsBase.h"
#include "inbox/InboxDBManager.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"

#include <QJsonArray>
#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

namespace {

QJsonObject messageThread(int id, int child, int sender, const QString& updated)
{
    return {{"CommId", id}, {"ChildId", child}, {"ClassId", 12}, {"LastUpdated", updated}, {"LastSenderId", sender}};
}

QJsonObject attendance(int child, const QString& classIds, int mode = -1)
{
    return {{"childId", child}, {"classIds", classIds}, {"mode", mode}, {"lastUpdated", "2024-05-02 08:00:00"}};
}

// What a load ended with: its ending events ("done", or "failed: " and the text), once the
// command is gone (so nothing more can come), and the busy indicators left up; a last entry
// "not one ending: ..." when it did not end exactly once with every indicator down.
struct Ending {
    QStringList events;
    int indicatorsLeft = 0;
};

// Three modules whose counts answer as the test says.
class PartialCounts : public GetNotificationsBase {
public:
    static inline QStringList answering;
    static inline QMap<QString, int> applied;
    static inline int completes = 0;

    PartialCounts(const InboxEvent&, Injector& injector) : GetNotificationsBase(injector) { countTypes = {"a", "b", "c"}; }

protected:
    FormFields requestFields() override
    {
        FormFields f;
        f.set("action", "getInbox");
        return f;
    }
    void storeModules(const QHash<QString, QJsonArray>&) override {}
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
    static QList<QVariantMap> rows(const QString& text) { return runSql(DBConnection::conn(), text).result.rows; }
    static QList<int> ids(const QString& text)
    {
        QList<int> out;
        for (const QVariantMap& r : rows(text))
            out << r.first().toInt();
        return out;
    }
    // Every stored row of the two tables, to tell whether a load changed anything.
    static QList<QVariantMap> stored()
    {
        return rows(
            "SELECT src AS t, src_id AS a, class_id AS b, child_id AS c, is_new AS d, last_updated AS e FROM inbox "
            "UNION ALL SELECT 'attendance', child_id, classIds, mode, date, last_updated FROM attendance "
            "ORDER BY 1, 2, 3, 4");
    }
    // Rows of both classes and of today's attendance, one child (1203) with a change not sent.
    static void seed()
    {
        update(InboxType::ANNOUNCEMENT, {QJsonObject{{"AnnouncementId", 1}, {"LastUpdated", "x"}}}, 12);
        update(InboxType::NEWS, {QJsonObject{{"NewsId", 2}, {"LastUpdated", "x"}}}, 12);
        update(InboxType::NEWS, {QJsonObject{{"NewsId", 3}, {"LastUpdated", "x"}}}, 7);
        InboxDBManager().updateAttendanceInbox(
            {attendance(1201, "|12|"), attendance(1203, "|12|"), attendance(1502, "|15|"), attendance(1505, "|12|,|15|")},
            {12, 15});
        sql("INSERT INTO attendance_log (child_id, status, attlog_id, action, remark) VALUES (1203, 0, 0, 'mode', '1')");
        drain(DBConnection::conn());
    }

    // Runs one command of `event` in a context of its own, with a busy-indicator presenter and
    // the models the inbox commands use, and waits until the command is gone.
    template <class E, class C>
    Ending run(const E& event, const QStringList& doneTypes, const QStringList& failedTypes,
               const std::function<void(AppContext&)>& setUp = {})
    {
        AppContext context;
        FakeBusyIndicatorPresenter presenter;
        context.injector().instance<BusyIndicatorPresenter>(&presenter);
        context.injector().singleton<InboxModel>();
        context.injector().singleton<ClassModel>();
        context.injector().singleton<TeacherModel>();
        context.commands().map<E, C>(event.type());
        if (setUp)
            setUp(context);
        EndsOnce<E> ends(context.bus(), doneTypes, failedTypes);
        ends.indicators(presenter);
        context.bus().dispatch(event);
        const bool once = ends.wait(20000);
        Ending ending;
        for (const E& e : ends.events())
            ending.events << (doneTypes.contains(e.type()) ? QStringLiteral("done") : "failed: " + failureText(e));
        if (!once)
            ending.events << "not one ending: " + ends.why();
        ending.indicatorsLeft = presenter.commandIndicators();
        return ending;
    }
    static QString failureText(const InboxEvent& e) { return e.message; }
    static QString failureText(const ClassEvent& e) { return e.message; }

    Ending loadInbox(const TestResponse& reply)
    {
        server_.on("getInbox", reply);
        return run<InboxEvent, GetNotifications>(InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, 12, 501), {InboxEvent::LOAD_COMPLETE},
                                                 {InboxEvent::LOAD_FAILED});
    }
    Ending classPopup(const QString& module, const TestResponse& reply)
    {
        server_.on("getNotificationForSpecificModule", reply);
        return run<ClassEvent, GetClassNotification>(
            ClassEvent(ClassEvent::SHOW_CLASS_SELECTION), {ClassEvent::SHOW_CLASS_SELECTION_DONE},
            {ClassEvent::SHOW_CLASS_SELECTION_FAILED}, [module](AppContext& context) {
                context.injector().get<ClassModel>().init(QJsonArray{QJsonObject{{"id", 12}}, QJsonObject{{"id", 7}}});
                context.injector().get<InboxModel>().selectedInboxType = module;
            });
    }
    static QString text11() { return "failed: " + AppConfig::sys(msgkey::sys::Text11); }

private slots:
    void initTestCase()
    {
        QVERIFY(server_.start());
        box_.makeApplicationFolder(server_.baseUrl());
        QVERIFY(AppConfig::loadNow());
        const auto outcome = callAndWait<DatabaseEvent>(
            DBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED}, [] { DBConnection::connect(); });
        QVERIFY(outcome && outcome->first == DatabaseEvent::COMPLETE);
    }
    void init()
    {
        PartialCounts::answering.clear();
        PartialCounts::applied.clear();
        PartialCounts::completes = 0;
        server_.clearRequests();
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
        update(InboxType::NEWS,
               {QJsonObject{{"NewsId", 1}, {"LastUpdated", "x"}}, QJsonObject{{"NewsId", 2}, {"LastUpdated", "x"}}}, 12);
        update(InboxType::NEWS, {QJsonObject{{"NewsId", 5}, {"LastUpdated", "x"}}}, 7);
        update(InboxType::NEWS, {QJsonObject{{"NewsId", 2}, {"LastUpdated", "x"}}}, 12);
        QCOMPARE(count(InboxType::NEWS, 12), 1);
        update(InboxType::NEWS, {}, 12);  // an empty list clears the class, and only it
        QCOMPARE(count(InboxType::NEWS, 12), 0);
        QCOMPARE(count(InboxType::NEWS, 7), 1);
    }

    // An entry whose id is not an id is skipped, never stored under 0 or a cut-down number.
    void entriesWithoutAnIdAreSkipped_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::newRow("SQL text") << QJsonValue("1) OR 1=1; --");
        QTest::newRow("zero") << QJsonValue(0);
        QTest::newRow("negative") << QJsonValue(-3);
        QTest::newRow("fraction") << QJsonValue(1.5);
        QTest::newRow("beyond int") << QJsonValue(2147483648.0);
        QTest::newRow("digits beyond int") << QJsonValue("4294967297");
        QTest::newRow("digits beyond 64 bits") << QJsonValue("99999999999999999999");
        QTest::newRow("digits with text") << QJsonValue("12abc");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("list") << QJsonValue(QJsonArray{5});
    }
    void entriesWithoutAnIdAreSkipped()
    {
        QFETCH(QJsonValue, id);
        QJsonObject bad{{"LastUpdated", "x"}};
        if (!id.isUndefined())
            bad.insert("EventId", id);
        update(InboxType::EVENTS, {bad, QJsonObject{{"EventId", "8"}, {"LastUpdated", "x"}}, QJsonValue("not an entry")}, 12);
        QCOMPARE(ids("SELECT src_id FROM inbox"), QList<int>{8});
        // A message thread needs a usable child too.
        update(InboxType::COMMUNICATION, {messageThread(4, 100, 900, "x"), QJsonObject{{"CommId", 5}, {"ChildId", id}}}, 12);
        QCOMPARE(ids("SELECT src_id FROM inbox WHERE src = 'communication'"), QList<int>{4});
        InboxDBManager().updateAttendanceInbox({QJsonObject{{"childId", id}, {"classIds", "|12|"}}, attendance(9, "|12|")}, {12});
        QCOMPARE(ids("SELECT child_id FROM attendance"), QList<int>{9});
    }

    void senderRules()
    {
        // Message threads: a thread counts once, whatever child its rows name; the teacher's own
        // last word is not unread.
        update(InboxType::COMMUNICATION,
               {messageThread(1, 100, 900, "2024-05-08 10:00:00"), messageThread(1, 101, 900, "2024-05-08 10:00:00"),
                messageThread(2, 102, 501, "2024-05-08 11:00:00")},
               12, 501);
        QCOMPARE(count(InboxType::COMMUNICATION, 12), 1);
        // Care records are unread only when the child's side sent them.
        update(InboxType::ROUTINE_CARE,
               {QJsonObject{{"id", 1}, {"childId", 100}, {"userId", 100}, {"lastUpdated", "x"}},
                QJsonObject{{"id", 2}, {"childId", 100}, {"userId", 501}, {"lastUpdated", "x"}}},
               12);
        QCOMPARE(count(InboxType::ROUTINE_CARE, 12), 1);
        update(InboxType::INFANT_CARE, {QJsonObject{{"id", 3}, {"childId", 5}, {"userId", 5}, {"createdDate", "2024-05-01"}}},
               12);
        QCOMPARE(count(InboxType::INFANT_CARE, 12), 1);
        const auto row = runSql(DBConnection::conn(), "SELECT last_updated, last_sender_id FROM inbox WHERE src = 'infantCare'");
        QCOMPARE(row.result.first().value("last_updated").toString(), QStringLiteral("2024-05-01"));
        QCOMPARE(row.result.first().value("last_sender_id").toInt(), 5);
    }

    // An item listed in two classes and opened in both: a later change read in one class makes
    // it unread again in both, except for news, whose update writes only that class's row.
    void updateScopePerModule_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("timeKey");
        QTest::addColumn<bool>("everyClass");
        QTest::newRow("news") << InboxType::NEWS << "NewsId"
                              << "LastUpdated" << false;
        QTest::newRow("announcements") << InboxType::ANNOUNCEMENT << "AnnouncementId"
                                       << "LastUpdated" << true;
        QTest::newRow("events") << InboxType::EVENTS << "EventId"
                                << "LastUpdated" << true;
        QTest::newRow("notice board") << InboxType::NOTICE_BOARD << "id"
                                      << "lastUpdated" << true;
        QTest::newRow("routine care") << InboxType::ROUTINE_CARE << "id"
                                      << "lastUpdated" << true;
        QTest::newRow("infant care") << InboxType::INFANT_CARE << "id"
                                     << "createdDate" << true;
        QTest::newRow("messages") << InboxType::COMMUNICATION << "CommId"
                                  << "LastUpdated" << true;
    }
    void updateScopePerModule()
    {
        QFETCH(QString, src);
        QFETCH(QString, idKey);
        QFETCH(QString, timeKey);
        QFETCH(bool, everyClass);
        const auto item = [&](const QString& time) {
            // The care records count only what the child's side sent; a thread needs its child.
            return QJsonObject{{idKey, 4},      {timeKey, time},  {"childId", 100},
                               {"userId", 100}, {"ChildId", 100}, {"LastSenderId", 900}};
        };
        update(src, {item("2024-05-01 09:00:00")}, 12);
        update(src, {item("2024-05-01 09:00:00")}, 7);
        sql("UPDATE inbox SET is_new = 0, last_openned = '2024-05-02 09:00:00'");
        update(src, {item("2024-05-03 09:00:00")}, 12);
        QCOMPARE(count(src, 12), 1);
        QCOMPARE(count(src, 7), everyClass ? 1 : 0);
    }

    // The stored form of the class ids the server sends as a list, a number or a text.
    void classIdsAreStoredBetweenBars_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("stored form") << QJsonValue("|12|,|15|") << "|12|,|15|";
        QTest::newRow("runs of separators") << QJsonValue("1,,2| 3") << "|1|,|2|,|3|";
        QTest::newRow("tab and line break") << QJsonValue("\t1\n") << "|1|";
        // Only ASCII blanks separate: a no-break space leaves one part, which is no id.
        QTest::newRow("no-break space") << QJsonValue(QStringLiteral("12\u00A034")) << "";
        QTest::newRow("a word") << QJsonValue("x") << "";
        QTest::newRow("a list") << QJsonValue(QJsonArray{1, "2"}) << "|1|,|2|";
        QTest::newRow("a number") << QJsonValue(7) << "|7|";
    }
    void classIdsAreStoredBetweenBars()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, stored);
        QCOMPARE(InboxDBManager::classIdsText(value), stored);
    }

    void attendanceCountsUnmarkedChildrenOfTheClass()
    {
        InboxDBManager().updateAttendanceInbox({QJsonObject{{"childId", 1}, {"classIds", "|12|,|15|"}, {"mode", -1}},
                                                QJsonObject{{"childId", 2}, {"classIds", "|112|"}, {"mode", -1}},
                                                QJsonObject{{"childId", 3}, {"classIds", QJsonArray{1, 2}}, {"mode", -1}},
                                                QJsonObject{{"childId", 4}, {"classIds", "|12|"}, {"mode", 1}}},
                                               {12});
        QCOMPARE(unchecked(12), 1);
        QCOMPARE(unchecked(1), 1);
        QCOMPARE(unchecked(15), 1);

        // A change made here and not sent yet keeps the row as it is.
        sql("INSERT INTO attendance_log (child_id, status, attlog_id, action, remark) VALUES (1, 0, 0, 'mode', '1')");
        sql("UPDATE attendance SET mode = 1 WHERE child_id = 1");
        InboxDBManager().updateAttendanceInbox({QJsonObject{{"childId", 1}, {"classIds", "|12|"}, {"mode", -1}}}, {12});
        QCOMPARE(unchecked(12), 0);
    }

    // An empty attendance list removes today's rows of the classes it was asked for and no
    // others, and never the row of a child whose change is not sent yet.
    void emptyAttendanceList_data()
    {
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QList<int>>("left");
        // 1201 |12|; 1203 |12| with a change not sent; 1502 |15|; 1505 |12|,|15|; 1299 |12| of yesterday.
        QTest::newRow("class 12") << QList<int>{12} << QList<int>{1203, 1299, 1502};
        QTest::newRow("class 15") << QList<int>{15} << QList<int>{1201, 1203, 1299};
        QTest::newRow("both") << QList<int>{12, 15} << QList<int>{1203, 1299};
        QTest::newRow("class 1 matches no |12|") << QList<int>{1} << QList<int>{1201, 1203, 1299, 1502, 1505};
        QTest::newRow("no class") << QList<int>{} << QList<int>{1201, 1203, 1299, 1502, 1505};
    }
    void emptyAttendanceList()
    {
        QFETCH(QList<int>, asked);
        QFETCH(QList<int>, left);
        seed();
        sql("INSERT INTO attendance (child_id, classIds, mode, date) VALUES (1299, '|12|', -1, '01 January 2001')");
        InboxDBManager().updateAttendanceInbox({}, asked);
        QCOMPARE(ids("SELECT child_id FROM attendance ORDER BY child_id"), left);
    }

    // Both loads apply that rule, the home load for its class, the class popup for the classes
    // it answers for: the other class's rows and the unsent change stay.
    void emptyAttendanceReplyOfEitherLoad_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::newRow("home load") << false;
        QTest::newRow("class popup") << true;
    }
    void emptyAttendanceReplyOfEitherLoad()
    {
        QFETCH(bool, popup);
        seed();
        const Ending end =
            popup ? classPopup(InboxType::ATTENDANCE,
                               TestResponse::ok({{"classList", QJsonArray{QJsonObject{{"classId", 12}, {"data", QJsonArray{}}},
                                                                          QJsonObject{{"classId", 7}}}}}))
                  : loadInbox(TestResponse::ok({{"notification", QJsonObject{{"attendance", QJsonArray{}}}}}));
        QCOMPARE(end.events, QStringList{"done"});
        QCOMPARE(end.indicatorsLeft, 0);
        QCOMPARE(ids("SELECT child_id FROM attendance ORDER BY child_id"), (QList<int>{1203, 1502}));
        // The home load's other modules were left out of the reply: empty lists of class 12.
        QCOMPARE(ids("SELECT src_id FROM inbox ORDER BY src_id"), popup ? (QList<int>{1, 2, 3}) : QList<int>{3});
    }

    // A success reply of the wrong shape ends the load as failed and stores nothing.
    void malformedInboxReply_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::newRow("no notification") << TestResponse::ok();
        QTest::newRow("notification null") << TestResponse::ok({{"notification", QJsonValue::Null}});
        QTest::newRow("notification a list") << TestResponse::ok({{"notification", QJsonArray{}}});
        QTest::newRow("notification a text") << TestResponse::ok({{"notification", "none"}});
        QTest::newRow("attendance an object") << TestResponse::ok({{"notification", QJsonObject{{"attendance", QJsonObject{}}}}});
        QTest::newRow("announcement an object")
            << TestResponse::ok({{"notification", QJsonObject{{"attendance", QJsonArray{}}, {"announcement", QJsonObject{}}}}});
        QTest::newRow("routine care a number") << TestResponse::ok({{"notification", QJsonObject{{"routineCare", 0}}}});
        // A result that is not exactly 1 is no success, however it reads.
        QTest::newRow("result 1.9") << TestResponse::talvenor(
            {{"result", 1.9}, {"reason", "Not now"}, {"notification", QJsonObject{}}});
        QTest::newRow("result text 1.0") << TestResponse::talvenor(
            {{"result", "1.0"}, {"reason", "Not now"}, {"notification", QJsonObject{}}});
        QTest::newRow("result beyond int") << TestResponse::talvenor(
            {{"result", 4294967297.0}, {"reason", "Not now"}, {"notification", QJsonObject{}}});
    }
    void malformedInboxReply()
    {
        QFETCH(TestResponse, reply);
        seed();
        const QList<QVariantMap> before = stored();
        const Ending end = loadInbox(reply);
        QCOMPARE(end.events.size(), 1);
        QVERIFY2(end.events.first().startsWith("failed: "), qPrintable(end.events.first()));
        QCOMPARE(end.indicatorsLeft, 0);
        QCOMPARE(stored(), before);
        if (QString(QTest::currentDataTag()).startsWith("result"))
            QCOMPARE(end.events.first(), QStringLiteral("failed: Not now"));
        else
            QCOMPARE(end.events.first(), text11());
    }

    // A statement that fails inside the store rolls every change of the reply back.
    void aFailedStoreKeepsEveryRow()
    {
        seed();
        const QList<QVariantMap> before = stored();
        sql("CREATE TABLE inbox_away AS SELECT * FROM inbox");
        sql("DROP TABLE inbox");
        const Ending end = loadInbox(TestResponse::ok({{"notification", QJsonObject{}}}));
        sql("CREATE TABLE inbox AS SELECT * FROM inbox_away");
        sql("DROP TABLE inbox_away");
        QCOMPARE(end.events.size(), 1);
        QVERIFY2(end.events.first().startsWith("failed: ") && end.events.first() != "failed: ", qPrintable(end.events.first()));
        QCOMPARE(end.indicatorsLeft, 0);
        QCOMPARE(stored(), before);  // the attendance rows too
    }

    // The class popup's per-class counts and the home tile count the same way: a child with
    // two of today's rows is one unmarked child in both.
    void popupAndTileCountAlike_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("expected");
        QTest::newRow("attendance") << InboxType::ATTENDANCE << 2;
        QTest::newRow("messages") << InboxType::COMMUNICATION << 2;
    }
    void popupAndTileCountAlike()
    {
        QFETCH(QString, module);
        QFETCH(int, expected);
        const QString day = InboxDBManager::today();
        for (int child : {1201, 1201, 1202})
            sql("INSERT INTO attendance (child_id, classIds, mode, date) VALUES (@c, '|12|', -1, @d)",
                {{"c", child}, {"d", day}});
        // Two unread threads, one of them listed with two children: each thread counts once.
        update(InboxType::COMMUNICATION,
               {messageThread(1, 100, 900, "x"), messageThread(1, 101, 900, "x"), messageThread(2, 100, 900, "x")}, 12);
        const int tile = module == InboxType::ATTENDANCE ? unchecked(12) : count(module, 12);
        TeacherClass record;
        record.id = 12;
        bool counted = false;
        QObject ctx;
        record.listen<ClassEvent>(ClassEvent::GET_TOTAL_UNREAD_COMPLETE, &ctx, [&](const ClassEvent&) { counted = true; });
        record.checkUnread(module);
        QVERIFY(QTest::qWaitFor([&] { return counted; }));
        QCOMPARE(tile, expected);
        QCOMPARE(record.itemCount, expected);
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
        QTest::newRow("notices") << InboxType::NOTICE_BOARD
                                 << QJsonArray{QJsonObject{{"id", 1}, {"lastUpdated", "x"}},
                                               QJsonObject{{"id", 2}, {"lastUpdated", "x"}}}
                                 << QJsonArray{QJsonObject{{"id", 3}, {"lastUpdated", "x"}}} << 2 << 1;
        // An empty list of the second class keeps the first class's rows of today.
        QTest::newRow("attendance") << InboxType::ATTENDANCE
                                    << QJsonArray{QJsonObject{{"childId", 1}, {"classIds", "|12|"}, {"mode", -1}}} << QJsonArray{}
                                    << 1 << 0;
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
        const QStringList done{ClassEvent::SHOW_CLASS_SELECTION_DONE};
        const QStringList failed{ClassEvent::SHOW_CLASS_SELECTION_FAILED};
        auto ends = std::make_unique<EndsOnce<ClassEvent>>(context.bus(), done, failed);
        context.bus().dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION));
        QVERIFY2(ends->wait(), qPrintable(ends->why()));
        QVERIFY(ends->completed());
        const auto sent = server_.requests("getNotificationForSpecificModule");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().field("module"), module);
        QCOMPARE(sent.first().field("classIds"), QStringLiteral("[{\"id\":12},{\"id\":7}]"));
        QCOMPARE(classes.findClass(12)->itemCount, count12);
        QCOMPARE(classes.findClass(7)->itemCount, count7);
        QCOMPARE(Command::liveCount(), 0);

        server_.on("getNotificationForSpecificModule", TestResponse::failure("Not now"));
        ends = std::make_unique<EndsOnce<ClassEvent>>(context.bus(), done, failed);
        context.bus().dispatch(ClassEvent(ClassEvent::SHOW_CLASS_SELECTION));
        QVERIFY2(ends->wait(), qPrintable(ends->why()));
        QVERIFY(ends->failed());
        QCOMPARE(ends->ending().message, QStringLiteral("Not now"));
    }

    // A popup reply of the wrong shape fails the popup and stores nothing; an entry of a class
    // without a usable id is skipped.
    void malformedClassPopupReply_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("fails");
        const QJsonArray emptyData{QJsonObject{{"classId", 12}, {"data", QJsonArray{}}}};
        for (const QString& module : {InboxType::ATTENDANCE, InboxType::NEWS}) {
            QTest::addRow("%s: no class list", qPrintable(module)) << module << TestResponse::ok() << true;
            QTest::addRow("%s: class list an object", qPrintable(module))
                << module << TestResponse::ok({{"classList", QJsonObject{{"classId", 12}, {"data", QJsonArray{}}}}}) << true;
            QTest::addRow("%s: data an object", qPrintable(module))
                << module
                << TestResponse::ok(
                       {{"classList", QJsonArray{emptyData.first(), QJsonObject{{"classId", 7}, {"data", QJsonObject{}}}}}})
                << true;
            QTest::addRow("%s: class id beyond int", qPrintable(module))
                << module
                << TestResponse::ok({{"classList", QJsonArray{QJsonObject{{"classId", "2147483648"}, {"data", QJsonArray{}}}}}})
                << false;
        }
    }
    void malformedClassPopupReply()
    {
        QFETCH(QString, module);
        QFETCH(TestResponse, reply);
        QFETCH(bool, fails);
        seed();
        const QList<QVariantMap> before = stored();
        const Ending end = classPopup(module, reply);
        QCOMPARE(end.events, QStringList{fails ? text11() : QStringLiteral("done")});
        // A skipped entry is no list of its class either: nothing of it is removed.
        QCOMPARE(stored(), before);
    }

    // Both loads end once, with their completion or their failure and its text, whatever the
    // reply, and take down their busy indicator. A refusal without a reason shows Text11.
    void everyLoadEndsOnce_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<QString>("ending");  // "done", the failure text, or "" for any failure text
        for (bool popup : {false, true}) {
            const char* load = popup ? "class popup" : "home load";
            const TestResponse good =
                popup ? TestResponse::ok({{"classList", QJsonArray{QJsonObject{{"classId", 12}, {"data", QJsonArray{}}}}}})
                      : TestResponse::ok({{"notification", QJsonObject{}}});
            QTest::addRow("%s: success", load) << popup << good << false << "done";
            QTest::addRow("%s: refusal", load) << popup << TestResponse::failure("Not now") << false << "failed: Not now";
            QTest::addRow("%s: refusal without a reason", load)
                << popup << TestResponse::talvenor({{"result", -1}}) << false << text11();
            QTest::addRow("%s: refusal with a blank reason", load)
                << popup << TestResponse::talvenor({{"result", 0}, {"reason", "  "}}) << false << text11();
            QTest::addRow("%s: refusal with a numeric reason", load)
                << popup << TestResponse::talvenor({{"result", -1}, {"reason", 42}}) << false << "failed: 42";
            QTest::addRow("%s: transport failure", load) << popup << TestResponse::dropConnection() << false << "";
            QTest::addRow("%s: malformed", load)
                << popup << TestResponse::ok({{popup ? "classList" : "notification", "x"}}) << false << text11();
            QTest::addRow("%s: database failure", load) << popup << good << true << "";
        }
    }
    void everyLoadEndsOnce()
    {
        QFETCH(bool, popup);
        QFETCH(TestResponse, reply);
        QFETCH(bool, storeFails);
        QFETCH(QString, ending);
        seed();
        const QList<QVariantMap> before = stored();
        if (storeFails) {
            sql("CREATE TABLE inbox_away AS SELECT * FROM inbox");
            sql("DROP TABLE inbox");
        }
        const Ending end = popup ? classPopup(InboxType::NEWS, reply) : loadInbox(reply);
        if (storeFails) {
            sql("CREATE TABLE inbox AS SELECT * FROM inbox_away");
            sql("DROP TABLE inbox_away");
        }
        QCOMPARE(end.events.size(), 1);
        QCOMPARE(end.indicatorsLeft, 0);
        if (ending.isEmpty())
            QVERIFY2(end.events.first().startsWith("failed: ") && end.events.first() != "failed: ",
                     qPrintable(end.events.first()));
        else
            QCOMPARE(end.events.first(), ending);
        if (ending != "done")
            QCOMPARE(stored(), before);  // a load that fails deletes nothing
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
        // Once the command is gone, with its timer, no second ending can come.
        QTRY_COMPARE(Command::liveCount(), 0);
        QCOMPARE(PartialCounts::completes, 1);
    }
};

LINTRA_TEST_MAIN(TestInboxStore)
#include "TestInboxStore.moc"
