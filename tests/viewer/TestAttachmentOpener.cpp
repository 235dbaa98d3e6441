#include "attachments/AttachmentEvent.h"
#include "core/config/MessageKeys.h"
#include "attachments/AttachmentModel.h"
#include "framework/EventBus.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "viewer/AttachmentOpener.h"
#include "viewer/PictureView.h"
#include "viewer/MediaControls.h"
#include "viewer/VideoView.h"
#include "viewer/ViewerFit.h"
#include "viewer/ViewerWiring.h"

#include "core/util/Paths.h"
#include "platform/DeviceServices.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace viewertest;
using viewerfit::OpeningRoute;

// Takes the file addresses QDesktopServices would hand to the system.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class TestAttachmentOpener : public QObject {
    Q_OBJECT
    std::unique_ptr<ViewerWiring> w;
    std::unique_ptr<AttachmentOpener> opener;
    QList<PopUpBase*> registered;
    // What the open composer was told was turned.
    QList<std::optional<Attachment>> listUpdates;
    QStringList previousUrls;
    QTemporaryDir dir;

    void open(const Attachment& a) { w->bus().dispatch(AttachmentEvent(AttachmentEvent::OPEN_ATTACHMENT, a)); }

private slots:
    void init()
    {
        w = std::make_unique<ViewerWiring>();
        QVERIFY2(w->start(), qPrintable(w->why));
        registered.clear();
        opener = std::make_unique<AttachmentOpener>(nullptr, &w->window, w->injector(),
                                                    [this](PopUpBase* p) { registered.append(p); });
        listUpdates.clear();
        previousUrls.clear();
        opener->setAttachmentListUpdater([this](const std::optional<Attachment>& a, const QString& previousUrl) {
            listUpdates.append(a);
            previousUrls.append(previousUrl);
        });
    }
    void cleanup()
    {
        opener.reset();
        w.reset();
    }

    // Where each kind and origin opens, and where its bytes come from.
    void openingRoutes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("origin");  // local, cached, remote
        QTest::addColumn<int>("os");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("source");
        const int desktop = int(DeviceOs::Desktop), android = int(DeviceOs::Android), ios = int(DeviceOs::IOS);
        const int viewer = OpeningRoute::Viewer, platformPdf = OpeningRoute::PlatformPdfViewer;
        const int file = OpeningRoute::DeviceFile, copy = OpeningRoute::DeviceCopy, fetch = OpeningRoute::Download;
        const struct {
            const char* type;
            int content;
        } kinds[] = {{"Picture", OpeningRoute::Picture}, {"Video", OpeningRoute::Video},      {"Audio", OpeningRoute::Audio},
                     {"PDF", OpeningRoute::Pdf},         {"Document", OpeningRoute::Nothing}, {"", OpeningRoute::Nothing}};
        for (const auto& k : kinds) {
            for (const auto& [origin, source] : {std::pair{"local", file}, {"cached", copy}, {"remote", fetch}}) {
                for (int os : {desktop, ios, android}) {
                    const bool pdfOnAndroid = QString(k.type) == "PDF" && os == android;
                    QTest::addRow("%s %s os%d", k.type[0] ? k.type : "none", origin, os)
                        << QString(k.type) << QString(origin) << os << (pdfOnAndroid ? platformPdf : viewer) << k.content
                        << source;
                }
            }
        }
    }
    void openingRoutes()
    {
        QFETCH(QString, type);
        QFETCH(QString, origin);
        QFETCH(int, os);
        QFETCH(int, target);
        QFETCH(int, content);
        QFETCH(int, source);
        Attachment a;
        a.type = type;
        a.url = QStringLiteral("http://h/file");
        if (origin == "local") {
            a.origin = Attachment::Origin::Device;
            a.file = QStringLiteral("/home/t/picked/file");
        }
        const OpeningRoute route = viewerfit::openingRoute(a, DeviceOs(os), origin == "cached");
        QCOMPARE(int(route.target), target);
        QCOMPARE(int(route.content), content);
        QCOMPARE(int(route.source), source);
    }

    // An open request opens one viewer over the main screen, entered in the popup registry;
    // a second request replaces it; closing it lets the opener forget it.
    void oneViewerAtATime()
    {
        const QString file = attachmenttest::deviceFile(QStringLiteral("a.png"), encodedPicture(QSize(20, 20), "PNG"));
        open(ViewerWiring::local(file));
        QPointer<AttachmentView> first = opener->attachmentView();
        QVERIFY(first && first->isOpen());
        QCOMPARE(registered.size(), 1);
        QCOMPARE(registered[0], first.data());
        QVERIFY(first->window() == w->window.window());
        QVERIFY(!first->counter());
        open(ViewerWiring::local(file));
        QPointer<AttachmentView> second = opener->attachmentView();
        QVERIFY(second && second != first);
        QVERIFY(QTest::qWaitFor([&] { return first.isNull(); }, 5000));
        QVERIFY(ViewerWiring::settled(second));
        tap(second->closeButton());
        QVERIFY(!opener->attachmentView());
        QVERIFY(QTest::qWaitFor([&] { return second.isNull(); }, 5000));
    }

    // An event's picture opened from the gallery list: its index is looked up, the counter
    // shows the list, swipes page it. The same picture outside a gallery shows no counter
    // and ignores swipes.
    void eventGalleryGetsTheMediator_data()
    {
        QTest::addColumn<bool>("gallery");
        QTest::newRow("event gallery") << true;
        QTest::newRow("any other screen") << false;
    }
    void eventGalleryGetsTheMediator()
    {
        QFETCH(bool, gallery);
        QList<Attachment> list;
        for (int i = 0; i < 4; ++i) {
            Attachment a = w->stored(AttachmentType::PICTURE, QStringLiteral("e%1.png").arg(i),
                                     encodedPicture(QSize(30, 20), "PNG"), 200 + i);
            a.isEventGallery = gallery;
            a.no = i + 1;
            list.append(a);
        }
        AttachmentModel& model = w->attachments();
        model.attachments = list;
        model.selectedAttachmentSequence = 0;
        open(list[2]);
        AttachmentView* view = opener->attachmentView();
        QVERIFY(ViewerWiring::settled(view));
        if (!gallery) {
            QVERIFY(!view->counter());
            view->swipe(-ScreenManager::px(200));
            QCOMPARE(view->attachment().id, 202);
            QCOMPARE(model.selectedAttachmentSequence, 0);
            return;
        }
        QCOMPARE(model.selectedAttachmentSequence, 2);
        QCOMPARE(view->total(), 4);
        QCOMPARE(view->counter()->text(), QStringLiteral("3/4"));
        view->swipe(-ScreenManager::px(200));
        QVERIFY(ViewerWiring::settled(view));
        QCOMPARE(view->attachment().id, 203);
        QCOMPARE(view->counter()->text(), QStringLiteral("4/4"));
    }

    // A video's rotate tap goes to the server through the bus with the model's selection; the
    // success reloads the turned video in the open viewer, clears the selection and points
    // the composer's row (found by the address it had) at the turned file; a failure gives
    // the paused video its controls and the rotate button back and says why.
    void videoRotationRoundTrip()
    {
        const QString clip = makeClip(dir.path(), 2.0);
        QVERIFY(!clip.isEmpty());
        Attachment video = ViewerWiring::local(attachmenttest::deviceFile(QStringLiteral("turn.mp4"), readBytes(clip)));
        QList<AttachmentEvent> onBus;
        QObject ctx;
        w->bus().listen<AttachmentEvent>(AttachmentEvent::ROTATE_ATTACHMENT, &ctx,
                                         [&](const AttachmentEvent& e) { onBus.append(e); });
        open(video);
        AttachmentView* view = opener->attachmentView();
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(view->rotateButton()->enabled());
        tap(view->rotateButton());
        QCOMPARE(onBus.size(), 1);
        QCOMPARE(onBus[0].attachment->id, video.id);
        QVERIFY(w->attachments().selectedAttachment);

        QVERIFY(!view->rotateButton()->enabled());
        QVERIFY(!view->videoView()->controls()->play()->enabled());
        AttachmentEvent refused(AttachmentEvent::ROTATE_ATTACHMENT_FAILED, video);
        refused.message = QStringLiteral("The server could not turn the video.");
        w->bus().dispatch(refused);
        QVERIFY(!view->videoView()->isPlaying());
        QVERIFY(view->videoView()->controls()->play()->enabled());
        QVERIFY(view->rotateButton()->enabled());
        QVERIFY(view->failureText());
        QVERIFY(!view->failureText()->isHidden());
        QCOMPARE(view->failureText()->text(), refused.message);
        QVERIFY(w->attachments().selectedAttachment);
        QVERIFY(listUpdates.isEmpty());
        tap(view->rotateButton());
        QCOMPARE(onBus.size(), 2);

        // The command has pointed the selection at the turned file.
        Attachment turned = *w->attachments().selectedAttachment;
        turned.file = attachmenttest::deviceFile(QStringLiteral("turned.mp4"), readBytes(clip));
        w->attachments().selectedAttachment = turned;
        QPointer<VideoView> old = view->videoView();
        w->bus().dispatch(AttachmentEvent(AttachmentEvent::ROTATE_ATTACHMENT_SUCCESS, turned));
        QVERIFY(!w->attachments().selectedAttachment);
        // The composer's row is pointed at the turned file.
        QCOMPARE(listUpdates.size(), 1);
        QVERIFY(listUpdates[0]);
        QCOMPARE(listUpdates[0]->file, turned.file);
        QCOMPARE(previousUrls, QStringList{video.url});
        QVERIFY(ViewerWiring::settled(view));
        QVERIFY(old.isNull());
        QVERIFY(view->videoView());
        QCOMPARE(view->attachment().file, turned.file);
        QVERIFY(QTest::qWaitFor([&] { return view->videoView()->isPlaying(); }, 10000));
    }

    // A picture's rotate tap stays on the device: nothing goes to the server, and the open
    // composer is given the picture with each new rotation (the viewer turns its own copy).
    void pictureRotationStaysLocal()
    {
        const QString file = attachmenttest::deviceFile(QStringLiteral("p.png"), encodedPicture(QSize(20, 10), "PNG"));
        int onBus = 0;
        QObject ctx;
        w->bus().listen<AttachmentEvent>(AttachmentEvent::ROTATE_ATTACHMENT, &ctx, [&](const AttachmentEvent&) { ++onBus; });
        open(ViewerWiring::local(file));
        AttachmentView* view = opener->attachmentView();
        QVERIFY(ViewerWiring::settled(view));
        tap(view->rotateButton());
        QCOMPARE(view->attachment().rotation, 90);
        QCOMPARE(onBus, 0);
        QVERIFY(!w->attachments().selectedAttachment);
        tap(view->rotateButton());
        QCOMPARE(listUpdates.size(), 2);
        QVERIFY(listUpdates[0] && listUpdates[1]);
        QCOMPARE(listUpdates[0]->rotation, 90);
        QCOMPARE(listUpdates[1]->rotation, 180);
        QCOMPARE(listUpdates[1]->file, file);
    }

    // On Android a PDF never opens the viewer: a copy in the cache folder (replacing a file of
    // that name) goes to the system's viewer; without a file to open the teacher reads Text60.
    void androidPdfGoesToTheSystemViewer()
    {
        DeviceServices::setOs(DeviceOs::Android);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString pdf = makePdf(dir.path(), 1);
        const QString stale = QDir(Paths::cache()).filePath(QStringLiteral("report.pdf"));
        QDir().mkpath(Paths::cache());
        QVERIFY(writeBytes(stale, "old bytes"));
        Attachment a = w->stored(AttachmentType::PDF, QStringLiteral("report.pdf"), readBytes(pdf));
        a.file = attachmenttest::deviceFile(QStringLiteral("report.pdf"), readBytes(pdf));
        open(a);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(!opener->attachmentView());
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(stale)});
        QCOMPARE(readBytes(stale), readBytes(pdf));
        QVERIFY(w->window.findChildren<MessagePopUp*>().isEmpty());

        Attachment missing = a;
        missing.file = dir.filePath(QStringLiteral("gone.pdf"));
        open(missing);
        const QList<MessagePopUp*> popups = w->window.findChildren<MessagePopUp*>();
        QCOMPARE(popups.size(), 1);
        QVERIFY(popups[0]->findChild<QLabel*>() != nullptr);
        bool shown = false;
        for (QLabel* l : popups[0]->findChildren<QLabel*>())
            shown = shown || l->text() == AppConfig::sys(msgkey::sys::Text60);
        QVERIFY(shown);
        QCOMPARE(catcher.opened.size(), 1);
        // Every other kind opens the viewer there too.
        open(ViewerWiring::local(attachmenttest::deviceFile(QStringLiteral("a.png"), encodedPicture(QSize(8, 8), "PNG"))));
        QVERIFY(opener->attachmentView());
    }

private:
    static void tap(ButtonIcon* b)
    {
        QVERIFY(b && b->icon());
        QTest::mouseClick(b->icon(), Qt::LeftButton);
    }
};

LINTRA_TEST_MAIN(TestAttachmentOpener)
#include "TestAttachmentOpener.moc"
