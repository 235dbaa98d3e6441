#include "videoconvert/VideoConverter.h"

#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "core/util/Paths.h"
#include "framework/EventDispatcher.h"
#include "videoconvert/Mp4Video.h"
#include "videoconvert/VideoConverterEvent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// How long a process that has been killed or has ended is waited for, at most.
constexpr int REAP_MS = 3000;
// The encoder's description of its input is this long at most; past it nothing more is
// looked for in its log.
constexpr qsizetype INPUT_DESCRIPTION_LIMIT = 65536;

// Seconds of "HH:MM:SS" with an optional fraction, counted to the hundredth.
std::optional<double> secondsOf(const QString& time)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d{2}):(\\d{2})(?:\\.(\\d{1,2})\\d*)?$"));
    const QRegularExpressionMatch m = form.match(time);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 whole = m.captured(1).toLongLong() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
    const QString fraction = m.captured(4).leftJustified(2, QLatin1Char('0'));
    return double(whole) + fraction.toInt() / 100.0;
}

QString lastLines(const QByteArray& text, int lines = 3)
{
    QStringList all = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (all.size() > lines)
        all.removeFirst();
    return all.join(QStringLiteral(" / ")).trimmed();
}
}  // namespace

VideoConverter::VideoConverter(QObject* parent) : QObject(parent)
{
    idle_.setSingleShot(true);
    idle_.setInterval(IDLE_LIMIT_MS);
    connect(&idle_, &QTimer::timeout, this, [this] { fail(QStringLiteral("the encoder stopped responding")); });
}

VideoConverter::~VideoConverter()
{
    const bool midWay = used_ && !ended_;
    ended_ = true;
    release();
    // Gone mid-way (the app quits): no half-written file is left behind.
    if (midWay && !writing_.isEmpty())
        QFile::remove(writing_);
}

QString VideoConverter::outputName(const QString& sourcePath)
{
    // Manager::getFileNameOnly drops what a file name must not hold; the file name alone
    // keeps any folder of the source out of the output's name.
    QString name = Manager::getFileNameOnly(QFileInfo(sourcePath).fileName());
    name.remove(QRegularExpression(QStringLiteral("[\\s/]")));
    if (name.isEmpty())
        name = QStringLiteral("video");
    return name + QStringLiteral(".mp4");
}

QStringList VideoConverter::encodeArguments(const QString& source, const QString& output)
{
    // The paths go as arguments of their own, never through a shell; both are absolute, so
    // neither can be read as an option.
    return {QStringLiteral("-nostdin"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-y"),
            QStringLiteral("-i"),
            source,
            QStringLiteral("-codec:v"),
            QStringLiteral("libx264"),
            QStringLiteral("-profile:v"),
            QStringLiteral("high"),
            QStringLiteral("-preset"),
            QStringLiteral("superfast"),
            QStringLiteral("-crf"),
            QStringLiteral("24"),
            QStringLiteral("-codec:a"),
            QStringLiteral("aac"),
            QStringLiteral("-b:a"),
            QStringLiteral("32k"),
            QStringLiteral("-progress"),
            QStringLiteral("pipe:1"),
            QStringLiteral("-nostats"),
            output};
}

std::optional<double> VideoConverter::progressOf(const QString& outTime, double durationSeconds)
{
    const auto seconds = secondsOf(outTime.trimmed());
    if (!seconds || durationSeconds <= 0)
        return std::nullopt;
    return std::clamp(*seconds / durationSeconds * 100.0, 0.0, 100.0);
}

std::optional<double> VideoConverter::durationFromLog(const QString& line)
{
    // The input's own line is indented and has the colon right after the word; a tag of
    // the file named "duration" is padded before its colon.
    static const QRegularExpression form(QStringLiteral("^\\s+Duration: ([^,]+),"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    const auto seconds = secondsOf(m.captured(1));
    return seconds && *seconds > 0 ? seconds : std::nullopt;
}

void VideoConverter::processConversion(const QString& sourcePath)
{
    if (used_) {
        EventDispatcher::of(this)->dispatch(VideoConverterEvent(VideoConverterEvent::CONVERSION_FAILED, sourcePath, {}, progress_,
                                                                QStringLiteral("this converter has been used")));
        return;
    }
    used_ = true;
    source_ = QFileInfo(sourcePath).absoluteFilePath();
    const QString folder = Paths::applicationStorage();
    QDir().mkpath(folder);
    output_ = QDir(folder).filePath(outputName(sourcePath));
    // The encoder writes beside the output and the file takes the output's name only once it
    // plays: a failure never touches an earlier file of that name. Output names hold no ".",
    // so this name is never another conversion's output.
    writing_ = output_.chopped(4) + QStringLiteral(".part.mp4");
    if (!QFileInfo(source_).isFile())
        return fail(QStringLiteral("the video file does not exist"));
    // An MP4 already in the storage folder would be its own output: ffmpeg refuses that, and
    // the clean-up of a failure must never take the source with it.
    if (QFileInfo(output_).canonicalFilePath() == QFileInfo(source_).canonicalFilePath() ||
        QFileInfo(writing_).canonicalFilePath() == QFileInfo(source_).canonicalFilePath()) {
        output_.clear();
        writing_.clear();
        return fail(QStringLiteral("the converted file would replace its source"));
    }
    // No separate probe of the source: the encoder describes its input before it encodes,
    // duration included, and a prober's start would cost about as much as that reading.
    encode();
}

QProcess* VideoConverter::startProcess(const QString& program, const QStringList& args)
{
    auto* p = new QProcess(this);
    process_ = p;
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && p == process_)
            fail(QStringLiteral("the encoder could not be started: ") + p->errorString());
    });
    idle_.start();
    p->start(program, args);
    return p;
}

void VideoConverter::encode()
{
    release();
    pending_.clear();
    errors_.clear();
    QProcess* p = startProcess(ffmpeg_, encodeArguments(source_, writing_));
    connect(p, &QProcess::started, this, [this] {
        EventDispatcher::of(this)->dispatch(VideoConverterEvent(VideoConverterEvent::CONVERSION_STARTED, source_));
    });
    connect(p, &QProcess::readyReadStandardOutput, this, &VideoConverter::readProgress);
    connect(p, &QProcess::readyReadStandardError, this, &VideoConverter::readLog);
    connect(p, &QProcess::finished, this, &VideoConverter::encodeEnded);
}

void VideoConverter::readLog()
{
    if (!process_)
        return;
    idle_.start();
    const QByteArray chunk = process_->readAllStandardError();
    // Only the last lines are kept for the failure text.
    errors_ += chunk;
    if (errors_.size() > 8192)
        errors_ = errors_.right(4096);
    if (inputDescribed_)
        return;
    logPending_ += chunk;
    qsizetype nl;
    while (!inputDescribed_ && (nl = logPending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(logPending_.left(nl));
        logPending_.remove(0, nl + 1);
        // The first duration line is the input's; the output's description has none.
        if (line.trimmed().startsWith(QLatin1String("Duration:"))) {
            inputDescribed_ = true;
            if (const auto d = durationFromLog(line)) {
                duration_ = *d;
                report(endReported_ ? std::optional<double>(100.0) : progressOf(outTime_, duration_));
            }
        } else if (line.startsWith(QLatin1String("Output #")) || line.startsWith(QLatin1String("Stream mapping:"))) {
            inputDescribed_ = true;
        }
    }
    if (logPending_.size() > INPUT_DESCRIPTION_LIMIT)
        inputDescribed_ = true;
    if (inputDescribed_)
        logPending_.clear();
}

void VideoConverter::report(std::optional<double> at)
{
    // A listener may have cancelled at the report before; nothing follows an ending.
    if (!ended_ && at && *at > progress_) {
        progress_ = *at;
        EventDispatcher::of(this)->dispatch(
            VideoConverterEvent(VideoConverterEvent::CONVERSION_IN_PROGRESS, source_, {}, progress_));
    }
}

void VideoConverter::readProgress()
{
    if (!process_)
        return;
    idle_.start();
    pending_ += process_->readAllStandardOutput();
    qsizetype nl;
    while ((nl = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(pending_.left(nl)).trimmed();
        pending_.remove(0, nl + 1);
        if (line.startsWith(QLatin1String("out_time="))) {
            outTime_ = line.mid(9);
            report(progressOf(outTime_, duration_));
        } else if (line == QLatin1String("progress=end")) {
            endReported_ = true;
            if (duration_ > 0)
                report(100.0);
        }
    }
}

void VideoConverter::encodeEnded(int exitCode, QProcess::ExitStatus status)
{
    if (ended_)
        return;
    readLog();
    readProgress();
    // A listener of the last reports may have cancelled.
    if (ended_)
        return;
    if (status != QProcess::NormalExit || exitCode != 0) {
        const QString why = lastLines(errors_);
        return fail(QStringLiteral("the video could not be converted: ") +
                    (why.isEmpty() ? QStringLiteral("the encoder ended with code %1").arg(exitCode) : why));
    }
    if (!QFileInfo(writing_).isFile() || QFileInfo(writing_).size() == 0)
        return fail(QStringLiteral("the encoder ended without an output file"));
    // The output must be a whole MP4 file with an H.264 video track. Its boxes are read here
    // rather than by a prober process, whose start alone outlasts the reading many times.
    release();
    if (!Mp4Video::holdsH264(writing_))
        return fail(QStringLiteral("the converted file cannot be played"));
    QFile::remove(output_);
    if (!QFile::rename(writing_, output_))
        return fail(QStringLiteral("the converted file could not be put in place"));
    finish();
}

void VideoConverter::finish()
{
    ended_ = true;
    release();
    EventDispatcher::of(this)->dispatch(
        VideoConverterEvent(VideoConverterEvent::CONVERSION_FINISHED, source_, output_, progress_));
}

void VideoConverter::cancel()
{
    if (used_ && !ended_)
        fail(QStringLiteral("the conversion was cancelled"));
}

void VideoConverter::fail(const QString& why)
{
    if (ended_)
        return;
    ended_ = true;
    release();
    // A partial output is of no use to anyone; a file of the output's name from before is
    // not this conversion's and stays.
    if (!writing_.isEmpty())
        QFile::remove(writing_);
    LogManager::log(QStringLiteral("video conversion failed: ") + LogManager::shorten(why));
    EventDispatcher::of(this)->dispatch(VideoConverterEvent(VideoConverterEvent::CONVERSION_FAILED, source_, {}, progress_, why));
}

void VideoConverter::release()
{
    idle_.stop();
    QProcess* p = process_;
    process_.clear();
    if (!p)
        return;
    p->disconnect(this);
    if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(REAP_MS);
    }
    p->deleteLater();
}

void VideoConverter::deleteConvertedFile()
{
    if (!output_.isEmpty() && QFileInfo::exists(output_))
        QFile::remove(output_);
}
