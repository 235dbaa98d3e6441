#pragma once

#include "gallery/Media.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class EventBus;
class GalleryModel;
class UploadDriver;
class UploadStore;

// The gallery's way of adding photos and videos: the picked files are checked (a gallery
// kind, at most the upload limit; a HEIC picture is first converted to a JPEG of its own in
// the temporary folder), become pending items in front of the gallery's list under ids the
// store gives, and go to the gallery queue: they join the running or waiting job of the same
// class and category (their rows stored under its group), or a new job whose group is stored
// before it starts. Every file's row lives until the server has registered it or the teacher
// drops it. A registered file's server record takes the pending item's place in the list.
class GalleryUploads : public QObject {
    Q_OBJECT
public:
    // Where the picked files go, as the list shows them when they are picked.
    struct Target {
        int classId = 0;
        int categoryId = 0;
        QDateTime month;
        QString dcodeId;
        int teacherId = 0;
    };
    // What became of one pick.
    struct Picked {
        QList<Media> added;
        int wrongType = 0;  // not a gallery kind (or a HEIC that could not be converted)
        int tooLarge = 0;
        int missing = 0;
        bool queued = false;  // stored and queued (false also when the store failed)
    };

    GalleryUploads(EventBus& bus, BackgroundProcessModel& queues, UploadStore& store, UploadDriver& driver, GalleryModel& model,
                   QObject* parent = nullptr);

    // done runs once, after the new items were stored and queued (or the store failed).
    void addFiles(const QStringList& paths, const Target& target, std::function<void(const Picked&)> done);
    // The teacher dropped a failed item: it leaves its job and the list, and its row goes at
    // once (also when the last attempt found the server unreachable).
    void drop(int itemId, std::function<void()> done = {});
    // The teacher asked to try a failed item again: the running job walks its list once more,
    // or, with none running, a job of the item's stored group takes it up.
    void retry(int itemId);

    static bool jobFor(const BackgroundProcessPtr& job, const Target& target);

signals:
    // What the cells of pending items show: sending (0) and its progress in percent, the
    // server registering the file, the server's item in its place, and a file this pass left
    // unregistered (it keeps its stored row).
    void itemProgress(int localId, int percent);
    void itemRegistering(int localId);
    void itemRegistered(int localId, const Media& registered);
    void itemGivenUp(int localId);
    // A pending item the server held already (a registration whose answer was lost): it left
    // the list, and the server's item comes with the next list.
    void itemFoundRegistered(int localId);

private:
    void queue(const QList<Media>& items, const Target& target, qint64 newGroupId, std::function<void(bool)> done);
    void start(const UploadContext& context, const QList<Attachment>& items);
    void onRegistered(int localId, const Attachment& registered, int approve);
    void onGivenUp(int localId);

    EventBus& bus_;
    BackgroundProcessModel& queues_;
    UploadStore& store_;
    UploadDriver& driver_;
    GalleryModel& model_;
};

// Where the gallery screens find the uploads: made with the main screen's upload driver (the
// gallery module joins it), gone with it; empty while there is no main screen.
struct GalleryUploadLink {
    QPointer<GalleryUploads> uploads;
};
