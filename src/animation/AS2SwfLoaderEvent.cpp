#include "animation/AS2SwfLoaderEvent.h"

const QString AS2SwfLoaderEvent::LOAD_COMPLETE = QStringLiteral("LoadComplete");
const QString AS2SwfLoaderEvent::LOAD_ERROR = QStringLiteral("LoadError");
