/*
 * Turns an upload job and its files into JSON and back. Writing goes from job through attachments
 * to attachment for each file, and reading takes the same path to fill a new BackgroundProcess.
 * The two directions share only their key strings, so a key renamed on one side must be renamed on
 * the other. A missing or wrongly typed value reads as empty, 0 or false; only job refuses a form,
 * by returning null.
 */
#include "upload/JobForm.h"

#include "upload/BackgroundProcess.h"

#include <QUrl>

namespace {
QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }
}  // namespace

namespace JobForm {

QJsonObject attachment(const Attachment& a)
{
    // "local" is worked out from isLocal() at writing time, and the reader chooses by it between
    // the device path and the server address.
    return {{QStringLiteral("id"), a.id},
            {QStringLiteral("type"), a.type},
            {QStringLiteral("thumbnailUrl"), a.thumbnailUrl},
            {QStringLiteral("url"), a.url},
            {QStringLiteral("title"), a.title},
            {QStringLiteral("location"), a.location},
            {QStringLiteral("name"), a.name},
            {QStringLiteral("lastUpdated"), a.lastUpdated},
            {QStringLiteral("file"), a.file},
            {QStringLiteral("rotation"), a.rotation},
            {QStringLiteral("isDraft"), a.isDraft},
            {QStringLiteral("converted"), a.converted},
            {QStringLiteral("mode"), a.mode},
            {QStringLiteral("dcodeId"), a.dcodeId},
            {QStringLiteral("local"), a.isLocal()}};
}

Attachment attachment(const QJsonObject& o)
{
    Attachment a;
    a.id = o.value(QStringLiteral("id")).toInt();
    a.type = Attachment::knownType(text(o, "type"));
    a.title = text(o, "title");
    a.location = text(o, "location");
    a.lastUpdated = text(o, "lastUpdated");
    a.rotation = o.value(QStringLiteral("rotation")).toInt();
    a.isDraft = o.value(QStringLiteral("isDraft")).toBool();
    // A video the server converted is registered, not uploaded again, after a restart too.
    a.converted = o.value(QStringLiteral("converted")).toBool();
    a.mode = text(o, "mode");
    a.dcodeId = text(o, "dcodeId");
    if (o.value(QStringLiteral("local")).toBool()) {
        a.origin = Attachment::Origin::Device;
        a.file = text(o, "file");
        a.name = text(o, "name");
        a.url = a.file.isEmpty() ? QString() : QUrl::fromLocalFile(a.file).toString();
        return a;
    }
    // A value that fails its check becomes empty while the attachment stays, so the list keeps its
    // length and order.
    a.url = Attachment::serverUrl(text(o, "url")).value_or(QString());
    a.thumbnailUrl = Attachment::serverUrl(text(o, "thumbnailUrl")).value_or(QString());
    a.name = Attachment::serverFileName(text(o, "name")).value_or(QString());
    return a;
}

QJsonArray attachments(const QList<Attachment>& list)
{
    QJsonArray out;
    for (const Attachment& a : list)
        out.append(attachment(a));
    return out;
}

QList<Attachment> attachments(const QJsonArray& list)
{
    QList<Attachment> out;
    // An entry that is not an object gives a blank attachment instead of being skipped.
    for (const QJsonValue& v : list)
        out.append(attachment(v.toObject()));
    return out;
}

QJsonObject job(const BackgroundProcess& job, const QJsonObject& item)
{
    // Only the class, the centre and extra are written from the context; its other fields have
    // their defaults in a job read back.
    const UploadContext& c = job.otherParams;
    return {{QStringLiteral("mode"), job.mode},
            {QStringLiteral("vars"), job.vars},
            {QStringLiteral("selectedClassId"), c.selectedClassId},
            {QStringLiteral("dcodeId"), c.dcodeId},
            {QStringLiteral("extra"), c.extra},
            {QStringLiteral("progressLabel"), job.progressLabel},
            {QStringLiteral("uploadLists"), attachments(job.uploadLists)},
            {QStringLiteral("item"), item}};
}

BackgroundProcessPtr job(const QString& mode, const QJsonObject& form)
{
    // An empty item object passes, a missing one does not. The mode must match the form's own, so
    // a form is not taken up under another module.
    if (mode.isEmpty() || text(form, "mode") != mode || !form.value(QStringLiteral("item")).isObject())
        return nullptr;
    // The new job starts at file index 0 with no failed attempts; how far the earlier run got
    // shows only in the files themselves.
    auto made = std::make_shared<BackgroundProcess>(mode);
    made->vars = form.value(QStringLiteral("vars")).toObject();
    made->otherParams.selectedClassId = form.value(QStringLiteral("selectedClassId")).toInt();
    made->otherParams.dcodeId = text(form, "dcodeId");
    made->otherParams.extra = form.value(QStringLiteral("extra")).toObject();
    made->progressLabel = text(form, "progressLabel");
    made->uploadLists = attachments(form.value(QStringLiteral("uploadLists")).toArray());
    return made;
}

QJsonObject item(const QJsonObject& form) { return form.value(QStringLiteral("item")).toObject(); }

}  // namespace JobForm
