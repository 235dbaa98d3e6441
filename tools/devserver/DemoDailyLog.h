#pragma once

#include "http/HttpRequestParser.h"

#include <QDate>
#include <QJsonObject>
#include <QList>

#include <optional>

// The demo centre's daily log: a busy day of 45 logs in the first class today (more than a
// page), a few yesterday and in the second class, drafts and published logs with updates in
// English and Chinese, the thirteen types and the centre's teachers. Saves, deletes and
// attachment deletes change what later requests return.
class DemoDailyLog {
public:
    DemoDailyLog();
    // The answer to a daily-log request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request);

private:
    QJsonObject lists(const HttpRequest& r, bool changes) const;
    QJsonObject save(const HttpRequest& r);
    QJsonObject remove(const HttpRequest& r);

    QList<QJsonObject> logs_;  // each with the day it belongs to under "day"
    int nextLog_ = 8000;
    int nextUpdate_ = 90000;
};
