#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <optional>

// Re-encodes one video file into an MP4 file (H.264 high profile, AAC audio) with the
// system's ffmpeg, and reports on its own dispatcher (EventDispatcher::of(converter)):
// CONVERSION_STARTED, CONVERSION_IN_PROGRESS rising to 100, then exactly one of
// CONVERSION_FINISHED (the output exists and probes as a video) or CONVERSION_FAILED (with
// the reason). One converter serves one conversion; its encoder process is released at
// every end. A converter deleted mid-way stops the encoder, deletes the partial output and
// reports nothing more.
class VideoConverter : public QObject {
    Q_OBJECT
public:
    explicit VideoConverter(QObject* parent = nullptr);
    ~VideoConverter() override;

    // The output name for a source: its file name up to the first ".", without the
    // characters file names must not hold, plus ".mp4" ("video.mp4" when nothing is left).
    static QString outputName(const QString& sourcePath);
    // ffmpeg's arguments for a source and an output, in order.
    static QStringList encodeArguments(const QString& source, const QString& output);
    // Percent done from one progress report's time ("HH:MM:SS.xx...") against the duration.
    static std::optional<double> progressOf(const QString& outTime, double durationSeconds);

    // Starts: names the output in the application storage folder, probes the source and
    // encodes it. Ends with one of the two endings, also when called a second time.
    void processConversion(const QString& sourcePath);
    // Stops a conversion under way: CONVERSION_FAILED, the partial output deleted.
    void cancel();
    // Deletes the output file when it exists.
    void deleteConvertedFile();

    QString source() const { return source_; }
    QString output() const { return output_; }
    // The file the encoder writes until the result plays; renamed to output() then.
    QString writing() const { return writing_; }
    double durationSeconds() const { return duration_; }
    double lastProgress() const { return progress_; }
    // Whether an encoder (or probe) process is held.
    bool busy() const { return !process_.isNull(); }

    // The programs and the longest silence of the encoder before it is given up (tests).
    void setPrograms(const QString& ffmpeg, const QString& ffprobe);
    void setIdleLimit(int ms) { idle_.setInterval(ms); }
    static constexpr int IDLE_LIMIT_MS = 60000;

private:
    void probe();
    void encode();
    void readProgress();
    void encodeEnded(int exitCode, QProcess::ExitStatus status);
    void fail(const QString& why);
    void finish();
    void release();
    QProcess* startProcess(const QString& program, const QStringList& args);

    QString ffmpeg_ = QStringLiteral("ffmpeg");
    QString ffprobe_ = QStringLiteral("ffprobe");
    QString source_;
    QString output_;
    QString writing_;
    double duration_ = 0;
    double progress_ = 0;
    bool used_ = false;
    bool ended_ = false;
    QByteArray pending_;
    QByteArray errors_;
    QPointer<QProcess> process_;
    QTimer idle_;
};
