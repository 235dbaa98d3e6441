#pragma once

#include "platform/MediaServices.h"
#include "platform/NativeServices.h"
#include "platform/PrintService.h"

#include <memory>

enum class DeviceOs { Desktop, Android, IOS };

// Where the code finds the device services of the platform it runs on. The desktop build
// serves each service itself (see platform/desktop); tests put recording fakes in their place.
//
// Services: FullscreenService, CalendarService, LinkShareService, HeicConverter, ToastService,
// CameraRollVideoService, CameraRollService, MediaGalleryService, PushService (platform/PushService.h),
// InvocationService (platform/InvocationService.h), PhoneService (platform/PhoneService.h), PictureSource (platform/PictureSource.h),
// PrintService, FilePicker (platform/FilePicker.h).
class DeviceServices {
public:
    static DeviceOs os();
    static void setOs(DeviceOs os);
    // A development run where the device services are missing: callers skip them.
    static bool isDebugRuntime();
    static void setDebugRuntime(bool on);

    // The service of this platform; nullptr when the device has none (only after set(nullptr)
    // on the desktop, which serves all of them).
    template <class T>
    static T* get();
    // Puts `service` in place (not owned; nullptr: the device lacks the service).
    template <class T>
    static void set(T* service);

    // A new player for one video thumbnail.
    static std::unique_ptr<VideoFrameSource> createVideoFrameSource();
    static void setVideoFrameSourceFactory(VideoFrameSourceFactory factory);

    // Back to the platform's own services, desktop OS, no debugging runtime.
    static void reset();
};
