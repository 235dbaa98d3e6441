/*
 * Answers the portfolio requests with fixed lists of works, drawings, learning sheets, videos and
 * reports, and makes the files those lists point to. answer only puts together JSON, with
 * addresses built from the caller's origin; the bytes are made when file is asked for a name under
 * PATH, and are then kept in made_. What file makes depends on the name alone, so a name written
 * into a list has to be one that file can turn into a picture, PDF or video, unless it is meant to
 * fail.
 */
#include "DemoPortfolio.h"

#include "DemoMedia.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

QJsonObject ok(const char* key, const QJsonArray& list) { return {{QStringLiteral("result"), 1}, {QLatin1String(key), list}}; }

// The table below fills this struct by position, so a new field has to be added at the same place
// in every row. type decides which list a work appears in and player is passed on as it stands;
// the two may differ, as in work 3000000002, an orvubook with the player orvudoodle.
struct Work {
    qint64 id;
    const char* type;
    const char* player;
    const char* date;
    const char* work;      // path of the work's XML (or of the picture of a drawing or stamp)
    const char* audio;     // path of the recording base
    const char* resource;  // path of the theme resources; null when the work has none
    const char* thumb;     // the thumbnail's name under PATH ("" for none, "missing.png" for one that fails)
    bool isNew;
};

// Ids beyond 2^31, as the server hands them out.
const Work kWorks[] = {
    {3000000001, "orvudoodle", "orvudoodle", "3 March 2025", "orvuPlay/works/eblog.xml", "orvuPlay/audio/", nullptr, "", true},
    {3000000002, "orvubook", "orvudoodle", "10 Mar 2025", "orvuPlay/works/book.xml", "orvuPlay/audio/", nullptr, "", false},
    {3000000003, "orvubook", "orvubook", "12 March 2025", "works/book/work.xml", "works/book/rec/", "works/book/theme/",
     "thumb_book.png", true},
    {3000000004, "orvucanvas", "orvucanvas", "14 March 2025", "orvuPlay/works/canvas.xml", "orvuPlay/audio/", nullptr,
     "thumb_canvas.png", false},
    {3000000005, "estory", "estory", "17 March 2025", "orvuPlay/works/story.xml", "orvuPlay/audio/", nullptr, "thumb_story.png",
     true},
    {3000000006, "tessel", "tessel", "19 March 2025", "works/zpk/card.xml", "works/zpk/audio/", "works/zpk/res/",
     "thumb_card.png", false},
    {3000000007, "postelo", "postelo", "20 March 2025", "works/zpk/mail.xml", "works/zpk/audio/", "works/zpk/res/",
     "thumb_mail.png", false},
    {3000000008, "workshop", "workshop", "21 March 2025", "works/zpk/workshop.xml", "works/zpk/audio/", "works/zpk/res/",
     "thumb_workshop.png", true},
    {3000000009, "orvumusic", "orvumusic", "24 March 2025", "works/music/music.xml", "works/music/audio", nullptr,
     "thumb_music.png", false},
    {3000000010, "orvustamp", "orvustamp", "25 March 2025", "portfolio/stamp.png", "", nullptr, "thumb_stamp.png", false},
};

using DemoMedia::png;

// A child's picture on the players' 16 : 10 board: a house under the sun, or a stamped star.
QByteArray drawing(bool stamp)
{
    QImage image(1280, 800, QImage::Format_ARGB32);
    // Six-digit colours like this one carry no alpha, and QColor makes them opaque.
    image.fill(QColor(0xFFF8E7));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x333333), 10, Qt::SolidLine, Qt::RoundCap));
    if (stamp) {
        for (int i = 0; i < 6; ++i) {
            p.setBrush(QColor::fromHsv(i * 60, 200, 240));
            // The centres run from (200, 300) to (1100, 500), every second star 200 lower, so with
            // a radius of 80 all six stay on the 1280 by 800 board.
            const QPointF c(200 + i * 180, 300 + (i % 2) * 200);
            QPolygonF star;
            for (int k = 0; k < 10; ++k) {
                // Ten corners 36 degrees apart, by turns 80 and 35 from the centre. Starting at
                // minus 90 degrees makes the first point look up, as y grows downwards.
                const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 35 : 80;
                star << c + QPointF(r * std::cos(a), r * std::sin(a));
            }
            p.drawPolygon(star);
        }
    } else {
        p.setBrush(QColor(0xFFD23F));
        p.drawEllipse(QPointF(1080, 150), 90, 90);
        p.setBrush(QColor(0xE4572E));
        // The roof stands on the line y = 400 where the wall begins, and overhangs it by 30 on
        // both sides; the door ends with the wall at y = 700.
        p.drawPolygon(QPolygonF{QPointF(300, 400), QPointF(550, 200), QPointF(800, 400)});
        p.setBrush(QColor(0x76B041));
        p.drawRect(QRectF(330, 400, 440, 300));
        p.setBrush(QColor(0x17BEBB));
        p.drawRect(QRectF(500, 520, 100, 180));
    }
    return png(image);
}

// A thumbnail: a coloured card with a few shapes and its caption.
QByteArray thumbnail(const QString& caption, int seed)
{
    QImage image(320, 240, QImage::Format_ARGB32);
    // Hues are degrees on the colour wheel, hence the remainder: seed 10 gives 470, which becomes
    // 110. The seed must not be negative, or the hue would fall outside the range QColor accepts.
    const QColor base = QColor::fromHsv((seed * 47) % 360, 120, 240);
    image.fill(base);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor::fromHsv((seed * 47 + i * 60) % 360, 200, 220));
        // The remainders scatter the circles by seed but keep their centres between 40 and 299
        // across and 50 and 169 down; the radii grow from 18 to 34.
        p.drawEllipse(QPointF(40 + (i * 61 + seed * 13) % 260, 50 + (i * 37 + seed * 29) % 120), 18 + i * 4, 18 + i * 4);
    }
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 180, 320, 50), Qt::AlignCenter, caption);
    return png(image);
}

// Joins origin and path with a slash. A null path gives a null string, while an empty one still
// gives the origin and its slash, as for the stamp's audio.
QString at(const QString& origin, const char* path) { return path ? origin + QLatin1Char('/') + QLatin1String(path) : QString(); }

QJsonObject work(const Work& w, const QString& origin)
{
    // The ids do not fit a 32-bit int. A double holds whole numbers exactly up to 2^53, so
    // 3000000001 goes out unchanged.
    QJsonObject o{{"id", double(w.id)},
                  {"type", QLatin1String(w.type)},
                  {"player", QLatin1String(w.player)},
                  {"date", QLatin1String(w.date)},
                  {"studentName", QStringLiteral("Amy Tan")},
                  {"xmlfilename", at(origin, w.work)},
                  {"audiopath", at(origin, w.audio)},
                  {"img", *w.thumb ? origin + DemoPortfolio::PATH + QLatin1String(w.thumb) : QString()},
                  {"url", at(origin, w.work)}};
    // The key is left out altogether for a work without a theme, not sent empty.
    if (w.resource)
        o.insert(QStringLiteral("resource"), at(origin, w.resource));
    return o;
}

// Turns a work's own code into the type under which the lists group it: orvudoodle and orvublog
// both become eblog. A code that is not in the map, such as estory or tessel, is its own type. The
// counts and the list filter both go through here, so they agree on where a work belongs.
QString generic(const QString& code)
{
    static const QHash<QString, QString> map{{"orvudoodle", "eblog"},   {"orvublog", "eblog"}, {"orvubook", "ebook"},
                                             {"orvucanvas", "ecanvas"}, {"orvudraw", "edraw"}, {"orvustamp", "estamp"},
                                             {"orvumusic", "emusic"}};
    return map.value(code, code);
}

// Sixteen drawings (six rows of tiles, the sixth reached by scrolling); the fourth has no
// picture at all and the seventh one that cannot be fetched.
QJsonArray drawings(const QString& origin)
{
    QJsonArray list;
    for (int i = 1; i <= 16; ++i) {
        QString thumb = QStringLiteral("thumb_draw_%1.png").arg(i);
        if (i == 4)
            thumb.clear();
        // file refuses this name on purpose, so the tile has an address that fails; the fourth has
        // no address.
        if (i == 7)
            thumb = QStringLiteral("missing.png");
        list.append(QJsonObject{{"id", double(3000000100LL + i)},
                                {"type", "orvudraw"},
                                {"player", "orvudraw"},
                                {"date", QStringLiteral("%1 April 2025").arg(i)},
                                {"studentName", QStringLiteral("Amy Tan")},
                                {"img", thumb.isEmpty() ? QString() : origin + DemoPortfolio::PATH + thumb},
                                {"url", origin + DemoPortfolio::PATH + QStringLiteral("drawing.png")}});
    }
    // The drawing players show the picture at `img`: the real drawing for the first one.
    QJsonObject first = list.at(0).toObject();
    first.insert(QStringLiteral("img"), origin + DemoPortfolio::PATH + QStringLiteral("drawing.png"));
    // at gave a copy of the entry, so the changed one has to be put back into the array.
    list.replace(0, first);
    return list;
}

}  // namespace

void DemoPortfolio::setFixtures(const QString& folder) { mediaFolder_ = DemoMedia::folderBeside(folder); }

std::optional<QJsonObject> DemoPortfolio::answer(const HttpRequest& r, const QString& origin) const
{
    const QString action = r.action();
    if (action == QLatin1String("getEProjectTypeList")) {
        QHash<QString, int> unread;
        // Adding 0 for a work already seen still creates the entry. For ebook the two works, one
        // of them new, give a count of 1.
        for (const Work& w : kWorks)
            unread[generic(QLatin1String(w.type))] += w.isNew ? 1 : 0;
        unread[QStringLiteral("edraw")] += 5;
        QJsonArray types;
        // The order of the types comes from this list and not from the hash, whose order is not
        // fixed. A type without an entry would count 0.
        for (const char* t :
             {"eblog", "ebook", "ecanvas", "estory", "tessel", "postelo", "workshop", "emusic", "edraw", "estamp"})
            types.append(QJsonObject{{"type", QLatin1String(t)}, {"unReadCount", unread.value(QLatin1String(t))}});
        return ok("eProjectTypes", types);
    }
    if (action == QLatin1String("getEProjectList")) {
        const QString type = r.field(QStringLiteral("type"));
        if (type == QLatin1String("edraw")) {
            // The drawings are generated and not taken from kWorks, so this type needs its own
            // branch; the loop below would find none of them.
            QJsonArray list = drawings(origin);
            for (int i = 0; i < list.size(); ++i)
                if (i % 3 == 0) {
                    QJsonObject o = list.at(i).toObject();
                    o.insert(QStringLiteral("isNew"), 1);
                    list.replace(i, o);
                }
            return ok("eProjectList", list);
        }
        QJsonArray list;
        // The request names the grouped type: ebook brings works 3000000002 and 3000000003. A type
        // that matches nothing gets an empty list and still result 1.
        for (const Work& w : kWorks)
            if (generic(QLatin1String(w.type)) == type) {
                QJsonObject o = work(w, origin);
                o.insert(QStringLiteral("isNew"), w.isNew ? 1 : 0);
                list.append(o);
            }
        return ok("eProjectList", list);
    }
    if (action == QLatin1String("getELearningList")) {
        QJsonArray list;
        // Eight sheets dated 3 to 24 May, the first two marked new. Picture and PDF share a stem,
        // learn_1 to learn_8, from which file draws both.
        for (int i = 1; i <= 8; ++i)
            list.append(QJsonObject{{"id", 700 + i},
                                    {"date", QStringLiteral("%1 May 2025").arg(i * 3)},
                                    {"img", origin + PATH + QStringLiteral("learn_%1.png").arg(i)},
                                    {"info", QStringLiteral("Week %1 activities").arg(i)},
                                    {"pdf", origin + PATH + QStringLiteral("learn_%1.pdf").arg(i)},
                                    {"isNew", i <= 2 ? 1 : 0}});
        return ok("eLearningList", list);
    }
    if (action == QLatin1String("getEPortfolioList")) {
        QJsonArray list;
        const char* titles[] = {"Our garden visit", "Amy''s song", "Sports day", "Painting the sea"};
        // The first and third items have a PDF and the others an empty address, so both cases can
        // be seen. The video and its download link are the same file.
        for (int i = 1; i <= 4; ++i)
            list.append(QJsonObject{{"id", 800 + i},
                                    {"title", QLatin1String(titles[i - 1])},
                                    {"img", origin + PATH + QStringLiteral("folio_%1.png").arg(i)},
                                    {"date", QStringLiteral("%1 June 2025").arg(i * 5)},
                                    {"type", "video"},
                                    {"url", origin + PATH + QStringLiteral("folio_%1.mp4").arg(i)},
                                    {"downloadlink", origin + PATH + QStringLiteral("folio_%1.mp4").arg(i)},
                                    {"pdf", i % 2 ? origin + PATH + QStringLiteral("folio_%1.pdf").arg(i) : QString()},
                                    {"category", "Term 2"},
                                    {"isNew", i == 1 ? 1 : 0}});
        return ok("ePortfolioList", list);
    }
    if (action == QLatin1String("getProgressReports")) {
        QJsonArray list;
        const char* titles[] = {"Term 1 report", "Term 2 report", "Mid-year review"};
        const char* dates[] = {"2025-03-31 17:00:00", "2025-06-30 17:00:00", "2025-07-15 09:30:00"};
        // The second report has no thumbnail, and the third alone is marked new. titles and dates
        // are read by i - 1, so the loop's end has to match their length.
        for (int i = 1; i <= 3; ++i)
            list.append(QJsonObject{{"id", 900 + i},
                                    {"title", QLatin1String(titles[i - 1])},
                                    {"filename", origin + PATH + QStringLiteral("report_%1.pdf").arg(i)},
                                    {"thumbnail", i == 2 ? QString() : origin + PATH + QStringLiteral("report_%1.png").arg(i)},
                                    {"lastUpdated", QLatin1String(dates[i - 1])},
                                    {"isNew", i == 3 ? 1 : 0}});
        return ok("progressReports", list);
    }
    return std::nullopt;
}

std::optional<QByteArray> DemoPortfolio::file(const QString& path) const
{
    // Expects the path without the origin, in the form answer writes after it: PATH directly
    // followed by the name.
    if (!path.startsWith(PATH))
        return std::nullopt;
    const QString name = path.mid(PATH.size());
    // What is left has to be a single name: anything with a further slash is refused, and so is
    // missing.png, the picture that is meant to fail.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("missing.png"))
        return std::nullopt;
    // A second request gets the bytes made the first time, which saves drawing and encoding them
    // again.
    if (const auto it = made_.constFind(name); it != made_.cend())
        return *it;
    QByteArray bytes;
    const QString stem = name.section(QLatin1Char('.'), 0, 0);
    // These two names have to be tested before the general .png ending, which would otherwise turn
    // them into thumbnails.
    if (name == QLatin1String("drawing.png") || name == QLatin1String("stamp.png")) {
        bytes = drawing(name == QLatin1String("stamp.png"));
    } else if (name.endsWith(QLatin1String(".png"))) {
        // The caption is the stem without its first part: thumb_draw_5 gives "draw 5" and learn_3
        // gives "3". The hash is brought down to 0 to 96, so the seed is small and not negative,
        // as thumbnail needs.
        bytes = thumbnail(stem.section(QLatin1Char('_'), 1).replace(QLatin1Char('_'), QLatin1Char(' ')), int(qHash(stem) % 97));
    } else if (name.endsWith(QLatin1String(".pdf"))) {
        // replace changes the string it is called on, so it works on a copy of the const stem;
        // report_1.pdf becomes a two-page PDF titled "report 1".
        bytes = DemoMedia::pdf(QString(stem).replace(QLatin1Char('_'), QLatin1Char(' ')), 2);
    } else if (name.endsWith(QLatin1String(".mp4"))) {
        // Every video name gets the same film, or a short text when none has been built. Whichever
        // it is stays in made_, so a film built later is not picked up for a name already served.
        bytes = DemoMedia::built(mediaFolder_, QStringLiteral("Video")).value_or(QByteArray("Demo video\n"));
    } else {
        return std::nullopt;
    }
    // Reached just for names that gave a file; an unknown ending returns above and leaves no
    // entry. This function is const, so made_ has to stay mutable.
    made_.insert(name, bytes);
    return bytes;
}
