#pragma once

#include "core/database/SqlConnection.h"

#include <QString>
#include <QVariantMap>

// Writing the teacher, class and child rows: every value bound, text in the cache's stored
// form (apostrophes doubled), `created` stamped by the database.
namespace StoredRow {

// The stored form of a text; a missing text is stored as the empty text, so a record with an
// empty field keeps its row in the tables whose text columns are required.
QString text(const QString& value);

// INSERT OR REPLACE of the row into the table; with `stampCreated` the column `created` takes
// the database's local date and time. Table and column names are our own constants.
void insert(SqlConnection& conn, const QString& table, const QVariantMap& row, bool stampCreated);

// Every row of the table.
void deleteAll(SqlConnection& conn, const QString& table);

// The table's rows made `rows` (which share their columns, "id" the table's key among them)
// as one list write, all or nothing: the rows whose id is not among them deleted, each row
// then added or, where its id is stored, updated in place, and a row stored as it comes left
// untouched (with its `created`), so a roster of thousands loaded again writes nothing: the
// table is read once and compared, not upserted row by row. The rows written take one
// `created` stamp, the local date and time of the write. The rows go with the write: handed
// over by moving, thousands of them are freed on the database worker.
//
// With `digest`, the table's column (a blob, in an index with "id") that keeps a digest of
// each row's values: the stored rows are compared by it, so their long texts are not read
// back. Nothing else may write the table's rows but this, or the digest would not tell.
void replaceAll(SqlConnection& conn, const QString& table, QList<QVariantMap> rows, bool stampCreated,
                const QString& digest = {});

}  // namespace StoredRow
