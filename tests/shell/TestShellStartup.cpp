// The whole app against the loopback server: start-up, sign-in, the home tiles, the next
// start, failures of the start-up loads and of the sign-in, the back key, closing the window
// with work in flight, and resizing the window. Each test function starts from a first
// start: no app, English, the usual replies, no stored pair, the version answered today.

#include "account/LoginView.h"
#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/database/CredentialCipher.h"
#include "core/database/DBConnection.h"
#include "core/database/DbTestSupport.h"
#include "core/database/LoginDBConnection.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "core/util/ScreenManager.h"
#include "core/util/Clock.h"
#include "core/util/Paths.h"
#include "framework/Command.h"
#include "framework/Mediator.h"
#include "framework/EventBus.h"
#include "framework/ScreenHost.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "news/NewsList.h"
#include "news/NewsView.h"
#include "shell/TeacherAppContext.h"
#include "shell/TeacherAppQV.h"
#include "shell/home/HomeEvent.h"
#include "shell/home/HomeView.h"
#include "shell/home/InboxItem.h"
#include "shell/home/InboxView.h"
#include "view/ui/custom/base/ActionBar.h"
#include "shell/loading/LoadingView.h"
#include "shell/main/MainMediatorBase.h"
#include "shell/main/MainView.h"
#include "start/StartScreen.h"
#include "start/StartWindow.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/bars/ModuleHeader.h"
#include "view/ui/custom/base/ActionBar.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/SearchEvent.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/popups/PopUpBase.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QPixmapCache>
#include <QtTest>

namespace {
const QString USER = QStringLiteral("teacher@lintra.demo");
const QString PASSWORD = QStringLiteral("Sunflower#2024");
constexpr int TEACHER_ID = 501;
constexpr int CLASS_ID = 12;

QJsonObject loginReply(const QString& modules, bool routineCare = false, bool infantCare = false, bool phonics = false,
                       bool mvtr = false)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QJsonObject user{{"id", TEACHER_ID}, {"name", "Grace O'Neil"}, {"image", ""}, {"role_id", 3}, {"email_account", USER}};
    QJsonObject centre{{"id", "31"}, {"dcode_id", "DEMO01"}, {"name", "Lintra Demo Centre"}, {"logo", ""}, {"modules", modules}};
    QJsonArray classes{QJsonObject{{"id", CLASS_ID},
                                   {"name", "Sunflower K1"},
                                   {"iconPath", ""},
                                   {"isRoutineCareEnabled", flag(routineCare)},
                                   {"isInfantCareEnabled", flag(infantCare)},
                                   {"isPhonicsEnabled", flag(phonics)},
                                   {"isMVTREnabled", flag(mvtr)}},
                       QJsonObject{{"id", 7}, {"name", "Children's Corner"}, {"iconPath", ""}}};
    return {
        {"teacherApp",
         QJsonObject{{"user", user}, {"distribution", QJsonObject{{"id", "88"}}}, {"centre", centre}, {"classInfo", classes}}}};
}

// Two unread announcements, one class-news item, one message thread whose last word is the
// teacher's own (not unread) and one from a parent, one notice, and two children of the class
// not marked today (one of another class).
QJsonObject inboxReply()
{
    const QString bars = QStringLiteral("|%1|").arg(CLASS_ID);
    QJsonObject n{
        {"attendance",
         QJsonArray{QJsonObject{{"childId", 1201}, {"classIds", bars}, {"mode", -1}, {"lastUpdated", "2024-05-08 08:00:00"}},
                    QJsonObject{{"childId", 1202}, {"classIds", bars}, {"mode", 1}, {"lastUpdated", "2024-05-08 08:00:00"}},
                    QJsonObject{{"childId", 1203}, {"classIds", bars}, {"mode", -1}, {"lastUpdated", "2024-05-08 08:00:00"}},
                    QJsonObject{{"childId", 701}, {"classIds", "|7|"}, {"mode", -1}, {"lastUpdated", "2024-05-08 08:00:00"}}}},
        {"announcement", QJsonArray{QJsonObject{{"AnnouncementId", 9001},
                                                {"LastUpdated", "2024-05-02 09:15:00"},
                                                {"AckStatus", 0},
                                                {"AckRequired", 1},
                                                {"CutOffDate", "0000-00-00"},
                                                {"PostedDate", "2024-05-02 09:15:00"}},
                                    QJsonObject{{"AnnouncementId", 9002},
                                                {"LastUpdated", "2024-05-06 14:00:00"},
                                                {"AckStatus", 0},
                                                {"AckRequired", 2},
                                                {"CutOffDate", "2024-05-20"},
                                                {"PostedDate", "2024-05-06 14:00:00"}}}},
        {"classNews", QJsonArray{QJsonObject{{"NewsId", 7001}, {"UserId", 502}, {"LastUpdated", "2024-05-07 10:30:00"}}}},
        {"communication", QJsonArray{QJsonObject{{"CommId", 5001},
                                                 {"ChildId", 1202},
                                                 {"ClassId", CLASS_ID},
                                                 {"LastUpdated", "2024-05-08 16:45:00"},
                                                 {"LastSenderId", 8801}},
                                     QJsonObject{{"CommId", 5002},
                                                 {"ChildId", 1203},
                                                 {"ClassId", CLASS_ID},
                                                 {"LastUpdated", "2024-05-08 17:00:00"},
                                                 {"LastSenderId", TEACHER_ID}}}},
        {"noticeBoard",
         QJsonArray{QJsonObject{{"id", 4001}, {"createdDate", "2024-05-01"}, {"lastUpdated", "2024-05-01 08:00:00"}}}},
        {"event", QJsonArray{}},
    };
    return {{"notification", n}};
}
}  // namespace

Q_DECLARE_METATYPE(TestResponse)

// The mediator of a popup opened with the screen mediators, as module popups will be.
class PopupProbeMediator : public Mediator {
public:
    PopupProbeMediator(MessagePopUp* popup, Injector& injector) : Mediator(popup, injector) {}
};

// Records the addresses the app asks the system browser to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

class TestShellStartup : public QObject {
    Q_OBJECT
    Sandbox box_;
    TestServer server_;
    std::shared_ptr<MemoryKeyStore> keys_ = std::make_shared<MemoryKeyStore>();
    std::unique_ptr<TeacherAppQV> app_;

    void stop()
    {
        // Whatever is still running ends with the app.
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void start()
    {
        stop();
        app_ = std::make_unique<TeacherAppQV>(QSize(640, 960));
        app_->show();
        QVERIFY(QTest::qWaitForWindowExposed(app_.get()));
    }
    // Every command has ended and every statement issued so far has run: whatever those
    // would still bring has arrived.
    void settle()
    {
        QVERIFY(QTest::qWaitFor([] { return Command::liveCount() == 0; }, 20000));
        for (SqlConnection* c : {&DBConnection::conn(), &LoginDBConnection::conn()})
            if (c->isOpen())
                drain(*c);
        QCoreApplication::sendPostedEvents();
    }
    static bool setLanguage(const QString& language)
    {
        if (AppConfig::selectedLanguage() == language)
            return true;
        bool done = false;
        QObject ctx;
        AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &ctx,
                                                            [&](const AppConfigEvent&) { done = true; });
        AppConfig::changeLanguage(language);
        return QTest::qWaitFor([&] { return done; }, 5000) && AppConfig::selectedLanguage() == language;
    }
    // No stored pair: the credential database goes, and the next start makes it again.
    static void forgetStoredPair()
    {
        LoginDBConnection::file().close();
        const QString path = LoginDBConnection::filePath();
        for (const QString& f :
             {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"), path + QStringLiteral("-journal")})
            QFile::remove(f);
    }
    static void markVersionCheckedToday()
    {
        KeyValueStore store(MyConstants::VERSION_CHECK_SO);
        store.setValue(QStringLiteral("dateChecked"), Clock::now().date().toString(Qt::ISODate));
        store.flush();
    }
    QList<StatusSpinner*> busyIndicators() const
    {
        QList<StatusSpinner*> up;
        for (auto* s : app_->findChildren<StatusSpinner*>())
            if (s->isVisible())
                up << s;
        return up;
    }
    QStringList openPopupTexts() const
    {
        QStringList texts;
        for (auto* p : app_->findChildren<MessagePopUp*>())
            if (p->isOpen())
                texts << p->message();
        return texts;
    }
    QWidget* screen() const { return app_ ? app_->screens().top() : nullptr; }
    template <class T>
    T* waitFor(int ms = 20000)
    {
        (void)QTest::qWaitFor([this] { return qobject_cast<T*>(screen()) != nullptr; }, ms);
        return qobject_cast<T*>(screen());
    }
    EventBus& bus() { return app_->teacherAppContext()->bus(); }
    InboxModel& inbox() { return app_->teacherAppContext()->injector().get<InboxModel>(); }
    HomeView* home()
    {
        auto* main = qobject_cast<MainView*>(screen());
        return main ? qobject_cast<HomeView*>(main->viewNav()->activeView()) : nullptr;
    }
    void scriptSignIn()
    {
        server_.on("login", TestResponse::ok(loginReply("AT,AN,CN,MG,EV,NB,GL,AL,DL,RC", true, false, true, false)));
        server_.on("getInbox", TestResponse::ok(inboxReply()));
        server_.on("getapplatestversion", TestResponse::ok({{"version", "1.0.0"}, {"url", "https://www.lintra.demo/app"}}));
    }
    void signInOnLoginScreen(LoginView* login)
    {
        QApplication::setActiveWindow(app_.get());
        for (auto [field, text] : {std::pair{login->userNameField(), USER}, std::pair{login->passwordField(), PASSWORD}}) {
            field->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            QTest::keyClicks(field, text);
        }
        QVERIFY(login->loginButton()->isEnabled());
        QWidget* button = login->loginButton()->button();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // What a teacher who signed in before leaves behind: the stored pair, so that a start
    // signs in by itself. Signs in on the login screen when no earlier test did.
    bool signedInBefore()
    {
        scriptSignIn();
        start();
        (void)QTest::qWaitFor([this] { return qobject_cast<LoginView*>(screen()) || qobject_cast<MainView*>(screen()); }, 20000);
        if (auto* login = qobject_cast<LoginView*>(screen())) {
            signInOnLoginScreen(login);
            (void)waitFor<MainView>();
        }
        return qobject_cast<MainView*>(screen()) != nullptr;
    }
    void forgetVersionCheck()
    {
        KeyValueStore store(MyConstants::VERSION_CHECK_SO);
        store.remove(QStringLiteral("dateChecked"));
        store.flush();
    }
    void saveShot(const QString& name)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(app_->grab().save(QDir(testOutputFolder()).filePath(name)));
    }
    // The loading screen as the app shows it, for a look at it.
    void saveLoadingShot(const QString& name)
    {
        LoadingView loading;
        loading.resize(640, 960);
        QVERIFY(loading.grab().save(QDir(testOutputFolder()).filePath(name)));
    }
    void closeAllPopups()
    {
        for (auto* p : app_->findChildren<PopUpBase*>())
            if (p->isOpen())
                p->close();
    }

    // Window sizes and where the screen goes in them.
    static void resizeData()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("area");
        QTest::newRow("narrower, same shape") << QSize(480, 720) << QRect(0, 0, 480, 720);
        QTest::newRow("wide") << QSize(900, 900) << QRect(150, 0, 600, 900);
        QTest::newRow("tall") << QSize(400, 1000) << QRect(0, 200, 400, 600);
        QTest::newRow("below the minimum") << QSize(200, 300) << QRect(0, 0, 320, 480);
    }
    // The name in home's header stays whole, left of the photo button, inside the screen; the
    // photo's square is a tile of the header, flush with its right edge and its full height.
    void headerNameWhole(HomeView* h, const QRect& area)
    {
        const QRect photo = inApp(h->userButton(), app_.get());
        const QRect bar = inApp(h->actionBar(), app_.get());
        QCOMPARE(photo.right(), bar.right());
        QCOMPARE(photo.height(), bar.height());
        QLabel* name = h->titleLabel();
        QCOMPARE(name->text(), QStringLiteral("Grace O'Neil"));
        const QRect nameBox = inApp(name, app_.get());
        QVERIFY(area.contains(nameBox));
        QVERIFY(nameBox.width() >= name->fontMetrics().horizontalAdvance(name->text()));
        QVERIFY(!nameBox.intersects(inApp(h->userButton(), app_.get())));
        QVERIFY(area.contains(inApp(h->userButton(), app_.get())));
    }
    bool resizeTo(const QSize& window)
    {
        QSignalSpy rescaled(app_.get(), &TeacherAppQV::rescaled);
        app_->resize(window);
        return rescaled.wait(5000);
    }
    static QRect inApp(QWidget* w, QWidget* app) { return QRect(w->mapTo(app, QPoint(0, 0)), w->size()); }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // The tests close the window themselves; the process goes on.
        QApplication::setQuitOnLastWindowClosed(false);
        CredentialCipher::instance().setKeyStore(keys_);
        QVERIFY(server_.start());
        box_.makeApplicationFolder(server_.baseUrl());
    }

    void init()
    {
        stop();
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
        scriptSignIn();
        server_.clearRequests();
        forgetStoredPair();
        markVersionCheckedToday();
    }

    // Whatever a test leaves running ends with its app, and nothing of it is left behind.
    void cleanup()
    {
        if (app_)
            closeAllPopups();
        stop();
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(Mediator::liveCount(), 0);
    }

    // Each start-up load that fails shows why with a retry button; the retry goes on once
    // the cause is gone. The databases go first: once open they stay open for the process.
    void failedLoadShowsRetry_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("both databases") << "databases";
        QTest::newRow("configuration") << "configuration";
        QTest::newRow("graphics sheet") << "sheet";
    }
    void failedLoadShowsRetry()
    {
        QFETCH(QString, what);
        const QDir appDir(Paths::applicationFolder());
        const QString cache = QDir(Paths::applicationStorage()).filePath(QStringLiteral("cache"));
        const QString config = appDir.filePath(QStringLiteral("Application.xml"));
        const QString sheet = appDir.filePath(QStringLiteral("images/ui_atlas"));
        QByteArray saved;
        if (what == "databases") {
            // A file where the database folder belongs: neither file can be opened.
            DBConnection::file().close();
            LoginDBConnection::file().close();
            QDir(cache).removeRecursively();
            QDir().mkpath(Paths::applicationStorage());
            QFile f(cache);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a folder");
        } else if (what == "configuration") {
            saved = fileBytes(config);
            QVERIFY(QFile::remove(config));
        } else {
            appDir.mkpath(QStringLiteral("images"));
            QFile f(sheet);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x01\x02 not a graphics sheet");
        }

        start();
        auto* loading = qobject_cast<LoadingView*>(screen());
        QVERIFY(loading);
        QTRY_VERIFY_WITH_TIMEOUT(loading->isErrorShown(), 10000);
        QVERIFY(loading->retryButton()->isVisible());
        QCOMPARE(loading->errorLabel()->textFormat(), Qt::PlainText);
        const QString reason = loading->errorLabel()->text();
        settle();
        QCOMPARE(screen(), loading);  // it waits for the teacher, not forever for the load
        QVERIFY(loading->isErrorShown());
        // Made only now, the failure's parts still stand under the logo: the text, then the button.
        QVERIFY(loading->errorLabel()->y() > loading->logoImage()->geometry().bottom());
        QVERIFY(loading->retryButton()->y() > loading->errorLabel()->geometry().bottom());
        if (what == "databases")
            saveShot(QStringLiteral("loading_error.png"));

        // Built again at another scale, it still shows why, and its retry still works.
        app_->resize(480, 720);
        app_->rescale();
        QCOMPARE(screen(), loading);
        QVERIFY(loading->isErrorShown());
        QCOMPARE(loading->errorLabel()->text(), reason);
        QVERIFY(loading->retryButton()->isVisible());

        if (what == "databases") {
            QVERIFY(QFile::remove(cache));
        } else if (what == "configuration") {
            QFile f(config);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(saved);
        } else if (what == "sheet") {
            QVERIFY(QFile::remove(sheet));
        }
        loading->retryButton()->click();
        QVERIFY(!loading->isErrorShown());
        QVERIFY(waitFor<LoginView>());
    }

    // A damaged database does not keep the app from starting: it is kept under a dated name,
    // a fresh one takes its place, and the login screen says so and asks for the sign-in
    // again, even with a stored pair; the sign-in then works on the fresh file.
    void damagedDatabaseIsSetAsideAndAsksForTheSignIn_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("damage");
        for (const char* which : {"cache", "login"}) {
            QTest::addRow("%s truncated to 1,000 bytes", which) << which << "1000";
            QTest::addRow("%s truncated to half", which) << which << "half";
            QTest::addRow("%s random bytes", which) << which << "random";
            QTest::addRow("%s a folder in its place", which) << which << "folder";
        }
    }
    void damagedDatabaseIsSetAsideAndAsksForTheSignIn()
    {
        QFETCH(QString, which);
        QFETCH(QString, damage);
        QVERIFY(signedInBefore());
        stop();
        DBConnection::file().close();
        LoginDBConnection::file().close();
        const QString path = which == "cache" ? DBConnection::filePath() : LoginDBConnection::filePath();
        QVERIFY(fileBytes(path).size() >= 2048);
        const std::optional<QByteArray> bytes = damageFile(path, damage);
        QVERIFY(bytes);
        const QDir folder = QFileInfo(path).dir();
        const QStringList keptBefore =
            folder.entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::AllEntries);

        server_.clearRequests();
        start();
        auto* login = waitFor<LoginView>();
        QVERIFY(login);
        QVERIFY(!AppConfig::sys(msgkey::sys::StorageDamaged).isEmpty());
        QCOMPARE(login->message(), AppConfig::sys(msgkey::sys::StorageDamaged));
        QVERIFY(server_.requests("login").isEmpty());
        QStringList kept = folder.entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::AllEntries);
        for (const QString& k : keptBefore)
            kept.removeOne(k);
        QCOMPARE(kept.size(), 1);
        if (damage == "folder")
            QVERIFY(QFileInfo(folder.filePath(kept.first())).isDir());
        else
            QCOMPARE(fileBytes(folder.filePath(kept.first())), *bytes);
        QVERIFY(QFileInfo(path).isFile());
        if (damage == "half")
            saveShot(QStringLiteral("login_after_damaged_%1.png").arg(which));

        signInOnLoginScreen(login);
        QVERIFY(waitFor<MainView>());
        QCOMPARE(server_.requests("login").size(), 1);
    }

    void noStoredCredentialsShowsLoginAndChecksVersion()
    {
        forgetVersionCheck();
        server_.clearRequests();
        start();
        auto* login = waitFor<LoginView>();
        QVERIFY(login);
        QVERIFY(login->message().isEmpty());
        QTRY_COMPARE(server_.requests("getapplatestversion").size(), 1);
        QVERIFY(server_.requests("login").isEmpty());
        QTRY_COMPARE(KeyValueStore(MyConstants::VERSION_CHECK_SO).value("dateChecked").toString(),
                     Clock::now().date().toString(Qt::ISODate));
        saveShot(QStringLiteral("login_en.png"));
        saveLoadingShot(QStringLiteral("loading_en.png"));
    }

    void versionCheckRunsOncePerDay()
    {
        KeyValueStore store(MyConstants::VERSION_CHECK_SO);
        store.setValue("dateChecked", Clock::now().date().toString(Qt::ISODate));
        store.flush();
        server_.clearRequests();
        start();
        QVERIFY(waitFor<LoginView>());
        settle();
        QCOMPARE(server_.requests("getapplatestversion").size(), 0);  // answered today already

        store.setValue("dateChecked", Clock::now().date().addDays(-1).toString(Qt::ISODate));
        store.flush();
        start();
        QVERIFY(waitFor<LoginView>());
        QTRY_COMPARE(server_.requests("getapplatestversion").size(), 1);
    }

    void signInShowsHomeWithTilesAndCounts()
    {
        server_.clearRequests();
        start();
        auto* login = waitFor<LoginView>();
        QVERIFY(login);
        signInOnLoginScreen(login);
        QVERIFY(waitFor<MainView>());

        const auto logins = server_.requests("login");
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().field("username"), USER);
        QCOMPARE(logins.first().field("password"), PASSWORD);
        const auto inboxes = server_.requests("getInbox");
        QCOMPARE(inboxes.size(), 1);
        QCOMPARE(inboxes.first().field("teacherId"), QString::number(TEACHER_ID));
        QCOMPARE(inboxes.first().field("classId"), QString::number(CLASS_ID));

        // Tiles of the centre's codes and the class's switches (routine care and phonics on).
        QStringList types;
        for (const InboxPtr& i : *inbox().inboxList())
            types << i->type;
        QCOMPARE(types, (QStringList{"attendance", "announcement", "classNews", "communication", "event", "noticeBoard",
                                     "gallery", "authorisationList", "routineCare", "phonics", "dailyLog", "account"}));
        QCOMPARE(inbox().getInbox(InboxType::ATTENDANCE)->unread, 2);
        QCOMPARE(inbox().getInbox(InboxType::ANNOUNCEMENT)->unread, 2);
        QCOMPARE(inbox().getInbox(InboxType::NEWS)->unread, 1);
        QCOMPARE(inbox().getInbox(InboxType::COMMUNICATION)->unread, 1);
        QCOMPARE(inbox().getInbox(InboxType::NOTICE_BOARD)->unread, 1);
        QCOMPARE(inbox().getInbox(InboxType::EVENTS)->unread, 0);

        HomeView* h = home();
        QVERIFY(h);
        QCOMPARE(h->titleLabel()->text(), QStringLiteral("Grace O'Neil"));
        QTRY_COMPARE(h->inboxView()->items().size(), 12);
        QVERIFY(h->inboxView()->items().at(1)->showsBubble());
        QVERIFY(!h->inboxView()->items().at(4)->showsBubble());
        QVERIFY(qobject_cast<MainView*>(screen())->isClassFooterShown());
        saveShot(QStringLiteral("home_en.png"));
    }

    void nextStartSignsInWithoutAsking()
    {
        QVERIFY(signedInBefore());
        server_.clearRequests();
        start();
        bool loginShown = false;
        connect(&app_->screens(), &ScreenHost::screenAdded, this, [&](QWidget* w) {
            if (qobject_cast<LoginView*>(w))
                loginShown = true;
        });
        QVERIFY(waitFor<MainView>());
        QVERIFY(!loginShown);
        const auto logins = server_.requests("login");
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().field("username"), USER);
        QCOMPARE(logins.first().field("password"), PASSWORD);
        QCOMPARE(server_.requests("getInbox").size(), 1);
    }

    // The photo button asks the bus for the logout menu; a tile of a module not in this build
    // opens nothing; a class refresh on home rebuilds the tiles and loads the unread state.
    void homeScreenReactions()
    {
        QVERIFY(signedInBefore());
        start();
        QVERIFY(waitFor<MainView>());
        QTRY_VERIFY(home() && home()->inboxView() && !home()->inboxView()->items().isEmpty());
        HomeView* h = home();
        int logoutAsked = 0;
        bus().listen<HomeEvent>(HomeEvent::SHOW_LOGOUT_BUTTON, this, [&](const HomeEvent&) { ++logoutAsked; });
        QTest::mouseClick(h->userButton(), Qt::LeftButton);
        QCOMPARE(logoutAsked, 1);
        bus().removeListeners(this);

        InboxItem* tile = h->inboxView()->items().first();
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QCOMPARE(home(), h);
        QVERIFY(inbox().selectedInboxType.isNull());

        server_.clearRequests();
        const InboxList before = inbox().inboxList();
        bus().dispatch(DataEvent(DataEvent::REFRESH, true));
        QVERIFY(inbox().inboxList() != before);
        QTRY_COMPARE(server_.requests("getInbox").size(), 1);
        QTRY_VERIFY(h->inboxView()->items().first()->inbox() == inbox().inboxList()->first());
        QTRY_COMPARE(inbox().getInbox(InboxType::ANNOUNCEMENT)->unread, 2);
    }

    // The class-news tile opens Class News on the class's first page; Back returns home.
    void newsTileOpensClassNews()
    {
        QVERIFY(signedInBefore());
        server_.on("searchClassNewsList",
                   TestResponse::ok({{"classNewsList", QJsonArray{QJsonObject{{"newsId", 7001},
                                                                              {"title", "Sports Day"},
                                                                              {"lastUpdate", "2024-05-07 10:30:00"},
                                                                              {"newsDate", "2024-05-07 10:30:00"},
                                                                              {"approve", 1}}}},
                                     {"newsIds", "7001"}}));
        start();
        QVERIFY(waitFor<MainView>());
        QTRY_VERIFY(home() && home()->inboxView() && !home()->inboxView()->items().isEmpty());
        InboxItem* tile = nullptr;
        for (InboxItem* item : home()->inboxView()->items())
            if (item->inbox()->type == InboxType::NEWS)
                tile = item;
        QVERIFY(tile);
        server_.clearRequests();
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        auto* main = qobject_cast<MainView*>(screen());
        QTRY_VERIFY(qobject_cast<NewsView*>(main->viewNav()->activeView()));
        QCOMPARE(inbox().selectedInboxType, InboxType::NEWS);
        QTRY_COMPARE(server_.requests("searchClassNewsList").size(), 1);
        QCOMPARE(server_.requests("searchClassNewsList").first().field("classId"), QString::number(CLASS_ID));
        auto* news = qobject_cast<NewsView*>(main->viewNav()->activeView());
        QTRY_COMPARE(news->newsList()->rowCount(), 1);
        QTest::mouseClick(news->backButton(), Qt::LeftButton);
        QTRY_VERIFY(home());
    }

    // The update offered by the daily version check opens only an https address.
    void versionUpdateOpensOnlyHttps_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.lintra.demo/app" << true;
        QTest::newRow("http") << "http://www.lintra.demo/app" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }
    void versionUpdateOpensOnlyHttps()
    {
        QVERIFY(signedInBefore());
        QFETCH(QString, url);
        QFETCH(bool, opened);
        UrlRecorder recorder;
        for (const char* scheme : {"https", "http", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        server_.on("getapplatestversion", TestResponse::ok({{"version", "9.0.0"}, {"url", url}}));
        forgetVersionCheck();
        start();
        QVERIFY(waitFor<MainView>());
        MessagePopUp* offer = nullptr;
        QTRY_VERIFY((offer = [this]() -> MessagePopUp* {
            for (auto* p : app_->findChildren<MessagePopUp*>())
                if (p->isOpen() && p->kind() == MessagePopUpType::OK_CLOSE)
                    return p;
            return nullptr;
        }()));
        QCOMPARE(offer->message(), AppConfig::sys(msgkey::sys::Text78));
        emit offer->okButton()->icon()->clicked();  // the address is opened inside the tap
        QCOMPARE(recorder.urls.size(), opened ? 1 : 0);
        for (const char* scheme : {"https", "http", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void inboxFailureAtStartStillShowsMain()
    {
        QVERIFY(signedInBefore());
        server_.on("getInbox", TestResponse::httpError(500));
        start();
        QVERIFY(waitFor<MainView>());
        QTRY_VERIFY(home());
        // No popup: at start-up the failure is not shown.
        settle();
        QVERIFY(openPopupTexts().isEmpty());
        QVERIFY(busyIndicators().isEmpty());
    }

    void failedAutomaticSignInShowsText_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("key");
        QTest::newRow("refused") << TestResponse::failure("Wrong password", -1) << msgkey::sys::Text4.toString();
        QTest::newRow("expired") << TestResponse::failure("Expired", -2) << msgkey::sys::Text48.toString();
        QTest::newRow("expired as text") << TestResponse::talvenor({{"result", "-2"}, {"reason", "x"}})
                                         << msgkey::sys::Text48.toString();
        QTest::newRow("refused -3") << TestResponse::failure("Suspended", -3) << msgkey::sys::Text71.toString();
    }
    void failedAutomaticSignInShowsText()
    {
        QVERIFY(signedInBefore());
        QFETCH(TestResponse, reply);
        QFETCH(QString, key);
        server_.on("login", reply);
        server_.clearRequests();
        start();
        auto* login = waitFor<LoginView>();
        QVERIFY(login);
        QVERIFY(!AppConfig::sysMsg().text(key).isEmpty());
        QCOMPARE(login->message(), AppConfig::sysMsg().text(key));
        QCOMPARE(server_.requests("login").size(), 1);
        QVERIFY(server_.requests("getInbox").isEmpty());

        // The stored pair stays: the next start sends it again.
        start();
        QVERIFY(waitFor<LoginView>());
        QCOMPARE(server_.requests("login").size(), 2);
        QCOMPARE(server_.requests("login").last().field("password"), PASSWORD);
    }

    // After a sign-in on the login screen a failed unread-state load still opens the main
    // screen (the teacher is signed in), and its text is shown there, once, as plain text.
    void inboxFailureAfterManualSignInShowsItsTextOnMain_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("text");  // a key of the message file, or the text itself
        QTest::newRow("refused") << TestResponse::failure("<b>Class</b> closed & locked", -1) << "<b>Class</b> closed & locked";
        QTest::newRow("no answer") << TestResponse::dropConnection() << msgkey::sys::Text11.toString();
        QTest::newRow("refused without a reason") << TestResponse::talvenor({{"result", -1}}) << msgkey::sys::Text11.toString();
    }
    void inboxFailureAfterManualSignInShowsItsTextOnMain()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, text);
        start();
        auto* login = waitFor<LoginView>();
        QVERIFY(login);
        if (text == msgkey::sys::Text11.name())
            text = AppConfig::sys(msgkey::sys::Text11);  // read once the start-up has loaded the texts
        server_.on("login", TestResponse::ok(loginReply("AN,CN")));
        server_.on("getInbox", reply);
        signInOnLoginScreen(login);
        QVERIFY(waitFor<MainView>());
        QTRY_VERIFY(home());
        QVERIFY(!text.isEmpty());
        QTRY_COMPARE(openPopupTexts(), QStringList{text});
        settle();
        QCOMPARE(openPopupTexts(), QStringList{text});
        const auto popups = app_->findChildren<MessagePopUp*>();
        QCOMPARE(popups.size(), 1);
        const auto labels = popups.first()->findChildren<QLabel*>();
        const auto shown = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; });
        QVERIFY(shown != labels.end());
        QCOMPARE((*shown)->textFormat(), Qt::PlainText);
        QVERIFY(busyIndicators().isEmpty());
        saveShot(QStringLiteral("home_inbox_failed.png"));
    }

    // Back key: popups first (newest information popup first), then the open screen's back
    // button; on home nothing happens.
    void backKeyClosesPopupsThenActsAsBack()
    {
        QVERIFY(signedInBefore());
        start();
        auto* main = waitFor<MainView>();
        QVERIFY(main);
        QTRY_VERIFY(home());
        QWindow* window = app_->windowHandle();

        bus().dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, QStringLiteral("first")));
        bus().dispatch(MessagePopUpEvent(MessagePopUpEvent::ERROR, QStringLiteral("<b>second</b>"), QStringLiteral("Title")));
        auto open = [this] {
            QStringList texts;
            for (auto* p : app_->findChildren<MessagePopUp*>())
                if (p->isOpen())
                    texts << p->message();
            return texts;
        };
        QCOMPARE(open().size(), 2);
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(open(), QStringList{"first"});  // the newer one only
        QTest::keyClick(window, Qt::Key_Back);
        QVERIFY(open().isEmpty());
        // No popup: the key acts on home, which leaves it to the platform.
        QTest::keyClick(window, Qt::Key_Back);
        QCOMPARE(screen(), main);
        QVERIFY(app_->isVisible());
        QVERIFY(home());

        // The topmost popup goes first, whoever opened it and whatever the main screen's
        // registry says.
        QPointer<MessagePopUp> classPopup = new MessagePopUp;
        classPopup->open(main);
        auto* mediator = qobject_cast<MainMediatorBase*>(app_->teacherAppContext()->mediators().mediatorOf(main));
        QVERIFY(mediator);
        mediator->setPopup(MainMediatorBase::CLASS_SELECTION, classPopup);
        bus().dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, QStringLiteral("info")));
        QTest::keyClick(window, Qt::Key_Back);
        QVERIFY(classPopup && classPopup->isOpen());
        QCOMPARE(open(), QStringList{""});
        QTest::keyClick(window, Qt::Key_Back);
        QVERIFY(!classPopup || !classPopup->isOpen());
        QVERIFY(open().isEmpty());

        // A module screen: its navigation button runs (home mode returns home).
        auto* module = new ViewBase;
        module->addMainMenuButton();
        auto* field = new QLineEdit(module);
        inbox().selectedInboxType = InboxType::GALLERY;  // as a tile that opened it would
        server_.clearRequests();
        main->viewNav()->pushView(module);
        QCOMPARE(main->viewNav()->activeView(), module);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(window, Qt::Key_Escape);  // typing: only the keyboard closes
        QCOMPARE(main->viewNav()->activeView(), module);
        QVERIFY(!field->hasFocus());
        QStringList keywords;  // what the screen's list would be filtered by
        EventDispatcher::of(module)->listen<SearchEvent>(SearchEvent::SEARCH, this,
                                                         [&](const SearchEvent& e) { keywords << e.keyword; });
        module->showSearchBar();
        QVERIFY(module->searchBar());
        QTRY_VERIFY(module->searchBar()->txtKeyword->hasFocus());
        QTest::keyClicks(module->searchBar()->txtKeyword, QStringLiteral("ab"));
        QCOMPARE(keywords.last(), QStringLiteral("ab"));
        QTest::keyClick(window, Qt::Key_Escape);  // typing the keyword: the keyboard closes
        QVERIFY(module->searchBar());
        QTest::keyClick(window, Qt::Key_Escape);  // then the search bar closes, and its filter with it
        QTRY_VERIFY(!module->searchBar());
        QVERIFY(keywords.last().isEmpty());
        QCOMPARE(main->viewNav()->activeView(), module);
        QTest::keyClick(window, Qt::Key_Escape);  // the screen's button: back home
        QTRY_VERIFY(home());
        // Back home: the tiles as the model holds them, without a request.
        QVERIFY(inbox().selectedInboxType.isNull());
        QCOMPARE(home()->inboxView()->items().size(), int(inbox().inboxList()->size()));
        QVERIFY(server_.requests("getInbox").isEmpty());
    }

    // Closing the window while a request is pending under its busy indicator: the command
    // ends with the app, before the presenter of its indicator, and nothing is left; the
    // next start works as usual.
    void closingWithWorkInFlightIsClean_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::newRow("sign-in on the login screen") << "login";
        QTest::newRow("version check on the login screen") << "version";
        QTest::newRow("version check on the main screen") << "version on main";
        QTest::newRow("nothing, on the main screen") << "";
        QTest::newRow("a popup with a mediator, on the main screen") << "popup on main";
    }
    void closingWithWorkInFlightIsClean()
    {
        QFETCH(QString, pending);
        const bool onMain = pending.endsWith(QStringLiteral("on main")) || pending.isEmpty();
        const bool popup = pending.startsWith(QStringLiteral("popup"));
        if (onMain)
            QVERIFY(signedInBefore());
        if (pending.startsWith(QStringLiteral("version"))) {
            KeyValueStore store(MyConstants::VERSION_CHECK_SO);
            store.remove(QStringLiteral("dateChecked"));
            store.flush();
            server_.on("getapplatestversion", TestResponse::ok({{"version", "1.0.0"}}).delayed(30000));
        }
        if (pending == "login")
            server_.on("login", TestResponse::ok(loginReply("AN,CN")).delayed(30000));
        server_.clearRequests();
        start();
        if (onMain) {
            QVERIFY(waitFor<MainView>());
            QTRY_VERIFY(home());
        } else {
            auto* login = waitFor<LoginView>();
            QVERIFY(login);
            if (pending == "login")
                signInOnLoginScreen(login);
        }
        const QString action = pending == "login" ? QStringLiteral("login") : QStringLiteral("getapplatestversion");
        if (popup) {
            MediatorMap& mediators = app_->teacherAppContext()->mediators();
            mediators.map<MessagePopUp, PopupProbeMediator>();
            auto* open = new MessagePopUp;
            open->open(screen(), true, &mediators);
            QVERIFY(mediators.mediatorOf(open));
            settle();
        } else if (!pending.isEmpty()) {
            QTRY_COMPARE(server_.requests(action).size(), 1);
            QVERIFY(Command::liveCount() > 0);
            QTRY_COMPARE(busyIndicators().size(), 1);
        } else {
            settle();
        }

        QPointer<QWidget> screenShown = screen();
        app_->close();
        app_.reset();
        QVERIFY(screenShown.isNull());
        QCOMPARE(Command::liveCount(), 0);
        QCOMPARE(Mediator::liveCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::allWidgets())
            QVERIFY2(!qobject_cast<StatusSpinner*>(w) && !qobject_cast<PopUpBase*>(w), w->metaObject()->className());

        scriptSignIn();
        start();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView*>(screen()) || qobject_cast<MainView*>(screen()), 20000);
    }

    // Where the screen goes in a window; a window that a window manager made smaller than
    // the minimum cuts the screen off instead of shrinking it further.
    void screenAreaKeepsTheDesignShape_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("area");
        QTest::newRow("design size") << QSize(640, 960) << QRect(0, 0, 640, 960);
        QTest::newRow("smaller, same shape") << QSize(480, 720) << QRect(0, 0, 480, 720);
        QTest::newRow("wide") << QSize(900, 900) << QRect(150, 0, 600, 900);
        QTest::newRow("tall") << QSize(400, 1000) << QRect(0, 200, 400, 600);
        QTest::newRow("forced below the minimum") << QSize(200, 300) << QRect(-60, -90, 320, 480);
    }
    void screenAreaKeepsTheDesignShape()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, area);
        QCOMPARE(TeacherAppQV::screenArea(window), area);
    }

    // The start-up program paints the window before the app is loaded; the loading screen then
    // takes it over. The two pictures are the same, so the change cannot be seen.
    void theStartWindowPaintsTheLoadingScreensPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(640, 960);
        QTest::newRow("smaller, same shape") << QSize(480, 720);
        QTest::newRow("the minimum") << QSize(320, 480);
        QTest::newRow("wide") << QSize(900, 900);
        QTest::newRow("tall") << QSize(400, 1000);
        QTest::newRow("large") << QSize(1080, 1620);
    }
    void theStartWindowPaintsTheLoadingScreensPicture()
    {
        QFETCH(QSize, size);
        stop();
        StartWindow window(size);
        QSignalSpy painted(&window, &StartWindow::firstPainted);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(painted.size(), 1);
        QVERIFY(window.hasPainted());
        const QImage before = window.grab().toImage();
        // The logo is there: the picture is not the app colour alone.
        QImage plain(before.size(), QImage::Format_RGB32);
        plain.fill(QColor::fromRgb(StartScreen::BACKGROUND));
        QVERIFY(before.convertToFormat(QImage::Format_RGB32) != plain);
        {
            TeacherAppQV root(size, &window);
            window.setContent(&root);
            root.show();
            // Laid out as the next turn of the event loop would, before any load has ended.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(qobject_cast<LoadingView*>(root.screens().top()));
            QCOMPARE(root.geometry(), QRect(QPoint(0, 0), size));
            const QImage after = window.grab().toImage();
            QCOMPARE(after.size(), before.size());
            QCOMPARE(after.convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
        }
        settle();
    }

    // The logos are let go from the pixmap cache once the app has the window: the start-up
    // window's when its content is set, the loading screen's with that screen. Each is put in
    // the cache directly here, as the other program's code would (each has its own list).
    void theStartLogosAreLetGo()
    {
        stop();
        QPixmap found;
        StartWindow window(QSize(640, 960));
        const QString painted = StartScreen::logoKey(false, StartScreen::scaleFor(window.size()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.hasPainted());
        QVERIFY(QPixmapCache::find(painted, &found));
        QWidget content(&window);
        window.setContent(&content);
        QVERIFY(!QPixmapCache::find(painted, &found));

        const QString shown = StartScreen::logoKey(AppConfig::isPellan(), ScreenManager::scale());
        QVERIFY(QPixmapCache::insert(shown, QPixmap(8, 8)));
        delete new LoadingView;
        QVERIFY(!QPixmapCache::find(shown, &found));
    }

    // In the start-up window the root view is not the window: the popups lie over it in the
    // window, a busy indicator raised while one is open lies over that, and both go with the
    // root view while the context they report to is whole.
    void inTheStartWindowPopupsAndBusyIndicatorsLieOverTheAppAndGoWithIt()
    {
        stop();
        StartWindow window(QSize(640, 960));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<PopUpBase> popup;
        QPointer<QObject> busy;
        {
            TeacherAppQV root(window.size(), &window);
            window.setContent(&root);
            root.show();
            popup = new PopUpBase;
            popup->open(root.screens().top(), true, &root.teacherAppContext()->mediators());
            QVERIFY(popup->isOpen());
            busy = root.teacherAppContext()->injector().get<BusyIndicatorPresenter>().show(QString(), true);
            auto* indicator = qobject_cast<QWidget*>(busy.data());
            QVERIFY(indicator && indicator->isVisible());
            QWidget* layer = popup->parentWidget();  // the dimmed layer of a modal popup
            QVERIFY(layer && layer != &root);
            QCOMPARE(indicator->parentWidget(), layer->parentWidget());
            const QObjectList& stack = layer->parentWidget()->children();
            QVERIFY(stack.indexOf(indicator) > stack.indexOf(layer));
        }
        QVERIFY(!popup);
        QVERIFY(!busy);
        settle();
    }

    // In the start-up window the root view fills the window as it is resized, and the screen is
    // built again at the new size's scale.
    void inTheStartWindowTheAppFollowsTheWindowsSize()
    {
        stop();
        StartWindow window(QSize(640, 960));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        {
            TeacherAppQV root(window.size(), &window);
            window.setContent(&root);
            root.show();
            QSignalSpy rescaled(&root, &TeacherAppQV::rescaled);
            const QSize wide(900, 700);
            window.resize(wide);
            QTRY_COMPARE(root.size(), wide);
            QTRY_COMPARE(rescaled.size(), 1);
            QCOMPARE(root.screens().geometry(), TeacherAppQV::screenArea(wide));
            QCOMPARE(ScreenManager::scale(), 700.0 / 960.0);
        }
        settle();
    }

    // The screen keeps the design's proportions at the largest scale the window allows, centred,
    // and is built again at that scale: nothing of it falls outside the window.
    void loginScreenFollowsTheWindowSize_data() { resizeData(); }
    void loginScreenFollowsTheWindowSize()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, area);
        start();
        auto* login = waitFor<LoginView>();
        QVERIFY(login);
        QApplication::setActiveWindow(app_.get());
        login->userNameField()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(login->userNameField(), USER);
        login->passwordField()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(login->passwordField(), PASSWORD);
        login->setMessage(AppConfig::sys(msgkey::sys::Text4));

        QVERIFY(resizeTo(window));
        QCOMPARE(app_->size(), area.size().expandedTo(window));
        QCOMPARE(app_->screens().geometry(), area);
        QCOMPARE(ScreenManager::scale(), area.width() / 640.0);
        QCOMPARE(screen(), login);  // the same screen, built again

        const QRect button = inApp(login->loginButton(), app_.get());
        QVERIFY(area.contains(button));
        QVERIFY(area.contains(inApp(login->forgotPasswordLink(), app_.get())));
        QVERIFY(login->bottomPicture()->isVisible());
        QVERIFY(login->versionLabel()->isVisible());
        QVERIFY(area.contains(inApp(login->bottomPicture(), app_.get())));
        QVERIFY(area.contains(inApp(login->versionLabel(), app_.get())));
        QVERIFY(!button.intersects(inApp(login->bottomPicture(), app_.get())));
        QVERIFY(!inApp(login->forgotPasswordLink(), app_.get()).intersects(inApp(login->bottomPicture(), app_.get())));
        QCOMPARE(login->loginButton()->width(), ScreenManager::px(600));
        // The link's text fits the room it was given: it shows whole, not elided.
        LinkButton* link = login->forgotPasswordLink();
        QVERIFY(QFontMetricsF(link->font()).horizontalAdvance(link->text()) <= link->width() - 2 * ScreenManager::px(10));
        // What was typed and shown stays, the password still masked.
        QCOMPARE(login->userNameField()->text(), USER);
        QCOMPARE(login->passwordField()->text(), PASSWORD);
        QCOMPARE(login->passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(login->message(), AppConfig::sys(msgkey::sys::Text4));
        QVERIFY(login->loginButton()->isEnabled());
        saveShot(QStringLiteral("login_%1x%2.png").arg(window.width()).arg(window.height()));

        // And it still signs in.
        QWidget* tap = login->loginButton()->button();
        QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
        QVERIFY(waitFor<MainView>());
        QCOMPARE(server_.requests("login").last().field("password"), PASSWORD);
    }

    void homeScreenFollowsTheWindowSize_data() { resizeData(); }
    void homeScreenFollowsTheWindowSize()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, area);
        QVERIFY(signedInBefore());
        QTRY_VERIFY(home() && home()->inboxView() && home()->inboxView()->items().size() == 12);
        server_.clearRequests();

        QVERIFY(resizeTo(window));
        QCOMPARE(app_->screens().geometry(), area);
        HomeView* h = nullptr;
        QTRY_VERIFY((h = home()) && h->inboxView() && h->inboxView()->items().size() == 12);
        QCOMPARE(h->width(), area.width());
        const auto items = h->inboxView()->items();
        for (InboxItem* item : items) {
            const QRect r = inApp(item, app_.get());
            QVERIFY2(r.left() >= area.left() && r.right() <= area.right(), qPrintable(item->inbox()->type));
        }
        QCOMPARE(items.at(2)->geometry().right() + 1, 3 * (h->inboxView()->viewport()->width() / 3));
        QCOMPARE(items.at(3)->geometry().left(), 0);  // the fourth tile starts the second row
        QCOMPARE(items.at(0)->height(), ScreenManager::px(200));
        headerNameWhole(h, area);
        if (QTest::currentTestFailed())
            return;
        // The counts as they stood, without a new load.
        QVERIFY(h->inboxView()->items().at(1)->showsBubble());
        auto* main = qobject_cast<MainView*>(screen());
        QVERIFY(main->isClassFooterShown());
        QCOMPARE(main->classFooter()->height(), ScreenManager::px(MainView::FOOTER_HEIGHT));
        QVERIFY(area.contains(inApp(main->classFooter(), app_.get())));
        settle();
        QVERIFY(server_.requests("getInbox").isEmpty());
        saveShot(QStringLiteral("home_%1x%2.png").arg(window.width()).arg(window.height()));
    }

    // The window is resized while a screen lies over home; back on home, it is built at the
    // new scale: the header's name whole, left of the photo button, inside the screen.
    void homeFollowsAResizeMadeOverIt_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("400x700") << QSize(400, 700);
        QTest::newRow("900x500") << QSize(900, 500);
    }
    void homeFollowsAResizeMadeOverIt()
    {
        QFETCH(QSize, window);
        QVERIFY(signedInBefore());
        QTRY_VERIFY(home() && home()->inboxView() && home()->inboxView()->items().size() == 12);
        auto* main = qobject_cast<MainView*>(screen());
        QVERIFY(main);
        QPointer<HomeView> before = home();
        main->viewNav()->pushView(new View);
        QVERIFY(!home());
        QVERIFY(resizeTo(window));
        main->viewNav()->popView();
        HomeView* h = nullptr;
        QTRY_VERIFY(!before && (h = home()) && h->inboxView() && h->inboxView()->items().size() == 12);
        headerNameWhole(h, app_->screens().geometry());
        if (QTest::currentTestFailed())
            return;
        settle();
    }

    // A screen open while the window is resized takes the new scale in its title bar: the
    // bar's height, the module header, the back button and a symbol button in the bar are
    // as a screen made at the new scale has them.
    void titleBarFollowsAResize_data() { homeFollowsAResizeMadeOverIt_data(); }
    void titleBarFollowsAResize()
    {
        QFETCH(QSize, window);
        QVERIFY(signedInBefore());
        QTRY_VERIFY(home() && home()->inboxView());
        auto* main = qobject_cast<MainView*>(screen());
        QVERIFY(main);
        auto* open = new ViewBase;
        HeaderBar* header = addModuleHeader(open, QStringLiteral("classNews"));
        open->addBackButton();
        auto* search = new ImageButton(QStringLiteral("Search_up"));
        open->setActionContent({search});
        main->viewNav()->pushView(open);
        const double before = ScreenManager::scale();
        QVERIFY(resizeTo(window));
        QVERIFY(!qFuzzyCompare(ScreenManager::scale(), before));

        ViewBase fresh;
        HeaderBar freshHeader(QStringLiteral("classNews"));
        ImageButton freshSearch(QStringLiteral("Search_up"));
        BackButton freshBack;
        QCOMPARE(open->actionBar()->height(), ViewBase::headerHeight());
        QCOMPARE(open->actionBar()->maximumHeight(), fresh.actionBar()->maximumHeight());
        QCOMPARE(open->titleLabel()->font(), fresh.titleLabel()->font());
        QCOMPARE(header->maximumHeight(), freshHeader.maximumHeight());
        QCOMPARE(header->icons().first()->pixmap().size(), freshHeader.icons().first()->pixmap().size());
        QCOMPARE(header->findChild<ElidedLabel*>()->font(), freshHeader.findChild<ElidedLabel*>()->font());
        QCOMPARE(search->iconPixmap().size(), freshSearch.iconPixmap().size());
        QCOMPARE(open->backButton()->iconPixmap().size(), freshBack.iconPixmap().size());
        main->viewNav()->popView();
        settle();
    }

    void screenshotsInChinese()
    {
        QVERIFY(signedInBefore());
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QTRY_COMPARE(AppConfig::selectedLanguage(), AppConfig::CHINESE_LANGUAGE);
        start();
        QVERIFY(waitFor<MainView>());
        QTRY_VERIFY(home() && home()->inboxView() && home()->inboxView()->items().size() == 12);
        saveShot(QStringLiteral("home_zh.png"));

        server_.on("login", TestResponse::failure("x", -2));
        start();
        QVERIFY(waitFor<LoginView>());
        saveShot(QStringLiteral("login_zh.png"));
        saveLoadingShot(QStringLiteral("loading_zh.png"));
    }

    void cleanupTestCase()
    {
        stop();
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
    }
};

LINTRA_TEST_MAIN(TestShellStartup)
#include "TestShellStartup.moc"
