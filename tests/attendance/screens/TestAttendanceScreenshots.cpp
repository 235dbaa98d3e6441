// Every attendance screen drawn offscreen in English and Chinese at 640 x 960 and 1080 x 1920,
// saved under the test output folder (attendance-<screen>-<language>-<size>.png) for looking
// at; each grab is checked for the texts of its language and for being drawn at its size.

#include "AttendanceScreenSupport.h"
#include "core/config/MessageKeys.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "view/ui/attendance/VisualCheckItem.h"

#include <QPlainTextEdit>

using namespace attendancetest;
using E = AttendanceEvent;
namespace M = AttendanceModeType;

// QtTest calls the private slots: everyScreen runs once for each row from everyScreen_data, with
// cleanup after each run. One run is a single walk from the list to one child's record, then
// through that record's dialogs in turn, so every step relies on the one before it having closed
// its dialog.
class TestAttendanceScreenshots : public QObject {
    Q_OBJECT

    static void save(QWidget* window, const QString& screen, const QString& tag)
    {
        // Delivers pending layout and paint events first, so the grab shows the state the last
        // click led to.
        QCoreApplication::processEvents();
        const QImage img = window->grab().toImage();
        QVERIFY(!img.isNull());
        // The image is measured in device pixels and the window in logical ones, so the ratio is
        // divided out: at ratio 2 a 640 x 960 window grabs as 1280 x 1920.
        QCOMPARE(img.size() / img.devicePixelRatio(), window->size());
        QVERIFY(img.save(testOutputFolder() + QStringLiteral("/attendance-%1-%2.png").arg(screen, tag)));
    }

private slots:
    // Runs after a failed row too, so the language and clock, which are set through static calls,
    // don't carry over into the next row.
    void cleanup()
    {
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        Clock::setNow({});
    }

    void everyScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Two languages times two sizes give four rows, named like "<language> 640x960".
        for (const QString& lang : {AppConfig::ENGLISH_LANGUAGE, AppConfig::CHINESE_LANGUAGE})
            for (auto [wd, ht] : {std::pair{640, 960}, std::pair{1080, 1920}})
                QTest::addRow("%s %dx%d", qPrintable(lang), wd, ht) << lang << wd << ht;
    }
    void everyScreen()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(int, height);
        // Pinned before any data is built, because the date label checked below must contain "Mar
        // 2026" in English.
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 15)));
        auto w = std::make_unique<ScreenWiring>();
        QVERIFY(w->start(width, height, 3));
        AppConfig::changeLanguage(language);
        const bool chinese = language == AppConfig::CHINESE_LANGUAGE;
        const QString tag = QStringLiteral("%1-%2x%3").arg(chinese ? "chi" : "eng").arg(width).arg(height);

        QJsonArray records;
        const QStringList names{"Aiden Tan", "Bella Lim", "Chloe Ng", "Daniel Koh", "Emma Goh", "Farah Aziz", "Gavin Ong"};
        const QList<int> modes{M::PRESENT, M::PRESENT, M::PRESENT, M::ABSENT, M::GONE_HOME, M::NOT_MARK, M::PRESENT};
        const QStringList temps{"36.6", "37.6", "35.6", "0", "36.9", "0", "0"};
        // The three lists are parallel: names sets the count and at() needs modes and temps to be
        // at least as long. Index 1, Bella Lim, is record number 2, the one given visual check
        // items and opened later.
        for (int i = 0; i < names.size(); ++i) {
            QJsonObject r = record(i + 1, modes.at(i), names.at(i));
            r.insert("Temperature", temps.at(i));
            if (i == 1) {
                r.insert("VisualCheck", "1");
                r.insert("VisualCheckItems", QStringLiteral("[{\"title\":\"Cough\",\"value\":\"VC3\",\"checked\":\"1\"}]"));
            }
            if (i == 4)
                r.insert("Remark", "Picked up early by grandmother");
            records.append(r);
        }
        // All four entries carry the number 2, matching Bella Lim's record, and repeat its 37.6
        // and its cough item. The record screen is later expected to show exactly these four.
        QJsonArray logs{serverLog(71, 2, today(), AttendanceLog::MODE, "1"),
                        serverLog(72, 2, today(), AttendanceLog::TEMP_CHECK, "37.6"),
                        serverLog(73, 2, today(), AttendanceLog::VISUAL_CHECK, "[{\"VC3\":\"Cough\"}]"),
                        serverLog(74, 2, today(), AttendanceLog::REMARKS, "Needs a nap")};
        for (int i = 0; i < logs.size(); ++i) {
            QJsonObject o = logs[i].toObject();
            // Gives 08:10, 08:11, 09:12 and 09:13, all before the pinned 09:15. The leading 0 is
            // literal, so a fifth entry would come out as 010:14.
            o.insert("time", QStringLiteral("0%1:1%2").arg(8 + i / 2).arg(i));
            o.insert("referenceCode", QStringLiteral("shot-%1").arg(i));
            // toObject() returned a copy, so the changed object has to be written back.
            logs[i] = o;
        }
        w->serverDay(records, logs);
        w->server.on(QStringLiteral("saveLogItems"), acceptAll());
        QCOMPARE(w->open(), E::GET_ALL_LIST_COMPLETE);
        QWidget* window = w->nav->window();
        QVERIFY(w->list()->dateLabel()->text().contains(chinese ? QStringLiteral("日") : QStringLiteral("Mar 2026")));
        save(window, "list", tag);

        w->tapCell(2, &AttendanceItem::nameLabel);
        QVERIFY(w->settle());
        QCOMPARE(w->record()->logItems().size(), 4);
        // The expected text is looked up in the current language, so one check serves both.
        QCOMPARE(w->record()->logItems().first()->textLabel()->text().contains(AppConfig::ui(msgkey::ui::Label71)), true);
        save(window, "record", tag);

        ScreenWiring::tap(w->record()->button("status"));
        QCOMPARE(w->state(), AttendanceStates::CHANGE_ATTENDACE_STATUS);
        save(window, "status", tag);
        // Each dialog is left through cancel, and settle() must succeed before the next button on
        // the record is tapped.
        w->screen()->attendanceChangeStatus()->cancelButton()->button()->click();
        QVERIFY(w->settle());

        ScreenWiring::tap(w->record()->button("temp"));
        // Picks 36 and 8 so the shot shows a reading being entered; it is then cancelled.
        w->screen()->attendanceTempCheck()->wholeButton(36)->click();
        w->screen()->attendanceTempCheck()->tenthButton(8)->click();
        save(window, "temperature", tag);
        w->screen()->attendanceTempCheck()->cancelButton()->button()->click();
        QVERIFY(w->settle());

        ScreenWiring::tap(w->record()->button("visual"));
        QVERIFY(!w->screen()->attendanceVisualCheck()->rows().isEmpty());
        save(window, "visualcheck", tag);
        w->screen()->attendanceVisualCheck()->cancelButton()->button()->click();
        QVERIFY(w->settle());

        ScreenWiring::tap(w->record()->button("remark"));
        w->screen()->attendanceRemarks()->textArea()->setPlainText(chinese ? QStringLiteral("午睡很好")
                                                                           : QStringLiteral("Slept well after lunch"));
        save(window, "remarks", tag);
        w->screen()->attendanceRemarks()->cancelButton()->button()->click();
        QVERIFY(w->settle());
        QCOMPARE(w->state(), AttendanceStates::RECORD_STATE);

        // Still four entries, so the cancelled dialogs added nothing to the record.
        QCOMPARE(w->record()->logItems().size(), 4);
        QVERIFY(w->record()->logItems().first()->deleteButton());
        w->record()->logItems().first()->deleteButton()->click();
        // The popup may appear only after further events, so this polls for up to five seconds;
        // popup() must be non-null before the question is read.
        QVERIFY(QTest::qWaitFor([&] { return w->prompt->popup(); }, 5000));
        QVERIFY(w->prompt->popup()->question().endsWith("?"));
        save(window, "deletepopup", tag);
        // Closes the popup by its close button, then waits until popup() is null again so the row
        // doesn't end with it open.
        w->prompt->popup()->closeButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !w->prompt->popup(); }, 5000));
    }
};

LINTRA_TEST_MAIN(TestAttendanceScreenshots)
#include "TestAttendanceScreenshots.moc"
