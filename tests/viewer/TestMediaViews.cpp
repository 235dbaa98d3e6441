/*
 * Drives the video, sound and PDF views with small files and checks the events they raise, the
 * positions they report and the buttons they enable. Playback is asynchronous, so the media tests
 * start a view and then poll its state with a time limit, while the PDF tests compare the events
 * straight after load() returns. Where events matter, a recorder is attached before the view is
 * started, or an early event would be lost. The files go into one temporary directory shared by
 * the test methods, and states() puts the buttons in the order Play, Pause, Stop so that one
 * compare covers all three.
 */
#include "support/SuiteMain.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "viewer/AudioView.h"
#include "viewer/MediaControls.h"
#include "viewer/PdfView.h"
#include "viewer/VideoView.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "viewer/RaisedEvents.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerTestSupport.h"

#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace viewertest;

namespace {
// Which of Play, Pause and Stop are enabled now.
QList<bool> states(MediaControls* c) { return {c->play()->enabled(), c->pause()->enabled(), c->stop()->enabled()}; }

}  // namespace

// Qt Test runs the private slots on a single instance, so dir and the files in it outlive each
// test and go away with the object. A slot ending in _data supplies the rows for the slot of the
// same name, which then runs once per row.
class TestMediaViews : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // A real clip plays offscreen to its end: its duration and position are reported, a
    // frame is drawn in the fitted rectangle, and the ended video waits at its start with only
    // Play enabled.
    void videoPlaysToItsEnd()
    {
        const QString clip = makeClip(dir.path(), 1.0);
        QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the clip");
        QWidget host;
        host.resize(640, 960);
        // The view is a child of the stack-allocated host, which deletes it; it must not be
        // deleted by hand as well.
        auto* view = new VideoView(false, &host);
        // The paddings feed the rectangle expected below: 640 - 2 x 10 leaves a width of 620, a
        // 160 x 120 frame then becomes 620 x 465, and the odd half pixel of (790 - 465) / 2 =
        // 162.5 is dropped, which gives 70 + 162 = 232.
        view->setPaddingTop(70);
        view->setPaddingSides(10);
        view->setGeometry(host.rect());
        host.show();
        // The recorder listens on the host, not on the view, so this also checks that the view's
        // events reach its parent.
        Raised<VideoViewEvent> raised(&host, {VideoViewEvent::VIDEO_VIEW_READY, VideoViewEvent::VIDEO_VIEW_FAILED});
        QSignalSpy ended(view, &VideoView::ended);
        QSignalSpy positions(view, &VideoView::positionChanged);
        view->init(QUrl::fromLocalFile(clip));
        QVERIFY(QTest::qWaitFor([&] { return view->isPlaying(); }, 10000));
        QVERIFY(view->controls());
        QCOMPARE(states(view->controls()), (QList<bool>{false, true, true}));
        // wait() only notices a signal emitted after it is called. It is entered as soon as
        // playing has been seen, while the one-second clip still has most of its time to run.
        QVERIFY(ended.wait(15000));
        // The clip was asked for with 1.0 s, but encoding in whole frames may shift the length a
        // little, hence the 150 ms either way.
        QVERIFY2(qAbs(view->duration() - 1000) <= 150, qPrintable(QString::number(view->duration())));
        QVERIFY(!positions.isEmpty());
        // The largest reported position is taken, not the last one, because the view goes back to
        // its start after the end and may report a small position then.
        qint64 furthest = 0;
        for (const auto& args : positions)
            furthest = std::max(furthest, args.at(0).toLongLong());
        QVERIFY2(furthest >= 500, qPrintable(QString::number(furthest)));
        QVERIFY(raised.seen.contains(VideoViewEvent::VIDEO_VIEW_READY));
        QVERIFY(!raised.seen.contains(VideoViewEvent::VIDEO_VIEW_FAILED));
        // 160 x 120 in 620 x 790 free: the width decides, 620 x 465, 70 + (790 - 465) / 2 down.
        QCOMPARE(view->videoRect().value_or(QRect()), QRect(10, 232, 620, 465));
        QVERIFY(!view->currentFrame().isNull());
        // The ended signal is not taken as proof that isPlaying() is already false, so the state
        // is polled.
        QVERIFY(QTest::qWaitFor([&] { return !view->isPlaying(); }, 5000));
        // Back at the start: the seek is asynchronous and, on a loaded machine, may land on the
        // clip's first frames rather than on 0 exactly; never anywhere near the end.
        QTRY_VERIFY_WITH_TIMEOUT(view->position() < 200, 5000);
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, false}));
    }

    // The side column (the portfolio's video popup, with the small controls; a landscape
    // viewer) holds its three buttons whole inside the view, at the scales the app runs at.
    void sideControlsLieWholeInTheView_data()
    {
        // scale multiplies the 960 x 640 design size, so 0.6 gives a 576 x 384 window; small is
        // handed to setMinVideoControlHeight().
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("small");
        QTest::newRow("phone, small controls") << 1.0 << true;
        QTest::newRow("small window, small controls") << 0.6 << true;
        QTest::newRow("phone") << 1.0 << false;
    }
    void sideControlsLieWholeInTheView()
    {
        QFETCH(double, scale);
        QFETCH(bool, small);
        const QString clip = makeClip(dir.path(), 1.0, QStringLiteral("side.mp4"));
        QVERIFY(!clip.isEmpty());
        // The sheet is loaded only when no earlier row or test has done so; the short-circuit
        // keeps a second load from happening.
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        // The screen size is static state, so it is set before the view is built and laid out, and
        // the host gets the same size.
        ScreenManager::init(int(960 * scale), int(640 * scale), 960, 640);
        QWidget host;
        host.resize(int(960 * scale), int(640 * scale));
        auto* view = new VideoView(true, &host);
        view->setMinVideoControlHeight(small);
        view->setGeometry(host.rect());
        host.show();
        view->init(QUrl::fromLocalFile(clip));
        QVERIFY(QTest::qWaitFor([&] { return view->isPlaying(); }, 10000));
        MediaControls* c = view->controls();
        QVERIFY(c);
        // The buttons may still have no size when playback starts. Measuring them before their
        // layout would compare empty rectangles.
        QVERIFY(QTest::qWaitFor([&] { return !c->play()->size().isEmpty(); }, 5000));
        for (ButtonIcon* b : {c->play(), c->pause(), c->stop()}) {
            // A button's own geometry is relative to its direct parent, so its corner is mapped up
            // to the view before the two rectangles are compared.
            const QRect inView(b->mapTo(view, QPoint(0, 0)), b->size());
            QVERIFY2(view->rect().contains(inView), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                   .arg(inView.x())
                                                                   .arg(inView.y())
                                                                   .arg(inView.width())
                                                                   .arg(inView.height())
                                                                   .arg(view->width())
                                                                   .arg(view->height())));
            // Lying inside the view is not enough, since a button squeezed by the layout would lie
            // inside too; it must also have at least the size it asks for.
            QVERIFY2(b->width() >= b->sizeHint().width() && b->height() >= b->sizeHint().height(),
                     qPrintable(QStringLiteral("%1x%2 for %3x%4")
                                    .arg(b->width())
                                    .arg(b->height())
                                    .arg(b->sizeHint().width())
                                    .arg(b->sizeHint().height())));
        }
        // The video keeps clear of the column.
        if (view->videoRect())
            QVERIFY(view->videoRect()->right() < c->geometry().left());
        // Puts the unscaled 960 x 640 screen back, because the tests that run later share this
        // static state.
        ScreenManager::init(960, 640, 960, 640);
    }

    // Pause and Stop set the buttons; Stop goes back to the start.
    void videoPauseAndStop()
    {
        const QString clip = makeClip(dir.path(), 3.0, QStringLiteral("long.mp4"));
        QVERIFY(!clip.isEmpty());
        QWidget host;
        host.resize(320, 480);
        auto* view = new VideoView(false, &host);
        view->setGeometry(host.rect());
        host.show();
        view->init(QUrl::fromLocalFile(clip));
        // Waiting for more than 200 ms of playback makes the later check for a position above 0
        // meaningful: a pause that jumped back to the start would fail it.
        QVERIFY(QTest::qWaitFor([&] { return view->isPlaying() && view->position() > 200; }, 10000));
        view->pause();
        QVERIFY(QTest::qWaitFor([&] { return !view->isPlaying(); }, 5000));
        // A paused video leaves Stop disabled, whereas a paused sound keeps it enabled (see
        // audioPausesAndResumes).
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, false}));
        QVERIFY(view->position() > 0);
        view->play();
        QVERIFY(QTest::qWaitFor([&] { return view->isPlaying(); }, 5000));
        QCOMPARE(states(view->controls()), (QList<bool>{false, true, true}));
        // Disabling the controls overrides the playing state, which would otherwise leave Pause
        // and Stop on. They are enabled again before stop(), so that the last compare shows the
        // stopped state and not the override.
        view->setControlsEnabled(false);
        QCOMPARE(states(view->controls()), (QList<bool>{false, false, false}));
        view->setControlsEnabled(true);
        view->stop();
        // An explicit stop has to arrive at exactly 0, unlike the end of a clip, where
        // videoPlaysToItsEnd accepts the first frames.
        QVERIFY(QTest::qWaitFor([&] { return !view->isPlaying() && view->position() == 0; }, 5000));
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, false}));
    }

    // "null" is no caption; a caption sits directly under the video.
    void videoCaption()
    {
        const QString clip = makeClip(dir.path(), 1.0, QStringLiteral("caption.mp4"));
        QVERIFY(!clip.isEmpty());
        QWidget host;
        host.resize(640, 960);
        auto* view = new VideoView(false, &host);
        view->setGeometry(host.rect());
        // Both the literal text "null" and a null string must leave caption() unset; only real
        // text creates the label.
        view->setDescription(QStringLiteral("null"));
        QVERIFY(!view->caption());
        view->setDescription(QString());
        QVERIFY(!view->caption());
        view->setDescription(QStringLiteral("Sports day"));
        QVERIFY(view->caption());
        host.show();
        view->init(QUrl::fromLocalFile(clip));
        // The caption's place depends on the fitted video, so both the rectangle and the visible
        // label are awaited before they are compared.
        QVERIFY(QTest::qWaitFor([&] { return view->videoRect().has_value() && view->caption()->isVisible(); }, 10000));
        // QRect::bottom() is the last row inside the rectangle (top + height - 1), so + 1 is the
        // first row below the video.
        QCOMPARE(view->caption()->geometry().top(), view->videoRect()->bottom() + 1);
        QCOMPARE(view->caption()->text(), QStringLiteral("Sports day"));
    }

    // A file that is no video fails once, with no buttons, and never leaves the host waiting.
    void corruptVideoFails()
    {
        const QString junk = makeJunk(dir.path(), QStringLiteral("broken.mp4"));
        QWidget host;
        auto* view = new VideoView(false, &host);
        Raised<VideoViewEvent> raised(&host, {VideoViewEvent::VIDEO_VIEW_READY, VideoViewEvent::VIDEO_VIEW_FAILED});
        view->init(QUrl::fromLocalFile(junk));
        QVERIFY(QTest::qWaitFor([&] { return !raised.seen.isEmpty(); }, 10000));
        // Comparing the whole list also proves that no ready event came before the failure and
        // that the failure was not raised twice up to here.
        QCOMPARE(raised.seen, QStringList{VideoViewEvent::VIDEO_VIEW_FAILED});
        QVERIFY(view->hasFailed());
        QVERIFY(QTest::qWaitFor([&] { return !view->isPlaying(); }, 5000));
        // Lets work that is still queued run first, so that controls brought up late would be
        // caught by the next check.
        QCoreApplication::processEvents();
        // The host is never shown, so isVisible() would be false whatever the view did; isHidden()
        // reads the state of the controls themselves.
        QVERIFY(!view->controls() || view->controls()->isHidden());
    }

    // The sound resumes where it was paused (whole milliseconds); Stop, then Play, starts
    // from the beginning; its end enables only Play.
    void audioPausesAndResumes()
    {
        // This test and soundWithoutOutputFails have opposite conditions, so on a given machine
        // one of them runs and the other is skipped.
        if (QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("no sound output on this machine (soundWithoutOutputFails covers it)");
        const QString tone = makeTone(dir.path(), 2.0);
        QVERIFY2(!tone.isEmpty(), "ffmpeg could not make the tone");
        QWidget host;
        host.resize(640, 960);
        auto* view = new AudioView(&host);
        view->setGeometry(host.rect());
        host.show();
        Raised<AudioViewEvent> raised(view, {AudioViewEvent::AUDIO_LOADED, AudioViewEvent::AUDIO_FAILED});
        view->load(QUrl::fromLocalFile(tone));
        QVERIFY(QTest::qWaitFor([&] { return !raised.seen.isEmpty(); }, 10000));
        QCOMPARE(raised.seen, QStringList{AudioViewEvent::AUDIO_LOADED});
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, false}));
        QCOMPARE(view->controls()->y(), host.height() / 2);

        view->play();
        // Unlike the video, the sound must report playing as soon as play() returns, so nothing is
        // awaited here.
        QVERIFY(view->isPlaying());
        QCOMPARE(states(view->controls()), (QList<bool>{false, true, true}));
        // Playing past 400 ms gives a pause point clearly away from 0, so a resume can be told
        // from a restart.
        QVERIFY(QTest::qWaitFor([&] { return view->position() > 400; }, 10000));
        view->pause();
        const qint64 paused = view->pausePos();
        QVERIFY(paused > 400);
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, true}));
        view->play();
        QVERIFY(QTest::qWaitFor([&] { return view->position() > paused; }, 10000));
        // Never back to the start after a pause.
        QVERIFY(view->position() >= paused);

        view->stop();
        // stop() has to clear the pause point at once, or the next play() would resume in the
        // middle.
        QCOMPARE(view->pausePos(), qint64(0));
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, false}));
        // Created after the first run, so it records only the end of the run that starts next.
        QSignalSpy ended(view, &AudioView::ended);
        view->play();
        QVERIFY(QTest::qWaitFor([&] { return view->isPlaying(); }, 1000));
        // Checked right after the restart: a position still below the old pause point shows that
        // the sound did not resume there.
        QVERIFY(view->position() < paused);
        QVERIFY(ended.wait(15000));
        QVERIFY(!view->isPlaying());
        QCOMPARE(view->pausePos(), qint64(0));
        QCOMPARE(states(view->controls()), (QList<bool>{true, false, false}));
    }

    // Without a sound output a sound fails clearly instead of playing on unheard.
    void soundWithoutOutputFails()
    {
        if (!QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("this machine has a sound output (audioPausesAndResumes covers it)");
        const QString tone = makeTone(dir.path(), 1.0);
        QVERIFY(!tone.isEmpty());
        // The view has no parent, so the unique_ptr owns it. The recorder is declared after it and
        // is therefore destroyed first, while the view still exists.
        auto view = std::make_unique<AudioView>();
        Raised<AudioViewEvent> raised(view.get(), {AudioViewEvent::AUDIO_LOADED, AudioViewEvent::AUDIO_FAILED});
        view->load(QUrl::fromLocalFile(tone));
        QVERIFY(QTest::qWaitFor([&] { return !raised.seen.isEmpty(); }, 10000));
        QCOMPARE(raised.seen, QStringList{AudioViewEvent::AUDIO_FAILED});
    }

    // Needs no skip, since the expected event is the same with and without a sound output: junk
    // fails to load, and a missing output fails as well.
    void corruptSoundFails()
    {
        const QString junk = makeJunk(dir.path(), QStringLiteral("broken.mp3"));
        auto view = std::make_unique<AudioView>();
        Raised<AudioViewEvent> raised(view.get(), {AudioViewEvent::AUDIO_LOADED, AudioViewEvent::AUDIO_FAILED});
        view->load(QUrl::fromLocalFile(junk));
        QVERIFY(QTest::qWaitFor([&] { return !raised.seen.isEmpty(); }, 10000));
        QCOMPARE(raised.seen, QStringList{AudioViewEvent::AUDIO_FAILED});
        view->play();  // a failed sound does not start
        QVERIFY(!view->isPlaying());
    }

    // A PDF written by the test opens at its page count; a broken one fails at once.
    void pdfOpensAtItsPageCount()
    {
        const QString pdf = makePdf(dir.path(), 3);
        PdfView view;
        Raised<PdfViewEvent> raised(&view, {PdfViewEvent::PDF_LOADED, PdfViewEvent::PDF_FAILED});
        view.load(pdf);
        // No waiting here: the event must already have been raised when load() returns.
        QCOMPARE(raised.seen, QStringList{PdfViewEvent::PDF_LOADED});
        QCOMPARE(view.pageCount(), 3);
        // Pages count from 0, so a fresh document of 3 pages stands at 0.
        QCOMPARE(view.currentPage(), 0);
    }

    // A page set in a standard font the file does not embed (plain Helvetica, as many writers
    // leave it) shows its text in the system's substitute, not as a blank page.
    void pdfWithoutEmbeddedFontShowsItsText_data()
    {
        // Each row is a complete font dictionary, written unchanged as object 5 of the file built
        // below.
        QTest::addColumn<QByteArray>("font");
        QTest::newRow("Helvetica") << QByteArray(
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
        QTest::newRow("Helvetica, no encoding") << QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        QTest::newRow("Times bold") << QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >>");
        QTest::newRow("Courier") << QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
        QTest::newRow("Arial, TrueType") << QByteArray(
            "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 32 /LastChar 126 /Encoding /WinAnsiEncoding >>");
        // No system is expected to have this face, so the row checks that even an unmatched name
        // ends in readable text.
        QTest::newRow("unknown name") << QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /NoSuchFace-Regular >>");
    }
    void pdfWithoutEmbeddedFontShowsItsText()
    {
        QFETCH(QByteArray, font);
        // Draws the text at 48 points, starting 60 points from the left and 600 from the bottom of
        // a page 612 x 792 in size. F1 is the name the page's resources map to object 5.
        const QByteArray stream = "BT /F1 48 Tf 60 600 Td (Hello Helvetica) Tj ET";
        // The order matters: the entry at index i is written as object i + 1, and references such
        // as "4 0 R" rely on that. A new object belongs at the end, or the references must be
        // renumbered.
        const QList<QByteArray> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
            "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream", font};
        QByteArray bytes = "%PDF-1.4\n";
        QList<qsizetype> offsets;
        for (int i = 0; i < objects.size(); ++i) {
            // The offset is taken before the object is appended, because the cross-reference table
            // needs the byte where it begins. The first is 9, the length of the header line.
            offsets << bytes.size();
            bytes += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
        }
        const qsizetype xref = bytes.size();
        // The table counts one entry more than there are objects, here 6 for 5, because entry 0 is
        // the fixed head of the free list.
        bytes += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
        // Every entry must be exactly 20 bytes: ten padded digits, a five-digit generation, the
        // letter and a two-character line end. That is why a space stands before the newline;
        // object 1 gives "0000000009 00000 n ".
        for (qsizetype at : offsets)
            bytes += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
        bytes += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
                 QByteArray::number(xref) + "\n%%EOF\n";
        const QString path = dir.filePath(QStringLiteral("helvetica.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the buffered bytes; f stays in scope to the end of the test, so without
        // this the view could read an incomplete file.
        f.close();

        PdfView view;
        view.resize(400, 520);
        Raised<PdfViewEvent> raised(&view, {PdfViewEvent::PDF_LOADED, PdfViewEvent::PDF_FAILED});
        view.load(path);
        QCOMPARE(raised.seen, QStringList{PdfViewEvent::PDF_LOADED});
        QVERIFY(view.pages());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The pages are drawn on a worker: dark text comes up on the page within a bound.
        const auto darkPixels = [&view] {
            // Grabs the widget anew on each call, so every poll sees what has been drawn by then.
            const QImage shot = view.grab().toImage();
            int dark = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 100;
            return dark;
        };
        // Asking for more than 200 dark pixels keeps a few stray ones, such as an edge, from
        // passing for text.
        QVERIFY(QTest::qWaitFor([&] { return darkPixels() > 200; }, 10000));
    }

    void corruptPdfFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("junk") << "junk";
        QTest::newRow("cut short") << "cut";
        QTest::newRow("missing") << "missing";
    }
    void corruptPdfFails()
    {
        QFETCH(QString, kind);
        QString path;
        if (kind == "junk") {
            path = makeJunk(dir.path(), QStringLiteral("broken.pdf"));
        } else if (kind == "cut") {
            // Keeps only the first third of a good file. The start still looks like a PDF, but the
            // cross-reference data at the end is gone, which is a different failure from plain
            // junk.
            const QString whole = makePdf(dir.path(), 2, QStringLiteral("whole.pdf"));
            QFile f(whole);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            path = dir.filePath(QStringLiteral("cut.pdf"));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes.left(bytes.size() / 3));
        } else {
            // Only the path is made and no file is written, so load() meets a name that does not
            // exist.
            path = dir.filePath(QStringLiteral("none.pdf"));
        }
        PdfView view;
        Raised<PdfViewEvent> raised(&view, {PdfViewEvent::PDF_LOADED, PdfViewEvent::PDF_FAILED});
        view.load(path);
        QCOMPARE(raised.seen, QStringList{PdfViewEvent::PDF_FAILED});
        // After a failure the count must read 0, so a caller can ask for it without checking for
        // the failure first.
        QCOMPARE(view.pageCount(), 0);
    }
};

// The test class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be
// included after it.
LINTRA_TEST_MAIN(TestMediaViews)
#include "TestMediaViews.moc"
