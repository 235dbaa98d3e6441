/*
 * Takes picked files into the gallery and keeps its list in step with their upload. addFiles()
 * checks the files, reserves ids, puts local items in the list and passes them to queue(), which
 * stores them before a job gets them, either a job already waiting or a new one from start(). The
 * driver's signals then replace, mark or remove the local items, matched by their local id. Store
 * answers arrive through callbacks, which check by a QPointer that this object still exists before
 * using it.
 */
#include "gallery/GalleryUploads.h"

#include "core/config/MyConstants.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "gallery/GalleryModel.h"
#include "picking/PickedFiles.h"
#include "platform/DeviceServices.h"
#include "platform/NativeServices.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {
// A HEIC picture as a JPEG of its own in the temporary folder (a folder per file, so two
// pictures of one name never meet); empty when it cannot be converted.
QString convertedHeic(const QString& path)
{
    // Without a converter the bytes stay empty, and the file is refused just as after a failed
    // conversion.
    HeicConverter* converter = DeviceServices::get<HeicConverter>();
    const QByteArray jpeg = converter ? converter->jpegBytes(path) : QByteArray();
    if (jpeg.isEmpty()) {
        LogManager::log(QStringLiteral("gallery: a HEIC picture could not be converted: ") +
                        LogManager::shorten(QFileInfo(path).fileName()));
        return {};
    }
    // completeBaseName() cuts only the last suffix: a.b.heic becomes a.b.jpg.
    const PickedFiles::Slot slot = PickedFiles::newSlot(QFileInfo(path).completeBaseName() + QStringLiteral(".jpg"));
    if (!slot.path || !FileManager::writeFile(*slot.path, jpeg).ok) {
        LogManager::log(QStringLiteral("gallery: a converted picture could not be written: ") + LogManager::shorten(slot.error));
        return {};
    }
    return *slot.path;
}

Attachment attachmentOf(const Media& m)
{
    Attachment a = Attachment::fromDeviceFile(m.id, QFileInfo(m.file));
    a.mode = MyConstants::MOD_GALLERY;
    return a;
}

QList<Attachment> attachmentsOf(const QList<Media>& items)
{
    QList<Attachment> out;
    for (const Media& m : items)
        out << attachmentOf(m);
    return out;
}
}  // namespace

GalleryUploads::GalleryUploads(EventBus& bus, BackgroundProcessModel& queues, UploadStore& store, UploadDriver& driver,
                               GalleryModel& model, QObject* parent)
    : QObject(parent), bus_(bus), queues_(queues), store_(store), driver_(driver), model_(model)
{
    connect(&driver_, &UploadDriver::fileRegistered, this, &GalleryUploads::onRegistered);
    connect(&driver_, &UploadDriver::fileGivenUp, this, &GalleryUploads::onGivenUp);
    connect(&driver_, &UploadDriver::fileProgress, this, &GalleryUploads::itemProgress);
    connect(&driver_, &UploadDriver::fileRegistering, this, &GalleryUploads::itemRegistering);
    connect(&driver_, &UploadDriver::fileFoundRegistered, this, [this](int localId) {
        // The local item leaves the list before the signal, so listeners find the list already
        // without it.
        model_.galleryList.removeIf([localId](const Media& m) { return m.id == localId && m.isLocal(); });
        emit itemFoundRegistered(localId);
    });
}

// A group id of 0 rules a job out, because queue() adds the new rows under the job's group.
bool GalleryUploads::jobFor(const BackgroundProcessPtr& job, const Target& t)
{
    return job && job->mode == MyConstants::MOD_GALLERY && job->otherParams.selectedClassId == t.classId &&
           job->otherParams.categoryId == t.categoryId && job->otherParams.uploadGroupId != 0;
}

// Refused files are only counted, and the rest go on: five paths with one missing and one too
// large leave three. With none left, done runs at once and no ids are reserved.
void GalleryUploads::addFiles(const QStringList& paths, const Target& target, std::function<void(const Picked&)> done)
{
    auto picked = std::make_shared<Picked>();
    QStringList taken;
    for (const QString& path : paths) {
        QFileInfo info(path);
        if (!info.isFile()) {
            ++picked->missing;
            continue;
        }
        QString file = info.absoluteFilePath();
        // Converted before the checks, so type and size are tested on the JPEG that will be sent,
        // not on the HEIC file.
        if (info.suffix().compare(QLatin1String("heic"), Qt::CaseInsensitive) == 0) {
            file = convertedHeic(file);
            if (file.isEmpty()) {
                ++picked->wrongType;
                continue;
            }
        }
        // The same checks for every way in (the dialog's files too).
        if (!FileManager::isValidGalleryFile(file)) {
            ++picked->wrongType;
            continue;
        }
        // A file of exactly the limit still passes.
        if (QFileInfo(file).size() > MyConstants::MAX_UPLOAD_LIMIT) {
            ++picked->tooLarge;
            continue;
        }
        taken << file;
    }
    if (taken.isEmpty()) {
        done(*picked);
        return;
    }
    QPointer<GalleryUploads> self(this);
    store_.reserveIds(int(taken.size()), [self, this, taken, target, picked, done](std::optional<UploadStore::Ids> ids) {
        if (!self)
            return;
        if (!ids) {
            done(*picked);
            return;
        }
        QList<Media> items;
        int id = ids->firstItemId;
        for (const QString& file : taken) {
            Media m;
            // The ids count down: three files starting from f get f, f - 1 and f - 2.
            m.id = id--;
            m.file = file;
            m.url = QUrl::fromLocalFile(file).toString();
            m.title = QFileInfo(file).fileName();
            m.fileType = FileManager::getFileType(file);
            m.categoryId = target.categoryId;
            m.classId = target.classId;
            items << m;
        }
        // In front of the list, after the items already waiting, in the order picked.
        qsizetype at = 0;
        // With local items L1 and L2 ahead of the server item S1, picking A and B gives L1, L2, A,
        // B, S1.
        while (at < model_.galleryList.size() && model_.galleryList.at(at).isLocal())
            ++at;
        for (const Media& m : items)
            model_.galleryList.insert(at++, m);
        // The items are in the list before they are stored, so done can report added items
        // together with queued false.
        picked->added = items;
        queue(items, target, ids->groupId, [picked, done](bool ok) {
            picked->queued = ok;
            done(*picked);
        });
    });
}

// When a job takes the items, newGroupId goes unused; otherwise it becomes the id of the new
// group. Only jobs from the queue's position onwards are considered.
void GalleryUploads::queue(const QList<Media>& items, const Target& target, qint64 newGroupId, std::function<void(bool)> done)
{
    // A running or waiting job of the same class and category takes them, their rows under
    // its group, so that they are kept as its other files are.
    QList<BackgroundProcessPtr> jobs;
    if (const BackgroundProcessModel::Queue* q = queues_.queue(MyConstants::MOD_GALLERY))
        for (qsizetype i = q->position; i < q->jobs.size(); ++i)
            jobs << q->jobs.at(i);
    for (const BackgroundProcessPtr& job : jobs) {
        if (!jobFor(job, target))
            continue;
        const QList<Attachment> added = attachmentsOf(items);
        QPointer<GalleryUploads> self(this);
        // Held weakly, so that waiting for the store does not keep a finished job alive. The
        // context is copied for the same wait, as it must outlast the job.
        std::weak_ptr<BackgroundProcess> weak = job;
        const UploadContext context = job->otherParams;
        // The new rows repeat the class, month and category of the job's context, so they match
        // the group they join; only the teacher comes from the target.
        UploadGroup group;
        group.groupId = context.uploadGroupId;
        group.classId = context.selectedClassId;
        group.dcodeId = context.dcodeId;
        group.monthYear = UploadGroup::monthText(context.currentMonthYear);
        group.categoryId = context.categoryId;
        group.teacherId = target.teacherId;
        group.items = added;
        store_.addToGroup(group, [self, this, weak, context, added, done](bool ok, const QString& why) {
            if (!ok)
                LogManager::log(QStringLiteral("gallery: picked files could not be stored: ") + LogManager::shorten(why));
            if (!self || !ok) {
                done(ok);
                return;
            }
            const BackgroundProcessPtr j = weak.lock();
            const BackgroundProcessModel::Queue* q = queues_.queue(MyConstants::MOD_GALLERY);
            // Checked again, since the queue may have moved on during the store's work. With
            // position 2, a job at index 1 is over and start() is used, while one at index 2 or
            // later takes the files. A job no longer in the queue gives -1 and fails the test too.
            if (j && q && q->jobs.indexOf(j) >= q->position)
                j->addItems(added);
            else
                start(context, added);  // the job ended meanwhile: its group goes on in a job of its own
            done(true);
        });
        return;
    }
    QPointer<GalleryUploads> self(this);
    {
        UploadGroup group;
        group.groupId = newGroupId;
        group.classId = target.classId;
        group.dcodeId = target.dcodeId;
        group.monthYear = UploadGroup::monthText(target.month);
        group.categoryId = target.categoryId;
        group.teacherId = target.teacherId;
        group.items = attachmentsOf(items);
        store_.saveUploadGroup(group, [self, this, group, target, done](bool ok, const QString& why) {
            if (!self)
                return;
            if (!ok) {
                LogManager::log(QStringLiteral("gallery: picked files could not be stored: ") + LogManager::shorten(why));
                done(false);
                return;
            }
            // The job starts only once its files are stored: a run that ends from here on
            // leaves them to the next start.
            UploadContext context;
            context.selectedClassId = group.classId;
            context.dcodeId = group.dcodeId;
            context.currentMonthYear = target.month;
            context.categoryId = group.categoryId;
            context.uploadGroupId = group.groupId;
            start(context, group.items);
            done(true);
        });
    }
}

// Runs only for items whose rows are already in the store.
void GalleryUploads::start(const UploadContext& context, const QList<Attachment>& items)
{
    auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_GALLERY);
    job->uploadLists = items;
    job->otherParams = context;
    driver_.markResumed(context.uploadGroupId);
    // Appended before the event goes out, so that whoever handles it finds the job in the queue.
    queues_.append(job);
    bus_.dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, MyConstants::MOD_GALLERY));
}

// The item leaves the waiting jobs, the list and the store. done runs even if the row could not be
// deleted, and it may be empty.
void GalleryUploads::drop(int itemId, std::function<void()> done)
{
    if (const BackgroundProcessModel::Queue* q = queues_.queue(MyConstants::MOD_GALLERY))
        for (const BackgroundProcessPtr& job : q->jobs)
            if (job && job->currentItemId() != itemId)
                job->removeItem(itemId);
    model_.galleryList.removeIf([itemId](const Media& m) { return m.id == itemId && m.isLocal(); });
    store_.deleteUploadInfo(itemId, [done](bool ok, const QString& why) {
        if (!ok)
            LogManager::log(QStringLiteral("gallery: a dropped file's row stays: ") + LogManager::shorten(why));
        if (done)
            done();
    });
}

// Clears the mark set by onGivenUp(), then takes one of two ways, depending on whether a gallery
// job is current.
void GalleryUploads::retry(int itemId)
{
    for (Media& m : model_.galleryList)
        if (m.id == itemId)
            m.isRetry = false;
    if (const BackgroundProcessPtr job = queues_.current(MyConstants::MOD_GALLERY)) {
        // The job is told as a whole, without the item's id, and no second job is made.
        job->addRetryCount();
        return;
    }
    // No job runs: the item's stored group goes again, this file only.
    QPointer<GalleryUploads> self(this);
    store_.getUploadGroups([self, this, itemId](std::optional<QList<UploadGroup>> groups) {
        if (!self || !groups)
            return;
        for (const UploadGroup& g : *groups)
            for (const Attachment& a : g.items)
                if (a.id == itemId) {
                    // Rebuilt from the stored group, so the new job carries the same group id and
                    // queue() can later add files to it.
                    UploadContext context;
                    context.selectedClassId = g.classId;
                    context.dcodeId = g.dcodeId;
                    context.currentMonthYear = g.month();
                    context.categoryId = g.categoryId;
                    context.uploadGroupId = g.groupId;
                    start(context, {a});
                    return;
                }
    });
}

// Puts the server's item in the place of the local one, so its position in the list stays while
// its id changes. The signal carries both ids, so that a listener can find what it kept under the
// old one.
void GalleryUploads::onRegistered(int localId, const Attachment& registered, int approve)
{
    for (Media& m : model_.galleryList) {
        if (m.id != localId || !m.isLocal())
            continue;
        Media server;
        server.id = registered.id;
        server.fileType = registered.type;
        server.title = registered.title;
        server.url = registered.url;
        server.thumbnailUrl = registered.thumbnailUrl;
        server.approve = approve;
        server.hasApprove = true;
        server.canRotate = true;
        // The device file is carried over; fields not set here, such as the class, category and
        // description, take their defaults.
        server.file = m.file;
        m = server;
        // Emits the separate copy and returns at once: a listener may change the list, which would
        // leave m and the loop's iterators invalid.
        emit itemRegistered(localId, server);
        return;
    }
}

// The item stays in the list, marked, so that retry() can send it again.
void GalleryUploads::onGivenUp(int localId)
{
    for (Media& m : model_.galleryList)
        if (m.id == localId && m.isLocal())
            m.isRetry = true;
    emit itemGivenUp(localId);
}
