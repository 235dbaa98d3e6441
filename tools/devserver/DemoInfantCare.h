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

// The demo centre's infant care: two days of milk, water, meals, diaper changes, naps, baths and
// notes of the Children's Corner babies, the parents' home notes of today (unread until the
// teacher opens them, one child without any), a note written for two children at once and a
// meal photo; what the app saves or deletes is kept while the server runs.
class DemoInfantCare : public DemoCareRecords {
public:
    DemoInfantCare() : DemoCareRecords(12001) {}
    void seed(int teacherId, const QString& teacherName, const QList<std::pair<int, QString>>& children,
              const QDate& today = QDate::currentDate());
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl);
    // The inbox's infantCare list of a class: today's records of its children, short form.
    QJsonArray inbox(const QList<int>& childIds) const;
    static QStringList pictures() { return {QStringLiteral("infant_meal.png")}; }

private:
    bool concerns(const QJsonObject& r, int childId) const;
    QJsonObject add(QJsonObject fields, const QDate& day);
};
