/*
 * Builds a SWF file in memory with one named, outlined rectangle per symbol, or three for a
 * button. Each is a shape wrapped in a sprite placed on the root timeline, and its fill comes from
 * a hash of the name, so it is the same on every run.
 */
#include "HostSheet.h"

#include "support/SwfWriter.h"

#include <QCryptographicHash>

namespace HostSheet {
namespace {

QColor colourOf(const QString& name)
{
    const QByteArray h = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // A first byte of 128 gives hue 180; saturation stays within 140 to 239 and value within 150
    // to 249.
    return QColor::fromHsv(quint8(h[0]) * 360 / 256, 140 + quint8(h[1]) % 100, 150 + quint8(h[2]) % 100);
}

}  // namespace

QByteArray draw(const QList<HostSymbol>& symbols)
{
    swfw::Writer w(10, QRectF(0, 0, 800, 800), 12);
    w.fileAttributes(8);
    int id = 1;
    int depth = 1;
    auto add = [&](const QString& name, const QSizeF& size, const QColor& colour) {
        swfw::ShapeBuilder b;
        b.fill1(b.solid(colour)).stroke(b.line(2, colour.darker(200))).rect(QRectF(QPointF(0, 0), size));
        w.shape(id, b);
        swfw::Stream sprite;
        sprite.place(1, id).showFrame();
        w.sprite(id + 1, sprite);
        w.root().place(depth++, id + 1, QTransform(), name);
        // An entry uses two ids, shape then sprite: 1 and 2, then 3 and 4.
        id += 2;
    };
    for (const HostSymbol& s : symbols) {
        const QColor c = colourOf(s.name);
        if (s.button) {
            add(s.name + QStringLiteral("_up"), s.size, c);
            add(s.name + QStringLiteral("_over"), s.size, c.lighter(130));
            add(s.name + QStringLiteral("_down"), s.size, c.darker(130));
        } else {
            add(s.name, s.size, c);
        }
    }
    w.root().showFrame();
    return w.file(true);
}

}  // namespace HostSheet
