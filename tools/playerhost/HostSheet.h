#pragma once

#include "PlayerOpeners.h"

#include <QByteArray>

// A plain graphics sheet for trying the players without the product's artwork: each symbol a
// rectangle of its own colour (a button's three states lighter and darker), under its name.
namespace HostSheet {
QByteArray draw(const QList<HostSymbol>& symbols);
}
