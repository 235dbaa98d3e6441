#include "infantcare/InfantCareDBManager.h"

#include "core/config/MyConstants.h"
#include "core/database/DBConnection.h"
#include "inbox/InboxType.h"

namespace {
const QString TABLE = QStringLiteral("infant_care");

QString joinedSelect()
{
    return QStringLiteral(
        "SELECT r.*, i.is_new AS is_new FROM infant_care r LEFT JOIN inbox i ON i.src_id = r.id AND i.src = @src "
        "AND i.class_id = @class");
}

// The read's rows narrowed to the children, answered to `done`.
CareTable::Rows<InfantCare> keepFor(QList<int> childIds, CareTable::Rows<InfantCare> done)
{
    return [childIds, done](std::optional<QList<InfantCare>> rows) {
        if (rows)
            rows = InfantCareDBManager::parseListDB(*rows, childIds);
        done(rows);
    };
}
}  // namespace

QString InfantCareDBManager::today() { return CareTable::today(); }

const RecordTable<InfantCare>& InfantCareDBManager::table()
{
    using C = RecordColumn<InfantCare>;
    static const RecordTable<InfantCare> t = [] {
        RecordTable<InfantCare> d;
        d.table = TABLE;
        d.columns = {C::number(QStringLiteral("id"), &InfantCare::id), C::number(QStringLiteral("childId"), &InfantCare::childId),
                     C::number(QStringLiteral("userId"), &InfantCare::userId)};
        for (const InfantCare::TextField& f : InfantCare::textFields())
            d.columns << C::optionalText(QLatin1String(f.name), f.field, Apostrophes::Doubled);
        d.logName = QStringLiteral("InfantCareDBManager");
        return d;
    }();
    return t;
}

void InfantCareDBManager::saveSummary(const QList<InfantCare>& list) { CareTable::saveAll(table(), list); }

void InfantCareDBManager::saveNewInfantCare(const InfantCare& record) { CareTable::saveRecord(table(), record); }

void InfantCareDBManager::deleteInfantCareItem(int id) { table().deleteRows({id}); }

QList<InfantCare> InfantCareDBManager::parseListDB(const QList<InfantCare>& rows, const QList<int>& childIds)
{
    QList<InfantCare> out;
    for (const InfantCare& r : rows)
        for (int child : childIds)
            if (r.concerns(child)) {
                out << r;
                break;
            }
    return out;
}

void InfantCareDBManager::getSummary(int childId, int classId, const QString& date, const QList<int>& ids, QObject* context,
                                     Rows done)
{
    const QList<qint64> list = CareTable::positiveIds(ids);
    if (list.isEmpty())
        return CareTable::readNothing<InfantCare>(context, done);
    SqlStatement s(
        joinedSelect() + QStringLiteral(" WHERE r.createdDate = @date AND r.id IN (") + joinIds(list) +
            QStringLiteral(") ORDER BY r.time DESC"),
        {{QStringLiteral("src"), InboxType::INFANT_CARE}, {QStringLiteral("class"), classId}, {QStringLiteral("date"), date}});
    CareTable::read<InfantCare>(s, QStringLiteral("InfantCareDBManager.onGetSummaryError:"), context, keepFor({childId}, done));
}

void InfantCareDBManager::getNotesSummary(const QList<int>& childIds, const QString& date, const QList<int>& ids,
                                          QObject* context, Rows done)
{
    QString text =
        QStringLiteral("SELECT * FROM infant_care WHERE createdDate = @date AND (category = @notes OR category = @home)");
    const QList<qint64> list = CareTable::positiveIds(ids);
    if (!list.isEmpty())
        text += QStringLiteral(" AND id IN (") + joinIds(list) + QLatin1Char(')');
    text += QStringLiteral(" ORDER BY time DESC");
    SqlStatement s(text, {{QStringLiteral("date"), date},
                          {QStringLiteral("notes"), MyConstants::NOTES_INFANT},
                          {QStringLiteral("home"), MyConstants::HOME_INFANT}});
    CareTable::read<InfantCare>(s, QStringLiteral("InfantCareDBManager.getNotesSummary:"), context, keepFor(childIds, done));
}

void InfantCareDBManager::getUnreadClassNotes(int classId, QObject* context, Rows done)
{
    SqlStatement s(
        joinedSelect() + QStringLiteral(" WHERE r.createdDate = @date AND i.is_new = 1 ORDER BY r.time DESC"),
        {{QStringLiteral("src"), InboxType::INFANT_CARE}, {QStringLiteral("class"), classId}, {QStringLiteral("date"), today()}});
    CareTable::read<InfantCare>(s, QStringLiteral("InfantCareDBManager.getUnreadClassNotes: "), context, done);
}
