// An event's media row by the kind of its file and the edition: the like mark and count, the
// share mark and count (not in the Pellan edition), the download button, the file name of a
// PDF (any case of ".pdf"), the file's icon; and the like and share taps, which bubble with the
// row's media and change no count by themselves.

#include "attachments/rows/AttachmentItem.h"
#include "core/config/AppConfig.h"
#include "core/files/AttachmentType.h"
#include "core/util/ScreenManager.h"
#include "events/ScheduleMediaItem.h"
#include "framework/EventDispatcher.h"
#include "likes/ShareLikeMediaEvent.h"
#include "support/SuiteMain.h"
#include "core/graphics/UIAtlas.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QLabel>
#include <QtTest>

class TestScheduleMediaItem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ScreenManager::init(960, 640, 960, 640);
        QVERIFY(UIAtlas::assetBase().isLoaded() || UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
    }
    void cleanup() { AppConfig::setApplicationId(QStringLiteral("com.lintra.teacher")); }

    void kinds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("appId");
        QTest::addColumn<bool>("like");
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("name");
        QTest::newRow("picture") << "a.jpg" << AttachmentType::PICTURE << "com.lintra.teacher" << true << true << true << false;
        QTest::newRow("picture, Pellan") << "a.jpg" << AttachmentType::PICTURE << "com.Pellan.teacher" << true << false << true
                                         << false;
        QTest::newRow("video") << "a.mp4" << AttachmentType::VIDEO << "com.lintra.teacher" << true << true << true << false;
        QTest::newRow("PDF in capitals") << "MENU.PDF" << AttachmentType::PDF << "com.lintra.teacher" << false << false << true
                                         << true;
        QTest::newRow("audio") << "song.mp3" << AttachmentType::AUDIO << "com.lintra.teacher" << false << false << false << false;
        QTest::newRow("other") << "notes.docx" << QString() << "com.lintra.teacher" << false << false << false << false;
    }
    void kinds()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QFETCH(QString, appId);
        QFETCH(bool, like);
        QFETCH(bool, share);
        QFETCH(bool, download);
        QFETCH(bool, name);
        AppConfig::setApplicationId(appId);
        QWidget window;
        auto* row = new ScheduleMediaItem(&window);
        Attachment a;
        a.id = 7;
        a.type = type;
        a.url = "http://127.0.0.1/media/D1/" + file;
        a.likes = 0;
        a.shares = 5;
        row->setAttachment(a);
        QCOMPARE(bool(row->likeButton()), like);
        QCOMPARE(bool(row->shareButton()), share);
        QCOMPARE(bool(row->downloadButton()), download);
        QCOMPARE(bool(row->fileName()), name);
        if (name)
            QCOMPARE(row->fileName()->text(), file);
        if (like)
            QCOMPARE(row->likeCount()->text(), QString());  // no like: no count
        if (share)
            QCOMPARE(row->shareCount()->text(), QStringLiteral("5"));
    }

    // The taps raise their event with the row's media, bubbling; the counts wait for the
    // server.
    void tapsBubble()
    {
        QWidget window;
        auto* row = new ScheduleMediaItem(&window);
        Attachment a;
        a.id = 9;
        a.type = AttachmentType::PICTURE;
        a.url = "http://127.0.0.1/media/D1/b.jpg";
        a.liked = 1;
        a.likes = 3;
        row->setAttachment(a);
        QVERIFY(row->likedButton()->isVisibleTo(row) && !row->likeButton()->isVisibleTo(row));
        QStringList heard;
        QObject ctx;
        for (const QString& t : {ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, ShareLikeMediaEvent::OPEN_SHARE_POPUP})
            EventDispatcher::of(&window)->listen<ShareLikeMediaEvent>(t, &ctx, [&](const ShareLikeMediaEvent& e) {
                QVERIFY(e.bubbles);
                QCOMPARE(e.sharedObject->id, 9);
                heard << e.type();
            });
        row->likedButton()->click();
        row->shareButton()->click();
        QCOMPARE(heard, (QStringList{ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, ShareLikeMediaEvent::OPEN_SHARE_POPUP}));
        QCOMPARE(row->likeCount()->text(), QStringLiteral("3"));
        // A later record of the same media refreshes the marks and counts only.
        a.liked = 0;
        a.likes = 2;
        row->setAttachment(a);
        QVERIFY(row->likeButton()->isVisibleTo(row));
        QCOMPARE(row->likeCount()->text(), QStringLiteral("2"));
    }

    // A download that cannot load its file ends: the busy mark goes and the button works
    // again, with nothing said.
    void failedDownloadEnds()
    {
        QWidget window;
        auto* row = new ScheduleMediaItem(&window);
        Attachment a;
        a.id = 11;
        a.type = AttachmentType::PICTURE;
        a.url = "http://127.0.0.1:1/media/D1/gone.jpg";  // nothing listens there
        row->setAttachment(a);
        row->downloadButton()->clicked();
        QVERIFY(row->downloadButton()->spinner());
        QTRY_VERIFY_WITH_TIMEOUT(!row->downloadButton()->spinner(), 15000);
        QVERIFY(row->downloadButton()->button()->isEnabled());
    }
};

LINTRA_TEST_MAIN(TestScheduleMediaItem)
#include "TestScheduleMediaItem.moc"
