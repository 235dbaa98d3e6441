/*
 * Writes the clip frame by frame into a folder that must already exist.
 */
#include "support/fakes/SampleMedia.h"

#include <QFile>

bool writeY4mClip(const QString& path, int width, int height, int frames, unsigned char y, unsigned char cb, unsigned char cr)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(QStringLiteral("YUV4MPEG2 W%1 H%2 F25:1 Ip A1:1 C420jpeg\n").arg(width).arg(height).toLatin1());
    for (int i = 0; i < frames; ++i) {
        f.write("FRAME\n");
        f.write(QByteArray(width * height, char(y)));
        // Each chroma plane is a quarter of the Y plane: 320x240 gives 76800 Y bytes, then 19200
        // for each.
        f.write(QByteArray(width * height / 4, char(cb)));
        f.write(QByteArray(width * height / 4, char(cr)));
    }
    return f.error() == QFileDevice::NoError;
}
