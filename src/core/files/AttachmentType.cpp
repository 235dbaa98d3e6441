/*
 * Holds the texts that stand for attachment kinds. They are compared by value, as in the
 * downloader's picture check, so a changed text no longer matches kinds already written.
 */
#include "core/files/AttachmentType.h"

const QString AttachmentType::PICTURE = QStringLiteral("Picture");
const QString AttachmentType::VIDEO = QStringLiteral("Video");
const QString AttachmentType::PDF = QStringLiteral("PDF");
const QString AttachmentType::AUDIO = QStringLiteral("Audio");
const QString AttachmentType::OTHERS = QStringLiteral("Others");
const QString AttachmentType::DOCUMENT = QStringLiteral("Document");
const QString AttachmentType::RECORD = QStringLiteral("Record");
const QString AttachmentType::PHOTO_CAPTURE = QStringLiteral("PhotoCapture");
