// A 120 MiB file uploaded by an upload job (a multipart POST streamed from the file) and by
// `curl -F` to the same server, interleaved, each going first in turn. curl sends `-H 'Expect:'`:
// the job does not ask the server before sending its body, so neither does curl (the demo server
// would answer "100 Continue" at once, as a real one does, but the question costs a round trip). The server is the demo server in its own process,
// so that what it buffers does not count here. Besides the times, the job's peak resident
// memory above what the process held before is reported: streaming keeps it flat.
// The CPU time each side used (the job: this process, all its threads; curl: the child) and
// the job's context switches show where its time goes besides the wire.
// `bench_upload [--runs=N] [--port=P]` (6 runs of each side by default; the demo server on
// port 8815 unless told).

#include "BenchMain.h"
#include "BenchMedia.h"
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

#include <sys/resource.h>

namespace {

constexpr qint64 FILE_SIZE = MyConstants::MAX_UPLOAD_LIMIT;  // 120 MiB
quint16 port = 8815;
QString filePath;
QString endpoint;
int runs = 6;
std::vector<std::string> summary;

struct Usage {
    double cpuMs = 0;
    long switches = 0;
};

Usage usage(int who)
{
    rusage u{};
    getrusage(who, &u);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {ms(u.ru_utime) + ms(u.ru_stime), u.ru_nvcsw + u.ru_nivcsw};
}

Usage since(const Usage& before, int who)
{
    const Usage now = usage(who);
    return {now.cpuMs - before.cpuMs, now.switches - before.switches};
}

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
double jobUpload(qint64& peakKb, Usage& used)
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
    job.listen<BackgroundProcessEvent>(BackgroundProcessEvent::PROCESS_FAILED, &ctx,
                                       [&](const BackgroundProcessEvent&) { loop.quit(); });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);  // bounded
    resetPeak();
    const qint64 before = statusKb("VmRSS:");
    const Usage start = usage(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    job.initiate();
    loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    used = since(start, RUSAGE_SELF);
    peakKb = statusKb("VmHWM:") - before;
    return ok ? ms : -1;
}

double curlUpload(Usage& used)
{
    const Usage start = usage(RUSAGE_CHILDREN);
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                QStringLiteral("-H"), QStringLiteral("Expect:"), QStringLiteral("-F"), QStringLiteral("action=uploadProcess"),
                QStringLiteral("-F"), QStringLiteral("fileName=bench_gallery_1.bin"), QStringLiteral("-F"),
                QStringLiteral("dcodeId=DEMO01"), QStringLiteral("-F"), QStringLiteral("file=@") + filePath, endpoint});
    if (!curl.waitForFinished(300000) || curl.exitCode() != 0)
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    used = since(start, RUSAGE_CHILDREN);
    return ms;
}

void BM_Upload120MiB_JobVsCurl(benchmark::State& state)
{
    Samples job;
    Samples curl;
    Samples jobCpu;
    Samples curlCpu;
    Samples jobSwitches;
    qint64 worstPeakKb = 0;
    int turn = 0;
    for (auto _ : state) {
        qint64 peak = 0;
        double j = 0;
        double c = 0;
        Usage jobUsed;
        Usage curlUsed;
        inTurns(
            turn, [&] { j = jobUpload(peak, jobUsed); }, [&] { c = curlUpload(curlUsed); });
        if (j < 0 || c < 0) {
            state.SkipWithError("an upload failed");
            return;
        }
        job.add(j);
        curl.add(c);
        worstPeakKb = std::max(worstPeakKb, peak);
        jobCpu.add(jobUsed.cpuMs);
        curlCpu.add(curlUsed.cpuMs);
        jobSwitches.add(double(jobUsed.switches));
    }
    state.counters["peak_rss_growth_MiB"] = double(worstPeakKb) / 1024.0;
    state.counters["job_MiB_per_s"] = job.min() > 0 ? 120.0 / (job.min() / 1000.0) : 0;
    const std::string line = compare(state, "120 MiB upload", "upload", "ms", "job", job, "curl", curl) + " | peak RSS growth " +
                             std::to_string(worstPeakKb / 1024) + " MiB | CPU median job " +
                             std::to_string(int(jobCpu.median())) + " ms, curl " + std::to_string(int(curlCpu.median())) +
                             " ms | job context switches median " + std::to_string(long(jobSwitches.median()));
    state.counters["cpu_job_median_ms"] = jobCpu.median();
    state.counters["cpu_curl_median_ms"] = curlCpu.median();
    state.counters["job_context_switches_median"] = jobSwitches.median();
    state.SetLabel(line);
    summary.push_back(line);
}

bool waitForServer()
{
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (s.waitForConnected(100))
            return true;
        QEventLoop l;
        QTimer::singleShot(50, &l, &QEventLoop::quit);
        l.exec();
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    port = quint16(intArgument(argc, argv, "port", port));
    Sandbox sandbox;
    QApplication app(argc, argv);
    QProcess server;
    server.setProgram(QStringLiteral(LINTRA_BUILD_DIR "/bin/lintra-devserver"));
    server.setArguments({QStringLiteral("--port"), QString::number(port), QStringLiteral("--fixtures"),
                         QStringLiteral(LINTRA_BUILD_DIR "/bin/devserver/fixtures")});
    server.setStandardOutputFile(QProcess::nullDevice());
    server.start();
    if (!server.waitForStarted(10000) || !waitForServer()) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    sandbox.makeApplicationFolder(base);
    if (!AppConfig::loadNow())
        return 1;
    endpoint = AppConfig::requestURL();
    FakeUrlMonitor monitor(true);
    InternetConnManager::setUrlMonitor(&monitor);
    filePath = QDir::home().filePath(QStringLiteral("bench_upload.bin"));
    if (!writeFile())
        return 1;
    const int code = runBenchmarks(argc, argv, runs, summary, {{"BM_Upload120MiB_JobVsCurl", BM_Upload120MiB_JobVsCurl}});
    InternetConnManager::setUrlMonitor(nullptr);
    server.kill();
    server.waitForFinished(5000);
    return code;
}
