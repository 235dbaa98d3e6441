#include "recorder/VoiceRecorder.h"

#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "platform/Microphone.h"
#include "platform/SoundPlayer.h"
#include "recorder/Mp3Encoder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

VoiceRecorder::VoiceRecorder(Microphone* microphone, SoundPlayer* player, QString storageFolder, QObject* parent)
    : QObject(parent), microphone_(microphone), player_(player), folder_(std::move(storageFolder))
{
    enter(State::Idle, sys(msgkey::sys::recordAnAudio));
}

VoiceRecorder::~VoiceRecorder()
{
    stopMicrophone();
    stopPlayback();
}

QString VoiceRecorder::sys(SysKey key) { return AppConfig::sys(key); }

bool VoiceRecorder::recordEnabled() const
{
    return state_ != State::Recording && state_ != State::Converting && state_ != State::Playing;
}

bool VoiceRecorder::stopEnabled() const
{
    return state_ == State::Recording || state_ == State::Paused || state_ == State::Converting || state_ == State::Playing;
}

bool VoiceRecorder::playEnabled() const
{
    return state_ == State::Ready || state_ == State::Stopped || state_ == State::Finished;
}

bool VoiceRecorder::attachEnabled() const { return playEnabled() || state_ == State::Playing; }

void VoiceRecorder::enter(State state, const QString& status)
{
    state_ = state;
    status_ = status;
    emit changed();
}

void VoiceRecorder::tell(const QString& status)
{
    // The state stays; only the line says why nothing started.
    status_ = status;
    emit changed();
}

void VoiceRecorder::record()
{
    if (!recordEnabled())
        return;
    if (!microphone_ || !microphone_->available()) {
        LogManager::log(QStringLiteral("Microphone Not Supported"));
        return tell(sys(msgkey::sys::microphoneMissing));
    }
    if (microphone_->permissionGranted())
        return startRecording();
    QPointer<VoiceRecorder> self(this);
    microphone_->requestPermission([self](bool granted) {
        if (!self)
            return;
        if (!granted) {
            LogManager::log(QStringLiteral("Microphone Permission Denied"));
            return self->tell(sys(msgkey::sys::microphoneDenied));
        }
        if (self->recordEnabled())
            self->startRecording();
    });
}

void VoiceRecorder::startRecording()
{
    if (state_ == State::Paused)
        return listen();
    stopPlayback();
    writer_ = WavWriter(WavWriter::Settings{SAMPLE_RATE, 16, 1});
    capped_ = false;
    recordingFlag_ = true;
    listen();
}

void VoiceRecorder::pause()
{
    if (state_ != State::Recording)
        return;
    stopMicrophone();
    enter(State::Paused, sys(msgkey::sys::recordingPaused));
}

void VoiceRecorder::listen()
{
    listening_ = true;
    connect(microphone_, &Microphone::samplesReady, this, &VoiceRecorder::takeSamples);
    connect(microphone_, &Microphone::failed, this, [this](const QString& why) {
        LogManager::log(QStringLiteral("microphone stopped: ") + LogManager::shorten(why));
        if (state_ == State::Recording)
            endRecording();
    });
    // In its state before the device starts: a device that fails at once ends it as it should.
    enter(State::Recording, sys(msgkey::sys::recording));
    microphone_->start(SAMPLE_RATE);
}

void VoiceRecorder::takeSamples(const QList<float>& block)
{
    if (!listening_)
        return;
    const qsizetype room = maxSamples_ - writer_.sampleCount();
    const qsizetype n = std::min<qsizetype>(block.size(), std::max<qsizetype>(0, room));
    writer_.append(block.constData(), n);
    if (writer_.sampleCount() >= maxSamples_) {
        capped_ = true;
        LogManager::log(QStringLiteral("recording stopped at its length limit"));
        endRecording();
    }
}

void VoiceRecorder::stopMicrophone()
{
    if (!listening_)
        return;
    listening_ = false;
    if (microphone_) {
        disconnect(microphone_, nullptr, this, nullptr);
        microphone_->stop();
    }
}

void VoiceRecorder::endRecording()
{
    stopMicrophone();
    WavWriter::Result wav = writer_.finish(SAMPLE_RATE, 1);
    if (!wav.ok()) {
        recordingFlag_ = false;
        return enter(State::NoRecording, sys(msgkey::sys::noRecord));
    }
    encoder_ = std::make_unique<Mp3Encoder>();
    connect(encoder_.get(), &Mp3Encoder::progress, this, [this](int done, int total) {
        enter(State::Converting, sys(msgkey::sys::processAudio) + QStringLiteral(": ") + QString::number(done) +
                                     QLatin1Char(' ') + sys(msgkey::sys::of) + QLatin1Char(' ') + QString::number(total) +
                                     QStringLiteral("..."));
    });
    connect(encoder_.get(), &Mp3Encoder::finished, this, &VoiceRecorder::converted);
    connect(encoder_.get(), &Mp3Encoder::failed, this, [this](const QString& why) {
        encoder_.reset();
        recordingFlag_ = false;
        enter(State::EncoderError, sys(msgkey::sys::error) + QStringLiteral(" : ") + why);
    });
    const Mp3Encoder::Start started = encoder_->start(std::move(wav.wav));
    if (!started.started) {
        encoder_.reset();
        recordingFlag_ = false;
        return enter(State::NoRecording, sys(msgkey::sys::noRecord));
    }
    // The status stays as it was until the first progress report.
    enter(State::Converting, status_);
}

void VoiceRecorder::converted(const QByteArray& mp3)
{
    encoder_.reset();
    recordingFlag_ = false;
    const QString folder = QDir(folder_).filePath(QStringLiteral("recorded-audio"));
    const QString path =
        QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".mp3"));
    QSaveFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(mp3) != mp3.size() || !file.commit()) {
        LogManager::log(QStringLiteral("recorded audio not written: ") + LogManager::shorten(file.errorString()));
        // The system's reason ("Unknown error" for a missing folder) goes to the log only.
        return enter(State::EncoderError, sys(msgkey::sys::error) + QStringLiteral(" : ") + sys(msgkey::sys::recordingNotSaved));
    }
    mp3File_ = path;
    enter(State::Ready, capped_ ? sys(msgkey::sys::recordingLimit) : sys(msgkey::sys::audioProcessSuccess));
}

void VoiceRecorder::stop()
{
    if (state_ == State::Recording || state_ == State::Paused)
        return endRecording();
    // Stop during a conversion leaves it to end.
    if (recordingFlag_)
        return;
    if (mp3File_.isEmpty())
        return tell(sys(msgkey::sys::nothingToPlay));
    if (soundPlaying_) {
        stopPlayback();
        enter(State::Stopped, sys(msgkey::sys::audioStopped));
    }
}

void VoiceRecorder::play()
{
    if (mp3File_.isEmpty())
        return tell(sys(msgkey::sys::nothingToPlay));
    if (!playEnabled() || !QFileInfo::exists(mp3File_) || !player_)
        return;
    stopPlayback();
    connect(player_, &SoundPlayer::loaded, this, [this] {
        soundPlaying_ = true;
        player_->play();
        enter(State::Playing, sys(msgkey::sys::audioPlaying));
    });
    connect(player_, &SoundPlayer::ended, this, [this] {
        soundPlaying_ = false;
        disconnect(player_, nullptr, this, nullptr);
        enter(State::Finished, sys(msgkey::sys::audioFinished));
    });
    connect(player_, &SoundPlayer::failed, this, [this](const QString& why) {
        LogManager::log(QStringLiteral("recorded audio not played: ") + LogManager::shorten(why));
        // The play ends here, with why, and the recording can be played or attached again.
        soundPlaying_ = false;
        disconnect(player_, nullptr, this, nullptr);
        enter(State::Ready,
              why == SoundPlayer::NO_OUTPUT ? sys(msgkey::sys::soundOutputMissing) : sys(msgkey::sys::nothingToPlay));
    });
    enter(State::Playing, status_);
    player_->load(QUrl::fromLocalFile(mp3File_));
}

void VoiceRecorder::stopPlayback()
{
    if (!player_)
        return;
    disconnect(player_, nullptr, this, nullptr);
    if (soundPlaying_ || state_ == State::Playing)
        player_->stop();
    soundPlaying_ = false;
}

void VoiceRecorder::attach()
{
    if (mp3File_.isEmpty() || !QFileInfo::exists(mp3File_) || !attachEnabled())
        return;
    stopPlayback();
    emit attached(mp3File_);
    close();
}

void VoiceRecorder::close()
{
    stopPlayback();
    stopMicrophone();
    // Unconverted samples are dropped; a conversion under way is abandoned.
    writer_ = WavWriter(WavWriter::Settings{SAMPLE_RATE, 16, 1});
    encoder_.reset();
    recordingFlag_ = false;
    emit closed();
}
