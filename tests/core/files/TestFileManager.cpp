#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/Paths.h"
#include "platform/DeviceServices.h"
#include "support/TestMain.h"
#include "support/fakes/SampleFiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace {
QString docs(const QString& relative) { return QDir::cleanPath(Paths::documents()) + QLatin1Char('/') + relative; }

}

class TestFileManager : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QDir(FileManager::productFolder()).removeRecursively();
        DeviceServices::reset();
    }

    void folderLayout_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("thumb");
        QTest::addColumn<QString>("expected");  // below the documents folder

        const QString h = QStringLiteral("http://media.example.com/centre/");
        QTest::newRow("message picture") << h + "cat_message_1700000000.jpg" << false << false << "Lintra/Media/Lintra Photos/cat_message_1700000000.jpg";
        QTest::newRow("message pdf") << h + "menu_message_1700000000.pdf" << false << false << "Lintra/Media/Lintra PDF/menu_message_1700000000.pdf";
        QTest::newRow("event doc ci") << h + "form_EVENT_1700000000.docx" << false << false << "Lintra/Media/Lintra PDF/form_EVENT_1700000000.docx";
        QTest::newRow("report pdf") << h + "r_report_1.pdf" << false << false << "Lintra/Media/Lintra PDF/r_report_1.pdf";
        QTest::newRow("ePortfolio pdf") << h + "p_eportfolio_1.pdf" << false << false << "Lintra/Media/Lintra PDF/p_eportfolio_1.pdf";
        QTest::newRow("announcement pdf") << h + "a_announcement_1.pdf" << false << false << "Lintra/Media/Lintra PDF/a_announcement_1.pdf";
        QTest::newRow("noticeboard pdf") << h + "n_noticeboard_1.pdf" << false << false << "Lintra/.pdf/n_noticeboard_1.pdf";
        QTest::newRow("pdf without module") << h + "notice.pdf" << false << false << "Lintra/.pdf/notice.pdf";
        QTest::newRow("dailylog other") << h + "x_dailylog_1.zip" << false << false << "Lintra/.pdf/x_dailylog_1.zip";
        QTest::newRow("gallery picture") << h + "kids_gallery_1700000000.JPG" << false << false << "Lintra/Lintra Sent/kids_gallery_1700000000.JPG";
        QTest::newRow("classNews pdf ci") << h + "n_CLASSNEWS_1.pdf" << false << false << "Lintra/Lintra Sent/n_CLASSNEWS_1.pdf";
        QTest::newRow("video") << h + "play_message_1.MP4" << false << false << "Lintra/Media/Lintra Videos/play_message_1.MP4";
        QTest::newRow("audio") << h + "song_routinecare_1.m4a" << false << false << "Lintra/Media/Lintra Audios/song_routinecare_1.m4a";
        QTest::newRow("gallery thumbnail") << h + "thumb_kids_gallery_1.jpg" << false << false << "Lintra/.thumbdrive/thumb_kids_gallery_1.jpg";
        QTest::newRow("icon") << h + "teacher_12.png" << true << false << "Lintra/.Icon/teacher_12.png";
        QTest::newRow("icon with thumb_") << h + "thumb_teacher.png" << true << false << "Lintra/.thumbdrive/thumb_teacher.png";
        QTest::newRow("gallery icon") << h + "c_gallery_1.png" << true << false << "Lintra/.Icon/c_gallery_1.png";
        QTest::newRow("video as thumb") << h + "clip_gallery_1.mp4" << false << true << "Lintra/.thumbdrive/thumb_video_clip_gallery_1.jpg";
        QTest::newRow("gallery video full") << h + "clip_gallery_1.mp4" << false << false << "Lintra/Lintra Sent/clip_gallery_1.mp4";
        QTest::newRow("picture asked as thumb") << h + "p_message_1.png" << false << true << "Lintra/Media/Lintra Photos/p_message_1.png";
        QTest::newRow("bare file name") << "photo.gif" << false << false << "Lintra/Media/Lintra Photos/photo.gif";
    }
    void folderLayout()
    {
        QFETCH(QString, url);
        QFETCH(bool, icon);
        QFETCH(bool, thumb);
        QFETCH(QString, expected);
        QCOMPARE(FileManager::getLocalFilePath(url, icon, thumb), docs(expected));
    }

    void folderNamesAreTheStoredOnes()
    {
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER}), docs("Lintra/Media/Lintra Photos"));
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::VIDEOS_FOLDER}), docs("Lintra/Media/Lintra Videos"));
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::AUDIOS_FOLDER}), docs("Lintra/Media/Lintra Audios"));
        QCOMPARE(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::DOCUMENTS_FOLDER}), docs("Lintra/Media/Lintra PDF"));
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
        const QString P = AttachmentType::PICTURE, V = AttachmentType::VIDEO, O = AttachmentType::OTHERS;
        for (const char* e : {"jpg", "jpeg", "png", "bmp", "gif", "heic"})
            QTest::addRow("%s", e) << QStringLiteral("a.") + e << P << QString::fromLatin1(e) << true;
        for (const char* e : {"mp4", "mov", "flv", "3gp", "wmv", "avi"})
            QTest::addRow("%s", e) << QStringLiteral("a.") + e << V << QString::fromLatin1(e) << true;
        for (const char* e : {"mp3", "ogg", "m4a", "wav", "aac"})
            QTest::addRow("%s", e) << QStringLiteral("a.") + e << AttachmentType::AUDIO << QString::fromLatin1(e) << false;
        QTest::newRow("pdf") << "a.pdf" << AttachmentType::PDF << "pdf" << false;
        QTest::newRow("plist") << "asset.plist" << O << "plist" << false;
        QTest::newRow("upper JPG") << "IMG_1.JPG" << P << "jpg" << true;
        QTest::newRow("upper MP4 url") << "http://h/x/Clip.MP4" << V << "mp4" << true;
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("module");
        QTest::newRow("upload name") << "my_photo_1_classNews_1700000000.jpg" << "classnews";
        QTest::newRow("one underscore") << "abc_123.jpg" << "abc";
        QTest::newRow("no underscore") << "photo.jpg" << "";
        QTest::newRow("dots: before the first") << "a_gallery_1.x_message_2.jpg" << "gallery";
        QTest::newRow("unsafe removed") << "my photo_DailyLog_17.jpg" << "dailylog";
        QTest::newRow("empty field") << "a__1.jpg" << "";
    }
    void moduleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, module);
        QCOMPARE(FileManager::getModuleName(name), module);
    }

    void nameHelpers()
    {
        QCOMPARE(FileManager::changeFileExtension(QStringLiteral("a.b.heic"), QStringLiteral("jpg")), QStringLiteral("a.jpg"));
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
        QTest::newRow("dot dot") << "http://h/a/.." << "";
        QTest::newRow("dot") << "http://h/a/." << "";
        QTest::newRow("folder url") << "http://h/a/" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("traversal keeps base") << "http://h/../../etc/passwd" << "Lintra/.pdf/passwd";
        QTest::newRow("backslashes") << "http://h/a\\..\\..\\evil.jpg" << "Lintra/Media/Lintra Photos/evil.jpg";
        QTest::newRow("query") << "http://h/p.jpg?x=/../../a" << "Lintra/Media/Lintra Photos/p.jpg";
        QTest::newRow("fragment") << "http://h/p.pdf#../../x" << "Lintra/.pdf/p.pdf";
        QTest::newRow("only query") << "http://h/?a=b" << "";
        QTest::newRow("control chars") << QStringLiteral("http://h/a\nb\u0007c.png") << "Lintra/Media/Lintra Photos/abc.png";
        QTest::newRow("nul then dots") << QStringLiteral("http://h/.") + QChar(0) + "." << "";
    }
    void hostileNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        const QString path = FileManager::getLocalFilePath(url);
        QCOMPARE(path, expected.isEmpty() ? QString() : docs(expected));
        if (!path.isEmpty())
            QVERIFY(path.startsWith(FileManager::productFolder() + QLatin1Char('/')));
    }

    void savedFilesLandInTheirFolders()
    {
        QString error;
        const QString photo = FileManager::saveCapturedPhoto(QStringLiteral("photoCapture_1700000000000.jpg"), "jpegbytes", &error);
        QCOMPARE(photo, docs("Lintra/.tmp/photoCapture_1700000000000.jpg"));
        QFile f(photo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("jpegbytes"));
        QVERIFY(FileManager::saveCapturedPhoto(QStringLiteral(".."), "x", &error).isEmpty());
        QVERIFY(!error.isEmpty());
        // Replaces a file of the same name.
        QCOMPARE(FileManager::saveCapturedPhoto(QStringLiteral("photoCapture_1700000000000.jpg"), "new"), photo);
        QVERIFY(f.seek(0));
        QCOMPARE(QFile(photo).size(), 3);

        QImage frame(320, 180, QImage::Format_RGB32);
        frame.fill(Qt::red);
        QVERIFY(FileManager::saveVideoThumbnail(QStringLiteral("http://h/v/clip_message_1.mp4"), frame, &error));
        const QString thumb = docs("Lintra/.thumbdrive/thumb_video_clip_message_1.jpg");
        QCOMPARE(FileManager::getLocalFilePath(QStringLiteral("http://h/v/clip_message_1.mp4"), false, true), thumb);
        QImageReader reader(thumb);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(320, 180));
        // No temporary files left next to them.
        QCOMPARE(QDir(docs("Lintra/.tmp")).entryList(QDir::Files | QDir::Hidden), QStringList{"photoCapture_1700000000000.jpg"});
    }

    void logoutKeepsMediaAndLog_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<bool>("mediaKept");
        QTest::newRow("desktop") << int(DeviceOs::Desktop) << true;
        QTest::newRow("android") << int(DeviceOs::Android) << true;
        QTest::newRow("ios") << int(DeviceOs::IOS) << false;
    }
    void logoutKeepsMediaAndLog()
    {
        QFETCH(int, os);
        QFETCH(bool, mediaKept);
        DeviceServices::setOs(DeviceOs(os));
        QVERIFY(writeBytes(docs("Lintra/log.txt"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Media/Lintra Photos/a.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Lintra Sent/b_gallery_1.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.thumbdrive/thumb_b.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.Icon/deep/er/c.png"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.pdf/.hidden"), "x"));
        QVERIFY(writeBytes(docs("Lintra/.tmp/photoCapture_1.jpg"), "x"));

        FileManager::deleteLintraFolders();
        QDir root(FileManager::productFolder());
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
        QDir().mkpath(docs("Lintra/.pdf"));
        QVERIFY(QFile::link(outside.filePath("keep"), docs("Lintra/.pdf/link")));
        QVERIFY(QFile::link(outside.filePath("other"), docs("Lintra/.tmp")));
        QVERIFY(writeBytes(docs("Lintra/.pdf/x.pdf"), "x"));

        FileManager::deleteLintraFolders();
        QVERIFY(QFile::exists(outside.filePath("keep/precious.txt")));
        QVERIFY(QFile::exists(outside.filePath("other/also.txt")));
        QVERIFY(!QFileInfo(docs("Lintra/.pdf")).exists());
        QVERIFY(!QFileInfo(docs("Lintra/.tmp")).isSymLink());
    }

    void galleryCleanUp()
    {
        const QStringList files{
            "Lintra/Lintra Sent/a_gallery_1.jpg",      // listed: stays
            "Lintra/Lintra Sent/b_gallery_2.jpg",      // stale
            "Lintra/Lintra Sent/c_Gallery_3.jpg",      // capital G: stays
            "Lintra/Lintra Sent/d_classNews_4.jpg",    // no "gallery_": stays
            "Lintra/.thumbdrive/thumb_b_gallery_2.jpg",  // stale
            "Lintra/x_gallery_9.jpg",                  // directly in Lintra: stale
            "Lintra/Media/Lintra Photos/e_gallery_5.jpg",  // two levels down: not visited
            "Lintra/log.txt",
        };
        for (const QString& f : files)
            QVERIFY(writeBytes(docs(f), "x"));
        QTemporaryDir outside;
        QVERIFY(writeBytes(outside.filePath("f_gallery_6.jpg"), "x"));
        QVERIFY(QFile::link(outside.path(), docs("Lintra/linked")));

        FileManager::checkLocalGallery({});
        for (const QString& f : files)
            QVERIFY2(QFile::exists(docs(f)), qPrintable(f));

        FileManager::checkLocalGallery({"a_gallery_1.jpg", "zzz_gallery_0.jpg"});
        const QList<bool> expected{true, false, true, true, false, false, true, true};
        for (int i = 0; i < files.size(); ++i)
            QVERIFY2(QFile::exists(docs(files.at(i))) == expected.at(i), qPrintable(files.at(i)));
        QVERIFY(QFile::exists(outside.filePath("f_gallery_6.jpg")));
    }

    void rotatedResourceCopiesGo()
    {
        QVERIFY(writeBytes(docs("Lintra/.thumbdrive/thumb_p_gallery_1.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Lintra Sent/p_gallery_1.jpg"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Media/Lintra Videos/v_message_1.mp4"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Media/Lintra Photos/v_message_1.mp4"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Media/Lintra Photos/q_message_1.jpg"), "x"));

        FileManager::deleteLocalAttachmentResource(QStringLiteral("http://h/t/thumb_p_gallery_1.jpg"),
                                                   QStringLiteral("http://h/m/p_gallery_1.jpg"), AttachmentType::PICTURE);
        QVERIFY(!QFile::exists(docs("Lintra/.thumbdrive/thumb_p_gallery_1.jpg")));
        QVERIFY(!QFile::exists(docs("Lintra/Lintra Sent/p_gallery_1.jpg")));

        FileManager::deleteLocalAttachmentResource(QString(), QStringLiteral("http://h/m/v_message_1.mp4"), AttachmentType::VIDEO);
        QVERIFY(!QFile::exists(docs("Lintra/Media/Lintra Videos/v_message_1.mp4")));
        QVERIFY(QFile::exists(docs("Lintra/Media/Lintra Photos/v_message_1.mp4")));

        FileManager::deleteLocalAttachmentResource(QString(), QStringLiteral("http://h/m/q_message_1.jpg"), AttachmentType::PICTURE);
        QVERIFY(!QFile::exists(docs("Lintra/Media/Lintra Photos/q_message_1.jpg")));
        // Missing files are no error.
        FileManager::deleteLocalAttachmentResource(QStringLiteral("http://h/none.jpg"), QStringLiteral("http://h/none.jpg"), AttachmentType::PICTURE);
    }

    void documentDeletionStaysInside()
    {
        QVERIFY(writeBytes(docs("Lintra/Media/Lintra PDF/n_1.pdf"), "x"));
        QVERIFY(writeBytes(docs("Lintra/Media/secret.pdf"), "x"));
        FileManager::deleteLocalDocument(QStringLiteral("../secret.pdf"));
        QVERIFY(QFile::exists(docs("Lintra/Media/secret.pdf")));
        FileManager::deleteLocalDocument(QStringLiteral("n_1.pdf"));
        QVERIFY(!QFile::exists(docs("Lintra/Media/Lintra PDF/n_1.pdf")));
        FileManager::deleteLocalDocument(QStringLiteral("n_1.pdf"));  // already gone
    }
};

LINTRA_TEST_MAIN(TestFileManager)
#include "TestFileManager.moc"
