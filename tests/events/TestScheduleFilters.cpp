// The calendar's plain rules: the events' time order, the month and category filters, the
// headers' choices in school-year order, and the reminder's one-day gate read in the
// server's zone whatever the device's.

#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "events/ScheduleFilters.h"
#include "support/SuiteMain.h"

#include <QtTest>

#include <ctime>

namespace {
// An event with just the fields the filters read. An empty dateTime makes an event without a date.
Schedule held(int id, const QString& dateTime, int category = 1)
{
    Schedule s;
    s.id = id;
    s.dateTime = dateTime;
    s.categoryId = category;
    return s;
}
// Reduces a result to its ids, so one comparison covers both which events were kept and their
// order.
QList<int> ids(const QList<Schedule>& list)
{
    QList<int> out;
    for (const Schedule& s : list)
        out << s.id;
    return out;
}
// Label41 holds the month names as one comma-separated text. Months count from 1 and the list from
// 0, so January is value(0); a number outside the list gives an empty string.
QString monthName(int m) { return AppConfig::ui(msgkey::ui::Label41).split(',').value(m - 1); }
}  // namespace

class TestScheduleFilters : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so the labels and month names the tests look up are loaded each
    // time.
    void init() { QVERIFY(AppConfig::loadNow()); }

    void schoolYearOrder_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("months");
        QTest::newRow("August") << 8 << QList<int>{8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("September") << 9 << QList<int>{9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("January") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("December") << 12 << QList<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // A start outside 1 to 12, such as 0 or 13, falls back to the calendar order from January.
        QTest::newRow("none sent yet") << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("out of range") << 13 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    }
    void schoolYearOrder()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, months);
        QCOMPARE(ScheduleFilters::schoolYearMonths(start), months);
    }

    // The header's months: ALL, then the months that hold an event, in school-year order.
    void availableMonths_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QList<int>>("shown");  // month numbers after ALL; empty: no header at all
        // The dates are deliberately out of order. Counted from September, October is at place 1,
        // January at 4 and July at 10, which gives the order shown.
        QTest::newRow("start 9: Oct, Jan, Jul")
            << 9 << QStringList{"2025-07-01 09:00:00", "2024-10-02 09:00:00", "2025-01-03 09:00:00"} << QList<int>{10, 1, 7};
        QTest::newRow("start 8: Jul comes last, Aug first")
            << 8 << QStringList{"2025-07-30 09:00:00", "2024-08-01 09:00:00"} << QList<int>{8, 7};
        QTest::newRow("year boundary: Dec before Jan")
            << 9 << QStringList{"2025-01-05 09:00:00", "2024-12-20 09:00:00"} << QList<int>{12, 1};
        QTest::newRow("start 0: calendar order")
            << 0 << QStringList{"2024-12-20 09:00:00", "2024-09-05 09:00:00", "2025-01-05 09:00:00"} << QList<int>{1, 9, 12};
        // The year plays no part in the header, so January 2024 and January 2025 share one entry.
        QTest::newRow("a month named once for two years")
            << 9 << QStringList{"2024-01-05 09:00:00", "2025-01-05 09:00:00"} << QList<int>{1};
        QTest::newRow("no events") << 9 << QStringList{} << QList<int>{};
        // Such an event has month 0 and adds no entry; with no month left, ALL is dropped as well.
        QTest::newRow("only an event without a date") << 9 << QStringList{""} << QList<int>{};
    }
    void availableMonths()
    {
        QFETCH(int, start);
        QFETCH(QStringList, dates);
        QFETCH(QList<int>, shown);
        QList<Schedule> list;
        // The ids follow the list's size, so they run from 1 in the order of the dates.
        for (const QString& d : dates)
            list << held(int(list.size()) + 1, d);
        QStringList expected;
        for (int m : shown)
            expected << monthName(m);
        // ALL appears only in front of at least one month. The category header differs: it has ALL
        // even when no events are held.
        if (!expected.isEmpty())
            expected.prepend(Schedule::allLabel());
        QCOMPARE(ScheduleFilters::availableMonths(list, start), expected);
    }

    void everyMonthFromSeptember()
    {
        QList<Schedule> list;
        // The month is padded to two digits, so 3 gives 2024-03-10. The events go in from January
        // to December and must come out from September to August.
        for (int m = 1; m <= 12; ++m)
            list << held(m, QStringLiteral("2024-%1-10 09:00:00").arg(m, 2, 10, QLatin1Char('0')));
        QStringList expected{Schedule::allLabel()};
        for (int m : {9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8})
            expected << monthName(m);
        QCOMPARE(ScheduleFilters::availableMonths(list, 9), expected);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("kept");
        // 1: 2025-01-31 10:00 cat 1; 2: 2025-02-02 09:00 cat 2; 3: 2024-01-15 08:00 cat 3;
        // 4: 2024-09-01 12:00 cat 1; 5: no date, cat 2.
        QTest::newRow("all months, earliest first") << ScheduleFilterType::MONTHLY << "ALL" << QList<int>{3, 4, 1, 2, 5};
        // The filter compares the month number alone: event 3 is from 2024 and event 1 from 2025,
        // and the earlier one comes first.
        QTest::newRow("January of two years") << ScheduleFilterType::MONTHLY << "1" << QList<int>{3, 1};
        QTest::newRow("February") << ScheduleFilterType::MONTHLY << "2" << QList<int>{2};
        QTest::newRow("a month without events") << ScheduleFilterType::MONTHLY << "5" << QList<int>{};
        // Text that is not a number matches nothing; it does not fall back to all months.
        QTest::newRow("a month that is no number") << ScheduleFilterType::MONTHLY << "x" << QList<int>{};
        // For categories 0 stands for all, where the month filter uses the ALL label. Event 5 has
        // no date and sorts after every dated event.
        QTest::newRow("all categories") << ScheduleFilterType::CATEGORY << "0" << QList<int>{3, 4, 1, 2, 5};
        QTest::newRow("category 1") << ScheduleFilterType::CATEGORY << "1" << QList<int>{4, 1};
        QTest::newRow("an empty category") << ScheduleFilterType::CATEGORY << "4" << QList<int>{};
        // Without a filter type nothing is kept, even when the filter text asks for all.
        QTest::newRow("no mode") << QString() << "ALL" << QList<int>{};
    }
    void filters()
    {
        QFETCH(QString, type);
        QFETCH(QString, filter);
        QFETCH(QList<int>, kept);
        // The table writes a plain ALL and the real label is looked up here, because a data
        // function runs before init() does for its rows.
        if (filter == "ALL")
            filter = Schedule::allLabel();
        // Not const, because filterSchedules sorts the list it is given in place. It starts in id
        // order, 1 to 5, so the sorting can be seen.
        QList<Schedule> list0{held(1, "2025-01-31 10:00:00", 1), held(2, "2025-02-02 09:00:00", 2),
                              held(3, "2024-01-15 08:00:00", 3), held(4, "2024-09-01 12:00:00", 1), held(5, "", 2)};
        // When all five events are kept, the result shares its storage with list0. Category 1
        // keeps two of the five, so that result needs storage of its own.
        const QList<Schedule> out = ScheduleFilters::filterSchedules(list0, type, filter);
        QCOMPARE(ids(out), kept);
        // The held list keeps the time order.
        QCOMPARE(ids(list0), (QList<int>{3, 4, 1, 2, 5}));
        // Keeping all, the result is the sorted held list itself, not a copy of each event.
        QCOMPARE(out.isSharedWith(list0), kept.size() == list0.size());
    }

    // An event's time and month are its text's, as the date reader and the month rule read it,
    // for a record made by hand, from a cache row or from a reply; read once, they follow a
    // text given anew.
    void timeAndMonthAreTheTextsReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::newRow("a date and time") << "2024-09-01 12:30:00" << 9;
        QTest::newRow("a day alone") << "2025-02-02" << 2;
        // The month can be read from a text that names no day, so it does not depend on a complete
        // date.
        QTest::newRow("a month without a day") << "2024-05" << 5;
        QTest::newRow("no date") << "" << 0;
        QTest::newRow("the server's empty date") << "0000-00-00 00:00:00" << 0;
        // 13 lies outside 1 to 12 and gives 0, the same value as for no date at all.
        QTest::newRow("a month out of range") << "2024-13-01 10:00:00" << 0;
    }
    void timeAndMonthAreTheTextsReading()
    {
        QFETCH(QString, text);
        QFETCH(int, month);
        // The expected time comes from the date reader itself, so the test pins that the records
        // agree with it, not what it makes of each text.
        const QDateTime expected = DateTimeManager::setDate(text);
        // The result may be empty, so it is checked before it is dereferenced in the loop.
        const auto fromReply = Schedule::fromJSON({{"EventId", 7}, {"EventDateTime", text}});
        QVERIFY(fromReply);
        for (const Schedule& s : {held(7, text), Schedule::fromRow({{"id", 7}, {"date_time", text}}), *fromReply}) {
            QCOMPARE(s.at(), expected);
            QCOMPARE(s.at().isValid(), expected.isValid());
            QCOMPARE(s.month(), month);
            QCOMPARE(ScheduleFilters::monthOf(s), month);
        }
        Schedule s = held(7, text);
        // This call has to come before the text changes: a reading kept from the old text would
        // then fail the comparisons that follow.
        QCOMPARE(s.at(), expected);
        s.dateTime = QStringLiteral("2023-03-04 05:06:07");
        QCOMPARE(s.at(), DateTimeManager::setDate(s.dateTime));
        QCOMPARE(s.month(), 3);
        // Copied after the time has been read, so the copy must give the same time as its source.
        const Schedule copy = s;
        QCOMPARE(copy.at(), s.at());
    }

    void categories_data()
    {
        QTest::addColumn<QList<int>>("cats");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("none held: ALL alone") << QList<int>{} << QList<int>{};
        // The names follow the category numbers, not the order of the events, and a repeated
        // category is named once: 4, 2, 2 gives 2, 4.
        QTest::newRow("in their order") << QList<int>{4, 2, 2} << QList<int>{2, 4};
        QTest::newRow("an unknown category names none") << QList<int>{7, 1} << QList<int>{1};
    }
    void categories()
    {
        QFETCH(QList<int>, cats);
        QFETCH(QList<int>, shown);
        QList<Schedule> list;
        for (int c : cats)
            list << held(int(list.size()) + 1, "2024-10-01 09:00:00", c);
        // A category's name is found under Label(41 + c), so category 2 is Label43. ALL leads the
        // list whether or not a category follows.
        QStringList expected{Schedule::allLabel()};
        for (int c : shown)
            expected << AppConfig::uiMsg().text(QStringLiteral("Label%1").arg(41 + c));
        QCOMPARE(ScheduleFilters::availableCategories(list), expected);
        // Name and number must convert both ways. The ALL label gives 0, which is also the filter
        // value for all categories.
        QCOMPARE(Schedule::categoryIdByName(Schedule::categoryName(3)), 3);
        QCOMPARE(Schedule::categoryIdByName(Schedule::allLabel()), 0);
    }

    // The event's date is a wall-clock time of GMT+08:00; the device here runs on UTC, where
    // reading it as a local time would put it eight hours later.
    void reminderGate_data()
    {
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<bool>("allowed");
        // Now: 2024-05-07 00:00 UTC = 08:00 on the server's clock.
        QTest::newRow("25 hours ahead") << "2024-05-08 09:00:00" << true;
        // 07:00 at GMT+08:00 is 23:00 UTC on May 7, 23 hours after now. Read as UTC it would be 31
        // hours ahead and wrongly allowed, so this row catches a mix-up of zones.
        QTest::newRow("23 hours ahead") << "2024-05-08 07:00:00" << false;
        // The limit itself is excluded: 86400 seconds ahead is refused, and 86401 in the next row
        // is allowed.
        QTest::newRow("exactly a day ahead") << "2024-05-08 08:00:00" << false;
        QTest::newRow("a second over a day") << "2024-05-08 08:00:01" << true;
        QTest::newRow("past") << "2024-05-01 09:00:00" << false;
        QTest::newRow("no date") << "" << false;
        // Text that cannot be read as a date is refused like an empty one.
        QTest::newRow("not a date") << "soon" << false;
    }
    void reminderGate()
    {
        QFETCH(QString, dateTime);
        QFETCH(bool, allowed);
        // tzset() makes the C library take up the new TZ value. The setting holds for the whole
        // process, not just for this row.
        qputenv("TZ", "UTC");
        tzset();
        const QDateTime now(QDate(2024, 5, 7), QTime(0, 0), QTimeZone::utc());
        QCOMPARE(ScheduleFilters::mayRemind(held(1, dateTime), now), allowed);
        // The same instant expressed in local time must give the same answer, so the gate may
        // depend only on the instant and not on how it is written.
        QCOMPARE(ScheduleFilters::mayRemind(held(1, dateTime), now.toLocalTime()), allowed);
    }
};

LINTRA_TEST_MAIN(TestScheduleFilters)
#include "TestScheduleFilters.moc"
