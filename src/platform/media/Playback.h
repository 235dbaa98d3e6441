#pragma once

#include "MediaModule.h"

// The module's players, PDF pages and printing (see MediaModule.h).
namespace Playback {
bool hasSoundOutput();
MediaPlayback* newPlayback(bool video, bool sound, MediaPlayback::Reports reports);
}  // namespace Playback

namespace Documents {
PdfPages* newPdfPages(QWidget* parent);
PrintService* newPrintService();
}  // namespace Documents
