#pragma once

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Media files made on the spot for the viewer's tests.
namespace viewertest {

// Runs ffmpeg with these arguments after the common ones; the output path, or empty.
inline QString ffmpeg(const QStringList& args, const QString& output)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStringList{QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y")} + args + QStringList{output});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return output;
}

// A clip of a test picture, 160 x 120 at 10 frames a second.
inline QString makeClip(const QString& folder, double seconds, const QString& name = QStringLiteral("clip.mp4"))
{
    return ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", QString::number(seconds), "-c:v", "mpeg4",
                   "-pix_fmt", "yuv420p"},
                  QDir(folder).filePath(name));
}

// A tone of that many seconds as WAV.
inline QString makeTone(const QString& folder, double seconds, const QString& name = QStringLiteral("tone.wav"))
{
    return ffmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)},
                  QDir(folder).filePath(name));
}

// A PDF of `pages` pages, each with its number written large.
inline QString makePdf(const QString& folder, int pages, const QString& name = QStringLiteral("pages.pdf"))
{
    const QString path = QDir(folder).filePath(name);
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter p(&writer);
    QFont f = p.font();
    f.setPointSize(72);
    p.setFont(f);
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            writer.newPage();
        p.drawText(QRect(0, 0, 500, 700), Qt::AlignCenter, QStringLiteral("Page %1").arg(i));
    }
    p.end();
    return path;
}

// Bytes that are no file of any kind, under that name.
inline QString makeJunk(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919 + 13) % 251));
    f.write(junk);
    return path;
}

}  // namespace viewertest
