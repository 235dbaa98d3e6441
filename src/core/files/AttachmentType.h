#pragma once

#include <QString>

// The kind of an attachment, as the server and the cache write it.
struct AttachmentType {
    static const QString PICTURE;
    static const QString VIDEO;
    static const QString PDF;
    static const QString AUDIO;
    static const QString OTHERS;
    // Never the kind of a file by its extension.
    static const QString DOCUMENT;
    static const QString RECORD;
    // The kind menu's entry for a camera photo; never the kind of a file.
    static const QString PHOTO_CAPTURE;
};
