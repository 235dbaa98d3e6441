#pragma once

// Photo-like content for the picture benchmarks (memory readings are in BenchStats.h).

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include "BenchStats.h"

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
