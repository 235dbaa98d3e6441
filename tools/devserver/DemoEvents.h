#pragma once

#include "http/HttpRequestParser.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's events calendar: events across the school year (August to July) in the
// four categories, the changes since a time and an event's details with its pictures and
// video (files the news fixtures already serve).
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
};
