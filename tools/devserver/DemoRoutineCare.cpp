#include "DemoRoutineCare.h"

#include "ServerTime.h"

#include <QJsonDocument>
#include <QSet>

namespace {
QJsonObject ok(const QJsonObject& extra = {})
{
    QJsonObject o = extra;
    o.insert(QStringLiteral("result"), 1);
    return o;
}
QJsonObject refused(const QString& reason) { return {{"result", -1}, {"reason", reason}}; }
}  // namespace

QJsonObject DemoRoutineCare::add(int childId, const QString& type, const QString& time, const QString& remarks, int userId,
                                 const QString& userName, const QDate& day, const QJsonObject& more)
{
    QJsonObject r{{"id", nextId_++},
                  {"childId", childId},
                  {"userId", userId},
                  {"usersName", userName},
                  {"type", type},
                  {"menu", ""},
                  {"meals", ""},
                  {"consumption", ""},
                  {"remarks", remarks},
                  {"time", time},
                  {"timeTo", ""},
                  {"thumbUrl", ""},
                  {"imageUrl", ""},
                  {"createdDate", dayText(day)},
                  {"lastUpdated", dayText(day) + QLatin1Char(' ') + time}};
    for (auto it = more.begin(); it != more.end(); ++it)
        r.insert(it.key(), it.value());
    records_.append(r);
    return r;
}

void DemoRoutineCare::seed(int teacherId, const QString& teacherName, const QList<std::pair<int, QString>>& children,
                           const QDate& today)
{
    restart(teacherId, teacherName);
    int n = 0;
    for (const auto& [child, name] : children) {
        const QString family = name.section(QLatin1Char(' '), 0, 0) + QStringLiteral("'s mum");
        for (int back = 2; back >= 0; --back) {
            const QDate day = today.addDays(-back);
            add(child, QStringLiteral("feeding"), QStringLiteral("08:30:00"), QString(), teacherId, teacherName, day,
                {{"menu", QStringLiteral("week%1").arg((day.day() - 1) / 7 + 1 > 4 ? 4 : (day.day() - 1) / 7 + 1)},
                 {"meals", "breakfast"},
                 {"consumption", back == 1 ? "partially consumed" : "fully consumed"}});
            add(child, QStringLiteral("feeding"), QStringLiteral("11:00:00"), QStringLiteral("Asked for more rice"), teacherId,
                teacherName, day,
                {{"menu", "week2"},
                 {"meals", "lunch"},
                 {"consumption", "fully consumed"},
                 {"thumbUrl", n == 0 ? "routine_lunch.png" : ""},
                 {"imageUrl", n == 0 ? "routine_lunch.png" : ""}});
            add(child, QStringLiteral("napping"), QStringLiteral("12:30:00"), QString(), teacherId, teacherName, day,
                {{"timeTo", "14:00:00"}});
            add(child, QStringLiteral("diapering"), QStringLiteral("14:15:00"), QStringLiteral("All fine"), teacherId,
                teacherName, day);
            add(child, QStringLiteral("feeding"), QStringLiteral("16:00:00"), QString(), teacherId, teacherName, day,
                {{"menu", "week2"}, {"meals", "milk"}, {"consumption", "120"}});
        }
        // Families' notes of today (written from the child's own account), unread for the teacher.
        if (n % 2 == 0)
            add(child, QStringLiteral("notes"), QStringLiteral("07:45:00"),
                n == 0 ? QStringLiteral("Slept late last night, may be tired. Please call me if she's fussy.")
                       : QStringLiteral("Has a little cough; medicine is in the bag <blue pouch>."),
                child, family, today);
        add(child, QStringLiteral("notes"), QStringLiteral("15:30:00"), QStringLiteral("Painted a sunflower today!"), teacherId,
            teacherName, today.addDays(-1));
        ++n;
    }
}

QJsonArray DemoRoutineCare::inbox(const QList<int>& childIds) const
{
    const QString today = dayText(QDate::currentDate());
    QJsonArray list;
    for (const QJsonObject& r : records_)
        if (childIds.contains(r.value("childId").toInt()) && r.value("createdDate").toString() == today)
            list.append(QJsonObject{{"id", r.value("id")},
                                    {"childId", r.value("childId")},
                                    {"userId", r.value("userId")},
                                    {"createdDate", r.value("createdDate")},
                                    {"lastUpdated", r.value("lastUpdated")}});
    return list;
}

std::optional<QJsonObject> DemoRoutineCare::answer(const HttpRequest& request, const MediaUrl& mediaUrl)
{
    const QString action = request.action();
    const auto listOf = [&](const std::function<bool(const QJsonObject&)>& keep) {
        QJsonArray list;
        for (const QJsonObject& r : records_)
            if (keep(r))
                list.append(withMedia(r, mediaUrl));
        return ok({{"routineCareList", list}});
    };
    if (action == QLatin1String("getRoutineCare")) {
        const int child = request.field(QStringLiteral("childId")).toInt();
        const QString date = request.field(QStringLiteral("date"));
        return listOf([&](const QJsonObject& r) {
            return r.value("childId").toInt() == child && r.value("createdDate").toString() == date;
        });
    }
    if (action == QLatin1String("getRoutineCareNotes")) {
        QSet<int> children;
        for (const QJsonValue& v : QJsonDocument::fromJson(request.field(QStringLiteral("childId")).toUtf8()).array())
            children.insert(v.toInt());
        const QString date = request.field(QStringLiteral("date"));
        return listOf([&](const QJsonObject& r) {
            return children.contains(r.value("childId").toInt()) && r.value("type").toString() == QLatin1String("notes") &&
                   r.value("createdDate").toString() == date;
        });
    }
    if (action == QLatin1String("getRoutineClassNotes")) {
        const QString date = request.field(QStringLiteral("date"));
        return listOf([&](const QJsonObject& r) { return r.value("createdDate").toString() == date; });
    }
    if (action == QLatin1String("addRoutine")) {
        const QJsonArray children = QJsonDocument::fromJson(request.field(QStringLiteral("childId")).toUtf8()).array();
        const QString type = request.field(QStringLiteral("type"));
        if (children.isEmpty() || type.isEmpty())
            return refused(QStringLiteral("No child was given."));
        const QString now = serverTimeText();
        QJsonObject more;
        for (const char* key : {"menu", "meals", "consumption", "timeTo"})
            more.insert(QLatin1String(key), request.field(QLatin1String(key)));
        if (request.field(QStringLiteral("imageId")).toInt() > 0) {
            more.insert("thumbUrl", "routine_lunch.png");
            more.insert("imageUrl", "routine_lunch.png");
        }
        more.insert("lastUpdated", now);
        QJsonArray info;
        for (const QJsonValue& c : children) {
            const QJsonObject r =
                add(c.toObject().value("childId").toInt(), type, request.field(QStringLiteral("time")),
                    request.field(QStringLiteral("remarks")), teacherId_, teacherName_, QDate::currentDate(), more);
            info.append(withMedia(r, mediaUrl));
        }
        return ok({{"routineCareInfo", info}});
    }
    if (action == QLatin1String("deleteRoutine")) {
        QSet<int> ids;
        for (const QString& id : request.field(QStringLiteral("routineId")).split(QLatin1Char(',')))
            ids.insert(id.trimmed().toInt());
        remove(ids);
        return ok();
    }
    return std::nullopt;
}
