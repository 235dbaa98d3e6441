#pragma once

#include "platform/PhoneService.h"
#include "platform/PictureSource.h"

// The desktop's dialler and composer: the tel: and sms: addresses go to the system's handler.
class DesktopPhone : public PhoneService {
public:
    void call(const QString& number) override;
    void sendTextMessage(const QString& number, const QString& body) override;
};

// The desktop's camera is the system's default camera (Qt Multimedia, in the media module):
// a window with its picture and Take Photo / Cancel. Without a camera hasCamera() is false.
// Choosing a picture is a file dialog.
class DesktopPictureSource : public PictureSource {
public:
    bool hasCamera() const override;
    bool cameraPermissionGranted() const override { return true; }
    void requestCameraPermission(std::function<void(bool granted)> answer) override { answer(true); }
    void takePicture(QObject* context, Answer answer) override;
    void choosePicture(QObject* context, Answer answer) override;
};
