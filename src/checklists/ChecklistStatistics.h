#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// One score level of an item's class statistics: the children given that score, in server
// order, and their share of the class (0..1). Shared by both checklist modules.
struct StatisticsChild {
    int id = 0;
    QString name;
    bool operator==(const StatisticsChild&) const = default;
};

struct ChecklistStatisticsLevel {
    QList<StatisticsChild> childList;
    double percentage = 0;  // always finite and within 0..1

    // A reply's or a stored text's object: "childList" (entries with an id; left out: none)
    // and "percentage" (a number or a numeric text; anything else 0; clamped to 0..1).
    static ChecklistStatisticsLevel fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
    // The stored JSON text of a level; a text that is no JSON object gives an empty level.
    static ChecklistStatisticsLevel fromText(const QString& text);
    QString toText() const;

    bool operator==(const ChecklistStatisticsLevel&) const = default;
};
