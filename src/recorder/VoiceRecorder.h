#pragma once

#include "core/config/MessageKeys.h"
#include "recorder/WavWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Microphone;
class Mp3Encoder;
class SoundPlayer;

// What the voice recording popup does, without its widgets: records the microphone into a
// WAV in memory (16-bit as the blocks arrive), encodes it to an MP3 file under
// <folder>/recorded-audio, plays it back and hands it on. Each state decides the status text
// and which of the four buttons act.
class VoiceRecorder : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Recording, Converting, Ready, Playing, Stopped, Finished, NoRecording, EncoderError, Paused };
    Q_ENUM(State)

    static constexpr int SAMPLE_RATE = 44100;
    // The longest recording; at the limit it stops and is converted as if Stop were tapped.
    static constexpr int MAX_SECONDS = 600;

    // The devices are not owned; `storageFolder` is the application storage folder.
    VoiceRecorder(Microphone* microphone, SoundPlayer* player, QString storageFolder, QObject* parent = nullptr);
    ~VoiceRecorder() override;

    // Record also resumes a paused recording: the new samples follow the ones taken.
    void record();
    // While recording: the microphone is let go and the samples taken are kept.
    void pause();
    void stop();
    void play();
    void attach();
    void close();

    State state() const { return state_; }
    QString statusText() const { return status_; }
    bool recordEnabled() const;
    bool pauseEnabled() const { return state_ == State::Recording; }
    bool stopEnabled() const;
    bool playEnabled() const;
    bool attachEnabled() const;
    // Set from the start of a recording until its conversion ends.
    bool isRecording() const { return recordingFlag_; }
    // The MP3 file written last; empty before the first.
    QString mp3File() const { return mp3File_; }
    // Samples taken in the recording under way, and the bytes they are held in.
    qsizetype recordedSamples() const { return writer_.sampleCount(); }
    qsizetype bytesHeld() const { return writer_.bytesHeld(); }
    bool capped() const { return capped_; }

    void setMaxSeconds(int seconds) { maxSamples_ = qsizetype(seconds) * SAMPLE_RATE; }

signals:
    void changed();
    // Attach with the MP3 file; the popup closes next.
    void attached(const QString& path);
    void closed();

private:
    void startRecording();
    void listen();
    void takeSamples(const QList<float>& block);
    void endRecording();
    void converted(const QByteArray& mp3);
    void enter(State state, const QString& status);
    void tell(const QString& status);
    void stopPlayback();
    void stopMicrophone();
    static QString sys(SysKey key);

    QPointer<Microphone> microphone_;
    QPointer<SoundPlayer> player_;
    QString folder_;
    WavWriter writer_{WavWriter::Settings{SAMPLE_RATE, 16, 1}};
    std::unique_ptr<Mp3Encoder> encoder_;
    State state_ = State::Idle;
    QString status_;
    QString mp3File_;
    bool recordingFlag_ = false;
    bool listening_ = false;
    bool soundPlaying_ = false;
    bool capped_ = false;
    qsizetype maxSamples_ = qsizetype(MAX_SECONDS) * SAMPLE_RATE;
};
