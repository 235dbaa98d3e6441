/*
 * Decides which picker opens for a kind of attachment, and with what MIME type, title and
 * patterns. The three text lookups share one table through filterOf() and give an empty string for
 * a kind without a row, such as a photo capture or a recording. pickerFor() can answer
 * AskOsVersion, which opens nothing itself: the version then has to go to
 * pickerForAndroidVersion() for the final choice.
 */
#include "picking/PickerChoice.h"

#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"

#include <QFileInfo>

const QString PickerChoice::DIALOG_FILTER_NAME = QStringLiteral("Media File");
const QString PickerChoice::GALLERY_PATTERNS =
    QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.mp4;*.mov;*.avi;*.flv;*.3gp;*.wmv;*.heic;");
const QString PickerChoice::CAMERA_ROLL_ALL = QStringLiteral("all");

namespace {
struct KindFilter {
    QString kind;
    QString mime;
    QString title;
    QString patterns;
};

const QList<KindFilter>& filters()
{
    // Built on first use, because the AttachmentType names it copies are defined elsewhere and
    // might not be initialised yet if this were a global.
    static const QList<KindFilter> table{
        {AttachmentType::PICTURE, QStringLiteral("image/*"), QStringLiteral("Image File"),
         QStringLiteral("*.png;*.jpg;*.jpeg;*.gif;*.bmp;")},
        {AttachmentType::VIDEO, QStringLiteral("video/*"), QStringLiteral("Video File"),
         QStringLiteral("*.mp4;*.mov;*.avi;*.flv;*.3gp;*.wmv;")},
        {AttachmentType::AUDIO, QStringLiteral("audio/*"), QStringLiteral("Audio File"),
         QStringLiteral("*.mp3;*.ogg;*.m4a;*.aac;*.wav;")},
        {AttachmentType::PDF, QStringLiteral("application/pdf"), QStringLiteral("PDF File"), QStringLiteral("*.pdf;")},
    };
    return table;
}

// The result points into the static table, so it stays valid; it is null for a kind without a row.
const KindFilter* filterOf(const QString& kind)
{
    for (const KindFilter& f : filters())
        if (f.kind == kind)
            return &f;
    return nullptr;
}
}  // namespace

QStringList PickerChoice::defaultKinds(DeviceOs os)
{
    QStringList kinds{AttachmentType::PHOTO_CAPTURE, AttachmentType::PICTURE, AttachmentType::VIDEO, AttachmentType::RECORD};
    if (os != DeviceOs::IOS)
        kinds << AttachmentType::AUDIO << AttachmentType::PDF;
    return kinds;
}

PickerChoice::Picker PickerChoice::pickerFor(const QString& kind, DeviceOs os, bool cameraRollAvailable)
{
    // The only case in which cameraRollAvailable matters.
    if (os == DeviceOs::IOS && kind == AttachmentType::VIDEO)
        return cameraRollAvailable ? Picker::CameraRoll : Picker::FileDialog;
    if (os == DeviceOs::Android)
        return Picker::AskOsVersion;
    return Picker::FileChooser;
}

PickerChoice::Picker PickerChoice::pickerForAndroidVersion(const std::optional<QString>& version)
{
    if (!version)
        return Picker::FileChooser;
    bool ok = false;
    // "8.1.0" gives 8 and so the dialog, "10" gives 10 and the chooser. Text that is no whole
    // number, such as "8-beta", leaves ok false and also gets the chooser.
    const int major = version->section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    return ok && major == 8 ? Picker::FileDialog : Picker::FileChooser;
}

QString PickerChoice::mimeType(const QString& kind)
{
    const KindFilter* f = filterOf(kind);
    return f ? f->mime : QString();
}

QString PickerChoice::chooserTitle(const QString& kind)
{
    const KindFilter* f = filterOf(kind);
    return f ? f->title : QString();
}

QString PickerChoice::dialogPatterns(const QString& kind)
{
    const KindFilter* f = filterOf(kind);
    return f ? f->patterns : QString();
}

// The limit itself still passes, and so does a size of 0; a negative size is refused.
bool PickerChoice::withinUploadLimit(qint64 bytes) { return bytes >= 0 && bytes <= MyConstants::MAX_UPLOAD_LIMIT; }

bool PickerChoice::isHeic(const QString& path)
{
    // suffix() is the text after the last dot, so "IMG.1.HEIC" gives "heic". The content of the
    // file is not looked at.
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QLatin1String("heic") || ext == QLatin1String("heif");
}
