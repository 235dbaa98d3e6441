#include "core/config/MyConstants.h"
#include "core/database/DbTestSupport.h"
#include "core/files/FileManager.h"
#include "picking/AttachmentPickingHandler.h"
#include "picking/PickedFiles.h"
#include "support/SuiteMain.h"
#include "support/fakes/SampleFiles.h"
#include "upload/JobForm.h"
#include "upload/UploadTestSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace uploadtest;

namespace {
QString recorded(const QString& name) { return QDir(PickedFiles::recordedAudioFolder()).filePath(name); }
QString temporary(const QString& name) { return QDir(PickedFiles::temporaryFolder()).filePath(name); }
Attachment local(int id, const QString& path) { return Attachment::fromDeviceFile(id, QFileInfo(path)); }
}  // namespace

class TestPickedFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

    // Removes what is unused and waits for the answer.
    int sweep(const QSet<QString>& inUse = {})
    {
        int removed = -2;
        PickedFiles::removeUnused(w->model, *w->store, inUse, [&removed](int n) { removed = n; });
        if (!QTest::qWaitFor([&removed] { return removed != -2; }, 10000))
            return -3;
        return removed;
    }

    // A stored gallery group holding the one file.
    bool storeGroup(qint64 id, const QString& file)
    {
        UploadGroup group;
        group.groupId = id;
        group.classId = 12;
        group.dcodeId = QStringLiteral("D1");
        group.monthYear = QStringLiteral("2026-03-01 00:00:00");
        group.items = {local(1, file)};
        bool saved = false;
        w->store->saveUploadGroup(group, [&saved](bool ok, const QString&) { saved = ok; });
        return QTest::qWaitFor([&saved] { return saved; }, 10000);
    }

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // Two files of one name get folders of their own; names from outside are cut down to a
    // base name inside the temporary folder.
    void slotsNeverMeet()
    {
        const PickedFiles::Slot a = PickedFiles::newSlot(QStringLiteral("IMG_1.jpg"));
        const PickedFiles::Slot b = PickedFiles::newSlot(QStringLiteral("IMG_1.jpg"));
        QVERIFY2(a.path && b.path, qPrintable(a.error + b.error));
        QVERIFY(*a.path != *b.path);
        QCOMPARE(QFileInfo(*a.path).fileName(), QStringLiteral("IMG_1.jpg"));
        QCOMPARE(QFileInfo(QFileInfo(*a.path).absolutePath()).absolutePath(), PickedFiles::temporaryFolder());
        const PickedFiles::Slot evil = PickedFiles::newSlot(QStringLiteral("../../escape.jpg"));
        QVERIFY(evil.path);
        QCOMPARE(QFileInfo(*evil.path).fileName(), QStringLiteral("escape.jpg"));
        QVERIFY(QFileInfo(*evil.path).absolutePath().startsWith(PickedFiles::temporaryFolder() + QLatin1Char('/')));
        QVERIFY(!PickedFiles::newSlot(QStringLiteral("..")).path);
    }

    // Only files no queued upload needs and no open composer holds go: a queued job's, the
    // job waiting to be sent, a stored gallery group's and the composer's stay; files outside
    // the two folders are never touched.
    void removesOnlyWhatNothingNeeds()
    {
        const QString queued = recorded(QStringLiteral("AAAA.mp3"));
        const QString unusedAudio = recorded(QStringLiteral("BBBB.mp3"));
        const QString waiting = recorded(QStringLiteral("CCCC.mp3"));
        const QString gallery = temporary(QStringLiteral("pick-1/IMG_9.jpg"));
        const QString unusedSlot = temporary(QStringLiteral("pick-2/IMG_9.jpg"));
        const QString unusedUpright = temporary(QStringLiteral("upright-abc.jpg"));
        const QString composer = temporary(QStringLiteral("photoCapture_1.jpg"));
        const QString outside = FileManager::folder({QStringLiteral("Lintra PDF")}) + QStringLiteral("/kept.pdf");
        for (const QString& p : {queued, unusedAudio, waiting, gallery, unusedSlot, unusedUpright, composer, outside})
            QVERIFY2(writeBytes(p, "bytes"), qPrintable(p));

        w->model.append(jobOf(MyConstants::MOD_MESSAGE, {local(-1, queued)}));
        const BackgroundProcessPtr held = jobOf(MyConstants::MOD_CLASSNEWS, {local(-1, waiting)});
        w->model.setHeldJobs(MyConstants::MOD_CLASSNEWS, [held] { return QList<BackgroundProcessPtr>{held}; });
        QVERIFY(storeGroup(100, gallery));

        QCOMPARE(sweep({composer}), 3);
        for (const QString& p : {queued, waiting, gallery, composer, outside})
            QVERIFY2(QFileInfo::exists(p), qPrintable(p));
        for (const QString& p : {unusedAudio, unusedSlot, unusedUpright})
            QVERIFY2(!QFileInfo::exists(p), qPrintable(p));
        // The emptied slot folder went with its file; the one still holding a file stayed.
        QVERIFY(!QFileInfo::exists(temporary(QStringLiteral("pick-2"))));
        QVERIFY(QFileInfo::exists(temporary(QStringLiteral("pick-1"))));
    }

    // At the end of a post only its own files go, and of those only the ones in the two
    // folders that no queued job or stored upload needs; a file it does not name stays, as
    // an open composer may hold it.
    void postEndRemovesOnlyItsOwnUnneededFiles()
    {
        const QString sentAudio = recorded(QStringLiteral("F1.mp3"));
        const QString sentSlot = temporary(QStringLiteral("pick-7/IMG_3.jpg"));
        const QString alsoQueued = recorded(QStringLiteral("F2.mp3"));
        const QString alsoStored = temporary(QStringLiteral("pick-8/IMG_4.jpg"));
        const QString notNamed = recorded(QStringLiteral("F3.mp3"));
        const QString outside = FileManager::folder({QStringLiteral("Lintra PDF")}) + QStringLiteral("/sent.pdf");
        for (const QString& p : {sentAudio, sentSlot, alsoQueued, alsoStored, notNamed, outside})
            QVERIFY2(writeBytes(p, "bytes"), qPrintable(p));
        w->model.append(jobOf(MyConstants::MOD_DAILYLOG, {local(-1, alsoQueued)}));
        QVERIFY(storeGroup(300, alsoStored));

        int removed = -2;
        PickedFiles::removeReleased({sentAudio, sentSlot, alsoQueued, alsoStored, outside, recorded(QStringLiteral("gone.mp3"))},
                                    w->model, *w->store, [&removed](int n) { removed = n; });
        QVERIFY(QTest::qWaitFor([&removed] { return removed != -2; }, 10000));
        QCOMPARE(removed, 2);
        for (const QString& p : {alsoQueued, alsoStored, notNamed, outside})
            QVERIFY2(QFileInfo::exists(p), qPrintable(p));
        for (const QString& p : {sentAudio, sentSlot})
            QVERIFY2(!QFileInfo::exists(p), qPrintable(p));
        QVERIFY(!QFileInfo::exists(temporary(QStringLiteral("pick-7"))));
    }

    // The main screen's start removes what an earlier run left and nothing needs, and keeps
    // a stored gallery upload's file.
    void startUpRemovesLeftovers()
    {
        const QString leftover = recorded(QStringLiteral("EEEE.mp3"));
        const QString stored = temporary(QStringLiteral("pick-3/IMG_2.jpg"));
        QVERIFY(writeBytes(leftover, "bytes"));
        QVERIFY(writeBytes(stored, "bytes"));
        QVERIFY(storeGroup(200, stored));
        QWidget main;
        AttachmentPickingHandler handler(
            w->bus(), &main, [] { return nullptr; }, w->model, *w->store);
        QTRY_VERIFY(!QFileInfo::exists(leftover));
        QVERIFY(QFileInfo::exists(stored));
    }

    // A news item's job kept on the device from a run that stopped: the start keeps its turned
    // picture and its converted video (and not a leftover beside them) until the row goes.
    void startUpKeepsTheFilesOfAStoredJob()
    {
        const QString turned = temporary(QStringLiteral("pick-4/IMG_5.jpg"));
        const QString converted = temporary(QStringLiteral("pick-5/VID_1_classNews_1772414100.mp4"));
        const QString leftover = temporary(QStringLiteral("pick-6/IMG_6.jpg"));
        for (const QString& p : {turned, converted, leftover})
            QVERIFY2(writeBytes(p, "bytes"), qPrintable(p));
        StoredJob row;
        row.key = 1772414100000;
        row.teacherId = 501;
        row.mode = MyConstants::MOD_CLASSNEWS;
        row.body = JobForm::job(*jobOf(MyConstants::MOD_CLASSNEWS, {local(1, turned), local(2, converted)}), QJsonObject{});
        bool saved = false;
        w->store->saveJob(row, [&saved](bool ok, const QString&) { saved = ok; });
        QVERIFY(QTest::qWaitFor([&saved] { return saved; }, 10000));

        QCOMPARE(sweep({}), 1);
        QVERIFY(QFileInfo::exists(turned));
        QVERIFY(QFileInfo::exists(converted));
        QVERIFY(!QFileInfo::exists(leftover));

        bool dropped = false;
        w->store->dropJob(row.key, {}, [&dropped](bool ok, const QString&) { dropped = ok; });
        QVERIFY(QTest::qWaitFor([&dropped] { return dropped; }, 10000));
        QCOMPARE(sweep({}), 2);
    }

    // When the stored uploads cannot be read, no file is known to be unused: none goes.
    void nothingGoesWhenTheStoredUploadsCannotBeRead()
    {
        const QString file = recorded(QStringLiteral("DDDD.mp3"));
        QVERIFY(writeBytes(file, "bytes"));
        runSql(DBConnection::conn(), QStringLiteral("DROP TABLE uploads"));
        QCOMPARE(sweep(), -1);
        QVERIFY(QFileInfo::exists(file));
    }
};

LINTRA_TEST_MAIN(TestPickedFiles)
#include "TestPickedFiles.moc"
