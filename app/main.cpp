// The start-up program: it paints the app's window with the loading screen's picture first,
// linked with Qt Widgets and Svg only, and then loads the app itself (the module beside it,
// with the network, database, media and document libraries) into that window. A start of
// the whole program before the first picture took about twice a bare window's.
#include "start/Launch.h"
#include "start/StartScreen.h"
#include "start/StartWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibrary>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// The longest the window's first frame is waited for before the app loads anyway (a window
// that is not shown, as a minimised one, never paints).
constexpr int FIRST_FRAME_WAIT_MS = 300;

// Beside the executable only: a module from anywhere else may be of another build, and the
// request it is handed would not match.
struct LoadedApp {
    Launch::Entry entry = nullptr;
    QString error;  // why there is no entry
};

LoadedApp loadApp()
{
    // Loaded, the module stays for the life of the program (only unload() would unload it).
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(LINTRA_APP_MODULE_NAME)));
    if (module.load())
        if (auto entry = reinterpret_cast<Launch::Entry>(module.resolve(Launch::ENTRY)))
            return {entry, {}};
    return {nullptr, module.errorString()};
}
}  // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Before any thread starts: each of the app's worker threads (database, network, parsing,
    // fonts) would otherwise get a heap of its own that keeps what it freed. Two heaps in all
    // keep the signed-in app about 0.7 MiB smaller; the threads allocate little.
    mallopt(M_ARENA_MAX, 2);
#endif
    // Qt Multimedia's default backend here has no codecs; FFmpeg decodes the usual formats.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LintraTeacher"));
    QApplication::setOrganizationDomain(QStringLiteral("com.lintra"));
    QApplication::setApplicationVersion(QStringLiteral(LINTRA_APP_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lintra for teachers"));
    parser.addHelpOption();
    const QCommandLineOption scaleOption(
        QStringLiteral("scale"), QStringLiteral("Window size as a factor of the 640 x 960 design."), QStringLiteral("factor"));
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
    const QCommandLineOption settingsOption(
        QStringLiteral("settings"),
        QStringLiteral("Read the settings from this file instead of Application.xml beside the program, for this run."),
        QStringLiteral("file"));
    parser.addOption(settingsOption);
    parser.process(app);

    // Portrait: the 640 x 960 design scaled to fit the screen, or by the given factor.
    double factor = 0;
    if (parser.isSet(scaleOption)) {
        bool ok = false;
        factor = parser.value(scaleOption).toDouble(&ok);
        if (!ok || factor <= 0.1 || factor > 10)
            parser.showHelp(1);
    } else {
        const QRect avail = app.primaryScreen() ? app.primaryScreen()->availableGeometry() : QRect(0, 0, 640, 960);
        factor = std::min(1.0, StartScreen::fitScale(avail.height() * 0.9, avail.width() * 0.9, StartScreen::DESIGN_HEIGHT,
                                                     StartScreen::DESIGN_WIDTH));
    }
    const QSize size(int(std::lround(StartScreen::DESIGN_WIDTH * factor)), int(std::lround(StartScreen::DESIGN_HEIGHT * factor)));

    Launch::Request request;
    request.links = parser.positionalArguments();
    request.quitAfterFirstPaint = parser.isSet(quitOption);
    request.signInUntilHomeIdle = parser.isSet(signInOption);
    if (parser.isSet(settingsOption))
        request.settingsFile = QFileInfo(parser.value(settingsOption)).absoluteFilePath();

    StartWindow window(size);
    window.setWindowTitle(QStringLiteral("Lintra Teacher"));
    request.window = &window;
    // The app module is loaded on a worker while the window paints its first frame: its
    // mapping and relocations (about 10 ms) then no longer follow that frame. Its static
    // constructors make no objects of the event loop's, so they may run on that thread.
    std::future<LoadedApp> loading = std::async(std::launch::async, loadApp);
    // The font database's first use lists the system's faces (the font configuration is read
    // then), and the default face's first text looks for its fallbacks: done while the app
    // loads, both are ready when the app's first texts ask. The database may be used from any
    // thread; the future waits at the end, before the application object goes. A start that
    // only hands its link over has no texts to show and does not wait for it.
    std::future<void> fonts;
    // A start while the app runs only hands its link over: it shows no window of its own.
    if (request.measuring() || !Launch::instanceAnswers(Launch::instanceName())) {
        QEventLoop firstFrame;
        // Queued: the frame is done once the event loop turns again.
        QObject::connect(&window, &StartWindow::firstPainted, &firstFrame, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(FIRST_FRAME_WAIT_MS, &firstFrame, &QEventLoop::quit);
        window.show();
        fonts = std::async(std::launch::async, [] {
            QFontDatabase::families();
            QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("Ag"));
        });
        firstFrame.exec();
        if (window.closedEarly())
            return 0;
        if (request.quitAfterFirstPaint && window.hasPainted()) {
            Launch::mark("first-paint");
            request.firstPaintMarked = true;
        }
    }

    const LoadedApp loaded = loading.get();
    if (!loaded.entry) {
        std::fprintf(stderr, "lintra-teacher: the app cannot be loaded: %s\n", qPrintable(loaded.error));
        // A measuring run has nobody to close a message box: it would never end.
        if (!request.measuring())
            QMessageBox::critical(
                &window, window.windowTitle(),
                QStringLiteral("The app cannot be started: a part of it is missing or damaged. Please install it again."));
        return 1;
    }
    return loaded.entry(request);
}
