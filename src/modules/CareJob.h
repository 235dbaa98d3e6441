#pragma once

#include "framework/EventBus.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcess.h"
#include "upload/UploadDriver.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QObject>
#include <QVariant>

// The upload job of a new care record (routine care, infant care): the record, its photo (the
// only file) and, taken when the teacher pressed OK, the class and the children it is for. The
// save names those children whatever is chosen by the time the photo has been uploaded.
namespace CareJob {
// `record` holds the Rec; `imageFile` is its capture, or empty.
BackgroundProcessPtr make(const QString& queue, const QVariant& record, const QString& imageFile,
                          const QList<int>& childIds, int classId, const QString& dcodeId);
QList<int> childIdsOf(const BackgroundProcess& job);
// What the save's event carries for the job: "childIds", "classId", "jobId".
QVariantMap saveVars(const BackgroundProcess& job);
}  // namespace CareJob

// A finished care job goes to its save: `submitType` on the bus with the record (the
// registered photo's id and address in it, the device file left out) and the job's save vars;
// the save's one ending (`doneType` or `failedType` with the same "jobId") moves the queue on.
// E is built as E(type, std::optional<Rec>, QVariantMap vars) and carries `searchVars` and
// `message`; Rec has `imageId`, `imageUrl` and `imageFile`.
template <class E, class Rec>
class CareSaveHandOff : public QObject, public UploadHandOff {
public:
    CareSaveHandOff(EventBus& bus, QString submitType, QString doneType, QString failedType, QObject* parent)
        : QObject(parent), bus_(bus), submitType_(std::move(submitType)), doneType_(std::move(doneType)),
          failedType_(std::move(failedType))
    {
    }

    void save(const BackgroundProcessPtr& job, Finished finished) override
    {
        Rec record = job->data.value<Rec>();
        record.imageId = 0;
        if (!job->uploadLists.isEmpty() && job->uploadLists.first().isRegistered()) {
            record.imageId = job->uploadLists.first().id;
            record.imageUrl = job->uploadLists.first().url;
        }
        record.imageFile.clear();
        const QVariantMap vars = CareJob::saveVars(*job);
        const QString jobId = vars.value(QStringLiteral("jobId")).toString();
        ComposerSupport::awaitEnding<E>(
            bus_, this, doneType_, failedType_,
            [jobId](const E& e) { return e.searchVars.value(QStringLiteral("jobId")).toString() == jobId; },
            [finished](const E& e, bool done) { finished(done, e.message); });
        bus_.dispatch(E(submitType_, record, vars));
    }

private:
    EventBus& bus_;
    const QString submitType_;
    const QString doneType_;
    const QString failedType_;
};
