#include "account/LoginView.h"
#include "core/config/MyConstants.h"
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

namespace {
// --quit-after-first-paint: the start-up benchmark's end points. At the first paint of the first
// screen (the loading screen, or the login screen when the loads were quicker) it prints
// "first-paint <steady clock in ns>" on stdout; at the first paint of the login screen it
// prints "login-ready <ns>" and quits.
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
            if (!painted_) {
                painted_ = true;
                print("first-paint");
            }
            if (!loginPainted_ && qobject_cast<LoginView*>(watched)) {
                loginPainted_ = true;
                print("login-ready");
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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
    parser.process(app);

    // One app per user: a second start hands its link to the running one and ends.
    const QStringList links = parser.positionalArguments();
    SingleInstance instance;
    if (!parser.isSet(quitOption)) {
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

    TeacherAppQV root(size);
    root.setWindowTitle(QStringLiteral("Lintra Teacher"));
    std::unique_ptr<QuitAfterFirstPaint> quitWatch;
    if (parser.isSet(quitOption))
        quitWatch = std::make_unique<QuitAfterFirstPaint>(root.screens());
    root.show();
    return app.exec();
}
