#include "routinecare/Routine.h"

#include "core/database/DbManagerBase.h"
#include "core/net/ReplyFields.h"
#include "modules/CareRequest.h"
#include "routinecare/RoutineCareDBManager.h"

using CareTable::idOf;
using CareTable::takeText;

Routine Routine::parseJSON(const QJsonObject& o)
{
    Routine r;
    r.id = idOf(o.value(QStringLiteral("id")));
    r.childId = idOf(o.value(QStringLiteral("childId")));
    r.userId = idOf(o.value(QStringLiteral("userId")));
    takeText(o, "usersName", r.usersName);
    takeText(o, "type", r.type);
    takeText(o, "menu", r.menu);
    takeText(o, "meals", r.meals);
    takeText(o, "consumption", r.consumption);
    takeText(o, "remarks", r.remarks);
    takeText(o, "time", r.time);
    takeText(o, "timeTo", r.timeTo);
    takeText(o, "thumbUrl", r.thumbUrl);
    takeText(o, "imageUrl", r.imageUrl);
    takeText(o, "createdDate", r.createdDate);
    takeText(o, "lastUpdated", r.lastUpdated);
    return r;
}

Routine Routine::fromRow(const QVariantMap& row)
{
    Routine r;
    r.id = row.value(QStringLiteral("id")).toInt();
    r.childId = row.value(QStringLiteral("child_id")).toInt();
    r.userId = row.value(QStringLiteral("user_id")).toInt();
    const auto text = [&row](const char* column) {
        const QVariant v = row.value(QLatin1String(column));
        return v.isNull() ? QString() : v.toString();
    };
    r.usersName = text("users_name");
    r.type = text("type");
    r.menu = text("menu");
    r.meals = text("meals");
    r.consumption = text("consumption");
    r.time = text("time");
    r.timeTo = text("timeTo");
    r.remarks = text("remarks");
    r.thumbUrl = text("thumbUrl");
    r.imageUrl = text("imageUrl");
    r.createdDate = text("created_date");
    r.lastUpdated = text("last_updated");
    r.isNew = row.value(QStringLiteral("is_new")).toInt() == 1;
    return DbManagerBase::stripSlashesInClass(r);
}

QVariantMap Routine::toRow() const { return RoutineCareDBManager::table().values(*this); }

QList<int> Routine::idsToDelete() const { return routineIds.size() > 1 ? routineIds : QList<int>{id}; }

void Routine::loadThumbnail() const { thumb().load(thumbUrl, mayReadLocally(thumbUrl)); }
void Routine::loadImage() const { image().load(imageUrl, mayReadLocally(imageUrl)); }
