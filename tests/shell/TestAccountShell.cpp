/*
 * Drives the whole app through its widgets against a loopback server and checks what sign-in,
 * logout, the password prompt and the photo popup leave behind. The server, the sandbox and the
 * in-memory key store are shared by the test functions, while the app and the fake push service
 * are built anew. A test signs in first, since the helpers that reach the bus, the main screen or
 * the popups need a running app, then scripts further replies and works the widgets. Results are
 * read from the top screen, the open popups, the recorded requests, the attendance table and the
 * key store. The cleanup step destroys the app and fails the test if a command or mediator is
 * still alive.
 */
#include "account/AccountPopups.h"
#include "account/LoginModel.h"
#include "account/LoginView.h"
#include "account/ProfileView.h"
#include "picking/PhotoBrowser.h"
#include "account/ProfileWidgets.h"
#include "attendance/AttendanceTestSupport.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherModel.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/database/CredentialCipher.h"
#include "core/database/DbTestSupport.h"
#include "core/database/LoginDBConnection.h"
#include "core/util/Clock.h"
#include "framework/Command.h"
#include "framework/Mediator.h"
#include "push/PushNotificationModel.h"
#include "shell/TeacherAppContext.h"
#include "shell/TeacherAppQV.h"
#include "shell/home/HomeView.h"
#include "shell/home/HomeViewBase.h"
#include "shell/home/InboxItem.h"
#include "shell/home/InboxView.h"
#include "shell/main/MainView.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakePushService.h"
#include "view/ui/custom/base/View.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>

namespace {
// Typed into the login form and also echoed in the scripted reply, so the account signed in and
// the account returned are the same.
const QString USER = QStringLiteral("teacher@lintra.demo");
const QString PASSWORD = QStringLiteral("Sunflower#2024");

// The reply nests user, distribution, centre and class list under one teacherApp object. It
// carries a single class with an empty icon path, so no class picture is named.
QJsonObject loginReply()
{
    QJsonObject user{{"id", 501},           {"name", "Grace O'Neil"}, {"image", ""},
                     {"role_id", 3},        {"email_account", USER},  {"mobile", "91234567"},
                     {"country_code", "65"}};
    QJsonObject centre{{"id", "31"}, {"dcode_id", "DEMO01"}, {"name", "Demo"}, {"logo", ""}, {"modules", "AT,AL"}};
    QJsonArray classes{QJsonObject{{"id", 12}, {"name", "Sunflower K1"}, {"iconPath", ""}}};
    return {
        {"teacherApp",
         QJsonObject{{"user", user}, {"distribution", QJsonObject{{"id", "88"}}}, {"centre", centre}, {"classInfo", classes}}}};
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
}  // namespace

// Lets TestResponse be a column type in a data table. It has to stand at global scope and ahead of
// the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(TestResponse)

// The main screen's part in the account, in the whole app against the loopback server: the
// logout drop-down and what follows it, the password prompt and the full-size photo popup.
class TestAccountShell : public QObject {
    Q_OBJECT
    Sandbox box_;
    TestServer server_;
    // Ownership is shared with the credential cipher, so a test can look into the same store the
    // app writes to and see whether the credential key is still there.
    std::shared_ptr<MemoryKeyStore> keys_ = std::make_shared<MemoryKeyStore>();
    // Null between tests and until signIn() has run. screen() and main() then give null, but
    // bus(), openPopups() and noSpinner() dereference it and need a running app.
    std::unique_ptr<TeacherAppQV> app_;
    // Made before the app and released after it, so it covers the app's whole lifetime.
    std::unique_ptr<FakePushService> push_;

    QWidget* screen() const { return app_ ? app_->screens().top() : nullptr; }
    // Waits until the top screen is a T. The wait's own result is dropped because the screen is
    // read again afterwards: a timeout simply gives null, which callers check.
    template <class T>
    T* waitFor(int ms = 20000)
    {
        (void)QTest::qWaitFor([this] { return qobject_cast<T*>(screen()) != nullptr; }, ms);
        return qobject_cast<T*>(screen());
    }
    EventBus& bus() { return app_->teacherAppContext()->bus(); }
    MainView* main() const { return qobject_cast<MainView*>(screen()); }
    // Searches the app window's whole child tree. A popup that has been closed but is still a
    // child is filtered out by isOpen(), so the size of the list is the number of popups now
    // showing.
    template <class P>
    QList<P*> openPopups() const
    {
        QList<P*> out;
        for (P* p : app_->findChildren<P*>())
            if (p->isOpen())
                out << p;
        return out;
    }

    // Signs in on the login screen; the main screen follows.
    bool signIn()
    {
        app_ = std::make_unique<TeacherAppQV>(QSize(640, 960));
        app_->show();
        if (!QTest::qWaitForWindowExposed(app_.get()))
            return false;
        // The login screen is required here: an app that went straight to the main screen would
        // run into the timeout and make this return false.
        auto* login = waitFor<LoginView>();
        if (!login)
            return false;
        // Keyboard focus takes effect only in the active window, so the window is activated before
        // the fields are focused. Events are then processed per field, so that focus handling is
        // over before the first key arrives.
        QApplication::setActiveWindow(app_.get());
        for (auto [field, text] : {std::pair{login->userNameField(), USER}, std::pair{login->passwordField(), PASSWORD}}) {
            field->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            QTest::keyClicks(field, text);
        }
        click(login->loginButton()->button());
        // Reaching the main screen is not enough: commands may still be running behind it. Waiting
        // for the live count to reach zero keeps them from mixing with what the test does next.
        return waitFor<MainView>() != nullptr && QTest::qWaitFor([] { return Command::liveCount() == 0; }, 20000);
    }

    // Needs the main screen on top with home as its active view. It returns void because QVERIFY
    // and QCOMPARE leave the enclosing function without a value. The dialog is looked up right
    // after the click, with no wait, so it has to open synchronously.
    void logoutFromHome()
    {
        auto* home = qobject_cast<HomeView*>(main()->viewNav()->activeView());
        QVERIFY(home);
        QTest::mouseClick(home->userButton(), Qt::LeftButton);
        const auto dialogs = openPopups<LogoutDialog>();
        QCOMPARE(dialogs.size(), 1);
        click(dialogs[0]->logoutButton()->button());
    }

    // No spinner stands over the main screen.
    bool noSpinner() const
    {
        // The spinner is matched by class name through the meta-object, so its type need not be
        // known here. isHidden() tells whether the widget itself was hidden, whatever the state of
        // its parents.
        for (QWidget* w : app_->findChildren<QWidget*>())
            if (w->inherits("StatusSpinner") && !w->isHidden())
                return false;
        return true;
    }
    // Empties the table, so that later counts cover just the rows a test adds. Callers run it
    // while the app exists.
    static void clearAttendanceLogs() { runSql(DBConnection::conn(), QStringLiteral("DELETE FROM attendance_log")); }
    // The question asked before a logout that would leave work unsent, once it is up.
    ConfirmationPopup* logoutQuestion()
    {
        (void)QTest::qWaitFor([this] { return !openPopups<ConfirmationPopup>().isEmpty() && Command::liveCount() == 0; }, 20000);
        // Also waits for running commands to end, so the attempt to send has finished when the
        // question is examined. Two open questions give null just as none does, which makes a
        // doubled popup fail the caller.
        const auto open = openPopups<ConfirmationPopup>();
        return open.size() == 1 ? open[0] : nullptr;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // The app window is destroyed after a test. Without this, closing the last window would
        // ask the whole test program to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(server_.start());
        // Comes after the server start because the application folder is built from the server's
        // base address.
        box_.makeApplicationFolder(server_.baseUrl());
    }
    void init()
    {
        // Puts the shared store back, since a row of the password prompt test swaps in a failing
        // one.
        CredentialCipher::instance().setKeyStore(keys_);
        push_ = std::make_unique<FakePushService>();
        // Request counts in a test then cover its own traffic and not that of the test before.
        server_.clearRequests();
        server_.on("login", TestResponse::ok(loginReply()));
        server_.on("getInbox", TestResponse::ok({{"notification", QJsonObject{}}}));
        // Today's date is stored as the last version check before an app is created.
        KeyValueStore store(MyConstants::VERSION_CHECK_SO);
        store.setValue(QStringLiteral("dateChecked"), Clock::now().date().toString(Qt::ISODate));
        store.flush();
    }
    void cleanup()
    {
        if (app_)
            clearAttendanceLogs();
        // A test may end with a popup still open, either because a check failed midway or by
        // design, as the failed logout leaves its message up. These are closed before the app
        // goes.
        if (app_)
            for (auto* p : app_->findChildren<PopUpBase*>())
                if (p->isOpen())
                    p->close();
        app_.reset();
        // Objects released with deleteLater() would otherwise wait for the event loop. Delivering
        // their deletion now lets the counts below see the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        push_.reset();
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(Mediator::liveCount(), 0);
    }

    void logoutShowsAFreshLoginScreen()
    {
        QVERIFY(signIn());
        auto& pushModel = app_->teacherAppContext()->injector().get<PushNotificationModel>();
        // Gives the logout a token to report; the request is checked for this same value below.
        pushModel.saveToken(QStringLiteral("tok-9"));
        server_.on("logoutDevice", TestResponse::ok());
        logoutFromHome();
        auto* login = waitFor<LoginView>();
        QVERIFY(login);
        QCOMPARE(server_.requests("logoutDevice").size(), 1);
        QCOMPARE(server_.requests("logoutDevice")[0].field("token"), QStringLiteral("tok-9"));
        QCOMPARE(login->userNameField()->text(), login->userNameField()->placeholder());
        QVERIFY(login->message().isEmpty());
        LoginModel& store = app_->teacherAppContext()->injector().get<LoginModel>();
        // The model comes from the same app context that signed in, so this shows the logout
        // cleared it. isNull() is stricter than isEmpty(): a string merely set to "" would fail.
        QVERIFY(store.username.isNull() && store.password.isNull());
        QVERIFY(openPopups<MessagePopUp>().isEmpty());
    }

    void aFailedLogoutSaysSoAndStays()
    {
        QVERIFY(signIn());
        app_->teacherAppContext()->injector().get<PushNotificationModel>().saveToken(QStringLiteral("tok-9"));
        server_.on("logoutDevice", TestResponse::failure(QStringLiteral("no"), 0));
        logoutFromHome();
        QVERIFY(QTest::qWaitFor([this] { return !openPopups<MessagePopUp>().isEmpty(); }, 20000));
        QCOMPARE(openPopups<MessagePopUp>()[0]->message(), AppConfig::sys(msgkey::sys::LogoutFailed));
        QVERIFY(main());
        // The message can appear while commands are still running. The main screen is checked
        // again once they have ended, so a late switch to the login screen would be caught.
        QVERIFY(QTest::qWaitFor([] { return Command::liveCount() == 0; }, 20000));
        QVERIFY(main());
    }

    // The prompt's text reaches the account screen without passing the bus; the edit form opens.
    // Without a key store nothing is stored: the password of this run's sign-in is the check.
    void thePromptOpensTheEditForm_data()
    {
        QTest::addColumn<bool>("keyStore");
        QTest::addColumn<QString>("typed");
        QTest::newRow("key store") << true << QString(PASSWORD);
        QTest::newRow("no key store") << false << QString(PASSWORD);
        QTest::newRow("no key store, another password") << false << QStringLiteral("Sunflower#2025");
    }
    void thePromptOpensTheEditForm()
    {
        QFETCH(bool, keyStore);
        QFETCH(QString, typed);
        auto none = std::make_shared<MemoryKeyStore>();
        none->failing = true;
        // Has to happen before signing in, because that is when the credentials would be stored.
        if (!keyStore)
            CredentialCipher::instance().setKeyStore(none);
        QVERIFY(signIn());
        QList<QString> onBus;
        QObject ctx;
        for (const QString& t :
             {MessagePopUpEvent::OK, MessagePopUpEvent::CANCEL, MessagePopUpEvent::FAILED, MessagePopUpEvent::ERROR})
            bus().listen<MessagePopUpEvent>(t, &ctx, [&](const MessagePopUpEvent& e) { onBus << e.text(); });
        // A photo to turn (the demo teacher has none).
        QPixmap own(40, 40);
        own.fill(Qt::darkCyan);
        app_->teacherAppContext()->injector().get<TeacherModel>().teacher->photo = own;
        auto* account = new ProfileView;
        main()->viewNav()->pushView(account);
        QApplication::processEvents();
        // Sent from the profile panel and bubbled up, so the account screen receives it from a
        // child widget. The prompt is expected at once, without a wait.
        EventDispatcher::bubble(account->profileInfo(), ProfileEvent(ProfileEvent::EDIT, {}, {}, {}, false, 0, true));
        const auto prompts = openPopups<PasswordPromptPopUp>();
        QCOMPARE(prompts.size(), 1);
        prompts[0]->input()->setFocus();
        QTest::keyClicks(prompts[0]->input(), typed);
        click(prompts[0]->okButton()->button());
        // The wrong password gives a message on the bus and leaves the account screen in its info
        // state. The row ends here, as there is no edit form to test.
        if (typed != PASSWORD) {
            QVERIFY(QTest::qWaitFor([&] { return onBus.contains(AppConfig::sys(msgkey::sys::Text59)); }, 10000));
            QCOMPARE(account->selectedState(), int(ProfileView::INFO_STATE));
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return account->selectedState() == ProfileView::EDIT_STATE; }, 10000));
        // With a key store the model still holds a password, so isNull() is false; with the
        // failing store it is null, yet the prompt accepted the typed password all the same.
        QCOMPARE(app_->teacherAppContext()->injector().get<LoginModel>().password.isNull(), !keyStore);
        for (const QString& t : onBus)
            QVERIFY(!t.contains(PASSWORD));
        // One full-size popup at a time; the back key closes it.
        const QPixmap photo(40, 40);
        // Two requests in a row, with turns of 90 and 0. One popup showing 90 proves that the
        // first stayed and the second was ignored, not that the second replaced it.
        bus().dispatch(ProfileEvent::viewFullPhoto(photo, true, 90).clone());
        bus().dispatch(ProfileEvent::viewFullPhoto(photo, false, 0).clone());
        const auto full = openPopups<FullProfilePhotoPopup>();
        QCOMPARE(full.size(), 1);
        QCOMPARE(full[0]->imgRotation(), 90);
        // The key goes to the native window and not to a chosen widget, so the app's own key
        // routing has to find the popup.
        QTest::keyClick(app_->windowHandle(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([this] { return openPopups<FullProfilePhotoPopup>().isEmpty(); }, 5000));
        QCOMPARE(account->selectedState(), int(ProfileView::EDIT_STATE));
        // The turn chosen reached the form: Save is on.
        QCOMPARE(account->profileEdit()->photoBrowser()->imgRotation(), 90);
        QVERIFY(account->profileEdit()->btnSave()->isEnabled());
    }

    // A child's sub-header on a module screen: a tap on the photo opens the full-size popup
    // over the main screen, once, read-only; without a child nothing opens.
    void aSubHeaderPhotoOpensTheFullPhoto()
    {
        QVERIFY(signIn());
        auto* screen = new View;
        auto* bar = new ChildInfoSubHeader(MyConstants::SUB_HEADER_COLOR(), 0xFFFFFF, 80, 70, 21, screen);
        bar->resize(400, 80);
        main()->viewNav()->pushView(screen);
        QVERIFY(QTest::qWaitFor([&] { return bar->childImage->isVisible(); }, 5000));
        // The bar has no child yet, so this tap must open nothing.
        click(bar->childImage);
        QVERIFY(openPopups<FullProfilePhotoPopup>().isEmpty());

        auto child = std::make_shared<Child>();
        child->id = 3;
        child->name = QStringLiteral("Ada");
        QPixmap photo(30, 40);
        photo.fill(Qt::red);
        child->photo = photo;
        bar->setChild(child);
        click(bar->childImage);
        // The second click is delivered straight to the image widget even with the popup already
        // up, so it tests that a repeated tap does not open another.
        click(bar->childImage);
        const auto full = openPopups<FullProfilePhotoPopup>();
        QCOMPARE(full.size(), 1);
        QCOMPARE(full[0]->imgRotation(), 0);
        QVERIFY(full[0]->rotateButton()->isHidden());
        // The picture may be filled in after the popup opens, hence the retry. The photo is one
        // solid colour, so its centre pixel is red at whatever size it is shown.
        QTRY_VERIFY(!full[0]->picture()->pixmap().isNull());
        const QImage shown = full[0]->picture()->pixmap().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
        QTest::keyClick(app_->windowHandle(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([this] { return openPopups<FullProfilePhotoPopup>().isEmpty(); }, 5000));
    }

    // Unsent attendance changes go to the server before the logout; when it takes them all,
    // the logout goes on without a question.
    void pendingAttendanceIsSentFirst()
    {
        QVERIFY(signIn());
        clearAttendanceLogs();
        const QString day = attendancetest::today();
        attendancetest::addLog(3, day, QStringLiteral("mode"), QStringLiteral("1"));
        attendancetest::addLog(4, day, QStringLiteral("mode"), QStringLiteral("2"));
        server_.on("saveLogItems", attendancetest::acceptAll());
        logoutFromHome();
        QVERIFY(waitFor<LoginView>());
        QVERIFY(openPopups<ConfirmationPopup>().isEmpty());
        // Rows with status 0 are the ones still unsent; none may remain after the server has
        // accepted them.
        QCOMPARE(attendancetest::count(QStringLiteral("status = 0")), 0);
        // The logs are summed over the requests because the split is left open: one request with
        // two logs or two with one each both give 2.
        int sent = 0;
        for (const HttpRequest& r : server_.requests("saveLogItems"))
            sent += int(attendancetest::sentLogs(r).size());
        QCOMPARE(sent, 2);
    }

    // Changes the server does not take keep the teacher signed in with a warning that names
    // how many; No stays, Yes signs out and the changes stay stored for the next sign-in.
    void unsentAttendanceAsksFirst_data()
    {
        QTest::addColumn<TestResponse>("answer");
        // A refusal, a lost connection and an unreadable body must lead to the same question, so
        // the rows share one test body.
        QTest::newRow("refused") << TestResponse::failure(QStringLiteral("Busy"), 0);
        QTest::newRow("transport failure") << TestResponse::dropConnection();
        QTest::newRow("malformed") << TestResponse::notJson();
    }
    void unsentAttendanceAsksFirst()
    {
        QFETCH(TestResponse, answer);
        QVERIFY(signIn());
        clearAttendanceLogs();
        const QString day = attendancetest::today();
        // One change for each of three children makes three rows, the number expected in the
        // question and in the final count.
        for (int child : {3, 4, 5})
            attendancetest::addLog(child, day, QStringLiteral("mode"), QStringLiteral("1"));
        server_.on("saveLogItems", answer);
        logoutFromHome();
        ConfirmationPopup* question = logoutQuestion();
        QVERIFY(question);
        QVERIFY(noSpinner());
        QVERIFY(!server_.requests("saveLogItems").isEmpty());
        QVERIFY(question->message().contains(AppConfig::sys(msgkey::sys::LogoutPendingAttendance).arg(3)));
        QVERIFY(question->message().contains(AppConfig::sys(msgkey::sys::LogoutAnyway)));
        QVERIFY(main());
        // The credential key is still stored while the question is open, so nothing of the sign-in
        // has been given up before the teacher answers.
        QVERIFY(keys_->values.contains(CredentialCipher::KEY_NAME));
        click(question->noButton()->button());
        QVERIFY(QTest::qWaitFor([this] { return openPopups<ConfirmationPopup>().isEmpty(); }, 5000));
        QVERIFY(main());
        QVERIFY(keys_->values.contains(CredentialCipher::KEY_NAME));

        // Answering No must leave the logout repeatable: the same steps bring the question up
        // again.
        logoutFromHome();
        question = logoutQuestion();
        QVERIFY(question);
        click(question->yesButton()->button());
        QVERIFY(waitFor<LoginView>());
        QVERIFY(!keys_->values.contains(CredentialCipher::KEY_NAME));
        QVERIFY(app_->teacherAppContext()->injector().get<LoginModel>().password.isNull());
        // Still 3 after signing out: the logout neither deleted the rows nor marked them as sent.
        QCOMPARE(attendancetest::count(QStringLiteral("status = 0")), 3);
    }

    // Queued item uploads would be dropped by the logout: the teacher is told how many first.
    void queuedUploadsAskFirst()
    {
        QVERIFY(signIn());
        clearAttendanceLogs();
        Injector& injector = app_->teacherAppContext()->injector();
        // Registers the model only if the app has not done so, so that an existing instance is
        // kept.
        if (!injector.has<BackgroundProcessModel>())  // the queues as the upload wiring enters them
            injector.singleton<BackgroundProcessModel>();
        auto& queues = injector.get<BackgroundProcessModel>();
        // Two queues are added, which is the 2 expected in the message below.
        queues.append(std::make_shared<BackgroundProcess>(MyConstants::MOD_CLASSNEWS));
        queues.append(std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE));
        logoutFromHome();
        ConfirmationPopup* question = logoutQuestion();
        QVERIFY(question);
        QVERIFY(question->message().contains(AppConfig::sys(msgkey::sys::LogoutPendingUploads).arg(2)));
        // With the attendance table emptied, the attendance sentence must be left out altogether
        // and not appear with a count of 0.
        QVERIFY(!question->message().contains(AppConfig::sys(msgkey::sys::LogoutPendingAttendance).arg(0)));
        click(question->yesButton()->button());
        QVERIFY(waitFor<LoginView>());
    }
};

// The test class is declared in this source file, so its moc code is included below, after the
// full class definition it needs.
LINTRA_TEST_MAIN(TestAccountShell)
#include "TestAccountShell.moc"
