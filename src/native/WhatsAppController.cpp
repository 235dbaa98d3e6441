#include "native/WhatsAppController.h"

#include "native/NativeExtension.h"

WhatsAppController* WhatsAppController::instance()
{
    if (!DeviceServices::get<LinkShareService>()) {
        LogManager::log(NOT_SUPPORTED);
        return nullptr;
    }
    static WhatsAppController controller{Token()};
    return &controller;
}

void WhatsAppController::share(const QString& url)
{
    if (auto* service = nativeContext<LinkShareService>(EXTENSION_ID))
        service->share(url);
}
