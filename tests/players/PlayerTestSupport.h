#pragma once

#include "core/util/Paths.h"
#include "framework/EventDispatcher.h"
#include "players/OrvuAssetBase.h"
#include "support/ImageChecks.h"
#include "support/SwfWriter.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// One symbol of a test sheet: a clip holding one rectangle of a colour.
struct SheetSymbol {
    QString name;
    QRectF artwork;
    QColor colour;
};

// The symbols the players take, in distinct colours.
inline QList<SheetSymbol> playerSymbols()
{
    QList<SheetSymbol> s;
    // A button is three symbols told apart by suffix: "Print" gives Print_up, Print_over and
    // Print_down, equal in size but plain, lighter and darker, so a test can tell the states by
    // colour.
    auto button = [&](const QString& name, double w, double h, QColor c) {
        s << SheetSymbol{name + "_up", QRectF(0, 0, w, h), c} << SheetSymbol{name + "_over", QRectF(0, 0, w, h), c.lighter(150)}
          << SheetSymbol{name + "_down", QRectF(0, 0, w, h), c.darker(150)};
    };
    button("Print", 80, 60, QColor(0, 160, 0));
    button("Play", 40, 30, QColor(0, 0, 200));
    button("Pause", 40, 30, QColor(200, 120, 0));
    button("Stop", 40, 30, QColor(200, 0, 0));
    s << SheetSymbol{"OrvuDraw_logo_print", QRectF(0, 0, 200, 40), QColor(0, 0, 255)}
      << SheetSymbol{"OrvuStamp_logo_print", QRectF(0, 0, 200, 40), QColor(255, 0, 255)}
      << SheetSymbol{"VideoFrame", QRectF(0, 0, 510, 423), QColor(90, 60, 30)}
      << SheetSymbol{"LinesMovements", QRectF(0, 0, 300, 200), QColor(250, 250, 210)};
    // The theme book's board.
    s << SheetSymbol{"BoardBg", QRectF(0, 0, 1280, 110), QColor(60, 120, 60)}
      << SheetSymbol{"Strip_bg", QRectF(0, 0, 100, 100), QColor(30, 30, 30)}
      << SheetSymbol{"PageBg", QRectF(0, 0, 120, 70), QColor(240, 240, 240)};
    for (const char* b : {"Quit", "Speaker", "Start", "Previous", "RePlay", "Next", "End"})
        button(b, 60, 60, QColor(200, 200, 0));
    // The card, mail and workshop player.
    s << SheetSymbol{"Postelo_bg", QRectF(0, 0, 640, 480), QColor(250, 220, 220)}
      << SheetSymbol{"Tessel_bg", QRectF(0, 0, 640, 480), QColor(220, 250, 220)}
      << SheetSymbol{"Workshop_bg", QRectF(0, 0, 640, 480), QColor(220, 220, 250)};
    for (int i = 1; i <= 9; ++i)
        button(QStringLiteral("Page%1").arg(i), 30, 30, QColor(100, 0, 100));
    button("Arrow", 30, 30, QColor(0, 100, 100));
    // The music player.
    s << SheetSymbol{"Header", QRectF(0, 0, 1280, 180), QColor(250, 150, 0)};
    button("PlayBig", 40, 40, QColor(0, 180, 0));
    return s;
}

// A sheet file: each symbol a sprite placed in the root under its name.
inline QByteArray sheetFile(const QList<SheetSymbol>& symbols)
{
    swfw::Writer w(10, QRectF(0, 0, 600, 600), 12);
    w.fileAttributes(8);
    int id = 1;
    int depth = 1;
    // Each symbol takes two ids, a shape and the sprite holding it: the first uses 1 and 2, the
    // second 3 and 4. Depths go up by one, since a depth in the root holds one object at a time.
    for (const SheetSymbol& s : symbols) {
        swfw::ShapeBuilder b;
        b.fill1(b.solid(s.colour)).rect(s.artwork);
        w.shape(id, b);
        swfw::Stream sprite;
        sprite.place(1, id).showFrame();
        w.sprite(id + 1, sprite);
        const int d = depth++;
        w.root().place(d, id + 1, QTransform::fromTranslate(d * 3, 0), s.name);
        id += 2;
    }
    w.root().showFrame();
    return w.file(true);
}

// An application folder of its own with the sheet as Graphics/<name>.
class SheetFolder {
public:
    explicit SheetFolder(const QByteArray& sheet, const QString& name = "player_ui_atlas")
    {
        Paths::setApplicationFolder(dir_.path());
        QDir(dir_.path()).mkpath("Graphics");
        QFile f(dir_.filePath("Graphics/" + name));
        f.open(QIODevice::WriteOnly);
        f.write(sheet);
    }

private:
    // Deletes the folder from disk when it goes, so the SheetFolder has to outlive whatever still
    // reads from it.
    QTemporaryDir dir_;
};

// Loads a sheet and waits (bounded) for its one ending; true on COMPLETE.
inline bool loadSheet(orvu::OrvuAssetBase& base, const QString& name = "player_ui_atlas")
{
    QStringList endings;
    QObject ctx;
    // Listens before the load starts, so an ending sent during the call to loadSheet is caught
    // too.
    for (const QString& t : {orvu::OrvuAssetEvent::COMPLETE, orvu::OrvuAssetEvent::ERROR})
        base.listen<orvu::OrvuAssetEvent>(t, &ctx, [&](const orvu::OrvuAssetEvent& e) { endings << e.type(); });
    base.loadSheet(name);
    if (!QTest::qWaitFor([&] { return !endings.isEmpty(); }, 5000))
        return false;
    // Compares the whole list, so an ERROR or a second ending that came in during the wait also
    // gives false.
    return endings == QStringList{orvu::OrvuAssetEvent::COMPLETE};
}
