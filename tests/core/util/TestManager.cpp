/*
 * Checks the helpers of Manager, which turn loosely typed input such as texts, QVariant, JSON and
 * lists of records into plain answers, and answer bad or missing input with values like -1, 0, a
 * null text or no value. Table-driven checks run once per row of their _data() partner; the others
 * hold their cases inline. The small records below stand in for the program's own types in the
 * helpers that work on lists. Clock and the application id are shared by the process and no
 * function here puts them back, so a check that depends on one sets it first.
 */
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "core/util/Manager.h"
#include "core/util/NavigationType.h"
#include "support/SuiteMain.h"

#include <QGraphicsRectItem>

#include <cmath>

namespace {
// The field names matter: getIdsArray() and the class lookups work on id, and getChildIdsString()
// works on childId in the struct below.
struct Klass {
    int id = 0;
};
struct Child {
    int childId = 0;
};
// Stands in for a record type with its own parse operation.
struct Parsed {
    QString name;
    int id = -1;
    // parseAttachments() fills a record through this call. An element without "id" leaves the -1
    // in place, while one without "filename" sets the name to an empty text.
    void parse(const QVariantMap& m)
    {
        if (m.contains(QStringLiteral("id")))
            id = m.value(QStringLiteral("id")).toInt();
        name = m.value(QStringLiteral("filename")).toString();
    }
};
}  // namespace

class TestManager : public QObject {
    Q_OBJECT
private slots:
    void isTextEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("empty");
        QTest::newRow("null") << QString() << QString() << true;
        QTest::newRow("empty") << "" << QString() << true;
        QTest::newRow("the word null") << "null" << QString() << true;
        QTest::newRow("tab and newline") << "\t\n" << QString() << true;
        QTest::newRow("carriage return and newline") << "\r\n" << QString() << true;
        // Two blanks count as empty but a single blank does not, so trimming the text and testing
        // for nothing left would fail the next row. Tabs and line ends around the word null are
        // ignored.
        QTest::newRow("two blanks") << "  " << QString() << true;
        QTest::newRow("one blank") << " " << QString() << false;
        QTest::newRow("one letter") << "a" << QString() << false;
        QTest::newRow("null with blanks around") << "\tnull\n" << QString() << true;
        // A text equal to its placeholder counts as not filled in. Case and the kind and number of
        // blanks between words make no difference, but one missing letter makes it real text.
        QTest::newRow("placeholder in other case") << "type HERE"
                                                   << "Type here" << true;
        QTest::newRow("placeholder with other blanks") << "Type\there"
                                                       << "Type  here" << true;
        QTest::newRow("text differs from placeholder") << "Type her"
                                                       << "Type here" << false;
        QTest::newRow("real text with placeholder") << "Hello"
                                                    << "Type here" << false;
    }
    void isTextEmpty()
    {
        QFETCH(QString, text);
        QFETCH(QString, placeholder);
        QFETCH(bool, empty);
        QCOMPARE(Manager::isTextEmpty(text, placeholder), empty);
    }

    void isValidEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("shortest") << "a@b.cc" << true;
        QTest::newRow("words around") << "mail a@b.cc today" << true;
        QTest::newRow("six-letter top level") << "a@b.museum" << true;
        QTest::newRow("upper case") << "John.Doe@Example.COM" << true;
        QTest::newRow("all allowed characters") << "a.b-c_d@x-y.z.com" << true;
        QTest::newRow("one-letter top level") << "a@b.c" << false;
        QTest::newRow("no dot after the at sign") << "a@bcom" << false;
        QTest::newRow("nothing before the at sign") << "@b.com" << false;
        QTest::newRow("null") << QString() << false;
        // The three long rows hold the search to its answer on 50,000 characters. A pattern that
        // tries every start and backtracks over the run needs a number of steps that grows with
        // the square of the length, and a regular expression engine may then give up and report no
        // match. The last row would catch that, for a real address follows the run.
        QTest::newRow("long run without at sign") << QString(50000, QLatin1Char('a')) + "@!" << false;
        QTest::newRow("long domain without top level")
            << QString(25000, QLatin1Char('a')) + "@" + QStringLiteral("b.").repeated(12500) << false;
        QTest::newRow("long run then an address") << QString(50000, QLatin1Char('-')) + " x@y.org" << true;
    }
    void isValidEmail()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Manager::isValidEmail(text), valid);
    }

    void isURL()
    {
        QVERIFY(!Manager::isURL(QString()));
        QVERIFY(Manager::isURL(QStringLiteral("see HTTP://x.com")));
        QVERIFY(Manager::isURL(QStringLiteral("https://x")));
        QVERIFY(Manager::isURL(QStringLiteral("Ftp://files")));
        QVERIFY(!Manager::isURL(QStringLiteral("www.x.com")));
        QVERIFY(!Manager::isURL(QStringLiteral("file:///tmp/x")));
    }

    void toBoolean_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("result");
        // The column holds a QVariant, so each value is wrapped explicitly; a bare literal would
        // not have the column's type. Only 1 and true count, as text or as value, and the text is
        // compared exactly: "TRUE", "yes" and 2 are false.
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("number 1") << QVariant(1) << true;
        QTest::newRow("bool true") << QVariant(true) << true;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("TRUE") << QVariant(QStringLiteral("TRUE")) << false;
        QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("none") << QVariant() << false;
    }
    void toBoolean()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, result);
        QCOMPARE(Manager::toBoolean(value), result);
        // The same value goes through JSON, where 1 becomes a double and an unset QVariant becomes
        // null. Both forms must give the same answer.
        QCOMPARE(Manager::toBoolean(QJsonValue::fromVariant(value)), result);
    }

    void smallValueRules()
    {
        QCOMPARE(Manager::boolToInt(true), 1);
        QCOMPARE(Manager::boolToInt(false), 0);
        QVERIFY(Manager::isEditable(-1));
        QVERIFY(!Manager::isEditable(0));
        QVERIFY(!Manager::isEditable(1));
        QCOMPARE(NavigationType::PREVIOUS, QStringLiteral("prev"));
        QCOMPARE(NavigationType::NEXT, QStringLiteral("next"));
    }

    void idListsAndClasses()
    {
        // The id 7 appears twice on purpose of the checks below: getIdsArray() keeps order and
        // duplicates, and getClassItemIndex() gives the first match, 0, not 2.
        const QList<Klass> classes{{7}, {3}, {7}};
        QCOMPARE(Manager::getIdsArray(classes), (QList<int>{7, 3, 7}));
        Klass a{4}, b{9};
        // The list may hold records, plain pointers, shared pointers or maps. In a map the id may
        // also be text, so "12" becomes 12. The outer parentheses around an expected list keep the
        // macro from splitting it at its commas.
        QCOMPARE(Manager::getIdsArray(QList<Klass*>{&a, &b}), (QList<int>{4, 9}));
        QCOMPARE(Manager::getIdsArray(QList<std::shared_ptr<Klass>>{std::make_shared<Klass>(Klass{5})}), QList<int>{5});
        QCOMPARE(Manager::getIdsArray(QList<QVariantMap>{{{"id", 11}}, {{"id", "12"}}}), (QList<int>{11, 12}));
        QVERIFY(Manager::getIdsArray(QList<Klass>{}).isEmpty());

        QCOMPARE(Manager::getClassItemIndex(classes, 7), 0);  // the first
        QCOMPARE(Manager::getClassItemIndex(classes, 3), 1);
        QCOMPARE(Manager::getClassItemIndex(classes, 8), -1);
        QVERIFY(Manager::checkIfClassExists(classes, 3));
        QVERIFY(!Manager::checkIfClassExists(QList<Klass*>{&a}, 9));

        // isNull() is asked because QCOMPARE takes a null and an empty QString as equal. No
        // children must give a null text, and objectListToJSON() likewise gives null for an empty
        // list, not "[]".
        QVERIFY(Manager::getChildIdsString(QList<Child>{}).isNull());
        QCOMPARE(Manager::getChildIdsString(QList<Child>{{3}, {5}}), QStringLiteral("3,5"));
    }

    void objectListToJSON()
    {
        QVERIFY(Manager::objectListToJSON(QVariantList{}).isNull());
        QVERIFY(Manager::objectListToJSON(QJsonArray{}).isNull());
        QCOMPARE(Manager::objectListToJSON(QVariantList{QVariantMap{{"id", 1}}}), QStringLiteral("[{\"id\":1}]"));
        QCOMPARE(Manager::objectListToJSON(QList<QJsonObject>{{{"id", 1}}, {{"name", "a\"b"}}}),
                 QStringLiteral("[{\"id\":1},{\"name\":\"a\\\"b\"}]"));
    }

    void parseAttachments()
    {
        const QVariantList list{QVariantMap{{"id", 4}, {"filename", "a.jpg"}}, QVariant(), QVariantMap{{"filename", "b.pdf"}}};
        const QList<Parsed> parsed = Manager::parseAttachments<Parsed>(list);
        QCOMPARE(parsed.size(), 2);  // the null element is skipped
        QCOMPARE(parsed.at(0).id, 4);
        QCOMPARE(parsed.at(0).name, QStringLiteral("a.jpg"));
        QCOMPARE(parsed.at(1).id, -1);  // missing members leave fields unset
        QCOMPARE(parsed.at(1).name, QStringLiteral("b.pdf"));
        // The record's parse() takes a QVariantMap, so JSON objects have to be converted before
        // they reach it. A JSON null is skipped like an unset QVariant, which leaves one record of
        // two.
        const QJsonArray json{QJsonObject{{"id", 1}}, QJsonValue(QJsonValue::Null)};
        QCOMPARE(Manager::parseAttachments<Parsed>(json).size(), 1);
        QVERIFY(Manager::parseAttachments<Parsed>(QVariantList{}).isEmpty());
    }

    void generateSearchVars_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The range runs from the first to the last day of the month, written without leading
        // zeros. An empty direction keeps the date's own month; otherwise the month is moved first
        // and its length taken afterwards, so 31 January with NEXT ends on 28 February.
        QTest::newRow("february") << QDate(2021, 2, 15) << QString() << "2021-2-1"
                                  << "2021-2-28";
        QTest::newRow("leap february") << QDate(2024, 2, 29) << QString() << "2024-2-1"
                                       << "2024-2-29";
        QTest::newRow("next over the year") << QDate(2020, 12, 15) << NavigationType::NEXT << "2021-1-1"
                                            << "2021-1-31";
        QTest::newRow("previous over the year") << QDate(2021, 1, 31) << NavigationType::PREVIOUS << "2020-12-1"
                                                << "2020-12-31";
        QTest::newRow("next from the 31st") << QDate(2021, 1, 31) << NavigationType::NEXT << "2021-2-1"
                                            << "2021-2-28";
    }
    void generateSearchVars()
    {
        QFETCH(QDate, date);
        QFETCH(QString, direction);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const MonthRange r = Manager::generateSearchVars(date, direction);
        QCOMPARE(r.from, from);
        QCOMPARE(r.to, to);
    }

    void getCurrentSession_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("session");
        QTest::newRow("midnight") << QTime(0, 0) << 1;
        QTest::newRow("12:30") << QTime(12, 30) << 1;
        QTest::newRow("12:59:59") << QTime(12, 59, 59) << 1;
        // The second session starts at 13:00 sharp, not at noon: 12:59:59 still belongs to the
        // first.
        QTest::newRow("13:00") << QTime(13, 0) << 2;
        QTest::newRow("23:59") << QTime(23, 59) << 2;
    }
    void getCurrentSession()
    {
        QFETCH(QTime, time);
        QFETCH(int, session);
        Clock::setNow(QDateTime(QDate(2021, 2, 3), time));
        QCOMPARE(Manager::getCurrentSession(), session);
    }

    // Today is 3 February 2021. The date is read as every server date is: a text with more
    // after the date, or with a time that is no time, is no date (0, never a day read from
    // its front); the ISO form with "T" is a date like any other.
    void checkIfCuttOffDateHasPassed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("passed");
        QTest::newRow("yesterday") << QStringLiteral("2021-02-02") << -1;
        QTest::newRow("with a time") << QStringLiteral("2020-12-31 23:59:59") << -1;
        QTest::newRow("ISO with T") << QStringLiteral("2021-02-02T08:00:00") << -1;
        // Clock stands at 23:30 of this day, so the moment in the text is long past, yet the
        // answer is 0. Days are compared, not times, and -1 starts with the day after the cut-off.
        QTest::newRow("today") << QStringLiteral("2021-02-03 00:00:00") << 0;
        QTest::newRow("tomorrow, no leading zeros") << QStringLiteral("2021-2-4") << 0;
        QTest::newRow("words") << QStringLiteral("soon") << 0;
        QTest::newRow("trailing text") << QStringLiteral("2021-02-02junk") << 0;
        QTest::newRow("a fourth part") << QStringLiteral("2021-02-02-9") << 0;
        QTest::newRow("time with text") << QStringLiteral("2021-02-02 08:00:00 later") << 0;
        QTest::newRow("no such day") << QStringLiteral("2021-02-30") << 0;
        QTest::newRow("empty date") << QStringLiteral("0000-00-00") << 0;
    }
    void checkIfCuttOffDateHasPassed()
    {
        QFETCH(QString, text);
        QFETCH(int, passed);
        Clock::setNow(QDateTime(QDate(2021, 2, 3), QTime(23, 30)));
        QCOMPARE(Manager::checkIfCuttOffDateHasPassed(text), passed);
    }

    void getTimestampRounds()
    {
        const qint64 whole = QDateTime(QDate(2021, 2, 3), QTime(10, 0)).toMSecsSinceEpoch();
        Clock::setNow(QDateTime::fromMSecsSinceEpoch(whole + 1600));
        // The seconds are rounded, not cut: 1600 ms past a whole second count as 2 and 1400 ms as
        // 1. Cutting would give 1 for both.
        QCOMPARE(Manager::getTimestamp(), whole / 1000 + 2);
        Clock::setNow(QDateTime::fromMSecsSinceEpoch(whole + 1400));
        QCOMPARE(Manager::getTimestamp(), whole / 1000 + 1);
    }

    void fileNamePieces()
    {
        // The name is cut at its first dot, so ".tar.gz" goes as a whole. Each character not
        // allowed is replaced by itself: the blank and the "#" become two underscores. Without a
        // second argument such characters are dropped.
        QCOMPARE(Manager::getFileNameOnly(QStringLiteral("my photo #1.tar.gz"), QStringLiteral("_")),
                 QStringLiteral("my_photo__1"));
        QCOMPARE(Manager::getFileNameOnly(QStringLiteral("a;b:c.jpg")), QStringLiteral("abc"));
        QCOMPARE(Manager::getFileNameOnly(QStringLiteral("noext")), QStringLiteral("noext"));
        // Blanks at the ends are dropped, and a run of blanks, tabs and line ends becomes one
        // separator, so " \n  " gives a single "-".
        QCOMPARE(Manager::replaceSpacesFromString(QStringLiteral("  hello   big\t world \n  next line  ")),
                 QStringLiteral("hello-big-world-next-line"));
        QCOMPARE(Manager::replaceSpacesFromString(QStringLiteral("a b\r\nc"), QStringLiteral("_")), QStringLiteral("a_b_c"));
    }

    void numbersAndGeometry()
    {
        QCOMPARE(Manager::getWholeNumber(12.9), 12);
        // The fraction is cut towards zero, so -2.5 gives -2 and not -3. NaN has to be caught
        // before the conversion, because turning it into an int is undefined in C++.
        QCOMPARE(Manager::getWholeNumber(-2.5), -2);
        QCOMPARE(Manager::getWholeNumber(0.99), 0);
        QCOMPARE(Manager::getWholeNumber(std::nan("")), 0);
        // The smaller of the two ratios is taken: 1920 / 960 is 2 and 1080 / 640 is 1.6875, so the
        // height decides. In the next case 1.6 against 3.2 lets the width decide.
        QCOMPARE(Manager::getScale(1920, 1080, 960, 640), 1.6875);
        QCOMPARE(Manager::getScale(1536, 2048, 960, 640), 1.6);
        QCOMPARE(Manager::getObjectWidthAfterRotation(100, 50, 90), 50.0);
        QCOMPARE(Manager::getObjectHeightAfterRotation(100, 50, 90), 100.0);
        QCOMPARE(Manager::getObjectWidthAfterRotation(100, 50, 180), 100.0);
        // The width is that of the upright box around the turned object: 100 * |cos| + 50 * |sin|,
        // here 150 * 0.7071, about 106.07. The absolute values matter at 180 degrees, where the
        // cosine is -1.
        QCOMPARE(Manager::getObjectWidthAfterRotation(100, 50, 45), 150 * std::sqrt(0.5));
        // The arguments are x1, x2, y1, y2, so this is the 3-4-5 triangle. Read as two points in
        // turn, (0, 3) and (0, 4), they would give 1.
        QCOMPARE(Manager::distanceTwoPoints(0, 3, 0, 4), 5.0);
        QCOMPARE(Manager::distanceTwoPoints(1, 1, 0, 10), 10.0);  // both x first, then both y
    }

    void rotateObjectAroundItsCenter()
    {
        QGraphicsRectItem item(0, 0, 100, 50);
        item.setPos(10, 20);
        const QPointF centre = item.mapToParent(QPointF(50, 25));
        Manager::rotateObjectAroundItsCenter(&item, 0);
        QCOMPARE(item.transform(), QTransform());

        Manager::rotateObjectAroundItsCenter(&item, 90);
        QCOMPARE(item.mapToParent(QPointF(50, 25)), centre);  // turns about its centre
        // rect() leaves out the margin for the pen that boundingRect() adds, so the quarter turn
        // swaps the sides to exactly 50 by 100.
        const QRectF r = item.mapRectToParent(item.rect());
        QCOMPARE(r.size(), QSizeF(50, 100));
        // The corner starts at (-50, -25) from the centre. With y pointing down, a clockwise
        // quarter turn takes (x, y) to (-y, x), which is (25, -50). The position stays as it was
        // because the turn lives in the item's transform.
        QCOMPARE(item.mapToParent(QPointF(0, 0)), QPointF(centre.x() + 25, centre.y() - 50));  // clockwise
        QCOMPARE(item.pos(), QPointF(10, 20));

        QGraphicsRectItem other(0, 0, 10, 10);
        Manager::rotateObjectAroundItsCenter(&other, 30.4);
        // In a pure rotation m11 is the cosine and m12 the sine, so atan2 gives the angle back;
        // the shift that keeps the centre in place does not enter.
        const double angle = std::atan2(other.transform().m12(), other.transform().m11()) * 180 / M_PI;
        QCOMPARE(angle, 30.0);  // rounded to a whole degree
    }

    void editionAndVersion()
    {
        AppConfig::setApplicationId(QStringLiteral("com.Pellan.teacher"));
        QVERIFY(Manager::isAppPellan());
        AppConfig::setApplicationId(QStringLiteral("com.lintra.teacher.debug"));
        QVERIFY(!Manager::isAppPellan());
        // Without ".debug" the two halves around it join to the edition's name in lower case,
        // while the first id has it with a capital. Both count, so the comparison ignores case.
        AppConfig::setApplicationId(QStringLiteral("com.pel.debuglan"));  // only the first ".debug" goes
        QVERIFY(Manager::isAppPellan());
    }

    void parseVersionToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<qint64>("patch");
        // The numbers are wrapped in qint64 because a row's values must have exactly the column's
        // type, and a bare 1 is an int. In the refused rows they are fillers that are not
        // compared.
        QTest::newRow("1.2.3") << QStringLiteral("1.2.3") << true << qint64(1) << qint64(2) << qint64(3);
        QTest::newRow("2.10.1") << QStringLiteral("2.10.1") << true << qint64(2) << qint64(10) << qint64(1);
        QTest::newRow("two parts") << QStringLiteral("1.0") << true << qint64(1) << qint64(0) << qint64(0);
        QTest::newRow("one part") << QStringLiteral("7") << true << qint64(7) << qint64(0) << qint64(0);
        // Nine digits in a part are accepted, and the ten of "1.2345678901" are refused.
        QTest::newRow("big parts") << QStringLiteral("0.200.999999999") << true << qint64(0) << qint64(200) << qint64(999999999);
        QTest::newRow("blanks around") << QStringLiteral(" 1.2.3 ") << true << qint64(1) << qint64(2) << qint64(3);
        QTest::newRow("empty") << QString() << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("words") << QStringLiteral("latest") << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("four parts") << QStringLiteral("1.2.3.4") << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("negative") << QStringLiteral("1.-2.3") << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("empty part") << QStringLiteral("1..3") << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("too long a part") << QStringLiteral("1.2345678901") << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("1.10.2") << QStringLiteral("1.10.2") << true << qint64(1) << qint64(10) << qint64(2);
        QTest::newRow("suffix") << QStringLiteral("1.2.3-beta") << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("plus sign") << QStringLiteral("+1.2") << false << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("trailing dot") << QStringLiteral("1.2.") << false << qint64(0) << qint64(0) << qint64(0);
        // Only ASCII digits are a version's.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661.\u0662") << false << qint64(0) << qint64(0) << qint64(0);
    }
    void parseVersionToNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QFETCH(qint64, patch);
        const auto got = Manager::parseVersionToNumber(text);
        // A mismatch returns from the function here, so the value below is not read when there is
        // none.
        QCOMPARE(got.has_value(), valid);
        if (valid)
            QCOMPARE(*got, (Manager::Version{major, minor, patch}));
    }

    // Part by part, numerically, missing parts as 0: joining the parts into one number got
    // "0.200.0" newer than "1.0.0" and "1.2.100" newer than "1.3.0".
    void versionsCompare_data()
    {
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("newer");
        // Compared as text, "1.10.2" would come before "1.9.30", since "1" sorts before "9". As
        // numbers 10 is greater than 9, and the third parts no longer matter.
        QTest::newRow("1.9.30 < 1.10.2") << QStringLiteral("1.9.30") << QStringLiteral("1.10.2");
        QTest::newRow("0.200.0 < 1.0.0") << QStringLiteral("0.200.0") << QStringLiteral("1.0.0");
        QTest::newRow("1.2.100 < 1.3.0") << QStringLiteral("1.2.100") << QStringLiteral("1.3.0");
        QTest::newRow("1.9.0 < 1.10.0") << QStringLiteral("1.9.0") << QStringLiteral("1.10.0");
        QTest::newRow("1.100.0 < 2.0.0") << QStringLiteral("1.100.0") << QStringLiteral("2.0.0");
        QTest::newRow("2.1 < 2.1.1") << QStringLiteral("2.1") << QStringLiteral("2.1.1");
        QTest::newRow("2.99.99 < 3") << QStringLiteral("2.99.99") << QStringLiteral("3");
    }
    void versionsCompare()
    {
        QFETCH(QString, older);
        QFETCH(QString, newer);
        const auto o = Manager::parseVersionToNumber(older);
        const auto n = Manager::parseVersionToNumber(newer);
        // Both texts must have parsed before the optionals are dereferenced. The order is then
        // checked both ways, so a comparison that is true in either direction fails too.
        QVERIFY(o && n);
        QVERIFY(*o < *n);
        QVERIFY(!(*n < *o));
        QCOMPARE(Manager::parseVersionToNumber(QStringLiteral("2.1")), Manager::parseVersionToNumber(QStringLiteral("2.1.0")));
    }

    void generalizeEProjectType_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("generic");
        // Two codes share "eblog", so the generic code does not lead back to the original one.
        // Swapping the prefix alone would give "edoodle" here; the other known codes do follow
        // that pattern.
        QTest::newRow("doodle") << "orvudoodle"
                                << "eblog";
        QTest::newRow("blog") << "orvublog"
                              << "eblog";
        QTest::newRow("book") << "orvubook"
                              << "ebook";
        QTest::newRow("canvas") << "orvucanvas"
                                << "ecanvas";
        QTest::newRow("draw") << "orvudraw"
                              << "edraw";
        QTest::newRow("stamp") << "orvustamp"
                               << "estamp";
        QTest::newRow("music") << "orvumusic"
                               << "emusic";
        QTest::newRow("case-sensitive") << "OrvuBlog"
                                        << "OrvuBlog";
        QTest::newRow("other") << "tessel"
                               << "tessel";
    }
    void generalizeEProjectType()
    {
        QFETCH(QString, code);
        QFETCH(QString, generic);
        QCOMPARE(Manager::generalizeEProjectType(code), generic);
    }

    void countryCodes()
    {
        const QVariantList codes = Manager::countryCodes();
        QStringList data, labels;
        for (const QVariant& v : codes) {
            data << v.toMap().value(QStringLiteral("data")).toString();
            labels << v.toMap().value(QStringLiteral("label")).toString();
        }
        // QStringList compares order as well as content, so the sequence of the codes is fixed
        // too. A missing key would appear as an empty text in its place.
        QCOMPARE(data, (QStringList{"65", "60", "63", "62", "86", "852", "853", "886"}));
        QCOMPARE(labels, (QStringList{"+65", "+60", "+63", "+62", "+86", "+852", "+853", "+886"}));
    }
};

LINTRA_TEST_MAIN(TestManager)
#include "TestManager.moc"
