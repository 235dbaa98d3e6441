/*
 * Stores and reads sent-report records through the shared DBConnection. A whole summary is saved
 * by deleting the rows it no longer names and then writing its records one by one with the same
 * statement that serves a single send. Reads come back through a callback.
 */
#include "checklists/SentChecklistDBManager.h"

#include "checklists/ChecklistSql.h"
#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

void SentChecklistDBManager::saveSummary(const SentChecklists& records, int classId, QObject* context)
{
    // Collected first, because the delete spares exactly these ids: with 4 and 7, every other row
    // goes.
    QList<int> ids;
    for (const SentChecklist& s : records)
        ids << s.id;
    DBConnection::conn().execute(SqlStatement(ChecklistSql::deleteNotIn(QStringLiteral("sent_pdf"), QStringLiteral("id"), ids)),
                                 context);
    for (const SentChecklist& s : records)
        saveSentInfo(s, classId, context);
}

void SentChecklistDBManager::saveSentInfo(const SentChecklist& s, int classId, QObject* context)
{
    // A row that clashes on a unique key is replaced whole instead of making the insert fail, so
    // each column has to be given here.
    SqlStatement st(
        QStringLiteral("INSERT OR REPLACE INTO sent_pdf (id, type, child_id, class_id, checklist_id, "
                       "date_published, filename) VALUES (@id, @type, @child, @class, @checklist, @date, @file)"));
    // Values are bound, not pasted into the SQL, so a quote in a file name can't break the
    // statement.
    st.bind(QStringLiteral("id"), s.id)
        .bind(QStringLiteral("type"), s.type)
        .bind(QStringLiteral("child"), s.childId)
        .bind(QStringLiteral("class"), classId)
        .bind(QStringLiteral("checklist"), s.checklistId)
        .bind(QStringLiteral("date"), s.datePublished)
        .bind(QStringLiteral("file"), s.filename);
    DBConnection::conn().execute(st, context);
}

void SentChecklistDBManager::getSummary(int checklistId, int classId, const QString& type, QObject* context,
                                        std::function<void(std::optional<SentChecklists>)> done)
{
    // The order by id carries over to the list, so SentReports::firstOf finds the lowest matching
    // id first.
    SqlStatement st(
        QStringLiteral("SELECT * FROM sent_pdf WHERE checklist_id = @checklist AND class_id = @class "
                       "AND type = @type ORDER BY id ASC"));
    st.bind(QStringLiteral("checklist"), checklistId).bind(QStringLiteral("class"), classId).bind(QStringLiteral("type"), type);
    DBConnection::conn().execute(
        st, context,
        [done](const SqlResult& r) {
            // No matching rows gives an empty list, which the caller can tell from the none that
            // stands for a failed read.
            SentChecklists out;
            for (const QVariantMap& row : r.rows)
                out << SentChecklist::parseDB(row);
            done(out);
        },
        [done](const SqlError& e) {
            LogManager::log(QStringLiteral("SentChecklistDBManager.getSummary: ") + e.text);
            done(std::nullopt);
        });
}
