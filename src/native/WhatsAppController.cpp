/*
 * Shares a link through the device's LinkShareService. Both instance() and share() look the
 * service up, so a controller obtained earlier still copes when the service is gone.
 */
#include "native/WhatsAppController.h"

#include "native/NativeExtension.h"

const QString WhatsAppController::EXTENSION_ID = QStringLiteral("com.orvu.whatsapp");
const QString WhatsAppController::CONTEXT_TYPE = QString();
const QString WhatsAppController::NOT_SUPPORTED = QStringLiteral("WhatsApp native extension is not supported on this platform.");

WhatsAppController* WhatsAppController::instance()
{
    // Tested on every call, so callers must check each result for null.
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
