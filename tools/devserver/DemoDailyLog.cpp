/*
 * Serves a day's log entries per class from a list of JSON objects in memory. seed fills the list
 * for today and yesterday, and answer routes each action: lists reads, while save, remove and the
 * attachment branch change the stored objects. Logs and updates are numbered by two counters, and
 * an update lives inside its log's "Updates" array. Saving, or removing an update, stamps the
 * log's "LastUpdate", which is how a later request for changes finds it. Stored entries name photo
 * files; addresses are put in only on the copies that go into a reply.
 */
#include "DemoDailyLog.h"

#include "ServerTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {
QJsonObject ok(QJsonObject extra = {})
{
    extra.insert(QStringLiteral("result"), 1);
    return extra;
}
QJsonObject refused(const QString& reason) { return {{QStringLiteral("result"), -1}, {QStringLiteral("reason"), reason}}; }

// The id must stay text: lists compares it through toString, which gives nothing for a JSON
// number.
const QJsonObject SUNFLOWER{{QStringLiteral("id"), QStringLiteral("12")},
                            {QStringLiteral("name"), QStringLiteral("Sunflower K1")}};
const QJsonObject CORNER{{QStringLiteral("id"), QStringLiteral("7")},
                         {QStringLiteral("name"), QStringLiteral("Children's Corner")}};

// The calls below pass role 2 for teachers and 10 for everyone else.
QJsonObject person(int id, const QString& name, int role)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("role"), role}};
}

// The photo file of a demo teacher, drawn by the demo data with the teacher's initials.
QString photoFile(int teacherId) { return QStringLiteral("dailylog_teacher_%1.png").arg(teacherId); }

// The stored file names of a log and of its updates as addresses the app loads.
QJsonObject withPhotoAddresses(QJsonObject log, const DemoDailyLog::MediaUrl& mediaUrl)
{
    // Reads the file name under the same key it writes, so it must run once per copy; a second
    // pass would treat an address as a file name.
    const auto address = [&](QJsonObject& o) {
        o.insert(QStringLiteral("TeacherImg"), mediaUrl(o.value(QStringLiteral("TeacherImg")).toString()));
    };
    address(log);
    // JSON arrays and objects are read out as copies, so each changed update is put back into the
    // array and the array back into the log.
    QJsonArray updates = log.value(QStringLiteral("Updates")).toArray();
    for (qsizetype i = 0; i < updates.size(); ++i) {
        QJsonObject o = updates.at(i).toObject();
        address(o);
        updates[i] = o;
    }
    log.insert(QStringLiteral("Updates"), updates);
    return log;
}

// 5 March 2020 at 09:04 gives "05 Mar 2020, 9:04 AM". Text in this form does not sort by time, so
// sorting uses the year-first field beside it.
QString formatted(const QDateTime& t) { return t.toString(QStringLiteral("dd MMM yyyy, h:mm AP")); }

// An update starts with null attachments; save puts an array in their place.
QJsonObject update(int id, const QString& content, int teacherId, const QString& teacher, const QDateTime& at, bool published)
{
    return {{QStringLiteral("DailyLogUpdateId"), id},
            {QStringLiteral("Content"), content},
            {QStringLiteral("TeacherId"), teacherId},
            {QStringLiteral("TeacherName"), teacher},
            {QStringLiteral("TeacherImg"), photoFile(teacherId)},
            {QStringLiteral("UpdatedDateTime"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("UpdatedDateTimeFormatted"), formatted(at)},
            {QStringLiteral("IsPublished"), published ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("Attachments"), QJsonValue::Null}};
}

// The type names of the app's own list, by type number.
QString typeName(int type)
{
    // The position is the type number, so a new name can only go at the end, and the list of types
    // in answer has to grow with it. 2 gives "Accident"; 13 and -1 give a null text.
    static const char* const names[] = {"No Incident",
                                        "Incident",
                                        "Accident",
                                        "Illness",
                                        "Leave",
                                        "Event",
                                        "Excursion",
                                        "School Closure",
                                        "Visitor",
                                        "Teacher Professional Day",
                                        "School Maintenance",
                                        "Outbreak",
                                        "Others"};
    return type >= 0 && type < int(std::size(names)) ? QString::fromLatin1(names[type]) : QString();
}

// "day" is taken from the posting time and is what lists filters on, so a log saved with another
// date moves to that day. "LastUpdate" starts as the posting time, which suits the seeded logs;
// save overwrites it.
QJsonObject log(int id, int type, const QString& content, const QDateTime& at, const QJsonArray& classes, bool published,
                int teacherId, const QString& teacher, const QJsonArray& tagged, const QJsonArray& updates = {})
{
    return {{QStringLiteral("DailyLogId"), id},
            {QStringLiteral("Content"), content},
            {QStringLiteral("Type"), type},
            {QStringLiteral("TypeName"), typeName(type)},
            {QStringLiteral("TeacherId"), teacherId},
            {QStringLiteral("TeacherName"), teacher},
            {QStringLiteral("TeacherImg"), photoFile(teacherId)},
            {QStringLiteral("IsPublished"), published ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("PostedDateTime"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("PostedDateTimeFormatted"), formatted(at)},
            {QStringLiteral("LastUpdate"), serverTimeText(at)},
            {QStringLiteral("Classes"), classes},
            {QStringLiteral("Tagged"), tagged},
            {QStringLiteral("Updates"), updates},
            {QStringLiteral("Attachments"), QJsonValue::Null},
            {QStringLiteral("day"), at.date().toString(QStringLiteral("yyyy-MM-dd"))}};
}

// One kind of log of the demo day: its type, a text that fits it, and the children it is about.
struct Entry {
    int type;
    const char* text;
    QList<int> children;
};

int intField(const HttpRequest& r, const char* name) { return r.field(QLatin1String(name)).toInt(); }
}  // namespace

QString DemoDailyLog::personName(int id) const
{
    // Teacher ids are checked first, so they win over a child with the same id. An id found in
    // neither place still gets a name: 99 gives "Child 99".
    if (id == 501)
        return QStringLiteral("Grace O'Neil");
    if (id == 502)
        return QStringLiteral("Mei Chen");
    if (id == 503)
        return QStringLiteral("陈老师");
    return children_.value(id, QStringLiteral("Child %1").arg(id));
}

void DemoDailyLog::seed(const QHash<int, QString>& children)
{
    // The children have to be in place before the logs are built, as personName looks up the
    // tagged names. The id counters are not reset, so a second seed numbers its logs on from the
    // first.
    children_ = children;
    logs_.clear();
    const QDate today = QDate::currentDate();
    // Each text says what its type says, and tags the children it names.
    const QList<Entry> sunflower{
        {0, "A calm morning: circle time, songs and outdoor play in the garden; everyone wore hats.", {}},
        {2, "Adam scraped his knee on the slide. Cleaned and plastered; parents told at pick-up.", {1201}},
        {3, "Zoe had a mild fever (37.9) after lunch and rested in the sick bay until her mother came.", {1202}},
        {8, "今天下午有家长来访，参观了教室。", {}},
        {10, "The aircon in room 2 was serviced during nap time.", {}},
        {5, "Fire drill at 10:30; all children out in four minutes.", {}},
        {1, "Bob and Chloé argued over the blocks; they talked it through and took turns.", {1203, 1204}},
        {4, "Chloé is on leave today for a family trip.", {1204}},
        {12, "The library books were changed; each child chose a new book to take home.", {}}};
    // The writing teacher comes first in "Tagged", followed by the children of the entry.
    const auto tagged = [this](int teacherId, const QList<int>& ids) {
        QJsonArray people{person(teacherId, personName(teacherId), 2)};
        for (int id : ids)
            people.append(person(id, personName(id), 10));
        return people;
    };
    // A busy day: 45 logs today in Sunflower K1, posted a few minutes apart from early morning.
    for (int i = 0; i < 45; ++i) {
        // Nine texts over 45 logs make five rounds: log 9 repeats the text of log 0.
        const Entry& e = sunflower.at(i % sunflower.size());
        // Ten minutes apart from 07:00: i = 1 gives 07:10, and i = 44 gives 26400 seconds, so
        // 14:20. The remainder would wrap to 07:00 at i = 84, which keeps the times before 21:00
        // on the same day if the count is raised.
        const QDateTime at(today, QTime(7, 0).addSecs(i * 600 % (14 * 3600)));
        // Logs 0, 9, 18, 27 and 36 are posted to both classes. As the texts also repeat every
        // nine, all five carry the first text.
        const QJsonArray classes = i % 9 == 0 ? QJsonArray{SUNFLOWER, CORNER} : QJsonArray{SUNFLOWER};
        // Every fifth log, from i = 2 on, is by teacher 502: nine of the 45.
        const int teacherId = i % 5 == 2 ? 502 : 501;
        QJsonArray updates;
        // Accidents and illnesses, where i % 9 is 1 or 2, get a published follow-up half an hour
        // after the log: ten logs in all.
        if (e.type == 2 || e.type == 3)
            updates = {update(nextUpdate_++, QStringLiteral("Parents called back: all fine."), 502, personName(502),
                              at.addSecs(1800), true)};
        // Logs 4, 14, 24, 34 and 44 are drafts, so both states occur in the day.
        logs_ << log(nextLog_++, e.type, QString::fromUtf8(e.text), at, classes, i % 10 != 4, teacherId, personName(teacherId),
                     tagged(teacherId, e.children), updates);
    }
    // A long one, to be opened in full.
    logs_ << log(nextLog_++, 6,
                 QStringLiteral("Class excursion planning: we walked the route to the park, checked the crossing, counted the "
                                "benches for snack time and agreed on two meeting points in case anyone gets separated."),
                 QDateTime(today, QTime(6, 45)), QJsonArray{SUNFLOWER}, true, 501, personName(501), tagged(501, {}));
    // Yesterday gets texts 1 to 4, at 09:15, 10:15, 11:15 and 12:15, without updates.
    for (int i = 0; i < 4; ++i) {
        const Entry& e = sunflower.at(i + 1);
        logs_ << log(nextLog_++, e.type, QString::fromUtf8(e.text), QDateTime(today.addDays(-1), QTime(9 + i, 15)),
                     QJsonArray{SUNFLOWER}, true, 501, personName(501), tagged(501, e.children));
    }
    const QList<Entry> corner{{0, "Sand play and a story in the reading corner; a quiet morning.", {}},
                              {2, "Ethan bumped his head on the table edge; a cold pack, no swelling.", {701}},
                              {5, "美玲和Priya在音乐课上表演了一首歌。", {702, 703}}};
    // Posted at 10:00, 11:00 and 12:00. With the five shared logs above, this class has eight
    // today.
    for (int i = 0; i < int(corner.size()); ++i) {
        const Entry& e = corner.at(i);
        logs_ << log(nextLog_++, e.type, QString::fromUtf8(e.text), QDateTime(today, QTime(10 + i, 0)), QJsonArray{CORNER}, true,
                     502, personName(502), tagged(502, e.children));
    }
}

// Pairs each photo file with the name it is drawn for. Both have to agree with photoFile and
// personName, since "TeacherImg" and the teacher list in answer refer to the same files.
QList<std::pair<QString, QString>> DemoDailyLog::pictures()
{
    return {{photoFile(501), QStringLiteral("Grace O'Neil")},
            {photoFile(502), QStringLiteral("Mei Chen")},
            {photoFile(503), QStringLiteral("陈老师")}};
}

std::optional<QJsonObject> DemoDailyLog::answer(const HttpRequest& r, const MediaUrl& mediaUrl)
{
    const QString action = r.action();
    if (action == QLatin1String("getDailyLogTypeListsAndTeachers")) {
        QJsonArray types;
        // These must be numbers typeName knows, 0 to 12; they are sent without their names.
        for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
            types.append(QJsonObject{{QStringLiteral("DailyLogTypeId"), t}});
        const QJsonArray teachers{QJsonObject{{QStringLiteral("id"), 501},
                                              {QStringLiteral("name"), QStringLiteral("Grace O'Neil")},
                                              {QStringLiteral("img"), mediaUrl(photoFile(501))}},
                                  QJsonObject{{QStringLiteral("id"), 502},
                                              {QStringLiteral("name"), QStringLiteral("Mei Chen")},
                                              {QStringLiteral("img"), mediaUrl(photoFile(502))}},
                                  QJsonObject{{QStringLiteral("id"), 503},
                                              {QStringLiteral("name"), QStringLiteral("陈老师")},
                                              {QStringLiteral("img"), mediaUrl(photoFile(503))}}};
        return ok(
            {{QStringLiteral("info"), QJsonObject{{QStringLiteral("types"), types}, {QStringLiteral("teachers"), teachers}}}});
    }
    // Both list actions select the same logs; the flag picks between a page of the day and just
    // the entries changed since a given time.
    if (action == QLatin1String("getDailyLogLists"))
        return lists(r, false, mediaUrl);
    if (action == QLatin1String("getDailyLogListsUpdate"))
        return lists(r, true, mediaUrl);
    if (action == QLatin1String("saveDailyLog"))
        return save(r);
    if (action == QLatin1String("deleteDailyLog"))
        return remove(r);
    if (action == QLatin1String("deleteDailyLogAttachment")) {
        const int media = intField(r, "mediaId");
        for (QJsonObject& l : logs_) {
            // A seeded log holds null here, which reads as an empty array. The array is a copy, so
            // the shortened one has to be inserted again.
            QJsonArray files = l.value(QStringLiteral("Attachments")).toArray();
            for (qsizetype i = 0; i < files.size(); ++i)
                if (files.at(i)[QStringLiteral("id")].toInt() == media) {
                    files.removeAt(i);
                    l.insert(QStringLiteral("Attachments"), files);
                    return ok();
                }
        }
        return refused(QStringLiteral("That attachment is not there."));
    }
    // Empty means the action is none of these, unlike a refusal, which is an answer.
    return std::nullopt;
}

QJsonObject DemoDailyLog::lists(const HttpRequest& r, bool changes, const MediaUrl& mediaUrl) const
{
    // Compared as text, not parsed, so it must have the form of the stored "day", such as
    // "2020-03-05".
    const QString day = r.field(QStringLiteral("date"));
    const QString classId = r.field(QStringLiteral("classId"));
    QList<QJsonObject> ofDay;
    for (const QJsonObject& l : logs_) {
        if (l.value(QStringLiteral("day")).toString() != day)
            continue;
        const QJsonArray classes = l.value(QStringLiteral("Classes")).toArray();
        if (std::any_of(classes.begin(), classes.end(),
                        [&](const QJsonValue& c) { return c[QStringLiteral("id")].toString() == classId; }))
            ofDay << l;
    }
    // Newest first. Year-first times of fixed width compare as text just as they do in time.
    std::sort(ofDay.begin(), ofDay.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("PostedDateTime")).toString() > b.value(QStringLiteral("PostedDateTime")).toString();
    });
    QStringList ids;
    // Taken before paging, so the ids cover the class's whole day in both modes. A client can thus
    // see that a log it holds is gone, which the changed entries alone would not show.
    for (const QJsonObject& l : ofDay)
        ids << QString::number(l.value(QStringLiteral("DailyLogId")).toInt());
    QJsonArray page;
    if (changes) {
        // The comparison is on text and strict: a log stamped with exactly this time is not sent.
        // The client has to send the time in the form serverTimeText gives.
        const QString since = r.field(QStringLiteral("lastUpdate"));
        for (const QJsonObject& l : ofDay)
            if (l.value(QStringLiteral("LastUpdate")).toString() > since)
                page.append(withPhotoAddresses(l, mediaUrl));
    } else {
        // With 46 logs, offset 40 and limit 20 give the six at positions 40 to 45. A limit of 0 is
        // raised to 1 and one of 500 lowered to 100; an offset past the end gives an empty page.
        const int offset = std::max(0, intField(r, "offset"));
        const int limit = std::clamp(intField(r, "limit"), 1, 100);
        for (qsizetype i = offset; i < ofDay.size() && i < offset + limit; ++i)
            page.append(withPhotoAddresses(ofDay.at(i), mediaUrl));
    }
    return ok({{QStringLiteral("lists"), page}, {QStringLiteral("dailyLogIds"), ids.join(QLatin1Char(','))}});
}

QJsonObject DemoDailyLog::save(const HttpRequest& r)
{
    const int id = intField(r, "id");
    const bool isUpdate = r.field(QStringLiteral("isUpdate")) == QLatin1String("true");
    const QString content = r.field(QStringLiteral("content"));
    const QDateTime at = QDateTime::fromString(r.field(QStringLiteral("datetime")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Checked before anything is stored, so a refusal leaves the logs as they were.
    if (!at.isValid())
        return refused(QStringLiteral("Please choose the date and time."));
    const bool published = r.field(QStringLiteral("publishOrDraft")) == QLatin1String("1");
    // Text that is not a JSON array gives no attachments. Two keys change on the way in: "mediaId"
    // becomes "id", which deleteDailyLogAttachment searches by, and "fileName" becomes "filename".
    const QJsonArray files = QJsonDocument::fromJson(r.field(QStringLiteral("attachments")).toUtf8()).array();
    QJsonArray attachments;
    for (const QJsonValue& f : files)
        attachments.append(QJsonObject{{QStringLiteral("id"), f[QStringLiteral("mediaId")]},
                                       {QStringLiteral("fileTitle"), f[QStringLiteral("fileTitle")]},
                                       {QStringLiteral("filename"), f[QStringLiteral("fileName")]},
                                       {QStringLiteral("url"), f[QStringLiteral("url")]},
                                       {QStringLiteral("fileType"), f[QStringLiteral("fileType")]}});
    const QString now = serverTimeText();
    if (isUpdate) {
        for (QJsonObject& l : logs_) {
            if (l.value(QStringLiteral("DailyLogId")).toInt() != id)
                continue;
            QJsonArray updates = l.value(QStringLiteral("Updates")).toArray();
            // Here id names the log and updateId the entry inside it. An updateId of 0 takes the
            // next number; one already in the log replaces that entry in place, and one that is
            // not there is appended under the number sent.
            int updateId = intField(r, "updateId");
            QJsonObject u =
                update(updateId > 0 ? updateId : nextUpdate_++, content, 501, QStringLiteral("Grace O'Neil"), at, published);
            u.insert(QStringLiteral("Attachments"), attachments);
            bool replaced = false;
            for (qsizetype i = 0; i < updates.size(); ++i)
                if (updates.at(i)[QStringLiteral("DailyLogUpdateId")].toInt() ==
                    u.value(QStringLiteral("DailyLogUpdateId")).toInt()) {
                    updates[i] = u;
                    replaced = true;
                }
            if (!replaced)
                updates.append(u);
            l.insert(QStringLiteral("Updates"), updates);
            // The posting time does not change with an update, so without this stamp a request for
            // changes would miss it.
            l.insert(QStringLiteral("LastUpdate"), now);
            return ok(
                {{QStringLiteral("DailyLogId"), id}, {QStringLiteral("UpdatedId"), u.value(QStringLiteral("DailyLogUpdateId"))}});
        }
        return refused(QStringLiteral("That log is not there any more."));
    }
    QJsonArray classes;
    // The field is a JSON array of numbers, such as [12,7]; the ids become text to fit the
    // comparison in lists. Ids other than 12 and 7 are all named "Class".
    for (const QJsonValue& c : QJsonDocument::fromJson(r.field(QStringLiteral("classes")).toUtf8()).array())
        classes.append(c.toInt() == 7 ? CORNER
                                      : QJsonObject{{QStringLiteral("id"), QString::number(c.toInt())},
                                                    {QStringLiteral("name"), c.toInt() == 12 ? QStringLiteral("Sunflower K1")
                                                                                             : QStringLiteral("Class")}});
    QJsonArray tagged;
    for (const QJsonValue& t : QJsonDocument::fromJson(r.field(QStringLiteral("tagged")).toUtf8()).array()) {
        const int pid = t.toInt();
        tagged.append(person(pid, personName(pid), pid == 501 || pid == 502 || pid == 503 ? 2 : 10));
    }
    // An id above 0 keeps its number; otherwise the next one is taken. The object is built anew,
    // so text, type, classes and tags come from the request and the teacher becomes 501.
    QJsonObject made =
        log(id > 0 ? id : nextLog_++, intField(r, "type"), content, at, classes, published, 501, personName(501), tagged);
    made.insert(QStringLiteral("Attachments"), attachments);
    // Replaces the posting time that log put here, so a log dated earlier than the client's last
    // request still counts as changed.
    made.insert(QStringLiteral("LastUpdate"), now);
    for (QJsonObject& l : logs_)
        if (l.value(QStringLiteral("DailyLogId")).toInt() == made.value(QStringLiteral("DailyLogId")).toInt()) {
            // The rebuilt log starts without updates, so the stored ones are carried over before
            // it is overwritten. Attachments are not: the list just sent replaces them.
            made.insert(QStringLiteral("Updates"), l.value(QStringLiteral("Updates")));
            l = made;
            return ok(
                {{QStringLiteral("DailyLogId"), made.value(QStringLiteral("DailyLogId"))}, {QStringLiteral("UpdatedId"), 0}});
        }
    // Reached by a new log, and also by an id that no stored log has, which is then stored under
    // that id.
    logs_ << made;
    return ok({{QStringLiteral("DailyLogId"), made.value(QStringLiteral("DailyLogId"))}, {QStringLiteral("UpdatedId"), 0}});
}

QJsonObject DemoDailyLog::remove(const HttpRequest& r)
{
    // Names an update when isUpdate is "true" and a log otherwise.
    const int id = intField(r, "id");
    if (r.field(QStringLiteral("isUpdate")) == QLatin1String("true")) {
        // The request does not say which log the update belongs to, so all of them are searched
        // until the first match.
        for (QJsonObject& l : logs_) {
            QJsonArray updates = l.value(QStringLiteral("Updates")).toArray();
            for (qsizetype i = 0; i < updates.size(); ++i)
                if (updates.at(i)[QStringLiteral("DailyLogUpdateId")].toInt() == id) {
                    updates.removeAt(i);
                    l.insert(QStringLiteral("Updates"), updates);
                    // The log itself stays, so it has to count as changed for a client to learn
                    // that the update is gone.
                    l.insert(QStringLiteral("LastUpdate"), serverTimeText());
                    return ok();
                }
        }
        return refused(QStringLiteral("That update is not there any more."));
    }
    const qsizetype before = logs_.size();
    // The log's updates live inside it and go with it; the size before and after tells whether any
    // log matched.
    logs_.removeIf([id](const QJsonObject& l) { return l.value(QStringLiteral("DailyLogId")).toInt() == id; });
    return logs_.size() < before ? ok() : refused(QStringLiteral("That log is not there any more."));
}
