#include "core/files/FileManager.h"
#include "core/files/OffThreadFile.h"
#include "support/SuiteMain.h"
#include "support/fakes/FileWork.h"
#include "support/fakes/SampleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}
}  // namespace

class TestOffThreadFile : public QObject {
    Q_OBJECT
    Sandbox box_;

    QString target(const QString& name) { return FileManager::folder({".viewed", "w"}) + "/" + name; }

private slots:
    void initTestCase() { box_.makeApplicationFolder(); }
    void init() { QDir(FileManager::productFolder()).removeRecursively(); }

    // The file lands whole under its name (replacing an older one), its folders made, owner
    // only; every step ran off the main thread, and only the kept kind was synced. The commit
    // tells once, from the event loop.
    void committedFileLandsWhole_data()
    {
        QTest::addColumn<OffThreadFile::Kind>("kind");
        QTest::addColumn<bool>("older");
        QTest::addColumn<QStringList>("steps");
        const QStringList cache{"open", "write", "write", "write", "replace"};
        const QStringList durable{"open", "write", "write", "write", "sync", "replace"};
        QTest::newRow("cache copy") << OffThreadFile::Kind::Cache << false << cache;
        QTest::newRow("cache copy over an older one") << OffThreadFile::Kind::Cache << true << cache;
        QTest::newRow("kept file") << OffThreadFile::Kind::Durable << false << durable;
        QTest::newRow("kept file over an older one") << OffThreadFile::Kind::Durable << true << durable;
    }
    void committedFileLandsWhole()
    {
        QFETCH(OffThreadFile::Kind, kind);
        QFETCH(bool, older);
        QFETCH(QStringList, steps);
        const QString path = target("a.bin");
        if (older)
            QVERIFY(writeBytes(path, "older"));
        FileWriteSteps seen;
        QStringList broken;
        std::optional<QString> result;
        int results = 0;
        {
            OffThreadFile file(path, kind, [&](const QString& why) { broken << why; });
            for (const QByteArray& piece : {QByteArray(70000, 'a'), QByteArray("middle"), QByteArray(3, 'z')})
                file.write(piece);
            file.commit([&](const QString& error) {
                result = error;
                ++results;
            });
            QVERIFY(!result);  // never inside the call
            QTRY_VERIFY(result);
        }
        QVERIFY(drainFileWork());
        QCOMPARE(results, 1);
        QCOMPARE(*result, QString());
        QCOMPARE(broken, QStringList());
        QCOMPARE(readAll(path), QByteArray(70000, 'a') + "middle" + "zzz");
        QCOMPARE(filesInProductFolder(), QStringList{".viewed/w/a.bin"});
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), QFile::Permissions());
        QCOMPARE(seen.taken(), steps);
        QVERIFY(!seen.anyOnMainThread());
    }

    // A file that is dropped (cancelled, or let go before its commit) leaves nothing of
    // itself, and an older file under the name is untouched.
    void droppedFileLeavesNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("older");
        QTest::newRow("cancelled") << true << false;
        QTest::newRow("cancelled, older kept") << true << true;
        QTest::newRow("let go") << false << false;
        QTest::newRow("let go, older kept") << false << true;
    }
    void droppedFileLeavesNothing()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, older);
        const QString path = target("b.jpg");
        if (older)
            QVERIFY(writeBytes(path, "older"));
        int told = 0;
        {
            OffThreadFile file(path, OffThreadFile::Kind::Cache);
            file.write(QByteArray(5000, 'x'));
            if (cancel) {
                file.cancel([&] { ++told; });
                QTRY_COMPARE(told, 1);
            }
        }
        QVERIFY(drainFileWork());
        QCOMPARE(told, cancel ? 1 : 0);
        QCOMPARE(filesInProductFolder(), older ? QStringList{".viewed/w/b.jpg"} : QStringList());
        if (older)
            QCOMPARE(readAll(path), QByteArray("older"));
    }

    // A file that cannot be made or put in place is a failure, told once by the commit
    // (and early, to the writer), with nothing of it left.
    void failuresAreTold_data()
    {
        QTest::addColumn<QString>("blocker");  // what stands in the way
        QTest::addColumn<bool>("early");       // the writer hears before the commit
        QTest::newRow("a file where its folder goes") << "folder" << true;
        QTest::newRow("a folder under its name") << "name" << false;
    }
    void failuresAreTold()
    {
        QFETCH(QString, blocker);
        QFETCH(bool, early);
        const QString path = target("c.png");
        if (blocker == "folder")
            QVERIFY(writeBytes(QFileInfo(path).absolutePath(), "in the way"));
        else
            QVERIFY(QDir().mkpath(path));
        QStringList broken;
        std::optional<QString> result;
        int results = 0;
        OffThreadFile file(path, OffThreadFile::Kind::Cache, [&](const QString& why) { broken << why; });
        file.write("bytes");
        if (early)
            QTRY_COMPARE(broken.size(), 1);
        file.commit([&](const QString& error) {
            result = error;
            ++results;
        });
        QTRY_VERIFY(result);
        QVERIFY(drainFileWork());
        QCOMPARE(results, 1);
        QVERIFY(!result->isEmpty());
        QCOMPARE(broken.size(), early ? 1 : 0);
        QCOMPARE(filesInProductFolder(), blocker == "folder" ? QStringList{".viewed/w"} : QStringList());
    }
};

LINTRA_TEST_MAIN(TestOffThreadFile)
#include "TestOffThreadFile.moc"
