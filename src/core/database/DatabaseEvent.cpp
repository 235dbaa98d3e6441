/*
 * Gives DatabaseEvent's type constants their text; DatabaseFile ends an opening pass with COMPLETE
 * or FAILED.
 */
#include "core/database/DatabaseEvent.h"

const QString DatabaseEvent::COMPLETE = QStringLiteral("complete");
const QString DatabaseEvent::FAILED = QStringLiteral("failed");
const QString DatabaseEvent::CONNECTED = QStringLiteral("connected");
const QString DatabaseEvent::DISCONNECTED = QStringLiteral("disconnected");
