#pragma once

#include "attachments/Attachment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// A type the centre offers for its logs: its number (0 to 12) and the title the screens take
// from the message file's DailyLog list.
struct DailyLogType {
    int id = 0;
    QString title;

    static DailyLogType parse(const QJsonObject& object);
    // The types of a reply's list, in order; an entry without a whole number is left out.
    static QList<DailyLogType> parseList(const QJsonArray& list);
};

// A follow-up that a teacher appends to a published log.
struct DailyLogUpdate {
    int id = 0;  // 0 until its first save
    QString content;
    int teacherId = 0;
    QString teacherName;
    QString teacherImg;
    QString datetime;  // "YYYY-MM-DD HH:MM:SS"
    QString datetimeFormatted;
    bool isPublished = false;
    AttachmentList attachments;

    // From one element of a reply's, or of a stored, Updates list (the same keys); a stored
    // one has its texts un-escaped.
    static DailyLogUpdate parseJSON(const QJsonObject& object);
    static DailyLogUpdate parseDB(const QJsonObject& object);
    bool operator==(const DailyLogUpdate& o) const = default;
};

// One entry of a class's daily log, with its updates. A plain value.
struct DailyLog {
    int id = 0;  // 0 until its first save
    QString content;
    int type = 0;
    QString typeName;
    int teacherId = 0;
    QString teacherName;
    QString teacherImg;
    bool isPublished = false;
    QString datetime;  // posted, "YYYY-MM-DD HH:MM:SS"; empty or EMPTY_DATE_TIME: not chosen
    QString datetimeFormatted;
    QString lastUpdated;
    QString date;  // the day the row was cached for
    QList<int> classes;
    QStringList classesName;
    QList<int> tagged;  // teachers and children together
    QStringList taggedStudents;
    QStringList taggedTeachers;
    QList<DailyLogUpdate> updates;
    AttachmentList attachments;
    // The reply's lists as compact JSON text ("null" when missing or null): what the cache keeps.
    QString classesStr = QStringLiteral("null");
    QString taggedStr = QStringLiteral("null");
    QString updatesStr = QStringLiteral("null");
    QString attachmentsStr = QStringLiteral("null");

    // Only in memory, for the flow that writes it.
    bool isUpdate = false;   // an update of this log is written or edited
    int publishOrDraft = 1;  // 1 publish, 0 keep as draft
    bool notifyPrincipal = false;
    bool isNew = false;   // what the module base's held list reads
    quint32 writing = 0;  // names one new log's writing, so a late save finds it again

    static constexpr int CHILD_ROLE = 10;

    static DailyLog parseJSON(const QJsonObject& object);
    static DailyLog parseDB(const QVariantMap& row);

    // Whether the log's own text or one of its updates' holds the keyword, ignoring case.
    bool matches(const QString& keyword) const;
    bool operator==(const DailyLog& o) const = default;
};

Q_DECLARE_METATYPE(DailyLog)
Q_DECLARE_METATYPE(DailyLogType)
