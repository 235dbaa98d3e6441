#include "classes/ClassDbManager.h"

#include "classes/StoredRow.h"

void ClassDbManager::saveClasses(const TeacherClassList& classes)
{
    QList<QVariantMap> rows;
    for (const TeacherClassPtr& c : classes)
        rows.append(QVariantMap{{QStringLiteral("id"), c->id},
                                {QStringLiteral("name"), StoredRow::text(c->name)},
                                {QStringLiteral("img"), StoredRow::text(c->img)},
                                {QStringLiteral("isRoutineCareEnabled"), int(c->isRoutineCareEnabled)},
                                {QStringLiteral("isInfantCareEnabled"), int(c->isInfantCareEnabled)},
                                {QStringLiteral("isPhonicsEnabled"), int(c->isPhonicsEnabled)},
                                {QStringLiteral("isMVTREnabled"), int(c->isMVTREnabled)}});
    StoredRow::replaceAll(conn(), QStringLiteral("class"), rows, false);
}
