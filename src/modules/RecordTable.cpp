/*
 * Supplies the RecordTable templates with the cache connection, bind placeholders and failure
 * logging.
 */
#include "modules/RecordTable.h"

#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

namespace recordtable {
SqlConnection& conn() { return DBConnection::conn(); }

QString marks(qsizetype n)
{
    QStringList out;
    // Numbered from 1 because saveLinks reuses ?1 and ?2 in its key; n = 3 gives "?1,?2,?3".
    for (qsizetype i = 1; i <= n; ++i)
        out << QStringLiteral("?%1").arg(i);
    return out.join(QLatin1Char(','));
}

void logFailure(const QString& logName, const SqlError& e)
{
    LogManager::log(logName + QStringLiteral(": ") + LogManager::shorten(e.text));
}
}  // namespace recordtable
