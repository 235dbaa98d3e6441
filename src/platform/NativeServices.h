#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Device functions that the phone builds get from the product's own native extensions. Each
// is a small interface; DeviceServices hands out the one of the running platform.

class FullscreenService {
public:
    virtual ~FullscreenService() = default;
    // Back to full screen (system bars hidden).
    virtual void setFullscreen() = 0;
};

class CalendarService {
public:
    virtual ~CalendarService() = default;
    // One entry in the device calendar; begin and end as the caller wrote them.
    virtual void addEvent(const QString& beginTime, const QString& endTime, const QString& title) = 0;
};

// Sharing a link to the messaging app (WhatsApp).
class LinkShareService {
public:
    virtual ~LinkShareService() = default;
    virtual void share(const QString& url) = 0;
};

class HeicConverter {
public:
    virtual ~HeicConverter() = default;
    // The picture of the HEIC file at `path` as JPEG bytes; empty when it cannot be read.
    virtual QByteArray jpegBytes(const QString& path) = 0;
};

class ToastService {
public:
    virtual ~ToastService() = default;
    // A short message over the app that goes away by itself. Shown as plain text.
    virtual void showMessage(const QString& text) = 0;
};

// Saving a video to the camera roll. The outcome comes later as one status per request, in
// the order of the requests: level "Complete" for a saved video, any other level for a failure.
class CameraRollVideoService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static const QString COMPLETE_LEVEL;

    virtual void saveVideoToCameraRoll(const QStringList& list) = 0;

signals:
    void status(const QString& code, const QString& level);
};
