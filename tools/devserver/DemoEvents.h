#pragma once

#include "http/HttpRequestParser.h"

#include <QJsonObject>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's events calendar: events across the school year (August to July) in the
// four categories, the changes since a time, an event's details with its pictures and
// video (files the news fixtures already serve), and the likes and shares of those, counted
// for the run.
class DemoEvents {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

    DemoEvents();
    // The answer to an events request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl) const;

private:
    QJsonObject listForm(const QJsonObject& e) const;
    QJsonObject detailForm(const QJsonObject& e, const MediaUrl& mediaUrl) const;

    QList<QJsonObject> events_;
    mutable QHash<int, int> likes_;   // media id -> likes
    mutable QSet<int> liked_;         // media the teacher likes
    mutable QHash<int, int> shares_;  // media id -> shares
};
