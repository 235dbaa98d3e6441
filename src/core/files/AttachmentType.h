#pragma once

#include <QString>

// The kind of an attachment, as the server and the cache write it.
struct AttachmentType {
    static inline const QString PICTURE = QStringLiteral("Picture");
    static inline const QString VIDEO = QStringLiteral("Video");
    static inline const QString PDF = QStringLiteral("PDF");
    static inline const QString AUDIO = QStringLiteral("Audio");
    static inline const QString OTHERS = QStringLiteral("Others");
    // Never the kind of a file by its extension.
    static inline const QString DOCUMENT = QStringLiteral("Document");
    static inline const QString RECORD = QStringLiteral("Record");
    // The kind menu's entry for a camera photo; never the kind of a file.
    static inline const QString PHOTO_CAPTURE = QStringLiteral("PhotoCapture");
};
