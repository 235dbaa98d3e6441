#pragma once

#include <QByteArray>
#include <QString>

// Small PNG pictures for the demo: a coloured disc (the colour follows the seed) with the
// initials of the label.
namespace DemoPictures {
QByteArray portrait(const QString& seed, const QString& label, int size = 160);
}
