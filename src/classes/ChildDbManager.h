#pragma once

#include "classes/Child.h"
#include "core/database/DbManagerBase.h"

// The `child` table: the roster last loaded, of whichever class it was.
class ChildDbManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // The table's rows of the children, in list order: plain values, made on any thread (a
    // reply reader), so that a long roster costs the UI thread nothing but their hand-over.
    static QList<QVariantMap> rowsOf(const ChildList& children);
    // Replaces the table's rows by these.
    void saveRows(QList<QVariantMap> rows);
    // Replaces the table's rows by one row per child, in list order.
    void saveChildren(const ChildList& children) { saveRows(rowsOf(children)); }
};
