#pragma once

#include "classes/TeacherClass.h"
#include "core/database/DbManagerBase.h"

// The `class` table: the teacher's last class list.
class ClassDbManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // Replaces the table's rows by one row per class, in list order.
    void saveClasses(const TeacherClassList& classes);
};
