// A 30-second 640 x 480 clip (MPEG-4 video, MP3 sound) converted to MP4 by the app's
// VideoConverter and by the ffmpeg command line with the same arguments
// (VideoConverter::encodeArguments), interleaved, each going first in turn. The app's time runs
// from processConversion to CONVERSION_FINISHED: the encode with its progress reports and log
// read on the event loop, the check of the result's boxes and its rename. The
// command's time runs from its start to its exit, its progress output read and dropped.
//
//   bench_video_convert [--runs=N]    N runs of each side (default 5)

#include "BenchStats.h"
#include "core/util/Paths.h"
#include "support/Sandbox.h"
#include "framework/EventDispatcher.h"
#include "videoconvert/VideoConverter.h"
#include "videoconvert/VideoConverterEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int SECONDS = 30;
// Bounds each wait separately, in milliseconds: making the source, one app conversion and one
// command run may each take up to five minutes before they count as failed.
constexpr int LIMIT_MS = 300000;
int g_runs = 5;
// Both paths are set in main before makeSource runs. The two sides read the same source.
QString sourcePath;
QString cliOutput;

// Draws the clip from ffmpeg's own test pattern and sine generator, so no media file has to be
// supplied. 30 seconds at 30 frames a second makes 900 frames.
bool makeSource()
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin",
                                            "-hide_banner",
                                            "-loglevel",
                                            "error",
                                            "-y",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            QStringLiteral("testsrc2=size=640x480:rate=30:duration=%1").arg(SECONDS),
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            QStringLiteral("sine=frequency=440:duration=%1").arg(SECONDS),
                                            "-c:v",
                                            "mpeg4",
                                            "-q:v",
                                            "4",
                                            "-c:a",
                                            "libmp3lame",
                                            "-shortest",
                                            sourcePath});
    // waitForFinished is also false when the program could not be started. The exit code means
    // something only after a normal exit, so that is tested first; a missing file has size 0 and
    // fails too.
    return ffmpeg.waitForFinished(LIMIT_MS) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0 &&
           QFileInfo(sourcePath).size() > 0;
}

// ms, or -1 when it failed.
double appConvert(qint64& bytes)
{
    VideoConverter converter;
    QEventLoop loop;
    bool ok = false;
    QObject ctx;
    // The listeners are in place before processConversion, so an event sent from inside that call
    // is caught as well.
    EventDispatcher::of(&converter)
        ->listen<VideoConverterEvent>(VideoConverterEvent::CONVERSION_FINISHED, &ctx, [&](const VideoConverterEvent&) {
            ok = true;
            loop.quit();
        });
    EventDispatcher::of(&converter)
        ->listen<VideoConverterEvent>(VideoConverterEvent::CONVERSION_FAILED, &ctx,
                                      [&](const VideoConverterEvent&) { loop.quit(); });
    // On a timeout ok stays false, so the run returns -1 like a reported failure.
    QTimer::singleShot(LIMIT_MS, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    converter.processConversion(sourcePath);
    // A finish reported during processConversion has already called quit, which does nothing to a
    // loop that is not running yet; exec would then sit until the timer fires.
    if (!ok)
        loop.exec();
    // The clock is read before the size is taken and the result deleted, so neither is counted.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    bytes = QFileInfo(converter.output()).size();
    converter.deleteConvertedFile();
    return ok ? ms : -1;
}

double cliConvert(qint64& bytes)
{
    // Done before the clock starts, so the deletion is not timed and the size read later belongs
    // to this run.
    QFile::remove(cliOutput);
    QElapsedTimer clock;
    clock.start();
    QProcess ffmpeg;
    ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    ffmpeg.setStandardErrorFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("ffmpeg"), VideoConverter::encodeArguments(sourcePath, cliOutput));
    if (!ffmpeg.waitForFinished(LIMIT_MS) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    bytes = QFileInfo(cliOutput).size();
    return ms;
}

void BM_VideoConvert_AppVsFfmpegCli(benchmark::State& state)
{
    Samples app;
    Samples cli;
    qint64 appBytes = 0;
    qint64 cliBytes = 0;
    int i = 0;
    for (auto _ : state) {
        double a = 0;
        double c = 0;
        // Run 0 starts with the app, run 1 with the command, and so on; with 5 runs the app leads
        // three times.
        if (i++ % 2) {
            c = cliConvert(cliBytes);
            a = appConvert(appBytes);
        } else {
            a = appConvert(appBytes);
            c = cliConvert(cliBytes);
        }
        // A pair is added only when both sides succeeded, which keeps the two sample sets equally
        // long. One failure ends the benchmark without a comparison label.
        if (a < 0 || c < 0) {
            state.SkipWithError(a < 0 ? "the app's conversion failed" : "the ffmpeg command failed (is it installed?)");
            return;
        }
        app.add(a);
        cli.add(c);
    }
    // Sizes are those of the last run, in MiB: 3145728 bytes shows as 3.0.
    state.counters["app_MiB"] = double(appBytes) / (1 << 20);
    state.counters["ffmpeg_MiB"] = double(cliBytes) / (1 << 20);
    state.SetLabel(compare(state, "30 s 640x480 clip to MP4", "convert", "ms", "app", app, "ffmpeg", cli));
}

}  // namespace

int main(int argc, char** argv)
{
    Sandbox sandbox;
    QCoreApplication qapp(argc, argv);
    // Initialize takes its own flags out of argv first; the run count must then be known before
    // registration, because Iterations fixes it there.
    benchmark::Initialize(&argc, argv);
    g_runs = intArgument(argc, argv, "runs", g_runs);
    sourcePath = QDir::home().filePath(QStringLiteral("bench_clip.avi"));
    cliOutput = QDir::home().filePath(QStringLiteral("bench_clip_cli.mp4"));
    if (!makeSource()) {
        std::fprintf(stderr, "the source clip could not be made (is ffmpeg installed?)\n");
        return 1;
    }
    // Real time is needed because the encoding of the command runs in a child process, whose CPU
    // time this process's clock does not include.
    benchmark::RegisterBenchmark("BM_VideoConvert_AppVsFfmpegCli", BM_VideoConvert_AppVsFfmpegCli)
        ->Iterations(g_runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
