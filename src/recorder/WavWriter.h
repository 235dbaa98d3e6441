#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// WAV files of PCM samples, built in memory. Float samples are clamped to -1..1 and turned
// into 16-bit integers as each block arrives, so a recording is held at two bytes a sample.
class WavWriter {
public:
    struct Settings {
        int samplingRate = 44100;
        int sampleBitRate = 16;
        int numOfChannels = 2;
    };
    // The finished file, or why there is none.
    struct Result {
        QByteArray wav;
        QString error;
        bool ok() const { return error.isEmpty(); }
    };
    static constexpr int HEADER_BYTES = 44;
    static constexpr quint16 FORMAT_PCM = 1;

    WavWriter();  // default settings
    explicit WavWriter(Settings settings);

    // 32767 x f truncated toward zero, f clamped to -1..1 (so -1 gives -32767); NaN gives 0.
    static qint16 toPcm16(float f);
    // The 44-byte header for that many bytes of samples.
    static QByteArray header(quint32 dataBytes, const Settings& settings);

    // Appends a block of float samples (input rate and channels as set at finish()).
    void append(const float* samples, qsizetype count);
    void append(const QList<float>& block) { append(block.constData(), block.size()); }
    qsizetype sampleCount() const { return samples_; }
    // Bytes held now: the header's room and the converted samples.
    qsizetype bytesHeld() const { return wav_.size(); }

    // The whole file; the writer is empty afterwards. Fails with "No audio data" without
    // samples and "Sample bit rate not supported" for other than 16 bits; input of another
    // rate or channel count than the output's is not converted and fails too.
    Result finish(int inputRate, int inputChannels = 1);

    // All at once: the WAV of the whole input.
    Result processSamples(const QList<float>& input, int inputRate, int inputChannels = 1);

private:
    Settings settings_;
    QByteArray wav_;
    qsizetype samples_ = 0;
};
