#pragma once

#include "platform/DeviceServices.h"
#include "platform/PictureSource.h"

#include <QStringList>

// A camera and picture chooser that answer at once with `picture` (none: cancelled), after
// the permission the test sets. Records what was asked.
class FakePictureSource : public PictureSource {
public:
    FakePictureSource() { DeviceServices::set<PictureSource>(this); }
    ~FakePictureSource() override { DeviceServices::set<PictureSource>(nullptr); }

    bool camera = true;
    bool permission = true;
    bool grantOnRequest = true;
    std::optional<QImage> picture;
    QStringList asked;

    bool hasCamera() const override { return camera; }
    bool cameraPermissionGranted() const override { return permission; }
    void requestCameraPermission(std::function<void(bool granted)> answer) override
    {
        asked << QStringLiteral("permission");
        permission = grantOnRequest;
        answer(grantOnRequest);
    }
    void takePicture(QObject*, Answer answer) override
    {
        asked << QStringLiteral("camera");
        answer(picture);
    }
    void choosePicture(QObject*, Answer answer) override
    {
        asked << QStringLiteral("choose");
        answer(picture);
    }
};
