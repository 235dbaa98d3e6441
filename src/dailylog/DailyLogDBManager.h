#pragma once

#include "dailylog/DailyLog.h"
#include "modules/RecordTable.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The daily_log table: the logs of the day shown, each with its classes, tags, updates and
// attachments as the reply's JSON text. Rows are written and pruned through the module base's
// table; the day of a class is read here, by its date and its classes text.
namespace DailyLogDBManager {
// The table declared for the module base (every text written non-null, apostrophes doubled).
const RecordTable<DailyLog>& table();
// The logs of one day ("YYYY-MM-DD") whose classes name the class, latest posted first;
// nothing when none matched or the read failed. The class fragment is a bound value.
void getSummary(int classId, const QString& day, QObject* context, std::function<void(std::optional<QList<DailyLog>>)> done);
// The part of a stored classes text that names exactly this class: "id":"5" does not match 51.
QString classFragment(int classId);
void deleteDailyLog(int logId);
}  // namespace DailyLogDBManager
