/*
 * Answers attendance requests from a list of logs held in memory. load fills that list from the
 * fixture and keeps the classes; answer then routes an action to a read, which builds its reply
 * from the logs on the spot, or to saveLogs or deleteLog, which change the list. No status is
 * stored on a child: record works it out from the last matching log, so a saved or deleted log
 * shows in the next reply. Logs and requests meet on the day text that dayKey makes. load has to
 * run first, since the child lookups go through classes_.
 */
#include "DemoAttendance.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QTime>

namespace {

// Gives a text such as "05 March 2020", in English whatever the machine's language. Stored logs
// are compared with it as text, and a date sent with a log is stored as it came, so it matches
// only when it has this same form.
QString dayKey(const QDate& day) { return QLocale::c().toString(day, QStringLiteral("dd MMMM yyyy")); }

// "Thu Mar 5 09:04:07 GMT+0800 2020", the form the app sends; today for anything else.
QDate requestDay(const QString& text)
{
    // The example splits into six parts, and parts 1, 2 and 5 give "Mar 5 2020". The clock time
    // and the offset are dropped, so the day is the one the sender named, with no shift to the
    // server's time zone.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 6) {
        const QDate d = QLocale::c().toDate(parts[1] + QLatin1Char(' ') + parts[2] + QLatin1Char(' ') + parts[5],
                                            QStringLiteral("MMM d yyyy"));
        if (d.isValid())
            return d;
    }
    return QDate::currentDate();
}

int number(const QJsonValue& v)
{
    // Accepts a JSON number or text: 12 and " 12 " both give 12. Text that is no number, null and
    // a missing value give 0, which saveLogs rejects as a child id.
    if (v.isDouble())
        return v.toInt();
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Wraps the form text in a JSON value so that the rules of number hold for it too.
int intField(const HttpRequest& r, const QString& name) { return number(QJsonValue(r.field(name))); }

QJsonObject failure(const QString& reason) { return {{QStringLiteral("result"), -1}, {QStringLiteral("reason"), reason}}; }

QJsonObject success(QJsonObject extra = {})
{
    // Inserted last, so it replaces a "result" already in extra.
    extra.insert(QStringLiteral("result"), 1);
    return extra;
}

}  // namespace

std::optional<QString> DemoAttendance::load(const QString& folder, const QList<Class>& classes)
{
    // Kept before the file is read, so the child lookups have their classes even when load goes on
    // to report an error.
    classes_ = classes;
    QFile f(QDir(folder).filePath(QStringLiteral("attendance.json")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read attendance.json: %1").arg(f.errorString());
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject())
        return QStringLiteral("attendance.json is not a JSON object");
    const QJsonObject teacher = doc.object().value(QStringLiteral("teacher")).toObject();
    const QString today = dayKey(QDate::currentDate());
    // A missing "logs" reads as an empty array, which means no logs and no error.
    for (const QJsonValue& v : doc.object().value(QStringLiteral("logs")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString time = o.value(QStringLiteral("time")).toString();
        // The status is copied as the JSON value it is. latest reads it with toString, so the
        // fixture has to hold it as text: a number would read as null, as if there were no log.
        // For the session, 12:59 has hour 12 and falls in 1, 13:00 falls in 2, and a time that
        // does not parse has hour -1 and so falls in 1.
        QJsonObject log{{QStringLiteral("logid"), nextLogId_++},
                        {QStringLiteral("childId"), number(o.value(QStringLiteral("childId")))},
                        {QStringLiteral("action"), o.value(QStringLiteral("action"))},
                        {QStringLiteral("status"), o.value(QStringLiteral("status"))},
                        {QStringLiteral("time"), time},
                        {QStringLiteral("session"), QTime::fromString(time, QStringLiteral("HH:mm")).hour() <= 12 ? 1 : 2},
                        {QStringLiteral("teacherId"), teacher.value(QStringLiteral("id"))},
                        {QStringLiteral("teacherName"), teacher.value(QStringLiteral("name"))},
                        {QStringLiteral("date"), today},
                        {QStringLiteral("datetime"),
                         QDate::currentDate().toString(Qt::ISODate) + QLatin1Char(' ') + time + QStringLiteral(":00")},
                        {QStringLiteral("referenceCode"), QString()}};
        logs_.append(log);
    }
    return std::nullopt;
}

std::optional<QJsonObject> DemoAttendance::answer(const HttpRequest& r, const std::function<QString(const QString&)>& mediaUrl)
{
    const QString action = r.action();
    if (action == QLatin1String("getAttendances"))
        return dayList(r, mediaUrl);
    if (action == QLatin1String("getChildAttendanceStatus"))
        return childStatus(r, mediaUrl);
    if (action == QLatin1String("saveLogItems"))
        return saveLogs(r);
    // The two actions share one path: either removes the log from the list.
    if (action == QLatin1String("deleteStatusLog") || action == QLatin1String("tempDeleteStatusLog"))
        return deleteLog(r);
    return std::nullopt;
}

// The pointer leads into classes_, so it holds only until that list is changed. For a child in
// several classes it is the entry of the first; null means the id is in none.
const DemoAttendance::Child* DemoAttendance::findChild(int childId) const
{
    for (const Class& c : classes_)
        for (const Child& child : c.children)
            if (child.id == childId)
                return &child;
    return nullptr;
}

// A child in classes 12 and 7 gives "|12|,|7|", in the order of classes_.
QString DemoAttendance::classIdsOf(int childId) const
{
    QStringList ids;
    for (const Class& c : classes_)
        for (const Child& child : c.children)
            if (child.id == childId)
                ids.append(QStringLiteral("|%1|").arg(c.id));
    return ids.join(QLatin1Char(','));
}

QJsonArray DemoAttendance::logsOf(int childId, const QString& day) const
{
    QJsonArray out;
    for (const QJsonObject& log : logs_)
        if (log.value(QStringLiteral("childId")).toInt() == childId && log.value(QStringLiteral("date")).toString() == day)
            out.append(log);
    return out;
}

// Walks all the logs without stopping at a match, so the one stored last wins, whatever its "time"
// says: "1" stored first and "2" after it give "2", even if the second carries an earlier time.
// Callers test the result with isNull to tell "no log" from a logged status.
QString DemoAttendance::latest(int childId, const QString& day, const QString& action) const
{
    QString value;
    bool found = false;
    for (const QJsonObject& log : logs_)
        if (log.value(QStringLiteral("childId")).toInt() == childId && log.value(QStringLiteral("date")).toString() == day &&
            log.value(QStringLiteral("action")).toString() == action) {
            value = log.value(QStringLiteral("status")).toString();
            found = true;
        }
    return found ? value : QString();
}

int DemoAttendance::mode(int childId) const
{
    const QString m = latest(childId, dayKey(QDate::currentDate()), QStringLiteral("mode"));
    // -1 stands for no mode log today; a status that is not a number gives 0.
    return m.isNull() ? -1 : m.toInt();
}

QJsonObject DemoAttendance::record(const Child& child, const QString& day,
                                   const std::function<QString(const QString&)>& mediaUrl) const
{
    const QString m = latest(child.id, day, QStringLiteral("mode"));
    const QString temp = latest(child.id, day, QStringLiteral("tempcheck"));
    const QString visual = latest(child.id, day, QStringLiteral("visualcheck"));
    QJsonArray items;
    // The status of a visual check is itself JSON text, an array of objects from value to title:
    // [{"3":"Rash"}] becomes one item with title "Rash", value "3" and checked 1. Text that is not
    // an array gives no items.
    for (const QJsonValue& v : QJsonDocument::fromJson(visual.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            items.append(QJsonObject{
                {QStringLiteral("title"), it.value()}, {QStringLiteral("value"), it.key()}, {QStringLiteral("checked"), 1}});
    }
    // The temperature and the visual check flag go out as text, with "0" for none logged, while
    // the attendance is a number with -1 for none.
    return {{QStringLiteral("id"), child.id},
            {QStringLiteral("childId"), child.id},
            {QStringLiteral("childName"), child.name},
            {QStringLiteral("img"), mediaUrl(child.photo)},
            {QStringLiteral("attendance"), m.isNull() ? -1 : m.toInt()},
            {QStringLiteral("VisualCheck"), visual.isNull() ? QStringLiteral("0") : QStringLiteral("1")},
            {QStringLiteral("Temperature"), temp.isNull() ? QStringLiteral("0") : temp},
            {QStringLiteral("stuSession"), 1},
            {QStringLiteral("lastUpdated"), QString()},
            {QStringLiteral("Remark"), latest(child.id, day, QStringLiteral("remarks"))},
            {QStringLiteral("classIds"), classIdsOf(child.id)},
            {QStringLiteral("cardNumber"), QString::number(child.id)},
            {QStringLiteral("VisualCheckItems"),
             items.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact))}};
}

QJsonObject DemoAttendance::dayList(const HttpRequest& r, const std::function<QString(const QString&)>& mediaUrl) const
{
    const QString day = dayKey(requestDay(r.field(QStringLiteral("date"))));
    QList<int> asked;
    for (const QString& id : r.field(QStringLiteral("classIds")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        asked.append(id.trimmed().toInt());
    QJsonArray list;
    QJsonArray logs;
    // A child in two of the asked classes must be listed once and have its logs sent once. With
    // child 5 in classes 7 and 12 and "7,12" asked, the second class skips it.
    QList<int> seen;
    // Goes through classes_ rather than the asked ids, so the reply follows the loaded order and
    // an id asked twice adds nothing.
    for (const Class& c : classes_) {
        if (!asked.contains(c.id))
            continue;
        for (const Child& child : c.children) {
            if (seen.contains(child.id))
                continue;
            seen.append(child.id);
            list.append(record(child, day, mediaUrl));
            for (const QJsonValue& log : logsOf(child.id, day))
                logs.append(log);
        }
    }
    // Nothing was listed: no asked id matched, or the matching classes have no children.
    if (seen.isEmpty())
        return failure(QStringLiteral("Class not found."));
    return success({{QStringLiteral("attendanceList"), list}, {QStringLiteral("logs"), logs}, {QStringLiteral("date"), day}});
}

QJsonObject DemoAttendance::childStatus(const HttpRequest& r, const std::function<QString(const QString&)>& mediaUrl) const
{
    const Child* child = findChild(intField(r, QStringLiteral("childId")));
    if (!child)
        return failure(QStringLiteral("Child not found."));
    const QString day = dayKey(requestDay(r.field(QStringLiteral("date"))));
    return success({{QStringLiteral("attendance"), QJsonObject{{QStringLiteral("childInfo"), record(*child, day, mediaUrl)},
                                                               {QStringLiteral("logs"), logsOf(child->id, day)}}},
                    {QStringLiteral("date"), day}});
}

QJsonObject DemoAttendance::saveLogs(const HttpRequest& r)
{
    const QJsonDocument doc = QJsonDocument::fromJson(r.field(QStringLiteral("logItems")).toUtf8());
    if (!doc.isArray())
        return failure(QStringLiteral("No attendance logs were sent."));
    QJsonArray items;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject sent = v.toObject();
        const int child = number(sent.value(QStringLiteral("childId")));
        const QString action = sent.value(QStringLiteral("action")).toString();
        const QString code = sent.value(QStringLiteral("referenceCode")).toString();
        // Such an entry is left out of both the store and the reply while the rest of the batch
        // goes on, so the reply can hold fewer items than were sent.
        if (child <= 0 || action.isEmpty())
            continue;
        QJsonObject item;
        // Just these keys are taken over. A key that was not sent gives an undefined value, and
        // inserting that leaves the key out.
        for (const char* key : {"time", "action", "session", "teacherId", "teacherName", "childId", "date", "referenceCode",
                                "datetime", "authWithId", "authWith", "authWithImage"})
            item.insert(QLatin1String(key), sent.value(QLatin1String(key)));
        // Without a date the log would match no day, as the readers compare this field with the
        // day's text.
        if (item.value(QStringLiteral("date")).toString().isEmpty())
            item.insert(QStringLiteral("date"), dayKey(QDate::currentDate()));
        // The value arrives as "remark" but is stored as "status", the field latest reads.
        item.insert(QStringLiteral("status"), sent.value(QStringLiteral("remark")));
        // With the next id at 5, an entry with code "a" is stored as 5. The same code again, in
        // this batch or a later one, is answered with 5 and not stored, so its content appears in
        // that reply only. With de-duplication off the second is stored as 6, and the code then
        // points to 6. An entry without a code gets a new id each time.
        if (deduplicate_ && !code.isEmpty() && byCode_.contains(code)) {
            item.insert(QStringLiteral("logid"), byCode_.value(code));  // already held: the same id again
        } else {
            item.insert(QStringLiteral("logid"), nextLogId_);
            if (!code.isEmpty())
                byCode_.insert(code, nextLogId_);
            ++nextLogId_;
            logs_.append(item);
        }
        items.append(item);
    }
    return success({{QStringLiteral("items"), items}});
}

QJsonObject DemoAttendance::deleteLog(const HttpRequest& r)
{
    // Log ids start at 1, so the 0 that unreadable text gives finds no log.
    const int id = intField(r, QStringLiteral("logId"));
    const bool related = r.field(QStringLiteral("isDeleteOtherRelatedIfPresent")) == QLatin1String("true");
    for (qsizetype i = 0; i < logs_.size(); ++i) {
        const QJsonObject log = logs_.at(i);
        if (log.value(QStringLiteral("logid")).toInt() != id)
            continue;
        // A check-in is a mode log with status "1". Deleting one with the related flag clears all
        // the child's logs of that day, temperature and remarks included; any other log, or a
        // check-in without the flag, goes alone.
        const bool checkIn = log.value(QStringLiteral("action")).toString() == QLatin1String("mode") &&
                             log.value(QStringLiteral("status")).toString() == QLatin1String("1");
        if (checkIn && related) {
            const int child = log.value(QStringLiteral("childId")).toInt();
            const QString day = log.value(QStringLiteral("date")).toString();
            logs_.removeIf([&](const QJsonObject& l) {
                return l.value(QStringLiteral("childId")).toInt() == child && l.value(QStringLiteral("date")).toString() == day;
            });
        } else {
            logs_.removeAt(i);
        }
        // The removal has shifted the list, so i no longer names the next log and the loop must
        // not go on.
        return success();
    }
    return failure(QStringLiteral("That log no longer exists."));
}
