#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

class QThread;

// Encodes a 16-bit PCM WAV file held in memory into MP3 (LAME, constant bit rate, with the
// LAME tag so that decoders drop the encoder's delay and padding) on a worker thread of its
// own. Reports on the thread that started it: progress() after each second of sound, then
// exactly one of finished() or failed(). Deleted mid-way, it stops the work and reports
// nothing more.
class Mp3Encoder : public QObject {
    Q_OBJECT
public:
    explicit Mp3Encoder(QObject* parent = nullptr);
    ~Mp3Encoder() override;

    // The format of a WAV file this encoder takes.
    struct Pcm {
        int rate = 0;
        int channels = 0;
        qsizetype dataOffset = 0;
        qsizetype dataBytes = 0;
    };
    // The format, or the reason when the bytes are not a 16-bit PCM WAV of one or two channels.
    struct WavInfo {
        std::optional<Pcm> pcm;
        QString error;
    };
    static WavInfo readWav(const QByteArray& wav);

    // Starts encoding; false with the reason (and no signal) when it cannot start: the bytes
    // are not such a WAV, or an encoding is already under way.
    struct Start {
        bool started;
        QString error;
    };
    Start start(QByteArray wav);
    bool running() const { return thread_ != nullptr; }

    static constexpr int BIT_RATE_KBPS = 64;

signals:
    void progress(int done, int total);
    void finished(const QByteArray& mp3);
    void failed(const QString& error);

private:
    void join();

    QThread* thread_ = nullptr;
    std::atomic_bool cancel_{false};
};
