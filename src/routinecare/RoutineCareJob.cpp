#include "routinecare/RoutineCareJob.h"

#include "core/config/MyConstants.h"
#include "framework/EventBus.h"
#include "modules/ComposerSupport.h"
#include "routinecare/RoutineCareEvent.h"
#include "upload/BackgroundProcess.h"

#include <QFileInfo>
#include <QJsonArray>

BackgroundProcessPtr RoutineCareJob::make(const Routine& record, const QList<int>& childIds, int classId,
                                          const QString& dcodeId)
{
    AttachmentList files;
    if (!record.imageFile.isEmpty())
        files << Attachment::fromDeviceFile(-1, QFileInfo(record.imageFile));
    auto job = ComposerSupport::makeJob({MyConstants::MOD_ROUTINECARE, QVariant::fromValue(record), QString(), QString(),
                                         files, classId, dcodeId});
    job->vars.remove(QStringLiteral("mode"));
    QJsonArray ids;
    for (int id : childIds)
        ids.append(id);
    job->otherParams.extra.insert(QStringLiteral("childIds"), ids);
    return job;
}

QList<int> RoutineCareJob::childIdsOf(const BackgroundProcess& job)
{
    QList<int> ids;
    for (const QJsonValue& v : job.otherParams.extra.value(QStringLiteral("childIds")).toArray())
        if (v.toInt() > 0)
            ids << v.toInt();
    return ids;
}

RoutineCareSaveHandOff::RoutineCareSaveHandOff(EventBus& bus, QObject* parent) : QObject(parent), bus_(bus) {}

void RoutineCareSaveHandOff::save(const BackgroundProcessPtr& job, Finished finished)
{
    Routine record = job->data.value<Routine>();
    record.imageId = 0;
    if (!job->uploadLists.isEmpty() && job->uploadLists.first().isRegistered()) {
        record.imageId = job->uploadLists.first().id;
        record.imageUrl = job->uploadLists.first().url;
    }
    record.imageFile.clear();
    QVariantList children;
    for (int id : RoutineCareJob::childIdsOf(*job))
        children << id;
    const QString jobId = QString::number(job->id());
    const QVariantMap vars{{QStringLiteral("childIds"), children},
                           {QStringLiteral("classId"), job->otherParams.selectedClassId},
                           {QStringLiteral("jobId"), jobId}};
    ComposerSupport::awaitEnding<RoutineCareEvent>(
        bus_, this, RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE, RoutineCareEvent::SUBMIT_ROUTINE_FAILED,
        [jobId](const RoutineCareEvent& e) { return e.searchVars.value(QStringLiteral("jobId")).toString() == jobId; },
        [finished](const RoutineCareEvent& e, bool done) { finished(done, e.message); });
    bus_.dispatch(RoutineCareEvent(RoutineCareEvent::SUBMIT_ROUTINE, record, vars));
}
