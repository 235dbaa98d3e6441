/*
 * Tests DateBar against a fixed today: single-day steps, bounds, the two buttons, a switch that
 * turns navigation off, the label in two languages and the picker popup. A test that needs a bar
 * builds its own and hands it today first, then any bounds, then a date. The signal spies show
 * that a date set from code is silent, while a step or a pick in the calendar emits dateChanged.
 * The selected language outlives a single test, so the label test switches back to English at its
 * end.
 */
#include "WidgetFixtures.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/pickers/Calendar.h"
#include "view/ui/custom/popups/DatePickerPopup.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// Fixed, so no expected value hangs on the machine's clock. Being in December, it also makes
// January a month with no day up to TODAY, which the picker test relies on.
const QDate TODAY(2026, 12, 28);

// Collects the first argument of each recorded emission in order, so one comparison checks both
// how many signals came and which days they carried.
QList<QDate> datesOf(const QSignalSpy& spy)
{
    QList<QDate> out;
    for (const QList<QVariant>& args : spy)
        out.append(args.at(0).toDate());
    return out;
}

}  // namespace

class TestDateBar : public QObject {
    Q_OBJECT
    Sandbox box_;

private Q_SLOTS:
    // A failed check here makes Qt Test skip the test functions, so texts or a sheet that did not
    // load are reported once.
    void initTestCase()
    {
        QVERIFY(WidgetFixtures::loadTexts(box_));
        QVERIFY(WidgetFixtures::loadSheet());
    }
    void init() { ScreenManager::init(960, 640, 960, 640); }

    void stepsOneCalendarDay_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<QDate>("to");
        QTest::newRow("into February") << QDate(2026, 1, 31) << 1 << QDate(2026, 2, 1);
        QTest::newRow("back into January") << QDate(2026, 2, 1) << -1 << QDate(2026, 1, 31);
        QTest::newRow("into a new year") << QDate(2025, 12, 31) << 1 << QDate(2026, 1, 1);
        QTest::newRow("back into the old year") << QDate(2026, 1, 1) << -1 << QDate(2025, 12, 31);
        QTest::newRow("back to a leap day") << QDate(2024, 3, 1) << -1 << QDate(2024, 2, 29);
        QTest::newRow("past a leap day") << QDate(2024, 2, 29) << 1 << QDate(2024, 3, 1);
        QTest::newRow("back past a short February") << QDate(2023, 3, 1) << -1 << QDate(2023, 2, 28);
        // Where clocks go forward on 29 March 2026 that day lasts 23 hours; the step must still
        // move the date by exactly one. In other time zones this is an ordinary step.
        QTest::newRow("over a clock change") << QDate(2026, 3, 29) << 1 << QDate(2026, 3, 30);
    }
    void stepsOneCalendarDay()
    {
        QFETCH(QDate, from);
        QFETCH(int, step);
        QFETCH(QDate, to);
        DateBar bar;
        bar.setToday(TODAY);
        QVERIFY(bar.setDate(from));
        QSignalSpy changes(&bar, &DateBar::dateChanged);
        if (step < 0)
            bar.previousDay();
        else
            bar.nextDay();
        QCOMPARE(bar.date(), to);
        // A list of exactly one day: a second emission for the same step would fail here as well.
        QCOMPARE(datesOf(changes), QList<QDate>{to});
        // The expected text comes from labelFor itself, so this checks only that the bar uses it
        // for the new day; labelsTheDay pins the wording.
        QCOMPARE(bar.text(), DateBar::labelFor(to, TODAY));
    }

    void refusesDaysOutsideTheCallersBounds()
    {
        DateBar bar;
        bar.setToday(TODAY);
        // Both bounds are inclusive: TODAY is accepted just below, and 1 December is reached by a
        // step further down.
        bar.setBounds(QDate(2026, 12, 1), TODAY);
        QVERIFY(bar.setDate(TODAY));
        QSignalSpy changes(&bar, &DateBar::dateChanged);

        // Three refusals: a day past the last bound, a day before the first, and a null date. Each
        // returns false and leaves the day shown and the spy untouched.
        QVERIFY(!bar.setDate(TODAY.addDays(1)));
        QVERIFY(!bar.setDate(QDate(2026, 11, 30)));
        QVERIFY(!bar.setDate(QDate()));
        QCOMPARE(bar.date(), TODAY);
        QVERIFY(!bar.nextButton()->enabled());
        QVERIFY(bar.previousButton()->enabled());
        bar.nextDay();  // at the last day
        QCOMPARE(bar.date(), TODAY);
        QVERIFY(changes.isEmpty());

        QVERIFY(bar.setDate(QDate(2026, 12, 2)));
        bar.previousDay();
        QCOMPARE(bar.date(), QDate(2026, 12, 1));
        QVERIFY(!bar.previousButton()->enabled());
        QVERIFY(bar.nextButton()->enabled());
        bar.previousDay();
        QCOMPARE(bar.date(), QDate(2026, 12, 1));
        // The accepted setDate to 2 December is missing because it emits nothing. Only the step
        // from 2 to 1 December is reported; the step refused at the first bound adds no entry.
        QCOMPARE(datesOf(changes), QList<QDate>{QDate(2026, 12, 1)});

        // Narrower bounds pull the day shown inside them; open bounds let it go anywhere.
        bar.setBounds(QDate(2026, 12, 10), QDate(2026, 12, 20));
        // The bar stood on 1 December, before the new first bound of the 10th, so it moves to the
        // nearest day allowed.
        QCOMPARE(bar.date(), QDate(2026, 12, 10));
        // A null date leaves that side open.
        bar.setBounds(QDate(), QDate());
        QVERIFY(bar.setDate(QDate(1999, 1, 1)));
        QVERIFY(bar.previousButton()->enabled() && bar.nextButton()->enabled());
    }

    void theButtonsStepAndADisabledButtonIgnoresTaps()
    {
        DateBar bar;
        bar.setToday(TODAY);
        bar.setBounds(QDate(), TODAY);
        bar.setDate(TODAY.addDays(-1));
        QSignalSpy changes(&bar, &DateBar::dateChanged);
        // The clicks below go to the icon inside the button, and QTest needs a real widget to send
        // them to.
        QVERIFY(bar.nextButton()->icon());
        QTest::mouseClick(bar.nextButton()->icon(), Qt::LeftButton);
        QCOMPARE(bar.date(), TODAY);
        QVERIFY(!bar.nextButton()->enabled());
        QTest::mouseClick(bar.nextButton()->icon(), Qt::LeftButton);
        QCOMPARE(bar.date(), TODAY);
        QTest::mouseClick(bar.previousButton()->icon(), Qt::LeftButton);
        QCOMPARE(bar.date(), TODAY.addDays(-1));
        // Three clicks but two signals: forward to the 28th and back to the 27th. The click on the
        // disabled button counts for nothing.
        QCOMPARE(changes.size(), 2);
    }

    void navigationOffWhileADayLoads()
    {
        DateBar bar;
        bar.setToday(TODAY);
        bar.setBounds(QDate(), TODAY);
        bar.setDate(QDate(2026, 12, 20));
        QSignalSpy changes(&bar, &DateBar::dateChanged);
        bar.setNavigationEnabled(false);
        QVERIFY(!bar.previousButton()->enabled());
        QVERIFY(!bar.nextButton()->enabled());
        // Called directly, past the disabled buttons, so the methods must check the switch
        // themselves. The 20th has free days on both sides, so no bound could be what stops them.
        bar.previousDay();
        bar.nextDay();
        bar.openPicker();
        QVERIFY(!bar.picker());
        QCOMPARE(bar.date(), QDate(2026, 12, 20));
        QVERIFY(changes.isEmpty());
        bar.setNavigationEnabled(true);
        QVERIFY(bar.previousButton()->enabled());
        QVERIFY(bar.nextButton()->enabled());
        bar.setDate(TODAY);
        // Turning navigation back on must work out each button from the bounds again, not simply
        // enable both.
        bar.setNavigationEnabled(false);
        bar.setNavigationEnabled(true);
        QVERIFY(!bar.nextButton()->enabled());  // the bound still holds
    }

    void labelsTheDay()
    {
        // Yesterday gets no word of its own; only a day equal to the second argument is labelled
        // as today.
        QCOMPARE(DateBar::labelFor(QDate(2026, 12, 27), TODAY), QStringLiteral("27-Dec-26"));
        QCOMPARE(DateBar::labelFor(QDate(2026, 3, 5), TODAY), QStringLiteral("05-Mar-26"));
        QCOMPARE(DateBar::labelFor(TODAY, TODAY), QStringLiteral("Today (28-Dec-26)"));
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        // Waits with the event loop running until the switch has taken hold, so the labels below
        // are read in the new language.
        QTRY_COMPARE(AppConfig::selectedLanguage(), AppConfig::CHINESE_LANGUAGE);
        // The day is not padded here, 5 and not 05, unlike the English form above.
        QCOMPARE(DateBar::labelFor(QDate(2026, 3, 5), TODAY), QStringLiteral("5日3月26年"));
        QCOMPARE(DateBar::labelFor(TODAY, TODAY), QStringLiteral("今天 (28日12月26年)"));
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QTRY_COMPARE(AppConfig::selectedLanguage(), AppConfig::ENGLISH_LANGUAGE);
    }

    void aTapOnTheDatePicksADayInsideTheBounds()
    {
        QWidget window;
        window.resize(640, 960);
        auto* bar = new DateBar(&window);
        bar->setGeometry(0, 0, 640, 100);
        bar->setToday(TODAY);
        bar->setBounds(QDate(2026, 11, 15), TODAY);
        bar->setDate(QDate(2026, 12, 20));
        window.show();
        QSignalSpy changes(bar, &DateBar::dateChanged);

        QTest::mouseClick(bar->dateLabel(), Qt::LeftButton);
        // A QPointer turns null when the popup is deleted, which is how the checks below see that
        // it is gone.
        QPointer<DatePickerPopup> popup = bar->picker();
        QVERIFY(popup);
        QVERIFY(popup->isOpen());
        Calendar* calendar = popup->calendar();
        QCOMPARE(popup->title(), QStringLiteral("Dec 2026"));
        QCOMPARE(calendar->selectedDate().date(), QDate(2026, 12, 20));
        QVERIFY(!popup->nextMonthButton()->enabled());  // January holds no day inside
        QVERIFY(calendar->isSelectable(TODAY));
        QVERIFY(!calendar->isSelectable(TODAY.addDays(1)));
        // Called directly, past the disabled button: the method refuses the month too, and the
        // title stays.
        popup->nextMonth();
        QCOMPARE(popup->title(), QStringLiteral("Dec 2026"));

        popup->previousMonth();
        QCOMPARE(popup->title(), QStringLiteral("Nov 2026"));
        QVERIFY(!popup->previousMonthButton()->enabled());
        QVERIFY(popup->nextMonthButton()->enabled());
        QVERIFY(!calendar->isSelectable(QDate(2026, 11, 14)));
        QVERIFY(calendar->isSelectable(QDate(2026, 11, 15)));
        // A tap on a day before the first bound is refused; one inside picks it and closes.
        const auto cellOf = [&](int day) { return calendar->cellRect(calendar->firstDayIndex() + day - 1).center(); };
        // The cell of a day is the cell of day 1 plus day - 1, so the 3rd lies two cells after the
        // 1st. It comes before the bound of the 15th.
        QTest::mouseClick(calendar, Qt::LeftButton, {}, cellOf(3));
        QVERIFY(popup && popup->isOpen());
        QVERIFY(changes.isEmpty());
        QTest::mouseClick(calendar, Qt::LeftButton, {}, cellOf(16));
        QCOMPARE(bar->date(), QDate(2026, 11, 16));
        QCOMPARE(datesOf(changes), QList<QDate>{QDate(2026, 11, 16)});
        // The popup may be deleted only after the click returns, so this waits instead of checking
        // once.
        QTRY_VERIFY(!popup);

        // The close button closes without a change.
        bar->openPicker();
        popup = bar->picker();
        QVERIFY(popup && popup->closeButton());
        QTest::mouseClick(popup->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!popup);
        QCOMPARE(bar->date(), QDate(2026, 11, 16));
        // Still the one signal from picking the 16th.
        QCOMPARE(changes.size(), 1);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp and not in a
// header.
LINTRA_TEST_MAIN(TestDateBar)
#include "TestDateBar.moc"
