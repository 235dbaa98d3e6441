// The gallery's preview popup over a phone-shaped window: the counter of the item's place,
// the picture with its caption or the playing video, the landscape pause behind a spinner,
// swipes heard only once an item is shown or has failed, the failure texts (and nothing of
// them left under the next item), the video view's removal, the download button's states and
// the save that fails, which is told; the busy indicator comes down on every road.

#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryPreview.h"
#include "GalleryComponentsSupport.h"
#include "support/ImageChecks.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeDeviceServices.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "viewer/PictureView.h"
#include "viewer/VideoView.h"
#include "viewer/ViewerEvents.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace gallerytest;
using namespace viewertest;

namespace {
// What the popup raised on itself, and whether anything reached the window above it.
struct Heard {
    explicit Heard(GalleryPreview* preview, QWidget* window)
    {
        for (const QString& t : {GalleryEvent::SHOW_NEXT, GalleryEvent::SHOW_PREVIOUS})
            EventDispatcher::of(preview)->listen<GalleryEvent>(t, &ctx, [this](const GalleryEvent& e) { types << e.type(); });
        EventDispatcher::of(preview)->listen<VideoViewEvent>(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW, &ctx,
                                                             [this](const VideoViewEvent&) { ++videoRemoved; });
        for (const QString& t : {GalleryEvent::SHOW_NEXT, GalleryEvent::SHOW_PREVIOUS})
            EventDispatcher::of(window)->listen<GalleryEvent>(t, &ctx, [this](const GalleryEvent&) { ++reachedWindow; });
    }
    QObject ctx;
    QStringList types;
    int videoRemoved = 0;
    int reachedWindow = 0;
};

QString sys(SysKey key) { return AppConfig::sys(key); }
}  // namespace

class TestGalleryPreview : public QObject {
    Q_OBJECT
    std::unique_ptr<ComponentWiring> w;
    QTemporaryDir dir;

    QPointer<GalleryPreview> open(const Media& item, int total)
    {
        QPointer<GalleryPreview> preview = new GalleryPreview;
        preview->setTotal(total);
        preview->setMedia(item);
        preview->openOver(&w->window);
        return preview;
    }
    static bool settled(GalleryPreview* p, int ms = 15000)
    {
        return QTest::qWaitFor([p] { return p && p->controlsBuilt() && !p->isBusy(); }, ms);
    }
    static bool downloadUsable(GalleryPreview* p) { return p->downloadButton()->buttonIcon()->enabled(); }

private slots:
    void init()
    {
        w = std::make_unique<ComponentWiring>();
        QVERIFY2(w->start(), qPrintable(w->why));
    }
    void cleanup() { w.reset(); }

    // The counter reads the item's place and the total; the picture shows with its caption
    // (none for an empty one or "null"); the download button is usable once it shows.
    void pictureWithCounterAndCaption_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("captioned");
        QTest::newRow("caption") << "Sand castles" << true;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("empty") << "" << false;
    }
    void pictureWithCounterAndCaption()
    {
        QFETCH(QString, description);
        QFETCH(bool, captioned);
        Media item = w->served(70, QStringLiteral("castle.png"), encodedPicture(QSize(300, 400), "PNG", Qt::yellow));
        item.no = 3;
        item.description = description;
        auto preview = open(item, 12);
        // No thumbnail cached: the item is taken as portrait and the controls come at once.
        QVERIFY(!preview->isLandscape());
        QVERIFY(preview->controlsBuilt());
        QVERIFY(preview->isBusy());
        QVERIFY(!downloadUsable(preview));
        QCOMPARE(preview->counter()->text(), QStringLiteral("3/12"));
        QVERIFY(settled(preview));
        QVERIFY(preview->pictureView());
        QVERIFY(!preview->failureText());
        QVERIFY(downloadUsable(preview));
        QCOMPARE(preview->pictureView()->caption() != nullptr, captioned);
        if (captioned) {
            QCOMPARE(preview->pictureView()->caption()->text(), description);
            QVERIFY(preview->pictureView()->caption()->geometry().top() >=
                    preview->pictureView()->picture()->geometry().bottom());
        }
        // Close at the top right, download at the bottom right, the counter at the bottom left.
        const int m = ScreenManager::px(10);
        QCOMPARE(preview->closeButton()->geometry().right(), preview->width() - m - 1);
        QCOMPARE(preview->downloadButton()->geometry().bottom(), preview->height() - m - 1);
        QCOMPARE(preview->counter()->x(), m);
        QCOMPARE(preview->counter()->geometry().bottom() + 1, preview->height() - ScreenManager::px(45));
        if (captioned)
            saveTestOutput(preview->grab().toImage(), QStringLiteral("gallery_preview_picture.png"));
    }

    // The landscape flag follows the cached thumbnail's shape, and keeps its value without one.
    void landscapeFlag_data()
    {
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("wide") << QSize(400, 300) << false << true;
        QTest::newRow("tall") << QSize(300, 400) << true << false;
        QTest::newRow("square") << QSize(300, 300) << true << false;
        QTest::newRow("none, was landscape") << QSize() << true << true;
        QTest::newRow("none, new popup") << QSize() << false << false;
    }
    void landscapeFlag()
    {
        QFETCH(QSize, thumbnail);
        QFETCH(bool, before);
        QFETCH(bool, after);
        Media item;
        item.id = 5;
        item.thumbnailUrl = QStringLiteral("https://demo.lintra.test/gallery/thumb_p5.jpg");
        if (thumbnail.isValid()) {
            QImage picture(thumbnail, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            GalleryThumbnails::insert(item, picture);
        }
        GalleryPreview preview(&w->window);
        preview.setLandscape(before);
        preview.setMedia(item);
        QCOMPARE(preview.isLandscape(), after);
    }

    // A landscape item opens after the pause, a red spinner in the centre meanwhile; the
    // controls and the item come after it.
    void landscapeItemOpensAfterThePause()
    {
        Media item = w->served(71, QStringLiteral("wide.png"), encodedPicture(QSize(400, 300), "PNG"));
        QImage thumb(QSize(400, 300), QImage::Format_RGB32);
        thumb.fill(Qt::darkGreen);
        GalleryThumbnails::insert(item, thumb);
        QElapsedTimer clock;
        clock.start();
        auto preview = open(item, 1);
        QVERIFY(preview->isLandscape());
        QVERIFY(!preview->controlsBuilt());
        QVERIFY(!preview->isBusy());
        Spinner* spinner = preview->stageSpinner();
        QVERIFY(spinner && spinner->isVisible() && spinner->isPlaying());
        QCOMPARE(spinner->colour(), 0xFF0000u);
        QCOMPARE(spinner->geometry().center(), preview->rect().center());
        QVERIFY(QTest::qWaitFor([&] { return preview->controlsBuilt(); }, 5000));
        QVERIFY(clock.elapsed() >= GalleryPreview::TURN_PAUSE_MS - 50);
        QVERIFY(!preview->stageSpinner());
        QVERIFY(settled(preview));
        QVERIFY(preview->pictureView());
    }

    // The host's next item after a swipe: one of the same shape shows at once; one of the
    // other shape takes the controls away and brings them back after the pause, both ways.
    void anotherItemTurnsOnlyWhenItsShapeDiffers()
    {
        Media tall = w->served(72, QStringLiteral("tall.png"), encodedPicture(QSize(30, 40), "PNG"));
        Media tall2 = w->served(73, QStringLiteral("tall2.png"), encodedPicture(QSize(30, 40), "PNG"));
        Media wide = w->served(74, QStringLiteral("wide2.png"), encodedPicture(QSize(40, 30), "PNG"));
        auto thumbOf = [](const Media& m, QSize s) {
            QImage t(s, QImage::Format_RGB32);
            t.fill(Qt::gray);
            GalleryThumbnails::insert(m, t);
        };
        thumbOf(tall, {30, 40});
        thumbOf(tall2, {30, 40});
        thumbOf(wide, {40, 30});
        auto preview = open(tall, 3);
        QVERIFY(settled(preview));
        tall2.no = 2;
        preview->setMedia(tall2);
        preview->initUI();
        QVERIFY(preview->controlsBuilt() && !preview->stageSpinner());
        QCOMPARE(preview->counter()->text(), QStringLiteral("2/3"));
        QVERIFY(settled(preview));

        wide.no = 3;
        preview->setMedia(wide);
        preview->initUI();
        QVERIFY(!preview->controlsBuilt() && preview->stageSpinner());
        QVERIFY(preview->isTurned());
        // While the stage turns nothing of the previous item shows and no swipe is heard.
        QVERIFY(!preview->pictureView() && !preview->isBusy() && !preview->hearsSwipes());
        QVERIFY(settled(preview, 5000));
        QCOMPARE(preview->counter()->text(), QStringLiteral("3/3"));

        preview->setMedia(tall);
        preview->initUI();
        QVERIFY(!preview->controlsBuilt() && preview->stageSpinner());
        QVERIFY(settled(preview, 5000));
        QVERIFY(!preview->isTurned());
    }

    // Swipes raise SHOW_NEXT (towards the left) and SHOW_PREVIOUS on the popup only, once the
    // item shows; none while it loads, none for a short drag.
    void swipesOnceTheItemShows()
    {
        // The server answers late, so the load is still under way when the swipe comes.
        const QByteArray bytes = encodedPicture(QSize(30, 40), "PNG");
        Media item = w->served(75, QStringLiteral("late.png"), bytes);
        w->server.serveFile(QStringLiteral("media/D1/late.png"), TestResponse::raw(bytes, 200, "image/png").delayed(300));
        auto preview = open(item, 4);
        Heard heard(preview, &w->window);
        QVERIFY(preview->isBusy() && !preview->hearsSwipes());
        preview->swipe(-ScreenManager::px(200));
        QVERIFY(heard.types.isEmpty());
        QVERIFY(settled(preview));
        QVERIFY(preview->hearsSwipes());
        preview->swipe(-ScreenManager::px(200));
        preview->swipe(ScreenManager::px(200));
        preview->swipe(ScreenManager::px(20));
        QTest::keyClick(preview, Qt::Key_Right);
        QCOMPARE(heard.types, (QStringList{GalleryEvent::SHOW_NEXT, GalleryEvent::SHOW_PREVIOUS, GalleryEvent::SHOW_NEXT}));
        QCOMPARE(heard.reachedWindow, 0);
        // A real drag across the popup.
        const QPoint from(preview->width() * 3 / 4, preview->height() / 2);
        QTest::mousePress(preview, Qt::LeftButton, {}, from);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, from + QPoint(ScreenManager::px(300), 10));
        QCOMPARE(heard.types.last(), GalleryEvent::SHOW_PREVIOUS);
    }

    // A file that cannot be shown leaves its text (Text65 for a video, Text11 otherwise), the
    // download button off and swipes heard; the next item shows without a trace of it.
    void failureThenTheNextItemClearsIt_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("text");
        QTest::newRow("broken picture") << AttachmentType::PICTURE << "broken.png" << true << msgkey::sys::Text11.toString();
        QTest::newRow("picture the server lacks")
            << AttachmentType::PICTURE << "absent.png" << false << msgkey::sys::Text11.toString();
        QTest::newRow("broken video") << AttachmentType::VIDEO << "broken.mp4" << true << msgkey::sys::Text65.toString();
    }
    void failureThenTheNextItemClearsIt()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, onServer);
        QFETCH(QString, text);
        Media bad = w->served(76, name, readBytes(makeJunk(dir.path(), name)), type);
        if (!onServer)
            w->server.serveFile(QStringLiteral("media/D1/") + name, TestResponse::httpError(404));
        auto preview = open(bad, 2);
        QVERIFY(settled(preview, 20000));
        QVERIFY(preview->failureText());
        QCOMPARE(preview->failureText()->text(), AppConfig::sysMsg().text(text));
        QVERIFY(!preview->pictureView() && !preview->videoView());
        QVERIFY(!downloadUsable(preview));
        QVERIFY(preview->hearsSwipes());
        preview->download();
        QVERIFY(!preview->downloadButton()->spinner());

        Media good = w->served(77, QStringLiteral("good.png"), encodedPicture(QSize(30, 40), "PNG"));
        good.no = 2;
        preview->setMedia(good);
        preview->initUI();
        QVERIFY(!preview->failureText());
        QVERIFY(settled(preview));
        QVERIFY(!preview->failureText());
        QVERIFY(preview->pictureView());
        QVERIFY(downloadUsable(preview));
    }

    // A video plays with its caption under the close button; putting another item on show
    // takes the video view away and says so, once.
    void videoPlaysAndIsTakenAwayForTheNext()
    {
        const QString clip = makeClip(dir.path(), 2.0);
        QVERIFY(!clip.isEmpty());
        Media video = w->served(78, QStringLiteral("play.mp4"), readBytes(clip), AttachmentType::VIDEO);
        video.description = QStringLiteral("Music time");
        auto preview = open(video, 2);
        Heard heard(preview, &w->window);
        QVERIFY(settled(preview));
        QPointer<VideoView> view = preview->videoView();
        QVERIFY(view);
        QVERIFY(view->caption());
        QCOMPARE(view->caption()->text(), QStringLiteral("Music time"));
        QVERIFY(downloadUsable(preview));
        if (!view->hasFailed()) {
            QVERIFY(QTest::qWaitFor([&] { return view->videoRect().has_value(); }, 10000));
            QVERIFY(view->videoRect()->top() > preview->closeButton()->geometry().bottom());
        }
        Media next = w->served(79, QStringLiteral("after.png"), encodedPicture(QSize(30, 40), "PNG"));
        preview->setMedia(next);
        preview->initUI();
        QCOMPARE(heard.videoRemoved, 1);
        QVERIFY(view.isNull());
        QVERIFY(settled(preview));
        QVERIFY(preview->pictureView());
        QCOMPARE(heard.videoRemoved, 1);
    }

    // The download saves the shown item into the photo folder, busy meanwhile; a save that
    // fails ends the same way and is told.
    void downloadSavesOrTellsTheFailure()
    {
        FakeDeviceServices device;
        const QByteArray bytes = encodedPicture(QSize(40, 30), "PNG", Qt::red);
        Media item = w->served(80, QStringLiteral("keep_this.png"), bytes);
        auto preview = open(item, 1);
        QVERIFY(settled(preview));
        preview->download();
        QVERIFY(preview->downloadButton()->spinner());
        QVERIFY(!downloadUsable(preview));
        QVERIFY(QTest::qWaitFor([&] { return !preview->downloadButton()->spinner(); }, 10000));
        QVERIFY(downloadUsable(preview));
        const QString saved = QDir(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER}))
                                  .filePath(QFileInfo(FileManager::getLocalFilePath(item.url)).fileName());
        QCOMPARE(readBytes(saved), bytes);
        QVERIFY(device.callsTo(QStringLiteral("showMessage")).isEmpty() ||
                device.callsTo(QStringLiteral("showMessage")).last().first().toString() != sys(msgkey::sys::mediaNotSaved));

        // The device copy went and the server lost the file: nothing to save.
        QVERIFY(QFile::remove(FileManager::getLocalFilePath(item.url)));
        w->server.serveFile(QStringLiteral("media/D1/keep_this.png"), TestResponse::httpError(404));
        preview->download();
        QVERIFY(preview->downloadButton()->spinner());
        QVERIFY(QTest::qWaitFor([&] { return !preview->downloadButton()->spinner(); }, 10000));
        QVERIFY(downloadUsable(preview));
        const auto told = device.callsTo(QStringLiteral("showMessage"));
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last().first().toString(), sys(msgkey::sys::mediaNotSaved));
    }

    // Closing while the item loads or a save runs leaves nothing turning and nothing heard.
    void closingMidWayLeavesNothingRunning()
    {
        const QByteArray bytes = encodedPicture(QSize(30, 40), "PNG");
        Media item = w->served(81, QStringLiteral("slow.png"), bytes);
        w->server.serveFile(QStringLiteral("media/D1/slow.png"), TestResponse::raw(bytes, 200, "image/png").delayed(400));
        auto preview = open(item, 1);
        Heard heard(preview, &w->window);
        QVERIFY(preview->isBusy());
        preview->close();
        QVERIFY(!preview->isBusy());
        QVERIFY(!preview->hearsSwipes());
        QVERIFY(QTest::qWaitFor([&] { return preview.isNull(); }, 5000));
        QTest::qWait(600);
        QVERIFY(heard.types.isEmpty());
    }
};

LINTRA_TEST_MAIN(TestGalleryPreview)
#include "TestGalleryPreview.moc"
