#pragma once

#include <QString>

// The two directions of month navigation.
struct NavigationType {
    static const QString PREVIOUS;
    static const QString NEXT;
};
