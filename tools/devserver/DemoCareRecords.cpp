/*
 * Resets the kept records with their teacher, deletes records by id, and puts addresses for file
 * names into a copy, so the record passed in keeps its names.
 */
#include "DemoCareRecords.h"

#include <algorithm>

void DemoCareRecords::restart(int teacherId, const QString& teacherName)
{
    teacherId_ = teacherId;
    teacherName_ = teacherName;
    // nextId_ is left as it is, so ids go on rising after a restart.
    records_.clear();
}

QJsonObject DemoCareRecords::withMedia(QJsonObject r, const MediaUrl& mediaUrl)
{
    for (const QString& key : {QStringLiteral("thumbUrl"), QStringLiteral("imageUrl")}) {
        const QString file = r.value(key).toString();
        if (!file.isEmpty() && !file.startsWith(QLatin1String("http")))
            r.insert(key, mediaUrl(file));
    }
    return r;
}

void DemoCareRecords::remove(const QSet<int>& ids)
{
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const QJsonObject& r) { return ids.contains(r.value(QStringLiteral("id")).toInt()); }),
                   records_.end());
}
