/*
 * Maps daily log records to the daily_log table and answers the day query on it. The table
 * description says how a record becomes a row, and the query turns rows back with the same
 * DailyLog::parseDB, so column names, SQL text and parser have to agree. The classes filter works
 * on the stored text, not on a joined table. Query results reach the caller through a callback,
 * and a read error is logged before it is passed on as nothing.
 */
#include "dailylog/DailyLogDBManager.h"

#include "core/database/DBConnection.h"
#include "core/database/DbManagerBase.h"
#include "core/util/LogManager.h"

namespace {
using C = RecordColumn<DailyLog>;

// A server that sent a null text must not cost the log its row: the columns are NOT NULL.
C textColumn(const QString& name, QString DailyLog::*field)
{
    // The member pointer is captured by value, so the writer stays valid long after this function
    // returns. A null text becomes an empty one; other text goes through addSlashes.
    return C::made(name, [field](const DailyLog& r) {
        const QString& v = r.*field;
        return QVariant(v.isNull() ? QStringLiteral("") : DbManagerBase::addSlashes(v));
    });
}
}  // namespace

namespace DailyLogDBManager {

// Built on the first call and shared by later ones; the reference stays good until the program
// ends.
const RecordTable<DailyLog>& table()
{
    static const RecordTable<DailyLog> t = [] {
        RecordTable<DailyLog> d;
        d.table = QStringLiteral("daily_log");
        // Flags are stored as numbers: isPublished as 1 or 0, and status as 1 whatever the log
        // holds.
        d.columns = {
            C::number(QStringLiteral("id"), &DailyLog::id),
            textColumn(QStringLiteral("content"), &DailyLog::content),
            C::number(QStringLiteral("type"), &DailyLog::type),
            textColumn(QStringLiteral("typeName"), &DailyLog::typeName),
            textColumn(QStringLiteral("postedDateTime"), &DailyLog::datetime),
            textColumn(QStringLiteral("postedDateTimeFormatted"), &DailyLog::datetimeFormatted),
            textColumn(QStringLiteral("lastUpdated"), &DailyLog::lastUpdated),
            C::number(QStringLiteral("teacherId"), &DailyLog::teacherId),
            textColumn(QStringLiteral("teacherName"), &DailyLog::teacherName),
            textColumn(QStringLiteral("teacherImg"), &DailyLog::teacherImg),
            C::made(QStringLiteral("isPublished"), [](const DailyLog& r) { return QVariant(r.isPublished ? 1 : 0); }),
            textColumn(QStringLiteral("classes"), &DailyLog::classesStr),
            textColumn(QStringLiteral("attachments"), &DailyLog::attachmentsStr),
            textColumn(QStringLiteral("updates"), &DailyLog::updatesStr),
            textColumn(QStringLiteral("tagged"), &DailyLog::taggedStr),
            textColumn(QStringLiteral("date"), &DailyLog::date),
            C::made(QStringLiteral("status"), [](const DailyLog&) { return QVariant(1); }),
        };
        d.fromRow = &DailyLog::parseDB;
        d.logName = QStringLiteral("DailyLogDBManager");
        return d;
    }();
    return t;
}

// For class 5 this gives "id":"5" with its quotes. The match is literal, so the stored JSON must
// keep ids as quoted strings with no space after the colon.
QString classFragment(int classId) { return QStringLiteral("\"id\":\"%1\"").arg(classId); }

void getSummary(int classId, const QString& day, QObject* context, std::function<void(std::optional<QList<DailyLog>>)> done)
{
    SqlStatement s(
        QStringLiteral("SELECT * FROM daily_log WHERE date = @day AND instr(classes, @fragment) > 0 "
                       "ORDER BY postedDateTime DESC"));
    s.bind(QStringLiteral("day"), day);
    s.bind(QStringLiteral("fragment"), classFragment(classId));
    DBConnection::conn().execute(
        s, context,
        [done](const SqlResult& r) {
            // An empty result is reported as nullopt, so a list handed to done holds at least one
            // log.
            if (!r.hasRows()) {
                done(std::nullopt);
                return;
            }
            QList<DailyLog> logs;
            logs.reserve(r.rows.size());
            for (const QVariantMap& row : r.rows)
                logs << DailyLog::parseDB(row);
            done(logs);
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("DailyLogDBManager: ") + LogManager::shorten(e.text));
            done(std::nullopt);
        });
}

// Runs without callbacks, so the caller gets no word of the outcome; an id that has no row removes
// nothing.
void deleteDailyLog(int logId)
{
    SqlStatement s(QStringLiteral("DELETE FROM daily_log WHERE id = @id"));
    s.bind(QStringLiteral("id"), logId);
    DBConnection::conn().execute(s);
}

}  // namespace DailyLogDBManager
