// The gallery's list-mode row: built on the first setThumbnail() only (setData builds each
// time), the poster and date in both languages and bold while new, the like and share marks
// and counts (empty, never 0; no share in the Pellan edition), the caption (none for "null"),
// the thumbnail with the video mark and the taps it opens, the like and share events with the
// row's item, and a download that ends with its spinner down, told when it failed.

#include "account/ScreenTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryListItem.h"
#include "likes/ShareLikeMediaEvent.h"
#include "GalleryComponentsSupport.h"
#include "support/ImageChecks.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeDeviceServices.h"
#include "view/ui/custom/boxes/ColouredBox.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QLabel>
#include <QtTest>

using namespace gallerytest;
using namespace viewertest;

namespace {
// The events that reached the list above the row.
struct Raised {
    explicit Raised(QWidget* list)
    {
        EventDispatcher::of(list)->listen<GalleryEvent>(GalleryEvent::SELECT_MEDIA_GALLERY, &ctx, [this](const GalleryEvent& e) {
            QVERIFY(e.bubbles);
            types << e.type();
            ids << (e.selectedMedia ? e.selectedMedia->id : -1);
        });
        for (const QString& t : {ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS, ShareLikeMediaEvent::OPEN_SHARE_POPUP})
            EventDispatcher::of(list)->listen<ShareLikeMediaEvent>(t, &ctx, [this](const ShareLikeMediaEvent& e) {
                QVERIFY(e.bubbles);
                types << e.type();
                ids << (e.sharedObject ? e.sharedObject->id : -1);
            });
    }
    QObject ctx;
    QStringList types;
    QList<int> ids;
};

void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
}  // namespace

class TestGalleryListItem : public QObject {
    Q_OBJECT
    std::unique_ptr<ComponentWiring> w;

    static Media plain(int id)
    {
        Media m;
        m.id = id;
        m.teacherName = QStringLiteral("Grace");
        m.lastUpdated = QStringLiteral("2020-01-05 15:00:00");
        m.fileType = AttachmentType::PICTURE;
        return m;
    }

private slots:
    void init()
    {
        w = std::make_unique<ComponentWiring>();
        QVERIFY2(w->start(), qPrintable(w->why));
    }
    void cleanup() { w.reset(); }

    // Setting the item builds nothing; the first setThumbnail builds, a later one does not,
    // and setData builds the row again for the item it is given.
    void buildsOnFirstThumbnailOnly()
    {
        auto* row = new GalleryListItem(&w->window);
        row->setMedia(plain(1));
        QVERIFY(!row->isBuilt());
        QVERIFY(row->title()->text().isEmpty());
        row->setThumbnail();
        QVERIFY(row->isBuilt());
        QCOMPARE(row->title()->text(), QStringLiteral("Grace (05 Jan 2020)"));
        Media other = plain(1);
        other.teacherName = QStringLiteral("Mei");
        row->setMedia(other);
        row->setThumbnail();
        QCOMPARE(row->title()->text(), QStringLiteral("Grace (05 Jan 2020)"));
        row->setData(other);
        QCOMPARE(row->title()->text(), QStringLiteral("Mei (05 Jan 2020)"));
    }

    // The title's date in each language, and its weight by the item's new flag.
    void titleLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lastUpdated");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("title");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE << "2020-01-05 15:00:00" << false << "Grace (05 Jan 2020)";
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE << "2020-01-05 15:00:00" << true << "Grace (5日1月2020年)";
        QTest::newRow("chinese, two-digit day")
            << AppConfig::CHINESE_LANGUAGE << "2021-11-23 12:00:00" << false << "Grace (23日11月2021年)";
        QTest::newRow("no date") << AppConfig::ENGLISH_LANGUAGE << "0000-00-00 00:00:00" << true << "Grace";
    }
    void titleLine()
    {
        QFETCH(QString, language);
        QFETCH(QString, lastUpdated);
        QFETCH(bool, isNew);
        QFETCH(QString, title);
        QVERIFY(screentest::setLanguage(language));
        Media m = plain(2);
        m.lastUpdated = lastUpdated;
        m.isNew = isNew;
        auto* row = new GalleryListItem(&w->window);
        row->setData(m);
        QCOMPARE(row->title()->text(), title);
        QCOMPARE(row->title()->font().bold(), isNew);
    }

    // Counts show above 0 only; the liked mark stands for a liked item; the Pellan edition
    // has no share mark and no share count.
    void likesAndShares_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<int>("liked");
        QTest::addColumn<int>("likes");
        QTest::addColumn<int>("shares");
        QTest::addColumn<QString>("likeText");
        QTest::addColumn<QString>("shareText");
        QTest::addColumn<bool>("shareShown");
        QTest::newRow("none") << "com.lintra.teacher" << 0 << 0 << 0 << ""
                              << "" << true;
        QTest::newRow("liked") << "com.lintra.teacher" << 1 << 3 << 2 << "3"
                               << "2" << true;
        QTest::newRow("Pellan") << "com.Pellan.teacher" << 0 << 4 << 6 << "4"
                                << "" << false;
    }
    void likesAndShares()
    {
        QFETCH(QString, appId);
        QFETCH(int, liked);
        QFETCH(int, likes);
        QFETCH(int, shares);
        QFETCH(QString, likeText);
        QFETCH(QString, shareText);
        QFETCH(bool, shareShown);
        AppConfig::setApplicationId(appId);
        Media m = plain(3);
        m.liked = liked;
        m.likes = likes;
        m.shares = shares;
        auto* row = new GalleryListItem(&w->window);
        row->setData(m);
        QCOMPARE(row->likedButton()->isVisibleTo(row), liked == 1);
        QCOMPARE(row->likeButton()->isVisibleTo(row), liked != 1);
        QCOMPARE(row->likeCount()->text(), likeText);
        QCOMPARE(row->shareButton() != nullptr, shareShown);
        QCOMPARE(row->shareCount() != nullptr, shareShown);
        if (shareShown)
            QCOMPARE(row->shareCount()->text(), shareText);
        // The host refreshes the counts after a change.
        Media changed = m;
        changed.liked = 1 - (liked == 1 ? 1 : 0);
        changed.likes = likes + 1;
        row->setMedia(changed);
        row->setLikeInfo();
        QCOMPARE(row->likedButton()->isVisibleTo(row), changed.liked == 1);
        QCOMPARE(row->likeCount()->text(), QString::number(likes + 1));
    }

    void caption_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("shown");
        QTest::newRow("text") << "At the park" << true;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("empty") << "" << false;
    }
    void caption()
    {
        QFETCH(QString, description);
        QFETCH(bool, shown);
        Media m = plain(4);
        m.description = description;
        auto* row = new GalleryListItem(&w->window);
        row->setData(m);
        QCOMPARE(row->caption() != nullptr && row->caption()->isVisibleTo(row), shown);
        if (shown)
            QCOMPARE(row->caption()->text(), description);
    }

    // A loaded thumbnail (with the video mark over a video) opens the item; the title loses
    // its bold. Like and share raise their events with the row's item.
    void tapsRaiseTheirEvents_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("picture") << AttachmentType::PICTURE;
        QTest::newRow("video") << AttachmentType::VIDEO;
    }
    void tapsRaiseTheirEvents()
    {
        QFETCH(QString, type);
        const bool video = type == AttachmentType::VIDEO;
        // The thumbnail of a video is a picture of its own.
        Media m = w->served(5, QStringLiteral("shot.png"), encodedPicture(QSize(160, 90), "PNG", Qt::darkCyan));
        m.fileType = type;
        m.isNew = true;
        m.description = QStringLiteral("Painting");
        m.likes = 2;
        m.shares = 1;
        auto* list = new QWidget(&w->window);
        list->resize(w->window.width(), 300);
        auto* row = new GalleryListItem(list);
        row->setFixedWidth(list->width());
        Raised raised(list);
        row->setMedia(m);
        row->setThumbnail();
        list->show();
        QVERIFY(QTest::qWaitFor([&] { return row->opensOnTap(); }, 10000));
        QVERIFY(!row->thumbnailFrame()->image().isNull());
        QCOMPARE(row->videoMark() != nullptr && row->videoMark()->isVisibleTo(row), video);
        tap(video ? static_cast<QWidget*>(row->videoMark()) : row->thumbnailFrame());
        QCOMPARE(raised.types, QStringList{GalleryEvent::SELECT_MEDIA_GALLERY});
        QVERIFY(!row->title()->font().bold());
        row->likeButton()->click();
        row->shareButton()->click();
        QCOMPARE(raised.types, (QStringList{GalleryEvent::SELECT_MEDIA_GALLERY, ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS,
                                            ShareLikeMediaEvent::OPEN_SHARE_POPUP}));
        QCOMPARE(raised.ids, (QList<int>{5, 5, 5}));
        // The counts wait for the host.
        QCOMPARE(row->likeCount()->text(), QStringLiteral("2"));
        if (video) {
            row->adjustSize();
            saveTestOutput(list->grab().toImage(), QStringLiteral("gallery_list_row.png"));
        }
    }

    // A thumbnail that cannot be loaded leaves the frame empty and opens nothing.
    void failedThumbnailOpensNothing()
    {
        Media m = w->served(6, QStringLiteral("gone.png"), QByteArray("x"));
        w->server.serveFile(QStringLiteral("media/D1/gone.png"), TestResponse::httpError(404));
        auto* row = new GalleryListItem(&w->window);
        Raised raised(&w->window);
        row->setData(m);
        QVERIFY(row->thumbnailLoading());
        QVERIFY(QTest::qWaitFor([&] { return !row->thumbnailLoading(); }, 10000));
        QVERIFY(row->thumbnailFrame()->image().isNull());
        QVERIFY(!row->opensOnTap());
        row->open();
        QVERIFY(raised.types.isEmpty());
    }

    // The download saves the item's file to the photo folder and ends; one that cannot load
    // its file ends at once, told.
    void downloadEndsAndAFailureIsTold()
    {
        FakeDeviceServices device;
        const QByteArray bytes = encodedPicture(QSize(40, 30), "PNG", Qt::magenta);
        Media m = w->served(7, QStringLiteral("row_keep.png"), bytes);
        auto* row = new GalleryListItem(&w->window);
        row->setData(m);
        row->download();
        QVERIFY(row->downloadButton()->spinner());
        QVERIFY(QTest::qWaitFor([&] { return !row->downloadButton()->spinner(); }, 10000));
        QVERIFY(row->downloadButton()->buttonIcon()->enabled());
        const QString saved = QDir(FileManager::folder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER}))
                                  .filePath(QFileInfo(FileManager::getLocalFilePath(m.url)).fileName());
        QCOMPARE(readBytes(saved), bytes);
        for (const QVariantList& call : device.callsTo(QStringLiteral("showMessage")))
            QVERIFY(call.first().toString() != AppConfig::sys(msgkey::sys::mediaNotSaved));

        Media lost = w->served(8, QStringLiteral("row_lost.png"), QByteArray("x"));
        w->server.serveFile(QStringLiteral("media/D1/row_lost.png"), TestResponse::httpError(404));
        auto* second = new GalleryListItem(&w->window);
        second->setData(lost);
        second->download();
        QVERIFY(second->downloadButton()->spinner());
        QVERIFY(QTest::qWaitFor([&] { return !second->downloadButton()->spinner(); }, 10000));
        QVERIFY(second->downloadButton()->buttonIcon()->enabled());
        const auto told = device.callsTo(QStringLiteral("showMessage"));
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last().first().toString(), AppConfig::sys(msgkey::sys::mediaNotSaved));
    }
};

LINTRA_TEST_MAIN(TestGalleryListItem)
#include "TestGalleryListItem.moc"
