#include "native/FullscreenController.h"

#include "native/NativeExtension.h"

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
