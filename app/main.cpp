#include "account/LoginEvent.h"
#include "account/LoginView.h"
#include "framework/Command.h"
#include "framework/EventDispatcher.h"
#include "shell/home/HomeView.h"
#include "shell/home/InboxView.h"
#include "shell/main/MainView.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "core/config/MyConstants.h"
#include "core/net/NetworkAccess.h"
#include "core/util/ScreenManager.h"
#include "framework/ScreenHost.h"
#include "platform/DeviceServices.h"
#include "platform/InvocationService.h"
#include "platform/desktop/SingleInstance.h"
#include "shell/TeacherAppQV.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {
// --quit-after-first-paint: the start-up benchmark's end points, each the moment the frame of a
// first paint is done and the event loop free again (bench/bare_window marks its own the same
// way). After the first frame of the first screen (the loading screen, or the login screen
// when the loads were quicker) it prints "first-paint <steady clock in ns>" on stdout; after the
// first frame of the login screen it prints "login-ready <ns>" and quits.
class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(ScreenHost& screens)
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
                QTimer::singleShot(0, this, [] { print("first-paint"); });
            }
            if (!loginPainted_ && qobject_cast<LoginView*>(watched)) {
                loginPainted_ = true;
                QTimer::singleShot(0, this, [] {
                    print("login-ready");
                    QCoreApplication::quit();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void print(const char* what)
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%s %lld\n", what, static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
    }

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
        const bool idle = home && home->isVisible() && home->inboxView() && !home->inboxView()->items().isEmpty() &&
                          Command::liveCount() == 0;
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

int main(int argc, char** argv)
{
    // Qt Multimedia's default backend here has no codecs; FFmpeg decodes the usual formats.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LintraTeacher"));
    QApplication::setOrganizationDomain(QStringLiteral("com.lintra"));
    QApplication::setApplicationVersion(QStringLiteral(LINTRA_APP_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lintra for teachers"));
    parser.addHelpOption();
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Window size as a factor of the 640 x 960 design."),
                                         QStringLiteral("factor"));
    parser.addOption(scaleOption);
    const QCommandLineOption quitOption(QStringLiteral("quit-after-first-paint"),
                                        QStringLiteral("Quit after the first paint of the login screen (for measuring)."));
    parser.addOption(quitOption);
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A link of the app to open (zovazadudozurirezad://...)."),
                                 QStringLiteral("[link]"));
    const QCommandLineOption signInOption(
        QStringLiteral("sign-in-until-home-idle"),
        QStringLiteral("Sign in, and quit once the home screen is idle, printing the memory in use (for measuring)."));
    parser.addOption(signInOption);
    parser.process(app);

    // One app per user: a second start hands its link to the running one and ends.
    const QStringList links = parser.positionalArguments();
    SingleInstance instance;
    // Measuring runs stand alone, beside whatever app is running.
    if (!parser.isSet(quitOption) && !parser.isSet(signInOption)) {
        if (instance.handOver(links.isEmpty() ? QStringList{QString()} : links))
            return 0;
        instance.listen();
    }
    InvocationService* invocations = DeviceServices::get<InvocationService>();
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &app, [invocations](const QStringList& arguments) {
        // A start without a link only brings the window forward.
        if (!arguments.isEmpty() && !arguments.first().isEmpty())
            invocations->invoke(arguments);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) {
                w->raise();
                w->activateWindow();
            }
    });
    if (!links.isEmpty())
        invocations->invoke(links);

    // Portrait: the 640 x 960 design scaled to fit the screen, or by the given factor.
    double factor = 0;
    if (parser.isSet(scaleOption)) {
        bool ok = false;
        factor = parser.value(scaleOption).toDouble(&ok);
        if (!ok || factor <= 0.1 || factor > 10)
            parser.showHelp(1);
    } else {
        const QRect avail = app.primaryScreen() ? app.primaryScreen()->availableGeometry() : QRect(0, 0, 640, 960);
        factor = std::min(1.0, ScreenManager::getScale(avail.height() * 0.9, avail.width() * 0.9,
                                                       MyConstants::DEFAULT_SCREEN_HEIGHT,
                                                       MyConstants::DEFAULT_SCREEN_WIDTH));
    }
    const QSize size(int(std::lround(MyConstants::DEFAULT_SCREEN_WIDTH * factor)),
                     int(std::lround(MyConstants::DEFAULT_SCREEN_HEIGHT * factor)));

    int code = 0;
    {
        TeacherAppQV root(size);
        root.setWindowTitle(QStringLiteral("Lintra Teacher"));
        std::unique_ptr<QuitAfterFirstPaint> quitWatch;
        if (parser.isSet(quitOption))
            quitWatch = std::make_unique<QuitAfterFirstPaint>(root.screens());
        std::unique_ptr<SignInUntilHomeIdle> signInWatch;
        if (parser.isSet(signInOption))
            signInWatch = std::make_unique<SignInUntilHomeIdle>(root.screens());
        root.show();
        code = app.exec();
    }
    NetworkAccess::release();
    return code;
}
