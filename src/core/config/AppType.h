#pragma once

#include <QString>

// Application types; this app always runs as the teacher type.
struct AppType {
    static const QString TEACHER;
    static const QString PARENT;
};
