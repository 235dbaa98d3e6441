#include "AudioDevices.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QList>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include <cstring>

namespace {

// Reads the default input as one channel of floats (16-bit input when the device has no
// float format, scaled to -1 to 1).
class MicrophoneWorker : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void start(int rate)
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return emit failed(QStringLiteral("No microphone"));
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Float);
        if (!device.isFormatSupported(format))
            format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return emit failed(QStringLiteral("The microphone cannot record one channel at %1 Hz").arg(rate));
        format_ = format;
        source_ = new QAudioSource(device, format, this);
        source_->setVolume(1.0);
        io_ = source_->start();
        if (!io_)
            return emit failed(QStringLiteral("The microphone could not be started"));
        connect(io_, &QIODevice::readyRead, this, &MicrophoneWorker::read);
        connect(source_, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError)
                emit failed(QStringLiteral("The microphone stopped"));
        });
    }
    Q_INVOKABLE void stop()
    {
        if (!source_)
            return;
        source_->disconnect(this);
        if (io_)
            io_->disconnect(this);
        source_->stop();
        source_->deleteLater();
        source_ = nullptr;
        io_ = nullptr;
    }

signals:
    void samplesReady(const QList<float>& block);
    void failed(const QString& error);

private:
    void read()
    {
        if (!io_)
            return;
        const QByteArray bytes = io_->readAll();
        QList<float> block;
        if (format_.sampleFormat() == QAudioFormat::Float) {
            block.resize(bytes.size() / qsizetype(sizeof(float)));
            std::memcpy(block.data(), bytes.constData(), size_t(block.size()) * sizeof(float));
        } else {
            const qsizetype n = bytes.size() / 2;
            block.resize(n);
            for (qsizetype i = 0; i < n; ++i) {
                qint16 v;
                std::memcpy(&v, bytes.constData() + 2 * i, 2);
                block[i] = float(v) / 32768.0f;
            }
        }
        if (!block.isEmpty())
            emit samplesReady(block);
    }

    QAudioFormat format_;
    QPointer<QAudioSource> source_;
    QPointer<QIODevice> io_;
};

class SoundPlayerWorker : public QObject {
    Q_OBJECT
public:
    SoundPlayerWorker()
    {
        output_ = new QAudioOutput(this);
        player_ = new QMediaPlayer(this);
        player_->setAudioOutput(output_);
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia && !loadedSent_) {
                loadedSent_ = true;
                emit loaded();
            } else if (status == QMediaPlayer::EndOfMedia && playing_) {
                playing_ = false;
                emit ended();
            } else if (status == QMediaPlayer::InvalidMedia) {
                emit failed(QStringLiteral("The sound cannot be played"));
            }
        });
        connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
            emit failed(text.isEmpty() ? QStringLiteral("The sound cannot be played") : text);
        });
    }
    Q_INVOKABLE void load(const QUrl& url)
    {
        loadedSent_ = false;
        // Without an output device the player would play on without ever reaching the end.
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            // SoundPlayer::NO_OUTPUT: the recorder says so in its own words.
            QMetaObject::invokeMethod(
                this, [this] { emit failed(QStringLiteral("No sound output")); }, Qt::QueuedConnection);
            return;
        }
        player_->setSource(url);
    }
    Q_INVOKABLE void play()
    {
        playing_ = true;
        player_->setPosition(0);
        player_->play();
    }
    Q_INVOKABLE void stop()
    {
        playing_ = false;
        player_->stop();
    }

signals:
    void loaded();
    void ended();
    void failed(const QString& error);

private:
    QMediaPlayer* player_;
    QAudioOutput* output_;
    bool loadedSent_ = false;
    bool playing_ = false;
};

}  // namespace

namespace AudioDevices {
bool hasMicrophone() { return !QMediaDevices::defaultAudioInput().isNull(); }
QObject* newMicrophone() { return new MicrophoneWorker; }
QObject* newSoundPlayer() { return new SoundPlayerWorker; }
}  // namespace AudioDevices

#include "AudioDevices.moc"
