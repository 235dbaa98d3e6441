/*
 * Keeps the process-wide registries of openers, symbols and installers, which the
 * OpenerRegistration objects fill during static initialisation and the host reads afterwards. It
 * also owns the one frame clock that the players share.
 */
#include "PlayerOpeners.h"

#include "animation/FrameClock.h"

#include <QCoreApplication>
#include <QMap>

namespace {

QMap<QString, OpenerInfo>& openers()
{
    // A function-local static is built on first use, so a registration in another source file can
    // run before this file's own statics.
    static QMap<QString, OpenerInfo> map;
    return map;
}

QList<HostSymbol>& symbolList()
{
    static QList<HostSymbol> list;
    return list;
}

QList<PlayerOpeners::Installer>& installers()
{
    static QList<PlayerOpeners::Installer> list;
    return list;
}

}  // namespace

void PlayerOpeners::addInstaller(Installer installer) { installers().append(std::move(installer)); }

void PlayerOpeners::install(const QString& folder)
{
    for (const Installer& i : installers())
        i(folder);
}

// A second opener of the same kind replaces the first.
void PlayerOpeners::add(OpenerInfo info) { openers().insert(info.kind, std::move(info)); }

void PlayerOpeners::addSymbols(const QList<HostSymbol>& symbols)
{
    for (const HostSymbol& s : symbols) {
        // The first symbol of a name wins; a later one is dropped even if its size differs.
        const bool known =
            std::any_of(symbolList().cbegin(), symbolList().cend(), [&](const HostSymbol& h) { return h.name == s.name; });
        if (!known)
            symbolList().append(s);
    }
}

// The pointer leads into the registry itself, so callers must not delete it; an unknown kind gives
// nullptr.
const OpenerInfo* PlayerOpeners::find(const QString& kind)
{
    const auto it = openers().constFind(kind);
    return it == openers().cend() ? nullptr : &*it;
}

QList<OpenerInfo> PlayerOpeners::all() { return openers().values(); }

QList<HostSymbol> PlayerOpeners::symbols() { return symbolList(); }

anim::FrameClock* hostFrames()
{
    static anim::TimerFrameClock* clock = [] {
        // The application object owns the clock, so the first call must come after that object
        // exists.
        auto* c = new anim::TimerFrameClock(12, QCoreApplication::instance());
        c->start();
        return c;
    }();
    return clock;
}
