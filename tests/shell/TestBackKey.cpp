// The back key over every popup the modules open, in the whole app: it closes the topmost
// open popup, whichever screen opened it, and does nothing else (the screen stays, its back
// button is not pressed); a question closed so gives its refusal. Only with no popup open
// does the key act as the screen's back button.

#include "account/AccountPopups.h"
#include "attachments/Attachment.h"
#include "attendance/screens/AttendanceScreensWiring.h"
#include "attendance/screens/DeleteLogPopUp.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/SendChecklistPopup.h"
#include "classview/ClassSelectionPopup.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryMediators.h"
#include "gallery/GalleryPopups.h"
#include "infantcare/PoopSelectionPopup.h"
#include "likes/ShareSelectionPopup.h"
#include "modules/CareScreen.h"
#include "news/SharedClassPopup.h"
#include "picking/SelectAttachmentTypePopup.h"
#include "portfolio/EPortfolioView.h"
#include "shell/AppDriver.h"
#include "shell/push/NewMessagePopUp.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/DatePickerPopup.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "viewer/AttachmentView.h"

#include <QtTest>

using namespace shelltest;

// Drives the signed-in app with Escape key clicks and checks which popup, answer handler or back
// button reacts. One sign-in serves the whole suite, so cleanup() has to bring the app back to its
// first view with no popup open before the next row starts. Each row names a popup kind, which
// open() turns into a real popup over a freshly pushed screen, above another popup opened through
// the bus. Three key clicks then peel the layers off one at a time: the popup, the one beneath,
// the screen's back button. A separate test uses the same key to leave a screen whose load never
// gets a reply.
class TestBackKey : public QObject {
    Q_OBJECT
    Sandbox box_;
    TestServer server_;
    std::shared_ptr<MemoryKeyStore> keys_ = std::make_shared<MemoryKeyStore>();
    // Declared after the sandbox, server and key store, so it is destroyed before them.
    AppDriver d_;
    // What the modules' own answer handlers were told.
    int confirmed_ = 0;
    int refused_ = 0;
    // Clears itself when the popup is deleted, so no row is left with a dangling pointer from an
    // earlier one.
    QPointer<FlashCardPopup> card_;

    // Opens the popup of a kind over a module screen as its module does; the popup opened.
    PopUpBase* open(const QString& kind, ViewBase* screen)
    {
        QWidget* window = screen->window();
        const auto shown = [window](PopUpBase* p, bool modal = true) {
            p->open(window, modal);
            return p;
        };
        if (kind == "confirmation")
            return shown(new ConfirmationPopup(true));
        if (kind == "information")
            return shown(new MessagePopUp(MessagePopUpType::OK));
        if (kind == "question with a close image")
            return shown(new MessagePopUp(MessagePopUpType::OK_CLOSE));
        if (kind == "care delete question") {
            // The result comes through the two handlers, so the popup itself is looked up
            // afterwards as the topmost open one of the window.
            CareScreen::confirmDelete(
                screen, this, [this] { ++confirmed_; }, [this] { ++refused_; });
            return PopUpBase::topmostOpen(window);
        }
        if (kind == "gallery delete question")
            return GalleryMediator::askDelete(
                screen, [this] { ++confirmed_; }, [this] { ++refused_; });
        if (kind == "password prompt")
            return shown(new PasswordPromptPopUp);
        if (kind == "checklist send")
            return shown(new SendChecklistPopup);
        if (kind == "attendance log delete")
            return shown(new DeleteLogPopUp);
        if (kind == "nappy choice")
            return shown(new PoopSelectionPopup);
        if (kind == "flash card") {
            // The popup comes back through card_, which is what gets returned.
            FlashCardPopup::openFor(screen, card_, QStringLiteral("Sans"), 60, QStringLiteral("cat"));
            return card_;
        }
        if (kind == "date picker") {
            const QDate today = QDate::currentDate();
            return shown(new DatePickerPopup(today, today.addYears(-1), today, today));
        }
        if (kind == "class choice")
            return shown(new ClassSelectionPopup);
        if (kind == "attachment menu")
            return shown(new SelectAttachmentTypePopup);
        if (kind == "gallery tags, not modal") {
            auto* p = new MediaSharedListPopup;
            // Opened over the module screen itself rather than its window, and without blocking
            // it; the key must find such a popup too.
            p->open(screen, false);
            return p;
        }
        if (kind == "news classes, not modal") {
            auto* p = new SharedClassPopup;
            p->setValues({QStringLiteral("Sunflower K1")});
            p->open(screen, false);
            return p;
        }
        if (kind == "share to an app")
            return shown(new ShareSelectionPopup(Attachment()));
        if (kind == "notification in use")
            return shown(new NewMessagePopUp);
        if (kind == "logout menu")
            return shown(new LogoutDialog);
        if (kind == "profile photo")
            return shown(new FullProfilePhotoPopup);
        if (kind == "attachment viewer")
            return shown(new AttachmentView);
        if (kind == "portfolio preview")
            return shown(new EPortfolioPreview);
        if (kind == "portfolio pdf")
            return shown(new EPortfolioPDFPreview);
        // An unknown kind ends here, and the caller's check on the popup then fails the row
        // instead of passing it untested.
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startSuite(box_, server_, keys_));
        // The replies must be in place before the sign-in, which already sends requests.
        scriptServer(server_);
        QVERIFY(d_.signIn());
        QVERIFY(AppDriver::settle());
    }
    void cleanupTestCase() { d_.stop(); }
    void cleanup()
    {
        // A row that failed halfway may leave popups open; they would be topmost in the next row
        // and take its key.
        for (PopUpBase* p : PopUpBase::openPopups())
            p->close();
        if (d_.nav())
            d_.nav()->popToFirstView();
        // Objects released with deleteLater() are deleted now, so they are gone before the next
        // row looks for popups.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void backClosesTheTopmostPopupOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");  // the answer the key gives; none for a popup that asks nothing
        QTest::newRow("confirmation") << "confirmation" << MessagePopUpEvent::CANCEL;
        // With a single OK button, OK is also the answer that the key gives.
        QTest::newRow("information") << "information" << MessagePopUpEvent::OK;
        QTest::newRow("question with a close image") << "question with a close image" << MessagePopUpEvent::CLOSE;
        // The two delete questions refuse with different events, CLOSE here and CANCEL for the
        // gallery, yet both must end in the refusal handler.
        QTest::newRow("care delete question") << "care delete question" << MessagePopUpEvent::CLOSE;
        QTest::newRow("gallery delete question") << "gallery delete question" << MessagePopUpEvent::CANCEL;
        QTest::newRow("password prompt") << "password prompt" << MessagePopUpEvent::CANCEL;
        QTest::newRow("checklist send") << "checklist send" << MessagePopUpEvent::CANCEL;
        // These ask nothing: the empty refusal means that no answer event at all may be heard.
        for (const char* kind :
             {"attendance log delete", "nappy choice", "flash card", "date picker", "class choice", "attachment menu",
              "gallery tags, not modal", "news classes, not modal", "share to an app", "notification in use", "logout menu",
              "profile photo", "attachment viewer", "portfolio preview", "portfolio pdf"})
            QTest::newRow(kind) << kind << QString();
    }
    void backClosesTheTopmostPopupOnly()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        // Keys go to the native window and not to a chosen widget, so the app's own routing
        // decides who gets them.
        QWindow* window = d_.app->windowHandle();
        auto* screen = new ViewBase;
        int backs = 0;
        screen->addBackButton([&backs] { ++backs; });
        d_.nav()->pushView(screen);
        // The counters are members and outlive a row, so each row starts them from zero.
        confirmed_ = refused_ = 0;

        // Under it, a popup the main screen opened.
        d_.bus().dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, QStringLiteral("under")));
        // Read straight after the dispatch, so the popup has to open within it. The pointer is
        // guarded because closing may delete the popup.
        QPointer<PopUpBase> under = PopUpBase::topmostOpen(d_.app.get());
        QVERIFY(under);
        QPointer<PopUpBase> popup = open(kind, screen);
        QVERIFY(popup && popup->isOpen());
        // Without this, the first key could close some other popup and the later checks would say
        // nothing about this kind.
        QCOMPARE(PopUpBase::topmostOpen(d_.app.get()), popup.data());
        QStringList answers;
        // The whole list is compared later, so a second answer fails as well: for "confirmation",
        // CANCEL alone passes, but OK followed by CANCEL does not.
        for (const QString& type : {MessagePopUpEvent::OK, MessagePopUpEvent::CANCEL, MessagePopUpEvent::CLOSE})
            EventDispatcher::of(popup)->listen<MessagePopUpEvent>(
                type, this, [&answers, type](const MessagePopUpEvent&) { answers << type; });

        QTest::keyClick(window, Qt::Key_Escape);
        // A closed popup may be deleted already or merely hidden; both count as closed.
        QVERIFY(!popup || !popup->isOpen());
        QCOMPARE(answers, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(confirmed_, 0);
        // Matches the care and gallery questions, but not "question with a close image", which has
        // no handler counting refusals.
        if (kind.endsWith("delete question"))
            QCOMPARE(refused_, 1);
        QCOMPARE(backs, 0);
        QCOMPARE(d_.nav()->activeView(), screen);
        QVERIFY(under && under->isOpen());  // the one beneath waits for its own key

        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!under || !under->isOpen());
        QCOMPARE(backs, 0);
        QTest::keyClick(window, Qt::Key_Escape);  // no popup left: the screen's back button
        QCOMPARE(backs, 1);
        // Still one refusal after three keys: the later two must not run the handler again.
        QCOMPARE(refused_, kind.endsWith("delete question") ? 1 : 0);
    }

    // Leaving a screen while its load hangs takes its veil down with it: home shows and can
    // be tapped at once; the load ends on its own, unseen.
    void leavingAScreenTakesItsLoadsVeilAlong()
    {
        IdleLimitForTest idle(1500);
        server_.on("getAttendances", TestResponse::silence());
        // Counts only spinners that are both visible and modal, anywhere in the app.
        const auto veils = [this] {
            int up = 0;
            for (StatusSpinner* s : d_.app->findChildren<StatusSpinner*>())
                if (s->isVisible() && s->isModal())
                    ++up;
            return up;
        };
        QCOMPARE(veils(), 0);
        d_.nav()->pushView(AttendanceScreensWiring::makeScreen());
        // Waits until the request has reached the server, so the veil is measured while the load
        // is really under way.
        QTRY_COMPARE(server_.requests("getAttendances").size(), 1);
        QCOMPARE(veils(), 1);
        QTest::keyClick(d_.app->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(d_.home());
        // Compared without waiting: the veil must already be gone when home appears, not some time
        // later.
        QCOMPARE(veils(), 0);
        QVERIFY(AppDriver::settle());  // the load has ended by itself
        // Checked again because the end of the abandoned load must not bring a veil back over
        // home.
        QCOMPARE(veils(), 0);
        QVERIFY(d_.home());
        // The server is shared by the suite and cleanup() does not reset its replies, so the
        // silence is lifted here.
        server_.on("getAttendances", TestResponse::ok());
    }
};

LINTRA_TEST_MAIN(TestBackKey)
#include "TestBackKey.moc"
