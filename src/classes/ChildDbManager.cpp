#include "classes/ChildDbManager.h"

#include "classes/StoredRow.h"

void ChildDbManager::saveChildren(const ChildList& children)
{
    QList<QVariantMap> rows;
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
    StoredRow::replaceAll(conn(), QStringLiteral("child"), rows, true);
}
