#pragma once

#include <QByteArray>
#include <QString>

// The children's-work players' readers of outside input: a doodle work rendered in thumbnail
// mode, and a canvas and a story work replayed with every file they ask for failing.
namespace DoodleTargets {

QString doodleWork(const QByteArray& input);
QString canvasStoryWork(const QByteArray& input);

}  // namespace DoodleTargets
