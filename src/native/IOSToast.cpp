/*
 * Shows a toast through the device's ToastService, looked up on each call; without one, the text
 * is only dropped and logged.
 */
#include "native/IOSToast.h"

#include "native/NativeExtension.h"

const QString IOSToast::EXTENSION_ID = QStringLiteral("com.orvu.iostoast");
const QString IOSToast::CONTEXT_TYPE = QStringLiteral("net");

IOSToast* IOSToast::instance()
{
    static IOSToast toast;
    return &toast;
}

void IOSToast::showMessage(const QString& text)
{
    if (auto* service = nativeContext<ToastService>(EXTENSION_ID))
        service->showMessage(text);
}
