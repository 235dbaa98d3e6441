/*
 * Exercises the desktop implementations of the platform services with real files, dialogs, windows
 * and video playback. The dialog tests open the picker, look for the visible QFileDialog among the
 * application's top-level widgets, inspect it and reject it, so no dialog is left open for the
 * next test. The HEIC and video tests write their own input first and then read back the bytes,
 * pixels or signals. Answers that come through the event loop are awaited with a time limit, and
 * where a success or a failure may come, the wait ends on either.
 */
#include "core/util/Paths.h"
#include "platform/DeviceServices.h"
#include "platform/desktop/DesktopFilePicker.h"
#include "platform/desktop/DesktopHeicConverter.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/DesktopToast.h"
#include "platform/desktop/DesktopVideoFrameSource.h"
#include "support/SuiteMain.h"
#include "support/fakes/HeicFiles.h"
#include "support/fakes/SampleFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Compares each colour channel on its own and ignores alpha, because JPEG and video coding shift
// colours slightly. With a tolerance of 16, a red of 200 passes from 184 to 216 and a green of 40
// from 24 to 56.
bool near(QRgb a, QColor b, int tolerance)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

}

// Qt Test runs all the slots on one object, so dir_ is a single folder shared by every test and
// data row. A new test needs a file name of its own, or must overwrite the old file completely.
class TestDesktopServices : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void desktopServesEveryService()
    {
        QVERIFY(DeviceServices::get<FullscreenService>());
        QVERIFY(DeviceServices::get<CalendarService>());
        QVERIFY(DeviceServices::get<LinkShareService>());
        QVERIFY(DeviceServices::get<HeicConverter>());
        QVERIFY(DeviceServices::get<ToastService>());
        QVERIFY(DeviceServices::get<CameraRollVideoService>());
        QVERIFY(DeviceServices::get<CameraRollService>());
        QVERIFY(DeviceServices::get<MediaGalleryService>());
        QCOMPARE(DeviceServices::os(), DeviceOs::Desktop);
        QVERIFY(!DeviceServices::isDebugRuntime());
    }

    void heicBecomesJpeg()
    {
        // Both codecs are needed: the encoder to write the sample, the decoder to convert it.
        // libheif can be built without them, and then there is nothing to test.
        if (!heif_have_encoder_for_format(heif_compression_HEVC) || !heif_have_decoder_for_format(heif_compression_HEVC))
            QSKIP("libheif has no HEVC encoder or decoder here");
        const Written heic = writeHeic(dir_.filePath("IMG_0001.heic"), 96, 64, QColor(200, 40, 40));
        QVERIFY2(!heic.path.isEmpty(), qPrintable(heic.error));

        const DesktopHeicConverter::Result converted = DesktopHeicConverter::convert(heic.path);
        QVERIFY2(converted.ok(), qPrintable(converted.error));
        QVERIFY(converted.error.isEmpty());
        DesktopHeicConverter converter;
        const QByteArray jpeg = converter.jpegBytes(heic.path);
        // The static convert and the member jpegBytes must agree byte for byte; the first also
        // carries an error text, the second gives the picture alone.
        QCOMPARE(jpeg, converted.jpeg);
        // Every JPEG starts with these two bytes, so this catches raw pixels or another picture
        // format before the decoder is asked.
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        QImage img;
        QVERIFY(img.loadFromData(jpeg, "JPEG"));
        // The unequal sides would reveal a picture turned by 90 degrees or with width and height
        // swapped. The pixel checked next is the centre one.
        QCOMPARE(img.size(), QSize(96, 64));
        QVERIFY(near(img.pixel(48, 32), QColor(200, 40, 40), 16));
    }

    void badHeicGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage") << QByteArray("definitely not a heic file");
        QTest::newRow("empty") << QByteArray();
        // The explicit length takes in the zero that closes the literal: nine characters and that
        // zero make 10 bytes. The row looks like the start of a JPEG, which must not be passed
        // through as if it had been converted.
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0 jfif", 10);
    }
    void badHeicGivesNothing()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir_.filePath("bad.heic");
        QFile f(path);
        // All rows use this one path, so the old content has to go first; otherwise the empty row
        // would still hold the bytes of the garbage row before it.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        DesktopHeicConverter converter;
        QCOMPARE(converter.jpegBytes(path), QByteArray());
        const DesktopHeicConverter::Result converted = DesktopHeicConverter::convert(path);
        QVERIFY(!converted.ok());
        QVERIFY(!converted.error.isEmpty());
        // A caller of jpegBytes gets just an empty array, so the log is where the reason can be
        // found, together with the path.
        QVERIFY(logFileText().contains(QStringLiteral("HEIC conversion of ") + path + QStringLiteral(" failed: ")));
        QCOMPARE(DesktopHeicConverter::convert(dir_.filePath("missing.heic")).error, QStringLiteral("no such file"));
        QCOMPARE(converter.jpegBytes(dir_.filePath("missing.heic")), QByteArray());
    }

    // The chooser by MIME type offers the files of its kind only, a family ("image/*") as
    // all its types; closed without a pick it answers once, as cancelled.
    void chooserOffersOnlyItsKind_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("notOffered");
        // The lone "*" stands in the third column of every row: as a pattern of its own it would
        // let any file through and undo the others.
        QTest::newRow("pictures") << "image/*" << QStringList{"*.png", "*.jpg", "*.gif", "*.heic"}
                                  << QStringList{"*.pdf", "*.mp4", "*"};
        QTest::newRow("videos") << "video/*" << QStringList{"*.mp4", "*.mov"} << QStringList{"*.png", "*.pdf", "*"};
        QTest::newRow("audio") << "audio/*" << QStringList{"*.mp3", "*.wav", "*.m4a"} << QStringList{"*.mp4", "*"};
        QTest::newRow("pdf") << "application/pdf" << QStringList{"*.pdf"} << QStringList{"*.png", "*"};
    }
    void chooserOffersOnlyItsKind()
    {
        QFETCH(QString, mime);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, notOffered);
        DesktopFilePicker picker;
        QObject context;
        QList<int> answers;  // the outcomes
        QVERIFY(picker.chooseByMime(&context, mime, QStringLiteral("Some Files"),
                                    [&answers](const FilePicker::Pick& p) { answers << int(p.outcome); }));
        // The dialog is already open when chooseByMime returns, so it can be looked up without
        // waiting. The visibility test passes over a dialog that an earlier row rejected but that
        // may not be deleted yet.
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        const QStringList filters = dialog->nameFilters();
        QCOMPARE(filters.size(), 1);
        QVERIFY2(filters.first().startsWith(QStringLiteral("Some Files (")), qPrintable(filters.first()));
        // For "Some Files (*.png *.jpg)" section gives "*.png *.jpg)" and chopped drops the
        // bracket. Splitting at the spaces then compares whole patterns, so "*" is found only when
        // it stands alone, not as the start of "*.png".
        const QString inside = filters.first().section(QLatin1Char('('), 1).chopped(1);
        const QStringList patterns = inside.split(QLatin1Char(' '));
        for (const QString& p : offered)
            QVERIFY2(patterns.contains(p), qPrintable(mime + QStringLiteral(" lacks ") + p));
        for (const QString& p : notOffered)
            QVERIFY2(!patterns.contains(p), qPrintable(mime + QStringLiteral(" offers ") + p));
        // It opens in a folder that exists (the user's own for the kind, else home), never in
        // wherever the app happened to be started.
        QCOMPARE(dialog->directory().absolutePath(), QDir(DesktopFilePicker::startFolder(mime)).absolutePath());
        QVERIFY(dialog->directory().exists());
        dialog->reject();
        // Compared without running the event loop, so the answer has to be given within reject
        // itself, and the list would show a second one.
        QCOMPARE(answers, QList<int>{int(FilePicker::Outcome::Cancelled)});
    }

    // Every way of picking opens Qt's dialog over the app's phone-sized window and of its size
    // (not wider), in the user's folder for the kind, made when the system has not made it yet.
    void dialogsOpenOverTheWindowInTheKindsFolder_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("asked");  // a MIME type, or the dialog's patterns
        QTest::addColumn<int>("folder");     // QStandardPaths::StandardLocation
        QTest::newRow("photo chooser") << "mime"
                                       << "image/*" << int(QStandardPaths::PicturesLocation);
        QTest::newRow("video chooser") << "mime"
                                       << "video/*" << int(QStandardPaths::MoviesLocation);
        QTest::newRow("pdf chooser") << "mime"
                                     << "application/pdf" << int(QStandardPaths::DocumentsLocation);
        // These rows give patterns instead of a MIME type, so the folder has to follow from the
        // patterns. The closing ';' leaves an empty last part when the text is split, which must
        // not upset the choice.
        QTest::newRow("photo dialog") << "browse"
                                      << "*.png;*.jpg;*.jpeg;*.gif;*.bmp;" << int(QStandardPaths::PicturesLocation);
        QTest::newRow("video dialog") << "browse"
                                      << "*.mp4;*.mov;*.avi;" << int(QStandardPaths::MoviesLocation);
        QTest::newRow("sound dialog") << "browse"
                                      << "*.mp3;*.ogg;" << int(QStandardPaths::MusicLocation);
        QTest::newRow("pdf dialog") << "browse"
                                    << "*.pdf;" << int(QStandardPaths::DocumentsLocation);
        // With pictures and videos mixed, the picture folder is expected.
        QTest::newRow("gallery's several") << "several"
                                           << "*.png;*.mp4;" << int(QStandardPaths::PicturesLocation);
    }
    void dialogsOpenOverTheWindowInTheKindsFolder()
    {
        QFETCH(QString, way);
        QFETCH(QString, asked);
        QFETCH(int, folder);
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::StandardLocation(folder));
        // Must stay ahead of the removal, which deletes the folder with all it holds. The slash
        // shuts out the home folder itself: "/home/u" does not start with "/home/u/", while
        // "/home/u/Pictures" does.
        QVERIFY(expected.startsWith(QDir::homePath() + "/"));
        QDir(expected).removeRecursively();  // a home without it, as root's on a server

        QWidget window;
        window.resize(360, 640);
        window.move(40, 30);
        window.show();
        // The dialog's place and size are compared with this window's below, so the window has to
        // be on the screen before the picker opens.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* screen = new QWidget(&window);  // the screen that asks
        DesktopFilePicker picker;
        const auto ignore = [](const FilePicker::Pick&) {};
        if (way == "mime")
            QVERIFY(picker.chooseByMime(screen, asked, QStringLiteral("Some Files"), ignore));
        else if (way == "browse")
            QVERIFY(picker.browse(screen, QStringLiteral("A File"), QStringLiteral("Media File"), asked, ignore));
        else
            QVERIFY(picker.browseSeveral(screen, QStringLiteral("Files"), QStringLiteral("Media File"), asked, ignore));
        // A QPointer turns null when the dialog is deleted, which is how the wait at the end sees
        // that it has gone.
        QPointer<QFileDialog> dialog;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        // The picker was handed the inner widget, yet the dialog must belong to the top-level
        // window around it.
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(dialog->directory().absolutePath(), QDir(expected).absolutePath());
        // The folder was removed above, so its presence now shows that the picker made it.
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(dialog->size(), window.size());
        QCOMPARE(dialog->geometry().topLeft(), window.geometry().topLeft());
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));  // a system one would not keep that size
        dialog->reject();
        QTRY_VERIFY(dialog.isNull());
    }

    // The dialog writes the folders it was in to Qt's settings file: that file is the user's
    // alone, in the app's private settings folder, not readable by others in the
    // configuration folder.
    void theDialogsFoldersStayPrivate()
    {
        DesktopFilePicker picker;
        QObject context;
        QVERIFY(picker.browse(&context, QStringLiteral("A File"), QStringLiteral("Documents"), QStringLiteral("*.pdf"),
                              [](const FilePicker::Pick&) {}));
        QPointer<QFileDialog> dialog;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        const QString browsed = QDir::homePath();
        dialog->setDirectory(browsed);
        dialog->reject();
        QTRY_VERIFY(dialog.isNull());  // it keeps its folders as it goes

        const QString settings = QDir(Paths::applicationStorage()).filePath(QStringLiteral("settings"));
        const QString file = QDir(settings).filePath(QStringLiteral("QtProject.conf"));
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // This key is where Qt's file dialog keeps the last folder, so it shows that the dialog's
        // own state was written here, not merely some other setting.
        QVERIFY(kept.readAll().contains("lastVisited"));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The mask leaves nothing only when none of the six group and other bits is set: 0600
        // passes, while 0644 would leave ReadGroup and ReadOther. The folder is held to the same
        // rule, so 0700 passes there.
        QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(settings) & others, QFileDevice::Permissions());
        // Qt would by default put QtProject.conf here, so its absence shows that the dialog's
        // settings were really redirected and not written twice.
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY2(!QFileInfo::exists(QDir(config).filePath(QStringLiteral("QtProject.conf"))), qPrintable(config));
    }

    void toastShowsPlainTextAndGoes()
    {
        DesktopToast toast;
        // The text holds markup on purpose: shown as rich text, the tags would vanish and "Saved"
        // would turn bold.
        toast.showMessage(QStringLiteral("<b>Saved</b> & done"));
        QLabel* label = toast.current();
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<b>Saved</b> & done"));
        toast.showMessage(QStringLiteral("second"));
        // The label is asked for again, since the second message may have replaced the first label
        // and left the old pointer dangling.
        QCOMPARE(toast.current()->text(), QStringLiteral("second"));
        // current() becomes null once the message has gone; the extra 2 s allow for a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(!toast.current(), DesktopToast::SHOW_MS + 2000);
    }

    void fullscreenFillsTheScreen()
    {
        QWidget window;
        window.resize(320, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No window is passed in, so the service has to find the open one by itself. The temporary
        // object is gone after this statement, and the window's state must outlast it.
        DesktopFullscreen().setFullscreen();
        QVERIFY(window.windowState() & Qt::WindowFullScreen);
    }

    void standInsKeepWhatWasAsked()
    {
        DesktopCalendar calendar;
        calendar.addEvent("2024-05-01", "2024-05-01", "Sports day");
        // A recorded request is the name of the call and its arguments in the order given, so
        // swapped dates or a lost title would show in a row with distinct values.
        QCOMPARE(calendar.requests(),
                 (QList<DesktopRecorder::Request>{{"addEvent", {"2024-05-01", "2024-05-01", "Sports day"}}}));

        DesktopLinkShare share;
        share.share("https://m/1.jpg");
        QCOMPARE(share.requests(), (QList<DesktopRecorder::Request>{{"share", {"https://m/1.jpg"}}}));

        DesktopCameraRollVideo roll;
        QSignalSpy status(&roll, &CameraRollVideoService::status);
        roll.saveVideoToCameraRoll({"/v/a.mp4|native|video/mp4|a"});
        // The status must not come from inside the call: the count is 0 right after it and 1 once
        // the event loop has run, so a caller can finish its own steps before the answer.
        QCOMPARE(status.size(), 0);
        QTRY_COMPARE(status.size(), 1);
        QCOMPARE(status.first().at(1).toString(), CameraRollVideoService::COMPLETE_LEVEL);
        QCOMPARE(roll.requests().size(), 1);

        DesktopCameraRoll pictures;
        QVERIFY(!pictures.supportsAddBitmap());
        // granted starts as true so that the final false can only have come from the callback;
        // answered tells a refusal from no answer at all.
        bool answered = false, granted = true;
        pictures.requestPermission([&](bool g) {
            answered = true;
            granted = g;
        });
        QTRY_VERIFY(answered);
        QVERIFY(!granted);
    }

    // Qt Multimedia (FFmpeg backend) plays a clip offscreen and hands out its frames.
    void videoFramesThroughQtMultimedia()
    {
        // Qt Multimedia picks its backend by this variable, so a run without it would test another
        // one. It has to be set before the test starts.
        QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), QByteArray("ffmpeg"));
        const QString clip = dir_.filePath("clip.y4m");
        QVERIFY(writeY4mClip(clip, 64, 48, 25, 81, 90, 240));  // red

        DesktopVideoFrameSource source;
        QSize metadata;
        QImage frame;
        QString error;
        connect(&source, &VideoFrameSource::metadataReady, this, [&](const QSize& s) { metadata = s; });
        // Playback may deliver more frames before close, and only the first is kept, so the checks
        // below look at one fixed picture.
        connect(&source, &VideoFrameSource::frameReady, this, [&](const QImage& f) {
            if (frame.isNull())
                frame = f;
        });
        connect(&source, &VideoFrameSource::failed, this, [&](const QString& e) { error = e; });
        source.open(QUrl::fromLocalFile(clip));
        QTRY_VERIFY_WITH_TIMEOUT(!frame.isNull() || !error.isEmpty(), 10000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        source.close();
        QCOMPARE(metadata, QSize(64, 48));
        QCOMPARE(frame.size(), QSize(64, 48));
        // Going from the clip's YUV colours to RGB is not exact, hence the wide tolerance: red
        // passes from 215 up, green and blue up to 40.
        QVERIFY2(near(frame.pixel(32, 24), QColor(255, 0, 0), 40), qPrintable(QColor(frame.pixel(32, 24)).name()));
    }

    // A "video" that holds only sound ends without a frame: a failure, not a wait forever.
    void soundOnlyVideoReportsFailure()
    {
        QByteArray wav("RIFF");
        const QByteArray pcm(8000, '\0');  // 0.5 s of silence, 8 kHz mono 16-bit
        // Copies the number as it lies in memory, which on a little-endian machine is the byte
        // order WAV needs: 8000 becomes 40 1F 00 00 in hex.
        auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
        auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
        // The first size counts all that follows it: 4 bytes for "WAVE", 24 for the format block,
        // 8 for the data block's head and 8000 of sound, 8036 in all. The format block says PCM,
        // one channel, 8000 samples and 16000 bytes a second, 2 bytes a sample, 16 bits. 8000
        // bytes at 16000 a second give the 0.5 s.
        wav += le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
        wav += "data" + le32(pcm.size()) + pcm;
        const QString path = dir_.filePath("sound_message_1.mp4");
        QVERIFY(writeBytes(path, wav));

        DesktopVideoFrameSource source;
        QSignalSpy failed(&source, &VideoFrameSource::failed);
        source.open(QUrl::fromLocalFile(path));
        // One failure is enough and more are accepted, as the player may report the same trouble
        // more than once.
        QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 1, 10000);
    }

    void missingVideoReportsFailure()
    {
        DesktopVideoFrameSource source;
        // The spy has to exist before open, as a missing file may be noticed within that call.
        QSignalSpy failed(&source, &VideoFrameSource::failed);
        source.open(QUrl::fromLocalFile(dir_.filePath("nope.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 1, 10000);
    }
};

// The Q_OBJECT class is declared in a .cpp, so the code moc generates for it has to be included
// below, after the class is complete.
LINTRA_TEST_MAIN(TestDesktopServices)
#include "TestDesktopServices.moc"
