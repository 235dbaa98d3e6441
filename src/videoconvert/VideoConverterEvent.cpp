#include "videoconvert/VideoConverterEvent.h"

const QString VideoConverterEvent::CONVERSION_STARTED = QStringLiteral("conversionStarted");
const QString VideoConverterEvent::CONVERSION_IN_PROGRESS = QStringLiteral("conversionInProgress");
const QString VideoConverterEvent::CONVERSION_FINISHED = QStringLiteral("conversionFinished");
const QString VideoConverterEvent::CONVERSION_FAILED = QStringLiteral("conversionFailed");
const QString VideoConverterEvent::UPDATE_FILE_CONVERTED = QStringLiteral("updateFileConverted");
