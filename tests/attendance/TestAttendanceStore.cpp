#include "attendance/AttendanceTestSupport.h"
#include "core/config/MessageKeys.h"
#include "attendance/AttendanceSync.h"
#include "core/util/Clock.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

using namespace attendancetest;

// The local store through the model, on the real schema: local changes, merges of replies,
// deletion with the rebuild, clean-up.
class TestAttendanceStore : public QObject {
    Q_OBJECT
    std::unique_ptr<AttendanceWiringForTest> w;

    AttendanceLog newLog(const QString& action, const QString& ref)
    {
        AttendanceLog log;
        log.action = action;
        log.date = today();
        log.time = QStringLiteral("09:00");
        log.datetime = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        log.session = 1;
        log.teacherId = TEACHER;
        log.teacherName = QStringLiteral("Grace O'Neil");
        log.referenceCode = ref;
        return log;
    }
    // Stores one change and gives its ending.
    AttendanceEvent save(const AttendanceLog& log, const AttendancePtr& record)
    {
        EndsOnce<AttendanceEvent> ends(w->bus(), {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE},
                                       {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_FAILED});
        w->model().saveAttendanceLocalData(log, record);
        if (!ends.wait())
            return AttendanceEvent(QStringLiteral("not one ending: ") + ends.why());
        return ends.ending();
    }
    // Runs a merge as the list command issues it, in one transaction, and waits for it.
    void mergeList(const QJsonArray& list, const std::optional<QJsonArray>& logs, const QString& day)
    {
        QList<Attendance> records;
        QList<int> children;
        for (const QJsonValue& v : list) {
            records.append(*Attendance::fromJson(v.toObject()).record);
            children.append(records.last().childId);
        }
        AttendanceLogList server;
        for (const QJsonValue& v : logs.value_or(QJsonArray()))
            server.append(*AttendanceLog::fromJson(v.toObject()));
        bool done = false;
        QObject ctx;
        DBConnection::conn().transaction(
            &ctx,
            [&] {
                if (logs) {
                    AttendanceDBManager::settleServerLogs(server);
                    AttendanceDBManager::removeSyncedLogsNotIn(server, day, children);
                }
                AttendanceDBManager::saveDetails(records, day);
            },
            [&] { done = true; }, [&](const SqlError&) { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    }
    void deleteLog(const AttendanceLog& log)
    {
        bool done = false;
        w->model().deleteLocalLog(log, [&](bool ok) {
            QVERIFY(ok);
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    }

private slots:
    void init()
    {
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 15)));
        w = std::make_unique<AttendanceWiringForTest>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // The new log learns its own row's id, even when another log is written right behind it.
    void aChangeIsPendingAtOnceWithItsOwnId()
    {
        addRow(3, today());
        auto record = std::make_shared<Attendance>();
        record->childId = 3;
        record->mode = AttendanceModeType::PRESENT;
        EndsOnce<AttendanceEvent> ends(w->bus(), {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE},
                                       {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_FAILED});
        w->model().saveAttendanceLocalData(newLog(AttendanceLog::MODE, QStringLiteral("ref-a")), record);
        // A server log is written once the change's own statements are issued and before its
        // answer has arrived (this read's answer comes in between, results arrive in order).
        QObject ctx;
        DBConnection::conn().execute(SqlStatement(QStringLiteral("SELECT 1")), &ctx, [&](const SqlResult&) {
            AttendanceDBManager::settleServerLogs(
                {*AttendanceLog::fromJson(serverLog(55, 4, today(), AttendanceLog::MODE, QStringLiteral("0")))});
        });
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        const AttendanceEvent e = ends.ending();
        QCOMPARE(e.type(), AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE);
        const auto stored =
            rows(QStringLiteral("SELECT id, status, attlog_id, remark FROM attendance_log WHERE referenceCode = 'ref-a'"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 55")), 1);
        QCOMPARE(e.logItem->id, stored[0].value(QStringLiteral("id")).toInt());
        QCOMPARE(record->checkLog->constLast().id, e.logItem->id);
        QCOMPARE(stored[0].value(QStringLiteral("status")).toInt(), 0);
        QCOMPARE(stored[0].value(QStringLiteral("attlog_id")).toInt(), 0);
        QCOMPARE(stored[0].value(QStringLiteral("remark")).toString(), QStringLiteral("1"));
        QCOMPARE(rows(QStringLiteral("SELECT mode FROM attendance WHERE child_id = 3"))[0].value(QStringLiteral("mode")).toInt(),
                 1);
        QVERIFY(w->model().hasBgProcess);
    }

    // Each kind of change updates its column of the child's row; texts are stored as typed.
    void changesUpdateTheRow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("temperature") << AttendanceLog::TEMP_CHECK << QStringLiteral("tempcheck") << QStringLiteral("37.4");
        QTest::newRow("remark with quotes") << AttendanceLog::REMARKS << QStringLiteral("remark")
                                            << QStringLiteral("Mum's 'cold'");
        QTest::newRow("visual check, nothing found")
            << AttendanceLog::VISUAL_CHECK << QStringLiteral("visualcheck") << QStringLiteral("true");
    }
    void changesUpdateTheRow()
    {
        QFETCH(QString, action);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        addRow(3, today());
        auto record = std::make_shared<Attendance>();
        record->childId = 3;
        record->tempCheck = QStringLiteral("37.4");
        record->remarks = QStringLiteral("Mum's 'cold'");
        QCOMPARE(save(newLog(action, QStringLiteral("r")), record).type(), AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE);
        QCOMPARE(rows(QStringLiteral("SELECT %1 AS v FROM attendance WHERE child_id = 3").arg(column))[0]
                     .value(QStringLiteral("v"))
                     .toString(),
                 stored);
        if (action != AttendanceLog::VISUAL_CHECK)
            QCOMPARE(rows(QStringLiteral("SELECT remark FROM attendance_log"))[0].value(QStringLiteral("remark")).toString(),
                     stored);
    }

    // A write that fails is shown to the teacher and leaves nothing half stored.
    void aFailedWriteIsShown()
    {
        addRow(3, today());
        runSql(DBConnection::conn(), QStringLiteral("CREATE TRIGGER refuse_logs BEFORE INSERT ON attendance_log "
                                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        classtest::Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        auto record = std::make_shared<Attendance>();
        record->childId = 3;
        record->mode = AttendanceModeType::ABSENT;
        AttendanceSync sync(w->injector());
        const AttendanceEvent e = save(newLog(AttendanceLog::MODE, QStringLiteral("r")), record);
        runSql(DBConnection::conn(), QStringLiteral("DROP TRIGGER refuse_logs"));
        QCOMPARE(e.type(), AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_FAILED);
        QCOMPARE(e.message, AppConfig::sys(msgkey::sys::Text25));
        QVERIFY(!record->checkLog || record->checkLog->isEmpty());
        QCOMPARE(count(QStringLiteral("1")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT mode FROM attendance WHERE child_id = 3"))[0].value(QStringLiteral("mode")).toInt(),
                 -1);
        QVERIFY(!w->model().hasBgProcess);
        QCOMPARE(popups.events.size(), 1);
        QCOMPARE(popups.events[0].text(), AppConfig::sys(msgkey::sys::Text25));
    }

    // A reply that names a child twice leaves one row of that day, with the last record's values.
    void aChildNamedTwiceKeepsOneRowWithTheLastValues()
    {
        addRow(4, today(), AttendanceModeType::NOT_MARK);
        mergeList({record(3, 0, QStringLiteral("Ann")), record(4, 0), record(3, 2, QStringLiteral("Ann B")),
                   record(4, 1, QStringLiteral("Ben"))},
                  QJsonArray(), today());
        const auto r = rows(QStringLiteral("SELECT child_id, mode, childName FROM attendance ORDER BY child_id"));
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].value(QStringLiteral("mode")).toInt(), 2);
        QCOMPARE(r[0].value(QStringLiteral("childName")).toString(), QStringLiteral("Ann B"));
        QCOMPARE(r[1].value(QStringLiteral("mode")).toInt(), 1);
        QCOMPARE(r[1].value(QStringLiteral("childName")).toString(), QStringLiteral("Ben"));
    }

    void aChildWithPendingLogsKeepsItsRow()
    {
        addRow(3, today(), AttendanceModeType::PRESENT, QStringLiteral("|12|"), QStringLiteral("Ann"));
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"));
        addRow(4, today(), AttendanceModeType::NOT_MARK);
        mergeList(
            {record(3, 0, QStringLiteral("Ann B")), record(4, 1, QStringLiteral("Ben")), record(5, 2, QStringLiteral("Cy"))},
            QJsonArray{serverLog(80, 3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.6"))}, today());
        const auto r = rows(QStringLiteral("SELECT child_id, mode, childName FROM attendance ORDER BY child_id"));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].value(QStringLiteral("mode")).toInt(), 1);  // the pending check-in holds
        QCOMPARE(r[0].value(QStringLiteral("childName")).toString(),
                 QStringLiteral("Ann B"));  // who the child is follows the server
        QCOMPARE(r[1].value(QStringLiteral("mode")).toInt(), 1);
        QCOMPARE(r[2].value(QStringLiteral("childName")).toString(), QStringLiteral("Cy"));
        QCOMPARE(count(QStringLiteral("child_id = 3 AND status = 0")), 1);
        QCOMPARE(count(QStringLiteral("child_id = 3 AND attlog_id = 80 AND status = 1")), 1);
    }

    // Replies delete only synced logs of their own children and day; never a pending one.
    void repliesDeleteOnlyWhatTheyMay_data()
    {
        QTest::addColumn<bool>("withLogs");
        QTest::addColumn<bool>("emptyLogs");
        QTest::newRow("logs listed") << true << false;
        QTest::newRow("empty logs") << true << true;
        QTest::newRow("no logs key") << false << false;
    }
    void repliesDeleteOnlyWhatTheyMay()
    {
        QFETCH(bool, withLogs);
        QFETCH(bool, emptyLogs);
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 70);         // listed below
        addLog(3, today(), AttendanceLog::REMARKS, QStringLiteral("old"), 71);    // gone from the server
        addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.9"));    // pending
        addLog(9, today(), AttendanceLog::MODE, QStringLiteral("1"), 72, {}, 1);  // a child of another class
        const QString yesterday = AttendanceDay::key(AttendanceModel::today().addDays(-1));
        addLog(3, yesterday, AttendanceLog::MODE, QStringLiteral("1"), 73);  // another day
        std::optional<QJsonArray> logs;
        if (withLogs)
            logs = emptyLogs ? QJsonArray() : QJsonArray{serverLog(70, 3, today(), AttendanceLog::MODE, QStringLiteral("1"))};
        mergeList({record(3, 1)}, logs, today());
        QCOMPARE(count(QStringLiteral("attlog_id = 70")), withLogs && !emptyLogs ? 1 : withLogs ? 0 : 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 71")), withLogs ? 0 : 1);
        QCOMPARE(count(QStringLiteral("status = 0")), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 72")), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 73")), 1);
    }

    // A change whose batch answer was lost comes back with its reference code: no second
    // copy, and the record takes the server's values in the same merge.
    void aLostAnswerIsAdopted()
    {
        addRow(3, today(), AttendanceModeType::PRESENT);
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 0, QStringLiteral("dev_null_1_U1"));
        mergeList(
            {record(3, 2, QStringLiteral("Ann"))},
            QJsonArray{serverLog(91, 3, today(), AttendanceLog::MODE, QStringLiteral("1"), QStringLiteral("dev_null_1_U1"))},
            today());
        QCOMPARE(count(QStringLiteral("1")), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 91 AND status = 1 AND referenceCode = 'dev_null_1_U1'")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT mode FROM attendance WHERE child_id = 3"))[0].value(QStringLiteral("mode")).toInt(),
                 2);
    }

    void classRowsAndCounts()
    {
        addRow(1, today(), -1, QStringLiteral("|12|,|15|"), QStringLiteral("zed"));
        addRow(2, today(), 1, QStringLiteral("|12|"), QStringLiteral("Zoe"));
        addRow(3, today(), -1, QStringLiteral("|120|"), QStringLiteral("Amy"));
        addRow(4, AttendanceDay::key(AttendanceModel::today().addDays(-1)), -1, QStringLiteral("|12|"));
        addLog(2, AttendanceDay::key(AttendanceModel::today().addDays(-3)), AttendanceLog::MODE, QStringLiteral("1"));
        bool done = false;
        w->model().getClassAttendanceDetails(CLASS, today(), [&](bool ok) { done = ok; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
        const auto& list = *w->model().attendances;
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0]->childName, QStringLiteral("Zoe"));  // upper case sorts first
        QCOMPARE(list[0]->pendingLogCount, 1);                // a pending log of any day
        int unchecked = -1;
        w->model().getTotalUnchecked(CLASS, [&](int n) { unchecked = n; });
        QVERIFY(QTest::qWaitFor([&] { return unchecked >= 0; }, 10000));
        QCOMPARE(unchecked, 1);

        done = false;
        bool ok = false;
        w->model().getClassAttendanceDetails(99, today(), [&](bool r) {
            ok = r;
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
        QVERIFY(ok);
        QVERIFY(!w->model().attendances.has_value());  // no rows: unset, not empty
    }

    void deletingACheckInClearsTheDay()
    {
        addRow(3, today(), AttendanceModeType::PRESENT);
        const int checkIn = addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"));
        addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.5"));
        addLog(3, today(), AttendanceLog::REMARKS, QStringLiteral("ok"), 81);
        addLog(4, today(), AttendanceLog::MODE, QStringLiteral("1"));
        AttendanceLog log;
        log.id = checkIn;
        log.childId = 3;
        log.action = AttendanceLog::MODE;
        log.remark = QStringLiteral("1");
        log.date = today();
        classtest::Heard<AttendanceEvent> heard(w->bus(), {AttendanceEvent::DELETE_LOG_COMPLETE});
        deleteLog(log);
        QCOMPARE(heard.events.size(), 1);
        QCOMPARE(count(QStringLiteral("child_id = 3")), 0);
        QCOMPARE(count(QStringLiteral("child_id = 4")), 1);
        const auto r = rows(QStringLiteral("SELECT mode, tempcheck, visualcheck, remark FROM attendance WHERE child_id = 3"))[0];
        QCOMPARE(r.value(QStringLiteral("mode")).toInt(), -1);
        QCOMPARE(r.value(QStringLiteral("tempcheck")).toString(), QStringLiteral("0"));
        QCOMPARE(r.value(QStringLiteral("visualcheck")).toString(), QStringLiteral("false"));
        QVERIFY(r.value(QStringLiteral("remark")).toString().isEmpty());
        QVERIFY(w->model().hasBgProcess);  // child 4's log still waits
    }

    // The rebuild takes the status from any half of the day, the rest from the current half.
    void anAfternoonRebuild()
    {
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(13, 0)));
        addRow(3, today(), AttendanceModeType::ABSENT);
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 0, {}, 1);
        addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.5"), 0, {}, 1);
        addLog(3, today(), AttendanceLog::VISUAL_CHECK, QString(QLatin1String("")), 0, {}, 1);
        const int gone = addLog(3, today(), AttendanceLog::MODE, QStringLiteral("0"), 0, {}, 2);
        AttendanceLog log;
        log.id = gone;
        log.childId = 3;
        log.action = AttendanceLog::MODE;
        log.remark = QStringLiteral("0");
        log.date = today();
        deleteLog(log);
        const auto r = rows(QStringLiteral("SELECT mode, tempcheck, visualcheck FROM attendance WHERE child_id = 3"))[0];
        QCOMPARE(r.value(QStringLiteral("mode")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("tempcheck")).toString(), QStringLiteral("0"));
        QCOMPARE(r.value(QStringLiteral("visualcheck")).toString(), QStringLiteral("false"));

        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(12, 59)));
        const int temp = addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("37.0"), 0, {}, 1);
        log.id = temp;
        log.action = AttendanceLog::TEMP_CHECK;
        log.remark = QStringLiteral("37.0");
        deleteLog(log);
        const auto m = rows(QStringLiteral("SELECT tempcheck, visualcheck FROM attendance WHERE child_id = 3"))[0];
        QCOMPARE(m.value(QStringLiteral("tempcheck")).toString(), QStringLiteral("36.5"));
        QCOMPARE(m.value(QStringLiteral("visualcheck")).toString(), QStringLiteral("true"));  // a check that found nothing
    }

    void startOfTheDayCleanUp()
    {
        const QString old = AttendanceDay::key(AttendanceModel::today().addDays(-1));
        addRow(3, old);
        addRow(3, today());
        addLog(3, old, AttendanceLog::MODE, QStringLiteral("1"), 60);
        addLog(3, old, AttendanceLog::MODE, QStringLiteral("2"));
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 61);
        w->model().clearAttendanceDataForPreviousDates();
        QCOMPARE(rows(QStringLiteral("SELECT date FROM attendance")).size(), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 60")), 0);
        QCOMPARE(count(QStringLiteral("status = 0")), 1);  // yesterday's pending log is still to be sent
        QCOMPARE(count(QStringLiteral("attlog_id = 61")), 1);
    }

    // A class switch empties the session state; what is pending keeps the reload state up.
    void cleanModels()
    {
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"));
        AttendanceModel& m = w->model();
        m.currentSelectedDate = AttendanceModel::today();
        m.toggleMode = QStringLiteral("dismissal");
        m.isFromSummaryPage = true;
        m.processes = AttendanceLogList{AttendanceLog()};
        m.selectedAttendance = std::make_shared<Attendance>();
        m.clean();
        QVERIFY(!m.processes);
        QVERIFY(m.toggleMode.isNull());
        QVERIFY(!m.isFromSummaryPage);
        QVERIFY(m.selectedAttendance);
        QCOMPARE(m.currentSelectedDate, AttendanceModel::today());
        QVERIFY(QTest::qWaitFor([&] { return m.hasBgProcess; }, 10000));
    }
};

LINTRA_TEST_MAIN(TestAttendanceStore)
#include "TestAttendanceStore.moc"
