#pragma once

#include <QLoggingCategory>

// The players' diagnostics: they name the children's work addresses, so they stay out of
// release builds' output and out of the log file.
Q_DECLARE_LOGGING_CATEGORY(lcPlayers)
