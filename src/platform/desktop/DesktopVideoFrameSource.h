#pragma once

#include "platform/MediaServices.h"

#include <QPointer>

class QThread;

// Video frames through Qt Multimedia, in the media module. Qt's GStreamer backend has no codecs on our desktops,
// so the FFmpeg backend is chosen (QT_MEDIA_BACKEND, unless already set) before the first
// player is made.
//
// The player runs in a thread of its own: the FFmpeg backend opens a stream synchronously
// (connecting and probing a remote video), which must not hold up the UI thread. Its reports
// arrive here queued, on the thread that made the source.
class DesktopVideoFrameSource : public VideoFrameSource {
    Q_OBJECT
public:
    explicit DesktopVideoFrameSource(QObject* parent = nullptr);
    ~DesktopVideoFrameSource() override;

    void open(const QUrl& url) override;
    void close() override;

    // Sets QT_MEDIA_BACKEND=ffmpeg unless the environment names a backend. Takes effect only
    // before Qt Multimedia is first used; runs by itself before main() in every program that
    // links this player.
    static void chooseBackend();

private:
    QPointer<QThread> thread_;
    QPointer<QObject> worker_;
};
