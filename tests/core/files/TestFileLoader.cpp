/*
 * Checks, against a loopback HTTP server and a sandboxed application folder, how server files are
 * loaded: when a stored copy is used, when a request goes out, where the file lands, and what
 * remains after damage, refusal, failure or a stop. The usual path is to put an answer on the
 * server or a file on disk, attach an Outcome with watch(), call load(), run the event loop until
 * a report comes, then compare the counters, the requests and the files. Server and sandbox last
 * for the whole run, while init() empties the product folder and the request list before each row.
 * Part of the work runs on other threads, so tests that expect nothing further call
 * drainFileWork() before they count again.
 */
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileDownloader.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/files/FileManager.h"
#include "core/files/OffThreadFile.h"
#include "core/util/Clock.h"
#include "core/util/Paths.h"
#include "framework/Command.h"
#include "platform/DeviceServices.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeDeviceServices.h"
#include "support/fakes/FakeVideoFrameSource.h"
#include "support/fakes/FileWork.h"
#include "support/fakes/SampleFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>

namespace {

// Paths come back relative to the product folder, for example "Media/Lintra Photos/saved.jpg", so
// expected lists can be written without the sandbox's location.
QStringList allFiles() { return filesInProductFolder(); }

// The same, each copy named by the server file it stands for (its address's key taken out).
QStringList serverNamed(const QStringList& files)
{
    QStringList out;
    for (const QString& f : files) {
        const QFileInfo fi(f);
        // QFileInfo::path() answers "." for a name without a folder, which would turn "a.pdf" into
        // "./a.pdf"; such a name gets no prefix. For the others the folder is put back in front,
        // which gives ".pdf/evil.pdf" and the like.
        out << (fi.path() == QLatin1String(".") ? QString() : fi.path() + QLatin1Char('/')) +
                   FileManager::serverFileName(fi.fileName());
    }
    return out;
}

// What a loader reported.
struct Outcome {
    // Counts rather than flags: a load that reported twice shows as total() == 2 instead of
    // passing unnoticed.
    int complete = 0;
    int errors = 0;
    // The payload of the latest completion: a QImage for a picture or thumbnail, the local path as
    // a string for other files. An error leaves it as it was.
    QVariant data;
    int total() const { return complete + errors; }
};

// The listeners write into out through a reference, so it has to be alive whenever the loader's
// events are delivered. Call this before load(), because some stored copies are reported before
// load() returns and a later listener would miss them.
void watch(FileLoader& loader, Outcome& out, QObject* context)
{
    loader.listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, context, [&out](const FileEvent& e) {
        ++out.complete;
        out.data = e.data;
    });
    loader.listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, context, [&out](const FileEvent&) { ++out.errors; });
}

// A command that keeps itself alive while its picture loads.
class LoadPictureCommand : public Command {
public:
    // The size pointer is borrowed: the caller keeps the QSize alive until the load has ended. It
    // is written on completion and left alone on an error.
    LoadPictureCommand(Injector& in, QString url, QSize* got) : Command(in), url_(std::move(url)), got_(got) {}
    void execute() override
    {
        // Taken before load(), so that a report can't reach release() without a hold to give back.
        // Each of the two listeners releases once, and a load ends in one of them, so the hold is
        // given back exactly once.
        hold();
        loader_.listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this](const FileEvent& e) {
            *got_ = e.picture().size();
            release();
        });
        // The error path has to release too; otherwise a failed load would keep the command alive
        // for good.
        loader_.listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this](const FileEvent&) { release(); });
        loader_.load(url_);
    }

private:
    QString url_;
    QSize* got_;
    // The loader is part of the command and goes when the command goes, which is why the command
    // must outlast its pending load.
    FileLoader loader_;
};

}

// A slot ending in _data supplies the rows for the slot of the same name. As init() runs before
// every row, a row starts without the copies an earlier row stored.
class TestFileLoader : public QObject {
    Q_OBJECT

    Sandbox box_;
    TestServer server_;
    // Paths are appended just as they are and are written without a leading slash, so the base has
    // to bring the slash between host and path.
    QString base_;
    QString url(const QString& path) const { return base_ + path; }

private slots:
    void initTestCase()
    {
        // The order matters: the base address can be taken once the server runs, the application
        // folder is made with that address, and the configuration is loaded last so that it can
        // pick the address up.
        QVERIFY(server_.start());
        base_ = server_.baseUrl();
        // The files' server is the app's server: pictures come from no other host.
        box_.makeApplicationFolder(base_);
        QVERIFY(AppConfig::loadNow());
    }

    void init()
    {
        // A copy stored by an earlier test would answer a load without a request and upset both
        // the hit counts and the file lists.
        QDir(FileManager::productFolder()).removeRecursively();
        server_.clearRequests();
        // A device or operating system set by one test, such as Android in
        // androidAnnouncesMediaDownloads(), must not carry over into the next.
        DeviceServices::reset();
    }

    // A copy on the device is used as it is: no request, and a non-picture (or a BMP) before
    // load() returns.
    void cachedCopiesNeedNoRequest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("atOnce");
        // The PDF and video bytes are no real documents. That is enough here, because a
        // non-picture is reported by its path and its content is not decoded.
        QTest::newRow("pdf") << "files/menu_message_1.pdf" << QByteArray("%PDF-1.4 cached") << false << true;
        QTest::newRow("video") << "files/clip_gallery_1.mp4" << QByteArray("not really a video") << false << true;
        QTest::newRow("png") << "files/p_message_1.png" << encodedPicture({40, 30}, "PNG") << true << false;
        QTest::newRow("bmp") << "files/b_message_1.bmp" << encodedPicture({40, 30}, "BMP") << true << true;
    }
    void cachedCopiesNeedNoRequest()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picture);
        QFETCH(bool, atOnce);
        // The server could answer as well, so an unwanted request would be counted as a hit.
        server_.serveFile(path, "server copy");
        const QString local = FileManager::getLocalFilePath(url(path));
        QVERIFY(writeBytes(local, bytes));

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url(path));
        // The event loop has not run since load(), so this count tells a report made inside load()
        // from one delivered later.
        QCOMPARE(out.total(), atOnce ? 1 : 0);
        QTRY_COMPARE(out.complete, 1);
        if (picture)
            QCOMPARE(out.data.value<QImage>().size(), QSize(40, 30));
        else
            QCOMPARE(out.data.toString(), local);
        // Background work is finished before counting again; a second report or a late request
        // would otherwise come after the checks.
        QVERIFY(drainFileWork());
        QCOMPARE(out.total(), 1);
        QCOMPARE(server_.hits(path), 0);
        QVERIFY(server_.requests().isEmpty());
    }

    // Whether a stored copy of a picture is there is found out on the decoding thread, never
    // on the UI thread (a grid starts loads on every scroll step, and a look-up on a busy disk
    // can wait): with a copy it is decoded without a request, without one it is fetched.
    void storedPictureIsLookedForOffTheUiThread_data()
    {
        // The four rows are the combinations of the two flags, so photos and thumbnails each go
        // through the path with a copy and the path without one.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("thumbnail");
        QTest::newRow("stored") << true << false;
        QTest::newRow("not stored yet") << false << false;
        QTest::newRow("stored thumbnail") << true << true;
        QTest::newRow("thumbnail not stored yet") << false << true;
    }
    void storedPictureIsLookedForOffTheUiThread()
    {
        QFETCH(bool, stored);
        QFETCH(bool, thumbnail);
        const QString path = thumbnail ? QStringLiteral("g/thumb_gallery_7.jpg") : QStringLiteral("g/p_gallery_7.jpg");
        // The server's picture is 48x36 and the stored one 40x30, so the size of the result tells
        // which of the two was shown.
        server_.serveFile(path, encodedPicture({48, 36}, "JPG", Qt::blue), 200, "image/jpeg");
        if (stored)
            QVERIFY(writeBytes(FileManager::getLocalFilePath(url(path), false, thumbnail), encodedPicture({40, 30}, "JPG")));
        // The observer may run on the decoding thread while the test reads the list on the main
        // thread, hence the mutex around both.
        QMutex lock;
        QList<bool> onMain;
        FileLoader::setLookupObserver([&](bool main) {
            const QMutexLocker locked(&lock);
            onMain << main;
        });
        // The observer refers to locals of this function. The guard is declared after them and so
        // runs before they go, also when a failed check returns early.
        const auto unhook = qScopeGuard([] { FileLoader::setLookupObserver({}); });

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url(path), false, thumbnail);
        // Nothing is reported before the event loop runs, even when the copy is there, because the
        // look-up itself happens on another thread.
        QCOMPARE(out.total(), 0);
        QTRY_COMPARE(out.total(), 1);
        QCOMPARE(out.complete, 1);
        QCOMPARE(out.data.value<QImage>().size(), stored ? QSize(40, 30) : QSize(48, 36));
        QCOMPARE(server_.hits(path), stored ? 0 : 1);
        const QMutexLocker locked(&lock);
        // The list must hold one entry, and that entry false: a look-up on the main thread would
        // give true, and a second look-up would give a longer list.
        QCOMPARE(onMain, QList<bool>{false});
    }

    void downloadedPictureIsDecodedAndKept()
    {
        const QByteArray png = encodedPicture({64, 48}, "PNG", Qt::green);
        server_.serveFile("m/p_message_1.png", png, 200, "image/png");
        // The clock is held still so that the stamp sent with the request and the one worked out
        // below come from the same time.
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC));

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("m/p_message_1.png"));
        QTRY_COMPARE(out.total(), 1);
        QCOMPARE(out.complete, 1);
        const QImage got = out.data.value<QImage>();
        QCOMPARE(got.size(), QSize(64, 48));
        QCOMPARE(got.pixel(3, 3), QColor(Qt::green).rgb());
        // The stored file holds the server's bytes unchanged, not a picture encoded again after
        // decoding.
        QCOMPARE(readBytes(FileManager::getLocalFilePath(url("m/p_message_1.png"))), png);
        QCOMPARE(server_.requests().size(), 1);
        // The address had no query, so the stamp is the whole of it. For 10:00 UTC on 5 March 2024
        // that is "date=1709632800000", in milliseconds.
        QCOMPARE(server_.requests().first().query, QStringLiteral("date=") + QString::number(Clock::currentMSecsSinceEpoch()));
        Clock::setNow(QDateTime());

        // Next time from the device.
        FileLoader again;
        Outcome second;
        watch(again, second, this);
        again.load(url("m/p_message_1.png"));
        QTRY_COMPARE(second.complete, 1);
        // Still one hit, the one from the first load: the second loader was served from the stored
        // copy.
        QCOMPARE(server_.hits("m/p_message_1.png"), 1);
    }

    void requestAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("asked");
        // Without a query the stamp opens one with "?"; the next row already has a query, so there
        // it is joined with "&".
        QTest::newRow("plain") << "http://h/a.jpg"
                               << "http://h/a.jpg?date=1700000000123";
        QTest::newRow("query") << "http://h/a.jpg?v=2"
                               << "http://h/a.jpg?v=2&date=1700000000123";
        // A fragment is not sent to the server, so the stamp must be placed before the "#"; at the
        // end of the text it would be lost.
        QTest::newRow("fragment") << "http://h/a.jpg#top"
                                  << "http://h/a.jpg?date=1700000000123#top";
        QTest::newRow("query and fragment") << "http://h/a.jpg?v=2#top"
                                            << "http://h/a.jpg?v=2&date=1700000000123#top";
        // A "?" behind the "#" belongs to the fragment, so this address has no query yet.
        // Searching the whole text for "?" would wrongly choose "&" as the separator.
        QTest::newRow("? inside the fragment") << "http://h/a.jpg#x?y"
                                               << "http://h/a.jpg?date=1700000000123#x?y";
    }
    void requestAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, asked);
        Clock::setNow(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
        // The address is worked out from the text and the clock alone, so the host "h" need not
        // exist.
        QCOMPARE(FileDownloader::requestAddress(url), asked);
        Clock::setNow(QDateTime());
    }

    // The stamp reaches the server as part of the query, also for an address with a fragment.
    void fragmentAddressIsStampedInItsQuery()
    {
        // The file is served by its path alone; the query and fragment of the address loaded below
        // take no part in finding it.
        server_.serveFile("m/p_message_3.png", encodedPicture({4, 4}, "PNG"), 200, "image/png");
        Clock::setNow(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("m/p_message_3.png?v=1#frag"));
        QTRY_COMPARE(out.complete, 1);
        Clock::setNow(QDateTime());
        QCOMPARE(server_.requests().size(), 1);
        QCOMPARE(server_.requests().first().query, QStringLiteral("v=1&date=1700000000123"));
    }

    // Two addresses with the same file name: two requests, two copies, each shows its own
    // picture; asked again, each comes from its own copy without a request.
    void sameFileNameTwoAddresses_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("ownPictures");  // the server has a picture for each
        QTest::newRow("two children's folders") << "kids/1/photo.png"
                                                << "kids/2/photo.png" << true;
        // Both addresses lead to one server file, so the pictures are alike. What has to differ is
        // the request made and the copy stored for each query.
        QTest::newRow("another query") << "kids/3/photo.png?child=1"
                                       << "kids/3/photo.png?child=2" << false;
    }
    void sameFileNameTwoAddresses()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, ownPictures);
        // The server is given the part before "?": "kids/3/photo.png?child=1" becomes
        // "kids/3/photo.png". An address without a query stays whole.
        const QString firstPath = first.section('?', 0, 0), secondPath = second.section('?', 0, 0);
        server_.serveFile(firstPath, encodedPicture({10, 10}, "PNG", Qt::red), 200, "image/png");
        if (ownPictures)
            server_.serveFile(secondPath, encodedPicture({12, 8}, "PNG", Qt::blue), 200, "image/png");
        // With a single server file both loads must show red. With two, the second must be blue,
        // and red there would mean that it was given the first address's copy.
        const QColor firstColour = Qt::red, secondColour = ownPictures ? QColor(Qt::blue) : QColor(Qt::red);

        auto loadPicture = [this](const QString& address) {
            FileLoader loader;
            Outcome out;
            watch(loader, out, this);
            loader.load(url(address));
            // The QTRY macros leave the function with a plain return, which does not fit a lambda
            // that returns a QImage. The wait is therefore written out, and a timeout gives a null
            // image.
            if (!QTest::qWaitFor([&] { return out.total() == 1; }, 5000))
                return QImage();
            return out.data.value<QImage>();
        };
        const QImage a = loadPicture(first);
        const QImage b = loadPicture(second);
        QCOMPARE(QColor(a.pixel(1, 1)), firstColour);
        QCOMPARE(QColor(b.pixel(1, 1)), secondColour);
        if (ownPictures)
            QCOMPARE(b.size(), QSize(12, 8));
        QCOMPARE(server_.requests().size(), 2);
        const QString one = FileManager::getLocalFilePath(url(first)), two = FileManager::getLocalFilePath(url(second));
        // The address as a whole, folder and query included, decides the local path; the file name
        // "photo.png" alone would give one path for both.
        QVERIFY(one != two);
        QVERIFY(QFile::exists(one));
        QVERIFY(QFile::exists(two));
        QCOMPARE(allFiles().size(), 2);

        // Loaded in the same order again, each address must still give its own colour, while the
        // request count below stays at two.
        QCOMPARE(QColor(loadPicture(first).pixel(1, 1)), firstColour);
        QCOMPARE(QColor(loadPicture(second).pixel(1, 1)), secondColour);
        QCOMPARE(server_.requests().size(), 2);
    }

    void downloadedFilesComeAsFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("pdf") << "d/n_announcement_2.pdf"
                             << "Lintra/.viewed/Lintra PDF";
        QTest::newRow("video") << "d/v_message_2.mp4"
                               << "Lintra/.viewed/Lintra Videos";
        QTest::newRow("audio") << "d/s_message_2.mp3"
                               << "Lintra/.viewed/Lintra Audios";
        // The gallery name sends this video to "Lintra Sent", while the message and announcement
        // files above go below ".viewed".
        QTest::newRow("video asked without thumb flag") << "d/v_gallery_3.mov"
                                                        << "Lintra/Lintra Sent";
    }
    void downloadedFilesComeAsFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        // The body contains the path, so a file holding another row's content would not match.
        const QByteArray body = "bytes of " + path.toUtf8();
        server_.serveFile(path, body);
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url(path));
        QTRY_COMPARE(out.complete, 1);
        const QString got = out.data.toString();
        QCOMPARE(QFileInfo(got).path(), QDir(Paths::documents()).filePath(folder));
        // The stored name carries a key made from the address. With the key taken out, the
        // server's own file name must be left.
        QCOMPARE(FileManager::serverFileName(QFileInfo(got).fileName()), QFileInfo(path).fileName());
        // The reported path equals the one getLocalFilePath() works out from the address, which is
        // how a later load finds the same copy.
        QCOMPARE(got, FileManager::getLocalFilePath(url(path)));
        QCOMPARE(readBytes(got), body);
#ifdef Q_OS_UNIX
        // The modes are octal: the owner may read and write the file, group and others get
        // nothing. The folders add the owner's right to enter them.
        QCOMPARE(fileMode(got), 0600);
        QCOMPARE(fileMode(QFileInfo(got).path()), 0700);
        QCOMPARE(fileMode(FileManager::productFolder()), 0700);
#endif
    }

    // What is fetched to be shown is no save of the teacher's: the gallery's pictures (as the
    // demo server names them, and with their module), an announcement's video and song, a
    // message's picture and document all stay out of Media, and a logout takes them all, the
    // copies made for the system's viewers too. What the teacher saved stays.
    void viewedCopiesStayOutOfMediaAndGoAtLogout()
    {
        const QStringList shown{
            "g/gallery_1_3.png", "g/thumb_gallery_1_4.png", "g/kids_gallery_1700000000.jpg", "a/ann_welcome.mp4",
            "a/ann_song.mp3",    "m/cat_message_1.jpg",     "m/menu_announcement_1.pdf",     "n/notice_noticeboard_1.pdf"};
        for (const QString& path : shown) {
            // The type is judged from the name, as it decides the body: pictures are decoded
            // before they are reported, so they need real image data, while any bytes do for the
            // rest.
            const bool picture = FileManager::getFileType(path) == AttachmentType::PICTURE;
            server_.serveFile(path, picture ? encodedPicture({6, 4}, "PNG") : "bytes of " + path.toUtf8(), 200,
                              picture ? "image/png" : "application/octet-stream");
            FileLoader loader;
            Outcome out;
            watch(loader, out, this);
            loader.load(url(path), false, path.contains("thumb_"));
            QTRY_COMPARE(out.total(), 1);
            QVERIFY2(out.complete == 1, qPrintable(path));
            // The "thumb_" picture was loaded with the thumbnail flag but is looked up without it,
            // so both ways of asking must lead to the same file.
            QVERIFY2(QFile::exists(FileManager::getLocalFilePath(url(path))), qPrintable(path));
        }
        // One file for each address: no two share a copy, and no temporary file is left over.
        QCOMPARE(allFiles().size(), shown.size());
        const QString media = FileManager::folder({MyConstants::MEDIA_FOLDER});
        // This must be checked before the saved picture is written below, since that write creates
        // the Media folder.
        QVERIFY2(!QFileInfo::exists(media), qPrintable(filesInProductFolder().join(", ")));

        const QString saved = FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER}) + "/saved.jpg";
        QVERIFY(writeBytes(saved, "the teacher's own"));
        // This copy lies in the cache folder, outside the product folder, so allFiles() does not
        // list it and the cache gets a check of its own.
        const QString viewerCopy = Paths::cache() + "/menu.pdf";
        QVERIFY(writeBytes(viewerCopy, "a copy for the system's viewer"));
        FileManager::deleteLintraFolders();
        QCOMPARE(allFiles(), QStringList{"Media/Lintra Photos/saved.jpg"});
        // Hidden entries are asked for as well, because a left-over name starting with a dot would
        // not be listed otherwise.
        QCOMPARE(QDir(Paths::cache()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Whatever goes wrong, the loader reports an error and no file (nor a temporary one) is
    // left behind.
    void failedDownloadsLeaveNothing_data()
    {
        QTest::addColumn<QString>("address");  // "@" stands for the server's base
        QTest::addColumn<QString>("path");
        QTest::addColumn<TestResponse>("response");
        const QByteArray png = encodedPicture({64, 48}, "PNG");
        // The start of the picture arrives intact, so a check of the status or the first bytes
        // would not notice that the end is missing.
        TestResponse cut = TestResponse::raw(png, 200, "image/png");
        cut.cutOff = true;
        // The whole length announced, half the body sent: a document is no more complete
        // than a picture.
        TestResponse cutPdf = TestResponse::raw("%PDF-1.4 " + QByteArray(4000, 'p') + "\n%%EOF", 200, "application/pdf");
        cutPdf.cutOff = true;
        QTest::newRow("404") << "@"
                             << "f/a_message_1.pdf" << TestResponse::raw("missing", 404);
        QTest::newRow("500") << "@"
                             << "f/a_message_1.pdf" << TestResponse::httpError(500);
        // A success status is not enough: an empty body counts as a failure, and so does the 204
        // in the next row.
        QTest::newRow("empty body") << "@"
                                    << "f/a_message_1.pdf" << TestResponse::raw("", 200);
        QTest::newRow("204") << "@"
                             << "f/a_message_1.pdf" << TestResponse::raw("", 204);
        QTest::newRow("dropped") << "@"
                                 << "f/a_message_1.pdf" << TestResponse::dropConnection();
        QTest::newRow("cut short") << "@"
                                   << "f/p_message_1.png" << cut;
        QTest::newRow("cut short pdf") << "@"
                                       << "f/a_message_1.pdf" << cutPdf;
        // From here on three addresses do not point to the test server. They must fail without a
        // request, and a local file must not be taken for a download even if it exists.
        QTest::newRow("ftp") << "ftp://127.0.0.1/"
                             << "f/a_message_1.pdf" << TestResponse::raw("x");
        QTest::newRow("file scheme") << "file:///etc/"
                                     << "hostname" << TestResponse::raw("x");
        QTest::newRow("local path") << "/etc/"
                                    << "hostname" << TestResponse::raw("x");
        // The last part of the path is "..", which is no name that a copy could be stored under.
        QTest::newRow("no file name") << "@"
                                      << "f/.." << TestResponse::raw("x");
    }
    void failedDownloadsLeaveNothing()
    {
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(TestResponse, response);
        server_.serveFile(path, response);
        const QString target = (address == "@" ? base_ : address) + path;

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(target);
        // Errors come through the event loop too: even an address refused without a request
        // reports nothing while load() is still running.
        QCOMPARE(out.total(), 0);
        QTRY_COMPARE(out.errors, 1);
        QCOMPARE(out.complete, 0);
        QCOMPARE(allFiles(), QStringList());
        // The path was put on the test server for these rows as well, so a load sent there by
        // mistake would appear in the request list.
        if (address != "@")
            QVERIFY(server_.requests().isEmpty());
    }

    // A picture (a photo, a thumbnail, a list's picture) is fetched by itself only from the
    // app's own hosts; the same loopback server under another name, or behind user info, is
    // another host. A document the teacher opens is still fetched from where it is.
    void picturesComeOnlyFromOurHosts_data()
    {
        QTest::addColumn<QString>("address");  // "OUT": the server under another name
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("thumb");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("ours") << "@p/p_message_1.png" << false << false << true;
        QTest::newRow("ours, user icon") << "@u/photo_1.png" << true << false << true;
        QTest::newRow("elsewhere") << "OUT/p/p_message_1.png" << false << false << false;
        QTest::newRow("elsewhere, user icon") << "OUT/u/photo_1.png" << true << false << false;
        // The name has no extension to show what it is; the thumbnail flag alone makes this a
        // picture, and the rule about hosts must still hold.
        QTest::newRow("elsewhere, thumbnail without an extension") << "OUT/t/thumb_1" << false << true << false;
        // Asked for as a thumbnail, a video counts as a picture: it may be neither downloaded nor
        // opened in a player from another host.
        QTest::newRow("elsewhere, video thumbnail") << "OUT/v/clip_message_1.mp4" << false << true << false;
        QTest::newRow("our host as user info") << "USERINFO/p/p_message_1.png" << false << false << false;
        QTest::newRow("elsewhere, document") << "OUT/d/a_message_1.pdf" << false << false << true;
    }
    void picturesComeOnlyFromOurHosts()
    {
        QFETCH(QString, address);
        QFETCH(bool, icon);
        QFETCH(bool, thumb);
        QFETCH(bool, fetched);
        const QString port = QString::number(server_.port());
        const QString path =
            address.startsWith(QLatin1Char('@')) ? address.mid(1) : address.mid(address.indexOf(QLatin1Char('/')) + 1);
        address.replace(QStringLiteral("USERINFO"), QStringLiteral("http://127.0.0.1:%1@localhost:%1").arg(port))
            .replace(QStringLiteral("OUT"), QStringLiteral("http://localhost:") + port);
        if (address.startsWith(QLatin1Char('@')))
            address = url(address.mid(1));
        const QByteArray body =
            path.endsWith(QLatin1String(".pdf")) ? QByteArray("%PDF-1.4 a document") : encodedPicture({20, 10}, "PNG", Qt::red);
        server_.serveFile(path, body, 200, path.endsWith(QLatin1String(".pdf")) ? "application/pdf" : "image/png");
        // Several rows use the same path, so the difference is compared and not the total.
        const int hitsBefore = server_.hits(path);
        // Stands in for the video players and records what is opened, so a video streamed from
        // another host would be noticed even without a download.
        FakeVideoPlayers players;

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(address, icon, thumb);
        QTRY_COMPARE(out.total(), 1);
        QVERIFY(drainFileWork());
        QCOMPARE(out.total(), 1);
        QCOMPARE(out.complete, fetched ? 1 : 0);
        QCOMPARE(server_.hits(path) - hitsBefore, fetched ? 1 : 0);
        QVERIFY(players.opened.isEmpty());
        if (!fetched)
            QCOMPARE(allFiles(), QStringList());
    }

    // Uses the downloader directly, without a loader around it, because the loader's listeners
    // here count errors but do not look at the message.
    void failedDownloadNamesTheError()
    {
        server_.serveFile("e/x_message_1.pdf", TestResponse::raw("", 200));
        FileDownloader downloader;
        QString error;
        int done = 0;
        downloader.listen<FileEvent>(FileEvent::FILE_DOWNLOAD_ERROR, this, [&](const FileEvent& e) { error = e.errorMsg; });
        downloader.listen<FileEvent>(FileEvent::FILE_DOWNLOAD_COMPLETE, this, [&](const FileEvent&) { ++done; });
        downloader.downloadFile(url("e/x_message_1.pdf"));
        QTRY_VERIFY(!error.isEmpty());
        QCOMPARE(error, QStringLiteral("The server sent an empty file."));
        QCOMPARE(done, 0);
    }

    // A hostile name in the address still lands in our folder under its base name.
    void hostileAddressStaysInside()
    {
        const QByteArray pdf = "%PDF hostile";
        server_.serveFile("h/evil.pdf", pdf);
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        // The path traversal sits in the query, which takes no part in the folder or the readable
        // name. The copy is named after the last part of the path, "evil.pdf".
        loader.load(url("h/evil.pdf?name=../../../../tmp/evil.pdf"));
        QTRY_COMPARE(out.complete, 1);
        QCOMPARE(QFileInfo(out.data.toString()).path(), FileManager::folder({".pdf"}));
        QCOMPARE(readBytes(out.data.toString()), pdf);
        QCOMPARE(serverNamed(allFiles()), QStringList{".pdf/evil.pdf"});
    }

    // A cached picture that cannot be decoded is deleted and fetched again, once.
    void damagedCopyIsFetchedAgain()
    {
        const QByteArray png = encodedPicture({20, 10}, "PNG", Qt::red);
        server_.serveFile("c/p_message_9.png", png, 200, "image/png");
        const QString local = FileManager::getLocalFilePath(url("c/p_message_9.png"));
        // Written to the very place where the loader looks, so the stored copy is found first and
        // fails only when it is decoded.
        QVERIFY(writeBytes(local, "broken picture"));

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("c/p_message_9.png"));
        QTRY_COMPARE(out.total(), 1);
        // The caller sees one completion; the damage to the stored copy is not reported as an
        // error of its own.
        QCOMPARE(out.complete, 1);
        QCOMPARE(out.data.value<QImage>().size(), QSize(20, 10));
        QCOMPARE(readBytes(local), png);
        QCOMPARE(server_.hits("c/p_message_9.png"), 1);
    }

    // A server's long file name reaches the log cut to one short line.
    void damagedPictureIsLoggedShort()
    {
        const QString name = QString(230, 'n') + "_message_1.jpg";
        server_.serveFile("c/" + name, "this is no jpeg");
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("c/" + name));
        QTRY_COMPARE(out.errors, 1);
        QVERIFY(drainFileWork());
        const QString log = logFileText();
        // The name starts with 230 times "n". At least 150 of them must be in the log and the full
        // run must not, so the exact place of the cut is left open between the two.
        QVERIFY(log.contains("Picture cannot be decoded: " + QString(150, 'n')));
        QVERIFY(!log.contains(QString(230, 'n')));
    }

    void damagedDownloadIsNotKept()
    {
        server_.serveFile("c/p_message_8.jpg", "this is no jpeg");
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("c/p_message_8.jpg"));
        QTRY_COMPARE(out.errors, 1);
        QVERIFY(drainFileWork());
        QCOMPARE(out.total(), 1);
        // A fresh download that can't be decoded is an error at once and is not asked for again,
        // unlike a damaged stored copy. A broken file on the server thus can't cause request after
        // request.
        QCOMPARE(server_.hits("c/p_message_8.jpg"), 1);
        QCOMPARE(allFiles(), QStringList());
    }

    // A stored BMP is decoded before load() returns, so its damage is found on a different path
    // from that of the PNG above. It must lead to the same result: one new request and the good
    // picture.
    void damagedBmpCopyIsFetchedAgain()
    {
        const QByteArray good = encodedPicture({6, 4}, "BMP", Qt::yellow);
        server_.serveFile("c/b_message_1.bmp", good, 200, "image/bmp");
        const QString local = FileManager::getLocalFilePath(url("c/b_message_1.bmp"));
        QVERIFY(writeBytes(local, good.left(good.size() - 10)));  // header promises more than there is
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("c/b_message_1.bmp"));
        QTRY_COMPARE(out.complete, 1);
        QCOMPARE(out.data.value<QImage>().pixel(0, 0), QColor(Qt::yellow).rgb());
        QCOMPARE(server_.hits("c/b_message_1.bmp"), 1);
    }

    // A file the caller picked is the caller's: a decoding failure leaves it alone.
    void givenFileIsNeverDeleted()
    {
        // The file lies beside the product folder and not in it, so init() does not remove it.
        const QString picked = QDir(Paths::documents()).filePath("picked.jpg");
        QVERIFY(writeBytes(picked, "not a picture"));
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.loadLocalFile(picked);
        QTRY_COMPARE(out.errors, 1);
        QVERIFY(QFile::exists(picked));
        QVERIFY(server_.requests().isEmpty());

        // The same loader and the same path are used again, now with a proper picture: an earlier
        // failure must not stop a later load.
        QVERIFY(writeBytes(picked, encodedPicture({30, 30}, "JPG")));
        loader.loadLocalFile(picked);
        QTRY_COMPARE(out.complete, 1);
        QCOMPARE(out.data.value<QImage>().size(), QSize(30, 30));
    }

    void decodeSizeFitsTheBox()
    {
        const QString picked = QDir(Paths::documents()).filePath("big.png");
        QVERIFY(writeBytes(picked, encodedPicture({800, 400}, "PNG")));
        FileLoader loader;
        // Set before the load, since it limits the size the picture is decoded to. The 800x400
        // picture is scaled by 100/800 to 100x50: it fits the box and keeps its proportions, where
        // filling the box would give 100x100.
        loader.setDecodeSize(QSize(100, 100));
        Outcome out;
        watch(loader, out, this);
        loader.loadLocalFile(picked);
        QTRY_COMPARE(out.complete, 1);
        QCOMPARE(out.data.value<QImage>().size(), QSize(100, 50));
    }

    void noResultAfterCleanUp()
    {
        server_.serveFile("s/p_message_5.png", TestResponse::raw(encodedPicture({8, 8}, "PNG"), 200, "image/png").delayed(200));
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("s/p_message_5.png"));
        // Waits until the request has reached the server, so cleanUp() meets a download that is
        // under way and not one still to be started.
        QTRY_COMPARE(server_.requests().size(), 1);
        loader.cleanUp();
        loader.cleanUp();  // twice is fine
        // A load asked for later, with the same delay, ends after the first answer was due.
        server_.serveFile("s/p_message_6.png", TestResponse::raw(encodedPicture({8, 8}, "PNG"), 200, "image/png").delayed(200));
        FileLoader later;
        Outcome second;
        watch(later, second, this);
        later.load(url("s/p_message_6.png"));
        QTRY_COMPARE(second.complete, 1);
        QCoreApplication::processEvents();
        QCOMPARE(out.total(), 0);
        // The copy of the later picture is the only file: the stopped download stored nothing,
        // even though its answer was due in the meantime.
        QCOMPARE(serverNamed(allFiles()), QStringList{".viewed/Lintra Photos/p_message_6.png"});
    }

    void commandLivesUntilTheLoadReports()
    {
        server_.serveFile("k/p_message_7.png", TestResponse::raw(encodedPicture({12, 9}, "PNG"), 200, "image/png").delayed(100));
        Injector injector;
        const int before = Command::liveCount();
        int liveAtArrival = -1;  // the request is pending here: the command must be alive
        // The connection below ends with this local object. It is declared after the counter that
        // the lambda writes to, so it goes first and no late request can write to a variable that
        // is gone.
        QObject ctx;
        connect(&server_, &TestServer::requestReceived, &ctx, [&] { liveAtArrival = Command::liveCount(); });
        QSize got;
        // Nothing here deletes the command. It ends by itself after its last release, which the
        // live count falling back to its old value shows.
        auto* command = new LoadPictureCommand(injector, url("k/p_message_7.png"), &got);
        command->execute();
        // The caller is finished with the command here; from now on the hold taken in execute() is
        // what keeps it until the picture has come.
        command->executed();
        QTRY_COMPARE(server_.requests().size(), 1);
        QCOMPARE(liveAtArrival, before + 1);
        QTRY_COMPARE(Command::liveCount(), before);
        QCOMPARE(got, QSize(12, 9));
    }

    void videoThumbnailIsMadeOnceAndStored()
    {
        FakeVideoPlayers players;
        QImage frame(640, 360, QImage::Format_RGB32);
        frame.fill(Qt::magenta);
        players.scripts = {{false, QSize(320, 180), 2, {frame}}};
        const QString video = url("v/clip_gallery_4.mp4");

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(video, false, true);
        QTRY_COMPARE(out.total(), 1);
        QCOMPARE(out.complete, 1);
        const QImage thumb = out.data.value<QImage>();
        // The thumbnail is 150 wide and keeps the frame's proportions: 360 x 150 / 640 = 84.375,
        // so it is 84 high.
        QCOMPARE(thumb.size(), QSize(150, 84));
        QCOMPARE(QColor(thumb.pixel(75, 42)), QColor(Qt::magenta));
        QCOMPARE(players.made, 1);
        QCOMPARE(players.opened, QList<QUrl>{QUrl(video)});
        // The player has to be closed after the frame was taken; otherwise it would go on
        // streaming for a thumbnail that is already made.
        QCOMPARE(players.closed, 1);
        QCOMPARE(serverNamed(allFiles()), QStringList{".thumbdrive/thumb_video_clip_gallery_4.jpg"});
        QVERIFY(server_.requests().isEmpty());  // the player streams; nothing was downloaded

        FileLoader next;
        Outcome second;
        watch(next, second, this);
        next.load(video, false, true);
        QTRY_COMPARE(second.complete, 1);
        QCOMPARE(second.data.value<QImage>().size(), QSize(150, 84));
        // No further player was made, so the second thumbnail came from the stored file.
        QCOMPARE(players.made, 1);
    }

    // The frame is drawn, scaled and encoded away from the UI thread and stored unsynced
    // (a copy made again when lost); the one result comes when the file lies whole under its
    // name, or failed to: then the thumbnail is shown, not kept.
    void videoThumbnailIsMadeAndStoredOffTheUiThread_data()
    {
        QTest::addColumn<bool>("folderBlocked");  // ".thumbdrive" is a file: nothing can be stored
        QTest::newRow("stored") << false;
        QTest::newRow("thumbnail folder unusable") << true;
    }
    void videoThumbnailIsMadeAndStoredOffTheUiThread()
    {
        QFETCH(bool, folderBlocked);
        const QString folder = FileManager::productFolder() + "/" + MyConstants::THUMBDRIVE;
        // A plain file under the folder's name keeps the folder from being created whatever rights
        // the user has, which taking away write permission would not do for an administrator.
        if (folderBlocked)
            QVERIFY(writeBytes(folder, "not a folder"));
        FakeVideoPlayers players;
        QImage frame(1280, 720, QImage::Format_RGB32);
        frame.fill(Qt::yellow);
        players.scripts = {{false, QSize(1280, 720), 0, {frame, frame}}};
        QMutex lock;
        QList<bool> made;  // per thumbnail made: whether on the main thread
        FileLoader::setThumbnailObserver([&](bool main) {
            QMutexLocker l(&lock);
            made << main;
        });
        // Takes the observer off before the list and the mutex it refers to go, on early returns
        // as well.
        const auto unhook = qScopeGuard([] { FileLoader::setThumbnailObserver({}); });
        FileWriteSteps steps;

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        const QString video = url("v/sand_gallery_8.mp4");
        loader.load(video, false, true);
        QTRY_COMPARE(out.total(), 1);
        QVERIFY(drainFileWork());
        QCOMPARE(out.total(), 1);
        // Holds for both rows: a thumbnail that can't be stored is still shown, so the load
        // completes and does not report an error.
        QCOMPARE(out.complete, 1);
        QCOMPARE(out.data.value<QImage>().size(), QSize(150, 84));
        QCOMPARE(QColor(out.data.value<QImage>().pixel(75, 42)), QColor(Qt::yellow));
        {
            QMutexLocker l(&lock);
            // One entry although the script holds two frames: a single thumbnail is made, and not
            // on the main thread.
            QCOMPARE(made, QList<bool>{false});
        }
        QVERIFY(!steps.anyOnMainThread());
        if (folderBlocked) {
            // Opening fails, so the attempt is dropped with nothing written. The one file left is
            // the one that blocks the folder.
            QCOMPARE(steps.taken(), (QStringList{"open", "drop"}));
            QCOMPARE(allFiles(), QStringList{MyConstants::THUMBDRIVE});
            QVERIFY(logFileText().contains("Video thumbnail not stored: "));
            return;
        }
        QCOMPARE(steps.taken(), (QStringList{"open", "write", "replace"}));  // no sync
        QCOMPARE(serverNamed(allFiles()), QStringList{".thumbdrive/thumb_video_sand_gallery_8.jpg"});
        // Reading the file back as a JPEG of the full size shows that the whole thumbnail was
        // written under its final name.
        const QImage stored(FileManager::getLocalFilePath(video, false, true), "JPEG");
        QCOMPARE(stored.size(), QSize(150, 84));
    }

    // A loader stopped or destroyed while its thumbnail is made or written reports nothing,
    // and leaves no part of a file: either none or the whole thumbnail.
    void videoThumbnailStoppedMidway_data()
    {
        QTest::addColumn<QString>("stage");   // "making": the frame being encoded; "writing": the file being opened
        QTest::addColumn<bool>("destroyed");  // else cleanUp()
        QTest::newRow("cleaned up while made") << "making" << false;
        QTest::newRow("destroyed while made") << "making" << true;
        QTest::newRow("cleaned up while written") << "writing" << false;
        QTest::newRow("destroyed while written") << "writing" << true;
    }
    void videoThumbnailStoppedMidway()
    {
        QFETCH(QString, stage);
        QFETCH(bool, destroyed);
        FakeVideoPlayers players;
        QImage frame(320, 240, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        players.scripts = {{false, QSize(320, 240), 0, {frame}}};
        // The worker waits at the stage until the loader was stopped.
        QSemaphore reached, go;
        // Runs on the worker: the first semaphore tells the test that the stage is reached, the
        // second keeps the worker there until the test lets it go on.
        const auto hold = [&] {
            reached.release();
            go.acquire();
        };
        if (stage == "making")
            FileLoader::setThumbnailObserver([&](bool) { hold(); });
        else
            OffThreadFile::setStepObserver([&](const char* step, bool) {
                // The observer hears of every step of the writing; stopping at "open" alone holds
                // the worker once, before a byte is written. The text is compared because two
                // equal literals need not have the same address.
                if (qstrcmp(step, "open") == 0)
                    hold();
            });
        // Gives more permits than one worker needs, so that after a failed check no thread is left
        // waiting on a semaphore about to be destroyed. On a normal way out the extra permits do
        // no harm.
        const auto unhook = qScopeGuard([&] {
            go.release(8);
            FileLoader::setThumbnailObserver({});
            OffThreadFile::setStepObserver({});
        });

        // Held by pointer so that the test can destroy the loader in the middle of its work, while
        // the Outcome stays and can show a report that came too late.
        auto loader = std::make_unique<FileLoader>();
        Outcome out;
        watch(*loader, out, this);
        loader->load(url("v/pond_gallery_9.mp4"), false, true);
        QVERIFY(QTest::qWaitFor([&] { return reached.available() > 0; }, 5000));
        if (destroyed)
            loader.reset();
        else
            loader->cleanUp();
        // The worker is let go only after the stop, so whatever it finishes now belongs to a
        // loader that no longer wants it.
        go.release();
        QVERIFY(drainFileWork());
        QCOMPARE(out.total(), 0);
        const QStringList files = serverNamed(allFiles());
        if (stage == "making") {
            // Stopped before the thumbnail was finished, so no writing was started and there can
            // be no file.
            QCOMPARE(files, QStringList());
        } else {
            // The commit was asked for before the stop: the file lands whole, or not at all.
            QVERIFY2(files.isEmpty() || files == QStringList{".thumbdrive/thumb_video_pond_gallery_9.jpg"},
                     qPrintable(files.join(", ")));
            // If the file is there, it must decode at full size: 240 x 150 / 320 = 112.5, rounded
            // to 113.
            if (!files.isEmpty())
                QCOMPARE(QImage(FileManager::getLocalFilePath(url("v/pond_gallery_9.mp4"), false, true), "JPEG").size(),
                         QSize(150, 113));
        }
    }

    void videoThumbnailGivesUpAfterThreeAttempts()
    {
        FakeVideoPlayers players;
        players.scripts = {{true, {}, 0, {}}};
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("v/gone_message_1.mp4"), false, true);
        QTRY_COMPARE(out.errors, 1);
        QVERIFY(drainFileWork());
        QCOMPARE(out.total(), 1);
        // Every attempt gets a player of its own, and each of them must be closed again. All the
        // failed attempts together lead to a single error.
        QCOMPARE(players.made, FileLoader::MAX_THUMBNAIL_ATTEMPTS);
        QCOMPARE(players.closed, FileLoader::MAX_THUMBNAIL_ATTEMPTS);
        QCOMPARE(allFiles(), QStringList());
    }

    // A server-given video address is played for its thumbnail only when it is a web address
    // or a file of our own folders; anything else fails at once and opens nothing.
    void videoThumbnailAddresses_data()
    {
        QTest::addColumn<QString>("address");  // "@": the server; "OWN/", "OUT/": our folder, a folder outside
        QTest::addColumn<bool>("played");
        QTest::newRow("http") << "@v/web_message_1.mp4" << true;
        QTest::newRow("own file, absolute path") << "OWN/own_message_1.mp4" << true;
        QTest::newRow("own file, file url") << "file://OWN/own_message_1.mp4" << true;
        QTest::newRow("outside, absolute path") << "OUT/clip_message_1.mp4" << false;
        QTest::newRow("outside, file url") << "file://OUT/clip_message_1.mp4" << false;
        // This address and the next both begin with our own folder as text. They have to be
        // refused by where they really lead, so comparing the start of the path is not enough.
        QTest::newRow("out of our folder by ..") << "OWN/../../../../OUT/clip_message_1.mp4" << false;
        QTest::newRow("link in our folder to outside") << "OWN/link_message_1.mp4" << false;
        QTest::newRow("system file") << "file:///etc/hostname.mp4" << false;
        // The private storage holds the databases and settings: never played, whatever a
        // file there is named.
        QTest::newRow("databases folder, file url") << "file://STORE/cache/clip_message_1.mp4" << false;
        QTest::newRow("databases folder, absolute path") << "STORE/cache/clip_message_1.mp4" << false;
        QTest::newRow("settings, absolute path") << "STORE/settings/clip_message_1.mp4" << false;
        // This is Paths::cache(), a different folder from the "cache" below the private storage in
        // the rows above: a file in the one may be played, in the other not.
        QTest::newRow("cache") << "CACHE/cached_message_1.mp4" << true;
        QTest::newRow("relative path") << "clip_message_1.mp4" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/clip_message_1.mp4" << false;
        // The scheme alone does not make a web address; without a host it is refused like the
        // others.
        QTest::newRow("web address without host") << "http:///clip_message_1.mp4" << false;
    }
    void videoThumbnailAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, played);
        QTemporaryDir outside;
        const QString own = FileManager::folder({"Media", "Lintra Videos"});
        QVERIFY(writeBytes(own + "/own_message_1.mp4", "our video"));
        // The outside file, the link and the files in the private storage really exist, so
        // refusing them can't be put down to a missing file.
        QVERIFY(writeBytes(outside.filePath("clip_message_1.mp4"), "someone else's file"));
        QVERIFY(QFile::link(outside.filePath("clip_message_1.mp4"), own + "/link_message_1.mp4"));
        const QString store = Paths::applicationStorage(), cache = Paths::cache();
        QVERIFY(writeBytes(store + "/cache/clip_message_1.mp4", "the stored sign-in"));
        QVERIFY(writeBytes(store + "/settings/clip_message_1.mp4", "settings"));
        QVERIFY(writeBytes(cache + "/cached_message_1.mp4", "a cached video"));
        // Worked out before the marks are replaced, because it depends on the address still
        // starting with "CACHE".
        const QString expected = address.startsWith("CACHE") ? cache + "/cached_message_1.mp4" : own + "/own_message_1.mp4";
        address.replace("OWN", own).replace("OUT", outside.path()).replace("STORE", store).replace("CACHE", cache);
        if (address.startsWith('@'))
            address = url(address.mid(1));

        FakeVideoPlayers players;
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(Qt::cyan);
        players.scripts = {{false, QSize(40, 30), 0, {frame}}};
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(address, false, true);
        QTRY_COMPARE(out.total(), 1);
        QVERIFY(drainFileWork());
        QCOMPARE(out.total(), 1);
        if (played) {
            QCOMPARE(out.complete, 1);
            QCOMPARE(players.opened.size(), 1);
            const QUrl opened = players.opened.first();
            // A local video is opened by its canonical path, with links resolved, so the path that
            // was checked is the one played. The plain path and the file URL therefore give the
            // same result; a web address is passed on unchanged.
            if (opened.isLocalFile())
                QCOMPARE(opened, QUrl::fromLocalFile(QFileInfo(expected).canonicalFilePath()));
            else
                QCOMPARE(opened, QUrl(address));
        } else {
            QCOMPARE(out.errors, 1);
            // The refusal comes before a player is even made, and so without the repeated attempts
            // of a video that fails to play.
            QCOMPARE(players.made, 0);
            QVERIFY(players.opened.isEmpty());
            QVERIFY(logFileText().contains("Video thumbnail refused for the address "));
            QVERIFY(!QFile::exists(FileManager::getLocalFilePath(address, false, true)));
        }
        QVERIFY(server_.requests().isEmpty());
    }

    // The desktop player (Qt Multimedia) streams the video from the server for its thumbnail.
    void videoThumbnailFromTheRealPlayer()
    {
        QTemporaryDir dir;
        QVERIFY(writeY4mClip(dir.filePath("clip"), 64, 48, 25, 145, 54, 34));  // green
        QFile clip(dir.filePath("clip"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        server_.serveFile("v/park_message_3.mp4", clip.readAll(), 200, "video/mp4");

        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url("v/park_message_3.mp4"), false, true);
        // The wait is longer than the usual five seconds of the QTRY macros, because a real player
        // has to start, stream and decode first.
        QTRY_VERIFY_WITH_TIMEOUT(out.total() == 1, 15000);
        QCOMPARE(out.complete, 1);
        const QImage thumb = out.data.value<QImage>();
        // Kept in the output folder so that the picture can be looked at; no check depends on it.
        thumb.save(testOutputFolder() + "/video_thumbnail.png");
        // The 64x48 frame is scaled up as well: 48 x 150 / 64 = 112.5, rounded to 113.
        QCOMPARE(thumb.size(), QSize(150, 113));
        const QColor centre(thumb.pixel(75, 56));
        // The limits are wide because video colours are converted and the picture may be
        // compressed, so pure green does not come back exactly.
        QVERIFY2(centre.green() > 200 && centre.red() < 60 && centre.blue() < 60, qPrintable(centre.name()));
        QVERIFY(QFile::exists(FileManager::getLocalFilePath(url("v/park_message_3.mp4"), false, true)));
    }

    void androidAnnouncesMediaDownloads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("eventGallery");
        QTest::addColumn<bool>("announced");
        // A copy made to be shown is no picture of the phone's gallery.
        QTest::newRow("viewed copy") << "g/p_message_1.png" << false << false << false;
        QTest::newRow("sent folder") << "g/p_gallery_1.png" << false << false << false;
        // Name and folder are of the same kind as in the row above; the event gallery flag alone
        // makes the difference.
        QTest::newRow("sent, event gallery") << "g/p_gallery_2.png" << false << true << true;
        QTest::newRow("icon folder") << "g/teacher_1.png" << true << false << false;
    }
    void androidAnnouncesMediaDownloads()
    {
        QFETCH(QString, path);
        QFETCH(bool, icon);
        QFETCH(bool, eventGallery);
        QFETCH(bool, announced);
        FakeDeviceServices device;
        // The announcement belongs to Android, so the system is set before the load. The device
        // above has to stay alive throughout, as it records the calls.
        DeviceServices::setOs(DeviceOs::Android);
        server_.serveFile(path, encodedPicture({4, 4}, "PNG"), 200, "image/png");
        FileLoader loader;
        Outcome out;
        watch(loader, out, this);
        loader.load(url(path), icon, false, eventGallery);
        QTRY_COMPARE(out.complete, 1);
        const QString local = FileManager::getLocalFilePath(url(path), icon);
        // The expected list is one call with the local path as its single argument, or no call at
        // all. A second announcement of the same picture would fail too.
        QCOMPARE(device.callsTo("announce"), announced ? QList<QVariantList>{{local}} : QList<QVariantList>{});
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in a .cpp file; without
// it the class's meta-object would be missing at link time.
LINTRA_TEST_MAIN(TestFileLoader)
#include "TestFileLoader.moc"
