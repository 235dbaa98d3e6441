#pragma once

// What the picture and memory benchmarks share: photo-like content and the process's memory.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

// Gradients and noise, so that JPEGs of it cost what real photos do.
inline QImage photoLikePicture(const QSize& size)
{
    QImage photo(size, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(40, 120, 200));
    g.setColorAt(1, QColor(230, 180, 60));
    p.fillRect(photo.rect(), g);
    auto* rng = QRandomGenerator::global();
    for (int i = 0; i < 3000; ++i) {
        p.setPen(QColor::fromRgb(rng->generate()));
        p.drawEllipse(QPoint(rng->bounded(size.width()), rng->bounded(size.height())), rng->bounded(40), rng->bounded(40));
    }
    p.end();
    return photo;
}

// kB of a line of /proc/self/status ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline qint64 statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').first().toLongLong();
    return 0;
}
