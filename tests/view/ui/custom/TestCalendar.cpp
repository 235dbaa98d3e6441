/*
 * Checks the month calendar's cell layout, its stepping through months and years, the rules for
 * which days can be tapped, and the event a tap sends. Calendars are built through one helper that
 * passes in the current date, so results do not depend on the day the suite runs. The tests then
 * read the state of single cells, or collect the tappable days into a list and compare it with an
 * expected range. Screen scale and language are global: the scale is reset before every test, and
 * the language is switched back by the test that changes it.
 */
#include "WidgetFixtures.h"
#include "framework/EventDispatcher.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/pickers/Calendar.h"
#include "view/ui/custom/pickers/CalendarEvent.h"

namespace {

// Far after every month the tests show: no day is after today.
const QDateTime LATER(QDate(2200, 1, 28), QTime(12, 0));

// A calendar of 7 cells 60 wide and a grid 360 high (rows of 60), opened at a month.
std::unique_ptr<Calendar> calendarAt(const QDate& shown, const QDateTime& today = LATER, const QDateTime& selected = {},
                                     bool onlyToday = false, bool onlySelected = false)
{
    // The selected date comes before the shown month here, the reverse of the helper's own order.
    // A grid of 360 over six rows gives rows of 60, the same as the cell width.
    return std::make_unique<Calendar>(360, QString(), 15, 60, selected, shown, onlyToday, onlySelected, today);
}

// The days of the shown month that a tap chooses.
QList<int> tappableDays(const Calendar& c)
{
    QList<int> days;
    // Cells are visited in grid order, so the days come out ascending and can be compared directly
    // with range().
    for (int i = 0; i < Calendar::CELLS; ++i)
        if (c.cellAt(i).tappable)
            days.append(c.cellAt(i).day);
    return days;
}

// Both ends are included, and the list is empty when from is greater than to.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out.append(i);
    return out;
}

// Day 1 sits at firstDayIndex, hence the - 1. In March 2026, which starts at index 7, day 3 is
// cell 9. The click is sent whether or not the cell is tappable, so greyed days can be tried too.
void tapDay(Calendar& c, int day) { QTest::mouseClick(&c, Qt::LeftButton, {}, c.cellRect(c.firstDayIndex() + day - 1).center()); }

}  // namespace

class TestCalendar : public QObject {
    Q_OBJECT
    Sandbox box_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(WidgetFixtures::loadTexts(box_)); }
    // Runs before each test and each data row, and so undoes the scale 2 that placesCellsOnTheGrid
    // sets.
    void init() { ScreenManager::init(960, 640, 960, 640); }

    void placesDayOneByTheFirstWeekdayAndCountsTheMonthsDays_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("firstIndex");
        QTest::addColumn<int>("days");
        // A month starting on a Sunday leaves the first row empty.
        QTest::newRow("Mar 2020, Sunday") << QDate(2020, 3, 1) << 7 << 31;
        // The index of day 1 equals the ISO weekday, Monday 1 to Sunday 7. The columns start with
        // Sunday, so Monday falls in the second column, and Sunday goes to index 7, the start of
        // the second row, never to 0.
        QTest::newRow("Jun 2020, Monday") << QDate(2020, 6, 1) << 1 << 30;
        QTest::newRow("Aug 2026, Saturday") << QDate(2026, 8, 1) << 6 << 31;
        QTest::newRow("Feb 2024, leap") << QDate(2024, 2, 1) << 4 << 29;
        QTest::newRow("Feb 2000, leap by 400") << QDate(2000, 2, 1) << 2 << 29;
        QTest::newRow("Feb 2100, not leap by 100") << QDate(2100, 2, 1) << 1 << 28;
        QTest::newRow("Feb 2023") << QDate(2023, 2, 1) << 3 << 28;
        QTest::newRow("Sep 2019") << QDate(2019, 9, 1) << 7 << 30;
    }
    void placesDayOneByTheFirstWeekdayAndCountsTheMonthsDays()
    {
        QFETCH(QDate, month);
        QFETCH(int, firstIndex);
        QFETCH(int, days);
        auto c = calendarAt(month);
        QCOMPARE(c->firstDayIndex(), firstIndex);
        QCOMPARE(c->daysInShownMonth(), days);
        QCOMPARE(c->cellAt(firstIndex).day, 1);
        QCOMPARE(c->cellAt(firstIndex + days - 1).day, days);
        QVERIFY(firstIndex + days - 1 <= 37);  // six rows always hold the month
        for (int i = 0; i < Calendar::CELLS; ++i) {
            const bool inMonth = i >= firstIndex && i < firstIndex + days;
            // Cells outside the month carry day 0 and are paler. With March 2020, index 7 gives 7
            // - 7 + 1 = 1 and index 37 gives 31, while cells 0 to 6 and 38 to 41 are blank.
            QCOMPARE(c->cellAt(i).day, inMonth ? i - firstIndex + 1 : 0);
            QCOMPARE(c->cellAt(i).opacity, inMonth ? 1.0 : 0.8);
            // Holds because today is LATER here; with today inside the shown month, the days after
            // it would not be tappable.
            QCOMPARE(c->cellAt(i).tappable, inMonth);
        }
    }

    void stepsAcrossYearEnds()
    {
        auto c = calendarAt(QDate(2020, 1, 15));
        QCOMPARE(c->currentMonthYear(), QStringLiteral("Jan 2020"));
        c->previousMonth();
        // Months are counted from 0, so December is 11, unlike QDate, where it is 12.
        QCOMPARE(c->currentMonth(), 11);
        QCOMPARE(c->currentYear(), 2019);
        QCOMPARE(c->currentMonthYear(), QStringLiteral("Dec 2019"));
        QCOMPARE(c->daysInShownMonth(), 31);
        c->nextMonth();
        c->nextMonth();
        QCOMPARE(c->currentMonthYear(), QStringLiteral("Feb 2020"));
        QCOMPARE(c->daysInShownMonth(), 29);
        // The month stays and the day count is worked out again for the new year: February goes
        // from 29 days to 28.
        c->nextYear();
        QCOMPARE(c->currentMonthYear(), QStringLiteral("Feb 2021"));
        QCOMPARE(c->daysInShownMonth(), 28);
        c->previousYear();
        c->previousYear();
        QCOMPARE(c->currentMonthYear(), QStringLiteral("Feb 2019"));

        auto d = calendarAt(QDate(2020, 12, 1));
        d->nextMonth();
        QCOMPARE(d->currentMonthYear(), QStringLiteral("Jan 2021"));
        QCOMPARE(d->firstDayIndex(), 5);  // 1 Jan 2021 was a Friday
    }

    void storedMonthShowsAtRefresh()
    {
        auto c = calendarAt(QDate(2020, 1, 1));
        // 2 is March, counted from 0. The setters just store their values, so month and year can
        // both be set before refresh() draws them together.
        c->setCurrentMonth(2);
        c->setCurrentYear(2020);
        QCOMPARE(c->firstDayIndex(), 3);  // nothing redrawn yet: still January
        c->refresh();
        QCOMPARE(c->firstDayIndex(), 7);
        QCOMPARE(c->currentMonthYear(), QStringLiteral("Mar 2020"));
    }

    void opensAtTheSelectedDateThenTheShownDateThenToday()
    {
        const QDateTime today(QDate(2026, 3, 10), QTime(9, 0));
        // All three dates are given and the selected one wins. The next check leaves it out and
        // gets the shown month, and the last passes an invalid QDate as well, which leaves today.
        QCOMPARE(calendarAt(QDate(2025, 7, 1), today, QDateTime(QDate(2024, 5, 3), QTime(8, 0)))->currentMonthYear(),
                 QStringLiteral("May 2024"));
        QCOMPARE(calendarAt(QDate(2025, 7, 1), today)->currentMonthYear(), QStringLiteral("Jul 2025"));
        QCOMPARE(calendarAt(QDate(), today)->currentMonthYear(), QStringLiteral("Mar 2026"));
    }

    void marksTodayAndTheSelectedDayAndGreysWhatCannotBeChosen()
    {
        const QDateTime today(QDate(2026, 3, 10), QTime(9, 0));
        auto c = calendarAt(QDate(), today);
        QCOMPARE(tappableDays(*c), range(1, 10));  // days after today are grey
        // Looks up firstDayIndex on each call, so it stays right when the calendar moves to
        // another month.
        auto cell = [&](int day) { return c->cellAt(c->firstDayIndex() + day - 1); };
        QCOMPARE(cell(10).background, QColor(Calendar::TODAY_COLOUR));
        QCOMPARE(cell(9).background, QColor(Calendar::CELL_COLOUR));
        QCOMPARE(cell(11).background, QColor(Calendar::DISABLED_COLOUR));

        // No refresh() is needed: setting the selected date marks the cells again at once. The
        // colours have an order of precedence, seen in the steps below: disabled goes before
        // selected, and selected before today.
        c->setSelectedDate(QDateTime(QDate(2026, 3, 4), QTime(7, 0)));
        QCOMPARE(cell(4).background, QColor(Calendar::SELECTED_COLOUR));
        QCOMPARE(cell(10).background, QColor(Calendar::TODAY_COLOUR));
        c->setSelectedDate(QDateTime(today));
        QCOMPARE(cell(10).background, QColor(Calendar::SELECTED_COLOUR));  // also when it is today
        c->setSelectedDate(QDateTime(QDate(2026, 3, 20), QTime(7, 0)));
        QCOMPARE(cell(20).background, QColor(Calendar::DISABLED_COLOUR));  // selected but not choosable
        QCOMPARE(cell(10).background, QColor(Calendar::TODAY_COLOUR));

        c->previousMonth();  // another month: every day
        QCOMPARE(tappableDays(*c), range(1, 28));
        c->nextMonth();
        c->nextMonth();  // a month after today's: not today's month, so not greyed by today
        QCOMPARE(tappableDays(*c), range(1, 30));
    }

    void modesNarrowTheDays()
    {
        const QDateTime today(QDate(2026, 3, 10), QTime(9, 0));
        // The fourth argument is the only-today mode, which leaves the 10th as the sole choice.
        QCOMPARE(tappableDays(*calendarAt(QDate(), today, {}, true)), QList<int>{10});

        const QDateTime on15th(QDate(2026, 2, 15), QTime(8, 0));
        auto c = calendarAt(QDate(), today, on15th, false, true);
        QCOMPARE(c->currentMonthYear(), QStringLiteral("Feb 2026"));
        QCOMPARE(tappableDays(*c), QList<int>{15});
        // The mode compares the day of the month, not the full date, and the limit set by today
        // applies on top of it. In March the 15th matches but comes after the 10th, so nothing is
        // left.
        c->nextMonth();  // today's month, today the 10th: the 15th is after today
        QVERIFY(tappableDays(*c).isEmpty());
        c->previousMonth();
        c->previousMonth();
        QCOMPARE(tappableDays(*c), QList<int>{15});  // the day of the month in any month

        // The mode switched later shows at the next marking.
        auto d = calendarAt(QDate(2026, 1, 1), today, on15th);
        // The selected date decides the opening month, so this is February with 28 days and not
        // the January passed as the shown month.
        QCOMPARE(tappableDays(*d).size(), 28);
        // Unlike setSelectedDate, this stores the mode without marking the cells, so the old days
        // remain tappable until refresh().
        d->enableOnlySelectedDate(true);
        QCOMPARE(tappableDays(*d).size(), 28);
        d->refresh();
        QCOMPARE(tappableDays(*d), QList<int>{15});
    }

    void aRangeBoundsTheDays()
    {
        auto c = calendarAt(QDate(2026, 2, 1));
        // Both bounds are themselves selectable, and the change is marked at once.
        c->setSelectableRange(QDate(2026, 2, 5), QDate(2026, 2, 20));
        QCOMPARE(tappableDays(*c), range(5, 20));
        c->nextMonth();
        QVERIFY(tappableDays(*c).isEmpty());
        QVERIFY(!c->isSelectable(QDate(2026, 3, 1)));
        // An invalid QDate leaves that end open, so the range runs from 30 March to the end of the
        // month and beyond.
        c->setSelectableRange(QDate(2026, 3, 30), QDate());
        QCOMPARE(tappableDays(*c), range(30, 31));
    }

    void aTapSelectsTheDayAtTheTimeOfTheTap()
    {
        const QDateTime today(QDate(2026, 3, 10), QTime(9, 0));
        auto c = calendarAt(QDate(), today);
        c->show();
        QList<QDateTime> picked;
        // Registered before the tap, as the event is sent while the click is being handled. The
        // handler refers to the local list, so it must not outlive this test.
        EventDispatcher::of(c.get())->listen<CalendarEvent>(CalendarEvent::SELECT_CALENDAR_DATE, this,
                                                            [&](const CalendarEvent& e) { picked.append(e.date); });
        const QTime before = QTime::currentTime();
        tapDay(*c, 3);
        const QTime after = QTime::currentTime();
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.at(0).date(), QDate(2026, 3, 3));
        // The lower bound drops the milliseconds of before, allowing for a date kept in whole
        // seconds. If before is 10:00:05.730 and the tap stores 10:00:05.000, a plain comparison
        // would fail although the tap came later.
        QVERIFY(picked.at(0).time() >= before.addMSecs(-before.msec()) && picked.at(0).time() <= after);
        QCOMPARE(c->selectedDate(), picked.at(0));
        QCOMPARE(c->cellAt(c->firstDayIndex() + 2).background, QColor(Calendar::SELECTED_COLOUR));

        tapDay(*c, 12);                                                           // after today
        // 1 March 2026 is a Sunday, so the whole first row is blank and cell 0 has no day to
        // choose.
        QTest::mouseClick(c.get(), Qt::LeftButton, {}, c->cellRect(0).center());  // before day 1
        QTest::mouseClick(c.get(), Qt::LeftButton, {}, c->weekdayRect(2).center());
        // Still one event: the greyed day, the blank cell and the weekday heading were all
        // ignored.
        QCOMPARE(picked.size(), 1);
        QCOMPARE(c->selectedDate().date(), QDate(2026, 3, 3));
    }

    void placesCellsOnTheGrid()
    {
        // The cell width and grid height handed to the calendar are screen pixels: at scale 2 the
        // cells are still 60 wide, below a weekday row 90 high.
        ScreenManager::init(1920, 1280, 960, 640);  // scale 2
        auto c = calendarAt(QDate(2020, 3, 1));
        QCOMPARE(c->weekdayRect(3), QRect(180, 0, 60, 90));
        QCOMPARE(c->cellRect(0), QRect(0, 90, 60, 60));
        // 41 = 5 * 7 + 6, the last cell: row 5 and column 6, so x = 6 * 60 = 360.
        QCOMPARE(c->cellRect(41), QRect(360, 90 + 5 * 60, 60, 60));
        QCOMPARE(c->size(), QSize(420, 90 + 360));
        QCOMPARE(c->weekdayNames().first(), QStringLiteral("Sun"));
    }

    void chineseNames()
    {
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        // The change may not have taken effect when changeLanguage returns, so this keeps the
        // event loop running until it has. A calendar built earlier could pick up the English
        // names.
        QTRY_COMPARE(AppConfig::selectedLanguage(), AppConfig::CHINESE_LANGUAGE);
        auto c = calendarAt(QDate(2020, 3, 1));
        QCOMPARE(c->currentMonthYear(), QStringLiteral("三月 2020"));
        QCOMPARE(c->weekdayNames().at(6), QStringLiteral("星期六"));
        // Ten steps from March 2020 cross the year's end and stop at January 2021.
        for (int i = 0; i < 10; ++i)
            c->nextMonth();
        QCOMPARE(c->currentMonthYear(), QStringLiteral("一月 2021"));
        // Switched back so that later tests find English names again.
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QTRY_COMPARE(AppConfig::selectedLanguage(), AppConfig::ENGLISH_LANGUAGE);
        // The names were chosen when the calendar was built.
        QCOMPARE(c->currentMonthYear(), QStringLiteral("一月 2021"));
    }
};

LINTRA_TEST_MAIN(TestCalendar)
#include "TestCalendar.moc"
