// The parent's card filled from a record: the logs in the record's order with no delete
// button, the child's code on today only.

#include "attendance/screens/AttendanceCardFeed.h"
#include "attendance/screens/AttendanceRecord.h"
#include "attendance_card/AttendanceParentView.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/Clock.h"
#include "core/util/ScreenManager.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"

#include <QLabel>
#include <QtTest>

// Each row of card_data builds a fresh card, fills it through AttendanceCardFeed::show and reads
// the result back from the widgets. No server is started.
class TestAttendanceCardFeed : public QObject {
    Q_OBJECT
    Sandbox box_;

    static Attendance record()
    {
        Attendance r;
        r.childId = 42;
        AttendanceLogList logs;
        // The times are out of order on purpose: a feed that sorted them either way would fail the
        // comparison in card().
        for (const char* t : {"09:00", "08:00", "10:00"}) {
            AttendanceLog l;
            l.action = AttendanceLog::REMARKS;
            l.time = QLatin1String(t);
            l.remark = QStringLiteral("at ") + QLatin1String(t);
            l.teacherId = 501;
            logs.append(l);
        }
        r.checkLog = logs;
        return r;
    }

private slots:
    void initTestCase()
    {
        box_.makeApplicationFolder(QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(AppConfig::loadNow());
        ScreenManager::init(960, 640, 960, 640);
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        // The same day that card() counts back from, so daysBack 0 is today for the feed whenever
        // the test is run.
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    }
    // The pinned time is static state, so it is replaced by a null time after the last case.
    void cleanupTestCase() { Clock::setNow({}); }

    void card_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<QString>("username");
        QTest::addColumn<bool>("useName");
        QTest::addColumn<QString>("code");
        // Codes are filled with zeros on the left to six characters: 42 becomes 000042 and abc
        // becomes 000abc.
        QTest::newRow("today, id") << 0 << "abc" << false << "000042";
        QTest::newRow("today, user name") << 0 << "abc" << true << "000abc";
        // The word "null" as a user name counts as having none, so the code falls back to the id
        // even with useName set.
        QTest::newRow("today, user name null") << 0 << "null" << true << "000042";
        // The code text is still set for a past day; only its image is left out.
        QTest::newRow("yesterday") << 1 << "" << false << "000042";
    }
    void card()
    {
        QFETCH(int, daysBack);
        QFETCH(QString, username);
        QFETCH(bool, useName);
        QFETCH(QString, code);
        AttendanceParentView card;
        auto child = std::make_shared<Child>();
        child->id = 42;
        child->name = QStringLiteral("Zoe Lim");
        child->username = username;
        AttendanceCardFeed::show(card, record(), QDate(2026, 3, 4).addDays(-daysBack), child, useName);
        QStringList times;
        for (QWidget* row : card.logRows()) {
            auto* item = qobject_cast<AttendanceLogItem*>(row);
            QVERIFY(item);
            // The parent's card must not offer deletion, so each row is checked, not just the
            // first.
            QVERIFY(!item->deleteButton());
            times << item->log().time;
        }
        QCOMPARE(times, (QStringList{"09:00", "08:00", "10:00"}));
        QCOMPARE(card.nameLabel()->text(), QStringLiteral("Zoe Lim"));
        QCOMPARE(card.codeText(), code);
        // The image must be there for daysBack 0 and null for 1; comparing the two conditions
        // covers both directions.
        QCOMPARE(card.codeImage().isNull(), daysBack != 0);
    }
};

LINTRA_TEST_MAIN(TestAttendanceCardFeed)
#include "TestAttendanceCardFeed.moc"
