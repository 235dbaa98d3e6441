/*
 * Converts attendance logs and day records from server JSON and from database rows into structs,
 * writes logs back as JSON, and makes the date texts they are stored and requested under. Server
 * entries are checked and refused when their key fields can't be used, while rows are accepted
 * with defaults for NULL columns. Visual checks come in two JSON forms: the log form maps an item
 * code to its title, the record form lists title, value and tick. recordFormOf turns the first
 * into the second, and visualChecksOf reads the second back.
 */
#include "attendance/AttendanceRecords.h"

#include "core/net/ReplyFields.h"
#include "inbox/InboxDBManager.h"
#include "core/util/Manager.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTimeZone>

// These texts are compared with the action column of stored logs and written into the sent JSON,
// so a changed one would no longer match logs already stored.
const QString AttendanceLog::MODE = QStringLiteral("mode");
const QString AttendanceLog::TEMP_CHECK = QStringLiteral("tempcheck");
const QString AttendanceLog::VISUAL_CHECK = QStringLiteral("visualcheck");
const QString AttendanceLog::REMARKS = QStringLiteral("remarks");

namespace {
// A NULL column stays a null QString, which toJson sends as JSON null, while an empty but non-null
// text is sent as a text.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// A column absent from the row, a NULL and a text that is no number all give 0.
int number(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
}  // namespace

// ---- AttendanceDay

QString AttendanceDay::key(const QDate& day) { return QLocale::c().toString(day, QStringLiteral("dd MMMM yyyy")); }

std::optional<QDate> AttendanceDay::fromKey(const QString& key)
{
    // The C locale expects English month names whatever the device language, as key() writes them:
    // "05 March 2020" parses, the same day with a German month name does not.
    const QDate d = QLocale::c().toDate(key.trimmed(), QStringLiteral("dd MMMM yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Goes by the hour alone: 12:59 is session 1, 13:00 is session 2.
int AttendanceDay::session(const QTime& time) { return time.hour() <= 12 ? 1 : 2; }

QString AttendanceDay::requestText(const QDateTime& when)
{
    const QDateTime local = when.toLocalTime();
    // Minutes east of UTC. The sign is written apart and the digits come from the absolute value:
    // 19800 seconds give 330 and "GMT+0530", -12600 give -210 and "GMT-0330".
    const int offset = local.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("GMT%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The zone is joined on outside the pattern, because the M of "GMT" inside it would be read as
    // the month. That is why the year, which follows the zone, is added by hand.
    return QLocale::c().toString(local, QStringLiteral("ddd MMM d HH:mm:ss")) + QLatin1Char(' ') + zone + QLatin1Char(' ') +
           QString::number(local.date().year());
}

// ---- AttendanceLog

bool AttendanceLog::isAction(const QString& action)
{
    return action == MODE || action == TEMP_CHECK || action == VISUAL_CHECK || action == REMARKS;
}

std::optional<AttendanceLog> AttendanceLog::fromJson(const QJsonObject& o)
{
    const auto child = ReplyFields::id(o.value(QStringLiteral("childId")));
    const QString action = ReplyFields::text(o.value(QStringLiteral("action")));
    // Without a child the log belongs to no record, and without a known action its value has no
    // meaning; the other fields fall back to defaults.
    if (!child || !isAction(action))
        return std::nullopt;
    AttendanceLog log;
    log.logid = ReplyFields::integer(o.value(QStringLiteral("logid"))).value_or(0);
    log.time = ReplyFields::text(o.value(QStringLiteral("time")));
    log.action = action;
    // The reply's `status` is the logged value. The member `status` is not set here and stays 0; a
    // non-zero logid is what makes isPending() false.
    log.remark = ReplyFields::text(o.value(QStringLiteral("status")));
    log.session = ReplyFields::integer(o.value(QStringLiteral("session"))).value_or(1);
    log.teacherId = ReplyFields::integer(o.value(QStringLiteral("teacherId"))).value_or(0);
    log.teacherName = ReplyFields::text(o.value(QStringLiteral("teacherName")));
    log.childId = *child;
    log.date = ReplyFields::text(o.value(QStringLiteral("date")));
    log.referenceCode = ReplyFields::text(o.value(QStringLiteral("referenceCode")));
    log.datetime = ReplyFields::text(o.value(QStringLiteral("datetime")));
    log.authWithId = ReplyFields::integer(o.value(QStringLiteral("authWithId"))).value_or(0);
    log.authWith = ReplyFields::text(o.value(QStringLiteral("authWith")));
    log.authWithImage = ReplyFields::text(o.value(QStringLiteral("authWithImage")));
    return log;
}

// Nothing is refused here, unlike in fromJson: an unknown action is kept as it is, and a NULL
// session reads as 0, not 1.
AttendanceLog AttendanceLog::fromRow(const QVariantMap& r)
{
    AttendanceLog log;
    log.id = number(r.value(QStringLiteral("id")));
    log.logid = number(r.value(QStringLiteral("attlog_id")));
    log.time = text(r.value(QStringLiteral("time")));
    log.action = text(r.value(QStringLiteral("action")));
    log.remark = text(r.value(QStringLiteral("remark")));
    log.session = number(r.value(QStringLiteral("session")));
    log.teacherId = number(r.value(QStringLiteral("teacher_id")));
    log.teacherName = text(r.value(QStringLiteral("teacherName")));
    log.childId = number(r.value(QStringLiteral("child_id")));
    log.date = text(r.value(QStringLiteral("date")));
    log.status = number(r.value(QStringLiteral("status")));
    log.referenceCode = text(r.value(QStringLiteral("referenceCode")));
    log.datetime = text(r.value(QStringLiteral("datetime")));
    log.authWithId = number(r.value(QStringLiteral("authWithId")));
    log.authWith = text(r.value(QStringLiteral("authWith")));
    log.authWithImage = text(r.value(QStringLiteral("authWithImage")));
    return log;
}

QJsonObject AttendanceLog::toJson() const
{
    const auto orNull = [](const QString& s) { return s.isNull() ? QJsonValue() : QJsonValue(s); };
    // Not the inverse of fromJson: here the value goes out as `remark` and `status` is the pending
    // state, whereas fromJson takes the value from `status`. The two authWith texts become null
    // when merely empty; the other texts do so only when they are null.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("logid"), logid},
            {QStringLiteral("time"), orNull(time)},
            {QStringLiteral("action"), orNull(action)},
            {QStringLiteral("remark"), orNull(remark)},
            {QStringLiteral("teacherId"), teacherId},
            {QStringLiteral("teacherName"), orNull(teacherName)},
            {QStringLiteral("session"), session},
            {QStringLiteral("childId"), childId},
            {QStringLiteral("date"), orNull(date)},
            {QStringLiteral("status"), status},
            {QStringLiteral("referenceCode"), orNull(referenceCode)},
            {QStringLiteral("datetime"), orNull(datetime)},
            {QStringLiteral("authWithId"), authWithId},
            {QStringLiteral("authWith"), authWith.isEmpty() ? QJsonValue() : QJsonValue(authWith)},
            {QStringLiteral("authWithImage"), authWithImage.isEmpty() ? QJsonValue() : QJsonValue(authWithImage)},
            {QStringLiteral("authWithPhoto"), QJsonValue()}};
}

// ---- Attendance

QString Attendance::classIdsText(const QJsonValue& value) { return InboxDBManager::classIdsText(value); }

std::optional<QList<VisualCheck>> Attendance::visualChecksOf(const QString& recordForm)
{
    QList<VisualCheck> items;
    // Blank text and the text "null" mean no items, which is a valid answer; the empty optional is
    // kept for malformed text.
    if (recordForm.trimmed().isEmpty() || recordForm == QLatin1String("null"))
        return items;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(recordForm.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    for (const QJsonValue& v : doc.array()) {
        // One entry that is not an object refuses the whole text, so a caller does not get a
        // partial list.
        if (!v.isObject())
            return std::nullopt;
        const QJsonObject o = v.toObject();
        VisualCheck item;
        item.title = ReplyFields::text(o.value(QStringLiteral("title")));
        item.value = ReplyFields::text(o.value(QStringLiteral("value")));
        item.checked = Manager::toBoolean(o.value(QStringLiteral("checked"))) ? QStringLiteral("1") : QStringLiteral("0");
        items.append(item);
    }
    return items;
}

QString Attendance::recordFormOf(const QList<VisualCheck>& items)
{
    if (items.isEmpty())
        return QString(QLatin1String(""));
    QJsonArray out;
    // `checked` is written as 1 without a look at the item's own `checked`, so the list passed in
    // should hold ticked items only.
    for (const VisualCheck& item : items)
        out.append(QJsonObject{
            {QStringLiteral("title"), item.title}, {QStringLiteral("value"), item.value}, {QStringLiteral("checked"), 1}});
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

// Each key is an item code and its value the title: [{"VC2":"Cough"}] becomes
// [{"checked":1,"title":"Cough","value":"VC2"}]. Text that does not parse yields no items and is
// not reported, unlike in visualChecksOf.
QString Attendance::recordFormOf(const QString& logForm)
{
    QList<VisualCheck> items;
    const QJsonDocument doc = QJsonDocument::fromJson(logForm.toUtf8());
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            items.append({ReplyFields::text(it.value()), it.key(), QStringLiteral("1")});
    }
    return recordFormOf(items);
}

Attendance::Parsed Attendance::fromJson(const QJsonObject& o)
{
    const auto child = ReplyFields::id(o.value(QStringLiteral("childId")));
    if (!child)
        return {std::nullopt, QStringLiteral("a record without a usable child")};
    Attendance a;
    const QJsonValue mode = o.value(QStringLiteral("attendance"));
    // An absent or null status leaves the default NOT_MARK; a status that is present must be one
    // of the known codes, so 7 refuses the record.
    if (!mode.isUndefined() && !mode.isNull()) {
        const auto m = ReplyFields::integer(mode);
        if (!m || !AttendanceModeType::isKnown(*m))
            return {std::nullopt, QStringLiteral("a record with an unknown status")};
        a.mode = *m;
    }
    const QString items = ReplyFields::text(o.value(QStringLiteral("VisualCheckItems")));
    const auto checks = visualChecksOf(items);
    if (!checks)
        return {std::nullopt, QStringLiteral("a record whose visual-check items are not JSON")};
    a.id = ReplyFields::integer(o.value(QStringLiteral("id"))).value_or(0);
    a.childId = *child;
    a.childName = ReplyFields::text(o.value(QStringLiteral("childName")));
    a.img = ReplyFields::text(o.value(QStringLiteral("img")));
    a.visualCheck = Manager::toBoolean(o.value(QStringLiteral("VisualCheck")));
    a.tempCheck = o.contains(QStringLiteral("Temperature")) ? ReplyFields::text(o.value(QStringLiteral("Temperature")))
                                                            : QStringLiteral("0");
    a.stuSession = ReplyFields::integer(o.value(QStringLiteral("stuSession"))).value_or(1);
    a.lastUpdated = ReplyFields::text(o.value(QStringLiteral("lastUpdated")));
    a.remarks = ReplyFields::text(o.value(QStringLiteral("Remark")));
    a.classIds = classIdsText(o.value(QStringLiteral("classIds")));
    a.cardNumber = ReplyFields::text(o.value(QStringLiteral("cardNumber")));
    if (o.contains(QStringLiteral("previousTemp")))
        a.previousTemp = ReplyFields::text(o.value(QStringLiteral("previousTemp")));
    // Items and their text are set together or not at all, so a reply of "[]" leaves both empty.
    // The text is kept as received, not written anew from the items.
    if (!checks->isEmpty()) {
        a.visualCheckLists = *checks;
        a.visualCheckListsString = items;
    }
    return {a, {}};
}

Attendance Attendance::fromRow(const QVariantMap& r)
{
    Attendance a;
    a.id = number(r.value(QStringLiteral("id")));
    a.childId = number(r.value(QStringLiteral("child_id")));
    a.childName = text(r.value(QStringLiteral("childName")));
    a.img = text(r.value(QStringLiteral("img")));
    // NULL needs its own branch: number() would turn it into 0, which is ABSENT, and an unmarked
    // child would show as absent.
    a.mode = r.value(QStringLiteral("mode")).isNull() ? AttendanceModeType::NOT_MARK : r.value(QStringLiteral("mode")).toInt();
    a.visualCheck = Manager::toBoolean(r.value(QStringLiteral("visualcheck")));
    a.tempCheck =
        r.value(QStringLiteral("tempcheck")).isNull() ? QStringLiteral("0") : text(r.value(QStringLiteral("tempcheck")));
    a.stuSession = r.value(QStringLiteral("student_session")).isNull() ? 1 : number(r.value(QStringLiteral("student_session")));
    a.lastUpdated = text(r.value(QStringLiteral("last_updated")));
    const QVariant remark = r.value(QStringLiteral("remark"));
    // A remark stored as the word "null" is not shown as text; a real NULL column goes through
    // text().
    a.remarks = remark.toString() == QLatin1String("null") ? QString(QLatin1String("")) : text(remark);
    a.classIds = text(r.value(QStringLiteral("classIds")));
    a.cardNumber = text(r.value(QStringLiteral("cardNumber")));
    a.previousTemp = text(r.value(QStringLiteral("previousTemp")));
    const QString items = text(r.value(QStringLiteral("visualCheckItems")));
    // Broken items cost the row only its visual checks and the rest still loads, whereas fromJson
    // refuses the whole record for the same text.
    if (const auto checks = visualChecksOf(items); checks && !checks->isEmpty()) {
        a.visualCheckLists = *checks;
        a.visualCheckListsString = items;
    }
    // Set from rows alone; a query that does not supply this column leaves the count at 0.
    a.pendingLogCount = number(r.value(QStringLiteral("pendingLogCount")));
    return a;
}
