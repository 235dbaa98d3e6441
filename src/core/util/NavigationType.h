#pragma once

#include <QString>

// The two directions of month navigation.
struct NavigationType {
    static inline const QString PREVIOUS = QStringLiteral("prev");
    static inline const QString NEXT = QStringLiteral("next");
};
