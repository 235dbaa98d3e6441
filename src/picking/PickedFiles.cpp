#include "picking/PickedFiles.h"

#include "core/config/MyConstants.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
QString canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

void addFiles(QSet<QString>& set, const QList<Attachment>& list)
{
    for (const Attachment& a : list)
        if (!a.file.isEmpty())
            set.insert(canonical(a.file));
}
}  // namespace

QString PickedFiles::recordedAudioFolder()
{
    return QDir(Paths::applicationStorage()).filePath(QStringLiteral("recorded-audio"));
}

QString PickedFiles::temporaryFolder()
{
    return FileManager::folder({MyConstants::HIDDEN_TMP_FOLDER});
}

PickedFiles::Slot PickedFiles::newSlot(const QString& fileName)
{
    const QString name = FileManager::safeFileName(fileName);
    if (name.isEmpty())
        return {std::nullopt, QStringLiteral("The file has no usable name.")};
    const QString folder = temporaryFolder();
    if (const FileResult made = FileManager::makeFolder(folder); !made)
        return {std::nullopt, made.error};
    QTemporaryDir dir(QDir(folder).filePath(QStringLiteral("pick-XXXXXX")));
    if (!dir.isValid())
        return {std::nullopt, QStringLiteral("No temporary folder could be made: ") + dir.errorString()};
    dir.setAutoRemove(false);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return {QDir(dir.path()).filePath(name), QString()};
}

QSet<QString> PickedFiles::neededBy(const BackgroundProcessModel& queues, const QList<UploadGroup>& stored)
{
    QSet<QString> needed;
    for (const QString& mode : {MyConstants::MOD_GALLERY, MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE,
                                MyConstants::MOD_INFANTCARE, MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG}) {
        if (const BackgroundProcessModel::Queue* q = queues.queue(mode))
            for (const BackgroundProcessPtr& job : q->jobs)
                if (job)
                    addFiles(needed, job->uploadLists);
    }
    if (queues.toBeSent)
        addFiles(needed, queues.toBeSent->uploadLists);
    if (queues.retryMedia)
        addFiles(needed, {*queues.retryMedia});
    for (const UploadGroup& group : stored)
        addFiles(needed, group.items);
    return needed;
}

int PickedFiles::removeExcept(const QSet<QString>& keep)
{
    QSet<QString> kept;
    for (const QString& path : keep)
        kept.insert(canonical(path));
    int removed = 0;
    for (const QString& folder : {recordedAudioFolder(), temporaryFolder()}) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (kept.contains(canonical(path)))
                continue;
            if (QFile::remove(path))
                ++removed;
            else
                LogManager::log(QStringLiteral("an unused attachment file could not be removed: ")
                                + LogManager::shorten(QFileInfo(path).fileName()));
        }
        // Slot folders left without files.
        QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        while (dirs.hasNext())
            QDir().rmdir(dirs.next());
    }
    return removed;
}

void PickedFiles::removeUnused(const BackgroundProcessModel& queues, UploadStore& store, QSet<QString> inUse,
                               std::function<void(int removed)> done)
{
    const BackgroundProcessModel* q = &queues;
    store.getUploadGroups([q, inUse = std::move(inUse), done = std::move(done)](std::optional<QList<UploadGroup>> groups) {
        if (!groups) {
            LogManager::log(QStringLiteral("unused attachment files kept: the stored uploads could not be read"));
            if (done)
                done(-1);
            return;
        }
        QSet<QString> keep = neededBy(*q, *groups);
        keep.unite(inUse);
        const int removed = removeExcept(keep);
        if (done)
            done(removed);
    });
}
