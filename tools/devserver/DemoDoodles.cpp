/*
 * Builds the bytes for each address under PATH when it is asked for, keeping no state between
 * calls. The single entry point strips the prefix, compares the rest with fixed names and calls
 * the matching builder for a drawn picture, an animation, a tone or a work's XML. The works refer
 * to pictures, art and stamps by full addresses made from the origin, and those addresses come
 * back as later calls to the same function. A name written into the XML therefore has to stay in
 * step with the branch that serves it.
 */
#include "DemoDoodles.h"

#include "DemoMedia.h"

#include "http/ToneWav.h"
#include "support/SwfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace DemoDoodles {
namespace {

using DemoMedia::png;

// A page background: sky over grass, or a night sky.
QByteArray background(bool night)
{
    // A new QImage holds undefined pixels; no clearing is needed here because the gradient is
    // painted over the whole rectangle before anything else.
    QImage image(664, 472, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends at y 330, and QLinearGradient keeps its last colour below that, down to
    // the image's height of 472.
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0, night ? QColor(20, 24, 70) : QColor(120, 190, 250));
    sky.setColorAt(1, night ? QColor(60, 60, 130) : QColor(210, 240, 255));
    p.fillRect(image.rect(), sky);
    p.setBrush(night ? QColor(40, 90, 60) : QColor(110, 200, 90));
    p.setPen(Qt::NoPen);
    // Both hills reach past the edges of the image, so only their upper curves show. They overlap
    // between x 250 and 400, which joins them into one stretch of ground.
    p.drawEllipse(QRectF(-120, 300, 520, 300));
    p.drawEllipse(QRectF(250, 320, 600, 300));
    if (night) {
        p.setBrush(QColor(255, 250, 200));
        // The multipliers scatter the stars in the same places on each call: star 7 lands at 679 %
        // 664 = 15 and 371 % 260 = 111. Keeping y under 260 leaves them above the hills, which
        // start at 300.
        for (int i = 0; i < 30; ++i)
            p.drawEllipse(QPointF((i * 97) % 664, (i * 53) % 260), 2, 2);
    }
    return png(image);
}

QByteArray sun()
{
    QImage image(160, 160, QImage::Format_ARGB32);
    // Clears the undefined pixels of a new image; what the drawing does not cover must stay
    // transparent, since the picture is laid over a page background.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 190, 0), 8, Qt::SolidLine, Qt::RoundCap));
    // Twelve rays, 30 degrees apart, run from radius 50 to 72 around the centre. The round cap
    // adds 4 more, so a ray ends at 76 and stays within the half width of 80.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        p.drawLine(QPointF(80 + 50 * std::cos(a), 80 + 50 * std::sin(a)), QPointF(80 + 72 * std::cos(a), 80 + 72 * std::sin(a)));
    }
    p.setBrush(QColor(255, 220, 40));
    p.setPen(Qt::NoPen);
    // The disc's radius of 44 leaves a small gap before the rays begin.
    p.drawEllipse(QPointF(80, 80), 44, 44);
    return png(image);
}

QByteArray house()
{
    QImage image(220, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 40, 20), 4));
    p.setBrush(QColor(240, 200, 140));
    // Later shapes cover earlier ones, so the wall comes first, then the roof, whose base at y 95
    // overlaps the wall's top edge at 90, and then the door and windows.
    p.drawRect(QRectF(30, 90, 160, 100));
    p.setBrush(QColor(200, 60, 50));
    p.drawPolygon(QPolygonF({QPointF(10, 95), QPointF(110, 10), QPointF(210, 95)}));
    p.setBrush(QColor(120, 70, 30));
    p.drawRect(QRectF(90, 130, 40, 60));
    p.setBrush(QColor(150, 210, 255));
    p.drawRect(QRectF(45, 110, 35, 30));
    p.drawRect(QRectF(140, 110, 35, 30));
    return png(image);
}

QByteArray fish(const QColor& colour)
{
    QImage image(180, 110, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(160), 3));
    p.setBrush(colour);
    // The body ends at x 130 and the tail starts at 120, so the two overlap and no gap shows
    // between them.
    p.drawEllipse(QRectF(10, 15, 120, 80));
    p.drawPolygon(QPolygonF({QPointF(120, 55), QPointF(172, 15), QPointF(172, 95)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(45, 45), 10, 10);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(47, 45), 4, 4);
    return png(image);
}

// A line-art picture of 800 x 600: its first child is the block layer, whose clips are the
// blocks (white, to be coloured) under one outline drawing that is never coloured.
QByteArray lineArt(int variant)
{
    swfw::Writer w(10, QRectF(0, 0, 800, 600), 12);
    QList<QPainterPath> blocks;
    auto rect = [](QRectF r) {
        QPainterPath p;
        p.addRect(r);
        return p;
    };
    auto ellipse = [](QRectF r) {
        QPainterPath p;
        p.addEllipse(r);
        return p;
    };
    // These two must stay first: the outline loop below skips indexes 0 and 1. The order of all
    // blocks also matters to the works, whose colour lists follow it.
    blocks << rect(QRectF(0, 0, 800, 420)) << rect(QRectF(0, 420, 800, 180));  // sky, grass
    if (variant == 0) {
        blocks << rect(QRectF(250, 250, 300, 200));
        QPainterPath roof;
        // The first point is repeated at the end because addPolygon does not close the path;
        // without it the roof's outline would lack its last side.
        roof.addPolygon(QPolygonF({QPointF(220, 255), QPointF(400, 120), QPointF(580, 255), QPointF(220, 255)}));
        blocks << roof << rect(QRectF(370, 340, 60, 110)) << ellipse(QRectF(600, 40, 120, 120));
    } else {
        blocks << ellipse(QRectF(120, 230, 260, 160)) << ellipse(QRectF(470, 260, 200, 120)) << ellipse(QRectF(90, 60, 110, 110))
               << rect(QRectF(330, 440, 140, 60));
    }
    // Each block takes two ids, an odd one for its shape and the next for its sprite. Both
    // variants have six blocks, so these use 1 to 12, the outline gets 13 and the layer that holds
    // everything gets 14.
    int id = 1;
    swfw::Stream layer;
    int depth = 1;
    // Curves arrive here already flattened into short straight segments, so moveTo and lineTo are
    // enough for ellipses too. Nothing closes a figure here: each path has to end where it began.
    auto toBuilder = [](const QPainterPath& path, swfw::ShapeBuilder& b) {
        for (const QPolygonF& poly : path.toSubpathPolygons()) {
            if (poly.isEmpty())
                continue;
            b.moveTo(poly[0].x(), poly[0].y());
            for (int i = 1; i < poly.size(); ++i)
                b.lineTo(poly[i].x(), poly[i].y());
        }
    };
    // One builder gathers the lines of several blocks across the whole loop, and is written out as
    // a single shape afterwards.
    swfw::ShapeBuilder outline;
    outline.stroke(outline.line(4, QColor(30, 30, 30)));
    for (int n = 0; n < blocks.size(); ++n) {
        const QPainterPath& block = blocks[n];
        swfw::ShapeBuilder b;
        b.fill1(b.solid(Qt::white));
        toBuilder(block, b);
        w.shape(id, b);
        // The shape is wrapped in a one-frame sprite of its own and the sprite is what the layer
        // places, which keeps each block a separate clip that can be coloured alone.
        swfw::Stream sprite;
        sprite.place(1, id).showFrame();
        w.sprite(id + 1, sprite);
        layer.place(depth++, id + 1);
        if (n >= 2)  // the sky and the grass show by their colours alone
            toBuilder(block, outline);
        id += 2;
    }
    // The outline takes the next depth after the blocks, 7, so its lines are drawn above their
    // fills. It is placed as a bare shape, not wrapped in a sprite as the blocks are.
    w.shape(id, outline);
    layer.place(depth++, id).showFrame();
    w.sprite(id + 1, layer);
    w.root().place(1, id + 1, {}, QStringLiteral("blocks")).showFrame();
    return w.file(true);
}

// A stamp: a star or a flower of the colour, about 80 units wide.
QByteArray stamp(bool star, const QColor& colour)
{
    swfw::Writer w(10, QRectF(0, 0, 80, 80), 12);
    swfw::ShapeBuilder b;
    b.fill1(b.solid(colour)).stroke(b.line(2, colour.darker(170)));
    if (star) {
        // Eleven steps of 36 degrees, starting at the top; the last one repeats the first point
        // and closes the star. Even steps lie at radius 38 and odd ones at 16: step 0 is (40, 2)
        // and step 1 about (49.4, 27.1).
        for (int i = 0; i <= 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 16 : 38;
            const QPointF p(40 + r * std::cos(a), 40 + r * std::sin(a));
            // Both calls are cast to void so that the conditional merely chooses which one runs.
            i == 0 ? (void)b.moveTo(p.x(), p.y()) : (void)b.lineTo(p.x(), p.y());
        }
    } else {
        // Six petals, centred 20 units from the middle. Each is four curves whose control points
        // are the corners of the square around it, which makes it a little fuller than a circle.
        // Petal 0 has its centre at (60, 40) and starts at (76, 40), inside the 80-unit frame.
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            const QPointF c(40 + 20 * std::cos(a), 40 + 20 * std::sin(a));
            b.moveTo(c.x() + 16, c.y())
                .curveTo(c.x() + 16, c.y() + 16, c.x(), c.y() + 16)
                .curveTo(c.x() - 16, c.y() + 16, c.x() - 16, c.y())
                .curveTo(c.x() - 16, c.y() - 16, c.x(), c.y() - 16)
                .curveTo(c.x() + 16, c.y() - 16, c.x() + 16, c.y());
        }
    }
    w.shape(1, b);
    w.rectShape(2, QRectF(30, 30, 20, 20), QColor(255, 230, 80));
    w.root().place(1, 1);
    if (!star)
        w.root().place(2, 2);
    // This ends the frame, so it has to follow both placements; the flower's middle sits at depth
    // 2, above the petals.
    w.root().showFrame();
    return w.file(true);
}

// Values go into the XML unescaped, so the file name must already be valid XML text and hold no %
// marker that a later arg call would replace. The arg calls fill the lowest remaining number
// first, which is why the flag comes last although %7 stands near the start.
QString graphic(const QString& file, double x, double y, double width, double height, int depth, bool orvu = false)
{
    return QStringLiteral(
               "<graphic><type>static</type><isOrvu>%7</isOrvu><theme>sea</theme><fileName>%1</fileName><x>%2</x><y>%3</y>"
               "<width>%4</width><height>%5</height><depth>%6</depth></graphic>")
        .arg(file)
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .arg(depth)
        .arg(orvu ? 1 : 0);
}

// The colour is given as 0xRRGGBB but written in decimal: 0x223366 becomes 2241382. The words are
// not escaped, and the box is 420 by 60 whatever their length or size.
QString text(const QString& words, double x, double y, int size, int colour, int depth)
{
    return QStringLiteral(
               "<text><name>%1</name><x>%2</x><y>%3</y><width>420</width><height>60</height><size>%4</size>"
               "<font>Orvu Comic Bold</font><textColor>%5</textColor><depth>%6</depth></text>")
        .arg(words)
        .arg(x)
        .arg(y)
        .arg(size)
        .arg(colour)
        .arg(depth);
}

// xs and ys are comma lists read in pairs, so they need equally many numbers. The depth is fixed
// at 9, above the 2 to 5 that doodleWork gives its texts and pictures.
QString line(double x, double y, const QString& xs, const QString& ys, int colour)
{
    return QStringLiteral(
               "<shape><type>freeform</type><x>%1</x><y>%2</y><xScale>100</xScale><yScale>100</yScale><lineWidth>6</lineWidth>"
               "<lineColor>%5</lineColor><depth>9</depth><xyList><x>%3</x><y>%4</y></xyList></shape>")
        .arg(x)
        .arg(y)
        .arg(xs, ys)
        .arg(colour);
}

QByteArray doodleWork(const QString& base, bool book)
{
    // A template: arg returns a filled copy, so each page can use it again with its own picture.
    const QString bg = QStringLiteral("<background><graphic><fileName>%1</fileName><isScale>1</isScale></graphic></background>");
    const QString students =
        QStringLiteral("<roles><student><name>Mei Lin</name></student><student><name>Tom</name></student></roles>");
    QStringList pages;
    pages << bg.arg(base + QStringLiteral("pictures/day.png")) +
                 text(book ? "Our little house" : "My weekend", 160, 20, 34, 0x223366, 5) +
                 graphic(base + QStringLiteral("pictures/house.png"), 300, 190, 220, 200, 3) +
                 graphic(base + QStringLiteral("pictures/sun.png"), 600, 20, 120, 120, 2) +
                 line(160, 420, "0,40,80,120,160,200", "0,-12,6,-10,4,-8", 0x2266CC) +
                 QStringLiteral("<soundRec><name>narration1.mp3</name></soundRec>");
    // The fish are given by bare file name with the orvu flag set, unlike the pictures with a full
    // address. Their files are served under themes/sea/, the folder that themes/sea.xml names.
    pages << bg.arg(base + QStringLiteral("pictures/day.png")) + text("Fish in the pond", 160, 20, 34, 0x114422, 5) +
                 graphic(QStringLiteral("fish_orange.png"), 220, 250, 180, 110, 3, true) +
                 graphic(QStringLiteral("fish_blue.png"), 460, 300, 150, 90, 4, true) +
                 QStringLiteral("<musicSound><theme>sea</theme><mp3>waves</mp3></musicSound>");
    pages << bg.arg(base + QStringLiteral("pictures/night.png")) + text("Good night!", 220, 60, 40, 0xFFEE88, 5) +
                 graphic(base + QStringLiteral("pictures/house.png"), 420, 220, 180, 160, 3);
    // The book therefore has four pages, the other work three.
    if (book)
        pages << bg.arg(base + QStringLiteral("pictures/day.png")) + text("The end", 300, 200, 48, 0x993300, 5);
    QString xml = QStringLiteral("<work>") + students + QStringLiteral("<content>");
    int no = 1;
    // Only the opening tag goes through arg; the page is appended afterwards, so its text is not
    // searched for markers.
    for (const QString& p : pages)
        xml += QStringLiteral("<page><no>%1</no>").arg(no++) + p + QStringLiteral("</page>");
    return (xml + QStringLiteral("</content></work>")).toUtf8();
}

// The colours are matched to a drawing by position, in the order lineArt adds its blocks: sky,
// grass, then the rest. For the house that means wall, roof, door and sun. Each is written in
// decimal.
QString blocks(const QList<int>& colours)
{
    QString out = QStringLiteral("<blocks>");
    for (int c : colours)
        out += QStringLiteral("<block><color>%1</color></block>").arg(c);
    return out + QStringLiteral("</blocks>");
}

QString stamps(const QString& base, const QList<std::tuple<QString, int, int>>& list)
{
    QString out = QStringLiteral("<stamps>");
    for (const auto& [name, x, y] : list)
        out += QStringLiteral("<stamp><picPath>%1stamps/%2</picPath><x>%3</x><y>%4</y></stamp>").arg(base, name).arg(x).arg(y);
    return out + QStringLiteral("</stamps>");
}

QByteArray canvasWork(const QString& base)
{
    return (QStringLiteral("<work><roles><student><name>Ana Koh</name></student></roles><content><page><picture><picPath>") +
            base + QStringLiteral("art/house.swf</picPath>") +
            blocks({0x8FD3FF, 0x6CC24A, 0xF2C48D, 0xD0433A, 0x7A4A21, 0xFFD23F}) + QStringLiteral("</picture>") +
            stamps(base, {{"star.swf", 120, 80}, {"flower.swf", 120, 470}, {"flower.swf", 640, 480}, {"star.swf", 300, 60}}) +
            QStringLiteral("<recording><file>canvas_voice.wav</file></recording></page></content></work>"))
        .toUtf8();
}

QByteArray storyWork(const QString& base)
{
    QString xml = QStringLiteral("<work><content>");
    xml += QStringLiteral("<page><picture><picPath>") + base + QStringLiteral("art/house.swf</picPath>") +
           blocks({0x8FD3FF, 0x6CC24A, 0xF2C48D, 0xD0433A, 0x7A4A21, 0xFFD23F}) + QStringLiteral("</picture>") +
           stamps(base, {{"star.swf", 120, 80}}) + QStringLiteral("<recording><file>story_voice1.wav</file></recording></page>");
    // This page has stamps but no recording, so the sound is optional from page to page.
    xml += QStringLiteral("<page><picture><picPath>") + base + QStringLiteral("art/pond.swf</picPath>") +
           blocks({0x33334F, 0x3F7F4F, 0x4FA3E0, 0x4FA3E0, 0xFFF2A8, 0x9C6B3C}) + QStringLiteral("</picture>") +
           stamps(base, {{"flower.swf", 600, 480}, {"star.swf", 650, 80}}) + QStringLiteral("<stamps/></page>");
    // One colour is listed here although the pond drawing has six blocks; the list can be shorter
    // than the drawing.
    xml += QStringLiteral("<page><picture><picPath>") + base + QStringLiteral("art/pond.swf</picPath>") + blocks({0xFFFFFF}) +
           QStringLiteral("</picture><stamps/><recording><file>story_voice2.wav</file></recording></page>");
    return (xml + QStringLiteral("</content></work>")).toUtf8();
}

}  // namespace

std::optional<QByteArray> file(const QString& path, const QString& origin)
{
    // Any other path gives nullopt, as does an unknown name at the end.
    if (!path.startsWith(PATH))
        return std::nullopt;
    const QString name = path.mid(PATH.size());
    // PATH ends in a slash, so names are appended to the base without one. The comparisons below
    // are exact and case-sensitive: "/orvuPlay/art/house.swf" is compared as "art/house.swf".
    const QString base = origin + PATH;
    // The theme is reached in two steps: this index gives the address of themes/sea.xml, and that
    // file gives the folder that holds the theme's pictures.
    if (name == QLatin1String("playback/mytheme_global.xml"))
        return QStringLiteral(
                   "<themes><theme><name>sea</name><folder>sea</folder><iconpath>sea.png</iconpath><mp3>waves.mp3</mp3>"
                   "<xmlpath>%1themes/sea.xml</xmlpath><isOrvu>1</isOrvu><action>0</action></theme></themes>")
            .arg(base)
            .toUtf8();
    if (name == QLatin1String("themes/sea.xml"))
        return QStringLiteral("<theme><theme><path>%1themes/sea/</path></theme></theme>").arg(base).toUtf8();
    if (name == QLatin1String("themes/sea/fish_orange.png"))
        return fish(QColor(255, 140, 40));
    if (name == QLatin1String("themes/sea/fish_blue.png"))
        return fish(QColor(60, 140, 230));
    if (name == QLatin1String("themes/sea/waves.mp3"))
        return toneWav(392, 1600);
    if (name == QLatin1String("pictures/day.png"))
        return background(false);
    if (name == QLatin1String("pictures/night.png"))
        return background(true);
    if (name == QLatin1String("pictures/sun.png"))
        return sun();
    if (name == QLatin1String("pictures/house.png"))
        return house();
    if (name == QLatin1String("works/eblog.xml"))
        return doodleWork(base, false);
    if (name == QLatin1String("works/book.xml"))
        return doodleWork(base, true);
    if (name == QLatin1String("works/canvas.xml"))
        return canvasWork(base);
    if (name == QLatin1String("works/story.xml"))
        return storyWork(base);
    if (name == QLatin1String("art/house.swf"))
        return lineArt(0);
    if (name == QLatin1String("art/pond.swf"))
        return lineArt(1);
    if (name == QLatin1String("stamps/star.swf"))
        return stamp(true, QColor(255, 200, 0));
    if (name == QLatin1String("stamps/flower.swf"))
        return stamp(false, QColor(240, 90, 160));
    // The works name their recordings without a folder, while the files are served here under
    // audio/.
    if (name == QLatin1String("audio/narration1.mp3"))
        return toneWav(523, 1600);
    if (name == QLatin1String("audio/canvas_voice.wav") || name == QLatin1String("audio/story_voice1.wav"))
        return toneWav(440, 1600);
    if (name == QLatin1String("audio/story_voice2.wav"))
        return toneWav(659, 1600);
    return std::nullopt;
}

}  // namespace DemoDoodles
