#include "core/files/FileManager.h"

#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileType.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "core/util/Paths.h"
#include "platform/DeviceServices.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace {

const QHash<QString, QString>& kindsByExtension()
{
    static const QHash<QString, QString> kinds{
        {FileType::JPG, AttachmentType::PICTURE}, {FileType::JPEG, AttachmentType::PICTURE},
        {FileType::PNG, AttachmentType::PICTURE}, {FileType::BMP, AttachmentType::PICTURE},
        {FileType::GIF, AttachmentType::PICTURE}, {FileType::HEIC, AttachmentType::PICTURE},
        {FileType::MP4, AttachmentType::VIDEO},   {FileType::MOV, AttachmentType::VIDEO},
        {FileType::FLV, AttachmentType::VIDEO},   {FileType::V3GP, AttachmentType::VIDEO},
        {FileType::WMV, AttachmentType::VIDEO},   {FileType::AVI, AttachmentType::VIDEO},
        {FileType::PDF, AttachmentType::PDF},     {FileType::MP3, AttachmentType::AUDIO},
        {FileType::OGG, AttachmentType::AUDIO},   {FileType::M4A, AttachmentType::AUDIO},
        {FileType::WAV, AttachmentType::AUDIO},   {FileType::AAC, AttachmentType::AUDIO},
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
    const QString dir = QDir::cleanPath(FileManager::folder(folderNames));
    const QString path = QDir::cleanPath(dir + QLatin1Char('/') + safeName);
    if (!path.startsWith(dir + QLatin1Char('/')))
        return {};
    return path;
}

void removeIfThere(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo fi(path);
    if ((fi.exists() || fi.isSymLink()) && !QFile::remove(path))
        LogManager::log(QStringLiteral("Could not delete ") + path);
}

}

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
    const qsizetype cut = s.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        s.truncate(cut);
    const qsizetype sep = std::max(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\')));
    if (sep >= 0)
        s = s.mid(sep + 1);
    s.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (s.isEmpty() || s == QStringLiteral(".") || s == QStringLiteral(".."))
        return {};
    return s;
}

QString FileManager::getLocalFilePath(const QString& urlOrName, bool isIcon, bool isThumb)
{
    QString name = safeFileName(urlOrName);
    if (name.isEmpty())
        return {};
    if (isThumb && getFileType(name) == AttachmentType::VIDEO)
        name = videoThumbName(name);

    if (name.contains(QStringLiteral("thumb_")))
        return inFolder({MyConstants::THUMBDRIVE}, name);
    if (isIcon)
        return inFolder({MyConstants::ICON_FOLDER}, name);
    const QString module = getModuleName(name);
    if (isSentModule(module))
        return inFolder({MyConstants::SENT_FOLDER}, name);

    const QString kind = getFileType(name);
    if (kind == AttachmentType::PICTURE)
        return inFolder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER}, name);
    if (kind == AttachmentType::VIDEO)
        return inFolder({MyConstants::MEDIA_FOLDER, MyConstants::VIDEOS_FOLDER}, name);
    if (kind == AttachmentType::AUDIO)
        return inFolder({MyConstants::MEDIA_FOLDER, MyConstants::AUDIOS_FOLDER}, name);
    if (isModule(module, {MyConstants::MOD_ANNOUNCEMENT, MyConstants::MOD_EVENT, MyConstants::MOD_MESSAGE,
                          MyConstants::MOD_PROGRESS_REPORT, MyConstants::MOD_EPORTFOLIO}))
        return inFolder({MyConstants::MEDIA_FOLDER, MyConstants::DOCUMENTS_FOLDER}, name);
    return inFolder({MyConstants::HIDDEN_PDF_FOLDER}, name);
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

QString FileManager::videoThumbName(const QString& videoUrlOrName)
{
    const QString name = getFileNameFromURL(videoUrlOrName);
    return QStringLiteral("thumb_video_") + name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".jpg");
}

QString FileManager::getModuleName(const QString& fileName)
{
    const QStringList fields = Manager::getFileNameOnly(fileName, QString()).split(QLatin1Char('_'));
    if (fields.size() < 2)
        return {};
    return fields.at(fields.size() - 2).toLower();
}

bool FileManager::writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No usable file name."));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("Cannot make the folder of ") + path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool FileManager::copyFile(const QString& from, const QString& to, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return fail(from + QStringLiteral(": ") + in.errorString());
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return fail(QStringLiteral("Cannot make the folder of ") + to);
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return fail(to + QStringLiteral(": ") + out.errorString());
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            const QString why = out.errorString();
            out.cancelWriting();
            return fail(why);
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return fail(from + QStringLiteral(": ") + in.errorString());
    }
    if (!out.commit())
        return fail(to + QStringLiteral(": ") + out.errorString());
    return true;
}

QString FileManager::saveCapturedPhoto(const QString& fileName, const QByteArray& bytes, QString* error)
{
    const QString path = inFolder({MyConstants::HIDDEN_TMP_FOLDER}, safeFileName(fileName));
    return writeFile(path, bytes, error) ? path : QString();
}

bool FileManager::saveVideoThumbnail(const QString& videoUrl, const QImage& picture, QString* error)
{
    const QString video = safeFileName(videoUrl);
    const QString path = video.isEmpty() ? QString() : inFolder({MyConstants::THUMBDRIVE}, videoThumbName(video));
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("No usable file name.");
        return false;
    }
    QDir().mkpath(folder({MyConstants::THUMBDRIVE}));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(THUMBNAIL_JPEG_QUALITY);
    if (picture.isNull() || !writer.write(picture)) {
        if (error)
            *error = picture.isNull() ? QStringLiteral("No picture to store.") : writer.errorString();
        return false;
    }
    return writeFile(path, jpeg, error);
}

void FileManager::checkLocalGallery(const QStringList& fileNames)
{
    const QDir root(productFolder());
    if (fileNames.isEmpty() || !root.exists())
        return;
    const QSet<QString> keep(fileNames.begin(), fileNames.end());
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

    // Deletes one entry when it is stale; false ends the pass.
    auto consider = [&keep](const QFileInfo& fi) {
        const QString name = fi.fileName();
        if (keep.contains(name) || !name.contains(QStringLiteral("gallery_")))
            return true;
        if (!QFile::remove(fi.filePath())) {
            LogManager::log(QStringLiteral("Gallery clean-up stopped: cannot delete ") + fi.filePath());
            return false;
        }
        return true;
    };
    for (const QFileInfo& entry : root.entryInfoList(filters)) {
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QFileInfo& inner : QDir(entry.filePath()).entryInfoList(filters)) {
                if (inner.isDir() && !inner.isSymLink())
                    continue;
                if (!consider(inner))
                    return;
            }
        } else if (!consider(entry)) {
            return;
        }
    }
}

void FileManager::deleteLocalDocument(const QString& fileName)
{
    removeIfThere(inFolder({MyConstants::MEDIA_FOLDER, MyConstants::DOCUMENTS_FOLDER}, safeFileName(fileName)));
}

void FileManager::deleteLocalAttachmentResource(const QString& thumbUrl, const QString& url, const QString& kind)
{
    removeIfThere(inFolder({MyConstants::THUMBDRIVE}, safeFileName(thumbUrl)));

    const QString name = safeFileName(url);
    if (isSentModule(getModuleName(name)))
        removeIfThere(inFolder({MyConstants::SENT_FOLDER}, name));
    else if (kind == AttachmentType::VIDEO)
        removeIfThere(inFolder({MyConstants::MEDIA_FOLDER, MyConstants::VIDEOS_FOLDER}, name));
    else
        removeIfThere(inFolder({MyConstants::MEDIA_FOLDER, MyConstants::GRAPHICS_FOLDER}, name));
}

void FileManager::deleteLintraFolders()
{
    const QDir root(productFolder());
    if (!root.exists())
        return;
    const bool keepMedia = DeviceServices::os() != DeviceOs::IOS;
    for (const QFileInfo& entry : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (keepMedia && entry.fileName() == MyConstants::MEDIA_FOLDER)
            continue;
        QString error;
        if (entry.isSymLink()) {
            // A link that stands for a folder goes as a link; its target is not ours.
            if (entry.isDir() && !QFile::remove(entry.filePath()))
                LogManager::log(QStringLiteral("Could not delete ") + entry.filePath());
        } else if (entry.isDir() && !removeTree(entry.filePath(), &error)) {
            LogManager::log(error);
        }
    }
}

bool FileManager::removeTree(const QString& path, QString* error)
{
    bool ok = true;
    auto note = [&](const QString& what) {
        ok = false;
        if (error && error->isEmpty())
            *error = QStringLiteral("Could not delete ") + what;
    };
    const QFileInfo top(path);
    if (top.isSymLink() || !top.isDir()) {
        if ((top.exists() || top.isSymLink()) && !QFile::remove(path))
            note(path);
        return ok;
    }
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isDir() && !fi.isSymLink()) {
            if (!removeTree(fi.filePath(), error))
                ok = false;
        } else if (!QFile::remove(fi.filePath())) {
            note(fi.filePath());
        }
    }
    if (!QDir().rmdir(path))
        note(path);
    return ok;
}
