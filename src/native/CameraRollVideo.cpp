/*
 * Hands videos to the device service and turns its status signals into COMPLETE or ERROR events.
 * The id in an event does not come from the signal: waiting_ holds the ids in call order, and each
 * status is matched to the oldest one.
 */
#include "native/CameraRollVideo.h"

#include "native/NativeExtension.h"

#include <QTimer>

const QString CameraRollVideoEvent::COMPLETE = QStringLiteral("complete");
const QString CameraRollVideoEvent::ERROR = QStringLiteral("error");
const QString CameraRollVideo::EXTENSION_ID = QStringLiteral("com.orvu.camerarollvideo");
const QString CameraRollVideo::CONTEXT_TYPE = QStringLiteral("net");

CameraRollVideo* CameraRollVideo::instance()
{
    static CameraRollVideo* wrapper = new CameraRollVideo;  // lives as long as the process
    return wrapper;
}

int CameraRollVideo::saveVideoToCameraRoll(const QStringList& list)
{
    const int request = nextRequest_++;
    auto* service = nativeContext<CameraRollVideoService>(EXTENSION_ID);
    if (!service) {
        // Deferred to the event loop, so the caller already has the returned id when the ERROR
        // event arrives.
        QTimer::singleShot(0, this, [this, request] { dispatch(CameraRollVideoEvent(CameraRollVideoEvent::ERROR, request)); });
        return request;
    }
    if (listening_ != service) {
        if (listening_)
            disconnect(listening_, nullptr, this, nullptr);
        // The service was replaced: what it still owed us will not come.
        for (int owed : std::exchange(waiting_, {}))
            QTimer::singleShot(0, this, [this, owed] { dispatch(CameraRollVideoEvent(CameraRollVideoEvent::ERROR, owed)); });
        connect(service, &CameraRollVideoService::status, this, &CameraRollVideo::onStatus);
        listening_ = service;
    }
    // Queued before the call, so that a status emitted during it finds its id waiting.
    waiting_.append(request);
    service->saveVideoToCameraRoll(list);
    return request;
}

void CameraRollVideo::reset()
{
    CameraRollVideo* self = instance();
    if (self->listening_)
        disconnect(self->listening_, nullptr, self, nullptr);
    // nextRequest_ is left alone, so ids given out before a reset are not reused after it.
    self->listening_ = nullptr;
    self->waiting_.clear();
}

void CameraRollVideo::onStatus(const QString&, const QString& level)
{
    if (waiting_.isEmpty())
        return;  // no save of ours is waiting
    // With 4 and 5 waiting, the first status answers 4 and leaves 5 for the next.
    const int request = waiting_.takeFirst();
    const bool saved = level == CameraRollVideoService::COMPLETE_LEVEL;
    dispatch(CameraRollVideoEvent(saved ? CameraRollVideoEvent::COMPLETE : CameraRollVideoEvent::ERROR, request));
}
