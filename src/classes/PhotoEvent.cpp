#include "classes/PhotoEvent.h"

const QString PhotoEvent::COMPLETE = QStringLiteral("complete");
const QString PhotoEvent::IO_ERROR = QStringLiteral("ioError");
