#include "noticeboard/Noticeboard.h"

#include "attachments/Attachment.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {
UiKey nameKey(int id)
{
    switch (id) {
    case 1:
        return msgkey::ui::Label145;
    case 2:
        return msgkey::ui::Label146;
    case 3:
        return msgkey::ui::Label147;
    case 4:
        return msgkey::ui::Label148;
    case 5:
        return msgkey::ui::Label45;
    default:
        return msgkey::ui::Label149;
    }
}
}  // namespace

QString Noticeboard::getCategoryNameById(int id) { return AppConfig::ui(nameKey(id)); }

int Noticeboard::getCategoryIdByName(const QString& name)
{
    for (int id = FIRST_CATEGORY; id <= LAST_CATEGORY; ++id)
        if (getCategoryNameById(id) == name)
            return id;
    return 0;
}

qint64 Noticeboard::time() const
{
    const QString text = lastUpdated.trimmed();
    if (text.isEmpty() || text == QStringLiteral("null"))
        return 0;
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")));
    const QStringList ymd = parts.constFirst().split(QLatin1Char('-'));
    if (ymd.size() != 3)
        return 0;
    bool okY = false, okM = false, okD = false;
    const QDate date(ymd.at(0).toInt(&okY), ymd.at(1).toInt(&okM), ymd.at(2).toInt(&okD));
    if (!okY || !okM || !okD || !date.isValid())
        return 0;
    QTime at(0, 0, 0);
    if (parts.size() == 2) {
        const QStringList hms = parts.at(1).split(QLatin1Char(':'));
        bool okH = false, okN = false, okS = false;
        const QTime t = hms.size() == 3 ? QTime(hms.at(0).toInt(&okH), hms.at(1).toInt(&okN), hms.at(2).toInt(&okS)) : QTime();
        if (okH && okN && okS && t.isValid())
            at = t;
    }
    // The device's local time: only the order of the values matters.
    return QDateTime(date, at).toMSecsSinceEpoch();
}

std::optional<Noticeboard> Noticeboard::parseJSON(const QJsonObject& item)
{
    const auto id = ReplyFields::id(item.value(QStringLiteral("id")));
    if (!id)
        return std::nullopt;
    Noticeboard n;
    n.id = *id;
    n.categoryId = ReplyFields::integer(item.value(QStringLiteral("categoryId"))).value_or(0);
    n.title = ReplyFields::text(item.value(QStringLiteral("title")));
    n.url = Attachment::serverUrl(ReplyFields::text(item.value(QStringLiteral("url")))).value_or(QString());
    n.createdDate = ReplyFields::text(item.value(QStringLiteral("createdDate")));
    n.lastUpdated = ReplyFields::text(item.value(QStringLiteral("lastUpdated")));
    return n;
}

Noticeboard Noticeboard::parseDB(const QVariantMap& row)
{
    Noticeboard n;
    n.id = row.value(QStringLiteral("id")).toInt();
    n.categoryId = row.value(QStringLiteral("category_id")).toInt();
    n.title = row.value(QStringLiteral("title")).toString();
    n.url = row.value(QStringLiteral("url")).toString();
    n.createdDate = row.value(QStringLiteral("created_date")).toString();
    n.lastUpdated = row.value(QStringLiteral("last_updated")).toString();
    n.isNew = row.value(QStringLiteral("is_new")).toInt() == 1;
    return n;
}
