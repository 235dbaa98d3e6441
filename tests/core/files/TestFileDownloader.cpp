/*
 * Drives FileDownloader through its two jobs: downloadFile, which fetches from a loopback server
 * into the product folder, and saveToPhoneGallery, which hands an already stored copy on to the
 * media folder or the iOS camera roll. Download tests follow the outcome through EndsOnce; gallery
 * tests mostly use save(), which collects the outcome events, while FakeDeviceServices records the
 * device calls. The sandbox, the product folder and the DeviceServices settings are shared by the
 * tests, so init() clears the last two before each test row.
 */
#include "core/config/AppConfig.h"
#include "core/files/FileDownloader.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "platform/DeviceServices.h"
#include "core/files/FileEvent.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeDeviceServices.h"
#include "support/fakes/FileWork.h"
#include "support/fakes/SampleFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Saves `url` with a fresh downloader; returns the plain outcome events it raised.
QStringList save(const QString& url, QObject* context, int wait = 2000)
{
    // A new downloader for each call keeps outcomes of an earlier save out of this list.
    FileDownloader downloader;
    QStringList got;
    downloader.listen<Event>(FileDownloader::COMPLETE, context, [&](const Event& e) { got << e.type(); });
    downloader.listen<Event>(FileDownloader::ERROR, context, [&](const Event& e) { got << e.type(); });
    downloader.saveToPhoneGallery(url);
    // An outcome must not arrive before saveToPhoneGallery returns. If it does, this marker is
    // returned, which equals no expected list, so the caller's comparison fails and shows why.
    if (!got.isEmpty())
        return {"inside the call"};
    (void)QTest::qWaitFor([&] { return !got.isEmpty(); }, wait);
    // The file work is finished before the list is returned, so a second outcome raised meanwhile
    // shows up as an extra entry. Callers compare with a one-entry list, which rules out both a
    // missing and a doubled event; a timeout gives an empty list.
    if (!drainFileWork())
        return {"still working"};
    return got;
}

// Nothing is served under this prefix. Tests place the file at getLocalFilePath(url) beforehand,
// and the URL then serves to find that copy and its name.
const QString H = QStringLiteral("http://media.example.com/c/");
}

class TestFileDownloader : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        // Qt Test runs no test function when initTestCase fails, so a configuration that does not
        // load stops the suite here.
        QVERIFY(AppConfig::loadNow());
    }

    void init()
    {
        // Qt Test calls this before each data row as well as each plain test. Copies left by one
        // row would otherwise count as stored files in the next and upset the exact folder
        // listings.
        QDir(FileManager::productFolder()).removeRecursively();
        // Tests set the operating system and the debug runtime without setting them back, and some
        // rely on the default.
        DeviceServices::reset();
    }

    // A file server that accepts and then sends nothing gives the download up once no bytes
    // have moved for the idle limit: one failure naming why, and no file (nor a temporary
    // one) left. A download whose bytes keep coming, each piece within the limit, is not cut
    // however long it takes in all.
    void idleDownloadsAreGivenUp_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("kept");
        const QByteArray pdf = "%PDF-1.4 " + QByteArray(6000, 'p') + "\n%%EOF";
        QTest::newRow("silent server") << TestResponse::silence() << false;
        // Eight pieces at 150 ms come to about 1200 ms, well over the 400 ms limit in all, while
        // each pause stays below it. Raising the pause to the limit or beyond would turn this into
        // a failing download.
        QTest::newRow("trickled, each piece in time") << TestResponse::raw(pdf, 200, "application/pdf").trickled(8, 150) << true;
    }
    void idleDownloadsAreGivenUp()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, kept);
        IdleLimitForTest limit(400);  // the trickle takes about three times this in all
        TestServer server;
        QVERIFY(server.start());
        server.serveFile("d/notice_message_1.pdf", response);
        const QString url = server.baseUrl() + "d/notice_message_1.pdf";

        FileDownloader downloader;
        EndsOnce<FileEvent> ends(downloader, {FileEvent::FILE_DOWNLOAD_COMPLETE}, {FileEvent::FILE_DOWNLOAD_ERROR});
        ends.settledWhen([] { return true; });
        downloader.downloadFile(url);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        // Giving up must not lead to another try: the server sees a single request in either case.
        QCOMPARE(server.requests().size(), 1);
        if (kept) {
            QVERIFY(ends.completed());
            QFile f(FileManager::getLocalFilePath(url));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), response.body);
            // Cutting the folder's length plus one removes the folder and its slash, leaving the
            // relative name. Comparing the whole listing also catches a temporary file left beside
            // the download.
            QCOMPARE(filesInProductFolder(), QStringList{f.fileName().mid(FileManager::productFolder().size() + 1)});
        } else {
            QVERIFY(ends.failed());
            // The 400 in this text is the limit set at the top of the test; the two have to change
            // together.
            QCOMPARE(ends.ending().errorMsg, QStringLiteral("The server sent nothing for 400 ms."));
            QCOMPARE(filesInProductFolder(), QStringList());
        }
    }

    // The download's file is opened, written and put in place off the UI thread and, being a
    // copy that can be fetched again, not synced; it lands whole before its completion.
    void downloadIsWrittenOffTheUiThread()
    {
        TestServer server;
        QVERIFY(server.start());
        const QByteArray pdf = "%PDF-1.4 " + QByteArray(300000, 'p') + "\n%%EOF";
        server.serveFile("d/notice_message_2.pdf", TestResponse::raw(pdf, 200, "application/pdf"));
        const QString url = server.baseUrl() + "d/notice_message_2.pdf";
        // The recorder exists before the download starts, so that the opening of the file is among
        // its steps.
        FileWriteSteps steps;
        FileDownloader downloader;
        EndsOnce<FileEvent> ends(downloader, {FileEvent::FILE_DOWNLOAD_COMPLETE}, {FileEvent::FILE_DOWNLOAD_ERROR});
        // The ending is judged only once the file work has drained, so the recorded steps are
        // complete when they are read.
        ends.settledWhen([] { return drainFileWork(); });
        downloader.downloadFile(url);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.completed());
        // The completion event carries the local path as its data, which must be the path that
        // getLocalFilePath gives for the URL.
        QFile f(ends.ending().data.toString());
        QCOMPARE(f.fileName(), FileManager::getLocalFilePath(url));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), pdf);
        const QStringList taken = steps.taken();
        // The number of writes is left open, but the replacement must be the last step: no write
        // may follow once the file has its final name.
        QVERIFY2(taken.contains("open") && taken.contains("write") && taken.endsWith("replace"), qPrintable(taken.join(',')));
        QVERIFY(!taken.contains("sync"));
        QVERIFY(!steps.anyOnMainThread());
        QCOMPARE(server.requests().size(), 1);
    }

    // A file that cannot be written is the download's one failure, with nothing of it left
    // under its name or beside it.
    void unwritableDownloadIsAFailure_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("a file where its folder goes") << "folder";
        QTest::newRow("a folder under its name") << "name";
    }
    void unwritableDownloadIsAFailure()
    {
        QFETCH(QString, blocker);
        TestServer server;
        QVERIFY(server.start());
        server.serveFile("d/notice_message_3.pdf", TestResponse::raw("%PDF-1.4 body\n%%EOF", 200, "application/pdf"));
        const QString url = server.baseUrl() + "d/notice_message_3.pdf";
        const QString path = FileManager::getLocalFilePath(url);
        // The first blocker is a file at the path of the parent folder, so the folder cannot be
        // made. The second is a folder at the path of the download itself, so the finished file
        // cannot take its name.
        if (blocker == "folder")
            QVERIFY(writeBytes(QFileInfo(path).absolutePath(), "in the way"));
        else
            QVERIFY(QDir().mkpath(path));
        FileDownloader downloader;
        EndsOnce<FileEvent> ends(downloader, {FileEvent::FILE_DOWNLOAD_COMPLETE}, {FileEvent::FILE_DOWNLOAD_ERROR});
        ends.settledWhen([] { return drainFileWork(); });
        downloader.downloadFile(url);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.failed());
        QVERIFY(!ends.ending().errorMsg.isEmpty());
        const QString folder = QFileInfo(path).absolutePath().mid(FileManager::productFolder().size() + 1);
        // With "folder" the blocking file is itself the one file present and must survive. With
        // "name" the blocker is an empty folder, which the listing of files leaves out.
        QCOMPARE(filesInProductFolder(), blocker == "folder" ? QStringList{folder} : QStringList());
    }

    // Android and the desktop: copied into the media folder, announced, a toast, success.
    void savedIntoTheMediaFolder_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("destination");  // the folder; the copy keeps the cached file's name
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("gallery picture") << H + "p_gallery_1.png"
                                         << "Lintra/Media/Lintra Photos" << msgkey::sys::Text81.toString();
        QTest::newRow("icon-less sent video") << H + "v_classNews_1.mp4"
                                              << "Lintra/Media/Lintra Videos" << msgkey::sys::Text82.toString();
        QTest::newRow("already there") << H + "p_message_1.png"
                                       << "Lintra/Media/Lintra Photos" << msgkey::sys::Text81.toString();
    }
    void savedIntoTheMediaFolder()
    {
        QFETCH(QString, url);
        QFETCH(QString, destination);
        QFETCH(QString, toastKey);
        // The product folder is not cleared between the two passes, so the Desktop pass finds the
        // Android pass's copy already at the target and must still succeed.
        for (DeviceOs os : {DeviceOs::Android, DeviceOs::Desktop}) {
            // A new fake for each pass starts with no recorded calls, so the single-call lists
            // below hold for both passes.
            FakeDeviceServices device;
            DeviceServices::setOs(os);
            // The video row gets PNG bytes too: what sends a file to the photo or the video folder
            // here is its name, not its content.
            const QByteArray bytes = encodedPicture({16, 12}, "PNG");
            QVERIFY(writeBytes(FileManager::getLocalFilePath(url), bytes));
            QCOMPARE(save(url, this), QStringList{FileDownloader::COMPLETE});
            const QString target =
                QDir(Paths::documents()).filePath(destination) + "/" + QFileInfo(FileManager::getLocalFilePath(url)).fileName();
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytes);
            // The outer list has one entry for each call and the inner one holds that call's
            // arguments, so this demands exactly one announcement, naming the copy and not the
            // stored original.
            QCOMPARE(device.callsTo("announce"), QList<QVariantList>{{target}});
            QCOMPARE(device.callsTo("showMessage"), QList<QVariantList>{{AppConfig::sysMsg().text(toastKey)}});
            // A missing text would make the comparison above pass with two empty strings.
            QVERIFY(!AppConfig::sysMsg().text(toastKey).isEmpty());
        }
    }

    void unsavableFilesGiveTheErrorEvent_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("cached");
        // The first two rows have a stored copy and are refused for their kind; the last two have
        // none. The URL ending in ".." gives no name under which a copy could be placed.
        QTest::newRow("pdf") << H + "n_message_1.pdf" << true;
        QTest::newRow("audio") << H + "s_message_1.mp3" << true;
        QTest::newRow("no device copy") << H + "p_message_2.png" << false;
        QTest::newRow("no file name") << H + ".." << false;
    }
    void unsavableFilesGiveTheErrorEvent()
    {
        QFETCH(QString, url);
        QFETCH(bool, cached);
        // Android copies into a folder and iOS goes through the camera roll, so both ways have to
        // refuse these files.
        for (DeviceOs os : {DeviceOs::Android, DeviceOs::IOS}) {
            FakeDeviceServices device;
            DeviceServices::setOs(os);
            if (cached)
                QVERIFY(writeBytes(FileManager::getLocalFilePath(url), "content"));
            QCOMPARE(save(url, this), QStringList{FileDownloader::ERROR});
            // A refused file must not reach the user as a success message nor the camera roll as a
            // call.
            QCOMPARE(device.callsTo("showMessage").size(), 0);
            QCOMPARE(device.callsTo("saveVideoToCameraRoll").size(), 0);
            QCOMPARE(device.callsTo("addBitmap").size(), 0);
        }
    }

    // A copy that fails is no success.
    void failedCopyIsAnError()
    {
        FakeDeviceServices device;
        const QString url = H + "p_gallery_3.png";
        QVERIFY(writeBytes(FileManager::getLocalFilePath(url), encodedPicture({16, 12}, "PNG")));
        // A plain file takes the place of the media folder. The source is present and is a real
        // picture, so the copy is the step that fails.
        QVERIFY(writeBytes(FileManager::folder({"Media", "Lintra Photos"}), "a file where the folder should be"));
        QCOMPARE(save(url, this), QStringList{FileDownloader::ERROR});
        QCOMPARE(device.callsTo("showMessage").size(), 0);
        QVERIFY(logFileText().contains("Save to gallery failed"));
    }

    void debuggingRuntimeSkipsDeviceServices()
    {
        FakeDeviceServices device;
        // With the debug runtime set, the copy is still made and reported as complete, but the
        // announcement and the toast are left out, so the fake records nothing.
        DeviceServices::setDebugRuntime(true);
        const QString url = H + "p_gallery_4.png";
        QVERIFY(writeBytes(FileManager::getLocalFilePath(url), encodedPicture({16, 12}, "PNG")));
        QCOMPARE(save(url, this), QStringList{FileDownloader::COMPLETE});
        QVERIFY(QFile::exists(FileManager::folder({"Media", "Lintra Photos"}) + "/" +
                              QFileInfo(FileManager::getLocalFilePath(url)).fileName()));
        QVERIFY(device.calls.isEmpty());

        // The debug runtime stays on. An iOS save depends on the device services, so without them
        // it ends in an error, and still with no call made.
        DeviceServices::setOs(DeviceOs::IOS);
        QCOMPARE(save(url, this), QStringList{FileDownloader::ERROR});
        QVERIFY(device.calls.isEmpty());
    }

    // Two videos in a row on iOS: two saves on the shared extension, two messages in all.
    void iosVideosEachGetTheirOwnOutcome()
    {
        FakeDeviceServices device;
        DeviceServices::setOs(DeviceOs::IOS);
        const QString a = H + "clip one_gallery_5.mp4", b = H + "v_message_6.mp4";
        QVERIFY(writeBytes(FileManager::getLocalFilePath(a), "video a"));
        QVERIFY(writeBytes(FileManager::getLocalFilePath(b), "video b"));

        // save() does not fit here, as it waits for one outcome before returning, and these two
        // saves have to be pending together. Each downloader therefore gets its own list.
        FileDownloader first, second;
        QStringList got1, got2;
        first.listen<Event>(FileDownloader::COMPLETE, this, [&](const Event& e) { got1 << e.type(); });
        first.listen<Event>(FileDownloader::ERROR, this, [&](const Event& e) { got1 << e.type(); });
        second.listen<Event>(FileDownloader::COMPLETE, this, [&](const Event& e) { got2 << e.type(); });
        second.listen<Event>(FileDownloader::ERROR, this, [&](const Event& e) { got2 << e.type(); });
        // Holding the answers back keeps both saves open until the test answers them one at a
        // time.
        device.answerVideoSaves = false;
        first.saveToPhoneGallery(a);
        second.saveToPhoneGallery(b);
        // The requests reach the device after the calls above have returned, so the event loop has
        // to run until both are recorded. Answering earlier could find no save waiting.
        QTRY_COMPARE(device.callsTo("saveVideoToCameraRoll").size(), 2);
        device.answerVideoSave(CameraRollVideoService::COMPLETE_LEVEL);  // answers the first save only
        // No event loop runs between the answer and this check, so the outcome has to be raised
        // within the answer itself.
        QCOMPARE(got1, QStringList{FileDownloader::COMPLETE});
        // Both downloaders listen to the same extension; the second must not take the first one's
        // answer for its own.
        QCOMPARE(got2, QStringList{});
        device.answerVideoSave(CameraRollVideoService::COMPLETE_LEVEL);
        QCOMPARE(got2, QStringList{FileDownloader::COMPLETE});
        // The second answer must not give the first downloader another outcome.
        QCOMPARE(got1.size(), 1);
        QCOMPARE(device.callsTo("showMessage"),
                 (QList<QVariantList>{{AppConfig::sys(msgkey::sys::Text82)}, {AppConfig::sys(msgkey::sys::Text82)}}));
        // Each call has one argument, a string list with one entry whose parts are joined by "|".
        // The last part is the file name without its extension and without spaces: "clip
        // one_gallery_5.mp4" becomes "clipone_gallery_5".
        QCOMPARE(device.callsTo("saveVideoToCameraRoll"),
                 (QList<QVariantList>{{QStringList{FileManager::getLocalFilePath(a) + "|native|video/mp4|clipone_gallery_5"}},
                                      {QStringList{FileManager::getLocalFilePath(b) + "|native|video/mp4|v_message_6"}}}));
    }

    void iosVideoErrorIsAnError()
    {
        FakeDeviceServices device;
        DeviceServices::setOs(DeviceOs::IOS);
        // Here the fake answers by itself, with this level in place of the completing one.
        device.videoSaveLevel = "Error";
        const QString url = H + "v_message_7.mp4";
        QVERIFY(writeBytes(FileManager::getLocalFilePath(url), "video"));
        QCOMPARE(save(url, this), QStringList{FileDownloader::ERROR});
        QCOMPARE(device.callsTo("showMessage").size(), 0);
    }

    void iosPicturePermission_data()
    {
        // "granted" is the permission held before the save, "grant" is the answer if it is asked
        // for, and "functions" lists the device calls expected, in order.
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<bool>("supports");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("functions");
        QTest::newRow("granted") << true << true << true << FileDownloader::COMPLETE << QStringList{"addBitmap", "showMessage"};
        QTest::newRow("asked, granted") << false << true << true << FileDownloader::COMPLETE
                                        << QStringList{"requestPermission", "addBitmap", "showMessage"};
        QTest::newRow("asked, refused") << false << false << true << FileDownloader::ERROR << QStringList{"requestPermission"};
        // Permission is already held in this row, so the missing bitmap support alone causes the
        // error, before any device call.
        QTest::newRow("no pictures in camera roll") << true << true << false << FileDownloader::ERROR << QStringList{};
    }
    void iosPicturePermission()
    {
        QFETCH(bool, granted);
        QFETCH(bool, grant);
        QFETCH(bool, supports);
        QFETCH(QString, outcome);
        QFETCH(QStringList, functions);
        FakeDeviceServices device;
        DeviceServices::setOs(DeviceOs::IOS);
        device.permission = granted;
        device.grantOnRequest = grant;
        device.supportsBitmaps = supports;
        const QString url = H + "p_message_8.png";
        QVERIFY(writeBytes(FileManager::getLocalFilePath(url), encodedPicture({16, 12}, "PNG")));
        QCOMPARE(save(url, this), QStringList{outcome});
        QStringList called;
        for (const auto& c : device.calls)
            called << c.function;
        // The order counts: the permission request comes before addBitmap, and the message comes
        // only after the picture was added.
        QCOMPARE(called, functions);
        // Of the four rows only "asked, refused" has both values false, so it alone must leave
        // this log entry.
        if (!grant && !granted)
            QVERIFY(logFileText().contains("Camera Roll Permission Not Granted"));
    }

    void iosDamagedPictureIsAnError()
    {
        FakeDeviceServices device;
        DeviceServices::setOs(DeviceOs::IOS);
        const QString url = H + "p_message_9.jpg";
        // The copy exists under a picture's name but its bytes are no picture, so the save has to
        // end before addBitmap is called.
        QVERIFY(writeBytes(FileManager::getLocalFilePath(url), "not a jpeg"));
        QCOMPARE(save(url, this), QStringList{FileDownloader::ERROR});
        QVERIFY(device.callsTo("addBitmap").isEmpty());
    }
};

LINTRA_TEST_MAIN(TestFileDownloader)
#include "TestFileDownloader.moc"
