#include "attachments/AttachmentEvent.h"
#include "core/config/MessageKeys.h"
#include "attachments/AttachmentModel.h"
#include "core/config/MyConstants.h"
#include "framework/EventDispatcher.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "viewer/AttachmentViewMediator.h"
#include "viewer/AudioView.h"
#include "view/ui/custom/buttons/SkinnedButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include <QScopeGuard>
#include <QAudioDevice>
#include <QDesktopServices>
#include <QMediaDevices>
#include "viewer/MediaControls.h"
#include "viewer/PdfView.h"
#include "viewer/PictureView.h"
#include "viewer/VideoView.h"
#include "viewer/ViewerEvents.h"
#include "viewer/ViewerFit.h"
#include "viewer/ViewerWiring.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace viewertest;

namespace {
struct Rotations {
    explicit Rotations(AttachmentView* v)
    {
        EventDispatcher::of(v)->listen<AttachmentEvent>(AttachmentEvent::ROTATE_ATTACHMENT, &ctx,
                                                        [this](const AttachmentEvent& e) {
                                                            seen.append(e.attachment ? e.attachment->rotation : -1);
                                                            bubbles = e.bubbles;
                                                        });
    }
    QObject ctx;
    QList<int> seen;
    bool bubbles = false;
};
void tap(ButtonIcon* b)
{
    QVERIFY(b && b->icon());
    QTest::mouseClick(b->icon(), Qt::LeftButton);
}
}  // namespace

// Takes the file addresses handed to another program.
class FileOpenRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

class TestAttachmentView : public QObject {
    Q_OBJECT
    std::unique_ptr<ViewerWiring> w;
    QTemporaryDir dir;

    // A viewer paging through an event's gallery of these items (numbered in order), open on
    // the first.
    QPointer<AttachmentView> openGallery(AttachmentModel& model, QList<Attachment> items)
    {
        for (qsizetype i = 0; i < items.size(); ++i) {
            items[i].isEventGallery = true;
            items[i].no = int(i) + 1;
        }
        model.attachments = items;
        model.selectedAttachmentSequence = 0;
        auto view = w->open(items.first(), int(items.size()));
        new AttachmentViewMediator(view, model);
        return view;
    }

private slots:
    void init()
    {
        w = std::make_unique<ViewerWiring>();
        QVERIFY2(w->start(), qPrintable(w->why));
    }
    void cleanup() { w.reset(); }

    // A local picture of a composer: fitted and centred, both buttons, rotate enabled once
    // it is placed, the busy indicator gone.
    void localPictureIsFitted()
    {
        const QString file = attachmenttest::deviceFile(QStringLiteral("wide.png"), encodedPicture(QSize(400, 300), "PNG"));
        auto view = w->open(ViewerWiring::local(file));
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->attachmentLoaded());
        QVERIFY(view->pictureView());
        QVERIFY(!view->failureText());
        QVERIFY(view->rotateButton() && view->rotateButton()->enabled());
        QVERIFY(view->downloadButton() && view->downloadButton()->buttonIcon()->enabled());
        QCOMPARE(view->size(), w->window.size());
        // 0.9 x 640 / 400 = 1.44 against 0.85 x 960 / 300: 576 x 432, centred.
        QCOMPARE(view->pictureView()->visibleRect(), QRectF(32, 264, 576, 432));
        QVERIFY(view->closeButton()->geometry().right() < view->width());
        QVERIFY(view->rotateButton()->x() < view->closeButton()->x());
    }

    // Four taps turn a local picture through 90, 180, 270 and back to 0; each raises
    // ROTATE_ATTACHMENT (bubbling) with the new rotation and the picture is drawn turned.
    void rotateCycleOfAPicture()
    {
        const QString file = attachmenttest::deviceFile(QStringLiteral("turn.png"), encodedPicture(QSize(400, 300), "PNG"));
        auto view = w->open(ViewerWiring::local(file));
        QVERIFY(ViewerWiring::settled(view));
        Rotations rotations(view);
        QList<int> drawn;
        for (int i = 0; i < 4; ++i) {
            tap(view->rotateButton());
            drawn.append(view->pictureView()->drawnRotation());
        }
        QCOMPARE(rotations.seen, (QList<int>{90, 180, 270, 0}));
        QVERIFY(rotations.bubbles);
        QCOMPARE(drawn, (QList<int>{90, 180, 270, 0}));
        QCOMPARE(view->attachment().rotation, 0);
        // Turned a quarter: 300 x 400 bounds, 0.85 x 960 / 400 = 2.04 against 0.9 x 640 / 300 = 1.92.
        tap(view->rotateButton());
        const QRectF seen = view->pictureView()->visibleRect();
        QVERIFY2(qAbs(seen.width() - 576) < 0.5 && qAbs(seen.height() - 768) < 0.5,
                 qPrintable(QString("%1x%2").arg(seen.width()).arg(seen.height())));
    }

    // The buttons the viewer builds follow the attachment's state.
    void buttonsOfStoredAndDraftPictures_data()
    {
        QTest::addColumn<bool>("draft");
        QTest::newRow("stored, from a detail screen") << false;
        QTest::newRow("draft of an item being edited") << true;
    }
    void buttonsOfStoredAndDraftPictures()
    {
        QFETCH(bool, draft);
        Attachment a = w->stored(AttachmentType::PICTURE, QStringLiteral("kept.png"), encodedPicture(QSize(50, 80), "PNG"));
        a.isDraft = draft;
        auto view = w->open(a);
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->pictureView());
        QCOMPARE(view->rotateButton() != nullptr, draft);
        QCOMPARE(view->downloadButton() != nullptr, !draft);
        if (draft) {
            QVERIFY(view->rotateButton()->enabled());
            // A stored draft may be turned: the bitmap is drawn turned.
            tap(view->rotateButton());
            QCOMPARE(view->pictureView()->drawnRotation(), 90);
        } else {
            QVERIFY(view->downloadButton()->buttonIcon()->enabled());
        }
    }

    // A file that cannot be shown ends in its text, never in a turning indicator; the close
    // button stays and the download button stays off.
    void brokenFilesShowAText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("text");
        QTest::newRow("picture") << AttachmentType::PICTURE << "broken.png" << true << msgkey::sys::Text11.toString();
        QTest::newRow("video") << AttachmentType::VIDEO << "broken.mp4" << true << msgkey::sys::Text65.toString();
        QTest::newRow("pdf") << AttachmentType::PDF << "broken.pdf" << true << msgkey::sys::Text11.toString();
        QTest::newRow("local video") << AttachmentType::VIDEO << "broken.mp4" << false << msgkey::sys::Text65.toString();
        QTest::newRow("local sound") << AttachmentType::AUDIO << "broken.mp3" << false << msgkey::sys::Text11.toString();
        QTest::newRow("picture the server lacks") << AttachmentType::PICTURE << "" << true << msgkey::sys::Text11.toString();
    }
    void brokenFilesShowAText()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, onServer);
        QFETCH(QString, text);
        if (type == AttachmentType::AUDIO && QMediaDevices::defaultAudioOutput().isNull())
            text = QStringLiteral("soundOutputMissing");  // without a sound output no sound is tried
        Attachment a;
        if (name.isEmpty()) {
            a = w->stored(type, QStringLiteral("present.png"), QByteArray("x"));
            a.url = w->server.baseUrl() + QStringLiteral("media/D1/absent.png");
        } else if (onServer) {
            const QString junk = makeJunk(dir.path(), name);
            a = w->stored(type, name, readBytes(junk));
        } else {
            a = ViewerWiring::local(attachmenttest::deviceFile(name, readBytes(makeJunk(dir.path(), name))));
        }
        auto view = w->open(a);
        QVERIFY(ViewerWiring::settled(view, 20000));
        QVERIFY(view->failureText());
        QCOMPARE(view->failureText()->text(), AppConfig::sysMsg().text(text));
        QVERIFY(view->closeButton()->isVisible());
        if (view->downloadButton())
            QVERIFY(!view->downloadButton()->buttonIcon()->enabled());
        if (view->rotateButton())
            QVERIFY(!view->rotateButton()->enabled());
        QVERIFY(!view->pictureView());
        if (VideoView* video = view->videoView()) {
            QVERIFY(QTest::qWaitFor([&] { return !video->isPlaying(); }, 5000));
            QCoreApplication::processEvents();
            QVERIFY(!video->controls() || video->controls()->isHidden());
        }
    }

    // A local video plays in the viewer below the close button; its rotate tap pauses it,
    // turns its buttons off and asks for the turn.
    void videoPlaysAndRotateAsksTheServer()
    {
        const QString clip = makeClip(dir.path(), 2.0);
        QVERIFY(!clip.isEmpty());
        auto view = w->open(ViewerWiring::local(attachmenttest::deviceFile(QStringLiteral("clip.mp4"), readBytes(clip))));
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->videoView());
        QVERIFY(!view->failureText());
        QVERIFY(view->rotateButton()->enabled());
        QVERIFY(QTest::qWaitFor([&] { return view->videoView()->isPlaying(); }, 10000));
        QVERIFY(view->videoView()->videoRect()->top() >= view->closeButton()->geometry().bottom());
        Rotations rotations(view);
        tap(view->rotateButton());
        QCOMPARE(rotations.seen, QList<int>{0});
        QVERIFY(!view->rotateButton()->enabled());
        QVERIFY(QTest::qWaitFor([&] { return !view->videoView()->isPlaying(); }, 5000));
        MediaControls* c = view->videoView()->controls();
        QVERIFY(!c->play()->enabled() && !c->pause()->enabled() && !c->stop()->enabled());
    }

    // A PDF opens at its pages under the close button, reaching m above the download button.
    void pdfPagesUnderTheButtons()
    {
        const QString pdf = makePdf(dir.path(), 3);
        Attachment a = w->stored(AttachmentType::PDF, QStringLiteral("pages.pdf"), readBytes(pdf));
        auto view = w->open(a);
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->pdfView());
        QCOMPARE(view->pdfView()->pageCount(), 3);
        const int m = ScreenManager::px(viewerfit::MARGIN);
        QCOMPARE(view->pdfView()->geometry().top(), view->closeButton()->geometry().bottom() + 1 + m);
        QCOMPARE(view->pdfView()->geometry().bottom() + 1, view->height() - view->downloadButton()->height() - m);
        QVERIFY(view->downloadButton()->buttonIcon()->enabled());
    }

    // Swipes page an event's gallery through the mediator: nothing before the first or after
    // the last, the counter follows each move.
    void swipesThroughAGallery()
    {
        AttachmentModel model;
        QList<Attachment> list;
        for (int i = 0; i < 3; ++i)
            list.append(w->stored(AttachmentType::PICTURE, QStringLiteral("g%1.png").arg(i),
                                  encodedPicture(QSize(40 + i, 30), "PNG"), 100 + i));
        auto view = openGallery(model, list);
        QVERIFY(ViewerWiring::settled(view));
        QCOMPARE(view->counter()->text(), QStringLiteral("1/3"));
        view->swipe(ScreenManager::px(200));  // towards the right on the first
        QCOMPARE(model.selectedAttachmentSequence, 0);
        QCOMPARE(view->attachment().id, 100);
        for (int i = 1; i < 3; ++i) {
            view->swipe(-ScreenManager::px(200));
            QVERIFY(ViewerWiring::settled(view));
            QCOMPARE(model.selectedAttachmentSequence, i);
            QCOMPARE(view->attachment().id, 100 + i);
            QCOMPARE(view->counter()->text(), QStringLiteral("%1/3").arg(i + 1));
            QCOMPARE(view->pictureView()->photo().width(), 40 + i);
        }
        view->swipe(-ScreenManager::px(200));  // towards the left on the last
        QCOMPARE(model.selectedAttachmentSequence, 2);
        QCOMPARE(view->attachment().id, 102);
        // A short drag is no swipe.
        view->swipe(-ScreenManager::px(20));
        view->swipe(ScreenManager::px(20));
        QCOMPARE(model.selectedAttachmentSequence, 2);
        // A real drag of the mouse towards the right goes back one.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 400));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(500, 420));
        QCOMPARE(model.selectedAttachmentSequence, 1);
    }

    // A window wider than high puts the video's buttons in a column at its right edge and
    // centres the video in the whole area.
    void landscapeWindowPutsTheButtonsAtTheSide()
    {
        w->window.resize(960, 640);
        QVERIFY(QTest::qWaitFor([&] { return w->window.size() == QSize(960, 640); }, 2000));
        const QString clip = makeClip(dir.path(), 2.0);
        QVERIFY(!clip.isEmpty());
        auto view = w->open(ViewerWiring::local(attachmenttest::deviceFile(QStringLiteral("wide.mp4"), readBytes(clip))));
        QVERIFY(ViewerWiring::settled(view));
        VideoView* video = view->videoView();
        QVERIFY(QTest::qWaitFor([&] { return video->controls() && video->videoRect(); }, 10000));
        const QRect bar = video->controls()->geometry();
        QVERIFY2(bar.height() > bar.width(), "the buttons stand in a column");
        QCOMPARE(bar.right(), video->width() - 1);
        const QRect r = *video->videoRect();
        QCOMPARE(r.top(), (video->height() - r.height()) / 2);
        QVERIFY(r.right() < bar.left());
    }

    // Swiping from a video to a picture drops the video view and says so.
    void swipeFromAVideoDropsIt()
    {
        const QString clip = makeClip(dir.path(), 2.0);
        QVERIFY(!clip.isEmpty());
        AttachmentModel model;
        Attachment video = w->stored(AttachmentType::VIDEO, QStringLiteral("ev.mp4"), readBytes(clip), 300);
        Attachment picture =
            w->stored(AttachmentType::PICTURE, QStringLiteral("ev.png"), encodedPicture(QSize(30, 20), "PNG"), 301);
        for (Attachment* a : {&video, &picture})
            a->isEventGallery = true;
        model.attachments = QList<Attachment>{video, picture};
        auto view = w->open(video, 2);
        new AttachmentViewMediator(view, model);
        QVERIFY(ViewerWiring::settled(view));
        QPointer<VideoView> shown = view->videoView();
        QVERIFY(shown);
        int removed = 0;
        QObject ctx;
        EventDispatcher::of(view)->listen<VideoViewEvent>(VideoViewEvent::REMOVE_STAGE_VIDEO_VIEW, &ctx,
                                                          [&](const VideoViewEvent&) { ++removed; });
        view->swipe(-ScreenManager::px(200));
        QCOMPARE(removed, 1);
        QVERIFY(shown.isNull());
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->pictureView());
        QVERIFY(!view->videoView());
    }

    // A file the viewer cannot show says so instead of an empty screen: its button hands the
    // fetched file to another program (saying so when none takes it) and the download button
    // saves it as it is.
    void fileTheViewerCannotShowIsOfferedElsewhere()
    {
        FileOpenRecorder opened;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        const QByteArray bytes("<kml>the park</kml>");
        auto view = w->open(w->stored(AttachmentType::OTHERS, QStringLiteral("park_map.kml"), bytes));
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(!view->isBusy());
        QVERIFY(!view->failureText());
        QVERIFY(view->notShownText() && view->notShownText()->isVisible());
        QCOMPARE(view->notShownText()->text(), AppConfig::sys(msgkey::sys::fileNotShownHere));
        QVERIFY(view->openElsewhereButton() && view->openElsewhereButton()->isVisible());
        QVERIFY(view->openElsewhereButton()->geometry().top() > view->notShownText()->geometry().bottom());

        QTest::mouseClick(view->openElsewhereButton()->button(), Qt::LeftButton);
        QCOMPARE(opened.urls.size(), 1);
        QVERIFY(opened.urls.first().isLocalFile());
        QCOMPARE(readBytes(opened.urls.first().toLocalFile()), bytes);

        QSignalSpy finished(view.data(), &AttachmentView::downloadFinished);
        QVERIFY(view->downloadButton() && view->downloadButton()->buttonIcon()->enabled());
        QTest::mouseClick(view->downloadButton()->button(), Qt::LeftButton);
        QVERIFY(finished.wait(10000) || !finished.isEmpty());
        const QString place = finished.first().at(0).toString();
        QVERIFY(place.contains(MyConstants::OTHER_FILES_FOLDER));
        QCOMPARE(readBytes(place), bytes);

        // The fetched copy went away meanwhile: nothing is handed over, and the text says why.
        QVERIFY(QFile::remove(opened.urls.first().toLocalFile()));
        QTest::mouseClick(view->openElsewhereButton()->button(), Qt::LeftButton);
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(view->notShownText()->text(), AppConfig::sys(msgkey::sys::fileNotOpened));
    }

    // The download of a stored picture puts the whole file in the product's photo folder and
    // shows where; a picture whose transfer was cut short is never kept.
    void downloadKeepsWholeFilesAndTellsWhere()
    {
        const QByteArray bytes = encodedPicture(QSize(64, 48), "PNG", Qt::red);
        Attachment a = w->stored(AttachmentType::PICTURE, QStringLiteral("keep_me.png"), bytes);
        auto view = w->open(a);
        QVERIFY(ViewerWiring::settled(view));
        QSignalSpy finished(view.data(), &AttachmentView::downloadFinished);
        QVERIFY(view->downloadButton()->button());
        QTest::mouseClick(view->downloadButton()->button(), Qt::LeftButton);
        QVERIFY(finished.wait(10000) || !finished.isEmpty());
        const QString place = finished.first().at(0).toString();
        QVERIFY(!place.isEmpty());
        QCOMPARE(readBytes(place), bytes);
        QVERIFY(place.contains(MyConstants::GRAPHICS_FOLDER));
        QVERIFY(view->downloadPlace());
        QCOMPARE(view->downloadPlace()->text(), QDir::toNativeSeparators(place));
        QVERIFY2(QFileInfo(place).fileName().contains(QStringLiteral("keep_me")), qPrintable(place));
        QVERIFY(!view->downloadButton()->spinner());

        TestResponse cut = TestResponse::cutOffAnswer();
        w->server.serveFile(QStringLiteral("media/D1/cut_short.png"), cut);
        Attachment b;
        b.id = 41;
        b.type = AttachmentType::PICTURE;
        b.url = w->server.baseUrl() + QStringLiteral("media/D1/cut_short.png");
        view->close();
        auto second = w->open(b);
        QVERIFY(ViewerWiring::settled(second, 20000));
        QVERIFY(second->failureText());
        QVERIFY(!QFileInfo::exists(FileManager::getLocalFilePath(b.url)));
        QVERIFY(!second->downloadButton()->buttonIcon()->enabled());
    }

    // A download whose file must be fetched again saves the item it was started on, even when
    // the teacher swipes to the next one before the fetch ends.
    void aSwipeDuringTheFetchSavesTheTappedItem()
    {
        AttachmentModel model;
        const QByteArray firstBytes = encodedPicture(QSize(30, 20), "PNG", Qt::blue);
        Attachment first = w->stored(AttachmentType::PICTURE, QStringLiteral("first_of_two.png"), firstBytes, 120);
        Attachment second = w->stored(AttachmentType::PICTURE, QStringLiteral("second_of_two.png"),
                                      encodedPicture(QSize(20, 30), "PNG", Qt::green), 121);
        auto view = openGallery(model, {first, second});
        QVERIFY(ViewerWiring::settled(view));
        // The device copy is gone: the download has to fetch it first.
        const QString copy = FileManager::getLocalFilePath(first.url);
        QVERIFY(QFile::remove(copy));
        if (!view->attachment().file.isEmpty())
            QFile::remove(view->attachment().file);
        QSignalSpy finished(view.data(), &AttachmentView::downloadFinished);
        QTest::mouseClick(view->downloadButton()->button(), Qt::LeftButton);
        view->swipe(-ScreenManager::px(200));
        QCOMPARE(view->attachment().id, 121);
        QVERIFY(finished.wait(10000) || !finished.isEmpty());
        const QString place = finished.first().at(0).toString();
        QVERIFY2(QFileInfo(place).fileName().contains(QStringLiteral("first_of_two")), qPrintable(place));
        QCOMPARE(readBytes(place), firstBytes);
    }

    // A download that ends after a swipe to an item that failed to load leaves that item's
    // download button off.
    void aDownloadEndingOverAFailedItemLeavesItsButtonOff()
    {
        AttachmentModel model;
        const QByteArray firstBytes = encodedPicture(QSize(30, 20), "PNG", Qt::blue);
        Attachment first = w->stored(AttachmentType::PICTURE, QStringLiteral("good_one.png"), firstBytes, 130);
        Attachment second = w->stored(AttachmentType::PICTURE, QStringLiteral("bad_one.png"),
                                      readBytes(makeJunk(dir.path(), QStringLiteral("bad_one.png"))), 131);
        auto view = openGallery(model, {first, second});
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->downloadButton()->buttonIcon()->enabled());
        // The copy is fetched again, late enough for the next item to fail first.
        QVERIFY(QFile::remove(FileManager::getLocalFilePath(first.url)));
        if (!view->attachment().file.isEmpty())
            QFile::remove(view->attachment().file);
        TestResponse late = TestResponse::raw(firstBytes, 200, "image/png");
        w->server.serveFile(QStringLiteral("media/D1/good_one.png"), late.delayed(500));
        QSignalSpy finished(view.data(), &AttachmentView::downloadFinished);
        QTest::mouseClick(view->downloadButton()->button(), Qt::LeftButton);
        view->swipe(-ScreenManager::px(200));
        QCOMPARE(view->attachment().id, 131);
        QVERIFY(QTest::qWaitFor([&] { return view->failureText() && !view->isBusy(); }, 20000));
        QVERIFY(finished.wait(10000) || !finished.isEmpty());
        QVERIFY(!finished.first().at(0).toString().isEmpty());
        QVERIFY(!view->downloadButton()->spinner());
        QVERIFY(!view->downloadButton()->buttonIcon()->enabled());
    }

    // A local PDF's download copies it whole into the cache folder and says where.
    void pdfDownloadCopiesIntoTheCache()
    {
        const QString pdf = makePdf(dir.path(), 2);
        Attachment a = ViewerWiring::local(attachmenttest::deviceFile(QStringLiteral("notes.pdf"), readBytes(pdf)));
        auto view = w->open(a);
        QVERIFY(ViewerWiring::settled(view));
        QSignalSpy finished(view.data(), &AttachmentView::downloadFinished);
        QTest::mouseClick(view->downloadButton()->button(), Qt::LeftButton);
        QVERIFY(!finished.isEmpty() || finished.wait(5000));
        const QString place = finished.first().at(0).toString();
        QCOMPARE(QFileInfo(place).fileName(), QStringLiteral("notes.pdf"));
        QCOMPARE(readBytes(place), readBytes(pdf));
    }

    // Closing while the file still loads cancels the load and ends the busy indicator with
    // the viewer; nothing arrives afterwards.
    void closingDuringALoadEndsIt()
    {
        TestResponse slow = TestResponse::raw(encodedPicture(QSize(10, 10), "PNG"));
        slow.delayed(3000);
        w->server.serveFile(QStringLiteral("media/D1/slow.png"), slow);
        Attachment a;
        a.id = 9;
        a.type = AttachmentType::PICTURE;
        a.url = w->server.baseUrl() + QStringLiteral("media/D1/slow.png");
        auto view = w->open(a);
        QVERIFY(view->isBusy());
        view->close();
        QVERIFY(QTest::qWaitFor([&] { return view.isNull(); }, 5000));
    }
};

LINTRA_TEST_MAIN(TestAttachmentView)
#include "TestAttachmentView.moc"
