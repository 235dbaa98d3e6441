/*
 * Checks how FileManager turns server addresses into local copies, and how those copies are
 * written, recognised and deleted, by working on real files below the documents folder. Slots
 * ending in `_data` supply rows to the slot of the same name, and `init` clears the product folder
 * before each run, so no test relies on files left by another. Expected paths are written without
 * the key that FileManager puts in file names: `docs` makes them absolute, and `unkeyed` strips
 * the key from real results before the comparison. The deletion tests mostly create copies at the
 * paths FileManager itself gives, call a clean-up method, and then check both what went and what
 * stayed.
 */
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "platform/DeviceServices.h"
#include "support/SuiteMain.h"
#include "support/fakes/SampleFiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// Cleaning the folder first removes a trailing slash, so the join gives exactly one separator and
// the result can be compared as text with the paths FileManager returns.
QString docs(const QString& relative) { return QDir::cleanPath(Paths::documents()) + QLatin1Char('/') + relative; }

// The path with the address's key taken out of the file's name.
QString unkeyed(const QString& path)
{
    // An empty path means that FileManager gave no path at all. It has to come back empty, because
    // the slash added below would turn it into a non-empty string and `hostileNames` could no
    // longer compare it with an empty one.
    if (path.isEmpty())
        return path;
    const QFileInfo fi(path);
    // The folder part is left as it is and the name alone loses its key, so "x/photo-0a1b2c3d.jpg"
    // becomes "x/photo.jpg". A name without a key passes through unchanged, so this helper cannot
    // prove that a key was there; `folderLayout` checks that separately.
    return fi.path() + QLatin1Char('/') + FileManager::serverFileName(fi.fileName());
}

// Every folder from the product folder down to `path` (included) has the mode.
bool foldersHaveMode(const QString& path, int mode)
{
    // The root is cleaned in the same way as the path walked below, since the loop compares the
    // two as text and a trailing slash would keep them from ever being equal.
    const QString root = QDir::cleanPath(FileManager::productFolder());
    // Walks upwards one parent at a time. For "Lintra/x/y" it checks y, then x, then Lintra, and
    // returns true there. A path that isn't below the product folder leaves the loop without
    // meeting the root and gives false.
    for (QString dir = QDir::cleanPath(path); dir.startsWith(root); dir = QFileInfo(dir).path()) {
        if (fileMode(dir) != mode) {
            qWarning("%s has mode %o", qPrintable(dir), fileMode(dir));
            return false;
        }
        // This comes after the mode check, so the product folder's own mode is tested before the
        // walk counts as a success.
        if (dir == root)
            return true;
    }
    return false;
}

}

// Qt Test finds the tests through the private slots, so a new test has to be declared in that
// section. A `_data` slot must keep the exact name of its test plus the suffix, or the test runs
// without its rows.
class TestFileManager : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and for a test with rows before each row, so
    // files written for one row are gone when the next one starts.
    void init()
    {
        QDir(FileManager::productFolder()).removeRecursively();
        // The device settings are static and shared by the whole process, and
        // `logoutKeepsMediaAndLog` changes the operating system in them, so they are reset along
        // with the files.
        DeviceServices::reset();
    }

    // Each row gives an address and the two flags of `getLocalFilePath`, with the path expected
    // once the key is removed. The folder depends on the flags, the file type, the module in the
    // name and a "thumb_" prefix; several rows combine two of these to fix which one wins.
    void folderLayout_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("thumb");
        QTest::addColumn<QString>("expected");  // below the documents folder

        const QString h = QStringLiteral("http://media.example.com/centre/");
        QTest::newRow("message picture") << h + "cat_message_1700000000.jpg" << false << false
                                         << "Lintra/.viewed/Lintra Photos/cat_message_1700000000.jpg";
        QTest::newRow("message pdf") << h + "menu_message_1700000000.pdf" << false << false
                                     << "Lintra/.viewed/Lintra PDF/menu_message_1700000000.pdf";
        // The module is matched without regard to case, and a docx shares the folder of the PDFs.
        // The file name keeps its own capitals.
        QTest::newRow("event doc ci") << h + "form_EVENT_1700000000.docx" << false << false
                                      << "Lintra/.viewed/Lintra PDF/form_EVENT_1700000000.docx";
        QTest::newRow("report pdf") << h + "r_report_1.pdf" << false << false << "Lintra/.viewed/Lintra PDF/r_report_1.pdf";
        QTest::newRow("ePortfolio pdf") << h + "p_eportfolio_1.pdf" << false << false
                                        << "Lintra/.viewed/Lintra PDF/p_eportfolio_1.pdf";
        QTest::newRow("announcement pdf") << h + "a_announcement_1.pdf" << false << false
                                          << "Lintra/.viewed/Lintra PDF/a_announcement_1.pdf";
        // A noticeboard document is not filed with those of message, event, report, ePortfolio and
        // announcement: it goes to ".pdf", just like a document whose name carries no module.
        QTest::newRow("noticeboard pdf") << h + "n_noticeboard_1.pdf" << false << false << "Lintra/.pdf/n_noticeboard_1.pdf";
        QTest::newRow("pdf without module") << h + "notice.pdf" << false << false << "Lintra/.pdf/notice.pdf";
        QTest::newRow("dailylog other") << h + "x_dailylog_1.zip" << false << false << "Lintra/.pdf/x_dailylog_1.zip";
        // For the gallery and classNews modules the module decides before the file type does: a
        // picture, a PDF and a video all end up in "Lintra Sent".
        QTest::newRow("gallery picture") << h + "kids_gallery_1700000000.JPG" << false << false
                                         << "Lintra/Lintra Sent/kids_gallery_1700000000.JPG";
        QTest::newRow("classNews pdf ci") << h + "n_CLASSNEWS_1.pdf" << false << false << "Lintra/Lintra Sent/n_CLASSNEWS_1.pdf";
        QTest::newRow("video") << h + "play_message_1.MP4" << false << false << "Lintra/.viewed/Lintra Videos/play_message_1.MP4";
        QTest::newRow("audio") << h + "song_routinecare_1.m4a" << false << false
                               << "Lintra/.viewed/Lintra Audios/song_routinecare_1.m4a";
        // The "thumb_" prefix wins over the gallery module, which would otherwise send this
        // picture to "Lintra Sent".
        QTest::newRow("gallery thumbnail") << h + "thumb_kids_gallery_1.jpg" << false << false
                                           << "Lintra/.thumbdrive/thumb_kids_gallery_1.jpg";
        QTest::newRow("icon") << h + "teacher_12.png" << true << false << "Lintra/.Icon/teacher_12.png";
        // The prefix also wins over the icon flag, while the next row shows the icon flag winning
        // over the gallery module.
        QTest::newRow("icon with thumb_") << h + "thumb_teacher.png" << true << false << "Lintra/.thumbdrive/thumb_teacher.png";
        QTest::newRow("gallery icon") << h + "c_gallery_1.png" << true << false << "Lintra/.Icon/c_gallery_1.png";
        // A thumbnail of a video is a separate picture with a name of its own:
        // "clip_gallery_1.mp4" loses its extension, gains "thumb_video_" in front and ends in
        // ".jpg". The next row asks for the same address without the flag and gets the video's own
        // path.
        QTest::newRow("video as thumb") << h + "clip_gallery_1.mp4" << false << true
                                        << "Lintra/.thumbdrive/thumb_video_clip_gallery_1.jpg";
        QTest::newRow("gallery video full") << h + "clip_gallery_1.mp4" << false << false
                                            << "Lintra/Lintra Sent/clip_gallery_1.mp4";
        // For a picture without the "thumb_" prefix the thumb flag changes nothing: name and
        // folder are those of the full picture.
        QTest::newRow("picture asked as thumb")
            << h + "p_message_1.png" << false << true << "Lintra/.viewed/Lintra Photos/p_message_1.png";
        // A name without any address is accepted too. A picture with no module goes with the
        // viewed photos, unlike a PDF with no module, which goes to ".pdf".
        QTest::newRow("bare file name") << "photo.gif" << false << false << "Lintra/.viewed/Lintra Photos/photo.gif";
    }
    void folderLayout()
    {
        QFETCH(QString, url);
        QFETCH(bool, icon);
        QFETCH(bool, thumb);
        QFETCH(QString, expected);
        const QString path = FileManager::getLocalFilePath(url, icon, thumb);
        QCOMPARE(unkeyed(path), docs(expected));
        // `unkeyed` would let a name without a key through, so the comparison above could pass
        // with no key at all. This line demands that the real name differs from the plain one.
        QVERIFY2(QFileInfo(path).fileName() != QFileInfo(expected).fileName(), qPrintable(path));  // keyed
        // The key must not disturb what other code reads from the name. It sits before the last
        // dot and after the last underscore, so "cat_message_1700000000-0a1b2c3d.jpg" still yields
        // the extension "jpg" and the module "message".
        QCOMPARE(FileManager::getFileExtension(path), FileManager::getFileExtension(expected));
        QCOMPARE(FileManager::getModuleName(QFileInfo(path).fileName()),
                 FileManager::getModuleName(QFileInfo(expected).fileName()));
    }

    // Two addresses that end in the same file name keep two copies; one address always finds
    // its own.
    void copiesAreKeyedByTheWholeAddress_data()
    {
        // Every address here ends in the file name "photo.jpg", so the key is the one thing that
        // can keep two copies apart. The rows vary one part of the address at a time: path, query,
        // host, scheme and fragment.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("two children's photos") << "http://h/child/1/photo.jpg"
                                               << "http://h/child/2/photo.jpg" << false;
        QTest::newRow("another query") << "http://h/p/photo.jpg?v=1"
                                       << "http://h/p/photo.jpg?v=2" << false;
        QTest::newRow("query or none") << "http://h/p/photo.jpg"
                                       << "http://h/p/photo.jpg?v=1" << false;
        QTest::newRow("another host") << "http://a.example/photo.jpg"
                                      << "http://b.example/photo.jpg" << false;
        QTest::newRow("another scheme") << "http://h/photo.jpg"
                                        << "https://h/photo.jpg" << false;
        QTest::newRow("another fragment") << "http://h/photo.jpg#a"
                                          << "http://h/photo.jpg#b" << false;
        // The key has to be the same on every call for one address; otherwise a stored copy would
        // not be found again.
        QTest::newRow("the same address") << "http://h/p/photo.jpg?v=1"
                                          << "http://h/p/photo.jpg?v=1" << true;
    }
    void copiesAreKeyedByTheWholeAddress()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        const QString a = FileManager::getLocalFilePath(first), b = FileManager::getLocalFilePath(second);
        QCOMPARE(a == b, same);
        // Both copies share a folder because the folder is chosen from the file name and the
        // flags, not from the rest of the address.
        QCOMPARE(QFileInfo(a).path(), QFileInfo(b).path());
        // The key is a dash and eight lower-case hexadecimal digits just before the extension, the
        // same form that `serverFileName` recognises when it removes it.
        static const QRegularExpression name(QStringLiteral("^photo-[0-9a-f]{8}\\.jpg$"));
        for (const QString& path : {a, b}) {
            QVERIFY2(name.match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
            QCOMPARE(FileManager::getFileType(path), AttachmentType::PICTURE);
        }
        // Asking for the thumbnail of a picture leads to the same file name, key included, so the
        // key comes from the address and not from the flags.
        QCOMPARE(QFileInfo(FileManager::getLocalFilePath(first, false, true)).fileName(), QFileInfo(a).fileName());
    }

    void keyedNames_data()
    {
        // The patterns are anchored at both ends, so they describe the whole local name and leave
        // no room for extra characters around the key.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("pattern");  // of localFileName
        QTest::addColumn<QString>("server");   // serverFileName of it
        QTest::newRow("picture") << "http://h/a/photo.jpg"
                                 << "^photo-[0-9a-f]{8}\\.jpg$"
                                 << "photo.jpg";
        // With several dots the key goes before the last one: "a.tar.gz" becomes "a.tar-" plus the
        // key plus ".gz". Placed at the first dot it would split the name in a spot where
        // `serverFileName` does not look.
        QTest::newRow("several dots: key before the last") << "http://h/a.tar.gz"
                                                           << "^a\\.tar-[0-9a-f]{8}\\.gz$"
                                                           << "a.tar.gz";
        QTest::newRow("no dot: key at the end") << "http://h/README"
                                                << "^README-[0-9a-f]{8}$"
                                                << "README";
        // The query takes no part in the visible name, although it does change the key. The
        // extension keeps its capitals.
        QTest::newRow("upload name") << "http://h/x/p_message_17.PNG?s=1"
                                     << "^p_message_17-[0-9a-f]{8}\\.PNG$"
                                     << "p_message_17.PNG";
        // A dash that belongs to the server's name has to survive the round trip: from "a-b-" plus
        // eight digits, just the last dash and the digits are removed.
        QTest::newRow("name already with a dash") << "http://h/a-b.pdf"
                                                  << "^a-b-[0-9a-f]{8}\\.pdf$"
                                                  << "a-b.pdf";
        // "^$" matches nothing but the empty string: an address that ends in ".." gives no local
        // name, and the empty name stays empty on the way back.
        QTest::newRow("no usable name") << "http://h/a/.."
                                        << "^$"
                                        << "";
    }
    void keyedNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, pattern);
        QFETCH(QString, server);
        const QString local = FileManager::localFileName(url);
        QVERIFY2(QRegularExpression(pattern).match(local).hasMatch(), qPrintable(local));
        QCOMPARE(FileManager::serverFileName(local), server);
        // The type is compared and not the extension, because `fileKinds` expects a name without a
        // dot, such as "README", to count as its own extension.
        QCOMPARE(FileManager::getFileType(local), FileManager::getFileType(server));
    }

    void serverNamesOfUnkeyedNames_data()
    {
        // `serverFileName` also meets names that never received a key, such as captured photos,
        // and must hand them back unchanged. Each of the near misses breaks one condition: seven
        // digits instead of eight, capital letters, or a further character between the digits and
        // the dot.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("server");
        QTest::newRow("no key") << "photo.jpg"
                                << "photo.jpg";
        QTest::newRow("too short") << "photo-1234567.jpg"
                                   << "photo-1234567.jpg";
        QTest::newRow("capitals are no key") << "photo-ABCDEF12.jpg"
                                             << "photo-ABCDEF12.jpg";
        QTest::newRow("not before the extension") << "a-12345678x.jpg"
                                                  << "a-12345678x.jpg";
        QTest::newRow("key") << "photo-0a1b2c3d.jpg"
                             << "photo.jpg";
    }
    void serverNamesOfUnkeyedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, server);
        QCOMPARE(FileManager::serverFileName(name), server);
    }

    // The expected paths are spelled out instead of being built from the constants, so a change to
    // a constant fails here. Files already on disk lie under these names and would no longer be
    // found after such a change.
    void folderNamesAreTheStoredOnes()
    {
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER}),
                 docs("Lintra/Media/Lintra Photos"));
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::VIDEOS_FOLDER}),
                 docs("Lintra/Media/Lintra Videos"));
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::AUDIOS_FOLDER}),
                 docs("Lintra/Media/Lintra Audios"));
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::DOCUMENTS_FOLDER}),
                 docs("Lintra/Media/Lintra PDF"));
        QCOMPARE(FileManager::folder({MyConstants::SENT_FOLDER}), docs("Lintra/Lintra Sent"));
        QCOMPARE(FileManager::folder({MyConstants::HIDDEN_TMP_FOLDER}), docs("Lintra/.tmp"));
        QCOMPARE(FileManager::folder({MyConstants::ICON_FOLDER}), docs("Lintra/.Icon"));
    }

    void fileKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("gallery");
        // The extension lists below are the full set of types checked for each kind. Pictures and
        // videos count as valid gallery files; audio, PDF and other types do not.
        const QString P = AttachmentType::PICTURE, V = AttachmentType::VIDEO, O = AttachmentType::OTHERS;
        for (const char* e : {"jpg", "jpeg", "png", "bmp", "gif", "heic"})
            QTest::addRow("%s", e) << QStringLiteral("a.") + e << P << QString::fromLatin1(e) << true;
        for (const char* e : {"mp4", "mov", "flv", "3gp", "wmv", "avi"})
            QTest::addRow("%s", e) << QStringLiteral("a.") + e << V << QString::fromLatin1(e) << true;
        for (const char* e : {"mp3", "ogg", "m4a", "wav", "aac"})
            QTest::addRow("%s", e) << QStringLiteral("a.") + e << AttachmentType::AUDIO << QString::fromLatin1(e) << false;
        QTest::newRow("pdf") << "a.pdf" << AttachmentType::PDF << "pdf" << false;
        QTest::newRow("plist") << "asset.plist" << O << "plist" << false;
        // Recognition ignores case, and the extension comes back in lower case whatever the name
        // uses.
        QTest::newRow("upper JPG") << "IMG_1.JPG" << P << "jpg" << true;
        QTest::newRow("upper MP4 url") << "http://h/x/Clip.MP4" << V << "mp4" << true;
        // Without a dot the whole name, in lower case, is returned as the extension. A trailing
        // dot, as in the last row, gives an empty one. Both names have the type for other files.
        QTest::newRow("no dot") << "README" << O << "readme" << false;
        QTest::newRow("several dots") << "a.tar.PNG" << P << "png" << true;
        QTest::newRow("docx") << "a.docx" << O << "docx" << false;
        QTest::newRow("trailing dot") << "a." << O << "" << false;
    }
    void fileKinds()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, extension);
        QFETCH(bool, gallery);
        QCOMPARE(FileManager::getFileType(name), kind);
        QCOMPARE(FileManager::getFileExtension(name), extension);
        QCOMPARE(FileManager::isValidGalleryFile(name), gallery);
    }

    void moduleNames_data()
    {
        // The module is the second-to-last field between underscores, in lower case.
        // "my_photo_1_classNews_1700000000" has the fields my, photo, 1, classNews and 1700000000,
        // so the result is "classnews". Counting from the end lets the user's part of the name
        // contain underscores of its own.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("module");
        QTest::newRow("upload name") << "my_photo_1_classNews_1700000000.jpg"
                                     << "classnews";
        QTest::newRow("one underscore") << "abc_123.jpg"
                                        << "abc";
        QTest::newRow("no underscore") << "photo.jpg"
                                       << "";
        // The name is cut at the first dot before it is split. That leaves "a_gallery_1" and the
        // module "gallery"; cutting at the last dot would have given "message".
        QTest::newRow("dots: before the first") << "a_gallery_1.x_message_2.jpg"
                                                << "gallery";
        QTest::newRow("unsafe removed") << "my photo_DailyLog_17.jpg"
                                        << "dailylog";
        // Two underscores in a row leave an empty field in the module's place. The result is then
        // an empty module, not the field before it.
        QTest::newRow("empty field") << "a__1.jpg"
                                     << "";
    }
    void moduleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, module);
        QCOMPARE(FileManager::getModuleName(name), module);
    }

    void nameHelpers()
    {
        // The new extension replaces everything from the first dot, so "a.b.heic" becomes "a.jpg".
        // `videoThumbName` below cuts at the last dot instead and keeps "b.c" from "b.c.mp4", so
        // one cannot stand in for the other.
        QCOMPARE(FileManager::changeFileExtension(QStringLiteral("a.b.heic"), QStringLiteral("jpg")), QStringLiteral("a.jpg"));
        // With no dot to cut at, the new extension is simply added to the end.
        QCOMPARE(FileManager::changeFileExtension(QStringLiteral("noext"), QStringLiteral("jpg")), QStringLiteral("noext.jpg"));
        QCOMPARE(FileManager::getFileNameFromURL(QStringLiteral("http://h/a/b.c.mp4")), QStringLiteral("b.c.mp4"));
        QCOMPARE(FileManager::getFileNameFromURL(QStringLiteral("plain")), QStringLiteral("plain"));
        QCOMPARE(FileManager::videoThumbName(QStringLiteral("http://h/a/b.c.mp4")), QStringLiteral("thumb_video_b.c.jpg"));
        QCOMPARE(FileManager::videoThumbName(QStringLiteral("clip")), QStringLiteral("thumb_video_clip.jpg"));
    }

    // Names from outside never lead out of the product folder.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");  // empty: no path at all
        QTest::newRow("dot dot") << "http://h/a/.."
                                 << "";
        QTest::newRow("dot") << "http://h/a/."
                             << "";
        // An address that ends in a slash has nothing after it to use as a file name, so there is
        // no path either.
        QTest::newRow("folder url") << "http://h/a/"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
        // The last part of the address is all that survives, so the climbing folders have no
        // effect. "passwd" has no known type and no module and therefore lands in ".pdf".
        QTest::newRow("traversal keeps base") << "http://h/../../etc/passwd"
                                              << "Lintra/.pdf/passwd";
        // Backslashes separate folders here just as slashes do. If they did not, the whole of
        // "a\..\..\evil.jpg" would be taken as the file name.
        QTest::newRow("backslashes") << "http://h/a\\..\\..\\evil.jpg"
                                     << "Lintra/.viewed/Lintra Photos/evil.jpg";
        // The query has to be cut off before the last slash is looked for. In the other order,
        // "p.jpg?x=/../../a" would give the name "a". The next row holds the same rule for a
        // fragment.
        QTest::newRow("query") << "http://h/p.jpg?x=/../../a"
                               << "Lintra/.viewed/Lintra Photos/p.jpg";
        QTest::newRow("fragment") << "http://h/p.pdf#../../x"
                                  << "Lintra/.pdf/p.pdf";
        QTest::newRow("only query") << "http://h/?a=b"
                                    << "";
        QTest::newRow("control chars") << QStringLiteral("http://h/a\nb\u0007c.png") << "Lintra/.viewed/Lintra Photos/abc.png";
        // Removing the NUL brings the two dots together as "..". The check for unusable names must
        // therefore look at the name after the removal, not before it.
        QTest::newRow("nul then dots") << QStringLiteral("http://h/.") + QChar(0) + "."
                                       << "";
    }
    void hostileNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        const QString path = FileManager::getLocalFilePath(url);
        QCOMPARE(unkeyed(path), expected.isEmpty() ? QString() : docs(expected));
        // The separator is part of the prefix, so a neighbouring folder whose name merely begins
        // like the product folder would not pass.
        if (!path.isEmpty())
            QVERIFY(path.startsWith(FileManager::productFolder() + QLatin1Char('/')));
    }

    void savedFilesLandInTheirFolders()
    {
        const FileResult photo = FileManager::saveCapturedPhoto(QStringLiteral("photoCapture_1700000000000.jpg"), "jpegbytes");
        QVERIFY2(photo.ok, qPrintable(photo.error));
        // A captured photo keeps exactly the name it was given, with no key, as there is no
        // address to tell it apart from another.
        QCOMPARE(photo.path, docs("Lintra/.tmp/photoCapture_1700000000000.jpg"));
        QCOMPARE(readBytes(photo.path), QByteArray("jpegbytes"));
        // A refused name leaves the path empty and puts the reason in the error, so a caller can
        // rely on `ok` and has no half-valid path to handle.
        const FileResult refused = FileManager::saveCapturedPhoto(QStringLiteral(".."), "x");
        QVERIFY(!refused.ok);
        QVERIFY(refused.path.isEmpty());
        QCOMPARE(refused.error, QStringLiteral("No usable file name."));
        // Replaces a file of the same name.
        QCOMPARE(FileManager::saveCapturedPhoto(QStringLiteral("photoCapture_1700000000000.jpg"), "new").path, photo.path);
        QCOMPARE(readBytes(photo.path), QByteArray("new"));

        // One solid colour makes the stored picture easy to check after JPEG compression, which
        // can shift colour values slightly. That is why the pixel test below uses limits and not
        // exact values.
        QImage frame(320, 180, QImage::Format_RGB32);
        frame.fill(Qt::red);
        const QString video = QStringLiteral("http://h/v/clip_message_1.mp4");
        const FileResult thumb = FileManager::saveVideoThumbnail(video, frame);
        QVERIFY2(thumb.ok, qPrintable(thumb.error));
        // The thumbnail must lie where `getLocalFilePath` with the thumb flag looks for it, since
        // that call is how it is found again later.
        QCOMPARE(thumb.path, FileManager::getLocalFilePath(video, false, true));
        QCOMPARE(unkeyed(thumb.path), docs("Lintra/.thumbdrive/thumb_video_clip_message_1.jpg"));
        QImageReader reader(thumb.path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(320, 180));
        const QImage stored = reader.read();
        QVERIFY(qRed(stored.pixel(160, 90)) > 240 && qGreen(stored.pixel(160, 90)) < 16);
        // An empty image is turned down with a message of its own instead of leaving an unreadable
        // file at the thumbnail's path.
        QCOMPARE(FileManager::saveVideoThumbnail(video, QImage()).error, QStringLiteral("No picture to store."));
        // No temporary files left next to them.
        QCOMPARE(QDir(docs("Lintra/.tmp")).entryList(QDir::Files | QDir::Hidden), QStringList{"photoCapture_1700000000000.jpg"});
    }

    void writeFailuresCarryTheReason()
    {
        // A plain file stands where a folder is needed, so "blocker/inner" cannot be created. This
        // makes the write fail on every platform without having to change permissions.
        QVERIFY(writeBytes(docs("Lintra/blocker"), "a file where a folder should be"));
        const FileResult written = FileManager::writeFile(docs("Lintra/blocker/inner/a.txt"), "x");
        QVERIFY(!written.ok);
        // The message must name the path involved, as that is what tells a reader of the error
        // which file or folder was in the way.
        QVERIFY2(written.error.contains(docs("Lintra/blocker")), qPrintable(written.error));
        const FileResult copied = FileManager::copyFile(docs("Lintra/missing.txt"), docs("Lintra/b.txt"));
        QVERIFY(!copied.ok);
        // A failed copy names its source first, followed by a colon and the reason. The next check
        // makes sure that no empty target was left behind.
        QVERIFY2(copied.error.startsWith(docs("Lintra/missing.txt") + ": "), qPrintable(copied.error));
        QVERIFY(!QFile::exists(docs("Lintra/b.txt")));
        // The folder "c" does not exist yet: `copyFile` creates the target's missing folders
        // itself.
        const FileResult good = FileManager::copyFile(docs("Lintra/blocker"), docs("Lintra/c/b.txt"));
        QVERIFY2(good.ok, qPrintable(good.error));
        QCOMPARE(good.path, docs("Lintra/c/b.txt"));
        QCOMPARE(readBytes(good.path), QByteArray("a file where a folder should be"));
    }

#ifdef Q_OS_UNIX
    // The product folder and every folder made in it are the user's alone, and so is every
    // file written there, whatever the process's umask allows.
    void privateModes()
    {
        QVERIFY(QDir().mkpath(Paths::documents()));
        // Under this umask, plain defaults would give folders 0755 and files 0644, so 0700 and
        // 0600 can only come from modes set on purpose. The umask belongs to the whole process, so
        // it is put back before the first assertion: a failing one returns from the function at
        // once and would leave it changed for later tests.
        const mode_t was = ::umask(022);
        QImage frame(8, 8, QImage::Format_RGB32);
        frame.fill(Qt::red);
        const QString written = FileManager::writeFile(docs("Lintra/Media/Lintra PDF/a.pdf"), "x").path;
        const QString photo = FileManager::saveCapturedPhoto(QStringLiteral("photoCapture_1.jpg"), "x").path;
        const QString thumb = FileManager::saveVideoThumbnail(QStringLiteral("http://h/v/c_message_1.mp4"), frame).path;
        // The target lies in folders that do not exist yet, two of them below "Media", so the walk
        // up from the copy also checks folders created several levels at a time.
        const QString copy = FileManager::copyFile(written, docs("Lintra/Media/Lintra Photos/deep/b.jpg")).path;
        ::umask(was);
        for (const QString& file : {written, photo, thumb, copy}) {
            QVERIFY(!file.isEmpty());
            QCOMPARE(fileMode(file), 0600);
            QVERIFY(foldersHaveMode(QFileInfo(file).path(), 0700));
        }
        // Folders made on their own, without a file being written, follow the same rule under the
        // process's normal umask.
        QVERIFY(FileManager::makeFolder(docs("Lintra/x/y")).ok);
        QVERIFY(foldersHaveMode(docs("Lintra/x/y"), 0700));
    }

    // The log makes the product folder when it writes first.
    void logMakesAPrivateProductFolder()
    {
        QVERIFY(QDir().mkpath(Paths::documents()));
        // `init` has removed the product folder, so the line logged after this reset has to create
        // it. The mode checked below is therefore the one the log gave it, with no earlier
        // FileManager call involved.
        LogManager::reset();
        LogManager::log(QStringLiteral("first line"));
        QCOMPARE(fileMode(FileManager::productFolder()), 0700);
        QVERIFY(logFileText().contains("first line"));
    }
#endif

    void logoutKeepsMediaAndLog_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<bool>("mediaKept");
        QTest::newRow("desktop") << int(DeviceOs::Desktop) << true;
        QTest::newRow("android") << int(DeviceOs::Android) << true;
        // On iOS the "Media" folder is deleted as well; on the other two systems it stays. The log
        // remains on all three.
        QTest::newRow("ios") << int(DeviceOs::IOS) << false;
    }
    void logoutKeepsMediaAndLog()
    {
        QFETCH(int, os);
        QFETCH(bool, mediaKept);
        // The system must be set before `deleteLintraFolders` runs, because it decides whether
        // "Media" is deleted.
        DeviceServices::setOs(DeviceOs(os));
        QVERIFY(writeBytes(docs("Lintra/log.txt"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Media/Lintra Photos/a.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Lintra Sent/b_gallery_1.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.thumbdrive/thumb_b.jpg"), "x"));
        // The folders below reach into less obvious cases: files several levels down, and a hidden
        // file inside a hidden folder. A deletion that skipped either would leave its folder
        // standing and show up in the listing.
        QVERIFY(writeBytes(docs("Lintra/.Icon/deep/er/c.png"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.pdf/.hidden"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.tmp/photoCapture_1.jpg"), "x"));
        // A picture a stored gallery upload still needs stays, its folder with it.
        QVERIFY(writeBytes(docs("Lintra/.tmp/pick-1/IMG_1.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.tmp/pick-1/other.jpg"), "x"));

        // The argument lists files to keep. Protection covers the named file and the folder that
        // holds it, not its neighbours: "other.jpg" in the same folder goes.
        FileManager::deleteLintraFolders({docs("Lintra/.tmp/pick-1/IMG_1.jpg")});
        QVERIFY(QFile::exists(docs("Lintra/.tmp/pick-1/IMG_1.jpg")));
        QVERIFY(!QFile::exists(docs("Lintra/.tmp/pick-1/other.jpg")));
        QVERIFY(!QFile::exists(docs("Lintra/.tmp/photoCapture_1.jpg")));
        // The kept picture still holds ".tmp" open. Removing that tree here leaves the listing
        // below with nothing but what the logout itself spares.
        QVERIFY(FileManager::removeTree(docs("Lintra/.tmp")).ok);
        QDir root(FileManager::productFolder());
        // Most of these folders begin with a dot and would be missing from the list without the
        // hidden flag. Sorting by name puts the capital "M" of "Media" before "log.txt", the order
        // the expected list uses.
        const QStringList left = root.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left, mediaKept ? QStringList({"Media", "log.txt"}) : QStringList({"log.txt"}));
        QCOMPARE(QFile::exists(docs("Lintra/Media/Lintra Photos/a.jpg")), mediaKept);
    }

    // A symbolic link inside the product folder is removed as a link: what it points to is
    // not ours and stays.
    void logoutNeverFollowsLinks()
    {
        QTemporaryDir outside;
        QVERIFY(writeBytes(outside.filePath("keep/precious.txt"), "x"));
        QVERIFY(writeBytes(outside.filePath("other/also.txt"), "x"));
        // The folder has to exist first, as a link cannot be created inside a missing one.
        QDir().mkpath(docs("Lintra/.pdf"));
        // Two positions are covered: a link met while a folder is being emptied, and, in the next
        // line, a link standing in place of one of the folders to be deleted.
        QVERIFY(QFile::link(outside.filePath("keep"), docs("Lintra/.pdf/link")));
        QVERIFY(QFile::link(outside.filePath("other"), docs("Lintra/.tmp")));
        QVERIFY(writeBytes(docs("Lintra/.pdf/x.pdf"), "x"));

        FileManager::deleteLintraFolders();
        QVERIFY(QFile::exists(outside.filePath("keep/precious.txt")));
        QVERIFY(QFile::exists(outside.filePath("other/also.txt")));
        QVERIFY(!QFileInfo(docs("Lintra/.pdf")).exists());
        // `isSymLink` looks at the link itself. `exists` follows the link and would also report
        // false for one left behind with a missing target.
        QVERIFY(!QFileInfo(docs("Lintra/.tmp")).isSymLink());
    }

    void galleryCleanUp()
    {
        const QString h = QStringLiteral("http://h/s/");
        // The order matters: `expected` further down is matched to this list by position, so a new
        // entry needs a value at the same place there.
        const QStringList files{
            "Lintra/Lintra Sent/a_gallery_1.jpg",          // listed: stays
            "Lintra/Lintra Sent/b_gallery_2.jpg",          // stale
            "Lintra/Lintra Sent/c_Gallery_3.jpg",          // capital G: stays
            "Lintra/Lintra Sent/d_classNews_4.jpg",        // no "gallery_": stays
            "Lintra/.thumbdrive/thumb_b_gallery_2.jpg",    // stale
            "Lintra/x_gallery_9.jpg",                      // directly in Lintra: not a copies' folder
            "Lintra/Media/Lintra Photos/e_gallery_5.jpg",  // two levels down: not visited
            "Lintra/log.txt",
            "Lintra/.tmp/h_gallery_8.jpg",          // prepared for an upload: stays
            "Lintra/Lintra Sent/u_gallery_10.jpg",  // a stored upload needs it: stays
        };
        // Copies as loads name them: the list names them by the server's file name.
        const QStringList copies{
            FileManager::getLocalFilePath(h + "a_gallery_1.jpg"),        // listed: stays
            FileManager::getLocalFilePath(h + "other/a_gallery_1.jpg"),  // listed too: stays
            FileManager::getLocalFilePath(h + "g_gallery_7.jpg"),        // stale
            FileManager::getLocalFilePath(h + "thumb_g_gallery_7.jpg"),  // stale
        };
        for (const QString& f : files)
            QVERIFY(writeBytes(docs(f), "x"));
        for (const QString& f : copies)
            QVERIFY(writeBytes(f, "x"));
        // The name of the outside file would make it stale, so it survives only if the clean-up
        // does not go through the link placed in the product folder.
        QTemporaryDir outside;
        QVERIFY(writeBytes(outside.filePath("f_gallery_6.jpg"), "x"));
        QVERIFY(QFile::link(outside.path(), docs("Lintra/linked")));

        // An empty list deletes nothing. Read as a gallery without pictures, it would make every
        // stored gallery copy stale and wipe them all.
        FileManager::checkLocalGallery({});
        for (const QString& f : files)
            QVERIFY2(QFile::exists(docs(f)), qPrintable(f));

        // The first list holds server file names, the second full paths that a waiting upload
        // needs. "zzz_gallery_0.jpg" has no copy on disk, and a listed name without a file is
        // simply passed over.
        FileManager::checkLocalGallery({"a_gallery_1.jpg", "zzz_gallery_0.jpg"}, {docs("Lintra/Lintra Sent/u_gallery_10.jpg")});
        // The two false values stand at positions 1 and 4: "b_gallery_2.jpg" and its thumbnail.
        // Every other file is listed, needed, in a folder that is not cleaned, or has a name
        // without "gallery_" in exactly that spelling.
        const QList<bool> expected{true, false, true, true, false, true, true, true, true, true};
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(QFile::exists(docs(files.at(i))) == expected.at(i), qPrintable(files.at(i)));
        // Both copies of "a_gallery_1.jpg" have different keys but the same server name, so one
        // list entry keeps the two of them. The g copy and its thumbnail are not listed and go.
        const QList<bool> copiesKept{true, true, false, false};
        for (int i = 0; i < copies.size(); ++i)
            QVERIFY2(QFile::exists(copies.at(i)) == copiesKept.at(i), qPrintable(copies.at(i)));
        QVERIFY(QFile::exists(outside.filePath("f_gallery_6.jpg")));
    }

    // The copies the loads made are found again by the same addresses; a copy of another
    // address with the same file name is another file and stays.
    void rotatedResourceCopiesGo()
    {
        const QString thumbUrl = QStringLiteral("http://h/t/thumb_p_gallery_1.jpg");
        const QString sentUrl = QStringLiteral("http://h/m/p_gallery_1.jpg");
        const QString videoUrl = QStringLiteral("http://h/m/v_message_1.mp4");
        const QString pictureUrl = QStringLiteral("http://h/m/q_message_1.jpg");
        const QString twin = QStringLiteral("http://h/other/p_gallery_1.jpg");
        const QString thumb = FileManager::getLocalFilePath(thumbUrl);
        const QString sent = FileManager::getLocalFilePath(sentUrl);
        const QString video = FileManager::getLocalFilePath(videoUrl);
        const QString picture = FileManager::getLocalFilePath(pictureUrl);
        const QString twinCopy = FileManager::getLocalFilePath(twin);
        // This file has the video's keyed name but lies in the picture folder. It shows that
        // deleting the video touches the path derived from its address and does not hunt for the
        // name in other folders.
        const QString videoNamedAsPhoto = FileManager::folder({".viewed", "Lintra Photos"}) + "/" + QFileInfo(video).fileName();
        QCOMPARE(QFileInfo(thumb).path(), FileManager::folder({".thumbdrive"}));
        for (const QString& f : {thumb, sent, video, picture, twinCopy, videoNamedAsPhoto})
            QVERIFY(writeBytes(f, "x"));

        FileManager::deleteLocalAttachmentResource(thumbUrl, sentUrl, AttachmentType::PICTURE);
        QVERIFY(!QFile::exists(thumb));
        QVERIFY(!QFile::exists(sent));
        QVERIFY(QFile::exists(twinCopy));

        // An empty thumbnail address means there is no thumbnail to remove, and the deletion of
        // the main copy goes ahead all the same.
        FileManager::deleteLocalAttachmentResource(QString(), videoUrl, AttachmentType::VIDEO);
        QVERIFY(!QFile::exists(video));
        QVERIFY(QFile::exists(videoNamedAsPhoto));

        FileManager::deleteLocalAttachmentResource(QString(), pictureUrl, AttachmentType::PICTURE);
        QVERIFY(!QFile::exists(picture));
        // Missing files are no error.
        FileManager::deleteLocalAttachmentResource(QStringLiteral("http://h/none.jpg"), QStringLiteral("http://h/none.jpg"),
                                                   AttachmentType::PICTURE);
        QVERIFY(QFile::exists(twinCopy));
    }

    // A bare file name removes every copy of that server file; an address removes only the
    // copy its load made, never the copies of other addresses with the same file name.
    void documentDeletionStaysInside_data()
    {
        // Each row gives the argument for `deleteLocalDocument` and the letters of the copies it
        // must remove. The letters are the keys of the map built in the test.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("gone");  // of "a", "b", "q" (a/ with a query), "other", "h" (not a module's)
        // A bare name carries no address to form a key from, so copies are matched by their server
        // name and all three of "n_message_1.pdf" go.
        QTest::newRow("file name") << "n_message_1.pdf" << QStringList{"a", "b", "q"};
        QTest::newRow("address") << "http://h/a/n_message_1.pdf" << QStringList{"a"};
        // The query is part of the key, so this address means copy "q" alone and leaves "a", which
        // has the same path without the query.
        QTest::newRow("address with a query") << "http://h/a/n_message_1.pdf?x=1" << QStringList{"q"};
        QTest::newRow("address of no copy") << "http://h/elsewhere/n_message_1.pdf" << QStringList{};
        // "other" is not a module with a place in "Lintra PDF", so this copy lies elsewhere. Its
        // address still leads to it.
        QTest::newRow("address of a copy outside Lintra PDF") << "http://h/a/n_other_1.pdf" << QStringList{"h"};
    }
    void documentDeletionStaysInside()
    {
        QFETCH(QString, given);
        QFETCH(QStringList, gone);
        const QMap<QString, QString> copies{
            {"a", FileManager::getLocalFilePath(QStringLiteral("http://h/a/n_message_1.pdf"))},
            {"b", FileManager::getLocalFilePath(QStringLiteral("http://h/b/n_message_1.pdf"))},
            {"q", FileManager::getLocalFilePath(QStringLiteral("http://h/a/n_message_1.pdf?x=1"))},
            {"other", FileManager::getLocalFilePath(QStringLiteral("http://h/a/n_message_2.pdf"))},
            {"h", FileManager::getLocalFilePath(QStringLiteral("http://h/a/n_other_1.pdf"))},
        };
        // Confirms the premise of the "h" row before anything is deleted. Should the folder rules
        // change, this fails first and not the less telling check at the end.
        QVERIFY(QFileInfo(copies["h"]).path() != docs("Lintra/.viewed/Lintra PDF"));
        QCOMPARE(QFileInfo(copies["a"]).path(), docs("Lintra/.viewed/Lintra PDF"));
        for (const QString& f : copies)
            QVERIFY(writeBytes(f, "x"));
        // Seen from ".viewed/Lintra PDF", "../secret.pdf" is exactly this file. It survives
        // because the given name is not followed out of the documents' folder.
        QVERIFY(writeBytes(docs("Lintra/.viewed/secret.pdf"), "x"));
        FileManager::deleteLocalDocument(QStringLiteral("../secret.pdf"));
        QVERIFY(QFile::exists(docs("Lintra/.viewed/secret.pdf")));
        FileManager::deleteLocalDocument(given);
        // Each copy must either still exist or be named in `gone`, never both and never neither,
        // so this one comparison catches a missed deletion as well as an excess one.
        for (auto it = copies.cbegin(); it != copies.cend(); ++it)
            QVERIFY2(QFile::exists(it.value()) != gone.contains(it.key()), qPrintable(it.key()));
        // Deleting the same document twice must do no harm: the second call finds nothing and
        // leaves the other copies in place.
        FileManager::deleteLocalDocument(given);  // already gone
        QVERIFY(QFile::exists(copies["other"]));
    }

    // A copy that cannot be deleted is logged in one short line, however long its name.
    void failedDeletionIsLoggedShort()
    {
        // The server name has 230 + 14 = 244 characters, and the key with its dash adds 9. The
        // resulting 253 still fit the usual limit of 255 for a file name, so the folder below can
        // be created.
        const QString address = "http://h/m/" + QString(230, 'n') + "_message_1.jpg";
        const QString copy = FileManager::getLocalFilePath(address);
        // A folder that isn't empty cannot be removed as a file, which makes the deletion fail
        // reliably whatever rights the test runs with.
        QVERIFY(QDir().mkpath(copy + "/inside"));  // a folder where the copy should be
        FileManager::deleteLocalAttachmentResource(QString(), address, AttachmentType::PICTURE);
        // Makes sure the deletion really failed, since the log checks below would mean little
        // otherwise.
        QVERIFY(QFileInfo(copy).isDir());
        const QString log = logFileText();
        QVERIFY(log.contains("Could not delete "));
        // The full name must not appear in the log, which shows that the message shortens it.
        QVERIFY(!log.contains(QFileInfo(copy).fileName()));
    }

    // A thumbnail is removed where a thumbnail load of its address stored it, whatever its
    // name: in ".thumbdrive" for a "thumb_" name, beside the pictures for another name, the
    // made thumbnail for a video address. Copies of other addresses stay.
    void thumbnailCopiesGoWhereTheLoadPutThem_data()
    {
        QTest::addColumn<QString>("thumbUrl");
        QTest::addColumn<QString>("folder");  // where the load stored it
        QTest::newRow("thumb_ name") << "http://h/t/thumb_p_gallery_1.jpg"
                                     << ".thumbdrive";
        QTest::newRow("name without thumb_") << "http://h/t/small_p_message_1.jpg"
                                             << ".viewed/Lintra Photos";
        // The name has the gallery module but no "thumb_" prefix, so the load put the picture in
        // "Lintra Sent" and the deletion has to look there.
        QTest::newRow("sent, without thumb_") << "http://h/t/small_p_gallery_1.jpg"
                                              << "Lintra Sent";
        QTest::newRow("video address") << "http://h/m/v_message_2.mp4"
                                       << ".thumbdrive";
    }
    void thumbnailCopiesGoWhereTheLoadPutThem()
    {
        QFETCH(QString, thumbUrl);
        QFETCH(QString, folder);
        // The path is asked for with the thumb flag, as a thumbnail load does. For the video
        // address this gives the made thumbnail and not the video.
        const QString stored = FileManager::getLocalFilePath(thumbUrl, false, true);
        QCOMPARE(QFileInfo(stored).path(), FileManager::folder(folder.split('/')));
        const QString twin =
            FileManager::getLocalFilePath(QString(thumbUrl).replace("http://h/", "http://h/other/"), false, true);
        QVERIFY(writeBytes(stored, "x"));
        QVERIFY(writeBytes(twin, "x"));
        // The type given is that of a picture even for the video address, so the thumbnail has to
        // be found from its address and not from the type passed along.
        FileManager::deleteLocalAttachmentResource(thumbUrl, QString(), AttachmentType::PICTURE);
        QVERIFY(!QFile::exists(stored));
        QVERIFY(QFile::exists(twin));
    }
};

// The class with `Q_OBJECT` is defined in this source file and not in a header, so the generated
// moc code has to be included here, below the class it refers to.
LINTRA_TEST_MAIN(TestFileManager)
#include "TestFileManager.moc"
