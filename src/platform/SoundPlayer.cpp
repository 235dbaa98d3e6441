#include "platform/SoundPlayer.h"

const QString SoundPlayer::NO_OUTPUT = QStringLiteral("No sound output");
