#pragma once

#include "MediaModule.h"

// The module's players (see MediaModule.h).
namespace Playback {
bool hasSoundOutput();
MediaPlayback* newPlayback(bool video, bool sound, MediaPlayback::Reports reports);
}  // namespace Playback
