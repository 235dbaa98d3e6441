#pragma once

#include "framework/EventBus.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcess.h"
#include "upload/UploadDriver.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

// The upload job of a new care record (routine care, infant care): the record, its photo (the
// only file) and, taken when the teacher pressed OK, the class and the children it is for. The
// save names those children whatever is chosen by the time the photo has been uploaded.
namespace CareJob {
// `record` holds the Rec; `imageFile` is its capture, or empty.
BackgroundProcessPtr make(const QString& queue, const QVariant& record, const QString& imageFile, const QList<int>& childIds,
                          int classId, const QString& dcodeId);
QList<int> childIdsOf(const BackgroundProcess& job);
// What the save's event carries for the job: "childIds", "classId", "jobId".
QVariantMap saveVars(const BackgroundProcess& job);
// The form in which a job's record is kept on the device: the record's cache row (its texts
// in their stored form, unset ones null) and whether it is new ...
QJsonObject storedRecord(const QVariantMap& row, bool isNew);
// ... and that row again for Rec::fromRow, or nothing when the form cannot be read.
std::optional<QVariantMap> restoredRow(const QJsonObject& item);
// A record as the teacher's questions name it: its time ("HH:NN") and the start of its remarks.
QString recordName(const QString& time, const QString& remarks);
// The stored form as one writing: its picked times ("HH:NN:SS") to the minute. A time picker
// adds the clock's seconds when it is read, so OK pressed again after a failed save gives the
// same record other seconds; it is still the teacher's same writing.
QJsonObject writingForm(const QJsonObject& item);
}  // namespace CareJob

// A finished care job goes to its save: `submitType` on the bus with the record (the
// registered photo's id and address in it, the device file left out) and the job's save vars;
// the save's one ending (`doneType` or `failedType` with the same "jobId") moves the queue on.
// A failure is told in the main screen's popup (`inform`, ComposerSupport::reportSave), also
// when the care screen was left meanwhile; the queue goes on once it is closed.
// E is a CareEvent<Rec>; Rec has `imageId`, `imageUrl`, `imageFile`, `isNew`, toRow() and
// fromRow().
//
// The job is kept on the device until its save succeeded (see UploadDriver): the record in the
// form of its cache row, the photo in the job's list (the file stays while the job needs it).
// A care save always adds a record (addRoutine, addinfantcare are sent once), so a job whose
// save may have reached the server is looked up in its first child's day list (the module's
// `Listing`: the request, its list and which listed record is the saved one, with the teacher
// its author) and sent again only when absent. A record's writing is what it holds and whom it
// is for: saving it again after a failed save takes over the failed job's row.
template <class E, class Rec>
class CareSaveHandOff : public QObject, public UploadHandOff {
public:
    CareSaveHandOff(EventBus& bus, QString submitType, QString doneType, QString failedType, Inform inform, QObject* parent)
        : QObject(parent), bus_(bus), submitType_(std::move(submitType)), doneType_(std::move(doneType)),
          failedType_(std::move(failedType)), inform_(std::move(inform))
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
            [this, finished](const E& e, bool done) { ComposerSupport::reportSave(bus_, inform_, done, e.message, finished); });
        bus_.dispatch(E(submitType_, record, vars));
    }

    std::optional<QJsonObject> storedItem(const BackgroundProcess& job) const override
    {
        if (!job.data.canConvert<Rec>())
            return std::nullopt;
        const Rec record = job.data.value<Rec>();
        return CareJob::storedRecord(record.toRow(), record.isNew);
    }
    bool restoreItem(const QJsonObject& item, BackgroundProcess& job) const override
    {
        const std::optional<QVariantMap> row = CareJob::restoredRow(item);
        // A record without the children it is for cannot be saved.
        if (!row || CareJob::childIdsOf(job).isEmpty())
            return false;
        job.data = QVariant::fromValue(Rec::fromRow(*row));
        return true;
    }

    std::optional<SavedLookup> savedLookup(const BackgroundProcess& job, int teacherId) const override
    {
        const QList<int> children = CareJob::childIdsOf(job);
        if (!listing_.same || children.isEmpty() || !job.data.canConvert<Rec>())
            return std::nullopt;
        const Rec saved = job.data.value<Rec>();
        const int child = children.first();
        SavedLookup lookup;
        lookup.form.set(QStringLiteral("action"), listing_.action)
            .set(QStringLiteral("childId"), child)
            .set(QStringLiteral("date"), SavedLookup::sentDay(job.vars));
        lookup.holds = [listing = listing_, saved, child, teacherId](const QJsonObject& reply) {
            return SavedLookup::inList(reply, listing.key, 0, [&](const QJsonObject& entry) {
                const Rec listed = Rec::parseJSON(entry);
                return listed.userId == teacherId && listing.same(listed, saved, child);
            });
        };
        return lookup;
    }
    QString itemName(const BackgroundProcess& job) const override
    {
        if (!job.progressLabel.isEmpty() || !listing_.name || !job.data.canConvert<Rec>())
            return job.progressLabel;
        return listing_.name(job.data.value<Rec>());
    }
    QString writingOf(const BackgroundProcess& job) const override
    {
        const std::optional<QJsonObject> item = storedItem(job);
        if (!item)
            return {};
        QJsonObject writing = CareJob::writingForm(*item);
        writing.insert(QStringLiteral("childIds"), job.otherParams.extra.value(QStringLiteral("childIds")));
        return QString::fromUtf8(QJsonDocument(writing).toJson(QJsonDocument::Compact));
    }

protected:
    // Where a saved record is listed: the day list of one child ("childId", "date") and its
    // key, whether a listed record is the saved one for that child, and the record's name in
    // the teacher's questions.
    struct Listing {
        QString action;
        QString key;
        std::function<bool(const Rec& listed, const Rec& saved, int child)> same;
        std::function<QString(const Rec&)> name;
    };
    void setListing(Listing listing) { listing_ = std::move(listing); }

private:
    Listing listing_;
    EventBus& bus_;
    const QString submitType_;
    const QString doneType_;
    const QString failedType_;
    const Inform inform_;
};
