#include "infantcare/InfantCare.h"

#include "core/database/DbManagerBase.h"
#include "infantcare/InfantCareDBManager.h"
#include "modules/CareRequest.h"

#include <QJsonValue>

#include <iterator>

namespace {
using TextField = InfantCare::TextField;
const TextField TEXTS[] = {
    {"childIds", &InfantCare::childIds},
    {"userName", &InfantCare::userName},
    {"userType", &InfantCare::userType},
    {"category", &InfantCare::category},
    {"time", &InfantCare::time},
    {"remarks", &InfantCare::remarks},
    {"timeFrom", &InfantCare::timeFrom},
    {"timeTo", &InfantCare::timeTo},
    {"type", &InfantCare::type},
    {"texture", &InfantCare::texture},
    {"amountGiven", &InfantCare::amountGiven},
    {"amountConsumed", &InfantCare::amountConsumed},
    {"menu", &InfantCare::menu},
    {"meal", &InfantCare::meal},
    {"consumption", &InfantCare::consumption},
    {"lastFeed", &InfantCare::lastFeed},
    {"wakeUp", &InfantCare::wakeUp},
    {"lastDiaperChange", &InfantCare::lastDiaperChange},
    {"createdDate", &InfantCare::createdDate},
    {"thumbUrl", &InfantCare::thumbUrl},
    {"imageUrl", &InfantCare::imageUrl},
};

}  // namespace

const QList<InfantCare::TextField>& InfantCare::textFields()
{
    static const QList<TextField> fields(std::begin(TEXTS), std::end(TEXTS));
    return fields;
}

using CareTable::idOf;
using CareTable::takeText;

InfantCare InfantCare::parseJSON(const QJsonObject& o, bool brief)
{
    InfantCare r;
    r.id = idOf(o.value(QStringLiteral("id")));
    r.childId = idOf(o.value(QStringLiteral("childId")));
    r.userId = idOf(o.value(QStringLiteral("userId")));
    if (brief) {
        takeText(o, "childIds", r.childIds);
        takeText(o, "createdDate", r.createdDate);
        takeText(o, "category", r.category);
        return r;
    }
    for (const TextField& t : TEXTS)
        takeText(o, t.name, r.*t.field);
    // The server may send a remark in its stored form, or with typographic quotes.
    r.remarks = DbManagerBase::stripSlashes(r.remarks);
    return r;
}

InfantCare InfantCare::fromRow(const QVariantMap& row)
{
    InfantCare r;
    r.id = row.value(QStringLiteral("id")).toInt();
    r.childId = row.value(QStringLiteral("childId")).toInt();
    r.userId = row.value(QStringLiteral("userId")).toInt();
    for (const TextField& t : TEXTS) {
        const QVariant v = row.value(QLatin1String(t.name));
        r.*t.field = v.isNull() ? QString() : v.toString();
    }
    const QVariant isNew = row.value(QStringLiteral("is_new"));
    r.isNew = isNew.toInt() == 1 || isNew.toString() == QLatin1String("true");
    return DbManagerBase::stripSlashesInClass(r);
}

QVariantMap InfantCare::toRow() const { return InfantCareDBManager::table().values(*this); }

QJsonObject InfantCare::toData() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("childId"), childId},
                  {QStringLiteral("userId"), userId},
                  {QStringLiteral("imageId"), imageId},
                  {QStringLiteral("isNew"), isNew},
                  // Never sent: memory-only pictures, the device file and the notes summary.
                  {QStringLiteral("thumb"), QJsonValue::Null},
                  {QStringLiteral("image"), QJsonValue::Null},
                  {QStringLiteral("imageFile"), QJsonValue::Null},
                  {QStringLiteral("notes"), QJsonValue::Null}};
    for (const TextField& t : TEXTS) {
        const QString& v = this->*t.field;
        o.insert(QLatin1String(t.name), v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(v));
    }
    // A picture address is sent only when it names the registered upload.
    if (imageId <= 0)
        o.insert(QStringLiteral("imageUrl"), QJsonValue::Null);
    return o;
}

bool InfantCare::concerns(int child) const
{
    if (child <= 0)
        return false;
    if (childId != 0)
        return childId == child;
    const QString id = QString::number(child);
    for (const QString& part : childIds.split(QLatin1Char(',')))
        if (part.trimmed() == id)
            return true;
    return false;
}
