/*
 * Takes and saves a camera picture, decodes the last capture for viewing and marks records read
 * one after another. Camera, permission and count answers arrive later through callbacks, so each
 * checks that its context still exists before going on. `CareReadMarks` works through its queue by
 * calling `read` again from the count's callback.
 */
#include "modules/CareCapture.h"

#include "core/files/FileManager.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "modules/ModuleInbox.h"
#include "platform/DeviceServices.h"
#include "platform/PictureSource.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>

void CareCapture::take(QObject* context, const QString& logName, std::function<void(const QString&)> taken)
{
    PictureSource* camera = DeviceServices::get<PictureSource>();
    if (!camera || !camera->hasCamera())
        return;
    QPointer<QObject> alive(context);
    // Everything is captured by value because the permission answer may come after `take` has
    // returned.
    const auto shoot = [alive, camera, logName, taken] {
        if (!alive)
            return;
        camera->takePicture(alive, [alive, logName, taken](std::optional<QImage> picture) {
            // Checked again, as the context may have gone while the camera was open; an absent or
            // null picture ends quietly.
            if (!alive || !picture || picture->isNull())
                return;
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            picture->save(&buffer, "JPG");
            const QString name =
                QStringLiteral("photoCapture_") + QString::number(Clock::currentMSecsSinceEpoch()) + QStringLiteral(".jpg");
            const FileResult saved = FileManager::saveCapturedPhoto(name, jpeg);
            if (!saved) {
                LogManager::log(logName + QStringLiteral(": a capture could not be written: ") +
                                LogManager::shorten(saved.error));
                return;
            }
            taken(saved.path);
        });
    };
    if (camera->cameraPermissionGranted())
        return shoot();
    camera->requestCameraPermission([shoot](bool granted) {
        if (granted)
            shoot();
    });
}

std::optional<QPixmap> CaptureView::picture(const QString& file)
{
    if (file.isEmpty())
        return std::nullopt;
    // The path is the cache key, so a file rewritten under the same name shows its old picture
    // until `forget` is called. A failed decode leaves the earlier capture cached.
    if (file != file_ || picture_.isNull()) {
        QImageReader reader(file);
        const QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        file_ = file;
        picture_ = QPixmap::fromImage(image);
    }
    return picture_;
}

CareReadMarks::CareReadMarks(QObject* context, QString src, std::function<int()> classId, std::function<void(int)> marked,
                             std::function<void(int)> counted)
    : context_(context), src_(std::move(src)), classId_(std::move(classId)), marked_(std::move(marked)),
      counted_(std::move(counted))
{
}

void CareReadMarks::read(int id)
{
    // The same id asked for twice is queued twice.
    if (busy_) {
        waiting_.enqueue(id);
        return;
    }
    busy_ = true;
    // Asked when the id's turn comes, not when it was queued, and kept so that the mark and the
    // count concern the same class.
    const int classId = classId_();
    ModuleInbox::markAsRead(src_, id, classId);
    if (marked_)
        marked_(id);
    QPointer<QObject> alive(context_);
    // The callback uses `this` but checks the context alone, so this object must live as long as
    // its context.
    ModuleInbox::countUnread(src_, classId, context_, [this, alive](std::optional<int> count) {
        if (!alive)
            return;
        // Must be cleared before the next `read`, which would otherwise put the id back in the
        // queue and stop there. A failed count skips `counted_` but still moves the queue on.
        busy_ = false;
        if (count && counted_)
            counted_(*count);
        if (!waiting_.isEmpty())
            read(waiting_.dequeue());
    });
}
