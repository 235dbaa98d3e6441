/*
 * Checks from inside a built test program where the build put it, which files it finds beside it
 * and which labels ctest knows the tests by. The folder checks compare canonical paths, so links
 * are resolved first, and the label check reads ctest's listing without running a test.
 * LINTRA_BUILD_DIR, a string literal joined to its suffixes at compile time, is the root for both.
 * A file that was not built or a ctest that is not on PATH leads to a skip, not a failure.
 */
#include "support/SuiteMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// Where the build puts the test programs and what they find beside them: their own folder,
// apart from the app's, with the files the app reads beside its executable reachable there;
// and each test under the label of its module's folder.
class TestTestPrograms : public QObject {
    Q_OBJECT

private slots:
    void programsHaveTheirOwnFolder()
    {
        // canonicalFilePath() is empty for a path that does not exist. This program's own folder
        // does exist, so a missing tests/bin fails the comparison.
        const QString own = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
        QCOMPARE(own, QFileInfo(QStringLiteral(LINTRA_BUILD_DIR "/tests/bin")).canonicalFilePath());
        QVERIFY(own != QFileInfo(QStringLiteral(LINTRA_BUILD_DIR "/bin")).canonicalFilePath());
    }

    void appFilesBesideTheProgram_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* f :
             {"Application.xml", "config/Message_ENG.xml", "config/Message_CHI.xml", "fonts/wqy-microhei.ttc", "lintra_media.so"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void appFilesBesideTheProgram()
    {
        QFETCH(QString, file);
        // The app's folder is looked at first: a file absent there skips the row, while one
        // present there but not beside this program fails it.
        const QFileInfo app(QDir(QStringLiteral(LINTRA_BUILD_DIR "/bin")).filePath(file));
        if (!app.exists())
            QSKIP("not built in this tree");
        const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(file));
        QVERIFY2(beside.exists(), qPrintable(beside.filePath()));
        // The app's own copy, not one of its own that could fall behind.
        QCOMPARE(beside.canonicalFilePath(), app.canonicalFilePath());
    }

    // The label is a regular expression for ctest; ^ and $ keep out labels that merely contain the
    // word. Names in listed must appear and names in notListed must not; further tests under the
    // label do not matter.
    void testsCarryTheirModulesLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("notListed");
        QTest::newRow("likes") << "^likes$" << QStringList{"TestLikesShares"} << QStringList{"TestViewerScreens"};
        QTest::newRow("viewer") << "^viewer$" << QStringList{"TestViewerScreens"} << QStringList{"TestLikesShares"};
        QTest::newRow("gallery, fault driver too") << "^gallery$" << QStringList{"TestGalleryLoads", "GalleryFaults"}
                                                   << QStringList{"TestNewsLoads.Asia_Singapore", "AttendanceFaults"};
        QTest::newRow("once per zone") << "^news$"
                                       << QStringList{"TestNewsLoads.Asia_Singapore", "TestNewsLoads.America_New_York"}
                                       << QStringList{"TestGalleryLoads"};
        // This program lies two folders deep, under core/util, and is expected under the label of
        // the upper folder.
        QTest::newRow("nested folder") << "^core$" << QStringList{"TestTestPrograms"}
                                       << QStringList{"TestNewsLoads.Asia_Singapore"};
    }
    void testsCarryTheirModulesLabel()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, notListed);
        const QString ctest = QStandardPaths::findExecutable(QStringLiteral("ctest"));
        if (ctest.isEmpty())
            QSKIP("no ctest on PATH");
        QProcess list;
        // -N lists the tests without running them, and -L keeps those whose label matches the
        // expression.
        list.start(ctest, {QStringLiteral("--test-dir"), QStringLiteral(LINTRA_BUILD_DIR), QStringLiteral("-N"),
                           QStringLiteral("-L"), label});
        // Also false when ctest could not be started.
        QVERIFY2(list.waitForFinished(60000), "ctest did not end");
        QCOMPARE(list.exitCode(), 0);
        QStringList names;
        // A line such as "  Test #12: TestLikesShares" gives TestLikesShares. The listing's other
        // lines, such as the total, do not match.
        static const QRegularExpression test(QStringLiteral("^\\s*Test\\s+#\\d+: (\\S+)\\s*$"));
        for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (const auto m = test.match(line); m.hasMatch())
                names << m.captured(1);
        // An empty list would fail the next loop too, but with a message that blames a single
        // test.
        QVERIFY2(!names.isEmpty(), "ctest listed no test");
        for (const QString& name : listed)
            QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" not in ") + names.join(u' ')));
        for (const QString& name : notListed)
            QVERIFY2(!names.contains(name), qPrintable(name));
    }
};

LINTRA_TEST_MAIN(TestTestPrograms)
#include "TestTestPrograms.moc"
