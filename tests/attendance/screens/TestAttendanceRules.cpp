// The screens' rules without widgets: fever colours, tiles by status, the remark test, date
// labels in both languages, sorting, log texts, the delete question and the delete rule.

#include "attendance/screens/AttendanceRules.h"
#include "core/config/AppConfig.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace AttendanceRules;
namespace M = AttendanceModeType;

// Each rule is a plain function that gets the day, the language or the teacher as arguments, so
// the cases need no widget, clock or server. Only the configured texts are loaded first.
class TestAttendanceRules : public QObject {
    Q_OBJECT

    static AttendancePtr rec(const QString& name, int mode = M::PRESENT, const QString& temp = "0", const QString& remark = {})
    {
        // The defaults give a present child with temperature "0" and no remark, so a case names
        // only the fields it is about.
        auto a = std::make_shared<Attendance>();
        a->childName = name;
        a->mode = mode;
        a->tempCheck = temp;
        a->remarks = remark;
        return a;
    }

private slots:
    // Runs before the data functions too, which matters because several of them read configured
    // texts while building their rows.
    void initTestCase() { QVERIFY(AppConfig::loadNow()); }

    void colours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("colour");  // -1 default
        // The values sit on both sides of each limit: red up to 35.4, orange from 35.5 to 35.8, no
        // colour from 35.9 to 37.2, orange again from 37.3 to 37.5, and red from 37.6. Text that
        // is not a number gets no colour.
        for (auto [t, c] : std::initializer_list<std::pair<const char*, int>>{{"35.4", 0xFF0000},
                                                                              {"35.5", 0xFF4500},
                                                                              {"35.8", 0xFF4500},
                                                                              {"35.9", -1},
                                                                              {"37.2", -1},
                                                                              {"37.3", 0xFF4500},
                                                                              {"37.5", 0xFF4500},
                                                                              {"37.6", 0xFF0000},
                                                                              {"abc", -1},
                                                                              {"42.9", 0xFF0000}})
            QTest::newRow(t) << QString::fromLatin1(t) << c;
    }
    void colours()
    {
        QFETCH(QString, stored);
        QFETCH(int, colour);
        const std::optional<quint32> got = temperatureColour(stored);
        // An empty optional is mapped to -1, which no 24-bit colour can equal.
        QCOMPARE(got ? int(*got) : -1, colour);
    }

    void tiles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("preselected");
        // An unmarked child can be given any state but gone home. Present is preselected and OK is
        // enabled at once, so the usual choice takes no extra tap.
        QTest::newRow("not marked") << M::NOT_MARK << QList<int>{M::NOT_MARK, M::PRESENT, M::ABSENT} << true << M::PRESENT;
        // From here on the current state is the preselected tile, so OK starts disabled:
        // confirming it would change nothing. A present child can only move on to gone home.
        QTest::newRow("present") << M::PRESENT << QList<int>{M::PRESENT, M::GONE_HOME} << false << M::PRESENT;
        QTest::newRow("absent") << M::ABSENT << QList<int>{M::ABSENT} << false << M::ABSENT;
        QTest::newRow("gone home") << M::GONE_HOME << QList<int>{M::GONE_HOME} << false << M::GONE_HOME;
        // A code outside the known modes is treated just like not marked.
        QTest::newRow("unknown code") << 7 << QList<int>{M::NOT_MARK, M::PRESENT, M::ABSENT} << true << M::PRESENT;
    }
    void tiles()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, enabled);
        QFETCH(bool, ok);
        QFETCH(int, preselected);
        const TileSetup s = tilesFor(mode);
        // Compared as sets, so the order of the tiles in a data row does not matter.
        QCOMPARE(s.enabled, QSet<int>(enabled.cbegin(), enabled.cend()));
        QCOMPARE(s.okEnabled, ok);
        QCOMPARE(s.preselected, preselected);
    }

    void remarkTest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("empty");
        // "Empty" here means there is nothing to save: the typed text is blank, or it matches the
        // current remark.
        QTest::newRow("nothing") << ""
                                 << "" << true;
        QTest::newRow("tabs, breaks, blanks") << "\t\n   \r\n"
                                              << "" << true;
        QTest::newRow("null") << "null"
                              << "" << true;
        // A lone blank counts as text, unlike the longer mix of tabs, breaks and blanks above.
        QTest::newRow("one blank") << " "
                                   << "" << false;
        QTest::newRow("same, other case") << "Slept Well"
                                          << "slept well" << true;
        // Two blanks and a tab compare as equal, while the next row shows that one blank and two
        // do not.
        QTest::newRow("same, a longer gap both") << "slept  well"
                                                 << "slept\twell" << true;
        QTest::newRow("one blank against two") << "slept well"
                                               << "slept  well" << false;
        QTest::newRow("new text") << "Ate lunch"
                                  << "slept well" << false;
    }
    void remarkTest()
    {
        QFETCH(QString, typed);
        QFETCH(QString, current);
        QFETCH(bool, empty);
        QCOMPARE(isTextEmpty(typed, current), empty);
    }

    void dateLabels_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("record");
        // The word for today is read from the configuration rather than written out, so the rows
        // hold when that text is changed.
        const QString t = AppConfig::ui(msgkey::ui::Label49);
        QTest::newRow("today, English") << QDate(2026, 3, 5) << false << t + " (05 Mar 2026)" << t + " (05-Mar-26)";
        // The Chinese labels keep the order day, month, year. The list shows four digits of the
        // year and the record two: 2026年 against 26年.
        QTest::newRow("today, Chinese") << QDate(2026, 3, 5) << true << t + " (5日3月2026年)" << t + " (5日3月26年)";
        QTest::newRow("past, English") << QDate(2025, 12, 24) << false << "24 Dec 2025"
                                       << "24-Dec-25";
        QTest::newRow("past, Chinese") << QDate(2025, 12, 24) << true << "24日12月2025年"
                                       << "24日12月25年";
    }
    void dateLabels()
    {
        QFETCH(QDate, day);
        QFETCH(bool, chinese);
        QFETCH(QString, list);
        QFETCH(QString, record);
        // Today is passed in as 5 March 2026, so the first two rows get the today prefix on any
        // machine date.
        QCOMPARE(listDateLabel(day, QDate(2026, 3, 5), chinese), list);
        QCOMPARE(recordDateLabel(day, QDate(2026, 3, 5), chinese), record);
    }

    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("order");
        // ann: present 36.5 "b"; Bob: absent 0 ""; cy: gone home 36.5 "A"; Dee: not marked 37.0.
        QTest::newRow("name desc") << int(Column::Name) << true << QStringList{"Dee", "cy", "Bob", "ann"};
        // The ascending rank is not marked, absent, present, gone home.
        QTest::newRow("status desc") << int(Column::Status) << true << QStringList{"cy", "ann", "Bob", "Dee"};
        QTest::newRow("status asc") << int(Column::Status) << false << QStringList{"Dee", "Bob", "ann", "cy"};
        // ann and cy tie at 36.5, yet cy comes first here and ann first in the ascending row. A
        // temperature tie therefore turns with the direction and is not left in input order.
        QTest::newRow("temp desc") << int(Column::Temp) << true << QStringList{"Dee", "cy", "ann", "Bob"};
        QTest::newRow("temp asc") << int(Column::Temp) << false << QStringList{"Bob", "ann", "cy", "Dee"};
        // Equal keys keep their order.
        QTest::newRow("remark desc") << int(Column::Remark) << true << QStringList{"ann", "cy", "Bob", "Dee"};
    }
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, order);
        // The list starts as ann, Bob, cy, Dee. No row expects that order, so a sort that did
        // nothing would fail every case.
        QList<AttendancePtr> list{rec("ann", M::PRESENT, "36.5", "b"), rec("Bob", M::ABSENT),
                                  rec("cy", M::GONE_HOME, "36.5", "A"), rec("Dee", M::NOT_MARK, "37.0")};
        sort(list, Column(column), descending);
        QStringList got;
        for (const AttendancePtr& a : list)
            got << a->childName;
        QCOMPARE(got, order);
    }

    void logTexts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("authWith");
        QTest::addColumn<QString>("text");
        const auto ui = [](UiKey k) { return AppConfig::ui(k); };
        // The pattern is time, label, value and then the teacher in brackets; the unit is added
        // for temperatures only.
        QTest::newRow("temperature") << AttendanceLog::TEMP_CHECK << "37.6"
                                     << ""
                                     << "09:05 " + ui(msgkey::ui::Label59) + ": 37.6 °C (Grace)";
        // An empty visual check is written out with a text of its own instead of ending after the
        // colon.
        QTest::newRow("visual, nothing") << AttendanceLog::VISUAL_CHECK << ""
                                         << ""
                                         << "09:05 " + ui(msgkey::ui::Label68) + ": " + ui(msgkey::ui::Label83) + " (Grace)";
        // The unknown VC99 adds no text but keeps its place in the list, hence the two commas:
        // VC2, nothing, VC3. The values x, y and z do not appear.
        QTest::newRow("visual, two and an unknown")
            << AttendanceLog::VISUAL_CHECK << R"([{"VC2":"x"},{"VC99":"y"},{"VC3":"z"}])"
            << ""
            << "09:05 " + ui(msgkey::ui::Label68) + ": " + AppConfig::text(msgkey::visualCheck::VC2) + ",," +
                   AppConfig::text(msgkey::visualCheck::VC3) + " (Grace)";
        // Markup in a remark comes through unchanged; logText neither strips nor escapes it.
        QTest::newRow("remark") << AttendanceLog::REMARKS << "<i>Tired</i>"
                                << ""
                                << "09:05 " + ui(msgkey::ui::Label71) + ": <i>Tired</i> (Grace)";
        // The mode is stored as text, and "2" is shown as its label. A filled authWith adds a
        // further label and the name after the teacher; the other rows leave it empty and end at
        // the bracket.
        QTest::newRow("gone home, picked up") << AttendanceLog::MODE << "2"
                                              << "Mr Lee"
                                              << "09:05 " + ui(msgkey::ui::Label88) + ": " + ui(msgkey::ui::Label87) +
                                                     " (Grace) " + ui(msgkey::ui::Label189) + " Mr Lee";
        QTest::newRow("not marked") << AttendanceLog::MODE << "-1"
                                    << ""
                                    << "09:05 " + ui(msgkey::ui::Label88) + ": " + ui(msgkey::ui::Label84) + " (Grace)";
    }
    void logTexts()
    {
        QFETCH(QString, action);
        QFETCH(QString, value);
        QFETCH(QString, authWith);
        QFETCH(QString, text);
        AttendanceLog log;
        log.action = action;
        log.remark = value;
        log.time = "09:05";
        log.teacherName = "Grace";
        log.authWith = authWith;
        QCOMPARE(logText(log), text);
        AppConfig::clearMissingKeys();  // VC99 is meant to be missing
    }

    void deleteRule_data()
    {
        QTest::addColumn<int>("logTeacher");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("today");
        QTest::addColumn<bool>("may");
        // The signed-in teacher is always 501, so a log by 501 is their own and one by 600 is
        // someone else's. Role 9 may delete only its own.
        QTest::newRow("own, role 9") << 501 << 9 << true << true;
        QTest::newRow("other's, role 9") << 600 << 9 << true << false;
        // Roles 1 and 3 may also delete logs of other teachers, as long as the day is today.
        QTest::newRow("other's, role 1") << 600 << 1 << true << true;
        QTest::newRow("other's, role 3") << 600 << 3 << true << true;
        // The day outweighs the rest: even one's own log, with a role that may delete others',
        // stays once the day is past.
        QTest::newRow("own, yesterday") << 501 << 3 << false << false;
    }
    void deleteRule()
    {
        QFETCH(int, logTeacher);
        QFETCH(int, role);
        QFETCH(bool, today);
        QFETCH(bool, may);
        AttendanceLog log;
        log.teacherId = logTeacher;
        QCOMPARE(mayDelete(log, 501, role, today), may);
    }

    void deleteQuestions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("key");
        // The column holds the message key as a string; deleteQuestions() looks up the text
        // itself, so a failing row is named by its action.
        QTest::newRow("tempcheck") << AttendanceLog::TEMP_CHECK << msgkey::sys::Text37.toString();
        QTest::newRow("visualcheck") << AttendanceLog::VISUAL_CHECK << msgkey::sys::Text38.toString();
        QTest::newRow("remarks") << AttendanceLog::REMARKS << msgkey::sys::Text39.toString();
        QTest::newRow("mode") << AttendanceLog::MODE << msgkey::sys::Text49.toString();
    }
    void deleteQuestions()
    {
        QFETCH(QString, action);
        QFETCH(QString, key);
        AttendanceLog log;
        log.action = action;
        log.time = "08:30";
        // The question is the action's text followed by the log's time and a question mark, so the
        // teacher can tell apart several logs of one kind.
        QCOMPARE(deleteQuestion(log), AppConfig::sysMsg().text(key) + " 08:30?");
    }
};

LINTRA_TEST_MAIN(TestAttendanceRules)
#include "TestAttendanceRules.moc"
