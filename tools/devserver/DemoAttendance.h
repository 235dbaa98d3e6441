#pragma once

#include "http/HttpRequestParser.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's attendance: the day's records of each class built from the logs held
// for the run (those of the fixture, dated on the day the server starts, and every log the
// app sends). With de-duplication on (the default), a log sent again under a reference code
// already held is answered with the id it got the first time; with it off, each log sent is
// stored as it came, so a batch that reached the server twice is held twice.
class DemoAttendance {
public:
    struct Child {
        int id = 0;
        QString name;
        QString photo;  // file name of the picture
    };
    struct Class {
        int id = 0;
        QList<Child> children;
    };

    // Reads attendance.json from the folder; the reason when it is malformed.
    std::optional<QString> load(const QString& folder, const QList<Class>& classes);
    // The answer to an attendance action, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const std::function<QString(const QString&)>& mediaUrl);
    // The child's status today, as the home tile's notification shows it.
    int mode(int childId) const;
    void setDeduplicate(bool on) { deduplicate_ = on; }

private:
    QJsonObject dayList(const HttpRequest& r, const std::function<QString(const QString&)>& mediaUrl) const;
    QJsonObject childStatus(const HttpRequest& r, const std::function<QString(const QString&)>& mediaUrl) const;
    QJsonObject saveLogs(const HttpRequest& r);
    QJsonObject deleteLog(const HttpRequest& r);

    QJsonObject record(const Child& child, const QString& day, const std::function<QString(const QString&)>& mediaUrl) const;
    QJsonArray logsOf(int childId, const QString& day) const;
    QString latest(int childId, const QString& day, const QString& action) const;
    QString classIdsOf(int childId) const;
    const Child* findChild(int childId) const;

    QList<Class> classes_;
    QList<QJsonObject> logs_;     // in the order stored
    QHash<QString, int> byCode_;  // reference code -> log id
    int nextLogId_ = 1;
    bool deduplicate_ = true;
};
