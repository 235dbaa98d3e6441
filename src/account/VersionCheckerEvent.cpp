#include "account/VersionCheckerEvent.h"

const QString VersionCheckerEvent::PROCESS_VERSION_CHECK = QStringLiteral("processVersionCheck");
const QString VersionCheckerEvent::CHECK_SUCCESS = QStringLiteral("checkSuccess");
const QString VersionCheckerEvent::CHECK_ERROR = QStringLiteral("checkError");
