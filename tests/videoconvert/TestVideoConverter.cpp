/*
 * Checks video conversion from its text rules up to whole runs. Tables feed the functions for the
 * output name, the progress and the duration; the MP4 reader gets files made by ffmpeg; and whole
 * conversions run on generated clips, with the real encoder or with a shell script put in its
 * place. For a run, a test sets the encoder first, attaches its listeners next, calls
 * processConversion and then waits for the one ending. The suite needs ffmpeg with libx264,
 * ffprobe and /bin/sh, and converted files land in the application storage folder.
 */
#include "core/util/Paths.h"
#include "framework/EventDispatcher.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "videoconvert/Mp4Video.h"
#include "videoconvert/VideoConverter.h"
#include "videoconvert/VideoConverterEvent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Runs a program to its end (bounded); its standard output, or nullopt when it failed.
std::optional<QString> run(const QString& program, const QStringList& args)
{
    QProcess p;
    // The arguments go to the program as a list, without a shell, so paths with blanks or quotes
    // need no escaping.
    p.start(program, args);
    // This is false for a program that could not be started as well as for one that ran past two
    // minutes, so both give nullopt.
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Waits for the killed process to be gone, since a QProcess should not be destroyed while
        // its program still runs.
        p.waitForFinished(3000);
        return std::nullopt;
    }
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    // An empty text is still a success: ffmpeg prints nothing here when all goes well. Callers
    // therefore test the optional, not the string.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A small clip with picture and sound, made by ffmpeg itself.
QString makeClip(const QString& folder, const QString& name, int seconds, const QString& size = QStringLiteral("160x120"))
{
    const QString path = QDir(folder).filePath(name);
    // The clip is MPEG-4 video with MP3 sound on purpose: H.264 and AAC found in a result can then
    // only come from the conversion. At 25 frames a second, two seconds make 50 frames. The -y
    // overwrites a clip left by an earlier test under the same name.
    const auto made =
        run(QStringLiteral("ffmpeg"), {"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                       QStringLiteral("testsrc=size=%1:rate=25:duration=%2").arg(size).arg(seconds), "-f",
                                       "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:v",
                                       "mpeg4", "-c:a", "libmp3lame", "-shortest", path});
    // An empty path tells the caller that the clip could not be made.
    return made ? path : QString();
}

// Writes an executable shell script.
bool writeScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n" + body);
    // Closed before the script is run: the text has to be flushed, and Linux refuses to execute a
    // file that is still open for writing.
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Puts a folder first on PATH for as long as it lives.
struct PathFirst {
    // The old value is saved in the initializer list, before the body changes PATH. Restoring it
    // in the destructor also covers a test that returns early from a failed QVERIFY. Programs
    // started meanwhile inherit the changed PATH.
    explicit PathFirst(const QString& folder) : old(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder) + ':' + old); }
    ~PathFirst() { qputenv("PATH", old); }
    QByteArray old;
};

// The lines of a file (none when it does not exist).
int lineCount(const QString& path)
{
    QFile f(path);
    // Counts newline characters, so a last line without one would not count; the scripts write
    // their lines with echo, which ends each with a newline.
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

// The streams' codec, profile and duration of a file, as the prober reads them.
QString streams(const QString& path)
{
    // The compact form without keys prints one line per stream with the bare values, as in
    // h264|High|video. The fallback text makes a failed check show that the file could not be
    // read.
    return run(QStringLiteral("ffprobe"),
               {"-v", "error", "-show_entries", "stream=codec_type,codec_name,profile", "-of", "compact=p=0:nk=1", path})
        .value_or(QStringLiteral("unreadable"));
}

// Records what a converter raises: the start and the progress in types, the percentages in
// progress as well, and the ending in ends. It has to exist before processConversion is called, or
// events raised by then are missed. The listeners capture this object's address, so it must stay
// where it was made.
struct Watch {
    explicit Watch(VideoConverter& c)
        : ends(*EventDispatcher::of(&c), {VideoConverterEvent::CONVERSION_FINISHED}, {VideoConverterEvent::CONVERSION_FAILED})
    {
        for (const QString& t : {VideoConverterEvent::CONVERSION_STARTED, VideoConverterEvent::CONVERSION_IN_PROGRESS})
            EventDispatcher::of(&c)->listen<VideoConverterEvent>(t, &ctx, [this](const VideoConverterEvent& e) {
                types << e.type();
                if (e.type() == VideoConverterEvent::CONVERSION_IN_PROGRESS)
                    progress << e.progress;
            });
        // An ending alone is not enough: the converter must also have stopped being busy.
        ends.settledWhen([&c] { return !c.busy(); });
    }
    QObject ctx;
    EndsOnce<VideoConverterEvent> ends;
    QStringList types;
    QList<double> progress;
};
}  // namespace

// QtTest runs the slots on one object and in the order of declaration, so dir_ and the files in it
// are shared: a clip made by one test is still there for the next. The folder is deleted together
// with the object.
class TestVideoConverter : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void outputName_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        // Everything from the first dot on is cut, so both .trip and .MOV go, and the extension is
        // mp4 whatever the source had.
        QTest::newRow("first dot ends the name") << "/videos/holiday.trip.MOV"
                                                 << "holiday.mp4";
        QTest::newRow("blanks and tabs go") << "/v/My Class\tDay.avi"
                                            << "MyClassDay.mp4";
        // Unsafe characters are removed here, not replaced by underscores as in the server names
        // of uploads.
        QTest::newRow("unsafe characters go") << "/v/a~b%c&d\\e;f:g\"h'i,j<k>l?m#n.mkv"
                                              << "abcdefghijklmn.mp4";
        QTest::newRow("folder of the source is not part of it") << "/v/../../etc/passwd"
                                                                << "passwd.mp4";
        // The first dot is the first character, so nothing stands before it and the name falls
        // back to video. The next row gets there by losing both of its characters.
        QTest::newRow("nothing left") << "/v/.hidden.mov"
                                      << "video.mp4";
        QTest::newRow("only unsafe characters") << "/v/#?.mov"
                                                << "video.mp4";
    }
    void outputName()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(VideoConverter::outputName(source), expected);
    }

    void progressFromTime_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("expected");  // -1: no progress
        QTest::newRow("half of three seconds") << "00:00:01.500000" << 3.0 << 50.0;
        // The time is cut, not rounded, to hundredths: 2.99 of 4 seconds is 74.75, while rounding
        // to 3.00 would give 75.
        QTest::newRow("hundredths only") << "00:00:02.999999" << 4.0 << 74.75;
        // One hour and one minute are 3660 seconds, half of 7320.
        QTest::newRow("minutes and hours") << "01:01:00.00" << 7320.0 << 50.0;
        QTest::newRow("no fraction") << "00:00:01" << 4.0 << 25.0;
        // 5 of 4 seconds would be 125 percent; the result is capped.
        QTest::newRow("past the end is 100") << "00:00:05.00" << 4.0 << 100.0;
        // A duration of 0 yields no progress at all, so nothing is divided by zero.
        QTest::newRow("unknown duration") << "00:00:01.00" << 0.0 << -1.0;
        QTest::newRow("not a time") << "N/A" << 4.0 << -1.0;
    }
    void progressFromTime()
    {
        QFETCH(QString, time);
        QFETCH(double, duration);
        QFETCH(double, expected);
        const auto p = VideoConverter::progressOf(time, duration);
        // -1 marks a row without a result and cannot clash with a percentage. In the other branch
        // value_or turns a missing result into a failed comparison.
        if (expected < 0)
            QVERIFY(!p);
        else
            QCOMPARE(p.value_or(-1), expected);
    }

    void durationFromTheEncodersLog_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("expected");  // -1: none
        QTest::newRow("the input's line") << "  Duration: 00:00:30.04, start: 0.000000, bitrate: 1830 kb/s" << 30.04;
        // 3600 + 120 + 3.45 seconds: digits after the hundredths are cut here too.
        QTest::newRow("hours, many digits") << "  Duration: 01:02:03.456789, start: 0.0" << 3723.45;
        QTest::newRow("unknown") << "  Duration: N/A, bitrate: N/A" << -1.0;
        // A zero duration counts as none, as no progress could be worked out from it.
        QTest::newRow("zero") << "  Duration: 00:00:00.00, start: 0.000000" << -1.0;
        // In this row and the next the colon does not follow the word directly, which tells a tag
        // from the input's own line.
        QTest::newRow("a tag named duration") << "      DURATION        : 00:00:05.000000000" << -1.0;
        QTest::newRow("a tag named Duration") << "    Duration        : 00:00:05.00, x" << -1.0;
        // Here the text matches in full but stands in the middle of the line, inside a quoted
        // name, so its place in the line matters too.
        QTest::newRow("the word inside a file name") << "Input #0, avi, from '/v/Duration: 00:09:00.00, a.avi':" << -1.0;
        QTest::newRow("a progress report") << "out_time=00:00:01.000000" << -1.0;
    }
    void durationFromTheEncodersLog()
    {
        QFETCH(QString, line);
        QFETCH(double, expected);
        const auto d = VideoConverter::durationFromLog(line);
        if (expected < 0)
            QVERIFY(!d);
        else
            QCOMPARE(d.value_or(-1), expected);
    }

    // The result is told from its boxes: what a prober would call an H.264 video, and
    // nothing cut short.
    void videoFormatOfAnMp4File_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("H.264") << "h264" << QByteArray("avc1");
        // With faststart the index of the file (moov) stands before the media data; by default
        // ffmpeg writes it last. The two cut rows therefore lose their final byte from different
        // parts: the index in one, the media data in the other.
        QTest::newRow("H.264, header first") << "faststart" << QByteArray("avc1");
        // The first track is sound, so the reader has to go on to the first video track.
        QTest::newRow("H.264 after a sound track") << "soundfirst" << QByteArray("avc1");
        QTest::newRow("MPEG-4 video") << "mpeg4" << QByteArray("mp4v");
        QTest::newRow("sound only") << "sound" << QByteArray();
        QTest::newRow("cut short") << "cut" << QByteArray();
        QTest::newRow("header first, cut short") << "faststartcut" << QByteArray();
        QTest::newRow("text") << "text" << QByteArray();
        QTest::newRow("empty") << "empty" << QByteArray();
        QTest::newRow("missing") << "missing" << QByteArray();
    }
    void videoFormatOfAnMp4File()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, expected);
        const QString path = dir_.filePath(kind + QStringLiteral(".mp4"));
        const QStringList picture{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1"};
        const QStringList sound{"-f", "lavfi", "-i", "sine=frequency=440:duration=1"};
        const QStringList head{"-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
        // Starts as an empty text, not as nullopt, so the kinds that run no ffmpeg pass the check
        // below.
        std::optional<QString> made = QString();
        if (kind == QLatin1String("h264") || kind == QLatin1String("cut"))
            made = run("ffmpeg", head + picture + QStringList{"-c:v", "libx264", path});
        else if (kind == QLatin1String("faststart") || kind == QLatin1String("faststartcut"))
            made = run("ffmpeg", head + picture + QStringList{"-c:v", "libx264", "-movflags", "+faststart", path});
        else if (kind == QLatin1String("soundfirst"))
            made = run("ffmpeg", head + picture + sound +
                                     QStringList{"-map", "1:a", "-map", "0:v", "-c:v", "libx264", "-c:a", "aac", path});
        else if (kind == QLatin1String("mpeg4"))
            made = run("ffmpeg", head + picture + QStringList{"-c:v", "mpeg4", path});
        else if (kind == QLatin1String("sound"))
            made = run("ffmpeg", head + sound + QStringList{"-c:a", "aac", path});
        else if (kind != QLatin1String("missing")) {
            // For the empty kind the file is only opened, which creates it with no bytes. It is
            // closed at the end of this block, before the reader opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("text"))
                f.write("These are the notes of the day, not a video.\n");
        }
        QVERIFY(made);
        if (kind.endsWith(QLatin1String("cut"))) {
            QFile f(path);
            // Makes sure that there is a real video to shorten, so that the refusal comes from the
            // one missing byte.
            QVERIFY(f.size() > 1000);
            QVERIFY(f.resize(f.size() - 1));
        }
        QCOMPARE(Mp4Video::firstVideoFormat(path), expected);
        // holdsH264 has to agree with the format: true for avc1, false for mp4v as well as for no
        // video.
        QCOMPARE(Mp4Video::holdsH264(path), expected == "avc1");
    }

    // The encoder is the one program run for a conversion: no prober before it for the
    // duration, nor after it for the result.
    void theEncoderIsTheOnlyProgramRun()
    {
        const QString clip = makeClip(dir_.path(), QStringLiteral("only.avi"), 2);
        QVERIFY(!clip.isEmpty());
        const QString bin = dir_.filePath(QStringLiteral("counting-bin"));
        QVERIFY(QDir().mkpath(bin));
        for (const QString& program : {QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}) {
            // Looked up before PathFirst is in effect; afterwards the search would find the
            // counting script, which would then run itself without end.
            const QString real = QStandardPaths::findExecutable(program);
            QVERIFY(!real.isEmpty());
            const QString log = QDir(bin).filePath(program + QStringLiteral(".runs"));
            QFile::remove(log);
            // Each script notes its run and then becomes the real program through exec, so exit
            // status, pipes and signals are the program's own. Both paths are filled in by one arg
            // call, so a percent sign in the first is not taken for a place marker.
            QVERIFY(writeScript(QDir(bin).filePath(program),
                                QStringLiteral("echo run >> '%1'\nexec '%2' \"$@\"\n").arg(log, real).toUtf8()));
        }
        PathFirst path(bin);
        VideoConverter converter;
        Watch w(converter);
        converter.processConversion(clip);
        QVERIFY2(w.ends.wait(120000), qPrintable(w.ends.why()));
        QVERIFY2(w.ends.completed(), qPrintable(w.ends.ending().message));
        // One line for the encoder. The prober's log is never created when it is not run, and a
        // missing file counts as 0 lines.
        QCOMPARE(lineCount(QDir(bin).filePath(QStringLiteral("ffmpeg.runs"))), 1);
        QCOMPARE(lineCount(QDir(bin).filePath(QStringLiteral("ffprobe.runs"))), 0);
        // The duration came from the encoder's own description of its input.
        QVERIFY(qAbs(converter.durationSeconds() - 2.0) < 0.2);
        // On an empty list value(-1) gives 0.0, so missing progress fails the comparison where
        // last() would be invalid.
        QCOMPARE(w.progress.value(w.progress.size() - 1), 100.0);
        converter.deleteConvertedFile();
    }

    // Progress and the duration come on two pipes: a report read before the duration is
    // counted once the duration is known, and so is the end.
    void progressReadBeforeTheDurationCounts()
    {
        // A finished H.264 file for the script to copy, since the result is checked before a
        // conversion counts as completed.
        const QString made = dir_.filePath(QStringLiteral("made.mp4"));
        QVERIFY(run("ffmpeg", {"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                               "testsrc=size=160x120:rate=25:duration=1", "-c:v", "libx264", made}));
        const QString source = makeClip(dir_.path(), QStringLiteral("order.avi"), 1);
        QVERIFY(!source.isEmpty());
        // Reports a second done, waits, describes a four-second input, waits, reports the
        // end and writes a real H.264 file where the output goes (the last argument).
        const QString script = dir_.filePath(QStringLiteral("ordered-ffmpeg"));
        // The loop without a list walks the script's arguments and leaves the final one in last.
        // Progress goes to standard output and the description to standard error, as two pipes;
        // the pauses keep the three messages from arriving together.
        QVERIFY(writeScript(script, QStringLiteral("for last; do :; done\n"
                                                   "printf 'out_time=00:00:01.000000\\nprogress=continue\\n'\n"
                                                   "sleep 0.3\n"
                                                   "printf 'Input #0, avi\\n  Duration: 00:00:04.00, start: 0.0\\n' >&2\n"
                                                   "sleep 0.3\n"
                                                   "printf 'out_time=00:00:04.000000\\nprogress=end\\n'\n"
                                                   "cp '%1' \"$last\"\n")
                                        .arg(made)
                                        .toUtf8()));
        VideoConverter converter;
        converter.setEncoder(script);
        Watch w(converter);
        converter.processConversion(source);
        QVERIFY2(w.ends.wait(120000), qPrintable(w.ends.why()));
        QVERIFY2(w.ends.completed(), qPrintable(w.ends.ending().message));
        QCOMPARE(converter.durationSeconds(), 4.0);
        // The report of 1 second is held until the duration of 4 is known and then gives 25; the
        // end gives 100. Were the early report dropped, the list would hold 100 alone.
        QCOMPARE(w.progress, (QList<double>{25.0, 100.0}));
        converter.deleteConvertedFile();
    }

    void convertsAClipIntoAPlayableMp4()
    {
        // The blank in the name shows that such a path reaches the encoder whole and that the
        // output is called classday.mp4.
        const QString clip = makeClip(dir_.path(), QStringLiteral("class day.avi"), 2);
        QVERIFY(!clip.isEmpty());
        VideoConverter converter;
        Watch w(converter);
        converter.processConversion(clip);
        QVERIFY2(w.ends.wait(120000), qPrintable(w.ends.why()));
        QVERIFY2(w.ends.completed(), qPrintable(w.ends.ending().message));
        const VideoConverterEvent& end = w.ends.ending();
        QCOMPARE(end.file, clip);
        QCOMPARE(end.converted, QDir(Paths::applicationStorage()).filePath(QStringLiteral("classday.mp4")));
        QVERIFY(qAbs(converter.durationSeconds() - 2.0) < 0.2);
        QCOMPARE(w.types.value(0), VideoConverterEvent::CONVERSION_STARTED);
        QVERIFY(!w.progress.isEmpty());
        // Strictly rising: a percentage is neither repeated nor taken back.
        for (qsizetype i = 1; i < w.progress.size(); ++i)
            QVERIFY(w.progress[i] > w.progress[i - 1]);
        QCOMPARE(w.progress.last(), 100.0);
        const QString found = streams(end.converted);
        QVERIFY2(found.contains(QLatin1String("h264|High|video")), qPrintable(found));
        QVERIFY2(found.contains(QLatin1String("aac|LC|audio")), qPrintable(found));
        QVERIFY(!converter.busy());

        // The converted file stays after a successful conversion until this call removes it.
        converter.deleteConvertedFile();
        QVERIFY(!QFileInfo::exists(end.converted));
    }

    void failuresEndOnceAndKeepNoOutput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a video") << "text"
                                     << "could not be converted";
        QTest::newRow("missing source") << "missing"
                                        << "does not exist";
        QTest::newRow("missing ffmpeg") << "noffmpeg"
                                        << "could not be started";
        QTest::newRow("silent encoder") << "silent"
                                        << "stopped responding";
        QTest::newRow("encoder ends without output") << "nooutput"
                                                     << "without an output file";
        QTest::newRow("encoder writes no video") << "garbage"
                                                 << "cannot be played";
    }
    // This slot has to run before aSourceThatWouldBeItsOwnOutputIsKept: that one leaves a clip.mp4
    // in the storage folder, and clip.avi here maps to the same output, which must not exist at
    // the end.
    void failuresEndOnceAndKeepNoOutput()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString source = dir_.filePath(QStringLiteral("notes.mp4"));
        VideoConverter converter;
        if (kind == QLatin1String("text")) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("These are the notes of the day, not a video.\n");
        } else if (kind == QLatin1String("missing")) {
            source = dir_.filePath(QStringLiteral("gone.mp4"));
        } else {
            source = makeClip(dir_.path(), QStringLiteral("clip.avi"), 1);
            QVERIFY(!source.isEmpty());
            if (kind == QLatin1String("noffmpeg")) {
                // Nothing is ever written at this path, so the encoder cannot be started.
                converter.setEncoder(dir_.filePath(QStringLiteral("no-ffmpeg")));
            } else {
                // Encoders that say nothing and never end, end at once having written
                // nothing, or write something that is no video where the output goes (the
                // last argument).
                QByteArray body = "exec sleep 600\n";
                // The default body uses exec so that sleep takes the place of the shell; ending
                // the encoder then ends sleep itself and leaves no child behind for ten minutes.
                if (kind == QLatin1String("nooutput"))
                    body = "exit 0\n";
                else if (kind == QLatin1String("garbage"))
                    body = "for last; do :; done\nprintf 'not a video' > \"$last\"\n";
                const QString script = dir_.filePath(kind + QStringLiteral("-ffmpeg"));
                QVERIFY(writeScript(script, body));
                converter.setEncoder(script);
                // Only the silent one needs the watchdog; the others end by themselves, and
                // on a loaded machine their start alone can take longer than a short limit.
                converter.setIdleLimit(kind == QLatin1String("silent") ? 500 : 60000);
            }
        }
        Watch w(converter);
        converter.processConversion(source);
        QVERIFY2(w.ends.wait(120000), qPrintable(w.ends.why()));
        QVERIFY(w.ends.failed());
        QVERIFY2(w.ends.ending().message.contains(reason), qPrintable(w.ends.ending().message));
        QVERIFY(!QFileInfo::exists(converter.output()));
        QVERIFY(!converter.busy());
    }

    // A source that the naming rule would turn into itself is refused and kept whole.
    void aSourceThatWouldBeItsOwnOutputIsKept()
    {
        QDir().mkpath(Paths::applicationStorage());
        // The source already lies in the output folder and has a name that the rule leaves
        // unchanged, so source and output are the same path.
        const QString source = makeClip(Paths::applicationStorage(), QStringLiteral("clip.mp4"), 1);
        QVERIFY(!source.isEmpty());
        // Taken before the run, to show afterwards that the source was not emptied or rewritten.
        const qint64 size = QFileInfo(source).size();
        VideoConverter converter;
        Watch w(converter);
        converter.processConversion(source);
        QVERIFY2(w.ends.wait(120000), qPrintable(w.ends.why()));
        QVERIFY(w.ends.failed());
        QVERIFY2(w.ends.ending().message.contains(QLatin1String("replace its source")), qPrintable(w.ends.ending().message));
        QCOMPARE(QFileInfo(source).size(), size);
        QVERIFY(!converter.busy());
    }

    void cancelEndsOnceAndDeletesThePartialFile()
    {
        // Thirty seconds at 640x480 give the encoder enough work for the first progress report to
        // come well before the end.
        const QString clip = makeClip(dir_.path(), QStringLiteral("long.avi"), 30, QStringLiteral("640x480"));
        QVERIFY(!clip.isEmpty());
        VideoConverter converter;
        Watch w(converter);
        QObject ctx;
        // Cancels from inside the handler of the first progress event, while the converter is
        // still raising it.
        EventDispatcher::of(&converter)
            ->listen<VideoConverterEvent>(VideoConverterEvent::CONVERSION_IN_PROGRESS, &ctx,
                                          [&converter](const VideoConverterEvent&) { converter.cancel(); });
        converter.processConversion(clip);
        QVERIFY2(w.ends.wait(120000), qPrintable(w.ends.why()));
        QVERIFY(w.ends.failed());
        QVERIFY(w.ends.ending().message.contains(QLatin1String("cancelled")));
        // No progress may follow the cancel, and the ending carries the percentage reported last.
        QCOMPARE(w.progress.size(), 1);
        QVERIFY(w.progress.first() < 100);
        QCOMPARE(w.ends.ending().progress, w.progress.first());
        QVERIFY(!QFileInfo::exists(converter.output()));
        QVERIFY(!converter.busy());
    }

    void deletedMidWayStopsAndLeavesNoFile()
    {
        const QString clip = makeClip(dir_.path(), QStringLiteral("quit.avi"), 30, QStringLiteral("640x480"));
        QVERIFY(!clip.isEmpty());
        // Made with new, as the test deletes it in the middle of the run.
        auto* converter = new VideoConverter;
        QString output;
        int endings = 0;
        QObject ctx;
        EventDispatcher::of(converter)->listen<VideoConverterEvent>(VideoConverterEvent::CONVERSION_IN_PROGRESS, &ctx,
                                                                    [&](const VideoConverterEvent&) {
                                                                        // Keeps the path being written, which differs from
                                                                        // output(); it has to be read now, as the converter
                                                                        // is gone when it is checked.
                                                                        if (output.isEmpty())
                                                                            output = converter->writing();
                                                                    });
        for (const QString& t : {VideoConverterEvent::CONVERSION_FINISHED, VideoConverterEvent::CONVERSION_FAILED})
            EventDispatcher::of(converter)->listen<VideoConverterEvent>(t, &ctx,
                                                                        [&endings](const VideoConverterEvent&) { ++endings; });
        converter->processConversion(clip);
        // Waits until the file is really there; otherwise its absence after the delete would prove
        // nothing.
        QVERIFY(QTest::qWaitFor([&] { return !output.isEmpty() && QFileInfo::exists(output); }, 60000));
        delete converter;
        // No event loop runs between the delete and this check, so the destructor itself has to
        // stop the encoder and remove the file.
        QVERIFY(!QFileInfo::exists(output));
        // A converter that is deleted raises neither ending.
        QCOMPARE(endings, 0);
    }

    // A file that already has the output's name (an earlier conversion's) is not this
    // conversion's to delete when it fails, nor to touch before it plays.
    void aFailureKeepsAnEarlierOutput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a video") << "text";
        QTest::newRow("missing source") << "missing";
        QTest::newRow("encoder writes no video") << "garbage";
    }
    void aFailureKeepsAnEarlierOutput()
    {
        QFETCH(QString, kind);
        QDir().mkpath(Paths::applicationStorage());
        // lesson.avi, lesson.txt and lesson.mov are all named lesson.mp4 after conversion, so each
        // row meets this file.
        const QString earlier = QDir(Paths::applicationStorage()).filePath(QStringLiteral("lesson.mp4"));
        {
            // The inner block closes the file, so its text is on disk before the conversion
            // starts.
            QFile f(earlier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the video converted last week");
        }
        const QString source = dir_.filePath(kind == QLatin1String("garbage") ? QStringLiteral("lesson.avi")
                                             : kind == QLatin1String("text")  ? QStringLiteral("lesson.txt")
                                                                              : QStringLiteral("nowhere/lesson.mov"));
        VideoConverter converter;
        if (kind == QLatin1String("text")) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Not a video at all.\n");
        } else if (kind == QLatin1String("garbage")) {
            QVERIFY(!makeClip(dir_.path(), QStringLiteral("lesson.avi"), 1).isEmpty());
            const QString script = dir_.filePath(QStringLiteral("overwriting-ffmpeg"));
            // The script overwrites its last argument, so the earlier file survives only if the
            // encoder is given another path than output().
            QVERIFY(writeScript(script, "for last; do :; done\nprintf 'not a video' > \"$last\"\n"));
            converter.setEncoder(script);
        }
        Watch w(converter);
        converter.processConversion(source);
        QVERIFY2(w.ends.wait(120000), qPrintable(w.ends.why()));
        QVERIFY(w.ends.failed());
        // Confirms that the names really collide; without that the unchanged content would show
        // nothing.
        QCOMPARE(converter.output(), earlier);
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the video converted last week"));
        QVERIFY(!QFileInfo::exists(converter.writing()));
        f.close();
        // Removed so that the storage folder holds no false lesson.mp4 for later runs.
        QFile::remove(earlier);
    }

    void aConverterServesOneConversion()
    {
        const QString clip = makeClip(dir_.path(), QStringLiteral("one.avi"), 1);
        VideoConverter converter;
        {
            // The block ends the first Watch before the second call, so each one records a single
            // conversion.
            Watch first(converter);
            converter.processConversion(clip);
            QVERIFY2(first.ends.wait(120000), qPrintable(first.ends.why()));
            QVERIFY(first.ends.completed());
        }
        Watch second(converter);
        // The same converter is asked again: it has to answer with a failure, not start over.
        converter.processConversion(clip);
        QVERIFY2(second.ends.wait(), qPrintable(second.ends.why()));
        QVERIFY(second.ends.failed());
        // The first conversion's file is left alone.
        QVERIFY(QFileInfo::exists(converter.output()));
    }
};

// The meta-object code of the class above comes in with the .moc file, which has to follow the
// class.
LINTRA_TEST_MAIN(TestVideoConverter)
#include "TestVideoConverter.moc"
