#pragma once

#include "classes/TeacherClass.h"
#include "core/database/DbManagerBase.h"

// The `class` table: the teacher's last class list.
class ClassDbManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // The table's rows of the classes, in list order: plain values, made on any thread (a
    // reply reader), so that a long list costs the UI thread nothing but their hand-over.
    static QList<QVariantMap> rowsOf(const TeacherClassList& classes);
    // Replaces the table's rows by these.
    void saveRows(QList<QVariantMap> rows);
    // Replaces the table's rows by one row per class, in list order.
    void saveClasses(const TeacherClassList& classes) { saveRows(rowsOf(classes)); }
};
