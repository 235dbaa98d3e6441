// A 120 MiB file uploaded by an upload job (a multipart POST streamed from the file) and by
// `curl -F` to the same server, interleaved, each going first in turn. curl sends `-H 'Expect:'`:
// the job does not ask the server before sending its body, so neither does curl (the demo server
// would answer "100 Continue" at once, as a real one does, but the question costs a round trip). The server is the demo server in its own process,
// so that what it buffers does not count here. Besides the times, the job's peak resident
// memory above what the process held before is reported: streaming keeps it flat.

#include "BenchMedia.h"
#include "BenchStats.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/net/InternetConnManager.h"
#include "support/Sandbox.h"
#include "support/fakes/FakeUrlMonitor.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 FILE_SIZE = MyConstants::MAX_UPLOAD_LIMIT;  // 120 MiB
constexpr quint16 PORT = 8815;
QString filePath;
QString endpoint;

bool writeFile()
{
    QFile f(filePath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    auto* rng = QRandomGenerator::global();
    for (qint64 done = 0; done < FILE_SIZE; done += block.size()) {
        rng->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        f.write(block.constData(), std::min<qint64>(block.size(), FILE_SIZE - done));
    }
    return f.size() == FILE_SIZE;
}

// One upload by a job; the time in ms, or -1 when it failed. peakKb: growth of the peak.
double jobUpload(qint64& peakKb)
{
    BackgroundProcess job(MyConstants::MOD_GALLERY);
    Attachment file = Attachment::fromDeviceFile(1, QFileInfo(filePath));
    job.uploadLists = {file};
    job.otherParams.dcodeId = QStringLiteral("DEMO01");
    QEventLoop loop;
    bool ok = false;
    QObject ctx;
    job.listen<BackgroundProcessEvent>(BackgroundProcessEvent::UPLOAD_DONE, &ctx, [&](const BackgroundProcessEvent&) {
        ok = true;
        loop.quit();
    });
    job.listen<BackgroundProcessEvent>(BackgroundProcessEvent::PROCESS_FAILED, &ctx, [&](const BackgroundProcessEvent&) {
        loop.quit();
    });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);  // bounded
    resetPeak();
    const qint64 before = statusKb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    job.initiate();
    loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    peakKb = statusKb("VmHWM:") - before;
    return ok ? ms : -1;
}

double curlUpload()
{
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                        QStringLiteral("-H"), QStringLiteral("Expect:"),
                                        QStringLiteral("-F"), QStringLiteral("action=uploadProcess"),
                                        QStringLiteral("-F"), QStringLiteral("fileName=bench_gallery_1.bin"),
                                        QStringLiteral("-F"), QStringLiteral("dcodeId=DEMO01"),
                                        QStringLiteral("-F"), QStringLiteral("file=@") + filePath, endpoint});
    if (!curl.waitForFinished(300000) || curl.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_Upload120MiB_JobVsCurl(benchmark::State& state)
{
    Samples job;
    Samples curl;
    qint64 worstPeakKb = 0;
    int i = 0;
    for (auto _ : state) {
        qint64 peak = 0;
        double j = 0;
        double c = 0;
        if (i++ % 2) {
            c = curlUpload();
            j = jobUpload(peak);
        } else {
            j = jobUpload(peak);
            c = curlUpload();
        }
        if (j < 0 || c < 0) {
            state.SkipWithError("an upload failed");
            return;
        }
        job.add(j);
        curl.add(c);
        worstPeakKb = std::max(worstPeakKb, peak);
    }
    state.counters["peak_rss_growth_MiB"] = double(worstPeakKb) / 1024.0;
    state.counters["job_MiB_per_s"] = job.min() > 0 ? 120.0 / (job.min() / 1000.0) : 0;
    state.SetLabel(compare(state, "120 MiB upload", "upload", "ms", "job", job, "curl", curl) +
                   " | peak RSS growth " + std::to_string(worstPeakKb / 1024) + " MiB");
}

bool waitForServer()
{
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), PORT);
        if (s.waitForConnected(100))
            return true;
        QEventLoop l;
        QTimer::singleShot(50, &l, &QEventLoop::quit);
        l.exec();
    }
    return false;
}

}  // namespace

BENCHMARK(BM_Upload120MiB_JobVsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Sandbox sandbox;
    QApplication app(argc, argv);
    QProcess server;
    server.setProgram(QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-devserver"));
    server.setArguments({QStringLiteral("--port"), QString::number(PORT), QStringLiteral("--fixtures"),
                         QStringLiteral(LINTRA_BUILD_DIR "/bin/devserver/fixtures")});
    server.setStandardOutputFile(QProcess::nullDevice());
    server.start();
    if (!server.waitForStarted(10000) || !waitForServer()) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(PORT);
    sandbox.makeApplicationFolder(base);
    if (!AppConfig::loadNow())
        return 1;
    endpoint = AppConfig::requestURL();
    FakeUrlMonitor monitor(true);
    InternetConnManager::setUrlMonitor(&monitor);
    filePath = QDir::home().filePath(QStringLiteral("bench_upload.bin"));
    if (!writeFile())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InternetConnManager::setUrlMonitor(nullptr);
    server.kill();
    server.waitForFinished(5000);
    return 0;
}
