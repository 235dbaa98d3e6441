#pragma once

#include "http/HttpRequestParser.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

#include <optional>

// The demo centre's daily log: a busy day of 45 logs in the first class today (more than a
// page), a few yesterday and in the second class, drafts and published logs with updates in
// English and Chinese, the thirteen types and the centre's teachers. Each log's text fits its
// type and tags the children it names, by their roster names. Saves, deletes and attachment
// deletes change what later requests return.
class DemoDailyLog {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

    // The day's logs, tagging the children of the rosters by their names (id to name).
    void seed(const QHash<int, QString>& children);
    // The teachers' photo files with the names drawn on them.
    static QList<std::pair<QString, QString>> pictures();
    // The answer to a daily-log request, or nothing for any other action; mediaUrl turns a
    // photo file into the address the app loads.
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl);

private:
    QJsonObject lists(const HttpRequest& r, bool changes, const MediaUrl& mediaUrl) const;
    QJsonObject save(const HttpRequest& r);
    QJsonObject remove(const HttpRequest& r);

    QString personName(int id) const;

    QHash<int, QString> children_;
    QList<QJsonObject> logs_;  // each with the day it belongs to under "day"
    int nextLog_ = 8000;
    int nextUpdate_ = 90000;
};
