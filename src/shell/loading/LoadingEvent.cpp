/*
 * Defines the type strings for the two ways start-up ends.
 */
#include "shell/loading/LoadingEvent.h"

const QString LoadingEvent::PROCEED_LOGIN_VIEW = QStringLiteral("proceedLoginView");
const QString LoadingEvent::PROCEED_MAIN_VIEW = QStringLiteral("proceedMainView");
