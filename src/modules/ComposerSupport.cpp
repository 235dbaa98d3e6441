#include "modules/ComposerSupport.h"

#include "attachments/rows/AttachmentContainer.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/LogManager.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

namespace ComposerSupport {

void reportSave(EventBus& bus, const UploadHandOff::Inform& inform, bool saved, const QString& message,
                const UploadHandOff::Finished& finished)
{
    if (saved) {
        finished(true, message);
    } else if (inform) {
        // The next job starts only once the teacher has read why this one failed.
        inform(QString(), message, [finished, message] { finished(false, message); });
    } else {
        bus.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, message));
        finished(false, message);
    }
}

bool mayAttach(const AttachmentContainer& files, LimitCount how, EventBus& bus)
{
    const int held = how == LimitCount::EveryRow ? files.count() : files.countWithoutFailed();
    if (held < MyConstants::MAX_ATTACHMENT_LIMIT)
        return true;
    bus.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED,
                                   AppConfig::sys(msgkey::sys::Text77)
                                       .replace(QStringLiteral("[count]"), QString::number(MyConstants::MAX_ATTACHMENT_LIMIT))));
    return false;
}

BackgroundProcessPtr makeJob(const JobSpec& spec)
{
    auto job = std::make_shared<BackgroundProcess>(spec.queue);
    job->data = spec.item;
    job->progressLabel = spec.label;
    job->vars.insert(QStringLiteral("mode"), spec.mode);
    job->uploadLists = spec.files;
    job->otherParams.selectedClassId = spec.classId;
    job->otherParams.dcodeId = spec.dcodeId;
    return job;
}

bool queueJob(BackgroundProcessModel& queues, EventBus& bus, const BackgroundProcessPtr& job)
{
    const bool waits = queues.busy(job->mode);
    queues.append(job);
    bus.dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, job->mode));
    return waits;
}

bool savingAlready(const BackgroundProcessModel& queues, const QString& queue,
                   const std::function<bool(const BackgroundProcess&)>& same)
{
    const BackgroundProcessModel::Queue* q = queues.queue(queue);
    if (!q)
        return false;
    for (qsizetype i = q->position; i < q->jobs.size(); ++i)
        if (const BackgroundProcessPtr& job = q->jobs.at(i); job && same(*job))
            return true;
    return false;
}

QJsonArray registeredEntries(const AttachmentList& files, const std::function<QJsonObject(const Attachment&)>& entry,
                             const QString& save)
{
    QJsonArray list;
    for (const Attachment& a : files) {
        if (!a.isRegistered()) {
            LogManager::log(save + QStringLiteral(": an attachment never registered is left out"));
            continue;
        }
        list.append(entry(a));
    }
    return list;
}

bool Actions::make(QWidget* composer)
{
    if (save)
        return false;
    save = new ImageButton(QStringLiteral("Save_up"), composer);
    send = new ImageButton(QStringLiteral("SendMessage"), composer);
    remove = new ImageButton(QStringLiteral("Delete_up"), composer);
    for (ImageButton* b : {save, send, remove})
        b->hide();
    return true;
}

}  // namespace ComposerSupport
