/*
 * Defines the two event names that tell a finished load from a failed one.
 */
#include "core/config/AppConfigEvent.h"

const QString AppConfigEvent::COMPLETE = QStringLiteral("complete");
const QString AppConfigEvent::IO_ERROR = QStringLiteral("ioError");
