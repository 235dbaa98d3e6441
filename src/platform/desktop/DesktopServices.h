#pragma once

#include "platform/MediaServices.h"
#include "platform/NativeServices.h"

#include <QList>
#include <QStringList>

// Desktop stand-ins for the device services that Linux has no counterpart of: they keep what
// was asked (requests()) and write it to the log.
class DesktopRecorder {
public:
    struct Request {
        QString function;
        QStringList args;
        bool operator==(const Request&) const = default;
    };
    const QList<Request>& requests() const { return requests_; }

protected:
    void record(const QString& function, const QStringList& args);

private:
    QList<Request> requests_;
};

class DesktopFullscreen : public FullscreenService {
public:
    // The app's window fills the screen.
    void setFullscreen() override;
};

class DesktopCalendar : public CalendarService, public DesktopRecorder {
public:
    void addEvent(const QString& beginTime, const QString& endTime, const QString& title) override;
};

class DesktopLinkShare : public LinkShareService, public DesktopRecorder {
public:
    void share(const QString& url) override;
};

// Records the save and reports it done, like a camera roll that took it.
class DesktopCameraRollVideo : public CameraRollVideoService, public DesktopRecorder {
    Q_OBJECT
public:
    void saveVideoToCameraRoll(const QStringList& list) override;
};

// The desktop has no camera roll for pictures.
class DesktopCameraRoll : public CameraRollService {
public:
    bool supportsAddBitmap() const override { return false; }
    bool permissionGranted() const override { return false; }
    void requestPermission(std::function<void(bool granted)> answer) override;
    void addBitmap(const QImage& picture, std::function<void(bool added, const QString& error)> done) override;
};

// No media gallery to tell: keeps the announced files.
class DesktopMediaGallery : public MediaGalleryService, public DesktopRecorder {
public:
    void announce(const QString& path) override;
};
