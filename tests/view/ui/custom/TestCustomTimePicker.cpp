/*
 * Drives a time picker made of an hour wheel and a minute wheel, with presets set in code and key
 * presses sent to the wheels. A preset picks an entry on each wheel by its text and becomes the
 * time that later moves are compared with. The wheels' selection is read back as hour and minute,
 * or with the clock's seconds added. Moves by key raise the change signal, presets do not. The
 * last test covers layout: the wheels' maximum height follows from the height their container has
 * been given.
 */
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"
#include "view/ui/custom/pickers/SpinnerList.h"

#include <QFrame>
#include <QRegularExpression>
#include <QSignalSpy>

class TestCustomTimePicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row; design and screen sizes are equal, so the pixel
    // heights in the cap table hold unscaled.
    void init() { ScreenManager::init(960, 640, 960, 640); }

    void wheelsHoldTheHoursAndTheMinutes()
    {
        CustomTimePicker picker;
        QCOMPARE(picker.hourList->count(), 24);
        QCOMPARE(picker.minuteList->count(), 60);
        // An entry is a map with a label and a data text, both padded to two digits; presets must
        // use that form to match.
        QCOMPARE(picker.hourList->entryAt(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("00"));
        QCOMPARE(picker.hourList->entryAt(23).toMap().value(QStringLiteral("data")).toString(), QStringLiteral("23"));
        QCOMPARE(picker.minuteList->entryAt(59).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("59"));
    }

    void presetsTheGivenTexts_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two digits") << "08"
                                    << "30"
                                    << "08:30";
        QTest::newRow("the last entries") << "23"
                                          << "59"
                                          << "23:59";
        QTest::newRow("the first entries") << "00"
                                           << "00"
                                           << "00:00";
        // Texts are matched, not parsed as numbers: "8" is not "08", so the wheel falls back to
        // its first entry.
        QTest::newRow("one digit is no entry") << "8"
                                               << "5"
                                               << "00:00";
        // Past the end also gives the first entry; it is not clamped to 23 and 59.
        QTest::newRow("past the last entry") << "24"
                                             << "60"
                                             << "00:00";
        QTest::newRow("negative") << "-1"
                                  << "-01"
                                  << "00:00";
        // Each wheel is matched on its own: "7" drops the hour to 00 while "45" still stands.
        QTest::newRow("hour only wrong") << "7"
                                         << "45"
                                         << "00:45";
    }
    void presetsTheGivenTexts()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, shown);
        CustomTimePicker picker;
        // The spy is attached before the preset, so a signal raised by it would be counted.
        QSignalSpy changes(&picker, &CustomTimePicker::changed);
        picker.setCurrentData(hour, minute);
        QCOMPARE(picker.selectedHourAndMinutes(), shown);
        QVERIFY(!picker.timeChanged());
        QCOMPARE(changes.size(), 0);  // values set in code raise no change
    }

    void anEmptyTextIsTheClock()
    {
        CustomTimePicker picker;
        const QTime before = QTime::currentTime();
        picker.setCurrentData(QString(), QStringLiteral("07"));
        const QTime after = QTime::currentTime();
        const int hour = picker.hourList->selectedIndex();
        // The hour may turn between the two clock readings, so either one is accepted.
        QVERIFY(hour == before.hour() || hour == after.hour());
        QCOMPARE(picker.minuteList->selectedIndex(), 7);
        // Without arguments both wheels take the clock, which replaces the 07 set above.
        picker.setCurrentData();
        const int minute = picker.minuteList->selectedIndex();
        const QTime later = QTime::currentTime();
        QVERIFY(minute == after.minute() || minute == later.minute());
    }

    void theUsersMovesChangeTheTimeUntilMovedBack()
    {
        CustomTimePicker picker;
        picker.setCurrentData(QStringLiteral("08"), QStringLiteral("30"));
        QSignalSpy changes(&picker, &CustomTimePicker::changed);
        QTest::keyClick(picker.minuteList, Qt::Key_Down);
        QCOMPARE(picker.selectedHourAndMinutes(), QStringLiteral("08:31"));
        QVERIFY(picker.timeChanged());
        QCOMPARE(changes.size(), 1);
        QTest::keyClick(picker.minuteList, Qt::Key_Up);
        // The comparison is with the preset 08:30, not with the previous position, so going back
        // clears the change.
        QVERIFY(!picker.timeChanged());
        QTest::keyClick(picker.hourList, Qt::Key_Up);
        QCOMPARE(picker.selectedHourAndMinutes(), QStringLiteral("07:30"));
        QVERIFY(picker.timeChanged());
        // Three key presses, three signals: the move back to 08:30 counts too, although it left
        // the time unchanged.
        QCOMPARE(changes.size(), 3);
        // A new preset is the new reference.
        picker.setCurrentData(QStringLiteral("07"), QStringLiteral("30"));
        // The wheels already stood at 07:30, so only the reference moved here.
        QVERIFY(!picker.timeChanged());
        // The wheels stop at their ends.
        QTest::keyClick(picker.hourList, Qt::Key_End);
        QTest::keyClick(picker.hourList, Qt::Key_Down);
        QTest::keyClick(picker.minuteList, Qt::Key_Home);
        QTest::keyClick(picker.minuteList, Qt::Key_Up);
        // Wheels that wrapped round would read 00:59 instead.
        QCOMPARE(picker.selectedHourAndMinutes(), QStringLiteral("23:00"));
    }

    void selectedTimeCarriesTheClocksSeconds()
    {
        CustomTimePicker picker;
        picker.setCurrentData(QStringLiteral("14"), QStringLiteral("05"));
        const int before = QTime::currentTime().second();
        const QString time = picker.selectedTime();
        const int after = QTime::currentTime().second();
        QVERIFY2(QRegularExpression(QStringLiteral("^14:05:\\d\\d$")).match(time).hasMatch(), qPrintable(time));
        // Skips the six characters of "14:05:"; the seconds are compared for equality, since they
        // can pass from 59 to 0 between the readings.
        const int seconds = time.mid(6).toInt();
        QVERIFY(seconds == before || seconds == after);
        QCOMPARE(picker.selectedHourAndMinutes(), QStringLiteral("14:05"));
    }

    void capsTheWheelsByTheContainersHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("cap");
        // The row names give a fifth of the height: 250 / 5 = 50 is the last tested value with cap
        // 60, and 255 / 5 = 51 already gets 80.
        QTest::newRow("h 50") << 250 << 60;
        QTest::newRow("h 51") << 255 << 80;
        QTest::newRow("h 80") << 400 << 80;
        QTest::newRow("h 100") << 500 << 105;
        QTest::newRow("h 101") << 505 << 165;
        QTest::newRow("h 165") << 825 << 165;
        QTest::newRow("h 166") << 830 << 195;
    }
    void capsTheWheelsByTheContainersHeight()
    {
        QFETCH(int, height);
        QFETCH(int, cap);
        CustomTimePicker picker;
        picker.resize(300, height);
        picker.show();
        QCoreApplication::processEvents();
        // The container must have its laid-out height before the cap is worked out from it, hence
        // the show and the event processing first.
        QCOMPARE(picker.spinnerListsContainer->height(), height);
        picker.updateContainerHeight();
        QCOMPARE(picker.hourList->maximumHeight(), cap);
        QCOMPARE(picker.minuteList->maximumHeight(), cap);
        QCOMPARE(picker.spinnerListsContainer->maximumHeight(), cap);
    }
};

LINTRA_TEST_MAIN(TestCustomTimePicker)
#include "TestCustomTimePicker.moc"
