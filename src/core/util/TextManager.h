#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <functional>

// A date found in a text by TextManager::getDateStrings.
struct FoundDate {
    QString title;  // the text as found
    QString date;   // two-digit day
    QString month;  // two-digit month number
    QString year;   // four-digit year (or the year as written when it has 3 or 4 digits)
    bool operator==(const FoundDate&) const = default;
};

// A text format: colour, pixel size, face, alignment, bold.
struct TextFormat {
    QColor color;
    int size = 29;
    QString font;
    Qt::Alignment align = Qt::AlignLeft;
    bool bold = false;

    QFont qfont() const;                 // the face at that pixel size, bold when set
    QTextCharFormat charFormat() const;  // font and colour as a character format
};

// Font names and text formats of all screens, and the markup rules that turn a plain text
// written by teachers or the centre into the rich text of the text display.
class TextManager {
public:
    TextManager() = delete;

    static const QString YAHEI;
    static const QString YAHEI_BOLD;
    static const QString ORVU_CHINESE_FONT;
    static const QString COMIC_SANS_BOLD;

    // Registers the shipped face of the screens from the font files in `folder` (by default
    // fontFolder()) and maps YAHEI and YAHEI_BOLD onto it; the other names are mapped when
    // useFace() first asks for them. The app's start-up calls it once, after the application
    // object exists; later calls with the same folder do nothing. Returns false when the face
    // could not be registered (the cause is logged): the names then keep the platform's
    // fallback face.
    static bool loadFonts();
    static bool loadFonts(const QString& folder);
    // Does what loadFonts() does, the registration on a thread of its own: then, on this
    // thread, maps the names and calls `done` once with the result while `context` lives (on
    // the next turn of the event loop when the face is registered already). A loadFonts() of
    // the same folder meanwhile waits for the registration under way.
    static void loadFontsInBackground(QObject* context, std::function<void(bool ok)> done);
    static void loadFontsInBackground(const QString& folder, QObject* context, std::function<void(bool ok)> done);
    // The "fonts" folder beside the executable, where the build and the package put the faces.
    static QString fontFolder();
    // Whether the system's font configuration lists `family` from a file of the size of `file`:
    // that face is installed, and it is used as it stands instead of registering the copy.
    static bool systemHasFace(const QString& family, const QString& file);
    // Registers the face of `name` when it is one of the names loadFonts() left for later
    // (TextFormat::qfont() asks for its face). False when its file could not be registered.
    static bool useFace(const QString& name);

    static QString getFontName(bool bold = false);
    // align: "left", "center"/"centre", "right" or "justify".
    static TextFormat getTextFormat(const QColor& colour = QColor(0, 0, 0), int size = 29, const QString& font = YAHEI,
                                    const QString& align = QStringLiteral("left"), bool bold = false);

    // Every "<" becomes "&lt;" so that outside text cannot form markup.
    static QString replaceGenericTags(const QString& text);
    // Without the bidirectional controls (embeddings, overrides, isolates and their ends, the
    // direction marks), so that outside text cannot reorder what is shown around them.
    static QString withoutBidiControls(const QString& text);
    // Links for web addresses (http, https, www.; other schemes stay plain text) and for
    // e-mail addresses.
    static QString addAnchors(const QString& text);
    // A line whose first character is "#" gets a bullet in its place.
    static QString addBulletTexts(const QString& text);
    // Runs between asterisks become bold; a line without one is set in the regular face.
    static QString addBoldTexts(const QString& text);
    // Numeric dates, then day-before-month-name dates, then month-name-before-day dates,
    // each title once. Empty when none is found.
    static QList<FoundDate> getDateStrings(const QString& text);

    // The whole display chain of the rich text display: apostrophe runs collapsed, CRLF to
    // LF, tags escaped, anchors, bullets, bold.
    static QString markup(const QString& text);
};
