/*
 * Gives tests short helpers for making and inspecting files on disk. Clips go through writeBytes,
 * which counts a short write as failure; the log text comes through readBytes, so a missing log
 * and an empty one look the same. encodedPicture touches no disk and only returns the encoded
 * bytes.
 */
#include "support/fakes/SampleFiles.h"

#include "core/util/LogManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

int fileMode(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type but keeps the setuid, setgid and sticky bits: 0100644 becomes
    // 0644.
    return int(st.st_mode & 07777);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray encodedPicture(const QSize& size, const char* format, const QColor& colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

QString logFileText() { return QString::fromUtf8(readBytes(LogManager::logFilePath())); }

bool writeY4mClip(const QString& path, int width, int height, int frames, unsigned char y, unsigned char cb, unsigned char cr)
{
    QByteArray clip = QStringLiteral("YUV4MPEG2 W%1 H%2 F25:1 Ip A1:1 C420jpeg\n").arg(width).arg(height).toLatin1();
    for (int i = 0; i < frames; ++i) {
        clip += "FRAME\n";
        clip += QByteArray(width * height, char(y));
        // Chroma is halved both ways: a 4x2 frame has 8 Y bytes, then 2 Cb and 2 Cr.
        clip += QByteArray(width * height / 4, char(cb));
        clip += QByteArray(width * height / 4, char(cr));
    }
    return writeBytes(path, clip);
}
