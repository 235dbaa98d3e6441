#pragma once

#include "classes/Child.h"
#include "core/database/DbManagerBase.h"

// The `child` table: the roster last loaded, of whichever class it was.
class ChildDbManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // Replaces the table's rows by one row per child, in list order.
    void saveChildren(const ChildList& children);
};
