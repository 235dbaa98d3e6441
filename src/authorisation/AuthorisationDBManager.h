#pragma once

#include "authorisation/Authorisation.h"
#include "core/database/DbManagerBase.h"

// The `authorisation` table: the persons of each child as last loaded. A person id has one
// row, owned by the child whose list was written last.
class AuthorisationDBManager : public DbManagerBase {
    Q_OBJECT
public:
    using DbManagerBase::DbManagerBase;

    // One upsert per record for the child, then the child's rows not in the list are deleted.
    void saveList(const AuthorisationContacts& records, int childId);
    void removeDeletedItems(const AuthorisationContacts& records, int childId);
    static const QString READ_FAILED;

    // The child's rows by ascending priority: SQLDataEvent::GET_LIST_COMPLETE with the list of
    // rows (apostrophes un-doubled), or null when there is none; READ_FAILED (logged) when the
    // statement failed.
    void getList(int childId);
};
