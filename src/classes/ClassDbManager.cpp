#include "classes/ClassDbManager.h"

#include "classes/StoredRow.h"

void ClassDbManager::saveClasses(const TeacherClassList& classes)
{
    StoredRow::deleteAll(conn(), QStringLiteral("class"));
    for (const TeacherClassPtr& c : classes)
        StoredRow::insert(conn(), QStringLiteral("class"),
                          {{QStringLiteral("id"), c->id},
                           {QStringLiteral("name"), StoredRow::text(c->name)},
                           {QStringLiteral("img"), StoredRow::text(c->img)},
                           {QStringLiteral("isRoutineCareEnabled"), int(c->isRoutineCareEnabled)},
                           {QStringLiteral("isInfantCareEnabled"), int(c->isInfantCareEnabled)},
                           {QStringLiteral("isPhonicsEnabled"), int(c->isPhonicsEnabled)},
                           {QStringLiteral("isMVTREnabled"), int(c->isMVTREnabled)}},
                          false);
}
