#include "acknowledgement/AckRecords.h"

#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"
#include "core/util/Manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

const QString ReminderResult::PUSH = QStringLiteral("Push");
const QString ReminderResult::EMAIL_PUSH = QStringLiteral("Email_Push");

ChildPtr rosterChild(const std::optional<ChildList>& roster, int childId)
{
    if (!roster || childId <= 0)
        return nullptr;
    for (const ChildPtr& c : *roster)
        if (c && c->id == childId)
            return c;
    return nullptr;
}

bool Acknowledge::viewed() const { return AckDates::readViewed(viewedDate).has_value(); }

Acknowledge Acknowledge::parse(const QJsonObject& object, const std::optional<ChildList>& roster)
{
    Acknowledge a;
    a.childId = ReplyFields::id(object.value(QStringLiteral("childId"))).value_or(0);
    a.child = rosterChild(roster, a.childId);
    a.viewedDate = ReplyFields::text(object.value(QStringLiteral("viewedDate")));
    a.consent = Manager::toBoolean(object.value(QStringLiteral("consent")));
    a.recieved = Manager::toBoolean(object.value(QStringLiteral("recieved")));
    return a;
}

QList<Acknowledge> Acknowledge::parseList(const QJsonArray& list, const std::optional<ChildList>& roster)
{
    QList<Acknowledge> out;
    for (const QJsonValue& v : list)
        if (v.isObject())
            out << parse(v.toObject(), roster);
    return out;
}

QString Reminder::childIdsText(const QList<int>& ids)
{
    QJsonArray list;
    for (int id : ids)
        list.append(QJsonObject{{QStringLiteral("id"), id}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

ReminderResult ReminderResult::parseJSON(const QJsonObject& object, const std::optional<ChildList>& roster)
{
    ReminderResult r;
    r.childId = ReplyFields::id(object.value(QStringLiteral("childId"))).value_or(0);
    r.child = rosterChild(roster, r.childId);
    r.sentVia = ReplyFields::text(object.value(QStringLiteral("sentVia")));
    r.error = ReplyFields::text(object.value(QStringLiteral("error")));
    return r;
}

namespace AckDates {

std::optional<QDateTime> readViewed(const QString& text)
{
    const QString t = text.trimmed();
    if (DateTimeManager::isEmptyDate(t))
        return std::nullopt;
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    static const QRegularExpression named(QStringLiteral("^(\\d{1,2}) ([A-Za-z]+) (\\d{4}) (\\d{1,2}):(\\d{2})$"));
    QDate day;
    QTime time;
    if (const auto m = iso.match(t); m.hasMatch()) {
        day = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    } else if (const auto n = named.match(t); n.hasMatch()) {
        const int month = DateTimeManager::getMonthIndex(n.captured(2));
        if (month < 0)
            return std::nullopt;
        day = QDate(n.captured(3).toInt(), month + 1, n.captured(1).toInt());
        time = QTime(n.captured(4).toInt(), n.captured(5).toInt());
    } else {
        return std::nullopt;
    }
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(day, time);
}

QString shown(const QDateTime& moment)
{
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = moment.date();
    const QString time = moment.time().toString(QStringLiteral("HH:mm"));
    const QString yy = QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE)
        return QStringLiteral("%1日%2月%3年 %4").arg(d.day()).arg(d.month()).arg(yy, time);
    return QStringLiteral("%1-%2-%3 %4").arg(d.day(), 2, 10, QLatin1Char('0')).arg(months.at(d.month() - 1), yy, time);
}

QString shownViewed(const QString& text)
{
    const auto moment = readViewed(text);
    return moment ? shown(*moment) : QString();
}

}  // namespace AckDates
