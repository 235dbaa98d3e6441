#pragma once

#include "core/files/FileResult.h"

#include <QFileDevice>
#include <QImage>
#include <QString>
#include <QStringList>

// Where the device copy of a file lies, which kind a file is, and writing and deleting in the
// product folder "Lintra" of the documents folder. Static and synchronous, UI thread.
//
// The copies of server files fetched to be shown lie in the product folder's hidden folders
// (and "Lintra Sent"), which a logout clears; "Media" holds only what the teacher saved.
//
// Names that come from outside (URLs, server file names) are reduced to a safe base name
// before they become a path: no separators, no "." or "..", no control characters, nothing
// from the first "?" or "#" on. A name that leaves nothing usable gives no path (empty), so
// every path made here lies inside the product folder.
//
// The device copy of a server file is keyed by its whole address: its name is the safe base
// name with a short hash of the address before the extension ("photo-3fa2c1d9.jpg"), so two
// addresses with the same file name (other folders, another query) keep two copies. Loads,
// downloads and deletions all name copies through localFileName.
//
// Folders made here are private to the user (0700) and files written here 0600, where the
// platform has such modes.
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
    // The name of the device copy of that server file: safeFileName with the address's key
    // before its last "." (at the end when it has none); empty when no usable name is left.
    static QString localFileName(const QString& urlOrName);
    // The server's file name a local copy stands for: the key taken out again; a name without
    // a key is returned as it is.
    static QString serverFileName(const QString& localName);
    // Where the copy of that server file lies or is to be written; the file need not exist.
    // Empty when the URL names no usable file.
    static QString getLocalFilePath(const QString& urlOrName, bool isIcon = false, bool isThumb = false);
    // Makes the folder and the missing ones above it; those inside the product folder private.
    static FileResult makeFolder(const QString& path);
    // True for a file that lies inside the product folder (with its media) or the cache,
    // links resolved. The private storage (databases, settings) and outside addresses never
    // are.
    static bool isOwnFile(const QString& path);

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
    // The result names the file written.
    static FileResult writeFile(const QString& path, const QByteArray& bytes);
    static FileResult copyFile(const QString& from, const QString& to);
    // Writes the bytes as ".tmp"/fileName.
    static FileResult saveCapturedPhoto(const QString& fileName, const QByteArray& bytes);
    // The picture as JPEG (quality 100) in ".thumbdrive", where getLocalFilePath(videoUrl,
    // false, true) finds it.
    static FileResult saveVideoThumbnail(const QString& videoUrl, const QImage& picture);
    // Where saveVideoThumbnail puts a video's thumbnail; empty when the address gives no usable
    // name.
    static QString videoThumbnailPath(const QString& videoUrl);
    // The picture as saveVideoThumbnail stores it; empty (and `error` says why) when it cannot
    // be encoded. Safe to call from a worker thread.
    static QByteArray encodeVideoThumbnail(const QImage& picture, QString* error = nullptr);

    // ---- deleting (a missing file is no error; symbolic links are removed, never followed)
    // Deletes the cached gallery copies ("gallery_" in the name) that the list does not name,
    // in the copies' folders ("Lintra Sent" and ".thumbdrive") only: nothing the teacher
    // picked or the uploads prepared (".tmp"), and never one of `keep` (device paths the
    // stored uploads still need). A copy is named in the list by its server file name
    // (serverFileName).
    static void checkLocalGallery(const QStringList& fileNames, const QStringList& keep = {});
    // Given an address: the one copy a load of it made (getLocalFilePath). Given a bare file
    // name: every copy in "Lintra PDF" of a server file of that name, whatever its address.
    static void deleteLocalDocument(const QString& fileNameOrUrl);
    // The cached thumbnail (as a thumbnail load of thumbUrl names it) and the cached copy of
    // a picture or video (getLocalFilePath(url)); kind (AttachmentType) is not needed, as the
    // copy's folder follows from its name.
    static void deleteLocalAttachmentResource(const QString& thumbUrl, const QString& url, const QString& kind);
    // Logout: every folder in "Lintra" with its contents, except "Media" (kept but on iOS)
    // and the files of `keep` (device paths stored uploads still need; their folders stay
    // with them, everything else in those folders goes), and everything in the cache.
    static void deleteLintraFolders(const QStringList& keep = {});
    // Deletes a folder with everything in it; a symbolic link in it is removed as a link.
    // Failed names the first entry that could not be deleted.
    static FileResult removeTree(const QString& path);
};
