#pragma once

#include "modules/RecordTable.h"
#include "noticeboard/Noticeboard.h"

#include <QJsonArray>

// The notice cache, declared: table noticeboard (one set for every class; title and url
// stored with each apostrophe doubled), the class's unread flag through its inbox row. A
// whole list deletes the notices it does not name and then the copies of their PDFs.
struct NoticeboardDBManager {
    static const RecordTable<Noticeboard>& table();
    // The rows of a list: each entry with a usable id (run on the database worker).
    static QList<Noticeboard> listItems(const QJsonArray& list);
    // Deletes the device copy that loading this notice address made, and nothing else: only an
    // http(s) address names a copy of ours (a bare name would name every copy of it).
    static void releasePdf(const QString& storedUrl);
};
