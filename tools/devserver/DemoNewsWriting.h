#pragma once

#include "DemoNews.h"

#include <QHash>
#include <functional>
#include <QJsonArray>
#include <QList>

// The writing side of the demo centre's class news, held in memory for the run: the news
// templates in two languages, the acknowledgement options, saveNews (a sent or drafted item
// goes to the top of each class it names), deleteClassNews, and for every item the
// acknowledgement status, reminders and viewers drawn from the class's roster.
class DemoNewsWriting {
public:
    using Roster = std::function<QList<int>(int classId)>;

    // creator: the signed-in teacher's name, which a saved item carries as its creator's.
    DemoNewsWriting(DemoNews& news, std::function<QString()> creator) : news_(news), creator_(std::move(creator)) {}
    std::optional<QJsonObject> answer(const HttpRequest& request, const Roster& roster, const DemoNews::MediaUrl& mediaUrl);

private:
    // The saved item's attachments come back as a load gives them: address, thumbnail and
    // the type of each registered file.
    QJsonObject save(const HttpRequest& request, const DemoNews::MediaUrl& mediaUrl);

    DemoNews& news_;
    std::function<QString()> creator_;
    int nextId_ = 9000;
    QList<QJsonObject> saved_;  // the fields of each save, newest last
};
