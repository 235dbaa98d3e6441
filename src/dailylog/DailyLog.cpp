/*
 * Turns a daily log into a plain value from two sources: a server reply's JSON object and a row of
 * the local cache. Both paths go through the same helpers, whose stored flag says whether names
 * and texts still need un-escaping. From a reply, each list is parsed into members and also kept
 * as compact JSON text; from a row, the kept text is the source of the parsed lists. Reading a row
 * also sorts the updates, while a reply's order is left alone.
 */
#include "dailylog/DailyLog.h"

#include "core/database/DbManagerBase.h"
#include "core/net/ReplyFields.h"
#include "core/util/Manager.h"

#include <QJsonDocument>

#include <algorithm>

namespace {
QString text(const QJsonObject& o, const char* key) { return ReplyFields::text(o.value(QLatin1String(key))); }
// A value that ReplyFields::integer() does not accept becomes 0, so for an id it reads like an
// item that was never saved.
int number(const QJsonObject& o, const char* key) { return ReplyFields::integer(o.value(QLatin1String(key))).value_or(0); }

// Gives the text kept for one list of a reply. A missing key and a JSON null become the word null,
// and so does a plain string or number; an empty list stays "[]". arrayOf() turns both forms back
// into no entries.
QString compact(const QJsonValue& v)
{
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return QStringLiteral("null");
}

// A stored text: one apostrophe again for each doubled one; in a content also the typographic
// single quotes as plain apostrophes.
QString unescaped(const QString& s, bool isContent = false)
{
    QString out = DbManagerBase::stripSlashes(s);
    // The quotes are replaced after the un-escaping. The other way round, two typographic quotes
    // side by side would become a doubled apostrophe and shrink to one.
    if (isContent) {
        out.replace(QChar(0x2018), QLatin1Char('\''));
        out.replace(QChar(0x2019), QLatin1Char('\''));
    }
    return out;
}

QJsonArray arrayOf(const QString& stored)
{
    if (stored.isEmpty() || stored == QLatin1String("null"))
        return {};
    // Text that does not parse, or whose top level is not an array, gives an empty array here, so
    // a damaged column costs its entries and not the whole log.
    return QJsonDocument::fromJson(stored.toUtf8()).array();
}

// classes and classesName grow together, so one index names the same class in both. An entry
// without a usable id is skipped in both; one without a name still adds its text.
void takeClasses(DailyLog& log, const QJsonArray& list, bool stored)
{
    for (const QJsonValue& v : list) {
        const QJsonObject c = v.toObject();
        const std::optional<int> id = ReplyFields::integer(c.value(QStringLiteral("id")));
        if (!id)
            continue;
        log.classes << *id;
        const QString name = ReplyFields::text(c.value(QStringLiteral("name")));
        log.classesName << (stored ? unescaped(name) : name);
    }
}

// tagged takes the ids in list order, but the names are split by role, so an index in tagged does
// not fit the name lists. Roles 10, 3, 10 give three ids, two student names and one teacher name;
// a missing role counts as 0 and lands with the teachers.
void takeTagged(DailyLog& log, const QJsonArray& list, bool stored)
{
    for (const QJsonValue& v : list) {
        const QJsonObject t = v.toObject();
        const std::optional<int> id = ReplyFields::integer(t.value(QStringLiteral("id")));
        if (!id)
            continue;
        log.tagged << *id;
        QString name = ReplyFields::text(t.value(QStringLiteral("name")));
        if (stored)
            name = unescaped(name);
        if (ReplyFields::integer(t.value(QStringLiteral("role"))).value_or(0) == DailyLog::CHILD_ROLE)
            log.taggedStudents << name;
        else
            log.taggedTeachers << name;
    }
}

DailyLogUpdate updateOf(const QJsonObject& o, bool stored)
{
    DailyLogUpdate u;
    u.id = number(o, "DailyLogUpdateId");
    u.content = text(o, "Content");
    u.teacherId = number(o, "TeacherId");
    u.teacherName = text(o, "TeacherName");
    u.teacherImg = text(o, "TeacherImg");
    u.datetime = text(o, "UpdatedDateTime");
    u.datetimeFormatted = text(o, "UpdatedDateTimeFormatted");
    u.isPublished = Manager::toBoolean(o.value(QStringLiteral("IsPublished")));
    u.attachments = Attachment::parseList(o.value(QStringLiteral("Attachments")).toArray());
    // The kept JSON was parsed with its apostrophes still doubled, so each text is un-escaped on
    // its own here.
    if (stored) {
        u.content = unescaped(u.content, true);
        u.teacherName = unescaped(u.teacherName);
        u.datetimeFormatted = unescaped(u.datetimeFormatted);
        for (Attachment& a : u.attachments)
            a.title = unescaped(a.title);
    }
    return u;
}
}  // namespace

DailyLogType DailyLogType::parse(const QJsonObject& object)
{
    DailyLogType t;
    t.id = number(object, "DailyLogTypeId");
    return t;
}

QList<DailyLogType> DailyLogType::parseList(const QJsonArray& list)
{
    QList<DailyLogType> out;
    // Type 0 is valid, so only a negative or unreadable number drops an entry, where parse() would
    // turn an unreadable one into 0. The title stays empty.
    for (const QJsonValue& v : list)
        if (const auto id = ReplyFields::integer(v.toObject().value(QStringLiteral("DailyLogTypeId"))); id && *id >= 0)
            out << DailyLogType{*id, QString()};
    return out;
}

DailyLogUpdate DailyLogUpdate::parseJSON(const QJsonObject& object) { return updateOf(object, false); }
DailyLogUpdate DailyLogUpdate::parseDB(const QJsonObject& object) { return updateOf(object, true); }

DailyLog DailyLog::parseJSON(const QJsonObject& o)
{
    DailyLog log;
    log.id = number(o, "DailyLogId");
    log.content = text(o, "Content");
    log.type = number(o, "Type");
    log.typeName = text(o, "TypeName");
    log.teacherId = number(o, "TeacherId");
    log.teacherName = text(o, "TeacherName");
    log.teacherImg = text(o, "TeacherImg");
    log.isPublished = Manager::toBoolean(o.value(QStringLiteral("IsPublished")));
    log.datetime = text(o, "PostedDateTime");
    log.datetimeFormatted = text(o, "PostedDateTimeFormatted");
    log.lastUpdated = text(o, "LastUpdate");
    // Made from the raw values and not from the parsed lists, so entries skipped below and keys
    // not read here stay in the text.
    log.classesStr = compact(o.value(QStringLiteral("Classes")));
    log.taggedStr = compact(o.value(QStringLiteral("Tagged")));
    log.updatesStr = compact(o.value(QStringLiteral("Updates")));
    log.attachmentsStr = compact(o.value(QStringLiteral("Attachments")));
    takeClasses(log, o.value(QStringLiteral("Classes")).toArray(), false);
    takeTagged(log, o.value(QStringLiteral("Tagged")).toArray(), false);
    for (const QJsonValue& v : o.value(QStringLiteral("Updates")).toArray())
        if (v.isObject())
            log.updates << DailyLogUpdate::parseJSON(v.toObject());
    log.attachments = Attachment::parseList(o.value(QStringLiteral("Attachments")).toArray());
    return log;
}

DailyLog DailyLog::parseDB(const QVariantMap& row)
{
    // A column missing from the row gives an empty text here, and 0 for the numbers.
    const auto s = [&row](const char* key) { return row.value(QLatin1String(key)).toString(); };
    DailyLog log;
    log.id = row.value(QStringLiteral("id")).toInt();
    log.content = unescaped(s("content"), true);
    log.type = row.value(QStringLiteral("type")).toInt();
    log.typeName = unescaped(s("typeName"));
    log.teacherId = row.value(QStringLiteral("teacherId")).toInt();
    log.teacherName = unescaped(s("teacherName"));
    log.teacherImg = unescaped(s("teacherImg"));
    log.isPublished = row.value(QStringLiteral("isPublished")).toInt() == 1;
    log.datetime = unescaped(s("postedDateTime"));
    log.datetimeFormatted = unescaped(s("postedDateTimeFormatted"));
    log.lastUpdated = unescaped(s("lastUpdated"));
    log.date = s("date");
    // The JSON texts are kept as stored (doubled), so that writing them again keeps one form.
    log.classesStr = s("classes");
    log.taggedStr = s("tagged");
    log.updatesStr = s("updates");
    log.attachmentsStr = s("attachments");
    takeClasses(log, arrayOf(log.classesStr), true);
    takeTagged(log, arrayOf(log.taggedStr), true);
    for (const QJsonValue& v : arrayOf(log.updatesStr))
        if (v.isObject())
            log.updates << DailyLogUpdate::parseDB(v.toObject());
    // Highest id first: 3, 9, 5 becomes 9, 5, 3, and equal ids keep their stored order. An index
    // into updates therefore follows this order and not the one in updatesStr.
    std::stable_sort(log.updates.begin(), log.updates.end(),
                     [](const DailyLogUpdate& a, const DailyLogUpdate& b) { return a.id > b.id; });
    log.attachments = Attachment::parseList(arrayOf(log.attachmentsStr));
    for (Attachment& a : log.attachments)
        a.title = unescaped(a.title);
    return log;
}

bool DailyLog::matches(const QString& keyword) const
{
    // An empty keyword matches, since contains() finds it in any text.
    if (content.contains(keyword, Qt::CaseInsensitive))
        return true;
    return std::any_of(updates.cbegin(), updates.cend(),
                       [&keyword](const DailyLogUpdate& u) { return u.content.contains(keyword, Qt::CaseInsensitive); });
}
