#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <optional>

// Where a still picture comes from: the device's camera (behind its permission) and the
// picture chooser. Each request answers once, with the picture or with none (cancelled,
// failed); the answer is skipped when `context` has gone.
class PictureSource {
public:
    using Answer = std::function<void(std::optional<QImage> picture)>;

    virtual ~PictureSource() = default;
    virtual bool hasCamera() const = 0;
    virtual bool cameraPermissionGranted() const = 0;
    virtual void requestCameraPermission(std::function<void(bool granted)> answer) = 0;
    virtual void takePicture(QObject* context, Answer answer) = 0;
    // One picture file ("*.jpg *.gif *.png").
    virtual void choosePicture(QObject* context, Answer answer) = 0;
};
