#pragma once

#include "platform/MediaServices.h"

class QMediaPlayer;
class QVideoSink;
class QVideoFrame;

// Video frames through Qt Multimedia. Qt's GStreamer backend has no codecs on our desktops,
// so the FFmpeg backend is chosen (QT_MEDIA_BACKEND, unless already set) before the first
// player is made.
class DesktopVideoFrameSource : public VideoFrameSource {
    Q_OBJECT
public:
    explicit DesktopVideoFrameSource(QObject* parent = nullptr);
    ~DesktopVideoFrameSource() override;

    void open(const QUrl& url) override;
    void close() override;

    // Sets QT_MEDIA_BACKEND=ffmpeg unless the environment names a backend. Takes effect only
    // before Qt Multimedia is first used; the application calls it before it makes its
    // application object.
    static void chooseBackend();

private:
    void onFrame(const QVideoFrame& frame);

    // Let go with deleteLater: close() may be called from inside their own signals.
    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    bool metadataSent_ = false;
};
