#pragma once

#include "attachments/Attachment.h"
#include "framework/EventBus.h"
#include "modules/DraftCache.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadDriver.h"

#include <QJsonArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class AttachmentContainer;
class ImageButton;
class QWidget;

// What the content modules' composers share: the attachment limit, the upload job of a Save
// or Send, the files a save may name, the wait of a job's hand-off for its save's ending, the
// writing kept while another panel covers the composer, and the Save, Send and Delete buttons.
namespace ComposerSupport {

// How a composer counts its files against the limit: every row (news), or the rows whose
// processing did not fail (messages: nine of which one failed take a further one).
enum class LimitCount { EveryRow, WithoutFailed };

// Whether one more file may be attached; when not, the limit's popup (Text77, "[count]" made
// the limit) goes on the bus and nothing is added.
bool mayAttach(const AttachmentContainer& files, LimitCount how, EventBus& bus);

// A Save's or Send's upload job: the item, the label its progress shows, the mode, the files
// (uploaded before the item is saved) and the class and centre it was written in, which a
// later class switch does not change.
struct JobSpec {
    QString queue;  // MyConstants::MOD_...
    QVariant item;
    QString label;
    QString mode;
    AttachmentList files;
    int classId = 0;
    QString dcodeId;
};
BackgroundProcessPtr makeJob(const JobSpec& spec);
// Appends the job to its queue and starts the queue; true when it waits behind another job
// of that queue.
bool queueJob(BackgroundProcessModel& queues, EventBus& bus, const BackgroundProcessPtr& job);
// Whether a job of the queue that has not ended (waiting or running) saves the writing that
// `same` recognises: a second tap on Save or Send while its save is under way saves nothing
// more (the first save's end then gives the writing the id a later save carries).
bool savingAlready(const BackgroundProcessModel& queues, const QString& queue,
                   const std::function<bool(const BackgroundProcess&)>& same);

// Back from a composer with changes: what it shows is kept, always, also while a job of the
// module runs (that job's end then drops only what it sent, not this newer writing). True when
// a job of the queue runs, so that the module can mark the entry as newer than the job.
template <class Rec>
bool keepOnBack(DraftCache<Rec>& kept, const Rec& writing, const BackgroundProcessModel& queues, const QString& queue)
{
    kept.keep(writing);
    return queues.busy(queue);
}

// Which items' kept writings are newer than a save of the module that was running when Back
// kept them. The end of an item's save drops its kept writing, except a newer one that holds
// something else than was saved, or another writing (`sameWriting` false: a second new item).
// One rule for every composer; the mark goes with the save's end either way.
struct KeptWhileSaving {
    QSet<int> items;

    // Back with changes: the writing is kept, always; marked newer while a job of the queue runs.
    template <class Rec>
    void keepOnBack(DraftCache<Rec>& kept, const Rec& writing, const BackgroundProcessModel& queues, const QString& queue)
    {
        if (ComposerSupport::keepOnBack(kept, writing, queues, queue))
            items.insert(writing.id);
    }
    // A save of item `id` finished: true when its kept writing was dropped.
    template <class Rec>
    bool saved(DraftCache<Rec>& kept, int id, const std::function<bool(const Rec&)>& sameWriting,
               const std::function<bool(const Rec&)>& holdsSaved)
    {
        const bool newer = items.remove(id);
        const std::optional<Rec> writing = kept.find(id);
        if (!writing || (sameWriting && !sameWriting(*writing)) || (newer && !holdsSaved(*writing)))
            return false;
        kept.remove(id);
        return true;
    }
    void clear() { items.clear(); }
};

// The save entries of the files the server registered, in their order: a file whose upload
// was given up (still a device path, a negative id) never reaches the save. `save` names the
// request in the log line of a file left out.
QJsonArray registeredEntries(const AttachmentList& files, const std::function<QJsonObject(const Attachment&)>& entry,
                             const QString& save);

// The one ending of a job's save on the bus: `end` once, with true for `doneType` or false for
// `failedType`, for the first event `mine` accepts; the listeners go with it. They are owned by
// `owner`, so a hand-off that goes ends the wait too.
template <class E>
void awaitEnding(EventBus& bus, QObject* owner, const QString& doneType, const QString& failedType,
                 std::function<bool(const E&)> mine, std::function<void(const E&, bool done)> end)
{
    auto* waiter = new QObject(owner);
    const auto heard = [&bus, waiter, mine, end](const E& e, bool done) {
        if (mine && !mine(e))
            return;
        bus.removeListeners(waiter);
        waiter->deleteLater();
        end(e, done);
    };
    bus.listen<E>(doneType, waiter, [heard](const E& e) { heard(e, true); });
    bus.listen<E>(failedType, waiter, [heard](const E& e) { heard(e, false); });
}

// A hand-off's report of its save to the queue: a success at once; a failure told in the main
// screen's popup (`inform`), whatever screen is shown and also when the module's screen was
// left, the queue going on once the teacher closed it; without `inform`, a FAILED popup on
// the bus and the queue at once.
void reportSave(EventBus& bus, const UploadHandOff::Inform& inform, bool saved, const QString& message,
                const UploadHandOff::Finished& finished);

// What a composer shows, kept while another panel (a picker) covers it: its next showing
// gives it back instead of the stored copy. One value for every composer (news, the daily
// log's notes).
struct KeptWriting {
    std::optional<QString> title;
    std::optional<QString> content;
    std::optional<AttachmentList> attachments;

    void keep(const QString& keptTitle, const QString& keptContent, const AttachmentList& files)
    {
        title = keptTitle;
        content = keptContent;
        attachments = files;
    }
    // The kept texts, once: both or nothing.
    std::optional<std::pair<QString, QString>> takeTexts()
    {
        std::optional<std::pair<QString, QString>> texts;
        if (title && content)
            texts = std::make_pair(*title, *content);
        title.reset();
        content.reset();
        return texts;
    }
    // The kept files, once.
    std::optional<AttachmentList> takeAttachments() { return std::exchange(attachments, std::nullopt); }
    bool holdsTexts() const { return title || content; }
    void clear() { *this = KeptWriting(); }
};

// A composer's Save, Send and Delete buttons for the action bar, made on its first header:
// owned by the composer until the bar takes them (so a button never shown still has an
// owner), hidden until then.
struct Actions {
    ImageButton* save = nullptr;
    ImageButton* send = nullptr;
    ImageButton* remove = nullptr;

    // Makes the three once; true when they were made now (the composer connects them then).
    bool make(QWidget* composer);
};

}  // namespace ComposerSupport
