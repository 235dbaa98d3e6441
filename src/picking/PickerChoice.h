#pragma once

#include "platform/DeviceServices.h"

#include <QString>
#include <QStringList>

#include <optional>

// Which picker a kind of the attachment menu opens on which system, and what it asks for.
namespace PickerChoice {

enum class Picker {
    CameraRoll,   // the phone's camera roll, one asset
    FileChooser,  // the system's chooser by MIME type
    FileDialog,   // the file-open dialog with the kind's patterns
    AskOsVersion  // Android: the version decides (pickerForAndroidVersion)
};

// The menu's kinds in order, for a system: iOS offers no audio file and no PDF.
QStringList defaultKinds(DeviceOs os);

// The first choice for a file kind (Picture, Video, Audio, PDF): a video on iOS comes from
// the camera roll when it is there, else the dialog; Android asks its version first; iOS for
// any other kind and every other system use the chooser.
Picker pickerFor(const QString& kind, DeviceOs os, bool cameraRollAvailable);
// Android 8 (the text before the version's first dot) gets the dialog, any other version,
// or none (the version could not be asked), the chooser.
Picker pickerForAndroidVersion(const std::optional<QString>& version);

// The chooser's MIME type and title of a kind ("image/*", "Image File"); empty for others.
QString mimeType(const QString& kind);
QString chooserTitle(const QString& kind);
// The dialog's patterns of a kind ("*.png;*.jpg;*.jpeg;*.gif;*.bmp;"); empty for others.
QString dialogPatterns(const QString& kind);
extern const QString DIALOG_FILTER_NAME;
// The dialog's patterns of the gallery's photos and videos (what FileManager::isValidGalleryFile
// takes).
extern const QString GALLERY_PATTERNS;
// The camera roll's asset kind of photos and videos together.
extern const QString CAMERA_ROLL_ALL;

// A HEIC or HEIF picture by its extension (converted to JPEG before it is used).
bool isHeic(const QString& path);

// Whether a picked file of that many bytes may be attached (at most MAX_UPLOAD_LIMIT).
bool withinUploadLimit(qint64 bytes);

}  // namespace PickerChoice
