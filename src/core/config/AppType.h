#pragma once

#include <QString>

// Application types; this app always runs as the teacher type.
struct AppType {
    static inline const QString TEACHER = QStringLiteral("teacher");
    static inline const QString PARENT = QStringLiteral("parent");
};
