/*
 * Keeps upload jobs in one queue per mode string and walks each queue by position, so finished
 * jobs stay in the list until the whole queue is erased. Jobs enter through append, current reads
 * the one at the position, and proceedToNextQeue moves on or erases the queue after its last job.
 * A mode without a queue reads as no job and not busy.
 */
#include "upload/BackgroundProcessModel.h"

#include "upload/BackgroundProcess.h"
#include "core/config/MyConstants.h"

#include <QStringList>

void BackgroundProcessModel::append(const BackgroundProcessPtr& job)
{
    queues_[job->mode].jobs.append(job);
    // Called after the insertion, so the observer already finds the job in its queue.
    if (observer_)
        observer_(job);
}

const BackgroundProcessModel::Queue* BackgroundProcessModel::queue(const QString& mode) const
{
    // The pointer leads into the hash: use it at once, as adding or removing a queue can
    // invalidate it.
    const auto it = queues_.constFind(mode);
    return it == queues_.constEnd() ? nullptr : &*it;
}

BackgroundProcessPtr BackgroundProcessModel::current(const QString& mode) const
{
    const Queue* q = queue(mode);
    if (!q || q->position < 0 || q->position >= q->jobs.size())
        return nullptr;
    return q->jobs[q->position];
}

bool BackgroundProcessModel::busy(const QString& mode) const
{
    const Queue* q = queue(mode);
    return q && q->busy;
}

void BackgroundProcessModel::setBusy(const QString& mode, bool busy)
{
    // Clearing the flag never makes a queue, so a late setBusy(false) does not bring back an
    // erased one; setting it does make one.
    if (queues_.contains(mode) || busy)
        queues_[mode].busy = busy;
}

void BackgroundProcessModel::hideJobs()
{
    for (const QString& mode : {MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE, MyConstants::MOD_GALLERY})
        if (const Queue* q = queue(mode))
            for (const BackgroundProcessPtr& job : q->jobs)
                job->hideProcess = true;
}

bool BackgroundProcessModel::proceedToNextQeue(const QString& mode)
{
    auto it = queues_.find(mode);
    if (it == queues_.end())
        return false;
    // With two jobs, position 0 becomes 1 and the result is true; the next call makes it 2, which
    // equals the size, and the queue is erased.
    ++it->position;
    if (it->position < it->jobs.size())
        return true;
    queues_.erase(it);
    return false;
}

void BackgroundProcessModel::removeMediaFromProcess()
{
    if (!current(MyConstants::MOD_GALLERY))
        return;
    BackgroundProcessPtr job = current(MyConstants::MOD_GALLERY);
    if (job->currentUploadIndex > 0)
        --job->currentUploadIndex;
}

QList<BackgroundProcessPtr> BackgroundProcessModel::heldJobs() const
{
    QList<BackgroundProcessPtr> jobs;
    for (const auto& held : held_)
        if (held)
            for (const BackgroundProcessPtr& job : held())
                if (job)
                    jobs << job;
    return jobs;
}

namespace {
// The item modules whose queues live in memory only (the gallery's groups are stored).
const QStringList& itemModes()
{
    // clean, hasItemJobs and jobsLostByClean all go by this list, so a mode added here changes the
    // three together.
    static const QStringList modes{MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE, MyConstants::MOD_INFANTCARE,
                                   MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG};
    return modes;
}
}  // namespace

void BackgroundProcessModel::clean()
{
    for (const QString& mode : itemModes())
        queues_.remove(mode);
}

void BackgroundProcessModel::release()
{
    // The append observer and the held-job sources stay registered.
    queues_.clear();
    isGalleryUploadOnGoing = false;
    isGalleryUploadFromDB = false;
    retryMedia.reset();
}

bool BackgroundProcessModel::hasItemJobs() const
{
    for (const QString& mode : itemModes())
        if (const Queue* q = queue(mode); q && !q->jobs.isEmpty())
            return true;
    return false;
}

int BackgroundProcessModel::jobsLostByClean() const
{
    int n = 0;
    // Five jobs at position 2 count as three; the lower bound keeps a position past the end from
    // lowering the total.
    for (const QString& mode : itemModes())
        if (const Queue* q = queue(mode))
            n += std::max(0, int(q->jobs.size()) - q->position);
    return n;
}
