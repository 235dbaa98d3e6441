#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// The media code that needs libheif and Qt Multimedia (and through them some thirty codec and
// sound libraries) lives in a module of its own, "lintra_media" beside the executables, loaded
// on first use: a start that converts no picture and plays no video never loads them.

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
};

using MediaModuleEntry = const MediaModule* (*)();
inline constexpr char MEDIA_MODULE_NAME[] = "lintra_media";
inline constexpr char MEDIA_MODULE_ENTRY[] = "lintra_media_module";
