#include "platform/NativeServices.h"

const QString CameraRollVideoService::COMPLETE_LEVEL = QStringLiteral("Complete");
