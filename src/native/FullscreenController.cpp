/*
 * Passes the full-screen request to the device's FullscreenService, looked up on each call;
 * without one, nothing happens beyond a log line.
 */
#include "native/FullscreenController.h"

#include "native/NativeExtension.h"

const QString FullscreenController::EXTENSION_ID = QStringLiteral("com.orvu.fullscreen");
const QString FullscreenController::CONTEXT_TYPE = QString();

FullscreenController* FullscreenController::instance()
{
    static FullscreenController controller{Token()};
    return &controller;
}

void FullscreenController::setFullscreen()
{
    if (auto* service = nativeContext<FullscreenService>(EXTENSION_ID))
        service->setFullscreen();
}
