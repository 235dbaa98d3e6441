#include "support/SwfFixtures.h"

#include "support/SwfWriter.h"

namespace swfw {

QByteArray labelledAnimation(int version, bool compressed)
{
    Writer w(version, QRectF(0, 0, 100, 100), 10);
    if (version >= 8)
        w.fileAttributes(8);
    w.background(Qt::white);
    w.rectShape(1, QRectF(0, 0, 40, 40), Qt::red);
    {
        ShapeBuilder lens;
        const int f = lens.solid(Qt::blue);
        const int l = lens.line(2, Qt::black);
        lens.fill1(f).stroke(l).moveTo(0, 20).curveTo(20, -20, 40, 20).curveTo(20, 60, 0, 20);
        w.shape(2, lens);
    }
    {
        QImage bitmap(10, 10, QImage::Format_ARGB32);
        bitmap.fill(Qt::green);
        for (int y = 0; y < 10; ++y)
            for (int x = 5; x < 10; ++x)
                bitmap.setPixel(x, y, qRgb(255, 255, 0));
        w.losslessBitmap(3, bitmap);
        ShapeBuilder square;
        const int f = square.bitmap(3, QTransform());
        square.fill1(f).rect(QRectF(0, 0, 10, 10));
        w.shape(4, square);
    }
    {
        ShapeBuilder band;
        const int f = band.linear(Qt::black, Qt::white, QTransform(100.0 / 32768, 0, 0, 100.0 / 32768, 50, 10));
        band.fill1(f).rect(QRectF(0, 0, 100, 20));
        w.shape(5, band);
    }
    Stream inner;
    inner.label("anim").place(1, 1, QTransform::fromScale(0.25, 0.25)).showFrame();
    inner.showFrame();
    inner.label("stop").showFrame();
    w.sprite(10, inner);

    Stream& root = w.root();
    root.label("anim").place(1, 1, QTransform(), "box").showFrame();
    root.move(1, QTransform::fromTranslate(60, 0)).showFrame();
    root.label("middle").place(2, 10, QTransform::fromTranslate(0, 60), "inner");
    root.place(3, 5, QTransform::fromTranslate(0, 80)).showFrame();
    root.remove(1).place(4, 2, QTransform::fromTranslate(50, 50), "lens");
    root.place(5, 4, QTransform(2, 0, 0, 2, 80, 10)).showFrame();
    root.label("stop").showFrame();
    return w.file(compressed);
}

QByteArray endLabelAnimation(const char* endLabel, int endFrame, int frames)
{
    Writer w(10, QRectF(0, 0, 50, 50), 10);
    w.fileAttributes(8);
    w.rectShape(1, QRectF(0, 0, 10, 10), Qt::red);
    Stream& root = w.root();
    for (int f = 1; f <= frames; ++f) {
        if (f == 1)
            root.label("anim").place(1, 1);
        else
            root.move(1, QTransform::fromTranslate(f, 0));
        if (f == endFrame)
            root.label(QString::fromLatin1(endLabel));
        root.showFrame();
    }
    return w.file(true);
}

QByteArray manyShapes(int shapes, int frames)
{
    Writer w(10, QRectF(0, 0, 400, 400), 30);
    w.fileAttributes(8);
    for (int i = 0; i < shapes; ++i) {
        ShapeBuilder b;
        const int f = b.solid(QColor::fromHsv((i * 37) % 360, 200, 220, 200));
        const int l = b.line(1, Qt::black);
        b.fill1(f).stroke(l).moveTo(0, 0).lineTo(30, 0).curveTo(40, 15, 30, 30).lineTo(0, 30).lineTo(0, 0);
        w.shape(1 + i, b);
    }
    Stream& root = w.root();
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < shapes; ++i) {
            const QTransform m = QTransform::fromTranslate((i * 17 + f * 3) % 370, (i * 29 + f * 2) % 370);
            if (f == 0)
                root.place(1 + i, 1 + i, m);
            else
                root.move(1 + i, m);
        }
        root.showFrame();
    }
    return w.file(true);
}

}  // namespace swfw
