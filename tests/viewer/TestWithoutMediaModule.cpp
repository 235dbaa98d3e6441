#include "core/config/MyConstants.h"
#include "core/config/MessageKeys.h"
#include "platform/desktop/DesktopPrintService.h"
#include "platform/desktop/MediaModuleLoader.h"
#include "support/SuiteMain.h"
#include "viewer/AudioView.h"
#include "viewer/MediaControls.h"
#include "viewer/PdfView.h"
#include "viewer/VideoView.h"
#include "viewer/RaisedEvents.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerWiring.h"

#include <QLabel>
#include <QPainter>
#include <QtTest>

using namespace viewertest;

namespace {
const QString moduleMissing = QStringLiteral("the media module cannot be loaded: not here");
}  // namespace

// This program's own loader, in place of the platform library's (the libraries are static, so
// the linker takes this one and never the archive's): the module is never there, as on a
// machine where it or one of its libraries is missing.
const LoadedMediaModule& loadMediaModule()
{
    static const LoadedMediaModule missing{nullptr, moduleMissing};
    return missing;
}

// Without the media module, every video, sound and PDF ends in its failure with the loader's
// reason (no busy indicator stays up), and nothing prints.
class TestWithoutMediaModule : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void videoFailsOnce()
    {
        const QString clip = makeClip(dir.path(), 1.0);
        QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the clip");
        QWidget host;
        auto* view = new VideoView(false, &host);
        Raised<VideoViewEvent> raised(&host, {VideoViewEvent::VIDEO_VIEW_READY, VideoViewEvent::VIDEO_VIEW_FAILED});
        view->init(QUrl::fromLocalFile(clip));
        QCOMPARE(raised.seen, QStringList{VideoViewEvent::VIDEO_VIEW_FAILED});
        QCOMPARE(raised.messages, QStringList{moduleMissing});
        QVERIFY(view->hasFailed());
        // The buttons do nothing and nothing plays.
        view->play();
        view->pause();
        view->stop();
        QVERIFY(!view->isPlaying());
        QVERIFY(!view->controls());
        QCOMPARE(view->duration(), qint64(0));
    }

    void soundFailsOnce()
    {
        const QString tone = makeTone(dir.path(), 1.0);
        QVERIFY2(!tone.isEmpty(), "ffmpeg could not make the tone");
        auto view = std::make_unique<AudioView>();
        Raised<AudioViewEvent> raised(view.get(), {AudioViewEvent::AUDIO_LOADED, AudioViewEvent::AUDIO_FAILED});
        view->load(QUrl::fromLocalFile(tone));
        QVERIFY(QTest::qWaitFor([&] { return !raised.seen.isEmpty(); }, 5000));
        QCOMPARE(raised.seen, QStringList{AudioViewEvent::AUDIO_FAILED});
        QCOMPARE(raised.messages, QStringList{moduleMissing});
        view->play();
        QVERIFY(!view->isPlaying());
        QVERIFY(!view->controls());
    }

    void pdfFailsAtOnce()
    {
        const QString pdf = makePdf(dir.path(), 2);
        PdfView view;
        Raised<PdfViewEvent> raised(&view, {PdfViewEvent::PDF_LOADED, PdfViewEvent::PDF_FAILED});
        view.load(pdf);
        QCOMPARE(raised.seen, QStringList{PdfViewEvent::PDF_FAILED});
        QCOMPARE(raised.messages, QStringList{moduleMissing});
        QCOMPARE(view.pageCount(), 0);
        QVERIFY(!view.pages());
        view.resize(300, 400);  // laid out without pages
    }

    // In the viewer, playable files end in the failure text and the indicator comes down.
    void viewerShowsTheFailureText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("video") << AttachmentType::VIDEO << msgkey::sys::Text65.toString();
        QTest::newRow("sound") << AttachmentType::AUDIO << msgkey::sys::Text11.toString();
        QTest::newRow("pdf") << AttachmentType::PDF << msgkey::sys::Text11.toString();
    }
    void viewerShowsTheFailureText()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        ViewerWiring w;
        QVERIFY2(w.start(), qPrintable(w.why));
        const QString file = type == AttachmentType::VIDEO   ? makeClip(dir.path(), 1.0, QStringLiteral("fine.mp4"))
                             : type == AttachmentType::AUDIO ? makeTone(dir.path(), 1.0, QStringLiteral("fine.wav"))
                                                             : makePdf(dir.path(), 2, QStringLiteral("fine.pdf"));
        QVERIFY(!file.isEmpty());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString name = QFileInfo(file).fileName();
        // A PDF is opened from the server, the others from the device, as the viewer gets them.
        QPointer<AttachmentView> view;
        if (type == AttachmentType::PDF) {
            view = w.open(w.stored(type, name, bytes));
        } else {
            const QString device = attachmenttest::deviceFile(name, bytes);
            QVERIFY(!device.isEmpty());
            view = w.open(ViewerWiring::local(device));
        }
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->failureText());
        QVERIFY(view->failureText()->isVisible());
        QCOMPARE(view->failureText()->text(), AppConfig::sysMsg().text(text));
    }

    // No printer is offered, a job never starts and no page is drawn.
    void nothingPrints()
    {
        DesktopPrintService printing;
        QVERIFY(!printing.supportsPrinting());
        QVERIFY(!printing.start());
        bool drawn = false;
        QVERIFY(!printing.send([&](QPainter&) { drawn = true; }));
        QVERIFY(!drawn);
    }
};

LINTRA_TEST_MAIN(TestWithoutMediaModule)
#include "TestWithoutMediaModule.moc"
