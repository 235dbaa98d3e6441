/*
 * Defines the type strings that distinguish a finished load from a failed one.
 */
#include "core/graphics/AssetEvent.h"

const QString AssetEvent::COMPLETE = QStringLiteral("complete");
const QString AssetEvent::ERROR = QStringLiteral("error");
