#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// What the demo's care areas (routine care, infant care) share: the records kept while the
// server runs, numbered on from a first id, and the signed-in teacher who writes the demo's
// own records.
class DemoCareRecords {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

protected:
    explicit DemoCareRecords(int firstId) : nextId_(firstId) {}
    // A new seed: the teacher, and no records.
    void restart(int teacherId, const QString& teacherName);
    // The record with its photos ("thumbUrl", "imageUrl") named by a demo file turned into
    // the demo's addresses (full addresses and empty fields stay as they are).
    static QJsonObject withMedia(QJsonObject record, const MediaUrl& mediaUrl);
    // Deletes the records with these ids.
    void remove(const QSet<int>& ids);
    static QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

    QList<QJsonObject> records_;
    int nextId_;
    int teacherId_ = 0;
    QString teacherName_;
};
