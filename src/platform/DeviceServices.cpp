#include "platform/DeviceServices.h"

#include "platform/FilePicker.h"
#include "platform/InvocationService.h"
#include "platform/PhoneService.h"
#include "platform/PictureSource.h"
#include "platform/PushService.h"
#include "platform/ShareService.h"
#include "platform/desktop/DesktopShareService.h"
#include "platform/desktop/DesktopDevices.h"
#include "platform/desktop/DesktopFilePicker.h"
#include "platform/desktop/DesktopAudio.h"
#include "platform/desktop/DesktopHeicConverter.h"
#include "platform/desktop/DesktopPushService.h"
#include "platform/desktop/DesktopPrintService.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/DesktopToast.h"
#include "platform/desktop/DesktopVideoFrameSource.h"

namespace {

DeviceOs g_os = DeviceOs::Desktop;
bool g_debugRuntime = false;
VideoFrameSourceFactory g_videoFactory;

template <class T>
std::unique_ptr<T> makeDesktop();
template <>
std::unique_ptr<FullscreenService> makeDesktop()
{
    return std::make_unique<DesktopFullscreen>();
}
template <>
std::unique_ptr<CalendarService> makeDesktop()
{
    return std::make_unique<DesktopCalendar>();
}
template <>
std::unique_ptr<LinkShareService> makeDesktop()
{
    return std::make_unique<DesktopLinkShare>();
}
template <>
std::unique_ptr<HeicConverter> makeDesktop()
{
    return std::make_unique<DesktopHeicConverter>();
}
template <>
std::unique_ptr<ToastService> makeDesktop()
{
    return std::make_unique<DesktopToast>();
}
template <>
std::unique_ptr<CameraRollVideoService> makeDesktop()
{
    return std::make_unique<DesktopCameraRollVideo>();
}
template <>
std::unique_ptr<CameraRollService> makeDesktop()
{
    return std::make_unique<DesktopCameraRoll>();
}
template <>
std::unique_ptr<MediaGalleryService> makeDesktop()
{
    return std::make_unique<DesktopMediaGallery>();
}
template <>
std::unique_ptr<PhoneService> makeDesktop()
{
    return std::make_unique<DesktopPhone>();
}
template <>
std::unique_ptr<PictureSource> makeDesktop()
{
    return std::make_unique<DesktopPictureSource>();
}
template <>
std::unique_ptr<PushService> makeDesktop()
{
    return std::make_unique<DesktopPushService>();
}
template <>
std::unique_ptr<InvocationService> makeDesktop()
{
    return std::make_unique<InvocationService>();
}

template <>
std::unique_ptr<FilePicker> makeDesktop()
{
    return std::make_unique<DesktopFilePicker>();
}
template <>
std::unique_ptr<ShareService> makeDesktop()
{
    return std::make_unique<DesktopShareService>();
}
template <>
std::unique_ptr<PrintService> makeDesktop()
{
    return std::make_unique<DesktopPrintService>();
}
template <>
std::unique_ptr<Microphone> makeDesktop()
{
    return std::make_unique<DesktopMicrophone>();
}
template <>
std::unique_ptr<SoundPlayer> makeDesktop()
{
    return std::make_unique<DesktopSoundPlayer>();
}

template <class T>
struct Slot {
    static inline T* replacement = nullptr;
    static inline bool replaced = false;
    static std::unique_ptr<T>& own()
    {
        static std::unique_ptr<T> service;
        return service;
    }
};

}

template <class T>
T* DeviceServices::get()
{
    if (Slot<T>::replaced)
        return Slot<T>::replacement;
    auto& own = Slot<T>::own();
    if (!own)
        own = makeDesktop<T>();
    return own.get();
}

template <class T>
void DeviceServices::set(T* service)
{
    Slot<T>::replacement = service;
    Slot<T>::replaced = true;
}

// A type name in a template argument cannot be put in parentheses.
#define LINTRA_DEVICE_SERVICE(T)                                                   \
    template T* DeviceServices::get<T>(); /* NOLINT(bugprone-macro-parentheses) */ \
    template void DeviceServices::set<T>(T*);
LINTRA_DEVICE_SERVICE(FullscreenService)
LINTRA_DEVICE_SERVICE(CalendarService)
LINTRA_DEVICE_SERVICE(LinkShareService)
LINTRA_DEVICE_SERVICE(HeicConverter)
LINTRA_DEVICE_SERVICE(ToastService)
LINTRA_DEVICE_SERVICE(CameraRollVideoService)
LINTRA_DEVICE_SERVICE(CameraRollService)
LINTRA_DEVICE_SERVICE(MediaGalleryService)
LINTRA_DEVICE_SERVICE(PushService)
LINTRA_DEVICE_SERVICE(InvocationService)
LINTRA_DEVICE_SERVICE(PhoneService)
LINTRA_DEVICE_SERVICE(PictureSource)
LINTRA_DEVICE_SERVICE(PrintService)
LINTRA_DEVICE_SERVICE(Microphone)
LINTRA_DEVICE_SERVICE(SoundPlayer)
LINTRA_DEVICE_SERVICE(FilePicker)
LINTRA_DEVICE_SERVICE(ShareService)
#undef LINTRA_DEVICE_SERVICE

namespace {
template <class... T>
void restore()
{
    ((Slot<T>::replaced = false, Slot<T>::replacement = nullptr), ...);
}
}

void DeviceServices::reset()
{
    restore<FullscreenService, CalendarService, LinkShareService, HeicConverter, ToastService, CameraRollVideoService,
            CameraRollService, MediaGalleryService, PushService, InvocationService, PhoneService, PictureSource, PrintService,
            Microphone, SoundPlayer, FilePicker, ShareService>();
    g_videoFactory = nullptr;
    g_os = DeviceOs::Desktop;
    g_debugRuntime = false;
}

DeviceOs DeviceServices::os() { return g_os; }
void DeviceServices::setOs(DeviceOs os) { g_os = os; }
bool DeviceServices::isDebugRuntime() { return g_debugRuntime; }
void DeviceServices::setDebugRuntime(bool on) { g_debugRuntime = on; }

std::unique_ptr<VideoFrameSource> DeviceServices::createVideoFrameSource()
{
    if (g_videoFactory)
        return g_videoFactory();
    return std::make_unique<DesktopVideoFrameSource>();
}

void DeviceServices::setVideoFrameSourceFactory(VideoFrameSourceFactory factory) { g_videoFactory = std::move(factory); }
