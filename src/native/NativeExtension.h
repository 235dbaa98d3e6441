#pragma once

#include "core/util/LogManager.h"
#include "platform/DeviceServices.h"

// The device service behind one of the product's own native extensions, or nullptr (with a
// log line) when this device has none. Every wrapper call goes through here, so a service
// put in place later (a test fake) is the one used.
template <class Service>
Service* nativeContext(const QString& extensionId)
{
    Service* service = DeviceServices::get<Service>();
    if (!service)
        LogManager::log(extensionId + QStringLiteral(" is not available on this device."));
    return service;
}
