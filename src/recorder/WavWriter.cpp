#include "recorder/WavWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Samples are converted in chunks of this many through one small buffer.
constexpr qsizetype CHUNK = 4096;

void put32(char* at, quint32 v) { qToLittleEndian<quint32>(v, at); }
void put16(char* at, quint16 v) { qToLittleEndian<quint16>(v, at); }
// A chunk's four-letter name, without the string's terminating zero.
void putTag(char* at, const char (&tag)[5]) { std::copy_n(tag, 4, at); }
}  // namespace

WavWriter::WavWriter() : WavWriter(Settings()) {}

WavWriter::WavWriter(Settings settings) : settings_(settings) { wav_ = QByteArray(HEADER_BYTES, '\0'); }

qint16 WavWriter::toPcm16(float f)
{
    if (std::isnan(f))
        return 0;
    const float clamped = std::clamp(f, -1.0f, 1.0f);
    return qint16(std::trunc(32767.0f * clamped));
}

QByteArray WavWriter::header(quint32 dataBytes, const Settings& s)
{
    QByteArray h(HEADER_BYTES, '\0');
    char* d = h.data();
    const quint16 frame = quint16(s.numOfChannels * s.sampleBitRate / 8);
    putTag(d, "RIFF");
    put32(d + 4, 36 + dataBytes);
    putTag(d + 8, "WAVE");
    putTag(d + 12, "fmt ");
    put32(d + 16, 16);
    put16(d + 20, FORMAT_PCM);
    put16(d + 22, quint16(s.numOfChannels));
    put32(d + 24, quint32(s.samplingRate));
    put32(d + 28, quint32(s.samplingRate) * frame);
    put16(d + 32, frame);
    put16(d + 34, quint16(s.sampleBitRate));
    putTag(d + 36, "data");
    put32(d + 40, dataBytes);
    return h;
}

void WavWriter::append(const float* samples, qsizetype count)
{
    char chunk[CHUNK * 2];
    for (qsizetype start = 0; start < count; start += CHUNK) {
        const qsizetype n = std::min(CHUNK, count - start);
        for (qsizetype i = 0; i < n; ++i)
            qToLittleEndian<qint16>(toPcm16(samples[start + i]), chunk + 2 * i);
        wav_.append(chunk, n * 2);
    }
    samples_ += count;
}

WavWriter::Result WavWriter::finish(int inputRate, int inputChannels)
{
    if (samples_ == 0)
        return {{}, QStringLiteral("No audio data")};
    if (settings_.sampleBitRate != 16)
        return {{}, QStringLiteral("Sample bit rate not supported")};
    if (inputRate != settings_.samplingRate || inputChannels != settings_.numOfChannels)
        return {{}, QStringLiteral("Sample rate or channel conversion not supported")};
    const qint64 dataBytes = qint64(samples_) * 2;
    if (dataBytes > qint64(0xFFFFFFFFu) - 36)
        return {{}, QStringLiteral("Recording too long for a WAV file")};
    const QByteArray h = header(quint32(dataBytes), settings_);
    std::memcpy(wav_.data(), h.constData(), HEADER_BYTES);
    Result r{std::move(wav_), {}};
    wav_ = QByteArray(HEADER_BYTES, '\0');
    samples_ = 0;
    return r;
}

WavWriter::Result WavWriter::processSamples(const QList<float>& input, int inputRate, int inputChannels)
{
    append(input);
    return finish(inputRate, inputChannels);
}
