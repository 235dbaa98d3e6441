// Ten minutes of mono 44.1 kHz speech-like sound (a tone with a slow swell and a little noise)
// encoded to MP3 by the app's encoder (LAME through Mp3Encoder, on its worker thread, with
// progress) and by the `lame` command-line encoder on the same WAV file with the same
// settings (64 kbit/s constant, quality 5, mono), interleaved. Each side's time includes
// what it needs to deliver the MP3 bytes: the app's the queued reports back to the UI
// thread, lame's its start, reading the WAV file and writing the MP3 file.

#include "BenchStats.h"
#include "recorder/Mp3Encoder.h"
#include "recorder/WavWriter.h"
#include "support/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int RATE = 44100;
constexpr int SECONDS = 600;
QByteArray wav;
QString wavPath;
QString mp3Path;

QByteArray tenMinutes()
{
    WavWriter writer(WavWriter::Settings{RATE, 16, 1});
    QList<float> block(RATE);
    QRandomGenerator rng(19);
    for (int s = 0; s < SECONDS; ++s) {
        for (int i = 0; i < RATE; ++i) {
            const double t = double(s) + double(i) / RATE;
            const double swell = 0.5 + 0.4 * std::sin(2 * M_PI * 0.3 * t);
            block[i] = float(swell * 0.6 * std::sin(2 * M_PI * 220 * t) + 0.05 * (rng.generateDouble() - 0.5));
        }
        writer.append(block);
    }
    return writer.finish(RATE).wav;
}

// ms, or -1 when it failed.
double appEncode(qsizetype& bytes)
{
    Mp3Encoder encoder;
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&encoder, &Mp3Encoder::finished, &loop, [&](const QByteArray& mp3) {
        ok = true;
        bytes = mp3.size();
        loop.quit();
    });
    QObject::connect(&encoder, &Mp3Encoder::failed, &loop, [&](const QString&) { loop.quit(); });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    if (!encoder.start(wav).started)
        return -1;
    loop.exec();
    return ok ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

double lameEncode(qsizetype& bytes)
{
    QFile::remove(mp3Path);
    QElapsedTimer clock;
    clock.start();
    QProcess lame;
    lame.start(QStringLiteral("lame"), {QStringLiteral("--silent"), QStringLiteral("--cbr"), QStringLiteral("-b"),
                                        QString::number(Mp3Encoder::BIT_RATE_KBPS), QStringLiteral("-q"), QStringLiteral("5"),
                                        QStringLiteral("-m"), QStringLiteral("m"), wavPath, mp3Path});
    if (!lame.waitForFinished(300000) || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0)
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    bytes = QFileInfo(mp3Path).size();
    return ms;
}

void BM_Mp3TenMinutesMono_AppVsLameCli(benchmark::State& state)
{
    Samples app;
    Samples cli;
    qsizetype appBytes = 0;
    qsizetype cliBytes = 0;
    for (auto _ : state) {
        const double a = appEncode(appBytes);
        const double c = lameEncode(cliBytes);
        if (a < 0 || c < 0) {
            state.SkipWithError(a < 0 ? "the app's encoder failed" : "the lame command failed (is it installed?)");
            return;
        }
        app.add(a);
        cli.add(c);
    }
    state.counters["app_mp3_KiB"] = double(appBytes) / 1024.0;
    state.counters["lame_mp3_KiB"] = double(cliBytes) / 1024.0;
    state.counters["app_x_realtime"] = app.min() > 0 ? SECONDS * 1000.0 / app.min() : 0;
    state.SetLabel(compare(state, "10 min mono to MP3", "mp3", "ms", "app", app, "lame", cli));
}

}  // namespace

BENCHMARK(BM_Mp3TenMinutesMono_AppVsLameCli)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    Sandbox sandbox;
    QCoreApplication qapp(argc, argv);
    wav = tenMinutes();
    wavPath = QDir::home().filePath(QStringLiteral("bench_mp3.wav"));
    mp3Path = QDir::home().filePath(QStringLiteral("bench_mp3.mp3"));
    QFile f(wavPath);
    if (wav.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size())
        return 1;
    f.close();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
