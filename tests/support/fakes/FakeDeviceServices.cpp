#include "support/fakes/FakeDeviceServices.h"

#include <QTimer>

FakeDeviceServices::FakeDeviceServices()
{
    DeviceServices::set<FullscreenService>(this);
    DeviceServices::set<CalendarService>(this);
    DeviceServices::set<LinkShareService>(this);
    DeviceServices::set<HeicConverter>(this);
    DeviceServices::set<ToastService>(this);
    DeviceServices::set<CameraRollVideoService>(this);
    DeviceServices::set<CameraRollService>(this);
    DeviceServices::set<MediaGalleryService>(this);
}

FakeDeviceServices::~FakeDeviceServices() { DeviceServices::reset(); }

QList<QVariantList> FakeDeviceServices::callsTo(const QString& function) const
{
    QList<QVariantList> out;
    for (const Call& c : calls)
        if (c.function == function)
            out.append(c.args);
    return out;
}

void FakeDeviceServices::setFullscreen() { record(QStringLiteral("setFullscreen"), {}); }

void FakeDeviceServices::addEvent(const QString& beginTime, const QString& endTime, const QString& title)
{
    record(QStringLiteral("addEvent"), {beginTime, endTime, title});
}

void FakeDeviceServices::share(const QString& url) { record(QStringLiteral("share"), {url}); }

QByteArray FakeDeviceServices::jpegBytes(const QString& path)
{
    record(QStringLiteral("getBytes"), {path});
    return heicBytes;
}

void FakeDeviceServices::showMessage(const QString& text) { record(QStringLiteral("showMessage"), {text}); }

void FakeDeviceServices::saveVideoToCameraRoll(const QStringList& list)
{
    record(QStringLiteral("saveVideoToCameraRoll"), {list});
    if (answerVideoSaves)
        QTimer::singleShot(0, this, [this, level = videoSaveLevel] { emit status(QStringLiteral("status"), level); });
}

void FakeDeviceServices::answerVideoSave(const QString& level) { emit status(QStringLiteral("status"), level); }

void FakeDeviceServices::requestPermission(std::function<void(bool granted)> answer)
{
    record(QStringLiteral("requestPermission"), {});
    QTimer::singleShot(0, this, [this, answer = std::move(answer)] {
        permission = grantOnRequest;
        answer(grantOnRequest);
    });
}

void FakeDeviceServices::addBitmap(const QImage& picture, std::function<void(bool added, const QString& error)> done)
{
    record(QStringLiteral("addBitmap"), {picture.size()});
    QTimer::singleShot(
        0, this, [this, done = std::move(done)] { done(bitmapSaves, bitmapSaves ? QString() : QStringLiteral("refused")); });
}

void FakeDeviceServices::announce(const QString& path) { record(QStringLiteral("announce"), {path}); }
