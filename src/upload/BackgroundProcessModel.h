#pragma once

#include "attachments/Attachment.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BackgroundProcess;
using BackgroundProcessPtr = std::shared_ptr<BackgroundProcess>;

// The queues of upload jobs, one per module (gallery, class news, messages, infant care,
// routine care, daily log), in memory; the driver keeps the jobs of class news and messages
// on the device as well (UploadStore), as the gallery's files are kept. The driver runs the job at a queue's position
// and advances the queue after each result. One for the whole run (injected).
class BackgroundProcessModel {
public:
    struct Queue {
        QList<BackgroundProcessPtr> jobs;
        int position = 0;
        bool busy = false;
    };

    // Appends the job to its module's queue (made when absent), and tells the observer.
    void append(const BackgroundProcessPtr& job);
    // Hears every job appended from now on (the driver keeps item jobs on the device); one
    // at a time: the last owner set it, and only that owner takes it away.
    void setAppendObserver(const void* owner, std::function<void(const BackgroundProcessPtr&)> observer)
    {
        observerOwner_ = owner;
        observer_ = std::move(observer);
    }
    void clearAppendObserver(const void* owner)
    {
        if (observerOwner_ == owner)
            setAppendObserver(nullptr, {});
    }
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
    // and finishes there. Logout: the queues of the five item modules go; the gallery's stays
    // (its groups are stored and resumed at the next start).
    void clean();
    // The main screen went (logout, quit): every queue goes with the driver that ran it, the
    // gallery's too (its files are stored and come back at the next start).
    void release();
    // Whether a queue of the five item modules holds a job (waiting or running).
    bool hasItemJobs() const;
    // The jobs not yet finished that clean() would drop (the current one included).
    int jobsLostByClean() const;

    // Jobs a module holds back from its queue until the teacher confirms them (a news item
    // waiting for its acknowledgement option): the module keeps and cleans them, and enters
    // here how they are read, so that their files stay needed. One source a module.
    void setHeldJobs(const QString& module, std::function<QList<BackgroundProcessPtr>()> held)
    {
        held_[module] = std::move(held);
    }
    QList<BackgroundProcessPtr> heldJobs() const;

    bool isGalleryUploadOnGoing = false;
    bool isGalleryUploadFromDB = false;
    std::optional<Attachment> retryMedia;

private:
    QHash<QString, Queue> queues_;
    QHash<QString, std::function<QList<BackgroundProcessPtr>()>> held_;
    std::function<void(const BackgroundProcessPtr&)> observer_;
    const void* observerOwner_ = nullptr;
};
