/*
 * Turns server addresses and file names into paths inside the app's own folder tree, and writes,
 * copies and deletes files there. An address is reduced to a bare name, gets a hash of the whole
 * address added, and is placed in a folder chosen from its name. Loading, storing and deleting all
 * derive the path afresh this way, so they meet at the same file only when given the same address
 * and flags. Writes first make the missing folders and then replace the target in one step. The
 * clean-up passes at the end take lists of paths to spare. Between calls nothing is remembered
 * except constant tables.
 */
#include "core/files/FileManager.h"

#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileType.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "core/util/Paths.h"
#include "core/util/PrivateFiles.h"
#include "platform/DeviceServices.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>

#include <algorithm>
#include <functional>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace {

// Looked up with the lower-cased result of getFileExtension, so a key has to be lower case to be
// found. The table is built on the first call, which C++ makes thread-safe, and is only read
// afterwards.
const QHash<QString, QString>& kindsByExtension()
{
    static const QHash<QString, QString> kinds{
        {FileType::JPG, AttachmentType::PICTURE},  {FileType::JPEG, AttachmentType::PICTURE},
        {FileType::PNG, AttachmentType::PICTURE},  {FileType::BMP, AttachmentType::PICTURE},
        {FileType::GIF, AttachmentType::PICTURE},  {FileType::HEIC, AttachmentType::PICTURE},
        {FileType::MP4, AttachmentType::VIDEO},    {FileType::MOV, AttachmentType::VIDEO},
        {FileType::FLV, AttachmentType::VIDEO},    {FileType::V3GP, AttachmentType::VIDEO},
        {FileType::WMV, AttachmentType::VIDEO},    {FileType::AVI, AttachmentType::VIDEO},
        {FileType::PDF, AttachmentType::PDF},      {FileType::MP3, AttachmentType::AUDIO},
        {FileType::OGG, AttachmentType::AUDIO},    {FileType::M4A, AttachmentType::AUDIO},
        {FileType::WAV, AttachmentType::AUDIO},    {FileType::AAC, AttachmentType::AUDIO},
        {FileType::PLIST, AttachmentType::OTHERS},
    };
    return kinds;
}

bool isModule(const QString& module, std::initializer_list<QString> codes)
{
    for (const QString& c : codes)
        if (module.compare(c, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isSentModule(const QString& module) { return isModule(module, {MyConstants::MOD_GALLERY, MyConstants::MOD_CLASSNEWS}); }

// A path made from a safe name under a folder of ours; empty when the name was unusable.
QString inFolder(const QStringList& folderNames, const QString& safeName)
{
    if (safeName.isEmpty())
        return {};
    // Both paths are cleaned before they are compared, so "." and ".." steps are already resolved
    // when the prefix is tested. A name such as "../x" under "/a/b" becomes "/a/x" and gives an
    // empty path. The slash in the test also keeps "/a/bc" from passing as inside "/a/b".
    const QString dir = QDir::cleanPath(FileManager::folder(folderNames));
    const QString path = QDir::cleanPath(dir + QLatin1Char('/') + safeName);
    if (!path.startsWith(dir + QLatin1Char('/')))
        return {};
    return path;
}

// The key of a whole address: the first 8 hex digits of its SHA-256.
QString addressKey(const QString& urlOrName)
{
    // The query is hashed too, so "b.pdf?v=1" and "b.pdf?v=2" get separate copies. serverFileName
    // recognises exactly this form, eight lower-case hex digits, so the two have to change
    // together.
    return QString::fromLatin1(QCryptographicHash::hash(urlOrName.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
}

// The name with the address's key before its last "." (file kinds go by the last extension).
QString keyed(const QString& name, const QString& urlOrName)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString tag = QLatin1Char('-') + addressKey(urlOrName);
    // "tour.jpg" becomes "tour-0a1b2c3d.jpg", and "readme", having no dot, becomes
    // "readme-0a1b2c3d".
    return dot < 0 ? name + tag : name.left(dot) + tag + name.mid(dot);
}

// The name of the thumbnail a video's copy gets.
QString thumbnailFileName(const QString& videoUrl)
{
    // The key comes from the video's address, not from the thumbnail's name, so two videos that
    // are both called "clip.mp4" keep separate thumbnails.
    const QString video = FileManager::safeFileName(videoUrl);
    return video.isEmpty() ? QString() : keyed(FileManager::videoThumbName(video), videoUrl);
}

// The path must already be canonical; only the folder is resolved here. A folder that does not
// exist resolves to an empty string, and without the test for it the prefix would be just "/",
// which every absolute Unix path matches.
bool isInside(const QString& path, const QString& folder)
{
    const QString dir = QFileInfo(folder).canonicalFilePath();
    return !dir.isEmpty() && path.startsWith(dir + QLatin1Char('/'));
}

void removeIfThere(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo fi(path);
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked as
    // well. A file that was never there is no failure and is not logged.
    if ((fi.exists() || fi.isSymLink()) && !QFile::remove(path))
        LogManager::log(QStringLiteral("Could not delete ") + LogManager::shorten(path));
}

}

// Joins the names unchecked and creates nothing. A name that comes from outside goes through
// inFolder instead, which tests the result.
QString FileManager::folder(const QStringList& names)
{
    QString path = QDir::cleanPath(Paths::documents()) + QLatin1Char('/') + MyConstants::LINTRA;
    for (const QString& n : names)
        path += QLatin1Char('/') + n;
    return path;
}

QString FileManager::safeFileName(const QString& nameOrUrl)
{
    QString s = nameOrUrl;
    // The query and fragment go before the last separator is looked for, since they may hold
    // slashes themselves: "a/b.pdf?v=1/2" has to give "b.pdf", not "2".
    const auto cut = std::find_if(s.cbegin(), s.cend(), [](QChar c) { return c == u'?' || c == u'#'; });
    s.truncate(cut - s.cbegin());
    const qsizetype sep = std::max(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\')));
    if (sep >= 0)
        s = s.mid(sep + 1);
    // Control characters are dropped before the test for "." and "..", so a name that only turns
    // into ".." once they are gone is still refused.
    s.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (s.isEmpty() || s == QStringLiteral(".") || s == QStringLiteral(".."))
        return {};
    return s;
}

QString FileManager::localFileName(const QString& urlOrName)
{
    const QString name = safeFileName(urlOrName);
    return name.isEmpty() ? QString() : keyed(name, urlOrName);
}

QString FileManager::serverFileName(const QString& localName)
{
    // Matches the key only at the end of the name or right before the last extension; the
    // lookahead leaves that extension in place, so "tour-0a1b2c3d.jpg" gives "tour.jpg". Form
    // alone decides: a server name like "scan-12345678.jpg" would be shortened too, so pass the
    // names of local copies.
    static const QRegularExpression key(QStringLiteral("-[0-9a-f]{8}(?=\\.[^.]*$|$)"));
    QString name = localName;
    const QRegularExpressionMatch m = key.match(name);
    if (m.hasMatch())
        name.remove(m.capturedStart(), m.capturedLength());
    return name;
}

// Only works out a path; it neither looks for the file nor creates the folder. The first rule that
// fits wins, so their order matters: a gallery picture goes to the sent folder and never reaches
// the rule for pictures.
QString FileManager::getLocalFilePath(const QString& urlOrName, bool isIcon, bool isThumb)
{
    const QString safe = safeFileName(urlOrName);
    if (safe.isEmpty())
        return {};
    // isThumb changes the outcome for videos only. Any other file is placed by its own name,
    // whatever the flag says.
    const bool videoThumb = isThumb && getFileType(safe) == AttachmentType::VIDEO;
    // The rules below go by the server's name; the copy's name adds the key.
    const QString name = videoThumb ? videoThumbName(safe) : safe;
    // The same name videoThumbnailPath uses, so a thumbnail stored by saveVideoThumbnail is found
    // again by a lookup with isThumb set.
    const QString copy = videoThumb ? thumbnailFileName(urlOrName) : keyed(safe, urlOrName);

    if (name.contains(QStringLiteral("thumb_")))
        return inFolder({MyConstants::THUMBDRIVE}, copy);
    if (isIcon)
        return inFolder({MyConstants::ICON_FOLDER}, copy);
    const QString module = getModuleName(name);
    if (isSentModule(module))
        return inFolder({MyConstants::SENT_FOLDER}, copy);

    // A copy made to show a file is no save of the teacher's: it stays out of Media, which
    // only a save writes to and a logout keeps.
    const QString kind = getFileType(name);
    if (kind == AttachmentType::PICTURE)
        return inFolder({MyConstants::VIEWED_FOLDER, MyConstants::GRAPHICS_FOLDER}, copy);
    if (kind == AttachmentType::VIDEO)
        return inFolder({MyConstants::VIEWED_FOLDER, MyConstants::VIDEOS_FOLDER}, copy);
    if (kind == AttachmentType::AUDIO)
        return inFolder({MyConstants::VIEWED_FOLDER, MyConstants::AUDIOS_FOLDER}, copy);
    // deleteLocalDocument searches this folder when it is given a plain name. A document of any
    // other module lands in the last folder below and is not found by that search.
    if (isModule(module, {MyConstants::MOD_ANNOUNCEMENT, MyConstants::MOD_EVENT, MyConstants::MOD_MESSAGE,
                          MyConstants::MOD_PROGRESS_REPORT, MyConstants::MOD_EPORTFOLIO}))
        return inFolder({MyConstants::VIEWED_FOLDER, MyConstants::DOCUMENTS_FOLDER}, copy);
    return inFolder({MyConstants::HIDDEN_PDF_FOLDER}, copy);
}

QString FileManager::getFileType(const QString& nameOrUrl)
{
    return kindsByExtension().value(getFileExtension(nameOrUrl), AttachmentType::OTHERS);
}

bool FileManager::isValidGalleryFile(const QString& nameOrUrl)
{
    const QString kind = getFileType(nameOrUrl);
    return kind == AttachmentType::PICTURE || kind == AttachmentType::VIDEO;
}

// The extension runs to the end of the string, so a query would become part of it;
// getLocalFilePath therefore passes the already stripped name. Without a dot the whole string
// comes back in lower case.
QString FileManager::getFileExtension(const QString& nameOrUrl)
{
    return nameOrUrl.mid(nameOrUrl.lastIndexOf(QLatin1Char('.')) + 1).toLower();
}

QString FileManager::getFileNameFromURL(const QString& urlOrPath)
{
    return urlOrPath.mid(urlOrPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FileManager::changeFileExtension(const QString& fileName, const QString& extension)
{
    return fileName.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + extension;
}

// "clips/tour.mp4" gives "thumb_video_tour.jpg". The "thumb_" in it is what sends the name to the
// thumbnail folder in getLocalFilePath, and the kept stem lets checkLocalGallery still see a
// "gallery_" in it. A name without a dot is used whole, because left() with -1 returns everything.
QString FileManager::videoThumbName(const QString& videoUrlOrName)
{
    const QString name = getFileNameFromURL(videoUrlOrName);
    return QStringLiteral("thumb_video_") + name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".jpg");
}

QString FileManager::getModuleName(const QString& fileName)
{
    const QStringList fields = Manager::getFileNameOnly(fileName, QString()).split(QLatin1Char('_'));
    // The module is the last field but one: "5_gallery_12" splits into three fields and gives
    // "gallery". With fewer than two fields there is none, and the empty result leaves the choice
    // of folder to the file's kind.
    if (fields.size() < 2)
        return {};
    return fields.at(fields.size() - 2).toLower();
}

// Climbs to the nearest folder that exists and creates the missing levels on the way back, one by
// one, so that each new level under the product folder gets the private mode. Levels outside it
// get the system's default. If one level fails, the levels already made stay.
FileResult FileManager::makeFolder(const QString& path)
{
    const QString dir = QDir::cleanPath(path);
    if (dir.isEmpty())
        return FileResult::failed(QStringLiteral("No folder named."));
    if (QFileInfo(dir).isDir())
        return FileResult::done(dir);
    const QString parent = QFileInfo(dir).path();
    // The root is its own parent; this ends the climb there.
    if (parent != dir) {
        const FileResult above = makeFolder(parent);
        if (!above)
            return above;
    }
    const QString product = QDir::cleanPath(productFolder());
    const bool ours = dir == product || dir.startsWith(product + QLatin1Char('/'));
    const bool made = ours ? QDir().mkdir(dir, PrivateFiles::FOLDER_MODE) : QDir().mkdir(dir);
    // mkdir also fails when another thread has made the folder since the check above. What counts
    // is that the folder is there now.
    if (!made && !QFileInfo(dir).isDir())
        return FileResult::failed(QStringLiteral("Cannot make the folder ") + dir);
    return FileResult::done(dir);
}

bool FileManager::isOwnFile(const QString& path)
{
    // Resolves links and ".." steps first, so a link inside our folders is judged by the file it
    // points to.
    const QString file = QFileInfo(path).canonicalFilePath();  // empty when there is no such file
    if (file.isEmpty())
        return false;
    // Not the private storage: the databases and settings are never something to play.
    for (const QString& folder : {productFolder(), Paths::cache()})
        if (isInside(file, folder))
            return true;
    return false;
}

// QSaveFile writes to a temporary file and puts it under the final name in commit(), so a failure
// on the way leaves an earlier file at this path as it was. An empty path, as inFolder returns for
// an unusable name, is reported as a failure, so callers may pass its result straight on.
FileResult FileManager::writeFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return FileResult::failed(QStringLiteral("No usable file name."));
    const FileResult folder = makeFolder(QFileInfo(path).absolutePath());
    if (!folder)
        return folder;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failed(file.errorString());
    // Set before the first byte is written, so the content does not lie on disk under a wider mode
    // in the meantime.
    file.setPermissions(PrivateFiles::FILE_MODE);
    if (file.write(bytes) != bytes.size()) {
        // Read before cancelWriting(), which puts an error of its own in place of the cause.
        const QString why = file.errorString();
        file.cancelWriting();
        return FileResult::failed(why);
    }
    if (!file.commit())
        return FileResult::failed(file.errorString());
    return FileResult::done(path);
}

FileResult FileManager::copyFile(const QString& from, const QString& to)
{
    // The source is opened first, so a missing one creates no folder and leaves the target alone.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return FileResult::failed(from + QStringLiteral(": ") + in.errorString());
    const FileResult folder = makeFolder(QFileInfo(to).absolutePath());
    if (!folder)
        return folder;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return FileResult::failed(to + QStringLiteral(": ") + out.errorString());
    out.setPermissions(PrivateFiles::FILE_MODE);
    QByteArray chunk;
    // Copies in pieces of 1 MiB (1 << 20 bytes), so a long video is never held in memory whole.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            const QString why = out.errorString();
            out.cancelWriting();
            return FileResult::failed(why);
        }
    }
    // read() returns nothing both at the end and on an error. Without this test a source that
    // broke off halfway would be committed as a complete copy.
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return FileResult::failed(from + QStringLiteral(": ") + in.errorString());
    }
    if (!out.commit())
        return FileResult::failed(to + QStringLiteral(": ") + out.errorString());
    return FileResult::done(to);
}

// No key is added here: a second photo with the same name replaces the first.
FileResult FileManager::saveCapturedPhoto(const QString& fileName, const QByteArray& bytes)
{
    return writeFile(inFolder({MyConstants::HIDDEN_TMP_FOLDER}, safeFileName(fileName)), bytes);
}

QString FileManager::videoThumbnailPath(const QString& videoUrl)
{
    return inFolder({MyConstants::THUMBDRIVE}, thumbnailFileName(videoUrl));
}

// An empty result is the sign of failure, with the reason in error; on success error is set to an
// empty string. No file is touched, so encoding can run apart from storing.
QByteArray FileManager::encodeVideoThumbnail(const QImage& picture, QString* error)
{
    QString why;
    QByteArray jpeg;
    if (picture.isNull()) {
        why = QStringLiteral("No picture to store.");
    } else {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(THUMBNAIL_JPEG_QUALITY);
        if (!writer.write(picture) || jpeg.isEmpty()) {
            why = writer.errorString();
            // Drops a half-written picture, which a caller would otherwise take for a good one.
            jpeg.clear();
        }
    }
    if (error)
        *error = why;
    return jpeg;
}

FileResult FileManager::saveVideoThumbnail(const QString& videoUrl, const QImage& picture)
{
    const QString path = videoThumbnailPath(videoUrl);
    if (path.isEmpty())
        return FileResult::failed(QStringLiteral("No usable file name."));
    QString why;
    const QByteArray jpeg = encodeVideoThumbnail(picture, &why);
    if (jpeg.isEmpty())
        return FileResult::failed(why);
    return writeFile(path, jpeg);
}

// Removes gallery copies whose names are no longer listed, from the sent and thumbnail folders. An
// empty list deletes nothing, so a caller with no names to give does not lose every copy. Files in
// keepPaths stay even when unlisted.
void FileManager::checkLocalGallery(const QStringList& fileNames, const QStringList& keepPaths)
{
    const QDir root(productFolder());
    if (fileNames.isEmpty() || !root.exists())
        return;
    const QSet<QString> keep(fileNames.begin(), fileNames.end());
    QSet<QString> needed;
    for (const QString& p : keepPaths)
        needed.insert(QFileInfo(p).absoluteFilePath());
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

    // Deletes one entry when it is stale; false ends the pass.
    auto consider = [&keep, &needed](const QFileInfo& fi) {
        const QString name = fi.fileName();
        // The list may hold local names or server names: "5_gallery_12-0a1b2c3d.jpg" stays if
        // either that or "5_gallery_12.jpg" is in it. A file without "gallery_" in its name is
        // left alone.
        if (keep.contains(name) || keep.contains(serverFileName(name)) || !name.contains(QStringLiteral("gallery_")) ||
            needed.contains(fi.absoluteFilePath()))
            return true;
        if (!QFile::remove(fi.filePath())) {
            LogManager::log(QStringLiteral("Gallery clean-up stopped: cannot delete ") + LogManager::shorten(fi.filePath()));
            return false;
        }
        return true;
    };
    for (const QString& folder : {MyConstants::SENT_FOLDER, MyConstants::THUMBDRIVE}) {
        const QFileInfo dir(root.filePath(folder));
        // A linked folder is skipped, as its entries would be files that lie somewhere else.
        if (!dir.isDir() || dir.isSymLink())
            continue;
        for (const QFileInfo& inner : QDir(dir.filePath()).entryInfoList(filters)) {
            if (inner.isDir() && !inner.isSymLink())
                continue;
            // Leaves the function, so after one failed deletion the second folder is not visited
            // either.
            if (!consider(inner))
                return;
        }
    }
}

void FileManager::deleteLocalDocument(const QString& fileNameOrUrl)
{
    const QString name = safeFileName(fileNameOrUrl);
    if (name.isEmpty())
        return;
    // Stripping changes an address or a path but leaves a plain name as it is, which tells the two
    // apart: "a/b.pdf" is an address, "b.pdf" a name.
    if (name != fileNameOrUrl) {
        // An address: only the copy its load made, not the copies of other addresses that
        // happen to name a file alike.
        removeIfThere(getLocalFilePath(fileNameOrUrl));
        return;
    }
    const QDir dir(folder({MyConstants::VIEWED_FOLDER, MyConstants::DOCUMENTS_FOLDER}));
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A plain name cannot give the key, so every copy that goes back to it is deleted: for
        // "b.pdf" both "b-0a1b2c3d.pdf" and "b-4e5f6a7b.pdf".
        if (fi.fileName() == name || serverFileName(fi.fileName()) == name)
            removeIfThere(inFolder({MyConstants::VIEWED_FOLDER, MyConstants::DOCUMENTS_FOLDER}, fi.fileName()));
    }
}

void FileManager::deleteLocalAttachmentResource(const QString& thumbUrl, const QString& url, const QString& /*kind*/)
{
    // Each copy is named by the function its load used: the thumbnail's as a thumbnail load
    // names it, the file's by its address (its kind follows from its name there).
    if (!thumbUrl.isEmpty())
        removeIfThere(getLocalFilePath(thumbUrl, false, true));
    if (!url.isEmpty())
        removeIfThere(getLocalFilePath(url));
}

// Empties the cache folder and removes the folders inside the product folder, sparing keepPaths.
// Plain files lying directly in the product folder are not touched. Kept paths are compared as
// absolute text with links unresolved, so they must be spelled through the same folders this pass
// walks. Failures are logged and the pass goes on.
void FileManager::deleteLintraFolders(const QStringList& keepPaths)
{
    const QDir root(productFolder());
    QSet<QString> keep;
    for (const QString& p : keepPaths)
        keep.insert(QFileInfo(p).absoluteFilePath());
    // A folder holding a kept file loses everything else in it, the kept file stays.
    const auto holdsKept = [&keep](const QString& dir) {
        // The closing slash keeps a kept file in "/a/bc" from sparing "/a/b".
        const QString prefix = QFileInfo(dir).absoluteFilePath() + QLatin1Char('/');
        return std::any_of(keep.cbegin(), keep.cend(), [&prefix](const QString& k) { return k.startsWith(prefix); });
    };
    // A std::function because the lambda calls itself. With "x/y/a.pdf" kept, x and then y are
    // entered, everything beside them goes, and only a.pdf is left. The folder passed in is itself
    // never removed.
    const std::function<void(const QString&)> thin = [&](const QString& dir) {
        for (const QFileInfo& e :
             QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (e.isDir() && !e.isSymLink() && holdsKept(e.filePath())) {
                thin(e.filePath());
            } else if (e.isDir() && !e.isSymLink()) {
                if (const FileResult removed = removeTree(e.filePath()); !removed)
                    LogManager::log(LogManager::shorten(removed.error));
            } else if (!keep.contains(e.absoluteFilePath()) && !QFile::remove(e.filePath())) {
                LogManager::log(QStringLiteral("Could not delete ") + LogManager::shorten(e.filePath()));
            }
        }
    };
    // The cache holds copies made for the system's viewers: it is emptied as well.
    if (QFileInfo(Paths::cache()).isDir())
        thin(Paths::cache());
    if (!root.exists())
        return;
    // On iOS the media folder is removed like the others; elsewhere it is passed over whole.
    const bool keepMedia = DeviceServices::os() != DeviceOs::IOS;
    for (const QFileInfo& entry : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (keepMedia && entry.fileName() == MyConstants::MEDIA_FOLDER)
            continue;
        if (entry.isSymLink()) {
            // A link that stands for a folder goes as a link; its target is not ours.
            if (entry.isDir() && !QFile::remove(entry.filePath()))
                LogManager::log(QStringLiteral("Could not delete ") + LogManager::shorten(entry.filePath()));
        } else if (entry.isDir() && holdsKept(entry.filePath())) {
            thin(entry.filePath());
        } else if (entry.isDir()) {
            if (const FileResult removed = removeTree(entry.filePath()); !removed)
                LogManager::log(LogManager::shorten(removed.error));
        }
    }
}

// Goes on after a failure to delete as much as it can, and reports the first one. A path that does
// not exist counts as done. Links are removed as links and never entered, so nothing behind them
// is deleted.
FileResult FileManager::removeTree(const QString& path)
{
    QString firstFailure;
    auto note = [&](const QString& why) {
        if (firstFailure.isEmpty())
            firstFailure = why;
    };
    const QString cannot = QStringLiteral("Could not delete ");
    const QFileInfo top(path);
    if (top.isSymLink() || !top.isDir()) {
        if ((top.exists() || top.isSymLink()) && !QFile::remove(path))
            note(cannot + path);
    } else {
        // Lists one level only; deeper ones are reached by the recursion. Hidden and system
        // entries are included because rmdir below refuses a folder that still holds anything.
        QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            const QFileInfo fi = it.fileInfo();
            if (fi.isDir() && !fi.isSymLink()) {
                if (const FileResult inner = removeTree(fi.filePath()); !inner)
                    note(inner.error);
            } else if (!QFile::remove(fi.filePath())) {
                note(cannot + fi.filePath());
            }
        }
        // Fails as well when an entry inside could not be deleted; note() then keeps the earlier
        // message, which names the real obstacle.
        if (!QDir().rmdir(path))
            note(cannot + path);
    }
    return firstFailure.isEmpty() ? FileResult::done() : FileResult::failed(firstFailure);
}
