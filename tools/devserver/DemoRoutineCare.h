#pragma once

#include "DemoCareRecords.h"
#include "http/HttpRequestParser.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's routine care: a few days of feedings, naps, diaper changes and notes of
// the Sunflower K1 children, with notes their families wrote today (unread until the teacher
// opens them) and a lunch photo; records the app saves or deletes are kept while the server runs.
class DemoRoutineCare : public DemoCareRecords {
public:
    DemoRoutineCare() : DemoCareRecords(9001) {}
    // teacherId / teacherName: the signed-in teacher, the author of the demo's own records.
    void seed(int teacherId, const QString& teacherName, const QList<std::pair<int, QString>>& children,
              const QDate& today = QDate::currentDate());
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl);
    // The inbox's routineCare list of a class: today's records of its children.
    QJsonArray inbox(const QList<int>& childIds) const;
    // The pictures the records name.
    static QStringList pictures() { return {QStringLiteral("routine_lunch.png")}; }

private:
    QJsonObject add(int childId, const QString& type, const QString& time, const QString& remarks, int userId,
                    const QString& userName, const QDate& day, const QJsonObject& more = {});
};
