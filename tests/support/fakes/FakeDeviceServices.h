#pragma once

#include "platform/DeviceServices.h"

#include <QList>
#include <QVariantList>

// Every device service at once, recording what was asked. Made, it takes the place of the
// platform's services; destroyed, it puts them back (DeviceServices::reset()).
class FakeDeviceServices : public CameraRollVideoService,
                           public FullscreenService,
                           public CalendarService,
                           public LinkShareService,
                           public HeicConverter,
                           public ToastService,
                           public CameraRollService,
                           public MediaGalleryService {
    Q_OBJECT
public:
    struct Call {
        QString function;
        QVariantList args;
    };

    FakeDeviceServices();
    ~FakeDeviceServices() override;

    // Everything asked, in order; or only the calls of one function.
    QList<Call> calls;
    QList<QVariantList> callsTo(const QString& function) const;

    // What the services answer.
    QByteArray heicBytes;                     // jpegBytes()
    bool supportsBitmaps = true;              // camera roll takes pictures
    bool permission = true;                   // camera roll permission already granted
    bool grantOnRequest = true;               // answer to requestPermission()
    bool bitmapSaves = true;                  // addBitmap() outcome
    bool answerVideoSaves = true;             // answer each video save by itself, later
    QString videoSaveLevel = COMPLETE_LEVEL;  // the status level of that answer

    // Answers the oldest unanswered video save now (when answerVideoSaves is false).
    void answerVideoSave(const QString& level);

    void setFullscreen() override;
    void addEvent(const QString& beginTime, const QString& endTime, const QString& title) override;
    void share(const QString& url) override;
    QByteArray jpegBytes(const QString& path) override;
    void showMessage(const QString& text) override;
    void saveVideoToCameraRoll(const QStringList& list) override;
    bool supportsAddBitmap() const override { return supportsBitmaps; }
    bool permissionGranted() const override { return permission; }
    void requestPermission(std::function<void(bool granted)> answer) override;
    void addBitmap(const QImage& picture, std::function<void(bool added, const QString& error)> done) override;
    void announce(const QString& path) override;

private:
    void record(const QString& function, const QVariantList& args) { calls.append({function, args}); }
};
