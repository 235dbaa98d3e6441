#pragma once

#include "upload/BackgroundProcessModel.h"
#include "upload/SavedLookup.h"
#include "upload/UploadStore.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class BackgroundProcessEvent;
class CommMediaEvent;
class EventBus;
class UploadIndicator;

// How a module saves the item of a finished upload job. The module's save command is
// started here and reports its outcome through `finished`, exactly once; the driver then
// advances the module's queue, whatever the outcome.
class UploadHandOff {
public:
    virtual ~UploadHandOff() = default;
    using Finished = std::function<void(bool saved, const QString& message)>;
    // An information popup (the title may be null) that calls `closed` once when it closes:
    // a failed item's text, which the teacher confirms before the queue goes on.
    using Inform = std::function<void(const QString& title, const QString& text, std::function<void()> closed)>;
    virtual void save(const BackgroundProcessPtr& job, Finished finished) = 0;

    // A module whose jobs are kept on the device until their save succeeded gives the form of
    // a job's item here (none: its jobs live in memory only) ...
    virtual std::optional<QJsonObject> storedItem(const BackgroundProcess&) const { return std::nullopt; }
    // ... and sets a job's data from it again (false: it cannot be read).
    virtual bool restoreItem(const QJsonObject&, BackgroundProcess&) const { return false; }
    // Whether a save sent twice leaves the server as a save sent once (a stored item or
    // message changed in place): a job whose save may have gone out is then sent again
    // without asking the teacher.
    virtual bool saveRepeatable(const BackgroundProcess&) const { return false; }
    // How the item of a kept job is found in the server's own list (the job's day and class,
    // the signed-in teacher its author): a save that may have arrived is sent again only when
    // the list lacks it. None: the teacher is asked.
    virtual std::optional<SavedLookup> savedLookup(const BackgroundProcess&, int teacherId) const { return std::nullopt; }
    // The item as the teacher's questions name it.
    virtual QString itemName(const BackgroundProcess& job) const;
    // Names the writing a job saves (empty: none known): a new save of a writing replaces
    // the kept job of its failed save, so one writing has at most one kept job.
    virtual QString writingOf(const BackgroundProcess&) const { return {}; }
    // A writing its composer kept (StoredJob::UNSENT) when the app stopped before the teacher
    // sent it, the job read from its row: the module takes it back for its composer and gives
    // the words that tell the teacher it was not posted and where she finds it (empty: the
    // module keeps no such writings, and the row goes).
    virtual QString takeUnsent(qint64 /*key*/, const BackgroundProcess&) { return {}; }
};

// The question to the teacher when a file could not be uploaded or registered after its
// attempts: try again (true) or go on without it (false). Answered once.
class UploadPrompt {
public:
    virtual ~UploadPrompt() = default;
    virtual void askRetry(const QString& mode, const QString& message, std::function<void(bool retry)> answer) = 0;
    // Tells the teacher something that needs no answer.
    virtual void tell(const QString& message) = 0;
};

// Runs the upload queues: one job per module at a time, each uploaded file registered
// (CommMediaEvent::PROCESS_UPLOAD on the bus), retried or given up, the finished item handed
// to its module, and the queue advanced after every result. Every answer is matched to its
// job by the job's id, so an answer for a job that is no longer current (a class switch, a
// skipped job) touches no other job. Gallery files stored in the UploadStore are resumed by
// resumeGallery() and their rows dropped once the server has registered them; a stored file
// gone from the device is dropped and the teacher told. A gallery file's registration goes
// out only once its row names the server name it goes under (UploadStore::setRegistering):
// while a row names one that no answer refused (the answer was lost, the run was killed), the
// next attempt first looks the name up in the class's gallery (FIND_UPLOAD) and registers the
// file only when the server does not hold it; a lookup that fails counts as a failed
// registration, so the file is never registered blindly.
//
// The jobs of a module whose hand-off keeps them (storedItem) are written to the store when
// they are queued, again after each registered file, and marked SAVING (the write done)
// before their save is sent; a successful save drops the row, a failed one leaves it. The
// next run's resumeItems() takes them up: one whose save never went out runs on; one whose
// save may have reached the server runs on when its save is repeatable, else its item is
// looked up in the server's list (the hand-off's savedLookup): it is sent again only when
// absent, dropped without a word when there, and the teacher is asked only when the look-up
// fails. A failed save keeps its row marked FAILED; a later save of the same writing takes
// its row over, and the next start asks about it as a failed save, not one cut by a stop.
class UploadDriver : public QObject {
    Q_OBJECT
public:
    UploadDriver(EventBus& bus, BackgroundProcessModel& model, UploadStore& store, QObject* parent = nullptr);
    ~UploadDriver() override;

    static constexpr int MAX_REGISTRATION_RETRIES = 3;
    // Set in the vars of a job taken up from the store: its save may come before the module's
    // list was ever loaded in this run.
    static const QString TAKEN_UP;
    // Set in the vars of a kept job when its save goes out: the device's date and time then.
    static const QString SENT_ON;
    // Set in the vars of a job queued from a writing that was kept as an UNSENT row: its key.
    // The job's first stored row replaces that one in the same transaction.
    static const QString UNSENT_ROW;

    void setHandOff(const QString& mode, UploadHandOff* handOff) { handOffs_[mode] = handOff; }
    void setPrompt(UploadPrompt* prompt) { prompt_ = prompt; }
    // Where the jobs started from now on show their progress; it goes with the driver.
    void setIndicator(std::shared_ptr<UploadIndicator> indicator) { indicator_ = std::move(indicator); }

    // Queues a job on its module and starts the queue (the composers' way in).
    void enqueue(const BackgroundProcessPtr& job);
    // Starts the module's queue unless it runs (the trigger event does the same).
    void initProcess(const QString& mode);
    // The signed-in teacher: only their stored gallery groups are resumed (0: every group).
    void setTeacher(int teacherId) { teacherId_ = teacherId; }
    // A group whose job was made in this run (the teacher's pick): not resumed again.
    void markResumed(qint64 groupId) { resumedThisRun_.insert(groupId); }
    // Reads the stored gallery groups and queues a job for the first not yet resumed in this
    // run (each group once a run).
    // done (optional) runs once the check has ended, with whether a job was queued.
    void resumeGallery(std::function<void(bool queued)> done = {});
    // The signed-in teacher's stored item jobs: each one queued again, looked up or offered to
    // the teacher (see above). Jobs queued from now on are stored for this teacher. done
    // (optional) runs once the stored jobs were read, with how many were queued and how many
    // are checked (looked up, then sent, dropped or asked about). An UNSENT row is never run:
    // its module takes the writing back and the teacher is told (UploadHandOff::takeUnsent).
    void resumeItems(int teacherId, std::function<void(int queued, int offered)> done = {});

    int registrationFailures() const { return uploadRetry_; }

signals:
    // A gallery file's upload: sending started (0) and its progress in percent ...
    void fileProgress(int localId, int percent);
    // ... all sent: the server now registers it.
    void fileRegistering(int localId);
    // A gallery file was registered: the server's record for the device's item `localId`.
    void fileRegistered(int localId, const Attachment& registered, int approve);
    // A gallery file found registered by its lookup, the page read without its record: its
    // row is gone, the gallery's next list shows the server's item.
    void fileFoundRegistered(int localId);
    // A gallery job ended with this file still unregistered (it keeps its stored row).
    void fileGivenUp(int localId);
    // A job ended, done or given up by the teacher, and its queue moved on.
    void jobEnded(const QString& mode, quint64 jobId);
    // Follows jobEnded: the device files the job was started with, which it needs no more
    // (another job or a stored upload may still need some of them).
    void jobFilesReleased(const QStringList& files);
    // Every queue and the gallery resumption have nothing left to do.
    void idle();

private:
    void listenTo(const BackgroundProcessPtr& job);
    void onUploadDone(const BackgroundProcessEvent& e);
    void onJobFailed(const BackgroundProcessEvent& e);
    void onJobDone(const BackgroundProcessEvent& e);
    void onRegistered(const CommMediaEvent& e);
    void onRegistrationFailed(const CommMediaEvent& e);
    // The gallery's side of a registration: the lookup first when an earlier one may have
    // reached the server, then the name written to the row, then the request.
    void registerGalleryFile(const CommMediaEvent& request, int storedId);
    void sendGalleryRegistration(const CommMediaEvent& request, int storedId);
    void onFound(const CommMediaEvent& e);
    void onFindFailed(const CommMediaEvent& e);
    void ask(const BackgroundProcessPtr& job, const QString& message);
    void advance(const QString& mode, quint64 jobId);
    void onCleanModels(bool isChangeClass);
    // The current job of the mode when it is the one with that id.
    BackgroundProcessPtr currentJob(const QString& mode, quint64 jobId) const;
    void checkIdle();
    // The job store's side (item jobs of modules that keep them).
    void keep(const BackgroundProcessPtr& job);
    void write(const BackgroundProcessPtr& job, int state, UploadStore::Done done = {});
    std::optional<StoredJob> stored(const BackgroundProcessPtr& job, int state) const;
    void handOff(const BackgroundProcessPtr& job);
    void saved(const QString& mode, quint64 jobId, bool ok);
    void offerNext();

    EventBus& bus_;
    BackgroundProcessModel& model_;
    UploadStore& store_;
    QHash<QString, UploadHandOff*> handOffs_;
    UploadPrompt* prompt_ = nullptr;
    std::shared_ptr<UploadIndicator> indicator_;
    int uploadRetry_ = 0;
    bool resuming_ = false;
    QHash<quint64, QStringList> jobFiles_;                           // a running job's device files, as it started
    QSet<qint64> resumedThisRun_;                                    // stored gallery groups already resumed in this run
    QHash<QPair<quint64, int>, int> registrationFailures_;           // (job, file) -> failed registrations
    QHash<quint64, std::shared_ptr<const CommMediaEvent>> lookups_;  // a gallery job -> the registration waiting for its lookup
    QObject* jobContext_;
    QStringList lostFiles_;  // stored gallery files found gone in the running pass
    int teacherId_ = 0;
    qint64 lastKey_ = 0;
    QHash<quint64, qint64> storedKeys_;  // a kept job's id -> its row
    QSet<quint64> unwritten_;            // kept jobs whose first write has not ended
    QSet<quint64> deferred_;             // of those, the ones whose queue wants them started
    bool resumingItems_ = false;
    struct Offer {
        StoredJob row;
        BackgroundProcessPtr job;
    };
    QList<Offer> offers_;  // stored jobs whose save may have gone out, asked about in turn
    void answerOffer(const Offer& offer, bool again);
    // A stored job whose save may have reached the server (or failed): its item looked up.
    void check(const Offer& offer);
    QString writingKey(const BackgroundProcess& job) const;
    void found(const Offer& offer, SavedFound found);
    int lookingUp_ = 0;                  // look-ups not yet answered
    QHash<QString, qint64> failedRows_;  // mode and writing -> the row of its failed save
    bool asking_ = false;
    int dropping_ = 0;  // rows of offered jobs the teacher dropped, not yet gone
};
