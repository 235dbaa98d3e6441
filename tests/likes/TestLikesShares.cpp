/*
 * Sends like and share events through the app's mapped commands to a scripted test server, then
 * checks the request, the ending event and the attachment it carries. A test queues the reply and
 * sets up its listeners first and dispatches afterwards, because some endings are raised before
 * the dispatch returns. Share tests enter through shareMedia, which opens a target and only then
 * has the share reported. The chooser and the desktop targets are tested apart from that road,
 * since neither needs an answer from the server.
 */
#include "attachments/AttachmentTestSupport.h"
#include "core/config/MessageKeys.h"
#include "account/ScreenTestSupport.h"
#include "core/files/AttachmentType.h"
#include "framework/CommandMap.h"
#include "likes/LikeCommands.h"
#include "likes/LikesWiring.h"
#include "likes/ShareLikeMediaEvent.h"
#include "likes/ShareModel.h"
#include "likes/ShareSelectionPopup.h"
#include "platform/desktop/DesktopShareService.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeShareService.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QUrlQuery>
#include <QtTest>

namespace {
// The defaults, 4 likes and 2 shares, differ from the counts the test server replies with (17, 5,
// 8 and 3), so an assertion can tell a count taken from the reply from one left alone.
Attachment eventPicture(int liked, int likes = 4, int shares = 2)
{
    Attachment a;
    a.id = 321;
    a.type = AttachmentType::PICTURE;
    a.url = QStringLiteral("http://127.0.0.1/media/D1/party.jpg");
    // The share tests rely on this kind of picture: they expect mediaType "event" in the report
    // and a share page ending in type=event.
    a.isEventGallery = true;
    a.liked = liked;
    a.likes = likes;
    a.shares = shares;
    return a;
}

// Made on first use: the library names it copies may not be made yet when this file's globals are.
const QStringList& LIKE_ENDS()
{
    static const QStringList v{ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_COMPLETE};
    return v;
}
const QStringList& LIKE_FAILS()
{
    static const QStringList v{ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_FAILED};
    return v;
}
const QStringList& SHARE_ENDS()
{
    static const QStringList v{ShareLikeMediaEvent::SUBMIT_SHARE_INFO_COMPLETE};
    return v;
}
const QStringList& SHARE_FAILS()
{
    static const QStringList v{ShareLikeMediaEvent::SUBMIT_SHARE_INFO_FAILED};
    return v;
}
}  // namespace

// QtTest runs each private slot as a test, once for each row of its _data slot, with init before
// and cleanup after every row. The wiring is therefore new for each row, and no test may count on
// what another one left in it.
class TestLikesShares : public QObject {
    Q_OBJECT
    std::unique_ptr<attachmenttest::Wiring> w;

    // Looked up on each call because init replaces the wiring and its injector; a reference kept
    // from an earlier row would dangle.
    ShareModel& shares() { return w->injector().get<ShareModel>(); }

private slots:
    // A QVERIFY that fails here makes QtTest skip the test function, so the tests can use w
    // without checking it.
    void init()
    {
        w = std::make_unique<attachmenttest::Wiring>();
        QVERIFY(w->start());
        // The likes commands join a context that has already started, and they must be mapped
        // before a test dispatches its first event.
        LikesWiring::map(w->context.commands(), w->injector());
    }
    // Also runs after a failed test, so queued replies and model state do not leak into the next
    // row.
    void cleanup() { w.reset(); }

    // A like of a picture not liked yet sends likeStatus 1, an unlike 0; the count is the
    // server's, whatever it was before.
    void likeAndUnlike_data()
    {
        // liked is the state before the tap and status is what must be sent, so the two are
        // opposites: 0 goes out as "1", 1 as "0".
        QTest::addColumn<int>("liked");
        QTest::addColumn<QString>("status");
        QTest::newRow("like") << 0 << "1";
        QTest::newRow("unlike") << 1 << "0";
    }
    void likeAndUnlike()
    {
        QFETCH(int, liked);
        QFETCH(QString, status);
        // 17 is far from what local counting would give: starting at 4, a like would make 5 and an
        // unlike 3. Only a count read from the reply passes.
        w->server.queue(QStringLiteral("setEventLikeStatus"),
                        TestResponse::talvenor({{"result", 1}, {"likeInfo", QJsonObject{{"LikeCount", 17}}}}));
        // Set up before the dispatch, so that an ending raised at once is not missed.
        EndsOnce<ShareLikeMediaEvent> ends(w->bus(), LIKE_ENDS(), LIKE_FAILS());
        ends.indicators(w->presenter);
        w->bus().dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, eventPicture(liked), {}, {}, true));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.completed());
        // Read only after the completed ending, when the request must have arrived; last() on an
        // empty list would not be valid.
        const HttpRequest sent = w->server.requests(QStringLiteral("setEventLikeStatus")).last();
        QCOMPARE(sent.field("mediaId"), QStringLiteral("321"));
        QCOMPARE(sent.field("likeStatus"), status);
        QCOMPARE(sent.field("userId"), QStringLiteral("501"));
        const Attachment& changed = *ends.ending().sharedObject;
        // The flag is flipped on the client, as the reply holds no liked field: 0 becomes 1 and 1
        // becomes 0.
        QCOMPARE(changed.liked, liked == 0 ? 1 : 0);
        QCOMPARE(changed.likes, 17);
        QCOMPARE(changed.id, 321);
        QCOMPARE(w->presenter.shows, 1);
    }

    // Refusals, replies without their count and transport failures: one failure with its
    // text, the attachment unchanged, the indicator down, nothing sent again.
    void likeFailures_data()
    {
        // kind picks the reply in the switch of the test, and text is what the user must be told.
        // Text is the literal message in the refused row and a message key in the other rows.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << 0 << true << "You cannot like this";
        QTest::newRow("success without likeInfo") << 1 << true << msgkey::sys::Text11.toString();
        QTest::newRow("count of the wrong shape") << 2 << true << msgkey::sys::Text11.toString();
        QTest::newRow("server error, reachable") << 3 << true << msgkey::sys::Text11.toString();
        QTest::newRow("cut off, unreachable") << 4 << false << msgkey::sys::Text1.toString();
    }
    void likeFailures()
    {
        QFETCH(int, kind);
        QFETCH(bool, reachable);
        QFETCH(QString, text);
        const QString action = QStringLiteral("setEventLikeStatus");
        switch (kind) {
        case 0:
            w->server.queue(action, TestResponse::failure(text));
            break;
        case 1:
            w->server.queue(action, TestResponse::talvenor({{"result", 1}}));
            break;
        case 2:
            // A string where a number belongs. QJsonValue::toInt() would quietly turn "many" into
            // 0, so this row catches a count that is read without checking its type.
            w->server.queue(action, TestResponse::talvenor({{"result", 1}, {"likeInfo", QJsonObject{{"LikeCount", "many"}}}}));
            break;
        case 3:
            w->server.queue(action, TestResponse::httpError());
            break;
        default:
            w->server.queue(action, TestResponse::cutOffAnswer());
            break;
        }
        // Must be set before the dispatch, because the expected text depends on it: the
        // unreachable row expects Text1, while the reachable rows with a key expect Text11.
        w->monitor.setAvailable(reachable);
        EndsOnce<ShareLikeMediaEvent> ends(w->bus(), LIKE_ENDS(), LIKE_FAILS());
        ends.indicators(w->presenter);
        // Starts from liked 1 and 9 likes, so a command that changed the attachment too early
        // would show 0 or another count in the checks below.
        w->bus().dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, eventPicture(1, 9)));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.failed());
        // The server's own refusal is shown as it came; the other rows hold a key that is looked
        // up first.
        const QString expected = kind == 0 ? text : AppConfig::sysMsg().text(text);
        QCOMPARE(ends.ending().message, expected);
        QCOMPARE(ends.ending().sharedObject->liked, 1);
        QCOMPARE(ends.ending().sharedObject->likes, 9);
        // A silent retry would make this 2.
        QCOMPARE(w->server.requests(action).size(), 1);
    }

    // Two taps before the answer: one request; the second ends at once without a text, the
    // first with the server's count.
    void doubleTapSendsOneLike()
    {
        TestResponse slow = TestResponse::talvenor({{"result", 1}, {"likeInfo", QJsonObject{{"LikeCount", 5}}}});
        // The 300 ms keep the first request open while the second tap is dispatched. With an
        // immediate answer the two taps might not overlap.
        slow.delayed(300);
        // A standing reply rather than a queued one, since the later tap in this test has to be
        // answered as well.
        w->server.on(QStringLiteral("setEventLikeStatus"), slow);
        QList<ShareLikeMediaEvent> ends;
        QObject ctx;
        // Endings are gathered in the order they arrive, because that order is part of what is
        // checked.
        for (const QString& t : LIKE_ENDS() + LIKE_FAILS())
            w->bus().listen<ShareLikeMediaEvent>(t, &ctx, [&](const ShareLikeMediaEvent& e) { ends.append(e); });
        const ShareLikeMediaEvent tap(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, eventPicture(0));
        w->bus().dispatch(tap);
        w->bus().dispatch(tap);
        // While the answer is out the teacher sees the modal "Saving..." indicator.
        QCOMPARE(w->presenter.stack.size(), 1);
        QVERIFY(w->presenter.stack[0].modal);
        QCOMPARE(w->presenter.stack[0].text, AppConfig::sys(msgkey::sys::Text24));
        // The refused tap ends at once, but the first ends only with the delayed answer, so the
        // test waits for both, for ten seconds at most.
        QVERIFY(QTest::qWaitFor([&] { return ends.size() >= 2; }, 10000));
        // The second tap's ending comes first: it is turned away while the first tap still waits
        // for the server.
        QCOMPARE(ends[0].type(), ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_FAILED);
        QVERIFY(ends[0].message.isEmpty());
        QCOMPARE(ends[1].type(), ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_COMPLETE);
        QCOMPARE(ends[1].sharedObject->likes, 5);
        QCOMPARE(w->server.requests(QStringLiteral("setEventLikeStatus")).size(), 1);
        // Once the answer is in, the next tap goes out again.
        EndsOnce<ShareLikeMediaEvent> next(w->bus(), LIKE_ENDS(), LIKE_FAILS());
        // Sends the attachment from the completed ending, which is now liked, so this tap is an
        // unlike and the last request must carry "0".
        w->bus().dispatch(ShareLikeMediaEvent(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, *ends[1].sharedObject));
        QVERIFY2(next.wait(), qPrintable(next.why()));
        QVERIFY(next.completed());
        QCOMPARE(w->server.requests(QStringLiteral("setEventLikeStatus")).last().field("likeStatus"), QStringLiteral("0"));
    }

    // The road of a share: the chooser's network fills the model, the link goes to that
    // network, the share is reported and the model's media takes the new count.
    void shareIsReportedWithTheServersCount()
    {
        // It is not handed to shareMedia, yet it is the service that records the share, so it has
        // to exist before the call and outlive it.
        FakeShareService service;
        w->server.queue(QStringLiteral("addShareInfo"),
                        TestResponse::talvenor({{"result", 1}, {"shareInfo", QJsonObject{{"ShareCount", 8}}}}));
        EndsOnce<ShareLikeMediaEvent> ends(w->bus(), SHARE_ENDS(), SHARE_FAILS());
        ends.indicators(w->presenter);
        // A true result means only that a target opened. The report to the server is still under
        // way, hence the wait on the next line.
        QVERIFY(shareMedia(ShareLikeMediaEvent(ShareLikeMediaEvent::SHARE, eventPicture(0), ShareType::WHATSAPP, {}, true),
                           "Sports day", shares(), w->bus()));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.completed());
        QCOMPARE(service.shares.size(), 1);
        QCOMPARE(service.shares[0].first, ShareType::WHATSAPP);
        // WhatsApp gets the address of the picture itself, whereas Facebook gets a share page, as
        // the next test checks.
        QCOMPARE(service.shares[0].second, QUrl(QStringLiteral("http://127.0.0.1/media/D1/party.jpg")));
        QCOMPARE(service.titles, QStringList{"Sports day"});
        const HttpRequest sent = w->server.requests(QStringLiteral("addShareInfo")).last();
        QCOMPARE(sent.field("mediaId"), QStringLiteral("321"));
        QCOMPARE(sent.field("shareType"), QStringLiteral("whatsapp"));
        QCOMPARE(sent.field("mediaType"), QStringLiteral("event"));
        QCOMPARE(sent.field("userId"), QStringLiteral("501"));
        // The model still describes the share after it was reported.
        QCOMPARE(shares().mediaObj->shares, 8);
        QCOMPARE(shares().shareType, ShareType::WHATSAPP);
    }

    // A share is reported only once a target opened: Facebook is handed the media's share
    // page with the event's title; a network that opens nothing (or no share service) reports
    // nothing, and no request goes out.
    void shareReportedOnlyWhenOpened_data()
    {
        QTest::addColumn<QString>("network");
        QTest::addColumn<int>("service");  // 0 none, 1 opens, 2 opens nothing
        QTest::addColumn<bool>("reported");
        QTest::newRow("facebook opens") << ShareType::FACEBOOK << 1 << true;
        QTest::newRow("facebook opens nothing") << ShareType::FACEBOOK << 2 << false;
        QTest::newRow("whatsapp opens nothing") << ShareType::WHATSAPP << 2 << false;
        QTest::newRow("no share service") << ShareType::WHATSAPP << 0 << false;
    }
    void shareReportedOnlyWhenOpened()
    {
        QFETCH(QString, network);
        QFETCH(int, service);
        QFETCH(bool, reported);
        // Optional, so that the row without a service builds no fake at all; in the other rows it
        // lives until the test function returns.
        std::optional<FakeShareService> fake;
        if (service > 0) {
            fake.emplace();
            // Set before the share: 1 lets the target open, while 2 keeps a service in place whose
            // attempt fails.
            fake->opens = service == 1;
        } else {
            // Cleared explicitly, so the row does not depend on which service was registered
            // before it.
            DeviceServices::set<ShareService>(nullptr);
        }
        // Queued in every row, though the rows that report nothing leave it unused; cleanup drops
        // it with the server.
        w->server.queue(QStringLiteral("addShareInfo"),
                        TestResponse::talvenor({{"result", 1}, {"shareInfo", QJsonObject{{"ShareCount", 3}}}}));
        QStringList heard;
        QStringList told;
        QObject ctx;
        w->bus().listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::SUBMIT_SHARE_INFO, &ctx,
                                             [&](const ShareLikeMediaEvent& e) { heard << e.type(); });
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&](const MessagePopUpEvent& e) { told << e.text(); });
        const bool done = shareMedia(ShareLikeMediaEvent(ShareLikeMediaEvent::SHARE, eventPicture(0), network), "Sports day",
                                     shares(), w->bus());
        QCOMPARE(done, reported);
        // Checked with no wait in between, so the submit event has to be raised before shareMedia
        // returns.
        QCOMPARE(heard.size(), reported ? 1 : 0);
        // A tap that shared nothing says so.
        QCOMPARE(told, reported ? QStringList() : QStringList{AppConfig::sys(msgkey::sys::shareNotOpened)});
        // With nothing told, the default "x" lets the check pass. With a message it demands a real
        // text, which the comparison above would not notice, as an empty lookup equals itself.
        QVERIFY(!told.value(0, QStringLiteral("x")).isEmpty());
        if (reported) {
            // The event is raised at once but the request reaches the server later, so this row
            // has to wait for it.
            QVERIFY(QTest::qWaitFor([&] { return !w->server.requests(QStringLiteral("addShareInfo")).isEmpty(); }, 10000));
            QCOMPARE(fake->shares[0].second, eventSharePage(321));
            // Checks the ending against a literal, since the line above takes its expected value
            // from eventSharePage itself and could not reveal a wrong page.
            QVERIFY(fake->shares[0].second.toString().endsWith(QStringLiteral("index.php?id=321&type=event")));
            QCOMPARE(fake->titles, QStringList{"Sports day"});
        } else {
            // Gives a stray request 50 ms of event loop to arrive; checked at once, the list would
            // be empty whatever the command did.
            QTest::qWait(50);
            QVERIFY(w->server.requests(QStringLiteral("addShareInfo")).isEmpty());
        }
    }

    // In these rows the share itself has already opened and only its report fails, so the user
    // must hear of it and the count must stay as it was.
    void shareFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << 0 << true << "Sharing is off";
        QTest::newRow("success without shareInfo") << 1 << true << msgkey::sys::Text11.toString();
        QTest::newRow("not json") << 2 << true << msgkey::sys::Text11.toString();
        QTest::newRow("cut off, unreachable") << 3 << false << msgkey::sys::Text1.toString();
    }
    void shareFailures()
    {
        QFETCH(int, kind);
        QFETCH(bool, reachable);
        QFETCH(QString, text);
        const QString action = QStringLiteral("addShareInfo");
        switch (kind) {
        case 0:
            w->server.queue(action, TestResponse::failure(text));
            break;
        case 1:
            w->server.queue(action, TestResponse::talvenor({{"result", 1}}));
            break;
        case 2:
            w->server.queue(action, TestResponse::notJson());
            break;
        default:
            w->server.queue(action, TestResponse::cutOffAnswer());
            break;
        }
        w->monitor.setAvailable(reachable);
        FakeShareService service;
        QStringList told;
        QObject ctx;
        w->bus().listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &ctx,
                                           [&](const MessagePopUpEvent& e) { told << e.text(); });
        EndsOnce<ShareLikeMediaEvent> ends(w->bus(), SHARE_ENDS(), SHARE_FAILS());
        ends.indicators(w->presenter);
        // Expected to be true even here, because the target opens before the report is sent and
        // refused.
        QVERIFY(shareMedia(ShareLikeMediaEvent(ShareLikeMediaEvent::SHARE, eventPicture(0, 4, 2), ShareType::FACEBOOK),
                           "Sports day", shares(), w->bus()));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.failed());
        QCOMPARE(ends.ending().message, kind == 0 ? text : AppConfig::sysMsg().text(text));
        // Told by the command itself, with no screen listening: the one that shared may be gone.
        QCOMPARE(told, QStringList{ends.ending().message});
        QCOMPARE(shares().mediaObj->shares, 2);
    }

    // The chooser: Facebook and WhatsApp raise SHARE with their code and close; Instagram
    // cannot be tapped; a tap on the dimmed area closes and raises nothing.
    void chooser_data()
    {
        // An empty raised means that no SHARE event may be heard at all.
        QTest::addColumn<QString>("tapOn");
        QTest::addColumn<QString>("raised");
        QTest::newRow("facebook") << "facebook" << ShareType::FACEBOOK;
        QTest::newRow("whatsapp") << "whatsapp" << ShareType::WHATSAPP;
        QTest::newRow("instagram") << "instagram"
                                   << "";
        QTest::newRow("outside") << "outside"
                                 << "";
    }
    void chooser()
    {
        QFETCH(QString, tapOn);
        QFETCH(QString, raised);
        QString why;
        // Comes before any widget is made, and a failure stops the row with its reason.
        QVERIFY2(screentest::prepareScreens(&why), qPrintable(why));
        QWidget window;
        window.resize(640, 960);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A QPointer turns null if the popup deletes itself on closing, so the checks after the
        // tap cannot touch a dead widget.
        QPointer<ShareSelectionPopup> popup = new ShareSelectionPopup(eventPicture(0));
        QStringList heard;
        QObject ctx;
        // The listener sits on the window, not on the popup, so the event must be able to bubble.
        EventDispatcher::of(&window)->listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::SHARE, &ctx,
                                                                  [&](const ShareLikeMediaEvent& e) {
                                                                      heard.append(e.sharedType);
                                                                      // A failing QCOMPARE in a lambda leaves only the
                                                                      // lambda. The failure is still recorded, but the
                                                                      // test function runs on.
                                                                      QCOMPARE(e.sharedObject->id, 321);
                                                                      QVERIFY(e.bubbles);
                                                                  });
        popup->open(&window, true);
        // Full width and centred in height: were px(150) to return 150, the top would be (960 -
        // 150) / 2 = 405.
        QCOMPARE(popup->geometry(), QRect(0, (960 - ScreenManager::px(150)) / 2, 640, ScreenManager::px(150)));
        QVERIFY(popup->facebookButton() && popup->instagramButton() && popup->whatsappButton());
        QVERIFY(!popup->instagramButton()->isEnabled());
        auto* faded = qobject_cast<QGraphicsOpacityEffect*>(popup->instagramButton()->graphicsEffect());
        QVERIFY(faded && qAbs(faded->opacity() - 0.2) < 1e-9);
        // Qt passes a click on a disabled button on to its parent, so the instagram row also shows
        // that such a click does not close the popup. The outside tap at (20, 20) is in the
        // parent's coordinates, above the centred popup.
        if (tapOn == "facebook")
            QTest::mouseClick(popup->facebookButton(), Qt::LeftButton);
        else if (tapOn == "whatsapp")
            QTest::mouseClick(popup->whatsappButton(), Qt::LeftButton);
        else if (tapOn == "instagram")
            QTest::mouseClick(popup->instagramButton(), Qt::LeftButton);
        else
            QTest::mouseClick(popup->parentWidget(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(heard, raised.isEmpty() ? QStringList() : QStringList{raised});
        // After the instagram tap the popup must still be there and open; in the other rows closed
        // and already deleted both count as gone.
        QCOMPARE(popup && popup->isOpen(), tapOn == "instagram");
        if (popup)
            popup->close();
        // Choosing a network only raises the event; by itself it must not talk to the server.
        QCOMPARE(w->server.requests().size(), 0);
    }

    // The desktop's networks: Facebook's share page or WhatsApp's handler first, a mail with
    // the link after; nothing for a link that is not http(s).
    void desktopShareTargets()
    {
        // The space in the name is deliberate, as it makes encoding mistakes visible.
        const QUrl link(QStringLiteral("https://example.org/media/a b.jpg"));
        const QList<QUrl> fb = DesktopShareService::targets(ShareType::FACEBOOK, link);
        QCOMPARE(fb.size(), 2);
        QCOMPARE(fb[0].host(), QStringLiteral("www.facebook.com"));
        // The link is encoded again inside the query, so decoding u once must give back
        // .../a%20b.jpg. A link put in with too little encoding would come out with a plain space.
        QCOMPARE(QUrlQuery(fb[0]).queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded), link.toString(QUrl::FullyEncoded));
        QCOMPARE(fb[1].scheme(), QStringLiteral("mailto"));
        const QList<QUrl> wa = DesktopShareService::targets(ShareType::WHATSAPP, link);
        QCOMPARE(wa[0].scheme(), QStringLiteral("whatsapp"));
        QVERIFY(DesktopShareService::targets(ShareType::WHATSAPP, QUrl(QStringLiteral("file:///etc/passwd"))).isEmpty());
        // An unknown network code gives an empty list and does not fall back to mail.
        QVERIFY(DesktopShareService::targets(QStringLiteral("myspace"), link).isEmpty());

        QList<QUrl> opened;
        // The return value tells the service whether the address opened; false for the whatsapp
        // scheme makes it go on to the next target.
        DesktopShareService::setOpener([&](const QUrl& u) {
            opened.append(u);
            return u.scheme() == QLatin1String("mailto");  // no WhatsApp on this machine
        });
        DesktopShareService service;
        QVERIFY(service.share(ShareType::WHATSAPP, link, QStringLiteral("Sports day")));
        // Reset before opened goes out of scope, because the opener holds a reference to it and is
        // set on the class, not on this service object.
        DesktopShareService::setOpener({});
        // Both were tried in order: the whatsapp address failed, then the mail opened and the
        // share counted as done.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[1].scheme(), QStringLiteral("mailto"));
        QCOMPARE(QUrlQuery(opened[1]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Sports day"));
        // toString() without options keeps the space readable, so the clipboard holds "a b.jpg"
        // and not the %20 form used in the query.
        QCOMPARE(QGuiApplication::clipboard()->text(), link.toString());
    }
};

// A Q_OBJECT class in a .cpp file needs its moc output included after it, so the include below
// must stay.
LINTRA_TEST_MAIN(TestLikesShares)
#include "TestLikesShares.moc"
