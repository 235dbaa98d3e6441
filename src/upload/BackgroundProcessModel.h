#pragma once

#include "attachments/Attachment.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class BackgroundProcess;
using BackgroundProcessPtr = std::shared_ptr<BackgroundProcess>;

// The queues of upload jobs, one per module (gallery, class news, messages, infant care,
// routine care, daily log), in memory only. The driver runs the job at a queue's position
// and advances the queue after each result. One for the whole run (injected).
class BackgroundProcessModel {
public:
    struct Queue {
        QList<BackgroundProcessPtr> jobs;
        int position = 0;
        bool busy = false;
    };

    // Appends the job to its module's queue (made when absent).
    void append(const BackgroundProcessPtr& job);
    // The job at the queue's position; none without one.
    BackgroundProcessPtr current(const QString& mode) const;
    const Queue* queue(const QString& mode) const;
    bool busy(const QString& mode) const;
    void setBusy(const QString& mode, bool busy);
    // Moves the position on; true when a further job is there. Otherwise the queue is
    // dropped (position 0, not busy) and the result is false, also for an absent queue.
    bool proceedToNextQeue(const QString& mode);
    // The device back key: every job of the class-news, message and gallery queues shows its
    // progress in the status bar from now on, so no busy text holds the teacher.
    void hideJobs();
    // A gallery job: after the gallery list took a failed item out of the job's list.
    void removeMediaFromProcess();

    // A class switch keeps every queue: each job carries the class and centre it was made in
    // and finishes there. Only the class-news item waiting for its acknowledgement option,
    // which belongs to the composer just left, goes.
    void cleanForClassSwitch();
    // Logout: the queues of the five item modules and the waiting item go; the gallery's
    // stays (its groups are stored and resumed at the next start).
    void clean();
    // The main screen went (logout, quit): every queue goes with the driver that ran it, the
    // gallery's too (its files are stored and come back at the next start).
    void release();
    // Whether a queue of the five item modules holds a job (waiting or running).
    bool hasItemJobs() const;
    // The jobs not yet finished that clean() would drop (the current one included).
    int jobsLostByClean() const;

    BackgroundProcessPtr toBeSent;
    bool isGalleryUploadOnGoing = false;
    bool isGalleryUploadFromDB = false;
    std::optional<Attachment> retryMedia;

private:
    QHash<QString, Queue> queues_;
};
