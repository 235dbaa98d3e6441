#pragma once

#include "framework/Event.h"

#include <QImage>

// Results of FileLoader and FileDownloader, dispatched on the loader or downloader itself.
class FileEvent : public Event {
public:
    // data: the local file just written (QString)
    static const QString FILE_DOWNLOAD_COMPLETE;
    // errorMsg: the transport, security or write error
    static const QString FILE_DOWNLOAD_ERROR;
    // data: the decoded picture (QImage) for a picture or a video thumbnail, else the local file
    static const QString FILE_LOAD_COMPLETE;
    static const QString FILE_LOAD_ERROR;

    using Event::Event;
    static FileEvent error(const QString& type, const QString& message)
    {
        FileEvent e(type);
        e.errorMsg = message;
        return e;
    }

    QImage picture() const { return data.value<QImage>(); }
    QString localFile() const { return data.metaType().id() == QMetaType::QString ? data.toString() : QString(); }

    QString file;  // a file of the event's own; the loader and the downloader leave it empty
    QString errorMsg;
};
