/*
 * Defines the two strings an application type is compared with.
 */
#include "core/config/AppType.h"

const QString AppType::TEACHER = QStringLiteral("teacher");
const QString AppType::PARENT = QStringLiteral("parent");
