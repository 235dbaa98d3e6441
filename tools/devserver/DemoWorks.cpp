#include "DemoWorks.h"

#include "DemoMedia.h"
#include "http/ToneWav.h"
#include "support/SwfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace DemoWorks {
namespace {

QByteArray png(const QString& title, const QColor& sky, const QColor& ground)
{
    QImage image(1280, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), sky);
    p.fillRect(QRect(0, 520, 1280, 280), ground);
    p.setBrush(QColor(255, 220, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(1080, 150), 80, 80);
    QFont f = p.font();
    f.setPixelSize(90);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 200, 1280, 200), Qt::AlignCenter, title);
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return bytes;
}

// A page background that reacts to touches: a barn whose "door" opens (frame "open").
QByteArray barn()
{
    swfw::Writer w(10, QRectF(0, 0, 1280, 800), 12);
    w.rectShape(1, QRectF(0, 0, 1280, 800), QColor(140, 200, 250));
    w.rectShape(2, QRectF(0, 0, 1280, 260), QColor(90, 170, 70));
    w.rectShape(3, QRectF(0, 0, 500, 360), QColor(180, 40, 40));
    w.rectShape(4, QRectF(0, 0, 160, 220), QColor(90, 50, 20));
    w.rectShape(5, QRectF(0, 0, 160, 220), QColor(30, 20, 10));
    swfw::Stream door;
    door.place(1, 4).showFrame().label("open").remove(1).place(1, 5).showFrame();
    w.sprite(6, door);
    swfw::Stream house;
    house.place(1, 3).place(2, 6, QTransform::fromTranslate(170, 140), "door").showFrame();
    w.sprite(7, house);
    w.root().place(1, 1).place(2, 2, QTransform::fromTranslate(0, 540)).place(3, 7, QTransform::fromTranslate(390, 220), "barn");
    w.root().showFrame();
    return w.file(true);
}

// A plain animation file of one coloured box (a card's or workshop's object, a music layer).
QByteArray box(double w, double h, const QColor& c, const QColor& inner)
{
    swfw::Writer wr(10, QRectF(0, 0, w, h), 12);
    wr.rectShape(1, QRectF(0, 0, w, h), c);
    wr.rectShape(2, QRectF(w * 0.25, h * 0.25, w * 0.5, h * 0.5), inner);
    wr.root().place(1, 1).place(2, 2).showFrame();
    return wr.file(true);
}

const QString kBook = QStringLiteral(
    "<work><info><code>farm</code></info><content>"
    "<page><number>2</number><recording><file>rec_cow.mp3</file></recording></page>"
    "</content></work>");

const QString kTheme = QStringLiteral(
    "<theme><id>1</id><code>farm</code><name>On the farm</name><lang>E</lang><content>"
    "<page number=\"1\"><template>1</template><xmlFile>farm_p1.xml</xmlFile></page>"
    "<page number=\"2\"><template>2</template><xmlFile>farm_p2.xml</xmlFile></page>"
    "<page number=\"3\"><template>4</template><xmlFile>farm_p3.xml</xmlFile><delay>4</delay></page>"
    "</content></theme>");

const QHash<QString, QString> kPages{
    {QStringLiteral("farm_p1.xml"), QStringLiteral("<page><background>farm1.png</background><audio>book_n1.mp3</audio></page>")},
    {QStringLiteral("farm_p2.xml"),
     QStringLiteral(
         "<page><background>farm2.png</background><audio>book_n2.mp3</audio>"
         "<video><resource>cow.mp4</resource><loc>760,120</loc><size>400,300</size><playType>1</playType></video></page>")},
    {QStringLiteral("farm_p3.xml"),
     QStringLiteral("<page><background>barn.swf</background><audio>book_n3.mp3</audio>"
                    "<clickables><click><object>barn.door</object><playFrame>open</playFrame></click></clickables></page>")},
};

QString zpkItem(const QString& kind, const QString& value, const QString& extra = {})
{
    return QStringLiteral("<item><type><name>%1</name></type><value>%2</value>%3</item>").arg(kind, value, extra);
}

QString zpk(const QString& type, const QStringList& pages)
{
    QString x = QStringLiteral("<work><technical><software><name>%1</name></software></technical><content>").arg(type);
    for (const QString& p : pages)
        x += QStringLiteral("<page>") + p + QStringLiteral("</page>");
    return x + QStringLiteral("</content></work>");
}

QString text(const QString& value, int x, int y, int width, int size)
{
    return zpkItem(QStringLiteral("text"), value,
                   QStringLiteral("<font><size>%1</size></font><transform><x>%2</x><y>%3</y><width>%4</width></transform>")
                       .arg(size)
                       .arg(x)
                       .arg(y)
                       .arg(width));
}

QString object(const QString& value, int x, int y, int w, int h)
{
    return zpkItem(
        QStringLiteral("orvuobj"), value,
        QStringLiteral("<urlpath>objs/</urlpath><transform><x>%1</x><y>%2</y><width>%3</width><height>%4</height></transform>")
            .arg(x)
            .arg(y)
            .arg(w)
            .arg(h));
}

QString works(const QString& name)
{
    const QString song = zpkItem(QStringLiteral("audio"), QStringLiteral("song"),
                                 QStringLiteral("<urlpath>bg/</urlpath><start>0</start><loop>0</loop>"));
    const QString hello =
        zpkItem(QStringLiteral("audio-ns"), QStringLiteral("zpk_hello.mp3"), QStringLiteral("<start>0</start><loop>0</loop>"));
    if (name == QLatin1String("card.xml"))
        return zpk(QStringLiteral("tessel"), {text(QStringLiteral("Happy birthday, Grandma!"), 60, 40, 400, 36) +
                                              object(QStringLiteral("star"), 200, 260, 160, 160) + hello + song});
    if (name == QLatin1String("mail.xml"))
        return zpk(QStringLiteral("postelo"), {text(QStringLiteral("Dear Mum, today we planted beans."), 40, 40, 560, 26) +
                                               object(QStringLiteral("star"), 480, 320, 120, 120) + hello});
    if (name == QLatin1String("workshop.xml"))
        return zpk(
            QStringLiteral("workshop"),
            {object(QStringLiteral("bear"), 300, 200, 600, 200) + text(QStringLiteral("My bear"), 40, 40, 300, 30) + hello + song,
             object(QStringLiteral("tree"), 260, 180, 300, 360) + text(QStringLiteral("A tall tree"), 40, 40, 300, 30),
             object(QStringLiteral("star"), 100, 100, 80, 80) + text(QStringLiteral("Only small things here"), 40, 40, 300, 30)});
    if (name == QLatin1String("music.xml"))
        return QStringLiteral(
            "<work><language><value>E</value></language><content><page><title>Twinkle, little star</title>"
            "<tune><note>C4,C4,G4,G4,A4,A4,G4,F4,F4,E4,E4,D4,D4,C4,stop</note>"
            "<interval>0,25,50,75,100,125,150,200,225,250,275,300,325,350,400</interval>"
            "<time>1,1,1,1,1,1,2,1,1,1,1,1,1,2,0</time>"
            "<serverPath>%1/tune</serverPath><code>T1</code><effects>fx.swf</effects></tune>"
            "<beat><interval>0,50,100,150,200,250,300,350</interval><time>1,1,1,1,1,1,1,1</time>"
            "<serverPath>%1/beat</serverPath><sound>beat.mp3</sound><volume>0.6</volume></beat>"
            "<rhythm><serverPath>%1/rhythm</serverPath><code>R1</code><volume>0.5</volume><background>bg.swf</background></rhythm>"
            "<recording><file>music_rec.mp3</file></recording></page></content></work>");
    return {};
}

}  // namespace

std::optional<File> file(const QString& path, const QString& mediaFolder, const QString& origin)
{
    static const QRegularExpression shape(QStringLiteral("^/works/([a-z]+)/((?:[a-z]+/){0,3})([A-Za-z0-9_]+\\.[a-z0-9]+)$"));
    const QRegularExpressionMatch m = shape.match(path);
    if (!m.hasMatch())
        return std::nullopt;
    const QString area = m.captured(1);
    const QString folder = m.captured(2).chopped(m.captured(2).isEmpty() ? 0 : 1);
    const QString name = m.captured(3);
    const QByteArray xml = "application/xml";
    // Sounds: the spoken ones when they were made, tones otherwise.
    if (name.endsWith(QLatin1String(".mp3"))) {
        QFile spoken(QDir(mediaFolder).filePath(QStringLiteral("works/") + name));
        if (spoken.open(QIODevice::ReadOnly))
            return File{spoken.readAll(), "audio/mpeg"};
        const bool rhythm = name.startsWith(QLatin1String("R1_"));
        return File{toneWav(rhythm                              ? 220
                            : name == QLatin1String("beat.mp3") ? 880
                                                                : 440,
                            rhythm                              ? 2000
                            : name == QLatin1String("beat.mp3") ? 80
                                                                : 1500),
                    "audio/wav"};
    }
    if (area == QLatin1String("book")) {
        if (name == QLatin1String("work.xml") && folder.isEmpty())
            return File{kBook.toUtf8(), xml};
        if (folder != QLatin1String("theme"))
            return std::nullopt;
        if (name == QLatin1String("farm.xml"))
            return File{kTheme.toUtf8(), xml};
        if (kPages.contains(name))
            return File{kPages.value(name).toUtf8(), xml};
        if (name == QLatin1String("farm1.png"))
            return File{png(QStringLiteral("Page 1: the farm"), QColor(120, 190, 250), QColor(90, 170, 70)), "image/png"};
        if (name == QLatin1String("farm2.png"))
            return File{png(QStringLiteral("Page 2: the cow"), QColor(250, 200, 140), QColor(110, 160, 60)), "image/png"};
        if (name == QLatin1String("barn.swf"))
            return File{barn(), "application/x-shockwave-flash"};
        if (name == QLatin1String("cow.mp4"))
            if (auto video = DemoMedia::built(mediaFolder, QStringLiteral("Video")))
                return File{*video, "video/mp4"};
        return std::nullopt;
    }
    if (area == QLatin1String("zpk")) {
        if (folder.isEmpty() && name.endsWith(QLatin1String(".xml"))) {
            const QString w = works(name);
            return w.isEmpty() ? std::nullopt : std::optional<File>(File{w.toUtf8(), xml});
        }
        if (folder == QLatin1String("res/objs")) {
            if (name == QLatin1String("bear.swf"))
                return File{box(600, 200, QColor(150, 90, 40), QColor(230, 190, 140)), "application/x-shockwave-flash"};
            if (name == QLatin1String("tree.swf"))
                return File{box(300, 360, QColor(40, 130, 40), QColor(120, 80, 30)), "application/x-shockwave-flash"};
            if (name == QLatin1String("star.swf"))
                return File{box(100, 100, QColor(250, 200, 0), QColor(250, 120, 0)), "application/x-shockwave-flash"};
        }
        return std::nullopt;
    }
    if (area == QLatin1String("music")) {
        if (folder.isEmpty() && name == QLatin1String("music.xml"))
            return File{works(name).arg(origin + QStringLiteral("/works/music")).toUtf8(), xml};
        if ((folder == QLatin1String("rhythm") && name == QLatin1String("bg.swf")))
            return File{box(1280, 800, QColor(30, 30, 90), QColor(60, 60, 160)), "application/x-shockwave-flash"};
        if (folder == QLatin1String("tune") && name == QLatin1String("fx.swf"))
            return File{box(200, 200, QColor(250, 250, 120), QColor(250, 150, 250)), "application/x-shockwave-flash"};
    }
    return std::nullopt;
}

QByteArray convert(const QString& text)
{
    QString converted = text;
    static const QRegularExpression declared(QStringLiteral("encoding\\s*=\\s*[\"'][^\"']*[\"']"));
    converted.replace(declared, QStringLiteral("encoding=\"UTF-8\""));
    return converted.toUtf8();
}

}  // namespace DemoWorks
