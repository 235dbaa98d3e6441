#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Where the device copy of a file lies, which kind a file is, and writing and deleting in the
// product folder "Lintra" of the documents folder. Static and synchronous, UI thread.
//
// Names that come from outside (URLs, server file names) are reduced to a safe base name
// before they become a path: no separators, no "." or "..", no control characters, nothing
// from the first "?" or "#" on. A name that leaves nothing usable gives no path (empty), so
// every path made here lies inside the product folder.
class FileManager {
public:
    FileManager() = delete;

    static constexpr int THUMBNAIL_JPEG_QUALITY = 100;

    // ---- folders and paths
    // The documents folder followed by the given folder names.
    static QString folder(const QStringList& names);
    static QString productFolder() { return folder({}); }
    // The safe base name of the last part of a URL, path or name; empty when none is left.
    static QString safeFileName(const QString& nameOrUrl);
    // Where the copy of that server file lies or is to be written; the file need not exist.
    // Empty when the URL names no usable file.
    static QString getLocalFilePath(const QString& urlOrName, bool isIcon = false, bool isThumb = false);

    // ---- names and kinds
    // "Picture", "Video", "PDF", "Audio" or "Others" (AttachmentType), by the extension only.
    static QString getFileType(const QString& nameOrUrl);
    // One of the six picture or six video extensions.
    static bool isValidGalleryFile(const QString& nameOrUrl);
    // After the last ".", lower case; the whole text in lower case when it has no ".".
    static QString getFileExtension(const QString& nameOrUrl);
    // After the last "/"; the whole text when it has none.
    static QString getFileNameFromURL(const QString& urlOrPath);
    // The name before its first ".", then "." and the extension.
    static QString changeFileExtension(const QString& fileName, const QString& extension);
    // "thumb_video_" + the file name up to its last "." + ".jpg".
    static QString videoThumbName(const QString& videoUrlOrName);
    // The module code (lower case) of an uploaded file's name "base_module_seconds.ext";
    // empty when the name has none.
    static QString getModuleName(const QString& fileName);

    // ---- writing (through a temporary file that replaces the target only when complete;
    // missing folders are made)
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    static bool copyFile(const QString& from, const QString& to, QString* error = nullptr);
    // Writes the bytes as ".tmp"/fileName; returns that path, or empty on failure.
    static QString saveCapturedPhoto(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
    // The picture as JPEG (quality 100) in ".thumbdrive" under videoThumbName(videoUrl).
    static bool saveVideoThumbnail(const QString& videoUrl, const QImage& picture, QString* error = nullptr);

    // ---- deleting (a missing file is no error; symbolic links are removed, never followed)
    // Deletes the cached gallery copies ("gallery_" in the name) that the list does not name,
    // directly in "Lintra" and one folder below it.
    static void checkLocalGallery(const QStringList& fileNames);
    static void deleteLocalDocument(const QString& fileName);
    // The cached thumbnail and the cached copy of a picture or video (kind: AttachmentType).
    static void deleteLocalAttachmentResource(const QString& thumbUrl, const QString& url, const QString& kind);
    // Logout: every folder in "Lintra" with its contents, except "Media" (kept but on iOS).
    static void deleteLintraFolders();
    // Deletes a folder with everything in it; a symbolic link in it is removed as a link.
    static bool removeTree(const QString& path, QString* error = nullptr);
};
