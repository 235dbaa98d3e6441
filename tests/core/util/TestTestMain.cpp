/*
 * Checks the test runner by starting this same executable as a child process and reading its exit
 * code and output. The program plays two parts: without LINTRA_PROBE the probes skip, and with it
 * the checks that start children skip, which keeps a child from starting children of its own.
 * runSelf() runs the child and ranInOrder() turns its output into function names, which the checks
 * compare with the order they asked for or the one TestMain::order() computes.
 */
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "platform/DeviceServices.h"
#include "support/SuiteMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The probes below only act when this program runs itself (LINTRA_PROBE set); the checks
// run this program again as a child and read what it printed and returned.
bool probing() { return !qEnvironmentVariableIsEmpty("LINTRA_PROBE"); }

// The -1 stands unless the child ended normally, so a crash or a time-out cannot pass for exit
// code 0.
struct Child {
    int exitCode = -1;
    QString output;
};

Child runSelf(const QStringList& arguments, const QMap<QString, QString>& env)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Order variables set for the parent would be inherited and change the order the checks
    // expect. A check that wants one passes it in env, which is inserted after the removal.
    e.remove(QStringLiteral("LINTRA_TEST_REVERSE"));
    e.remove(QStringLiteral("LINTRA_TEST_SHUFFLE"));
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), arguments);
    // A child still running after 60 seconds is killed, then waited for, so that the QProcess is
    // not destroyed with a live process. The caller gets exit code -1 and no output.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The test functions in the order the child ran them.
QStringList ranInOrder(const QString& output)
{
    // Takes the name from a result line: "PASS   : TestTestMain::probeOne()" gives probeOne, and a
    // data row's tag inside the brackets is passed over. FAIL lines do not match, so a function
    // that failed is missing from the list.
    static const QRegularExpression passed(QStringLiteral("^(?:PASS|SKIP) +: TestTestMain::(\\w+)\\([^)]*\\)"),
                                           QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = passed.globalMatch(output); it.hasNext();) {
        // Qt Test reports initTestCase and cleanupTestCase around the functions, so they are left
        // out. The comparison is with the last name alone: neighbouring rows fold into one entry,
        // while a function that ran again later would show up twice.
        const QString name = it.next().captured(1);
        if (name != QLatin1String("initTestCase") && name != QLatin1String("cleanupTestCase") &&
            (out.isEmpty() || out.last() != name))  // one line per data row
            out << name;
    }
    return out;
}

// What every probe checks first and then spoils: the state of a fresh start.
void expectFreshThenSpoil()
{
    // The checks come before the spoiling because a failed QVERIFY returns from this helper at
    // once. State added to the checks needs a matching step below that changes it, or a leak
    // between functions would go unnoticed.
    QVERIFY(!AppConfig::isLoaded());
    QCOMPARE(ScreenManager::scale(), 1.0);
    QVERIFY(!Clock::isFixed());
    QCOMPARE(DeviceServices::os(), DeviceOs::Desktop);
    QCOMPARE(Paths::applicationFolder(), QCoreApplication::applicationDirPath());
    // Taken before the Sandbox below exists, since a Sandbox brings a home folder of its own. The
    // marker has to land in the home that the next probe would see if the two shared one.
    const QString marker = QDir::home().filePath(QStringLiteral("left-by-a-probe"));
    QVERIFY2(!QFile::exists(marker), "the home folder is the function's own");

    Sandbox box;
    box.makeApplicationFolder();
    QVERIFY(AppConfig::loadNow());
    // Both ratios, 1920/960 = 2 and 1080/640 = 1.6875, differ from the scale of 1.0 that a fresh
    // start must show.
    ScreenManager::init(1920, 1080, 960, 640);
    Clock::setNow(QDateTime(QDate(2021, 2, 3), QTime(12, 0)));
    DeviceServices::setOs(DeviceOs::Android);
    QFile f(marker);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

}  // namespace

class TestTestMain : public QObject {
    Q_OBJECT

    QStringList declared_;

    // Fills declared_ from a child started with -functions, which lists the functions instead of
    // running them. Lines ending in "()" count, and "probeOne()" is stored as probeOne. Once
    // filled, the list is kept, which saves another child process.
    void needDeclared()
    {
        if (!declared_.isEmpty())
            return;
        const Child listing = runSelf({QStringLiteral("-functions")}, {});
        QCOMPARE(listing.exitCode, 0);
        for (const QString& line : listing.output.split(QLatin1Char('\n')))
            if (line.endsWith(QLatin1String("()")))
                declared_ << line.trimmed().chopped(2);
        QVERIFY(declared_.contains(QStringLiteral("probeOne")));
    }

private slots:
    // Has the same body as probeTwo. It takes two, so that whichever runs second would find what
    // the first left behind.
    void probeOne()
    {
        if (!probing())
            QSKIP("a probe of the child runs");
        expectFreshThenSpoil();
    }
    void probeTwo()
    {
        if (!probing())
            QSKIP("a probe of the child runs");
        expectFreshThenSpoil();
    }
    // With LINTRA_PROBE=1 it reads a key that the message file has. With "missing" it also reads
    // NoSuchLabel, whose text comes back empty, so the comparison holds and the function itself
    // passes.
    void probeMissingKey()
    {
        if (!probing())
            QSKIP("a probe of the child runs");
        Sandbox box;
        box.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        QVERIFY(!AppConfig::sys(msgkey::sys::Text1).isEmpty());
        if (qgetenv("LINTRA_PROBE") == "missing")
            QCOMPARE(AppConfig::uiMsg().text(QStringLiteral("NoSuchLabel")), QString());
    }

    void orderIsFixedBySeed()
    {
        // The names are already sorted, so sorting a shuffled result must give back this very list
        // if no name was lost or doubled.
        const QStringList names{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
        QCOMPARE(TestMain::order(names, "", ""), names);
        QStringList backwards = names;
        std::reverse(backwards.begin(), backwards.end());
        // The second argument is the reverse switch, where "1" reverses and "0" does not; the
        // third is the seed of a shuffle.
        QCOMPARE(TestMain::order(names, "1", ""), backwards);
        QCOMPARE(TestMain::order(names, "0", ""), names);
        const QStringList one = TestMain::order(names, "", "7");
        QCOMPARE(TestMain::order(names, "", "7"), one);  // the same seed, the same order
        QVERIFY(one != names);
        QStringList sorted = one;
        sorted.sort();
        QCOMPARE(sorted, names);  // every function, once
        QVERIFY(TestMain::order(names, "", "8") != one);
    }

    void everyFunctionStartsFresh()
    {
        if (probing())
            QSKIP("the child runs only its probes");
        // Each probe fails when it finds what the other left, in either order.
        for (const QStringList& order : {QStringList{"probeOne", "probeTwo"}, QStringList{"probeTwo", "probeOne"}}) {
            const Child child = runSelf(order, {{QStringLiteral("LINTRA_PROBE"), QStringLiteral("1")}});
            QVERIFY2(child.exitCode == 0, qPrintable(child.output));
            QCOMPARE(ranInOrder(child.output), order);  // functions named on the command line: in that order
        }
    }

    void readingAKeyTheFileLacksFailsTheProgram()
    {
        if (probing())
            QSKIP("the child runs only its probes");
        const Child good = runSelf({QStringLiteral("probeMissingKey")}, {{QStringLiteral("LINTRA_PROBE"), QStringLiteral("1")}});
        QVERIFY2(good.exitCode == 0, qPrintable(good.output));
        // Naming probeOne as well shows that the run goes on after the function that read the
        // missing key.
        const Child bad = runSelf({QStringLiteral("probeMissingKey"), QStringLiteral("probeOne")},
                                  {{QStringLiteral("LINTRA_PROBE"), QStringLiteral("missing")}});
        QCOMPARE(bad.exitCode, 1);  // the probe itself passed: only the record fails it
        QVERIFY2(bad.output.contains(QStringLiteral("TestTestMain::probeMissingKey read message keys that the english "
                                                    "file lacks: uiMsg.NoSuchLabel")),
                 qPrintable(bad.output));
        // Both names appear because both printed PASS lines; a FAIL line would not have been
        // matched. That is how the exit code of 1 is shown to come from the missing key alone.
        QCOMPARE(ranInOrder(bad.output), QStringList({"probeMissingKey", "probeOne"}));  // and the next starts clean
    }

    void reversedAndShuffledRunsTakeEveryFunction_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::newRow("reversed") << "LINTRA_TEST_REVERSE"
                                  << "1";
        QTest::newRow("shuffled") << "LINTRA_TEST_SHUFFLE"
                                  << "20261227";
    }
    void reversedAndShuffledRunsTakeEveryFunction()
    {
        if (probing())
            QSKIP("the child runs only its probes");
        QFETCH(QString, variable);
        QFETCH(QString, value);
        needDeclared();
        // No function is named, so the child goes through the whole set. LINTRA_PROBE makes the
        // child-starting checks skip, and skipped functions count in ranInOrder(), so the full
        // list can be compared.
        const Child child = runSelf({}, {{QStringLiteral("LINTRA_PROBE"), QStringLiteral("1")}, {variable, value}});
        QVERIFY2(child.exitCode == 0, qPrintable(child.output));
        // The value goes into the argument that belongs to the variable: the switch for reversed,
        // the seed for shuffled.
        const QStringList expected = variable == QLatin1String("LINTRA_TEST_REVERSE")
                                         ? TestMain::order(declared_, value.toLatin1(), "")
                                         : TestMain::order(declared_, "", value.toLatin1());
        // Without this, a child that ignored the variable would pass whenever the computed order
        // happened to equal the declared one.
        QVERIFY(expected != declared_);
        QCOMPARE(ranInOrder(child.output), expected);
        QVERIFY2(child.output.contains(expected.join(QLatin1Char(' '))), "the order is printed, to repeat a run");
    }
};

LINTRA_TEST_MAIN(TestTestMain)
#include "TestTestMain.moc"
