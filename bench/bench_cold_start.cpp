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
#include <functional>
#include <memory>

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

// One start in a fresh sandbox: `open` shows the first window and watches what must paint.
int runChild(int argc, char** argv, const std::function<std::unique_ptr<QWidget>(FirstPaint&)>& open)
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    Sandbox box;
    QApplication app(argc, argv);
    box.makeApplicationFolder();
    FirstPaint watch;
    const std::unique_ptr<QWidget> root = open(watch);
    root->show();
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
    const int rc = app.exec();
    return watch.painted ? 0 : (rc ? rc : 3);
}

std::unique_ptr<QWidget> openApp(FirstPaint& watch)
{
    auto root = std::make_unique<TeacherAppQV>(WINDOW);
    QObject::connect(&root->screens(), &ScreenHost::screenAdded, &watch, [&watch](QWidget* screen) {
        if (qobject_cast<LoginView*>(screen))
            screen->installEventFilter(&watch);
    });
    return root;
}

std::unique_ptr<QWidget> openBare(FirstPaint& watch)
{
    auto root = std::make_unique<QWidget>();
    root->resize(WINDOW);
    root->installEventFilter(&watch);
    return root;
}

QString g_self;
double g_app = 0;
double g_bare = 0;

double timeChild(const char* mode, benchmark::State& state)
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

// Times one kind of start per iteration and keeps the mean for the ratio.
void timeStarts(benchmark::State& state, const char* mode, double& mean)
{
    double total = 0;
    for (auto _ : state) {
        const double s = timeChild(mode, state);
        state.SetIterationTime(s);
        total += s;
    }
    mean = total / double(state.iterations());
}

void BM_ColdStartToLoginScreen(benchmark::State& state) { timeStarts(state, "--child-app", g_app); }
void BM_ColdStartBareWindow(benchmark::State& state) { timeStarts(state, "--child-bare", g_bare); }
}  // namespace

BENCHMARK(BM_ColdStartBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ColdStartToLoginScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-app") == 0)
        return runChild(argc, argv, openApp);
    if (argc > 1 && std::strcmp(argv[1], "--child-bare") == 0)
        return runChild(argc, argv, openBare);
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
