#include "account/LoginEvent.h"
#include "account/LoginView.h"
#include "framework/Command.h"
#include "framework/EventDispatcher.h"
#include "shell/home/HomeView.h"
#include "shell/home/InboxView.h"
#include "shell/main/MainView.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "core/config/AppConfig.h"
#include "core/net/NetworkAccess.h"
#include "core/util/TextManager.h"
#include "framework/ScreenHost.h"
#include "platform/DeviceServices.h"
#include "platform/InvocationService.h"
#include "platform/desktop/SingleInstance.h"
#include "shell/TeacherAppQV.h"
#include "start/Launch.h"
#include "start/StartWindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <type_traits>

#include <unistd.h>

namespace {
// --quit-after-first-paint: the start-up benchmark's end points, each the moment the frame of a
// first paint is done and the event loop free again (bench/bare_window marks its own the same
// way). After the first frame of the first screen, unless the start-up program marked its own
// window's already, it prints "first-paint <steady clock in ns>" on stdout; after the first
// frame of the login screen it prints "login-ready <ns>" and quits.
class QuitAfterFirstPaint : public QObject {
public:
    QuitAfterFirstPaint(ScreenHost& screens, bool firstPaintMarked) : painted_(firstPaintMarked)
    {
        // The loading screen is there already: the root view adds it as it is made.
        if (QWidget* first = screens.top())
            first->installEventFilter(this);
        connect(&screens, &ScreenHost::screenAdded, this, [this](QWidget* screen) { screen->installEventFilter(this); });
        // A start that never reaches the login screen ends too, as a failure.
        QTimer::singleShot(30000, this, [] { QCoreApplication::exit(3); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // The whole frame is painted within this turn of the event loop: what is posted now
            // runs once it is done.
            if (!painted_) {
                painted_ = true;
                QTimer::singleShot(0, this, [] { Launch::mark("first-paint"); });
            }
            if (!loginPainted_ && qobject_cast<LoginView*>(watched)) {
                loginPainted_ = true;
                QTimer::singleShot(0, this, [] {
                    Launch::mark("login-ready");
                    QCoreApplication::quit();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
    bool loginPainted_ = false;
};

// --sign-in-until-home-idle: the signed-in memory benchmark's end point. On the login screen it
// signs in as a teacher would, with the pair in LINTRA_BENCH_USER and LINTRA_BENCH_PASSWORD
// (never on the command line); once the home screen shows its inbox and no command has been
// running for IDLE_POLLS polls in a row, it prints "home-idle-rss <resident KiB>" and quits.
class SignInUntilHomeIdle : public QObject {
public:
    static constexpr int POLL_MS = 50;
    static constexpr int IDLE_POLLS = 4;

    explicit SignInUntilHomeIdle(ScreenHost& screens) : screens_(screens)
    {
        connect(&screens, &ScreenHost::screenAdded, this, [this](QWidget* screen) {
            if (auto* login = qobject_cast<LoginView*>(screen))
                QTimer::singleShot(0, login, [login] { signIn(login); });
        });
        connect(&poll_, &QTimer::timeout, this, &SignInUntilHomeIdle::check);
        poll_.start(POLL_MS);
        // A start that never reaches an idle home screen ends too, as a failure.
        QTimer::singleShot(60000, this, [] { QCoreApplication::exit(3); });
    }

private:
    static void signIn(LoginView* login)
    {
        const QString user = qEnvironmentVariable("LINTRA_BENCH_USER");
        const QString password = qEnvironmentVariable("LINTRA_BENCH_PASSWORD");
        login->userNameField()->setText(user);
        login->passwordField()->setText(password);
        EventDispatcher::of(login)->dispatch(LoginEvent(LoginEvent::LOGIN, user, password));
    }
    void check()
    {
        auto* main = qobject_cast<MainView*>(screens_.top());
        auto* home = main ? qobject_cast<HomeView*>(main->viewNav()->activeView()) : nullptr;
        const bool idle =
            home && home->isVisible() && home->inboxView() && !home->inboxView()->items().isEmpty() && Command::liveCount() == 0;
        idlePolls_ = idle ? idlePolls_ + 1 : 0;
        if (idlePolls_ < IDLE_POLLS)
            return;
        poll_.stop();
        long pages = 0, resident = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(f);
        }
        std::printf("home-idle-rss %ld\n", resident * (sysconf(_SC_PAGESIZE) / 1024));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    ScreenHost& screens_;
    QTimer poll_;
    int idlePolls_ = 0;
};
}  // namespace

// The app, run in the start-up program's window once that has painted.
extern "C" Q_DECL_EXPORT int lintraRunApp(const Launch::Request& request)
{
    static_assert(std::is_same_v<decltype(&lintraRunApp), Launch::Entry>);
    if (!request.settingsFile.isEmpty())
        AppConfig::setSettingsFile(request.settingsFile);
    // One app per user: a second start hands its link to the running one and ends.
    SingleInstance instance;
    if (!request.measuring()) {
        if (instance.handOver(request.links.isEmpty() ? QStringList{QString()} : request.links))
            return 0;
        instance.listen();
    }
    InvocationService* invocations = DeviceServices::get<InvocationService>();
    QObject::connect(&instance, &SingleInstance::argumentsReceived, qApp, [invocations](const QStringList& arguments) {
        // A start without a link only brings the window forward.
        if (!arguments.isEmpty() && !arguments.first().isEmpty())
            invocations->invoke(arguments);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) {
                w->raise();
                w->activateWindow();
            }
    });
    if (!request.links.isEmpty())
        invocations->invoke(request.links);

    // The screens' face is registered on a thread of its own from now, before the window's
    // content is built: the loading screen waits for it as before, but less.
    TextManager::loadFontsInBackground(qApp, [](bool) {});

    StartWindow& window = *request.window;
    int code = 0;
    {
        TeacherAppQV root(window.size(), &window);
        window.setContent(&root);
        std::unique_ptr<QuitAfterFirstPaint> quitWatch;
        if (request.quitAfterFirstPaint)
            quitWatch = std::make_unique<QuitAfterFirstPaint>(root.screens(), request.firstPaintMarked);
        std::unique_ptr<SignInUntilHomeIdle> signInWatch;
        if (request.signInUntilHomeIdle)
            signInWatch = std::make_unique<SignInUntilHomeIdle>(root.screens());
        root.show();
        window.show();
        code = QApplication::exec();
    }
    NetworkAccess::release();
    return code;
}
