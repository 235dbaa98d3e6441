// Every seed of the fuzz corpora and every input a fuzzer once found a fault with, replayed
// through the fuzz targets' own entry points: in the normal suite and in the sanitized one.

#include "fuzz/FuzzEntries.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {
// The macro has to be a string literal, since the compiler joins it to the path beside it. The
// closing slash lets a folder name be appended directly.
const QString kFuzzDir = QStringLiteral(LINTRA_SOURCE_DIR "/tests/fuzz/");

QStringList folders(const QString& under)
{
    // A folder that does not exist gives an empty list, not an error. The order by name is what
    // lets everyTargetHasSeeds() compare the result with a sorted list of names.
    return QDir(kFuzzDir + under).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace

// Qt Test runs the private slots and calls a slot's _data function first to fill its table. Seeds
// and regressions differ only in the folder they pass to addInputs(); replay() then handles one
// row at a time.
class TestFuzzRegressions : public QObject {
    Q_OBJECT

    void addInputs(const QString& under)
    {
        // The column names and types have to match the QFETCH lines in replay().
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        int rows = 0;
        for (const QString& target : folders(under)) {
            QDirIterator it(kFuzzDir + under + QLatin1Char('/') + target, QDir::Files);
            QStringList files;
            // QDirIterator promises no order, so the paths are collected and sorted to keep the
            // rows the same on each run.
            while (it.hasNext())
                files << it.next();
            files.sort();
            for (const QString& file : files)
                QTest::newRow(qPrintable(target + QLatin1Char('/') + QFileInfo(file).fileName())) << target << file, ++rows;
        }
        // The empty target marks a placeholder row, which replay() reports as skipped.
        if (rows == 0)
            QTest::newRow("none") << QString() << QString();
    }
    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        // This comes before the lookup because the placeholder row names no target and would fail
        // there.
        if (target.isEmpty())
            QSKIP("no inputs");
        const fuzz::Entry entry = fuzz::entry(target);
        QVERIFY2(entry, qPrintable(QStringLiteral("no fuzz target ") + target));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString fault = entry(f.readAll());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private slots:
    // Runs once before the first test and not per row, so what the targets keep carries over from
    // one input to the next.
    void initTestCase() { fuzz::setUp(); }
    void cleanupTestCase() { fuzz::tearDown(); }

    // Each target has a seed corpus, and each corpus and regression folder is a target.
    void everyTargetHasSeeds()
    {
        const QStringList corpora = folders(QStringLiteral("corpus"));
        // Equality works both ways: a target without a folder fails, and so does a folder without
        // a target.
        QCOMPARE(corpora, [] {
            QStringList names = fuzz::targetNames();
            names.sort();
            return names;
        }());
        for (const QString& target : corpora)
            QVERIFY2(!QDir(kFuzzDir + QStringLiteral("corpus/") + target).isEmpty(QDir::Files), qPrintable(target));
        // Checked one way only, so a target with no recorded regressions needs no folder here.
        for (const QString& target : folders(QStringLiteral("regressions")))
            QVERIFY2(fuzz::entry(target), qPrintable(target));
    }

    void seeds_data() { addInputs(QStringLiteral("corpus")); }
    void seeds() { replay(); }

    void regressions_data() { addInputs(QStringLiteral("regressions")); }
    void regressions() { replay(); }
};

LINTRA_TEST_MAIN(TestFuzzRegressions)
#include "TestFuzzRegressions.moc"
