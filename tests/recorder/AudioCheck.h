#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <cmath>
#include <optional>

// Decoding back what the recorder wrote, with the system's ffmpeg.
namespace AudioCheck {

// The file decoded to 16-bit mono samples at 44100 Hz; nullopt when ffmpeg cannot read it.
inline std::optional<QByteArray> decode(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-ar", "44100", "-"});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(3000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// Seconds of sound in the file, by its decoded samples; -1 when it cannot be decoded.
inline double decodedSeconds(const QString& path)
{
    const auto pcm = decode(path);
    if (!pcm)
        return -1.0;
    const qsizetype samples = pcm->size() / 2;  // 16-bit mono
    return double(samples) / 44100.0;
}

// A tone of that many samples at 44100 Hz.
inline QList<float> tone(qsizetype samples, double hz = 440, float level = 0.5f)
{
    QList<float> out(samples);
    for (qsizetype i = 0; i < samples; ++i)
        out[i] = level * float(std::sin(2 * M_PI * hz * double(i) / 44100.0));
    return out;
}

}  // namespace AudioCheck
