/*
 * Builds the upload job of a care record and converts the record between its cache row, its kept
 * JSON form and the form used to compare writings. The children's ids travel in the job's extra
 * parameters, where `make` puts them and `childIdsOf` reads them for the save. `storedRecord` and
 * `restoredRow` are a pair and must agree on their keys.
 */
#include "modules/CareJob.h"

#include <QJsonObject>
#include <QString>

BackgroundProcessPtr CareJob::make(const QString& queue, const QVariant& record, const QString& imageFile,
                                   const QList<int>& childIds, int classId, const QString& dcodeId)
{
    AttachmentList files;
    if (!imageFile.isEmpty())
        files << Attachment::fromDeviceFile(-1, QFileInfo(imageFile));
    auto job = ComposerSupport::makeJob({queue, record, QString(), QString(), files, classId, dcodeId});
    job->vars.remove(QStringLiteral("mode"));
    QJsonArray ids;
    for (int id : childIds)
        ids.append(id);
    job->otherParams.extra.insert(QStringLiteral("childIds"), ids);
    return job;
}

QList<int> CareJob::childIdsOf(const BackgroundProcess& job)
{
    QList<int> ids;
    // A missing list reads as empty, and entries that are not positive whole numbers are dropped.
    for (const QJsonValue& v : job.otherParams.extra.value(QStringLiteral("childIds")).toArray())
        if (v.toInt() > 0)
            ids << v.toInt();
    return ids;
}

QVariantMap CareJob::saveVars(const BackgroundProcess& job)
{
    QVariantList children;
    for (int id : childIdsOf(job))
        children << id;
    // The job id travels as text, and the save's ending is matched to its job by comparing that
    // text.
    return {{QStringLiteral("childIds"), children},
            {QStringLiteral("classId"), job.otherParams.selectedClassId},
            {QStringLiteral("jobId"), QString::number(job.id())}};
}

QJsonObject CareJob::storedRecord(const QVariantMap& row, bool isNew)
{
    return {{QStringLiteral("record"), QJsonObject::fromVariantMap(row)}, {QStringLiteral("isNew"), isNew}};
}

std::optional<QVariantMap> CareJob::restoredRow(const QJsonObject& item)
{
    const QJsonValue record = item.value(QStringLiteral("record"));
    if (!record.isObject())
        return std::nullopt;
    // One boolean, array or nested object makes the whole row unreadable. JSON numbers are
    // doubles, so each is cut to a whole number: 12.0 becomes 12.
    QVariantMap row;
    const QJsonObject o = record.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // A null stays unset; a text stays text, an id a whole number.
        if (it->isNull() || it->isUndefined())
            row.insert(it.key(), QVariant());
        else if (it->isDouble())
            row.insert(it.key(), qint64(it->toDouble()));
        else if (it->isString())
            row.insert(it.key(), it->toString());
        else
            return std::nullopt;
    }
    // Set after the loop, so it replaces an `is_new` of the row itself; a missing flag counts as
    // not new.
    row.insert(QStringLiteral("is_new"), item.value(QStringLiteral("isNew")).toBool() ? 1 : 0);
    return row;
}

QString CareJob::recordName(const QString& time, const QString& remarks)
{
    // Line breaks and repeated spaces are collapsed before measuring. Time "09:30:15" with 45
    // characters of remarks gives "09:30 ", the first 40 characters and "...".
    const QString shown = remarks.simplified();
    const QString start = shown.size() > 40 ? shown.left(40) + QStringLiteral("...") : shown;
    const QString at = time.left(5);
    if (start.isEmpty())
        return at;
    return at.isEmpty() ? start : at + QStringLiteral(" ") + start;
}

namespace {
// Tests the shape and not the range, so "99:99:99" passes too.
bool isPickedTime(const QString& text)
{
    if (text.size() != 8 || text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(':'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!text.at(i).isDigit())
            return false;
    return true;
}
}  // namespace

// Calls itself for nested objects because the row's times lie one level down, under "record".
// "09:30:15" and "09:30:52" both become "09:30", so the two writings compare equal.
QJsonObject CareJob::writingForm(const QJsonObject& item)
{
    QJsonObject form;
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it->isObject())
            form.insert(it.key(), writingForm(it->toObject()));
        else if (it->isString() && isPickedTime(it->toString()))
            form.insert(it.key(), it->toString().left(5));
        else
            form.insert(it.key(), *it);
    }
    return form;
}
