#include "support/SuiteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// scripts/check-links on a small made-up tree: three libraries a, b and c under src/, where
// a's files include what each case says and a declares links to b and c. The records are
// written as the build writes them (cmake/Lintra.cmake).
class TestCheckLinks : public QObject {
    Q_OBJECT

    static bool write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }

private slots:
    void refusesLinksWithoutIncludes_data()
    {
        QTest::addColumn<QByteArray>("aHeader");  // what a/A.h includes
        QTest::addColumn<QByteArray>("aSource");  // what a/A.cpp includes
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("refused");  // the links named as unused
        const QByteArray own = "#include \"a/A.h\"\n";
        QTest::newRow("both used") << QByteArray("#include \"b/B.h\"\n") << own + "#include \"c/C.h\"\n" << 0 << QStringList{};
        QTest::newRow("c unused") << QByteArray("#include \"b/B.h\"\n") << own << 1 << QStringList{"lintra_c"};
        QTest::newRow("none used") << QByteArray() << own << 1 << QStringList{"lintra_b", "lintra_c"};
        // A header of b that only its name shares is not b's.
        QTest::newRow("another folder's name")
            << QByteArray("#include \"b/B.h\"\n#include \"x/C.h\"\n") << own << 1 << QStringList{"lintra_c"};
        // Spaces inside the directive; a path written from a's own folder.
        QTest::newRow("spaced and relative") << QByteArray("  #  include \"b/B.h\"\n") << own + "#include \"../c/C.h\"\n"
                                             << 0 << QStringList{};
        // Only includes count, not a name in a comment.
        QTest::newRow("named in a comment") << QByteArray("#include \"b/B.h\"\n// c/C.h is not needed\n") << own << 1
                                            << QStringList{"lintra_c"};
    }
    void refusesLinksWithoutIncludes()
    {
        QFETCH(QByteArray, aHeader);
        QFETCH(QByteArray, aSource);
        QFETCH(int, exitCode);
        QFETCH(QStringList, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString src = dir.filePath(QStringLiteral("src"));
        QVERIFY(write(src + "/a/A.h", aHeader));
        QVERIFY(write(src + "/a/A.cpp", aSource));
        QVERIFY(write(src + "/b/B.h", "#pragma once\n"));
        QVERIFY(write(src + "/c/C.h", "#pragma once\n"));
        const QString records = dir.filePath(QStringLiteral("build/link-edges"));
        // a's sources include one the build generates, which is not on disk.
        QVERIFY(write(records + "/lintra_a", "lintra_qt;lintra_b;lintra_c;Qt6::Core\n" + src.toUtf8() + "/a\n" +
                                                 dir.filePath("build/a_autogen/mocs.cpp").toUtf8() + ";" + src.toUtf8() +
                                                 "/a/A.cpp;A.h\n"));
        QVERIFY(write(records + "/lintra_b", "lintra_qt\n" + src.toUtf8() + "/b\n" + src.toUtf8() + "/b/B.h\n"));
        QVERIFY(write(records + "/lintra_c", "lintra_qt\n" + src.toUtf8() + "/c\n" + src.toUtf8() + "/c/C.h\n"));

        QProcess check;
        check.start(QStringLiteral("python3"), {QStringLiteral(LINTRA_SOURCE_DIR "/scripts/check-links"), dir.filePath("build")});
        QVERIFY2(check.waitForFinished(30000), "the check did not end");
        const QString errors = QString::fromUtf8(check.readAllStandardError());
        QCOMPARE(check.exitStatus(), QProcess::NormalExit);
        QCOMPARE(check.exitCode(), exitCode);
        QStringList named;
        for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QVERIFY2(line.startsWith(QStringLiteral("check-links: lintra_a links ")), qPrintable(line));
            named << line.section(QLatin1Char(' '), 3, 3);
        }
        QCOMPARE(named, refused);
    }

    void refusesAMissingRecordFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess check;
        check.start(QStringLiteral("python3"), {QStringLiteral(LINTRA_SOURCE_DIR "/scripts/check-links"), dir.path()});
        QVERIFY2(check.waitForFinished(30000), "the check did not end");
        QCOMPARE(check.exitCode(), 2);
    }
};

LINTRA_TEST_MAIN(TestCheckLinks)
#include "TestCheckLinks.moc"
