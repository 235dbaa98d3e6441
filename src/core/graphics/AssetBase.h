#pragma once

#include "core/graphics/SpriteBitmap.h"
#include "core/util/LoadResult.h"
#include "framework/EventDispatcher.h"

#include <QHash>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// One named symbol of a graphics sheet: its size in design units, its opacity and how it
// is drawn (SVG).
class AssetSymbol {
public:
    QString name;
    QSizeF size;
    double opacity = 1.0;
    // Its document, of the start tag and the drawing, is put together when asked: a sheet's
    // drawings are most often the sheet's own bytes (the built-in copy's stay in the program),
    // and only the few symbols a screen draws need a document.
    QByteArray head;     // "<?xml ...?><svg ... viewBox=...>"
    QByteArray drawing;  // the nested svg's content as it stands, often the sheet's bytes in place
    // A complete SVG document whose view box is (0, 0, size).
    QByteArray svg() const;
    // Paints the symbol from its top-left origin into a box of the given pixel size.
    void paint(class QPainter& painter, const QSizeF& pixels) const;

private:
    mutable std::shared_ptr<class QSvgRenderer> renderer_;  // made on first use (UI thread)
};

// A loaded graphics sheet: symbols by exact (case-sensitive) name.
class AssetSheet {
public:
    struct Parsed {
        std::shared_ptr<const AssetSheet> sheet;  // null when the file is malformed
        QString reason;                           // why, when it is
        explicit operator bool() const { return bool(sheet); }
    };
    // Parses the sheet file. A sheet in the plain form the sheet tool writes is read by a quick
    // scan of its bytes; anything else, and every malformed file (for its reason and line), by
    // Qt's XML reader.
    // The sheet keeps `bytes` (shared, not copied): raw data passed in must outlive it.
    static Parsed parse(const QByteArray& bytes);
    // The two reads parse() chooses between, each on its own for the tests that hold them
    // equal. The scan gives null for whatever it leaves to the reader, faults included; where
    // it gives a sheet, the reader's is the same.
    static std::shared_ptr<const AssetSheet> scan(const QByteArray& bytes);
    static Parsed read(const QByteArray& bytes);
    const AssetSymbol* symbol(const QString& name) const;
    QStringList names() const;  // in file order
    int size() const { return int(order_.size()); }

private:
    QHash<QString, AssetSymbol> symbols_;
    QStringList order_;
    QByteArray bytes_;  // what the symbols' drawings lie in
};

// Loads a graphics sheet and draws its symbols. Dispatches AssetEvent COMPLETE or ERROR on
// itself when loading ends.
class AssetBase : public EventDispatcher {
    Q_OBJECT
public:
    using EventDispatcher::EventDispatcher;

    // Loads "images/" + name from the application folder (the built-in copy of the sheet
    // when the folder has none), asynchronously: the event arrives after this call returns.
    void loadSheet(const QString& name);
    // Synchronous form for tools and tests; a failure carries its reason and keeps the sheet
    // loaded before.
    LoadResult loadSheetNow(const QString& name);

    const AssetSheet* sheet() const { return sheet_.get(); }
    bool isLoaded() const { return bool(sheet_); }

    // The symbol drawn at the scale; a scale of exactly 1 means ScreenManager::scale().
    // nullopt when the sheet is not loaded or has no such symbol (a log line says which).
    std::optional<SpriteBitmap> getAsset(const QString& name, double scale = 1.0) const;
    // name_up and name_down at the scale; nullopt when the up state is missing.
    std::optional<ButtonAsset> getButtonAsset(const QString& name, double scale = 1.0) const;

    // Where loadSheet(name) reads from.
    static QString sheetPath(const QString& name);

private:
    void finish(const AssetSheet::Parsed& read);
    std::shared_ptr<const AssetSheet> sheet_;
};
