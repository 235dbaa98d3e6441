/*
 * Turns the class list into plain rows and replaces the class table's contents with them, building
 * the rows apart from the write that needs the connection.
 */
#include "classes/ClassDbManager.h"

#include "classes/StoredRow.h"

QList<QVariantMap> ClassDbManager::rowsOf(const TeacherClassList& classes)
{
    QList<QVariantMap> rows;
    rows.reserve(classes.size());
    // The list must hold no null class. A class's roster and itemCount do not go into its row.
    for (const TeacherClassPtr& c : classes)
        rows.append(QVariantMap{{QStringLiteral("id"), c->id},
                                {QStringLiteral("name"), StoredRow::text(c->name)},
                                {QStringLiteral("img"), StoredRow::text(c->img)},
                                {QStringLiteral("isRoutineCareEnabled"), int(c->isRoutineCareEnabled)},
                                {QStringLiteral("isInfantCareEnabled"), int(c->isInfantCareEnabled)},
                                {QStringLiteral("isPhonicsEnabled"), int(c->isPhonicsEnabled)},
                                {QStringLiteral("isMVTREnabled"), int(c->isMVTREnabled)}});
    return rows;
}

void ClassDbManager::saveRows(QList<QVariantMap> rows)
{
    // Unlike the child table, this one names no digest column.
    StoredRow::replaceAll(conn(), QStringLiteral("class"), std::move(rows), false);
}
