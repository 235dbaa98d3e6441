#include "push/PushPayload.h"

#include "core/database/PushNotification.h"

#include <QJsonDocument>
#include <QRegularExpression>

const QString DeepLink::SCHEME = QStringLiteral("zovazadudozurirezad://");

namespace PushPayload {

namespace {
const QStringList& known()
{
    static const QStringList list{PushNotification::MESSAGE,  PushNotification::NEWS,       PushNotification::ANNOUNCEMENT,
                                  PushNotification::EVENT,    PushNotification::GALLERY,    PushNotification::DAILY_LOG,
                                  PushNotification::EPROJECT, PushNotification::EPORTFOLIO, PushNotification::ATTENDANCE};
    return list;
}

std::optional<int> inRange(const QJsonValue& v, int low, int high)
{
    const auto n = id(v);
    if (!n || *n < low || *n > high)
        return std::nullopt;
    return n;
}
}  // namespace

std::optional<QString> source(const QJsonObject& payload)
{
    const QString s = payload.value(QStringLiteral("source")).toString();
    if (!known().contains(s))
        return std::nullopt;
    return s;
}

bool opensItem(const QString& s)
{
    return s == PushNotification::MESSAGE || s == PushNotification::NEWS || s == PushNotification::ANNOUNCEMENT ||
           s == PushNotification::EVENT || s == PushNotification::GALLERY || s == PushNotification::DAILY_LOG;
}

std::optional<int> id(const QJsonValue& value)
{
    qint64 n = 0;
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d != std::floor(d) || d < 1 || d > 2147483647.0)
            return std::nullopt;
        n = qint64(d);
    } else if (value.isString()) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
        const QString s = value.toString();
        if (!digits.match(s).hasMatch())
            return std::nullopt;
        n = s.toLongLong();
        if (n < 1 || n > 2147483647)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return int(n);
}

std::optional<QList<int>> classIds(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    QList<int> out;
    for (const QString& part : value.toString().split(QLatin1Char('|'))) {
        const auto n = id(part);
        if (!n)
            return std::nullopt;
        out.append(*n);
    }
    return out;
}

std::optional<QDate> lastDayOfMonth(const QJsonValue& year, const QJsonValue& month)
{
    const auto y = inRange(year, 1, 9999);
    const auto m = inRange(month, 1, 12);
    if (!y || !m)
        return std::nullopt;
    const QDate first(*y, *m, 1);
    return QDate(*y, *m, first.daysInMonth());
}

std::optional<QDate> day(const QJsonValue& year, const QJsonValue& month, const QJsonValue& date)
{
    const auto last = lastDayOfMonth(year, month);
    const auto d = inRange(date, 1, 31);
    if (!last || !d || *d > last->day())
        return std::nullopt;
    return QDate(last->year(), last->month(), *d);
}

QString problem(const QJsonObject& payload)
{
    const auto s = source(payload);
    if (!s)
        return QStringLiteral("unknown source");
    const auto needId = [&payload](const char* key) -> QString {
        return id(payload.value(QLatin1String(key))) ? QString() : QStringLiteral("%1 is not an id").arg(QLatin1String(key));
    };
    if (*s == PushNotification::MESSAGE) {
        const QString c = needId("classId");
        return c.isEmpty() ? needId("messageId") : c;
    }
    if (*s == PushNotification::NEWS)
        return needId("newsId");
    if (*s == PushNotification::ANNOUNCEMENT)
        return needId("announcementId");
    if (*s == PushNotification::EVENT)
        return needId("eventId");
    if (*s == PushNotification::GALLERY)
        return lastDayOfMonth(payload.value(QStringLiteral("fullYear")), payload.value(QStringLiteral("month")))
                   ? QString()
                   : QStringLiteral("fullYear and month are not a month");
    if (*s == PushNotification::DAILY_LOG) {
        if (!day(payload.value(QStringLiteral("year")), payload.value(QStringLiteral("month")),
                 payload.value(QStringLiteral("date"))))
            return QStringLiteral("year, month and date are not a day");
        return classIds(payload.value(QStringLiteral("classIds"))) ? QString() : QStringLiteral("classIds are not ids");
    }
    return QString();
}

}  // namespace PushPayload

namespace DeepLink {

Parsed parse(const QString& link, const QString& domain)
{
    if (link.size() > MAX_LENGTH)
        return {std::nullopt, QStringLiteral("longer than %1 characters").arg(MAX_LENGTH)};
    const QString prefix = SCHEME + domain + QLatin1Char('?');
    if (domain.isEmpty() || !link.startsWith(prefix))
        return {std::nullopt, QStringLiteral("not a link of this app")};
    QString text = link.mid(prefix.size());
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return {std::nullopt, QStringLiteral("control character")};
    text.replace(QStringLiteral("%20"), QStringLiteral(" "));
    text.replace(QStringLiteral("%27"), QStringLiteral("'"));
    text.replace(QStringLiteral("%22"), QStringLiteral("\""));
    text.replace(QStringLiteral("%7C"), QStringLiteral("|"));
    if (const int open = text.indexOf(QStringLiteral("%7B")); open >= 0)
        text.replace(open, 3, QLatin1Char('{'));
    if (const int close = text.indexOf(QStringLiteral("%7D")); close >= 0)
        text.replace(close, 3, QLatin1Char('}'));
    // No other character is ever percent-encoded: what is left is a bad or nested escape.
    if (text.contains(QLatin1Char('%')))
        return {std::nullopt, QStringLiteral("percent escape that is not allowed")};
    if (text.contains(QStringLiteral("://")) || text.contains(QStringLiteral("..")))
        return {std::nullopt, QStringLiteral("nested address or path")};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {std::nullopt, QStringLiteral("not a JSON object: %1").arg(error.errorString())};
    const QJsonObject payload = doc.object();
    for (auto it = payload.begin(); it != payload.end(); ++it)
        if (it.value().isObject() || it.value().isArray())
            return {std::nullopt, QStringLiteral("nested value")};
    if (const QString why = PushPayload::problem(payload); !why.isEmpty())
        return {std::nullopt, why};
    return {payload, QString()};
}

}  // namespace DeepLink
