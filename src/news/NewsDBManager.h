#pragma once

#include "modules/RecordTable.h"
#include "news/News.h"

#include <QJsonArray>

// The news cache, declared: table news (one row per item; title and content stored with each
// apostrophe doubled; a list row replaces the row whole, so a cached body is dropped and
// fetched again at the next opening), table news_class (one row per item and class it was
// loaded for, with the item's acknowledgement state there) and, through the inbox join, the
// item's unread flag of the class. No list deletes news rows: an item the server no longer
// lists keeps them until its id comes back. The page read is the class's listed items (inner
// join with their link row), newest last_updated first.
struct NewsDBManager {
    static const RecordTable<News>& table();
    // The rows of a page: each object with a usable id, parsed without its class records (the
    // parse runs on the database worker).
    static QList<News> pageItems(const QJsonArray& page);
};
