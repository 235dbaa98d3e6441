#pragma once

#include "events/Schedule.h"
#include "modules/RecordTable.h"

#include <QJsonArray>

// The events cache, declared: table schedule (no class column: rows are read by id; title and
// content stored with each apostrophe doubled). A list row replaces the row whole (its body
// and media are fetched again at the next opening); a details write fills only its own
// columns, so the list's thumbnail, display type and creation date stay. The page read joins
// the class's inbox row for the unread flag, newest last_updated first.
struct ScheduleDBManager {
    static const RecordTable<Schedule>& table();
    // The rows of a list: each object with a usable id (parsed on the database worker).
    static QList<Schedule> pageItems(const QJsonArray& page);
};
