#include "likes/ShareSelectionPopup.h"
#include "core/config/MessageKeys.h"
#include "support/SuiteMain.h"
#include "viewer/PdfView.h"
#include "viewer/PictureView.h"
#include "viewer/VideoView.h"
#include "viewer/ViewerWiring.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace viewertest;

namespace {
// A picture with something to see: a sky, a sun and a hill.
QByteArray scenePicture(const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x4A90E2));
    sky.setColorAt(1, QColor(0xCDE7FF));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(0xFFD34E));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(size.width() * 3 / 4, size.height() / 4), size.height() / 8, size.height() / 8);
    p.setBrush(QColor(0x3C9D4E));
    p.drawEllipse(QRect(-size.width() / 4, size.height() * 2 / 3, size.width() * 3 / 2, size.height()));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}
}  // namespace

// Pictures of the viewer and the share chooser in both languages, under build/test-output.
class TestViewerScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ViewerWiring> w;
    QTemporaryDir dir;

    QString shotName(const QString& what) const
    {
        return QStringLiteral("viewer_%1_%2.png")
            .arg(what, AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE ? "zh" : "en");
    }

private slots:
    void init()
    {
        w = std::make_unique<ViewerWiring>();
        QVERIFY2(w->start(), qPrintable(w->why));
    }
    void cleanup() { w.reset(); }

    void picture_data() { screentest::languageRows(); }
    void picture()
    {
        QFETCH(QString, language);
        QVERIFY(screentest::setLanguage(language));
        const QString file = attachmenttest::deviceFile(QStringLiteral("scene.png"), scenePicture(QSize(1200, 900)));
        auto view = w->open(ViewerWiring::local(file));
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->pictureView());
        QVERIFY(screentest::shoot(&w->window, shotName("picture")));
    }

    void playingVideo_data() { screentest::languageRows(); }
    void playingVideo()
    {
        QFETCH(QString, language);
        QVERIFY(screentest::setLanguage(language));
        const QString clip = makeClip(dir.path(), 3.0);
        QVERIFY(!clip.isEmpty());
        auto view = w->open(ViewerWiring::local(attachmenttest::deviceFile(QStringLiteral("clip.mp4"), readBytes(clip))));
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(QTest::qWaitFor([&] { return view->videoView()->isPlaying() && view->videoView()->position() > 500; }, 10000));
        QVERIFY(!view->videoView()->currentFrame().isNull());
        QVERIFY(screentest::shoot(&w->window, shotName("video")));
    }

    void pdfPage_data() { screentest::languageRows(); }
    void pdfPage()
    {
        QFETCH(QString, language);
        QVERIFY(screentest::setLanguage(language));
        const QString pdf = makePdf(dir.path(), 2);
        Attachment a = w->stored(AttachmentType::PDF, QStringLiteral("pages.pdf"), readBytes(pdf));
        auto view = w->open(a);
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->pdfView() && view->pdfView()->pageCount() == 2);
        // The pages are drawn by a worker: wait until the first page's text shows.
        const auto pageDrawn = [&] {
            const QImage shot = view->pdfView()->grab().toImage();
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    if (qGray(shot.pixel(x, y)) < 60)
                        return true;
            return false;
        };
        QVERIFY(QTest::qWaitFor(pageDrawn, 10000));
        QVERIFY(screentest::shoot(&w->window, shotName("pdf")));
    }

    void failure_data() { screentest::languageRows(); }
    void failure()
    {
        QFETCH(QString, language);
        QVERIFY(screentest::setLanguage(language));
        const QString junk = makeJunk(dir.path(), QStringLiteral("broken.mp4"));
        auto view = w->open(w->stored(AttachmentType::VIDEO, QStringLiteral("broken.mp4"), readBytes(junk)));
        QVERIFY(ViewerWiring::settled(view, 20000));
        QVERIFY(view->failureText());
        QVERIFY(screentest::shoot(&w->window, shotName("failure")));
    }

    void shareChooser_data() { screentest::languageRows(); }
    void shareChooser()
    {
        QFETCH(QString, language);
        QVERIFY(screentest::setLanguage(language));
        auto* behind = new QLabel(AppConfig::sys(msgkey::sys::Text9), &w->window);
        behind->setGeometry(w->window.rect());
        behind->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        behind->show();
        Attachment a;
        a.id = 5;
        a.url = QStringLiteral("http://127.0.0.1/media/D1/party.jpg");
        QPointer<ShareSelectionPopup> popup = new ShareSelectionPopup(a);
        popup->open(&w->window, true);
        QVERIFY(screentest::shoot(
            &w->window, QStringLiteral("share_chooser_%1.png").arg(language == AppConfig::CHINESE_LANGUAGE ? "zh" : "en")));
        popup->close();
    }
};

LINTRA_TEST_MAIN(TestViewerScreens)
#include "TestViewerScreens.moc"
