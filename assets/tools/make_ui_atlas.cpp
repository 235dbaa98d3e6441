// Writes the graphics sheet assets/images/ui_atlas from the recipe below.
//
// The sheet is one SVG document (a contact sheet that any SVG viewer shows): each symbol is
// a nested <svg id="NAME" x y width height viewBox="0 0 width height" [opacity]>. The app
// reads every nested svg as one named symbol (core/graphics/AssetBase.cpp). Symbols are
// drawn in design pixels of the 640 x 960 portrait design; the app scales them.
//
// Icon shapes are the glyph outlines of the Material Icons font (Apache 2.0, Debian package
// fonts-material-design-icons-iconfont), turned into SVG paths here, so the sheet needs no
// font at run time. Word marks are outlines of DejaVu Sans Bold (fonts-dejavu-core).
//
// Build and run (Debian 12, Qt 6):
//   g++ -std=c++20 -fPIC -O1 assets/tools/make_ui_atlas.cpp -o /tmp/make_ui_atlas \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_ui_atlas assets/images/ui_atlas
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Turns font outlines and a few hand-drawn shapes into SVG text and writes them as one sheet. main
// fills the icon table and the two fonts first, because the shape functions read them as shared
// state. buildRecipe then composes each symbol as a string and hands it to add, which collects it
// in g_symbols. Last, main walks that list in order, gives each symbol a place and writes the
// document. A missing icon, font or input file, or a name used twice, ends the run through fail
// before the output file is opened.
const char* kIconFont = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
// Must belong to the same release of the icon set as the font above: glyph looks a name up here
// and then asks the font for the code point it finds.
const char* kCodepoints = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";
const char* kWordFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Filled by main before buildRecipe runs. Until then the table is empty and both fonts are
// invalid, so no shape that needs a glyph may be made earlier, for example in a static
// initialiser.
QHash<QString, uint> g_codepoints;
QRawFont g_icons;
QRawFont g_words;

// Does not return, so callers go on after a check without an else branch. The exit status of 1
// lets a build script notice the failure.
[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "make_ui_atlas: %s\n", qPrintable(why));
    std::exit(1);
}

QString num(double v)
{
    QString s = QString::number(std::round(v * 100) / 100, 'f', 2);
    // The two fixed decimals guarantee a point in the text, and the point stops this loop: 100
    // becomes "100.00", then "100.", then "100". Without decimals the loop would eat the zeros of
    // the number itself.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative value can round to zero and keep its sign; it is written as a plain 0.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Writes a painter path as the text of an SVG d attribute, with absolute commands only. One Z at
// the end is enough for filled shapes, since a fill closes each open subpath by itself; a stroked
// open line has to drop it, as stoolFigure does.
QString pathData(const QPainterPath& p)
{
    QString d;
    for (int i = 0; i < p.elementCount(); ++i) {
        const auto e = p.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y)); break;
        case QPainterPath::LineToElement: d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y)); break;
        // A cubic curve takes three consecutive elements: this one holds the first control point,
        // the next two the second control point and the end point. Quadratic curves of a TrueType
        // outline also arrive in this form, because QPainterPath stores them as cubics.
        case QPainterPath::CurveToElement: {
            const auto c2 = p.elementAt(i + 1);
            const auto to = p.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(to.x), num(to.y));
            // Skips the two elements just used; with the loop's own step the next round starts at
            // the element after the curve.
            i += 2;
            break;
        }
        default: break;
        }
    }
    return d + QLatin1Char('Z');
}

// The alpha of a colour is dropped here. A symbol that should let the background through needs the
// opacity argument of add instead.
QString hex(QColor c) { return c.name(QColor::HexRgb); }
// Scales each channel by 1 - by, so the hue stays: with the default 0.28 a channel of 255 falls to
// about 184 and a 0 stays 0.
QColor darker(QColor c, double by = 0.28)
{
    return QColor::fromRgbF(c.redF() * (1 - by), c.greenF() * (1 - by), c.blueF() * (1 - by));
}

// ---- shapes, in symbol units
QString disc(double cx, double cy, double r, QColor fill)
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>").arg(num(cx), num(cy), num(r), hex(fill));
}
// The stroke lies half inside and half outside the radius, so the ring reaches r + w / 2 from its
// centre.
QString ring(double cx, double cy, double r, double w, QColor stroke)
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"%5\"/>")
        .arg(num(cx), num(cy), num(r), hex(stroke), num(w));
}
QString rect(double x, double y, double w, double h, double rx, QColor fill)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>")
        .arg(num(x), num(y), num(w), num(h), num(rx), hex(fill));
}
// extra goes into the tag as it is, so it needs a leading space before its attribute.
QString pathEl(const QString& d, QColor fill, const QString& extra = QString())
{
    return QStringLiteral("<path d=\"%1\" fill=\"%2\"%3/>").arg(d, hex(fill), extra);
}

// A Material icon whose 24-unit em box is centred on (cx, cy) and `size` units wide.
QString glyph(const QString& name, double cx, double cy, double size, QColor fill, bool mirror = false)
{
    // Checked by name first, so that a misspelled icon in the recipe stops the run with its name
    // and does not leave an empty picture in the sheet.
    if (!g_codepoints.contains(name))
        fail(QStringLiteral("no icon named ") + name);
    const char32_t cp = g_codepoints.value(name);
    const auto idx = g_icons.glyphIndexesForString(QString::fromUcs4(&cp, 1));
    // Glyph index 0 is the font's "missing character" box. Without this test an icon listed in the
    // table but absent from the font would be drawn as that box.
    if (idx.isEmpty() || idx.first() == 0)
        fail(QStringLiteral("icon font lacks ") + name);
    const QPainterPath raw = g_icons.pathForGlyph(idx.first());
    // The font is loaded at 24 pixels, so its outlines are in 24-unit em boxes and this factor
    // brings them to the wanted size.
    const double k = size / 24.0;
    // The calls apply to a point in reverse order: first the em box is centred on the origin, then
    // it is scaled (and flipped, if mirrored), then moved to (cx, cy). For size 38.4 at (32, 32)
    // the factor is 1.6, and the box corner (0, -24) goes to (-12, -12), then (-19.2, -19.2), then
    // (12.8, 12.8). Scaling before centring would shift the icon off its place.
    QTransform t;
    t.translate(cx, cy);
    t.scale(mirror ? -k : k, k);
    t.translate(-12, 12);  // em box (0,-24)-(24,0) centred on the origin
    return pathEl(pathData(t.map(raw)), fill);
}

// A word mark centred on (cx, cy), `height` units from cap top to baseline.
QString words(const QString& text, double cx, double cy, double height, QColor fill)
{
    // The letters are joined into a single path, each moved right by the advances of those before
    // it, so that the whole word can be measured, scaled and centred as one shape.
    QPainterPath p;
    qreal x = 0;
    const auto idx = g_words.glyphIndexesForString(text);
    const auto adv = g_words.advancesForGlyphIndexes(idx);
    for (int i = 0; i < idx.size(); ++i) {
        p.addPath(g_words.pathForGlyph(idx[i]).translated(x, 0));
        x += adv[i].x();
    }
    // The box encloses the drawn outlines, not the line height, so a letter reaching below the
    // baseline would count in the height and shrink the rest. The words in the recipe have none.
    // The text needs at least one visible letter, because the height is a divisor.
    const QRectF b = p.boundingRect();
    const double k = height / b.height();
    QTransform t;
    t.translate(cx, cy);
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    return pathEl(pathData(t.map(p)), fill);
}

// One picture of the sheet. The name becomes the id of its nested svg, and the body is SVG text in
// the symbol's own coordinates, from (0, 0) to (w, h), whatever its place on the sheet.
struct Symbol {
    QString name;
    double w, h;
    QString body;
    double opacity = 1;
};
QList<Symbol> g_symbols;

// Symbols are found by their id, so two with one name would make the second unreachable or the
// choice unclear; a repeat therefore ends the run. The list keeps the order of the calls, which is
// also the order on the sheet.
void add(const QString& name, double w, double h, const QString& body, double opacity = 1)
{
    for (const Symbol& s : g_symbols)
        if (s.name == name)
            fail(QStringLiteral("symbol twice: ") + name);
    g_symbols.append({name, w, h, body, opacity});
}

// ---- palette
const QColor kBrand(0x85, 0x99, 0xE0);  // the teacher app's class-tab colour
// Pressed states take their colour from darker(), so changing an entry here changes both states of
// the buttons that use it. Some symbols bring a colour of their own in the recipe.
const QColor kSlate(0x54, 0x5C, 0x69);
const QColor kGreen(0x33, 0xC0, 0x4D);
const QColor kRed(0xF4, 0x05, 0x2E);
const QColor kOrange(0xFF, 0x99, 0x00);
const QColor kBlue(0x00, 0x9C, 0xDE);
const QColor kGrey(0x9E, 0xA3, 0xAB);
const QColor kGold(0xFF, 0xB3, 0x00);
const QColor kWhite(Qt::white);

// A round two-state button: the up state a disc of the colour with a white icon, the down
// state the same darker with the icon a little smaller (pressed).
void discButton(const QString& name, const QString& icon, QColor colour, double size = 64,
                const QString& badge = QString(), bool mirror = false)
{
    // The badge text is not drawn: any non-empty string adds the red dot. At size 64 the dot is
    // centred on (51.2, 12.8) with radius 9.6, and its white ring reaches 10.6, so it stays inside
    // the symbol's edges.
    const double c = size / 2;
    const QString badgeUp = badge.isEmpty() ? QString() : disc(size * 0.8, size * 0.2, size * 0.15, kRed) + ring(size * 0.8, size * 0.2, size * 0.15, 2, kWhite);
    // The disc is one unit smaller than the box on each side, which keeps its smoothed edge from
    // being cut off. The icon takes 38.4 of 64 units here and 34.56 in the pressed state below.
    add(name + QStringLiteral("_up"), size, size,
        disc(c, c, c - 1, colour) + glyph(icon, c, c, size * 0.6, kWhite, mirror) + badgeUp);
    add(name + QStringLiteral("_down"), size, size,
        disc(c, c, c - 1, darker(colour)) + glyph(icon, c, c, size * 0.54, kWhite, mirror) + badgeUp);
}

// A two-state button that is the icon alone, in the colour (stars, arrows on coloured bars).
void glyphButton(const QString& name, const QString& icon, QColor colour, double size = 64, bool mirror = false)
{
    // With no disc around it the icon may use the whole box; pressed it shrinks to 0.9, for
    // example from 48 to 43.2 units.
    const double c = size / 2;
    add(name + QStringLiteral("_up"), size, size, glyph(icon, c, c, size, colour, mirror));
    add(name + QStringLiteral("_down"), size, size, glyph(icon, c, c, size * 0.9, darker(colour), mirror));
}

// A home-tile or header logo: a rounded square of the colour with a white icon.
void logo(const QString& name, const QString& icon, QColor colour, double size = 120)
{
    // At the default size of 120 this is a square of 116 units, two in from each edge, with
    // corners of radius 26.4 and an icon 74.4 units wide.
    add(name, size, size, rect(2, 2, size - 4, size - 4, size * 0.22, colour) + glyph(icon, size / 2, size / 2, size * 0.62, kWhite));
}

// An icon alone.
void icon(const QString& name, const QString& glyphName, QColor colour, double size = 48)
{
    add(name, size, size, glyph(glyphName, size / 2, size / 2, size, colour));
}

// An icon on a disc.
void discIcon(const QString& name, const QString& glyphName, QColor colour, double size = 48)
{
    add(name, size, size, disc(size / 2, size / 2, size / 2 - 1, colour) + glyph(glyphName, size / 2, size / 2, size * 0.6, kWhite));
}

// Stool types of infant care, drawn by hand: a disc of the colour with a white figure.
QString stoolFigure(const QString& kind, double s)
{
    // All offsets are fractions of s from the centre, so the figure scales with the symbol. It is
    // only the white part; the caller draws the disc beneath it.
    const double c = s / 2;
    if (kind == QLatin1String("Lumpy"))
        return disc(c - s * 0.14, c - s * 0.08, s * 0.1, kWhite) + disc(c + s * 0.12, c - s * 0.1, s * 0.09, kWhite)
             + disc(c - s * 0.02, c + s * 0.1, s * 0.1, kWhite) + disc(c + s * 0.16, c + s * 0.12, s * 0.07, kWhite)
             + disc(c - s * 0.18, c + s * 0.15, s * 0.06, kWhite);
    // Two blocks mirrored about the centre: at s = 80 each is 17.6 by 19.2, with a gap of 3.2
    // between them.
    if (kind == QLatin1String("Block"))
        return rect(c - s * 0.24, c - s * 0.12, s * 0.22, s * 0.24, s * 0.04, kWhite)
             + rect(c + s * 0.02, c - s * 0.12, s * 0.22, s * 0.24, s * 0.04, kWhite);
    // Three bars at equal distances: at s = 80 each is 6.4 high with 4 units between them, and the
    // corner radius is half the height, so the ends are round.
    if (kind == QLatin1String("Strip"))
        return rect(c - s * 0.28, c - s * 0.16, s * 0.56, s * 0.08, s * 0.04, kWhite)
             + rect(c - s * 0.22, c - s * 0.03, s * 0.44, s * 0.08, s * 0.04, kWhite)
             + rect(c - s * 0.28, c + s * 0.1, s * 0.56, s * 0.08, s * 0.04, kWhite);
    if (kind == QLatin1String("Stretchy")) {
        // Two cubic curves make one wave. The control points on both sides of the middle lie on
        // one straight line through it, so the curves join without a kink.
        QPainterPath p;
        p.moveTo(c - s * 0.3, c);
        p.cubicTo(c - s * 0.2, c - s * 0.2, c - s * 0.1, c + s * 0.2, c, c);
        p.cubicTo(c + s * 0.1, c - s * 0.2, c + s * 0.2, c + s * 0.2, c + s * 0.3, c);
        QString d = pathData(p);
        // pathData ends with Z, which would make the stroke run straight back from the end of the
        // wave to its start.
        d.chop(1);  // an open line
        return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"%2\" stroke-linecap=\"round\"/>")
            .arg(d, num(s * 0.09));
    }
    // Any kind not matched above ends here, so a misspelled name gives a drop and no error.
    return glyph(QStringLiteral("water_drop"), c, c, s * 0.6, kWhite);  // Watery
}

// Fills g_symbols; the first argument of each call is the name the app looks the picture up by, so
// renaming one here means changing the screens that ask for it. discButton and glyphButton each
// add two symbols, with _up and _down after the name. The other helpers add one under the name as
// given.
void buildRecipe()
{
    const QColor brown(0x8D, 0x6E, 0x63);
    // ---- the two-state buttons the screens ask for
    discButton("Attach", "attach_file", kBrand);
    discButton("Back", "arrow_back", kSlate);
    discButton("Browse", "folder_open", kBrand);
    discButton("Close", "close", kSlate);
    discButton("Date_back", "chevron_left", kBrand);
    discButton("Date_forward", "chevron_right", kBrand);
    discButton("Delete", "delete", kRed);
    discButton("Download", "download", kBlue);
    discButton("Edit", "edit", kBrand);
    discButton("FB", "facebook", QColor(0x18, 0x77, 0xF2), 80);
    discButton("Instagram", "photo_camera", QColor(0xE1, 0x30, 0x6C), 80);
    discButton("Whatsapp", "whatsapp", QColor(0x25, 0xD3, 0x66), 80);
    discButton("Like", "thumb_up_off_alt", kGrey, 48);
    discButton("Liked", "thumb_up", kBlue, 48);
    discButton("Nav_left", "chevron_left", kSlate);
    discButton("Nav_right", "chevron_right", kSlate);
    discButton("OK", "check", kGreen);
    discButton("PDF_attachment", "picture_as_pdf", QColor(0xD3, 0x2F, 0x2F));
    discButton("Pause_button", "pause", kBrand, 80);
    discButton("Play_button", "play_arrow", kGreen, 80);
    discButton("Record_button", "fiber_manual_record", kRed, 80);
    discButton("Stop_button", "stop", kSlate, 80);
    discButton("Refresh", "refresh", kBrand);
    // The last argument only switches the red dot on, which sets this button apart from Refresh
    // beyond its colour.
    discButton("Refresh_Alert", "refresh", kOrange, 64, "badge");
    discButton("Remarks", "rate_review", kBrand, 80);
    discButton("Reminder", "notifications", kOrange);
    discButton("Rotate", "rotate_right", kSlate);
    discButton("Search", "search", kBrand);
    discButton("Smiley_Absent", "sentiment_dissatisfied", kRed, 80);
    discButton("Smiley_Home", "home", kBlue, 80);
    discButton("Smiley_NotDone", "sentiment_neutral", kGrey, 80);
    discButton("Smiley_Present", "sentiment_satisfied", kGreen, 80);
    glyphButton("Starblank", "star_border", kGrey, 48);
    glyphButton("Starred", "star", kGold, 48);
    discButton("SwitchClass", "swap_horiz", kBrand);
    discButton("SwitchStudent", "switch_account", kBrand);
    discButton("Tagged", "sell", kGreen, 56);
    discButton("Tagging", "sell", kGrey, 56);
    discButton("Temp_Check", "thermostat", kGrey, 80);
    discButton("Temp_CheckDone", "thermostat", kGreen, 80);
    discButton("Visual_Check", "visibility", kGrey, 80);
    discButton("Visual_CheckAlert", "visibility", kOrange, 80, "badge");
    discButton("Visual_CheckDone", "visibility", kGreen, 80);
    // buttons and single states that screens name with their suffix
    discButton("Save", "save", kGreen);
    discButton("Retry", "replay", kOrange);
    discButton("Reload", "refresh", kBrand);
    discButton("View", "visibility", kBrand, 56);
    discButton("Record", "mic", kRed);
    // These spellings have to match the comparisons in stoolFigure; Watery is the one left to its
    // final line.
    for (const char* k : {"Lumpy", "Block", "Strip", "Stretchy", "Watery"}) {
        const QString kind = QString::fromLatin1(k);
        add(kind + "_Poop_up", 80, 80, disc(40, 40, 39, brown) + stoolFigure(kind, 80));
        add(kind + "_Poop_down", 80, 80, disc(40, 40, 39, darker(brown)) + stoolFigure(kind, 80));
    }

    // ---- module logos (home tiles and module headers)
    logo("Attendance_logo", "how_to_reg", QColor(0x4C, 0xAF, 0x50));
    logo("Announcement_logo", "campaign", QColor(0xF5, 0x7C, 0x00));
    logo("ClassNews_logo", "newspaper", QColor(0x1E, 0x88, 0xE5));
    logo("Communication_logo", "forum", QColor(0x8E, 0x24, 0xAA));
    logo("Events_logo", "event", QColor(0xE5, 0x39, 0x35));
    logo("NoticeBoard_logo", "dashboard", QColor(0x6D, 0x4C, 0x41));
    logo("Gallery_logo", "photo_library", QColor(0x00, 0x89, 0x7B));
    logo("AuthoriseList_logo", "verified_user", QColor(0x39, 0x49, 0xAB));
    logo("InfantCare_logo", "child_friendly", QColor(0xEC, 0x40, 0x7A));
    logo("RoutineCare_logo", "child_care", QColor(0xFF, 0xA0, 0x00));
    logo("Phonics_logo", "abc", QColor(0x43, 0xA0, 0x47));
    logo("MVTR_logo", "translate", QColor(0xD8, 0x1B, 0x60));
    logo("DailyLog_logo", "menu_book", QColor(0x5E, 0x35, 0xB1));
    logo("Account_logo", "account_circle", kSlate);
    logo("eProjects_logo", "folder_special", QColor(0x00, 0x97, 0xA7));
    logo("ePortfolio_logo", "library_books", QColor(0x7C, 0xB3, 0x42));
    logo("eLearning_logo", "cast_for_education", QColor(0x03, 0x9B, 0xE5));
    logo("ProgressReport_logo", "assessment", QColor(0xF4, 0x51, 0x1E));
    // e-project kinds
    logo("eBlog", "edit_note", QColor(0x00, 0x97, 0xA7), 96);
    logo("eCanvas", "palette", QColor(0xAB, 0x47, 0xBC), 96);
    logo("eDraw", "brush", QColor(0xEF, 0x6C, 0x00), 96);
    logo("eStamp", "approval", QColor(0x5C, 0x6B, 0xC0), 96);
    logo("eBook", "auto_stories", QColor(0x43, 0xA0, 0x47), 96);
    logo("eMusic", "music_note", QColor(0xE9, 0x1E, 0x63), 96);
    logo("eStory", "menu_book", QColor(0x8D, 0x6E, 0x63), 96);
    logo("tessel", "grid_view", QColor(0x26, 0xA6, 0x9A), 96);
    logo("postelo", "extension", QColor(0xFF, 0x70, 0x43), 96);
    logo("workshop", "handyman", QColor(0x78, 0x90, 0x9C), 96);

    // ---- icons
    icon("Tick", "check", kGreen, 56);
    discIcon("Tick2", "check", kGreen, 40);
    icon("Logout", "logout", kSlate, 48);
    discIcon("SendMessage", "send", kBrand, 64);
    discIcon("NewMessage", "add_comment", kBrand, 64);
    discIcon("ReplyMessage", "reply", kBrand, 64);
    discIcon("Category", "category", kBrand, 64);
    discIcon("Month", "calendar_month", kBrand, 64);
    discIcon("review", "rate_review", kBrand, 64);
    discIcon("Hint", "lightbulb", kGold, 56);
    discIcon("Word_icon", "record_voice_over", kBrand, 56);
    discIcon("Ear_icon", "hearing", kBrand, 56);
    discIcon("AllStudents", "groups", kBrand, 40);
    discIcon("Teachers", "people", kSlate, 64);
    discIcon("ShareWithParent", "share", kBlue, 40);
    discIcon("ShareGreen", "share", kGreen, 40);
    discIcon("Good", "thumb_up", kGreen, 56);
    icon("Notes", "sticky_note_2", kOrange, 40);
    discIcon("Feeding", "restaurant", QColor(0xFB, 0x8C, 0x00), 56);
    discIcon("DrinkMilk", "local_drink", QColor(0x42, 0xA5, 0xF5), 56);
    discIcon("Water", "water_drop", QColor(0x29, 0xB6, 0xF6), 56);
    discIcon("Diapering", "baby_changing_station", QColor(0xAB, 0x47, 0xBC), 56);
    discIcon("Nap", "bedtime", QColor(0x5C, 0x6B, 0xC0), 56);
    discIcon("Bath", "bathtub", QColor(0x26, 0xC6, 0xDA), 56);
    icon("Consent", "check_circle", kGreen, 40);
    icon("NoConsent", "cancel", kRed, 40);
    icon("EmailSent", "mark_email_read", kBlue, 40);
    icon("LintraParentIcon", "phone_iphone", kBrand, 40);
    discIcon("SMS", "sms", kGreen, 64);
    discIcon("CallButton", "phone", kGreen, 64);
    discIcon("Capture_photo_attachment", "photo_camera", kSlate, 64);
    icon("Document_attachment", "description", kBlue, 64);
    icon("Audio_attachment", "audiotrack", QColor(0x8E, 0x24, 0xAA), 64);
    // Added directly, since discIcon has no opacity argument. The 0.7 applies to the disc and the
    // white arrow together.
    add("Video_attachment", 64, 64, disc(32, 32, 31, QColor(0, 0, 0)) + glyph("play_arrow", 32, 32, 44, kWhite), 0.7);
    icon("Photo_attachment", "image", QColor(0x00, 0x89, 0x7B), 64);
    // daily-log types
    discIcon("NoIncident", "check_circle_outline", kGreen, 56);
    discIcon("Incident", "report", kOrange, 56);
    discIcon("Accident", "personal_injury", kRed, 56);
    discIcon("Illness", "sick", QColor(0x7C, 0xB3, 0x42), 56);
    discIcon("Leave", "event_busy", QColor(0x5C, 0x6B, 0xC0), 56);
    discIcon("Event", "event", QColor(0xE5, 0x39, 0x35), 56);
    discIcon("Excursion", "directions_bus", QColor(0x00, 0x97, 0xA7), 56);
    discIcon("SchoolClosure", "domain_disabled", kSlate, 56);
    discIcon("Visitor", "person_add", QColor(0x8E, 0x24, 0xAA), 56);
    discIcon("TeacherProfessionalDay", "school", QColor(0x39, 0x49, 0xAB), 56);
    discIcon("SchoolMaintenance", "construction", QColor(0xFF, 0xA0, 0x00), 56);
    discIcon("Outbreak", "coronavirus", QColor(0xD8, 0x1B, 0x60), 56);
    discIcon("Others", "more_horiz", kGrey, 56);
    icon("Username_Icon", "person", kGrey, 40);
    icon("Password_Icon", "lock", kGrey, 40);

    // ---- word marks and the login picture
    add("Talvenor_logo", 300, 80, words("talvenor", 150, 40, 44, kBrand));
    // The tile spans 0 to 100 across and 10 to 110 down, which puts the icon's centre at (50, 60).
    // Both words are centred on x = 235: the upper one covers y 23 to 67 and the lower one 77 to
    // 107, leaving 10 units between them.
    add("Lintra_Teacher_QV_Logo", 360, 120,
        rect(0, 10, 100, 100, 22, kBrand) + glyph("school", 50, 60, 70, kWhite) + words("Lintra", 235, 45, 44, kSlate)
            + words("Teacher", 235, 92, 30, kBrand));
    // The disc is centred on the lower edge, so just its upper half, from y = 50 to 200, lies in
    // the picture and forms a hill. The icons come later in the text and are therefore painted
    // over it.
    add("Teacher_Login_Graphic", 320, 200,
        disc(160, 200, 150, QColor(0xE8, 0xEC, 0xFA)) + glyph("school", 160, 92, 96, kBrand)
            + glyph("child_care", 70, 150, 64, QColor(0xFF, 0xA0, 0x00)) + glyph("groups", 250, 150, 72, kGreen)
            + glyph("auto_stories", 160, 168, 52, QColor(0xE9, 0x1E, 0x63)));

    // Screens also show some states alone (an up state is the plain picture).
    for (const char* base : {"Close", "Delete", "Download", "Edit", "Like", "Liked", "Nav_left", "Nav_right", "OK",
                             "PDF_attachment", "Refresh", "Refresh_Alert", "Remarks", "Reminder", "Rotate", "Search",
                             "Smiley_Absent", "Smiley_Home", "Smiley_NotDone", "Smiley_Present", "Starblank",
                             "Starred", "Tagged", "Tagging", "Temp_Check", "Temp_CheckDone", "Visual_Check",
                             "Visual_CheckAlert", "Visual_CheckDone", "FB", "Instagram", "Whatsapp", "Back"}) {
        const QString b = QString::fromLatin1(base);
        // Goes through a copy because add appends to g_symbols, which may move its elements while
        // s still refers to one. The copy shares its data until that append, so it costs little.
        for (const Symbol& s : QList<Symbol>(g_symbols)) {
            if (s.name == b + "_up") {
                // The plain name gets the same body as the up state. This has to run after the
                // buttons are made, and a base without an _up symbol is passed over silently.
                add(b, s.w, s.h, s.body, s.opacity);
                break;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Created before any font is loaded, as Qt's font classes need it. It also takes Qt's own
    // options, such as -platform, out of argc and argv, so the count tested next covers only the
    // program's arguments.
    QGuiApplication app(argc, argv);
    if (argc != 2)
        fail("usage: make_ui_atlas OUTPUT");
    QFile cps(QString::fromLatin1(kCodepoints));
    if (!cps.open(QIODevice::ReadOnly))
        fail("cannot read the icon codepoints");
    // Matches entries of the form "name": hex, in lower case, and skips everything else in the
    // style sheet. Should a name occur twice, the later entry replaces the earlier one.
    static const QRegularExpression line(QStringLiteral("\"([a-z0-9_]+)\": ([0-9a-f]+)"));
    for (auto it = line.globalMatch(QString::fromUtf8(cps.readAll())); it.hasNext();) {
        const auto m = it.next();
        g_codepoints.insert(m.captured(1), m.captured(2).toUInt(nullptr, 16));
    }
    // The 24 is the em size glyph counts on for its scale and centring, so the two must change
    // together. The 100 for the word font is free, as words measures the outline and scales it to
    // the wanted height.
    g_icons = QRawFont(QString::fromLatin1(kIconFont), 24);
    g_words = QRawFont(QString::fromLatin1(kWordFont), 100);
    if (!g_icons.isValid() || !g_words.isValid())
        fail("cannot load the fonts");

    // Runs before the output is opened and truncated, so a mistake in the recipe leaves the
    // previous sheet untouched.
    buildRecipe();

    // Lay the symbols out in rows for viewing.
    const double rowWidth = 1280, gap = 16;
    double x = gap, y = gap, rowHeight = 0;
    QString body;
    for (const Symbol& s : g_symbols) {
        // Starts a new row when the symbol and its right margin no longer fit. A 64-unit button
        // takes 80 units, so fifteen fit from x = 16 to x = 1136; the sixteenth would start at
        // 1216 and need 1296, and goes to y = 96 instead.
        if (x + s.w + gap > rowWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        // Left out for opaque symbols. The leading space separates it from the viewBox attribute
        // it follows.
        const QString opacity = s.opacity < 1 ? QStringLiteral(" opacity=\"%1\"").arg(num(s.opacity)) : QString();
        // All seven values are put in by one call, so a percent sign inside a body could not be
        // taken for a placeholder. Names and bodies are not escaped, so the recipe has to keep
        // quotes, ampersands and angle brackets out of the names.
        body += QStringLiteral("  <svg id=\"%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\" viewBox=\"0 0 %4 %5\"%6>%7</svg>\n")
                    .arg(s.name, num(x), num(y), num(s.w), num(s.h), opacity, s.body);
        x += s.w + gap;
        // The tallest symbol sets the row's height, so rows of mixed sizes do not overlap.
        rowHeight = std::max(rowHeight, s.h);
    }
    // The last row has not been added to y by the loop, so its height and the bottom margin are
    // added here.
    const double height = y + rowHeight + gap;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write the sheet");
    // Declared after the file, so it is destroyed first and writes out its buffer while the file
    // is still open. In Qt 6 it encodes as UTF-8 by default, which agrees with the XML
    // declaration.
    QTextStream ts(&out);
    // The declaration must be the very first text of the document. The comment after it must not
    // contain a double hyphen, which XML forbids there.
    ts << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<!-- Lintra graphics sheet: one nested svg per named symbol. Generated by "
          "assets/tools/make_ui_atlas.cpp; edit the recipe there and run it again. -->\n"
       << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" height=\"%2\" "
                         "viewBox=\"0 0 %1 %2\">\n")
              .arg(num(rowWidth), num(height))
       << body << "</svg>\n";
    // The count includes both states of each button and the plain copies, which gives a quick
    // check after a change to the recipe.
    std::printf("%lld symbols\n", static_cast<long long>(g_symbols.size()));
    return 0;
}
