// Cold start: from starting the process to the first painted login screen, against a bare Qt
// Widgets window opened the same way (same size, shown, first paint). Each iteration starts a
// fresh process in a fresh sandbox (no stored credentials, new databases), so nothing is warm
// but the operating system's file cache.
//
//   bench_cold_start                  runs both and prints the ratio
//   bench_cold_start --child-app      one start of the app (used by the benchmark)
//   bench_cold_start --child-bare     one bare window (used by the benchmark)

#include "account/LoginView.h"
#include "framework/ScreenHost.h"
#include "shell/TeacherAppQV.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {
const QSize WINDOW(640, 960);

// Quits the application after the first paint of the watched widget.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
};

int childApp(int argc, char** argv)
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    Sandbox box;
    QApplication app(argc, argv);
    box.makeApplicationFolder();
    FirstPaint watch;
    TeacherAppQV root(WINDOW);
    QObject::connect(&root.screens(), &ScreenHost::screenAdded, &watch, [&watch](QWidget* screen) {
        if (qobject_cast<LoginView*>(screen))
            screen->installEventFilter(&watch);
    });
    root.show();
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
    const int rc = app.exec();
    return watch.painted ? 0 : (rc ? rc : 3);
}

int childBare(int argc, char** argv)
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    Sandbox box;
    QApplication app(argc, argv);
    box.makeApplicationFolder();
    FirstPaint watch;
    QWidget root;
    root.resize(WINDOW);
    root.installEventFilter(&watch);
    root.show();
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
    const int rc = app.exec();
    return watch.painted ? 0 : (rc ? rc : 3);
}

QString g_self;
double g_app = 0;
double g_bare = 0;

double runChild(const char* mode, benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(g_self, {QString::fromLatin1(mode)});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        state.SkipWithError("the child did not paint its first screen");
        return 0;
    }
    return timer.nsecsElapsed() / 1e9;
}

void BM_ColdStartToLoginScreen(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const double s = runChild("--child-app", state);
        state.SetIterationTime(s);
        total += s;
    }
    g_app = total / double(state.iterations());
}

void BM_ColdStartBareWindow(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const double s = runChild("--child-bare", state);
        state.SetIterationTime(s);
        total += s;
    }
    g_bare = total / double(state.iterations());
}
}  // namespace

BENCHMARK(BM_ColdStartBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ColdStartToLoginScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-app") == 0)
        return childApp(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child-bare") == 0)
        return childBare(argc, argv);
    {
        QCoreApplication probe(argc, argv);
        g_self = QCoreApplication::applicationFilePath();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_app > 0 && g_bare > 0)
        std::printf("cold start to the login screen: %.1f ms, bare window: %.1f ms, ratio %.2f\n", g_app * 1e3,
                    g_bare * 1e3, g_app / g_bare);
    return 0;
}
