#include "animation/PlayerDiagnostics.h"

#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcPlayers, "lintra.players", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcPlayers, "lintra.players")
#endif
