/*
 * Checks the conversions that attendance data goes through: day keys and request dates, the half
 * of the day, server logs and records read from JSON, stored rows, and the value sent for a
 * change. These are direct calls with no request to a server. Only the day stepping needs a model,
 * built on a bare AppContext, and there the clock is set first because the model takes today from
 * it. A method ending in _data fills the rows for the test of the same name, so its column names
 * must match the QFETCH names there.
 */
#include "attendance/AttendanceModel.h"
#include "attendance/AttendanceRecords.h"
#include "core/util/Clock.h"
#include "framework/AppContext.h"
#include "support/SuiteMain.h"

#include <QJsonDocument>
#include <QTest>

// Runs in two time zones, one with a daylight-saving change (see tests/CMakeLists.txt).
class TestAttendanceRecords : public QObject {
    Q_OBJECT

private slots:
    void dayKeys_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("key");
        // The day is padded to two digits, so 5 March is "05 March 2020" and never "5 March 2020".
        QTest::newRow("one-digit day") << QDate(2020, 3, 5) << QStringLiteral("05 March 2020");
        QTest::newRow("long month") << QDate(2026, 9, 30) << QStringLiteral("30 September 2026");
        QTest::newRow("leap day") << QDate(2024, 2, 29) << QStringLiteral("29 February 2024");
    }
    void dayKeys()
    {
        QFETCH(QDate, day);
        QFETCH(QString, key);
        // Checked both ways, because the key is what the database stores for a day: it must come
        // out the same for the same date and lead back to that date.
        QCOMPARE(AttendanceDay::key(day), key);
        QCOMPARE(AttendanceDay::fromKey(key), std::optional<QDate>(day));
    }

    void notAKey()
    {
        // An empty text, another date format, a French month name and a day that does not exist.
        // fromKey gives no value for these rather than an invalid QDate, so a caller needs to test
        // only the optional.
        for (const char* text : {"", "2020-03-05", "05 Mars 2020", "32 March 2020"})
            QVERIFY2(!AttendanceDay::fromKey(QString::fromLatin1(text)), text);
    }

    void halfOfTheDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("session");
        // The second half starts at 13:00, not at noon: 12:59:59 is still session 1 and 13:00:00
        // is session 2.
        QTest::newRow("midnight") << QTime(0, 0) << 1;
        QTest::newRow("12:59") << QTime(12, 59, 59) << 1;
        QTest::newRow("13:00") << QTime(13, 0) << 2;
        QTest::newRow("23:59") << QTime(23, 59) << 2;
    }
    void halfOfTheDay()
    {
        QFETCH(QTime, time);
        QFETCH(int, session);
        QCOMPARE(AttendanceDay::session(time), session);
    }

    // The day arrows step by calendar days, also across a night of 23 or 25 hours.
    void stepsByCalendarDay_data()
    {
        // In New York 8 March 2026 has only 23 hours. Going back 24 hours from 00:30 on the 9th
        // would land on 23:30 of the 7th and skip the 8th, so the first row fails for a step
        // counted in seconds.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("to");
        // New York goes forward on 8 March 2026 and back on 1 November 2026.
        QTest::newRow("back over the spring change")
            << QDateTime(QDate(2026, 3, 9), QTime(0, 30)) << QDate(2026, 3, 9) << -1 << QDate(2026, 3, 8);
        QTest::newRow("back twice over it") << QDateTime(QDate(2026, 3, 9), QTime(23, 30)) << QDate(2026, 3, 9) << -2
                                            << QDate(2026, 3, 7);
        // 1 November has 25 hours there, so 24 hours after its midnight is 23:00 of the same day,
        // and a step counted in seconds would not reach the 2nd.
        QTest::newRow("forward over the autumn change")
            << QDateTime(QDate(2026, 11, 2), QTime(0, 15)) << QDate(2026, 11, 1) << 1 << QDate(2026, 11, 2);
        QTest::newRow("back over the autumn change")
            << QDateTime(QDate(2026, 11, 2), QTime(0, 15)) << QDate(2026, 11, 2) << -1 << QDate(2026, 11, 1);
    }
    void stepsByCalendarDay()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, from);
        QFETCH(int, days);
        QFETCH(QDate, to);
        // stepDay refuses a day later than today, so the clock must stand at the row's moment: the
        // step to 2 November is allowed only because that is today.
        Clock::setNow(now);
        AppContext context;
        AttendanceModel model(context.injector());
        model.currentSelectedDate = from;
        QVERIFY(model.stepDay(days));
        QCOMPARE(model.currentSelectedDate, to);
        QCOMPARE(AttendanceDay::key(model.currentSelectedDate), AttendanceDay::key(to));
    }

    // No later day than today; and "today" is the clock's at each question, not the start's.
    void todayIsAskedAgain()
    {
        // Ten seconds before midnight, so the advance below moves today on to the 8th while the
        // selected day stays the 7th.
        Clock::setNow(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 50)));
        AppContext context;
        AttendanceModel model(context.injector());
        model.currentSelectedDate = AttendanceModel::today();
        QVERIFY(!model.stepDay(1));
        QVERIFY(model.isCurrentDate());
        Clock::advance(20000);  // past midnight
        // Nothing touched the selection; the answer changes because the comparison asks the clock
        // again.
        QVERIFY(!model.isCurrentDate());
        // The same step that was refused before midnight is now allowed, as the 8th has become
        // today.
        QVERIFY(model.stepDay(1));
        QCOMPARE(model.currentSelectedDate, QDate(2026, 3, 8));
        QVERIFY(model.isCurrentDate());
    }

    void requestDateText()
    {
        // A one-digit day and time parts below ten show that the day goes out unpadded ("5") while
        // the time is padded ("09:04:07").
        const QDateTime when(QDate(2020, 3, 5), QTime(9, 4, 7));
        const QString text = AttendanceDay::requestText(when);
        // offsetFromUtc gives seconds, here turned into minutes. The expected zone is built from
        // the date's own offset, so the test holds in whichever time zone it runs. The sign is
        // written apart and the digits come from the absolute value: -300 minutes gives "GMT-0500"
        // and 330 gives "GMT+0530".
        const int offset = when.offsetFromUtc() / 60;
        const QString zone = QStringLiteral("GMT%1%2%3")
                                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                 .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                                 .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
        QCOMPARE(text, QStringLiteral("Thu Mar 5 09:04:07 ") + zone + QStringLiteral(" 2020"));
    }

    void serverLog()
    {
        // The ids come in both shapes, logid as text and childId as a number, and both must be
        // read.
        const QJsonObject o{{QStringLiteral("logid"), QStringLiteral("77")},
                            {QStringLiteral("action"), QStringLiteral("mode")},
                            {QStringLiteral("status"), QStringLiteral("1")},
                            {QStringLiteral("childId"), 5},
                            {QStringLiteral("session"), 2},
                            {QStringLiteral("referenceCode"), QStringLiteral("r1")}};
        const auto log = AttendanceLog::fromJson(o);
        QVERIFY(log);
        QCOMPARE(log->logid, 77);
        QCOMPARE(log->remark, QStringLiteral("1"));  // the value travels as `status`
        QCOMPARE(log->status, 0);                    // the sync state is never read from a reply
        QVERIFY(log->isCheckIn());
    }

    void junkLogs_data()
    {
        // A log needs a child id that is a number other than 0 and an action that is known; each
        // row breaks one of these.
        QTest::addColumn<QJsonObject>("entry");
        QTest::newRow("no child") << QJsonObject{{QStringLiteral("action"), QStringLiteral("mode")}};
        QTest::newRow("child 0") << QJsonObject{{QStringLiteral("action"), QStringLiteral("mode")},
                                                {QStringLiteral("childId"), 0}};
        QTest::newRow("child text") << QJsonObject{{QStringLiteral("action"), QStringLiteral("mode")},
                                                   {QStringLiteral("childId"), QStringLiteral("x")}};
        QTest::newRow("unknown action") << QJsonObject{{QStringLiteral("action"), QStringLiteral("drop")},
                                                       {QStringLiteral("childId"), 3}};
    }
    void junkLogs()
    {
        QFETCH(QJsonObject, entry);
        // No value comes back, so a caller can drop the entry without looking at its fields.
        QVERIFY(!AttendanceLog::fromJson(entry));
    }

    void serverRecords_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("visualCheck");
        QTest::addColumn<int>("items");
        // The smallest usable record: a child and a known status. The rows made from it change or
        // add one member, so a refusal can only come from that member.
        const QJsonObject base{{QStringLiteral("childId"), 3}, {QStringLiteral("attendance"), 1}};
        auto with = [&](const char* key, const QJsonValue& v) {
            QJsonObject o = base;
            // insert replaces a member that is already there, so with("attendance", 7) overwrites
            // the 1 of the base.
            o.insert(QLatin1String(key), v);
            return o;
        };
        QTest::newRow("flag 1") << with("VisualCheck", QStringLiteral("1")) << true << true << 0;
        QTest::newRow("flag true") << with("VisualCheck", QStringLiteral("true")) << true << true << 0;
        QTest::newRow("flag 0") << with("VisualCheck", QStringLiteral("0")) << true << false << 0;
        // The items arrive as JSON inside a string, and both "1" and "true" mean checked. The
        // VisualCheck flag is absent here, so visualCheck stays false although two items are read:
        // the flag is not derived from the items.
        QTest::newRow("two items") << with("VisualCheckItems",
                                           QStringLiteral("[{\"title\":\"Cough\",\"value\":\"VC2\",\"checked\":\"1\"},"
                                                          "{\"title\":\"Rash\",\"value\":\"VC3\",\"checked\":\"true\"}]"))
                                   << true << false << 2;
        // Items that cannot be parsed make the whole record unusable; they are not dropped
        // quietly.
        QTest::newRow("items not JSON") << with("VisualCheckItems", QStringLiteral("[{oops")) << false << false << 0;
        QTest::newRow("unknown status") << with("attendance", 7) << false << false << 0;
        QTest::newRow("status not a number") << with("attendance", QStringLiteral("here")) << false << false << 0;
        QTest::newRow("no child") << QJsonObject{{QStringLiteral("attendance"), 1}} << false << false << 0;
    }
    void serverRecords()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, usable);
        QFETCH(bool, visualCheck);
        QFETCH(int, items);
        const Attendance::Parsed p = Attendance::fromJson(entry);
        QCOMPARE(p.record.has_value(), usable);
        // A refused record must say why. The return is needed, as the checks below dereference the
        // optional.
        if (!usable) {
            QVERIFY(!p.problem.isEmpty());
            return;
        }
        QCOMPARE(p.record->visualCheck, visualCheck);
        QCOMPARE(p.record->visualCheckLists.size(), items);
        // Only the items count as a problem: the "flag 1" row has visualCheck true and no items,
        // and reports none.
        QCOMPARE(p.record->visualCheckProblem(), items > 0);
    }

    void storedRemarkNull()
    {
        // The stored word "null" reads as an empty text, while an SQL NULL stays a null QString.
        // Comparing QStrings treats null and empty as equal, so the NULL case asks isNull instead.
        QCOMPARE(Attendance::fromRow({{QStringLiteral("remark"), QStringLiteral("null")}}).remarks, QString(QLatin1String("")));
        QVERIFY(Attendance::fromRow({{QStringLiteral("remark"), QVariant()}}).remarks.isNull());
        QCOMPARE(Attendance::fromRow({{QStringLiteral("remark"), QStringLiteral("It's fine")}}).remarks,
                 QStringLiteral("It's fine"));
    }

    void visualCheckForms()
    {
        // A log holds the items as objects of code and title, {"VC2":"Cough"}. recordFormOf turns
        // that into the form visualChecksOf can read, where the code is in `value` and the item
        // counts as checked.
        const QString logForm = QStringLiteral("[{\"VC2\":\"Cough\"},{\"VC3\":\"Rash\"}]");
        const auto items = Attendance::visualChecksOf(Attendance::recordFormOf(logForm));
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        QList<QString> codes;
        for (const VisualCheck& v : *items) {
            codes << v.value;
            QCOMPARE(v.checked, QStringLiteral("1"));
        }
        // The order of the items is not part of the promise, so the codes are sorted before they
        // are compared.
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, (QList<QString>{QStringLiteral("VC2"), QStringLiteral("VC3")}));
        // An empty text stays empty and does not become an empty JSON list.
        QCOMPARE(Attendance::recordFormOf(QString(QLatin1String(""))), QString(QLatin1String("")));
    }

    // The sent form of a log made here: every member, the value in `remark`, the sync state 0.
    void sentForm()
    {
        AttendanceLog log;
        log.id = 4;
        log.action = AttendanceLog::TEMP_CHECK;
        log.remark = QStringLiteral("36.5");
        log.childId = 9;
        log.teacherId = 501;
        log.referenceCode = QStringLiteral("i_null_1_U");
        const QJsonObject o = log.toJson();
        // Asks for presence, not for a value, so members left unset in the log must still be sent.
        // authWithPhoto, for one, goes out as JSON null.
        for (const char* key :
             {"id", "logid", "time", "action", "remark", "teacherId", "teacherName", "session", "childId", "date", "status",
              "referenceCode", "datetime", "authWithId", "authWith", "authWithImage", "authWithPhoto"})
            QVERIFY2(o.contains(QLatin1String(key)), key);
        QCOMPARE(o.value(QStringLiteral("remark")).toString(), QStringLiteral("36.5"));
        QCOMPARE(o.value(QStringLiteral("status")).toInt(), 0);
        QVERIFY(o.value(QStringLiteral("authWithPhoto")).isNull());
        QCOMPARE(o.value(QStringLiteral("childId")).toInt(), 9);
    }

    void valueByAction()
    {
        Attendance a;
        // The mode is sent as the number in text form, "2" for GONE_HOME.
        a.mode = AttendanceModeType::GONE_HOME;
        a.tempCheck = QStringLiteral("37.1");
        a.remarks = QStringLiteral("Picked up by 'Gran'");
        QCOMPARE(AttendanceModel::valueOf(a, AttendanceLog::MODE), QStringLiteral("2"));
        QCOMPARE(AttendanceModel::valueOf(a, AttendanceLog::TEMP_CHECK), QStringLiteral("37.1"));
        // The quotes in the remark come through as typed, with no escaping.
        QCOMPARE(AttendanceModel::valueOf(a, AttendanceLog::REMARKS), QStringLiteral("Picked up by 'Gran'"));
        // With nothing selected the value is an empty text, not "[]"; once an item is selected, it
        // is compact JSON in the log form.
        QCOMPARE(AttendanceModel::valueOf(a, AttendanceLog::VISUAL_CHECK), QString(QLatin1String("")));
        a.visualCheckListsSelected = QJsonArray{QJsonObject{{QStringLiteral("VC2"), QStringLiteral("Cough")}}};
        QCOMPARE(AttendanceModel::valueOf(a, AttendanceLog::VISUAL_CHECK), QStringLiteral("[{\"VC2\":\"Cough\"}]"));
    }
};

LINTRA_TEST_MAIN(TestAttendanceRecords)
#include "TestAttendanceRecords.moc"
