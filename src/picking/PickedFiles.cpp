/*
 * Makes places for new attachment files and deletes recorded and temporary ones that no upload
 * needs. removeUnused() and removeReleased() both go through withNeeded(), which reads the stored
 * groups, then the stored jobs, and then has neededBy() add the live queues before the deletion
 * runs. Paths are compared in the form canonical() gives, on both sides: two spellings of one file
 * would not match, and a needed file could be deleted.
 */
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
// canonicalFilePath() resolves links but is empty for a file that does not exist. The cleaned
// absolute path then stands in, so a missing file still has a comparable name: "/a/b/../c.jpg"
// becomes "/a/c.jpg".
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

QString PickedFiles::temporaryFolder() { return FileManager::folder({MyConstants::HIDDEN_TMP_FOLDER}); }

PickedFiles::Slot PickedFiles::newSlot(const QString& fileName)
{
    const QString name = FileManager::safeFileName(fileName);
    if (name.isEmpty())
        return {std::nullopt, QStringLiteral("The file has no usable name.")};
    const QString folder = temporaryFolder();
    if (const FileResult made = FileManager::makeFolder(folder); !made)
        return {std::nullopt, made.error};
    // The XXXXXX is replaced by random characters and the folder is created at once, so
    // "photo.jpg" picked twice gets two paths, such as "pick-a1B2c3/photo.jpg" and
    // "pick-d4E5f6/photo.jpg".
    QTemporaryDir dir(QDir(folder).filePath(QStringLiteral("pick-XXXXXX")));
    if (!dir.isValid())
        return {std::nullopt, QStringLiteral("No temporary folder could be made: ") + dir.errorString()};
    // Without this the destructor of dir would delete the folder on return, and the path handed
    // back would lead nowhere.
    dir.setAutoRemove(false);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Only the folder exists now; writing the file is left to the caller.
    return {QDir(dir.path()).filePath(name), QString()};
}

// A file that is not in this set counts as unused and may be deleted, so a new place that holds
// files for upload has to be added here. The paths returned are canonical.
QSet<QString> PickedFiles::neededBy(const BackgroundProcessModel& queues, const QList<UploadGroup>& stored,
                                    const QList<StoredJob>& storedJobs)
{
    QSet<QString> needed;
    // Queues are looked up by mode, so the files of a mode that is not listed here are not found
    // through its queue.
    for (const QString& mode : {MyConstants::MOD_GALLERY, MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE,
                                MyConstants::MOD_INFANTCARE, MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG}) {
        if (const BackgroundProcessModel::Queue* q = queues.queue(mode))
            for (const BackgroundProcessPtr& job : q->jobs)
                if (job)
                    addFiles(needed, job->uploadLists);
    }
    for (const BackgroundProcessPtr& job : queues.heldJobs())
        addFiles(needed, job->uploadLists);
    if (queues.retryMedia)
        addFiles(needed, {*queues.retryMedia});
    for (const UploadGroup& group : stored)
        addFiles(needed, group.items);
    for (const StoredJob& job : storedJobs)
        for (const QString& file : job.files())
            needed.insert(canonical(file));
    return needed;
}

namespace {
// Returns true only when the file is gone, so the callers count real removals. A failure is logged
// and the run goes on with the next file.
bool removeFile(const QString& path)
{
    if (QFile::remove(path))
        return true;
    LogManager::log(QStringLiteral("an unused attachment file could not be removed: ") +
                    LogManager::shorten(QFileInfo(path).fileName()));
    return false;
}

// Slot folders left without files.
void removeEmptySlots(const QString& folder)
{
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // rmdir() refuses a folder that still has contents, and the loop relies on that: slots with
    // files stay without a test of their own.
    while (dirs.hasNext())
        QDir().rmdir(dirs.next());
}

QSet<QString> canonicalSet(const QSet<QString>& paths)
{
    QSet<QString> c;
    for (const QString& path : paths)
        c.insert(canonical(path));
    return c;
}

// Reads the stored uploads, then runs `work` with the files the queues need; when they
// cannot be read nothing is removed.
void withNeeded(const BackgroundProcessModel& queues, UploadStore& store, std::function<int(const QSet<QString>& needed)> work,
                std::function<void(int removed)> done)
{
    // The callbacks may run after this function has returned, so the queues and the store must
    // outlive both reads.
    const BackgroundProcessModel* q = &queues;
    UploadStore* s = &store;
    store.getUploadGroups([q, s, work = std::move(work), done = std::move(done)](std::optional<QList<UploadGroup>> groups) {
        // No value means the read failed, while an empty list means nothing is stored. Taking the
        // first for the second would delete files that stored uploads still need.
        if (!groups) {
            LogManager::log(QStringLiteral("unused attachment files kept: the stored uploads could not be read"));
            if (done)
                done(-1);
            return;
        }
        // Every teacher's stored jobs: one signed in later takes up their own.
        s->getJobs(0, [q, groups = *groups, work, done](std::optional<QList<StoredJob>> jobs) {
            if (!jobs) {
                LogManager::log(QStringLiteral("unused attachment files kept: the stored jobs could not be read"));
                if (done)
                    done(-1);
                return;
            }
            // The live queues are looked at only now, after both reads, so a job queued while they
            // ran still protects its files.
            const int removed = work(PickedFiles::neededBy(*q, groups, *jobs));
            if (done)
                done(removed);
        });
    });
}
}  // namespace

int PickedFiles::removeExcept(const QSet<QString>& keep)
{
    // The set may mix canonical paths from neededBy() with paths as the caller wrote them, so all
    // are brought to one form.
    const QSet<QString> kept = canonicalSet(keep);
    int removed = 0;
    for (const QString& folder : {recordedAudioFolder(), temporaryFolder()}) {
        // Subdirectories are walked because each slot is a folder of its own, and the Hidden flag
        // brings in files whose names start with a dot.
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (!kept.contains(canonical(path)) && removeFile(path))
                ++removed;
        }
        removeEmptySlots(folder);
    }
    return removed;
}

void PickedFiles::removeReleased(const QStringList& files, const BackgroundProcessModel& queues, UploadStore& store,
                                 std::function<void(int removed)> done)
{
    withNeeded(
        queues, store,
        [files](const QSet<QString>& needed) {
            const QSet<QString> kept = canonicalSet(needed);
            int removed = 0;
            for (const QString& folder : {recordedAudioFolder(), temporaryFolder()}) {
                // The closing slash keeps out neighbours with a longer name: "/data/.tmp2/a.jpg"
                // does not start with "/data/.tmp/". The folder is made canonical like the files,
                // or a link in its path would make the test fail.
                const QString inside = canonical(folder) + QLatin1Char('/');
                for (const QString& file : files) {
                    const QString path = canonical(file);
                    // isFile() passes over names already gone, so a file listed twice is removed
                    // and counted once.
                    if (path.startsWith(inside) && QFileInfo(path).isFile() && !kept.contains(path) && removeFile(path))
                        ++removed;
                }
                removeEmptySlots(folder);
            }
            return removed;
        },
        std::move(done));
}

void PickedFiles::removeUnused(const BackgroundProcessModel& queues, UploadStore& store, QSet<QString> inUse,
                               std::function<void(int removed)> done)
{
    // inUse is joined to the needed files only after both reads, and removeExcept() then goes
    // through everything in the two folders.
    withNeeded(
        queues, store, [inUse = std::move(inUse)](const QSet<QString>& needed) { return removeExcept(needed + inUse); },
        std::move(done));
}
