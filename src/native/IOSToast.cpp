#include "native/IOSToast.h"

#include "native/NativeExtension.h"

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
