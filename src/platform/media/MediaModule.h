#pragma once

#include "../PrintService.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

class QImage;
class QObject;
class QUrl;
class QWidget;

// The media and document code that needs libheif, Qt Multimedia, Qt Pdf or Qt Print Support
// (and through them some thirty codec, sound and print libraries) lives in a module of its own,
// "lintra_media" beside the executables, loaded on first use: a start that converts no picture,
// plays nothing, opens no PDF and prints nothing never loads them.

// A sound or video player, on the thread that made it. Its reports come on that thread, until
// it is deleted; deleting it stops the stream.
class MediaPlayback {
public:
    enum class Status { Other, Loaded, Ended, Stalled, Invalid };
    struct Reports {
        std::function<void(Status)> status;
        std::function<void(bool playing)> playing;  // the playing state changed
        std::function<void(qint64 ms)> position;
        std::function<void(const QString& text)> error;
        std::function<void(const QImage& frame)> frame;  // video players only; null when it cannot be drawn
    };
    virtual ~MediaPlayback() = default;
    virtual void setSource(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual bool isSeekable() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void setVolume(float volume) = 0;  // no effect on a player without sound
};

// A PDF paged in a widget, child of the widget it was made for.
class PdfPages {
public:
    virtual ~PdfPages() = default;
    virtual QWidget* widget() = 0;
    // 0 when the file is open, otherwise Qt Pdf's error number.
    virtual int load(const QString& path) = 0;
    virtual void close() = 0;
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
};

// A HEIC picture as JPEG.
struct HeicJpeg {
    QByteArray jpeg;  // empty when the file could not be converted
    QString error;    // then why
    bool ok() const { return !jpeg.isEmpty(); }
};

// What the module offers; lintra_media_module() returns it.
struct MediaModule {
    // The primary picture of the HEIC file at `path`, turned as its file says, as JPEG.
    HeicJpeg (*heicToJpeg)(const QString& path, int jpegQuality);
    // A new video player without a parent, for a thread of its own. Invokable: open(QUrl),
    // which starts playing muted, and stop(). Signals: metadataReady(QSize), frameReady(QImage)
    // (a null image while none can be drawn yet) and failed(QString).
    QObject* (*newPlayer)();
    // Whether the system has a default sound input.
    bool (*hasMicrophone)();
    // A new microphone reader on the calling thread. Invokable: start(int rate), stop().
    // Signals: samplesReady(QList<float>) and failed(QString).
    QObject* (*newMicrophone)();
    // A new sound player on the calling thread. Invokable: load(QUrl), play(), stop().
    // Signals: loaded(), ended(), failed(QString).
    QObject* (*newSoundPlayer)();
    // Whether the system has a camera.
    bool (*hasCamera)();
    // A new still camera on the calling thread. Invokable: start(), capture(), stop().
    // Signals: frameReady(QImage) (the viewfinder), captured(QImage) and failed(QString).
    QObject* (*newCamera)();
    // Whether the system has a default sound output.
    bool (*hasSoundOutput)();
    // A new player; with `video` its frames are reported, with `sound` it plays through the
    // default sound output.
    MediaPlayback* (*newPlayback)(bool video, bool sound, MediaPlayback::Reports reports);
    // New PDF pages in `parent` (which owns their widget; deleting that deletes them).
    PdfPages* (*newPdfPages)(QWidget* parent);
    // The system's print dialog and printers.
    PrintService* (*newPrintService)();
};

using MediaModuleEntry = const MediaModule* (*)();
inline constexpr char MEDIA_MODULE_NAME[] = "lintra_media";
inline constexpr char MEDIA_MODULE_ENTRY[] = "lintra_media_module";
