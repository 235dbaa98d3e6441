#pragma once

#include "platform/media/MediaModule.h"

// The media module, loaded once on the first call, from any thread.
struct LoadedMediaModule {
    const MediaModule* module = nullptr;  // null when it could not be loaded
    QString error;                        // then why
};
const LoadedMediaModule& loadMediaModule();
