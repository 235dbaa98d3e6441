#pragma once

#include "framework/EventDispatcher.h"

#include <QObject>

#include <functional>

// Waits for one picture load of a record (a class or a person): `done` runs once, with true
// on completion and false on an error, and the wait is over; a load that never ends leaves
// the record and its display as they are. The wait ends with `context`.
namespace PhotoWait {
void start(EventDispatcher& record, QObject* context, std::function<void(bool loaded, const QString& error)> done);
}
