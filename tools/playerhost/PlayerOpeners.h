#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QGraphicsObject;

namespace anim {
class FrameClock;
}
class QWidget;

// What the host hands an opener: the work's address, the demo server's origin (for the bases a
// player takes beside the work) and the space the player may fill.
struct OpenRequest {
    QUrl address;
    QUrl server;
    QSizeF space;
    // Where a player that failed after it was made says why (the host's status line), so a
    // failed work is never only a blank stage.
    std::function<void(const QString& message)> failed = nullptr;
};

// Makes the player of one kind of work, not yet on the stage; the host adds it to the stage,
// which starts it, and removes and deletes it to close it. nullptr when it cannot be made.
using Opener = std::function<QGraphicsObject*(const OpenRequest&)>;
// Makes a whole screen instead (the portfolio screens, which hand works to the players
// themselves); the host shows it in place of the stage, sized with the window.
using ScreenOpener = std::function<QWidget*(const OpenRequest&)>;

struct OpenerInfo {
    QString kind;
    QString description;
    // A work of that kind on the demo server, as a path under its origin.
    QString examplePath;
    Opener open;
    ScreenOpener openScreen = nullptr;
};

// A graphics-sheet symbol a player takes; the host draws a plain sheet holding all of them
// when no sheet is installed. A button stands for its three states (_up, _over, _down).
struct HostSymbol {
    QString name;
    QSizeF size;
    bool button = false;
};

// The openers by kind. Each area registers its own from a file of its own
// (`static const OpenerRegistration ...` at file level), so areas never edit a shared list.
class PlayerOpeners {
public:
    static void add(OpenerInfo info);
    static void addSymbols(const QList<HostSymbol>& symbols);
    static const OpenerInfo* find(const QString& kind);
    static QList<OpenerInfo> all();  // by kind
    static QList<HostSymbol> symbols();
    // Files a player takes from the app's installed folder; the host writes them into the
    // folder it makes when the app's own is not installed.
    using Installer = std::function<void(const QString& folder)>;
    static void addInstaller(Installer installer);
    static void install(const QString& folder);
};

// The animations' frames of every player the host makes, at the usual rate.
anim::FrameClock* hostFrames();

struct OpenerRegistration {
    explicit OpenerRegistration(OpenerInfo info, const QList<HostSymbol>& symbols = {},
                                PlayerOpeners::Installer installer = nullptr)
    {
        PlayerOpeners::add(std::move(info));
        PlayerOpeners::addSymbols(symbols);
        if (installer)
            PlayerOpeners::addInstaller(std::move(installer));
    }
};
