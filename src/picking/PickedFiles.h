#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class BackgroundProcessModel;
class UploadStore;
struct StoredJob;
struct UploadGroup;

// The files the app makes for attachments: recorded voice messages ("recorded-audio" of the
// application storage) and pictures turned upright, converted or captured (".tmp" of the
// product folder). They are needed until their item is posted; nothing else removes them.
namespace PickedFiles {

QString recordedAudioFolder();
QString temporaryFolder();

// A new path named `fileName` (reduced to a safe base name) in a folder of its own under the
// temporary folder: two files of one name picked one after the other never meet.
struct Slot {
    std::optional<QString> path;
    QString error;
};
Slot newSlot(const QString& fileName);

// The device files the upload queues still need: the local files of every queued job (and
// the one waiting to be sent), of the stored gallery groups and of the stored item jobs.
// (No default for the item jobs: their type is only declared here, and a default needs it whole.)
QSet<QString> neededBy(const BackgroundProcessModel& queues, const QList<UploadGroup>& stored,
                       const QList<StoredJob>& storedJobs);

// Removes the files of both folders that `keep` does not name (and slot folders left empty);
// returns how many files went.
int removeExcept(const QSet<QString>& keep);

// At the end of a post and at start-up: removes every such file that no queued upload needs
// and that `inUse` (files still in an open composer) does not name. When the stored uploads
// cannot be read nothing is removed. done(removed) follows in every case (-1: not read).
void removeUnused(const BackgroundProcessModel& queues, UploadStore& store, QSet<QString> inUse = {},
                  std::function<void(int removed)> done = {});

// At the end of a post (its upload job ended): removes those of `files` that lie in either
// folder and that no queued upload needs. Files of the folders not named stay, since an open
// composer may still hold them. done(removed) follows in every case (-1: not read).
void removeReleased(const QStringList& files, const BackgroundProcessModel& queues, UploadStore& store,
                    std::function<void(int removed)> done = {});

}  // namespace PickedFiles
