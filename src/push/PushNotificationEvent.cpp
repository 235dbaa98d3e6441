#include "push/PushNotificationEvent.h"

const QString PushNotificationEvent::GET_TOKEN_COMPLETE = QStringLiteral("getTokenComplete");
