#include "CameraDevice.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// The default camera with a viewfinder: frames while it runs, one still picture per
// capture(). Every failure ends in failed(); stop() lets the camera go.
class CameraWorker : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void start()
    {
        stop();
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return emit failed(QStringLiteral("No camera"));
        camera_ = new QCamera(device, this);
        capture_ = new QImageCapture(this);
        sink_ = new QVideoSink(this);
        session_ = new QMediaCaptureSession(this);
        session_->setCamera(camera_);
        session_->setImageCapture(capture_);
        session_->setVideoSink(sink_);
        connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            const QImage image = frame.toImage();
            if (!image.isNull())
                emit frameReady(image);
        });
        connect(capture_, &QImageCapture::imageCaptured, this, [this](int, const QImage& image) { emit captured(image); });
        connect(capture_, &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString& text) { emit failed(text); });
        connect(camera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) { emit failed(text); });
        camera_->start();
    }
    Q_INVOKABLE void capture()
    {
        if (!capture_ || !capture_->isReadyForCapture())
            return emit failed(QStringLiteral("The camera is not ready"));
        capture_->capture();
    }
    Q_INVOKABLE void stop()
    {
        if (camera_)
            camera_->stop();
        delete session_;
        delete capture_;
        delete sink_;
        delete camera_;
    }

signals:
    void frameReady(const QImage& frame);
    void captured(const QImage& picture);
    void failed(const QString& error);

private:
    QPointer<QCamera> camera_;
    QPointer<QImageCapture> capture_;
    QPointer<QVideoSink> sink_;
    QPointer<QMediaCaptureSession> session_;
};

}  // namespace

namespace CameraDevice {
bool hasCamera() { return !QMediaDevices::videoInputs().isEmpty(); }
QObject* newCamera() { return new CameraWorker; }
}  // namespace CameraDevice

#include "CameraDevice.moc"
