#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <optional>

// Re-encodes one video file into an MP4 file (H.264 high profile, AAC audio) with the
// system's ffmpeg, and reports on its own dispatcher (EventDispatcher::of(converter)):
// CONVERSION_STARTED, CONVERSION_IN_PROGRESS rising to 100, then exactly one of
// CONVERSION_FINISHED (the output exists and holds an H.264 video track) or CONVERSION_FAILED
// (with the reason). The encoder is the only process run: it reports the source's duration
// itself, and the output's boxes are read in place. One converter serves one conversion; its
// encoder process is released at every end. A converter deleted mid-way stops the encoder,
// deletes the partial output and reports nothing more.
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
    // The source's duration in seconds from a line of the encoder's log, the one that
    // describes its input ("  Duration: 00:01:02.50, start: ..."); nullopt for any other line
    // and for an unknown duration ("Duration: N/A").
    static std::optional<double> durationFromLog(const QString& line);

    // Starts: names the output in the application storage folder and encodes the source.
    // Ends with one of the two endings, also when called a second time.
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
    // Whether an encoder process is held.
    bool busy() const { return !process_.isNull(); }

    // The encoder program and its longest silence before it is given up (tests).
    void setEncoder(const QString& ffmpeg) { ffmpeg_ = ffmpeg; }
    void setIdleLimit(int ms) { idle_.setInterval(ms); }
    static constexpr int IDLE_LIMIT_MS = 60000;

private:
    void encode();
    void readProgress();
    void readLog();
    void report(std::optional<double> at);
    void encodeEnded(int exitCode, QProcess::ExitStatus status);
    void fail(const QString& why);
    void finish();
    void release();
    QProcess* startProcess(const QString& program, const QStringList& args);

    QString ffmpeg_ = QStringLiteral("ffmpeg");
    QString source_;
    QString output_;
    QString writing_;
    double duration_ = 0;
    double progress_ = 0;
    bool used_ = false;
    bool ended_ = false;
    QByteArray pending_;
    QByteArray logPending_;
    QByteArray errors_;
    // The latest progress report, kept until the duration is known: the two come on
    // different pipes and may be read in either order.
    QString outTime_;
    bool endReported_ = false;
    bool inputDescribed_ = false;
    QPointer<QProcess> process_;
    QTimer idle_;
};
