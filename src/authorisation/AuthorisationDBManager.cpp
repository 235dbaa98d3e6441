#include "authorisation/AuthorisationDBManager.h"

#include "classes/StoredRow.h"

const QString AuthorisationDBManager::READ_FAILED = QStringLiteral("authorisationReadFailed");

void AuthorisationDBManager::saveList(const AuthorisationContacts& records, int childId)
{
    for (const AuthorisationPtr& a : records) {
        // The code is stored as a number: "65" reads back as 65, "0" (none) as 0.
        bool numeric = false;
        const int code = a->countryCode.toInt(&numeric);
        insertOrReplace(conn(), QStringLiteral("authorisation"),
                        QVariantMap{{QStringLiteral("id"), a->id},
                                    {QStringLiteral("child_id"), childId},
                                    {QStringLiteral("name"), StoredRow::text(a->name)},
                                    {QStringLiteral("img"), a->img.isEmpty() ? QVariant() : QVariant(addSlashes(a->img))},
                                    {QStringLiteral("nric"), StoredRow::text(a->nric)},
                                    {QStringLiteral("relation"), StoredRow::text(a->relation)},
                                    {QStringLiteral("mobile"), StoredRow::text(a->mobile)},
                                    {QStringLiteral("priority"), a->priority},
                                    {QStringLiteral("country_code"), numeric ? code : 0}});
    }
    removeDeletedItems(records, childId);
}

void AuthorisationDBManager::removeDeletedItems(const AuthorisationContacts& records, int childId)
{
    deleteRowsNotIn(conn(), QStringLiteral("authorisation"), filterIDs(records), {{QStringLiteral("child_id"), childId}});
}

void AuthorisationDBManager::getList(int childId)
{
    readRows(
        conn(),
        SqlStatement(QStringLiteral("SELECT * FROM authorisation WHERE child_id = @child ORDER BY priority ASC"))
            .bind(QStringLiteral("child"), childId),
        QStringLiteral("AuthorisationDBManager.getList"),
        [this](const QList<QVariantMap>& rows) {
            if (rows.isEmpty()) {
                raise(SQLDataEvent::GET_LIST_COMPLETE);
                return;
            }
            QVariantList stripped;
            for (QVariantMap row : rows) {
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (it->typeId() == QMetaType::QString)
                        *it = stripSlashes(it->toString());
                stripped.append(row);
            }
            raise(SQLDataEvent::GET_LIST_COMPLETE, stripped);
        },
        [this] { raise(READ_FAILED); });
}
