/*
 * Turns a roster into plain rows and replaces the child table's contents with them. rowsOf uses
 * neither the connection nor a member, which is what lets it run on another thread; saveRows is
 * the step that needs the connection.
 */
#include "classes/ChildDbManager.h"

#include "classes/StoredRow.h"

QList<QVariantMap> ChildDbManager::rowsOf(const ChildList& children)
{
    QList<QVariantMap> rows;
    rows.reserve(children.size());
    // Each pointer is dereferenced unchecked, so the list must hold no null child.
    for (const ChildPtr& c : children)
        rows.append(QVariantMap{{QStringLiteral("id"), c->id},
                                {QStringLiteral("name"), StoredRow::text(c->name)},
                                {QStringLiteral("email"), StoredRow::text(c->email)},
                                {QStringLiteral("password"), StoredRow::text(c->password)},
                                {QStringLiteral("img"), StoredRow::text(c->img)},
                                {QStringLiteral("level"), StoredRow::text(c->level)},
                                {QStringLiteral("class_id"), c->classId},
                                {QStringLiteral("isRoutineCareEnabled"), int(c->isRoutineCareEnabled)},
                                {QStringLiteral("isELearningEProjectEnabled"), int(c->isELearningEProjectEnabled)},
                                {QStringLiteral("isEPortfolioEnabled"), int(c->isEPortfolioEnabled)},
                                {QStringLiteral("isInfantCareEnabled"), int(c->isInfantCareEnabled)},
                                {QStringLiteral("secondaryEmail"), StoredRow::text(c->secondaryEmail)}});
    return rows;
}

void ChildDbManager::saveRows(QList<QVariantMap> rows)
{
    // A roster child without a picture carries the built-in avatar, kilobytes of text: the
    // rows are compared with the stored ones by their digest.
    StoredRow::replaceAll(conn(), QStringLiteral("child"), std::move(rows), true, QStringLiteral("row_digest"));
}
