#pragma once

#include "announcements/Announcement.h"
#include "modules/RecordTable.h"

#include <QJsonArray>

// The announcement cache, declared: table announcement (one row per announcement, shared by
// every class; title and content stored with each apostrophe doubled; a list row replaces the
// row whole, so a cached body is dropped and fetched again at the next opening), table
// announcement_class (one row per announcement and class it was sent for, with its
// acknowledgement state and viewed date there) and, through the inbox join, the class's
// unread flag. No list deletes rows. The page read is the class's listed announcements,
// newest last_updated first.
struct AnnouncementDBManager {
    static const RecordTable<Announcement>& table();
    // The rows of a page: each object with a usable id, parsed without its attachments (the
    // parse runs on the database worker).
    static QList<Announcement> pageItems(const QJsonArray& page);
};
