#pragma once

#include <functional>

// The device's storage permission, asked for during start-up on Android. Desktop and iOS
// builds have none.
class StoragePermission {
public:
    virtual ~StoragePermission() = default;
    // Throwing std::exception from either call counts as a failed service.
    virtual bool isGranted() = 0;
    // `answered` runs once the user has answered, whatever the answer.
    virtual void request(std::function<void()> answered) = 0;

    // The service of this device, or nullptr.
    static StoragePermission* service();
    static void setService(StoragePermission* service);  // not owned
};
