/*
 * Checks the date helpers: writing dates by pattern, reading the server's texts, measuring the
 * time to a date and making the labels of inbox items in English and Chinese. A function with a
 * _data() partner runs once per row, with the row's columns fetched into locals. Server texts
 * count in GMT+08:00 while display follows the device's zone, so some expectations branch on
 * inNewYork(). Zone, selected language and Clock's time are shared by the process: initTestCase()
 * sets the first two, cleanup() puts the language back, and a check that depends on the time sets
 * Clock itself.
 */
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "support/SuiteMain.h"

// Runs under Asia/Singapore (the server's own offset) and America/New_York.
class TestDateTimeManager : public QObject {
    Q_OBJECT
    std::unique_ptr<Sandbox> sandbox_;

    // A QDateTime built without a zone is in the device's local time. The same arguments therefore
    // name different moments in the two runs: midnight of 3 February 2021 comes 13 hours later in
    // New York than in Singapore.
    static QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    }
    static bool inNewYork() { return qgetenv("TZ") == "America/New_York"; }

private slots:
    // Qt Test calls this once before the other slots, and a failed check here keeps the test
    // functions from running. The zone is settled first because local() and inNewYork() both
    // depend on it.
    void initTestCase()
    {
        // ctest names the zone; run by hand, the program checks the server's own zone.
        if (qgetenv("TZ") != "America/New_York")
            qputenv("TZ", "Asia/Singapore");
        sandbox_ = std::make_unique<Sandbox>();
        sandbox_->makeApplicationFolder();
        const LoadResult read = AppConfig::loadNow();
        QVERIFY2(read, qPrintable(read.reason));
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
    }
    // Qt Test calls this after every data row, also when a check has failed and returned early. A
    // test may therefore leave Chinese selected.
    void cleanup()
    {
        // Rows of one function share the process: each starts in English.
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
    }

    void formatDateToString_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("expected");
        // Hour, day and month have one digit here, which shows whether a letter run is padded:
        // "DD" gives 03 and "D" gives 3. Minutes are N, since M is the month.
        const QDateTime halfPastMidnight = local(2021, 2, 3, 0, 30, 5);
        const QDateTime afternoon = local(2021, 11, 23, 13, 5, 9);
        // At 00:30 H counts the hour as 24 and J as 0, while at 13:05 both give 13. The default
        // pattern has to behave like J, as currentDateTimeString() expects 00:00:00 at midnight.
        QTest::newRow("H after midnight is 24") << "HH:NN:SS" << halfPastMidnight << "24:30:05";
        QTest::newRow("J after midnight is 0") << "JJ:NN:SS" << halfPastMidnight << "00:30:05";
        QTest::newRow("J:NN") << "J:NN" << halfPastMidnight << "0:30";
        QTest::newRow("HH:NN afternoon") << "HH:NN" << afternoon << "13:05";
        QTest::newRow("HH single digit") << "HH" << local(2021, 2, 3, 9) << "09";
        QTest::newRow("default") << DateTimeManager::DEFAULT_PATTERN << afternoon << "2021-11-23 13:05:09";
        QTest::newRow("YYYY-MM-DD") << "YYYY-MM-DD" << halfPastMidnight << "2021-02-03";
        QTest::newRow("DD MMMM YYYY") << "DD MMMM YYYY" << halfPastMidnight << "03 February 2021";
        QTest::newRow("DD-MMM-YY") << "DD-MMM-YY" << halfPastMidnight << "03-Feb-21";
        QTest::newRow("DD-MMM-YY JJ:NN") << "DD-MMM-YY JJ:NN" << afternoon << "23-Nov-21 13:05";
        QTest::newRow("DD MMM YYYY") << "DD MMM YYYY" << afternoon << "23 Nov 2021";
        QTest::newRow("DD MMM YY") << "DD MMM YY" << afternoon << "23 Nov 21";
        QTest::newRow("MMM YYYY") << "MMM YYYY" << halfPastMidnight << "Feb 2021";
        // Three Y give the full year just as four do, while one or two give its last two digits:
        // 2021 becomes 21, and 2005 becomes 05 with the zero kept.
        QTest::newRow("MMM YYY") << "MMM YYY" << halfPastMidnight << "Feb 2021";
        QTest::newRow("YYYY MM") << "YYYY MM" << afternoon << "2021 11";
        QTest::newRow("YYYY") << "YYYY" << afternoon << "2021";
        QTest::newRow("single letters") << "D/M/Y" << halfPastMidnight << "3/2/21";
        QTest::newRow("year 2005 two digits") << "YY" << local(2005, 1, 1) << "05";
        QTest::newRow("NN and SS") << "NN SS" << afternoon << "05 09";
        QTest::newRow("no date") << "YYYY" << QDateTime() << "";
    }
    void formatDateToString()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, date);
        QFETCH(QString, expected);
        QCOMPARE(DateTimeManager::formatDateToString(pattern, date), expected);
    }

    void currentDateTimeString()
    {
        Clock::setNow(local(2022, 1, 1, 0, 0, 0));
        QCOMPARE(DateTimeManager::currentDateTimeString(), QStringLiteral("2022-01-01 00:00:00"));
        QCOMPARE(DateTimeManager::currentDateTimeString(QStringLiteral("YYYY-MM-DD")), QStringLiteral("2022-01-01"));
        QCOMPARE(DateTimeManager::getCurrentTime(), local(2022, 1, 1).toMSecsSinceEpoch());
        QCOMPARE(DateTimeManager::getDayTimeStamp(), qint64(86400000));
    }

    void setDateReadsServerZone()
    {
        // The text names no zone and is read as GMT+08:00, so 08:00 is 00:00 UTC of the same day.
        // Milliseconds since the epoch compare the moment itself, whatever zone the result is held
        // in. New York is 5 hours behind UTC in February, hence 19:00 of the day before.
        const QDateTime d = DateTimeManager::setDate(QStringLiteral("2021-02-03 08:00:00"));
        QCOMPARE(d.toMSecsSinceEpoch(), QDateTime(QDate(2021, 2, 3), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
        // Shown in the device's zone.
        QCOMPARE(DateTimeManager::formatDateToString(QStringLiteral("YYYY-MM-DD JJ:NN"), d),
                 inNewYork() ? QStringLiteral("2021-02-02 19:00") : QStringLiteral("2021-02-03 08:00"));
        // A date alone is midnight of GMT+08:00.
        QCOMPARE(DateTimeManager::setDate(QStringLiteral("2021-02-03")).toMSecsSinceEpoch(),
                 QDateTime(QDate(2021, 2, 2), QTime(16, 0), Qt::UTC).toMSecsSinceEpoch());
    }

    void setDateForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("utc");                                // invalid: refused
        const QDateTime eightAm(QDate(2021, 2, 3), QTime(0, 0), Qt::UTC);  // 08:00 in GMT+08:00
        QTest::newRow("blank and seconds") << "2021-02-03 08:00:00" << eightAm;
        QTest::newRow("ISO T") << "2021-02-03T08:00:00" << eightAm;
        QTest::newRow("ISO T without seconds") << "2021-02-03T08:00" << eightAm;
        QTest::newRow("without seconds") << "2021-02-03 08:00" << eightAm;
        QTest::newRow("blanks around") << "  2021-02-03 08:00:00  " << eightAm;
        QTest::newRow("one-digit fields") << "2021-2-3 8:0:0" << eightAm;
        QTest::newRow("afternoon seconds") << "2021-02-03T20:15:30" << QDateTime(QDate(2021, 2, 3), QTime(12, 15, 30), Qt::UTC);
        // From here on the whole text is refused instead of being read from its front, since a
        // half-read text would pass for a real date.
        QTest::newRow("text after the time") << "2021-02-03 08:00:00xyz" << QDateTime();
        QTest::newRow("text after the date") << "2021-02-03junk" << QDateTime();
        QTest::newRow("word after a blank") << "2021-02-03 later" << QDateTime();
        // A zone in the text is refused even where it agrees with the server's, as +08:00 does.
        // Texts are read in one fixed zone, and nothing but blanks may follow the seconds.
        QTest::newRow("ISO zone letter") << "2021-02-03T08:00:00Z" << QDateTime();
        QTest::newRow("ISO offset") << "2021-02-03T08:00:00+08:00" << QDateTime();
        QTest::newRow("fraction of a second") << "2021-02-03 08:00:00.5" << QDateTime();
        QTest::newRow("T without a time") << "2021-02-03T" << QDateTime();
        QTest::newRow("hour alone") << "2021-02-03 08" << QDateTime();
        QTest::newRow("hour 25") << "2021-02-03 25:00:00" << QDateTime();
        QTest::newRow("text before") << "on 2021-02-03" << QDateTime();
    }
    void setDateForms()
    {
        // An invalid utc stands for a refused text, so validity is compared before the moment. The
        // accepted rows are all written for 3 February 2021, the one day readDate() is checked
        // against; a row for another day would need its own column.
        QFETCH(QString, text);
        QFETCH(QDateTime, utc);
        const QDateTime d = DateTimeManager::setDate(text);
        QCOMPARE(d.isValid(), utc.isValid());
        // The day as written, whatever the device's zone.
        QCOMPARE(DateTimeManager::readDate(text), utc.isValid() ? std::optional<QDate>(QDate(2021, 2, 3)) : std::nullopt);
        if (utc.isValid())
            QCOMPARE(d.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
        else
            QCOMPARE(DateTimeManager::formatInboxDate(QStringLiteral("progressReport"), text, false), QString());
    }

    void noDate_data()
    {
        QTest::addColumn<QString>("text");
        // setDate() refuses all these rows alike, and isEmptyDate() tells them apart: true for the
        // two constants and a null text, which hold no date at all, false for a text that says
        // something unreadable.
        QTest::addColumn<bool>("emptyDate");
        QTest::newRow("empty date-time") << DateTimeManager::EMPTY_DATE_TIME << true;
        QTest::newRow("empty date") << DateTimeManager::EMPTY_DATE << true;
        QTest::newRow("null") << QString() << true;
        QTest::newRow("words") << "tomorrow" << false;
        QTest::newRow("month 13") << "2021-13-01" << false;
        QTest::newRow("text after the time") << "2021-02-03 08:00:00xyz" << false;
        QTest::newRow("text after the date") << "2021-02-03junk" << false;
        QTest::newRow("text after a blank") << "2021-02-03 08:00:00 later" << false;
        // timeDifference() also reads a day, a month name and a year, so this form needs refusals
        // of its own: a word after the year, and a month name that is neither the short nor the
        // full one.
        QTest::newRow("day, month name, year and more") << "03 February 2021 noon" << false;
        QTest::newRow("unknown month name") << "03 Febr 2021" << false;
    }
    void noDate()
    {
        QFETCH(QString, text);
        QFETCH(bool, emptyDate);
        QVERIFY(!DateTimeManager::setDate(text).isValid());
        QCOMPARE(DateTimeManager::formatDateToString(DateTimeManager::DEFAULT_PATTERN, DateTimeManager::setDate(text)),
                 QString());
        // No value is given instead of 0, since a difference of 0 would mean that the date is now.
        QVERIFY(!DateTimeManager::timeDifference(text).has_value());
        QCOMPARE(DateTimeManager::formatInboxDate(QStringLiteral("classNews"), text, false), QString());
        QCOMPARE(DateTimeManager::isEmptyDate(text), emptyDate);
    }

    void getMonthIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // The index counts from 0 and a miss is -1, so September is 8. Case does not matter, but
        // the name must be the three-letter or the full one: "Sept" lies between them and is a
        // miss.
        QTest::newRow("SEP") << "SEP" << 8;
        QTest::newRow("sep") << "sep" << 8;
        QTest::newRow("September") << "September" << 8;
        QTest::newRow("Sept") << "Sept" << -1;
        QTest::newRow("jan") << "jan" << 0;
        QTest::newRow("DECEMBER") << "DECEMBER" << 11;
        QTest::newRow("may") << "may" << 4;
        QTest::newRow("empty") << "" << -1;
    }
    void getMonthIndex()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(DateTimeManager::getMonthIndex(name), index);
    }

    void shortMonthsOfTheSelectedLanguage()
    {
        // Unlike getMonthIndex(), these count from 1 and a miss is 0: February is 2 here and 1
        // there. The names looked up are those of the selected language, so the Chinese name is a
        // miss while English is selected.
        QCOMPARE(DateTimeManager::getShortMonthId(QStringLiteral("Feb")), 2);
        QCOMPARE(DateTimeManager::getShortMonthId(QStringLiteral("Dec")), 12);
        QCOMPARE(DateTimeManager::getShortMonthId(QStringLiteral("feb")), 0);  // exact comparison
        QCOMPARE(DateTimeManager::getShortMonthId(QStringLiteral("二月")), 0);
        QCOMPARE(DateTimeManager::getShortMonth(1), QStringLiteral("Jan"));
        QCOMPARE(DateTimeManager::getShortMonth(12), QStringLiteral("Dec"));
        QCOMPARE(DateTimeManager::getShortMonth(13), QString());
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QCOMPARE(DateTimeManager::getShortMonthId(QStringLiteral("二月")), 2);
        // The name of December ends with the whole name of February. Names must be compared in
        // full, for a search of one inside the other could give 2 here.
        QCOMPARE(DateTimeManager::getShortMonthId(QStringLiteral("十二月")), 12);
        QCOMPARE(DateTimeManager::getShortMonthId(QStringLiteral("Feb")), 0);
        QCOMPARE(DateTimeManager::getShortMonth(11), QStringLiteral("十一月"));
        // Chinese writes the year first.
        QCOMPARE(DateTimeManager::monthYearText(8, 2024), QStringLiteral("2024年八月"));
        QCOMPARE(DateTimeManager::monthYearText(0, 2024), QString());
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QCOMPARE(DateTimeManager::monthYearText(8, 2024), QStringLiteral("Aug 2024"));
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
    }

    void timeDifference_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("days");
        // Now is 12:00:00 local on 3 February 2021; a date alone means 23:59:59 of that day.
        const double ms = 43199000;
        QTest::newRow("today, no time") << "2021-02-03" << false << ms / 1000 << ms / 60000 << ms / 3600000 << ms / 86400000;
        // The difference is 11 h 59 min 59 s. 43199 / 60 is 719.98 and is cut to 719, and 43199 /
        // 3600 is 11.99 and is cut to 11; rounding would give 720 and 12.
        QTest::newRow("today, whole") << "2021-02-03" << true << 43199.0 << 719.0 << 11.0 << 0.0;
        // Yesterday ended 12 hours and 1 second before now. The cut goes towards zero: -720.02
        // minutes become -720 and half a day becomes 0, where rounding down would give -721
        // minutes, -13 hours and -1 day.
        QTest::newRow("yesterday, whole") << "2021-02-02" << true << -43201.0 << -720.0 << -12.0 << 0.0;
        QTest::newRow("yesterday") << "2021-02-02" << false << -43201.0 << -43201.0 / 60 << -43201.0 / 3600 << -43201.0 / 86400;
        QTest::newRow("with time") << "2021-02-03 13:30:00" << false << 5400.0 << 90.0 << 1.5 << 1.5 / 24;
        QTest::newRow("ISO with time") << "2021-02-03T13:30:00" << false << 5400.0 << 90.0 << 1.5 << 1.5 / 24;
        // setDate() reads this text as half past one, but here a time counts only with its
        // seconds. The end of the day is taken instead: 43199 seconds, not 5400.
        QTest::newRow("time without seconds is no time")
            << "2021-02-03 13:30" << false << ms / 1000 << ms / 60000 << ms / 3600000 << ms / 86400000;
        QTest::newRow("day month-name year")
            << "03 February 2021" << false << ms / 1000 << ms / 60000 << ms / 3600000 << ms / 86400000;
        QTest::newRow("in two days, whole") << "2021-02-05 12:00:00" << true << 172800.0 << 2880.0 << 48.0 << 2.0;
    }
    void timeDifference()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QFETCH(double, seconds);
        QFETCH(double, minutes);
        QFETCH(double, hours);
        QFETCH(double, days);
        // Clock is set in local time and the expected figures have no branch for New York. The
        // texts are thus read on the device's clock, not in GMT+08:00 as setDate() reads them.
        Clock::setNow(local(2021, 2, 3, 12));
        const auto d = DateTimeManager::timeDifference(text, whole);
        QVERIFY(d.has_value());
        // QCOMPARE on doubles allows a tiny relative difference, enough for quotients such as 1.5
        // / 24. Against 0.0 it leaves no room, so a whole result of 0 must be exact.
        QCOMPARE(d->seconds, seconds);
        QCOMPARE(d->minutes, minutes);
        QCOMPARE(d->hours, hours);
        QCOMPARE(d->days, days);
    }

    void formatInboxDate_data()
    {
        // In the draft rows, editable outweighs the type and the label reads "Created on".
        // Otherwise news and announcements are posted, an event shows its event date, reports and
        // portfolios show the day alone, and a type without a wording of its own, such as gallery,
        // falls back to "Created on".
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // 20:00 in GMT+08:00 is 3 February in both test zones.
        QTest::newRow("news draft") << "classNews" << true << "Created on 03-Feb-21"
                                    << "创建于 3日2月21年";
        QTest::newRow("news posted") << "classNews" << false << "Posted on 03-Feb-21"
                                     << "发布于 3日2月21年";
        QTest::newRow("announcement") << "announcement" << false << "Posted on 03-Feb-21"
                                      << "发布于 3日2月21年";
        QTest::newRow("event") << "event" << false << "Event date 03-Feb-21"
                               << "活动日期 3日2月21年";
        QTest::newRow("event draft") << "event" << true << "Created on 03-Feb-21"
                                     << "创建于 3日2月21年";
        QTest::newRow("progress report") << "progressReport" << false << "03-Feb-21"
                                         << "3日2月21年";
        QTest::newRow("portfolio") << "ePortfolio" << false << "03-Feb-21"
                                   << "3日2月21年";
        QTest::newRow("progress report draft") << "progressReport" << true << "Created on 03-Feb-21"
                                               << "创建于 3日2月21年";
        QTest::newRow("other type") << "gallery" << false << "Created on 03-Feb-21"
                                    << "创建于 3日2月21年";
    }
    void formatInboxDate()
    {
        QFETCH(QString, type);
        QFETCH(bool, editable);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const QString when = QStringLiteral("2021-02-03 20:00:00");
        QCOMPARE(DateTimeManager::formatInboxDate(type, when, editable), english);
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QCOMPARE(DateTimeManager::formatInboxDate(type, when, editable), chinese);
    }

    // A date field writes the day chosen as the item shows it afterwards (its cut-off label),
    // in both languages.
    void dayFieldWritesTheDayAsTheItemShowsIt_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void dayFieldWritesTheDayAsTheItemShowsIt()
    {
        QFETCH(bool, chinese);
        if (chinese)
            AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        // One day has two digits in day and month and the other has one, so a difference in
        // padding between field and label would show.
        for (const QDate& day : {QDate(2026, 12, 28), QDate(2021, 2, 3)}) {
            // The format is asked for after the language switch because it has to follow the
            // language. The English locale serves both: it supplies "Feb" for English, and the
            // Chinese label writes the month as a number.
            const QString field = DateTimeManager::englishLocale().toString(day, DateTimeManager::dayFieldFormat());
            const QString server =
                day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 20:00:00");  // the same day in both test zones
            // A progress report's label is the day alone.
            QCOMPARE(field, DateTimeManager::formatInboxDate(QStringLiteral("progressReport"), server, false));
        }
    }

    // A row shows the day of the device on which the server's moment falls: GMT+08:00 is 13
    // hours ahead of New York in winter and 12 in summer.
    void inboxDateFollowsTheDeviceZone_data()
    {
        // The New York column is the server's text less 13 hours in winter and 12 in summer: 03:00
        // on the 3rd is 14:00 on the 2nd.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("singapore");
        QTest::addColumn<QString>("newYork");
        QTest::newRow("03:00 is still the day before in New York") << "2021-02-03 03:00:00"
                                                                   << "03-Feb-21"
                                                                   << "02-Feb-21";
        QTest::newRow("last second of the day") << "2026-12-27 23:59:59"
                                                << "27-Dec-26"
                                                << "27-Dec-26";
        QTest::newRow("midnight") << "2026-12-28 00:00:00"
                                  << "28-Dec-26"
                                  << "27-Dec-26";
        QTest::newRow("00:55") << "2026-12-28 00:55:00"
                               << "28-Dec-26"
                               << "27-Dec-26";
        // 12:59:59 less 13 hours is 23:59:59 of the 27th, and one second later, in the next row,
        // the day changes. The summer pair does the same around 12:00, where a fixed 13 hours
        // would still give 30 June at New York's midnight.
        QTest::newRow("before New York's midnight") << "2026-12-28 12:59:59"
                                                    << "28-Dec-26"
                                                    << "27-Dec-26";
        QTest::newRow("New York's midnight") << "2026-12-28 13:00:00"
                                             << "28-Dec-26"
                                             << "28-Dec-26";
        QTest::newRow("new year") << "2027-01-01 00:30:00"
                                  << "01-Jan-27"
                                  << "31-Dec-26";
        QTest::newRow("summer, before New York's midnight") << "2021-07-01 11:59:00"
                                                            << "01-Jul-21"
                                                            << "30-Jun-21";
        QTest::newRow("summer, New York's midnight") << "2021-07-01 12:00:00"
                                                     << "01-Jul-21"
                                                     << "01-Jul-21";
    }
    void inboxDateFollowsTheDeviceZone()
    {
        QFETCH(QString, server);
        QFETCH(QString, singapore);
        QFETCH(QString, newYork);
        QCOMPARE(DateTimeManager::formatInboxDate(QStringLiteral("progressReport"), server, false),
                 inNewYork() ? newYork : singapore);
        QCOMPARE(DateTimeManager::formatInboxDate(QStringLiteral("classNews"), server, false),
                 QStringLiteral("Posted on ") + (inNewYork() ? newYork : singapore));
    }

    // A moment of the device's clock written as the server's time, and read back by setDate as
    // the same moment: winter and summer in New York, and a moment given in another zone.
    void serverDateTime_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("singapore");
        QTest::addColumn<QString>("newYork");
        // 16:54 in New York is 05:54 of the next day for the server in January but 04:54 in July.
        // The year-end row adds 13 hours and so moves into 2025.
        QTest::newRow("afternoon, winter") << local(2024, 1, 15, 16, 54) << "2024-01-15 16:54:00"
                                           << "2024-01-16 05:54:00";
        QTest::newRow("afternoon, summer") << local(2024, 7, 15, 16, 54) << "2024-07-15 16:54:00"
                                           << "2024-07-16 04:54:00";
        QTest::newRow("year end") << local(2024, 12, 31, 23, 30, 15) << "2024-12-31 23:30:15"
                                  << "2025-01-01 12:30:15";
        // This moment carries its own zone, so the device's must not enter: 08:54 UTC is 16:54 in
        // GMT+08:00 in both runs.
        const QDateTime utc(QDate(2024, 3, 5), QTime(8, 54), Qt::UTC);
        QTest::newRow("given in UTC") << utc << "2024-03-05 16:54:00"
                                      << "2024-03-05 16:54:00";
    }
    void serverDateTime()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, singapore);
        QFETCH(QString, newYork);
        const QString text = DateTimeManager::serverDateTime(moment);
        QCOMPARE(text, moment.timeSpec() == Qt::LocalTime && inNewYork() ? newYork : singapore);
        // Two QDateTime values are equal when they name the same moment, whatever zone they are
        // held in, so the UTC row can be compared as it is.
        QCOMPARE(DateTimeManager::setDate(text), moment);
        QVERIFY(DateTimeManager::serverDateTime(QDateTime()).isEmpty());
    }

    void cutOffComparison()
    {
        // The result is -1 when the first date lies after the second. An earlier first date gives
        // 0 just as an equal one does, not 1.
        QCOMPARE(DateTimeManager::differenceBetweenDatesForCutOffDate(local(2021, 2, 4), local(2021, 2, 3)), -1);
        QCOMPARE(DateTimeManager::differenceBetweenDatesForCutOffDate(local(2021, 2, 3), local(2021, 2, 3)), 0);
        QCOMPARE(DateTimeManager::differenceBetweenDatesForCutOffDate(local(2021, 2, 2), local(2021, 2, 3)), 0);
    }
};

// The class stands in a .cpp file, so what moc generates for its Q_OBJECT is included below, after
// the class; without it the meta-object would be missing at link time.
LINTRA_TEST_MAIN(TestDateTimeManager)
#include "TestDateTimeManager.moc"
