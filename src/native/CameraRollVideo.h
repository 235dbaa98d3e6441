#pragma once

#include "framework/EventDispatcher.h"

#include <QPointer>
#include <QStringList>

class CameraRollVideoService;

class CameraRollVideoEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString ERROR;
    CameraRollVideoEvent(const QString& type, int requestId) : Event(type), requestId(requestId) {}
    // The saveVideoToCameraRoll call this outcome answers.
    int requestId = 0;
};

// Saves a video to the camera roll. One per process, shared by every save: each outcome
// names the request it answers, so a caller reacts only to its own.
class CameraRollVideo : public EventDispatcher {
    Q_OBJECT
public:
    static const QString EXTENSION_ID;
    static const QString CONTEXT_TYPE;

    static CameraRollVideo* instance();

    // `list`: one text, the file's native path, "|native|video/mp4|" and its name without
    // extension. Returns the request id; a COMPLETE or ERROR event with it follows later
    // (ERROR also on a device without the extension).
    int saveVideoToCameraRoll(const QStringList& list = QStringList());

    // Tests: forgets the saves still waiting and the service it listened to.
    static void reset();

private:
    CameraRollVideo() = default;
    void onStatus(const QString& code, const QString& level);

    QPointer<CameraRollVideoService> listening_;
    QList<int> waiting_;  // request ids in the order the extension answers them
    int nextRequest_ = 1;
};
