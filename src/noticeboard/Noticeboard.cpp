#include "noticeboard/Noticeboard.h"

#include "attachments/Attachment.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"

#include <limits>

namespace {
QString nameKey(int id)
{
    switch (id) {
    case 1: return QStringLiteral("Label145");
    case 2: return QStringLiteral("Label146");
    case 3: return QStringLiteral("Label147");
    case 4: return QStringLiteral("Label148");
    case 5: return QStringLiteral("Label45");
    default: return QStringLiteral("Label149");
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
    const QDateTime t = DateTimeManager::setDate(lastUpdated);
    return t.isValid() ? t.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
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

Noticeboard Noticeboard::fromRow(const QVariantMap& row)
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
