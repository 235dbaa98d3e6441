/*
 * Keeps the phonics records in local SQLite tables: the month tree, scores, comments, statistics
 * and review lists. Save methods flatten records into rows whose values stand in the order of the
 * SQL placeholders, usually deleting outdated rows before writing the new ones. Read methods
 * answer through a done callback with a success flag and the records, and log SQL errors before
 * reporting false. Where one answer needs several queries, a shared Joined object counts them in
 * and calls back once. The code counts on statements running in the order they are issued, both
 * for delete before insert and for save before read.
 */
#include "phonics/PhonicsDBManager.h"

#include "checklists/ChecklistSql.h"
#include "core/database/DBConnection.h"
#include "core/util/LogManager.h"

#include <QHash>

#include <memory>

namespace {
SqlConnection& conn() { return DBConnection::conn(); }

// The name of the read goes into the log line, so a failure in getSummary starts with
// "PhonicsDBManager.getSummary: " and then gives the SQL text of the error.
void logFailure(const QString& read, const SqlError& e)
{
    LogManager::log(QStringLiteral("PhonicsDBManager.") + read + QStringLiteral(": ") + e.text);
}

using ChecklistSql::Joined;
using ChecklistSql::run;
using ChecklistSql::writeRows;
}  // namespace

// Walks the tree once and collects ids and rows for each of the three levels. A month with two
// checklists of three items each gives 1 month row, 2 checklist rows and 6 item rows. The links to
// the parent, m.id and c.id, come from the nesting.
void PhonicsDBManager::saveSummary(const QList<PhonicsMonth>& months, int classId, QObject* context)
{
    QList<int> monthIds, checklistIds, itemIds;
    QList<QVariantList> monthRows, checklistRows, itemRows;
    for (const PhonicsMonth& m : months) {
        monthIds << m.id;
        monthRows << QVariantList{m.id, m.title};
        for (const PhonicCheckList& c : m.checkLists) {
            checklistIds << c.id;
            checklistRows << QVariantList{c.id, m.id, classId, c.title};
            for (const Phonics& p : c.phonicsList) {
                itemIds << p.id;
                itemRows << QVariantList{p.id, c.id, p.title, p.type, p.soundUrl};
            }
        }
    }
    // Each level is cleared by its own ids, so nothing depends on the database removing children
    // with their parent: the items of a dropped checklist go because their ids are missing from
    // itemIds too.
    run(ChecklistSql::deleteNotIn(QStringLiteral("phonic_month"), QStringLiteral("id"), monthIds), context);
    run(ChecklistSql::deleteNotIn(QStringLiteral("phonic_checklist"), QStringLiteral("id"), checklistIds), context);
    run(ChecklistSql::deleteNotIn(QStringLiteral("phonics"), QStringLiteral("id"), itemIds), context);
    // Rows that kept their id survive the deletes above, so a plain INSERT would clash with them;
    // OR REPLACE writes the new title over the old.
    writeRows(QStringLiteral("INSERT OR REPLACE INTO phonic_month (id, title) VALUES (?1, ?2)"), monthRows, context);
    writeRows(QStringLiteral("INSERT OR REPLACE INTO phonic_checklist (id, month_id, class_id, title) VALUES (?1, ?2, ?3, ?4)"),
              checklistRows, context);
    writeRows(
        QStringLiteral("INSERT OR REPLACE INTO phonics (id, checklist_id, title, type, sound_url) VALUES (?1, ?2, ?3, ?4, ?5)"),
        itemRows, context);
}

void PhonicsDBManager::getSummary(int classId, QObject* context, Read<QList<PhonicsMonth>> done)
{
    // Three reads instead of one per month and checklist; the same tree, in the same order.
    struct Tree {
        // Filled by the three reads in any order; the tree is put together only after the last one
        // has arrived.
        QList<QVariantMap> months, checklists, items;
    };
    auto tree = std::make_shared<Tree>();
    auto join = std::make_shared<Joined>();
    join->left = 3;
    // This callback holds tree, and the callbacks of the reads hold join. That keeps the lists
    // alive while queries are running, which matters because read() is given bare pointers into
    // them.
    join->done = [tree, done](bool ok) {
        if (!ok) {
            done(false, {});
            return;
        }
        QList<PhonicsMonth> months;
        // Maps a month id to its position in months. Positions are stored instead of pointers
        // because the list may move its elements as it grows. With months 3 and 7 read, the map
        // holds 3 -> 0 and 7 -> 1.
        QHash<int, int> monthAt;
        for (const QVariantMap& r : tree->months) {
            monthAt.insert(r.value(QStringLiteral("id")).toInt(), int(months.size()));
            months << PhonicsMonth::fromRow(r);
        }
        // For months 3 and 7, the first checklist of month 7 gets the entry (1, 0), and its items
        // then go to months[1].checkLists[0].
        QHash<int, QPair<int, int>> checklistAt;  // checklist id -> (month, position)
        for (const QVariantMap& r : tree->checklists) {
            const auto m = monthAt.constFind(r.value(QStringLiteral("month_id")).toInt());
            // A checklist whose month was not read is left out. It gets no entry in checklistAt
            // either, so its items are passed over in the next loop.
            if (m == monthAt.constEnd())
                continue;
            QList<PhonicCheckList>& lists = months[*m].checkLists;
            checklistAt.insert(r.value(QStringLiteral("id")).toInt(), {*m, int(lists.size())});
            lists << PhonicCheckList::fromRow(r);
        }
        for (const QVariantMap& r : tree->items) {
            const auto c = checklistAt.constFind(r.value(QStringLiteral("checklist_id")).toInt());
            if (c != checklistAt.constEnd())
                months[c->first].checkLists[c->second].phonicsList << Phonics::fromRow(r);
        }
        done(true, months);
    };
    // Each read must report to join exactly once, whether it succeeds or fails; a path without
    // arrive() would leave the caller waiting for an answer.
    const auto read = [context, join](const QString& name, SqlStatement st, QList<QVariantMap>* into) {
        conn().execute(
            st, context,
            [join, into](const SqlResult& r) {
                *into = r.rows;
                join->arrive(true);
            },
            [join, name](const SqlError& e) {
                logFailure(name, e);
                join->arrive(false);
            });
    };
    // The month table has no class column, so this reads every stored month; one without
    // checklists for the class stays in the result with an empty list.
    read(QStringLiteral("getSummary"), SqlStatement(QStringLiteral("SELECT id, title FROM phonic_month ORDER BY id ASC")),
         &tree->months);
    // Checklists are appended to their month in the order read, so ordering by id within the month
    // sets the order on screen.
    read(QStringLiteral("getCheckLists"),
         SqlStatement(QStringLiteral("SELECT id, month_id, title FROM phonic_checklist WHERE class_id = @class "
                                     "ORDER BY month_id ASC, id ASC"))
             .bind(QStringLiteral("class"), classId),
         &tree->checklists);
    // Item rows carry no class of their own; the join to their checklist limits them to the class.
    read(QStringLiteral("getPhonics"),
         SqlStatement(QStringLiteral("SELECT p.id, p.checklist_id, p.title, p.type, p.sound_url FROM phonics p "
                                     "JOIN phonic_checklist c ON c.id = p.checklist_id WHERE c.class_id = @class "
                                     "ORDER BY p.checklist_id ASC, p.id ASC"))
             .bind(QStringLiteral("class"), classId),
         &tree->items);
}

namespace {
// The values must stay in the column order of SCORE_INSERT below, as they are bound by position.
// Class and checklist are passed in by the caller and not taken from the score.
QVariantList scoreRow(const PhonicScore& s, int classId, int checklistId)
{
    return {s.id, checklistId, s.phonicId, s.childId, classId, s.score, s.updatedDate};
}
const QString SCORE_INSERT = QStringLiteral(
    "INSERT OR REPLACE INTO phonic_score (id, checklist_id, phonic_id, child_id, class_id, score, updated_date) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
}  // namespace

// Takes the list as the full set: stored scores whose id is not in it are deleted, then the given
// ones are written. A single new score must therefore go through saveScore(), which deletes
// nothing first.
void PhonicsDBManager::saveScores(const QList<PhonicScore>& scores, int classId, int checklistId, QObject* context)
{
    QList<int> ids;
    QList<QVariantList> rows;
    for (const PhonicScore& s : scores) {
        ids << s.id;
        rows << scoreRow(s, classId, checklistId);
    }
    run(ChecklistSql::deleteNotIn(QStringLiteral("phonic_score"), QStringLiteral("id"), ids), context);
    writeRows(SCORE_INSERT, rows, context);
}

// Adds the row, or replaces the one already stored under the same key, and leaves the other scores
// alone.
void PhonicsDBManager::saveScore(const PhonicScore& score, int classId, int checklistId, QObject* context)
{
    writeRows(SCORE_INSERT, {scoreRow(score, classId, checklistId)}, context);
}

void PhonicsDBManager::saveComments(const QList<PhonicCheckListComment>& comments, int classId, int checklistId, QObject* context)
{
    ChecklistSql::saveComments(QStringLiteral("phonic_comment"), comments, classId, checklistId, context);
}

// Runs two queries, scores and comments, into one shared ClassData. Both must succeed: if either
// fails the caller gets false and an empty result, never one half.
void PhonicsDBManager::getClassCheckListData(int classId, int checklistId, QObject* context, Read<ClassData> done)
{
    auto data = std::make_shared<ClassData>();
    auto join = std::make_shared<Joined>();
    join->left = 2;
    join->done = [data, done](bool ok) { ok ? done(true, *data) : done(false, {}); };
    // SQLite takes the other columns of a group from the row holding its MAX().
    SqlStatement scores(
        QStringLiteral("SELECT MAX(s.id) AS id, s.phonic_id, s.child_id, s.score, s.updated_date FROM phonic_score s "
                       "JOIN phonics p ON p.id = s.phonic_id AND p.checklist_id = @checklist WHERE s.class_id = @class "
                       "GROUP BY s.phonic_id, s.child_id"));
    // The query gives one row per item and child, the one with the highest id. If a child has
    // score 1 under id 12 and score 3 under id 15 for the same item, the row read is 15 with score
    // 3. The checklist is matched through the item, so a score whose item is no longer stored does
    // not appear.
    scores.bind(QStringLiteral("checklist"), checklistId).bind(QStringLiteral("class"), classId);
    conn().execute(
        scores, context,
        [data, join](const SqlResult& r) {
            for (const QVariantMap& row : r.rows)
                data->scores << PhonicScore::fromRow(row);
            join->arrive(true);
        },
        [join](const SqlError& e) {
            logFailure(QStringLiteral("getClassCheckListData"), e);
            join->arrive(false);
        });
    SqlStatement comments(
        QStringLiteral("SELECT * FROM phonic_comment WHERE checklist_id = @checklist AND class_id = @class "
                       "ORDER BY id ASC"));
    comments.bind(QStringLiteral("checklist"), checklistId).bind(QStringLiteral("class"), classId);
    conn().execute(
        comments, context,
        [data, join](const SqlResult& r) {
            for (const QVariantMap& row : r.rows)
                data->comments << PhonicCheckListComment::parseDB(row);
            // Reported after the rows are copied, because the last arrival passes the collected
            // data on at once.
            join->arrive(true);
        },
        [join](const SqlError& e) {
            logFailure(QStringLiteral("getClassCheckListData"), e);
            join->arrive(false);
        });
}

// Replaces the stored statistics of one checklist and class. The delete for that pair stands
// outside the check for an empty list, so an empty reply still clears what was stored for it.
void PhonicsDBManager::saveChecklistStatistics(const QList<PhonicsStatistics>& stats, int checklistId, int classId,
                                               QObject* context)
{
    if (!stats.isEmpty()) {
        QList<int> ids;
        for (const PhonicsStatistics& s : stats)
            ids << s.phonicsId;
        run(QStringLiteral("DELETE FROM phonics_statistics WHERE checklist_id <> %1 AND class_id <> %2 AND id NOT IN (%3)")
                .arg(checklistId)
                .arg(classId)
                .arg(ChecklistSql::idText(ids)),
            context);
    }
    // The reply is the checklist's whole statistics for the class: items it no longer names go.
    conn().execute(
        SqlStatement(QStringLiteral("DELETE FROM phonics_statistics WHERE checklist_id = @checklist AND class_id = @class"))
            .bind(QStringLiteral("checklist"), checklistId)
            .bind(QStringLiteral("class"), classId),
        context);
    // Built after the deletes are issued and written after them, so the fresh rows are not removed
    // again. The three rates are stored as text.
    QList<QVariantList> rows;
    for (const PhonicsStatistics& s : stats)
        rows << QVariantList{s.phonicsId, checklistId, classId, s.rateOne.toText(), s.rateTwo.toText(), s.rateThree.toText()};
    writeRows(QStringLiteral("INSERT OR REPLACE INTO phonics_statistics (id, checklist_id, class_id, rate_one, rate_two, "
                             "rate_three) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
              rows, context);
}

// Finding no rows is a success with an empty list; false is reported only for an SQL error. The
// caller can thus tell missing statistics from a failed read.
void PhonicsDBManager::getChecklistStatistics(int checklistId, int classId, QObject* context, Read<QList<PhonicsStatistics>> done)
{
    SqlStatement st(QStringLiteral("SELECT * FROM phonics_statistics WHERE checklist_id = @checklist AND class_id = @class"));
    st.bind(QStringLiteral("checklist"), checklistId).bind(QStringLiteral("class"), classId);
    conn().execute(
        st, context,
        [done](const SqlResult& r) {
            QList<PhonicsStatistics> out;
            for (const QVariantMap& row : r.rows)
                out << PhonicsStatistics::fromRow(row);
            done(true, out);
        },
        [done](const SqlError& e) {
            logFailure(QStringLiteral("getChecklistStatistics"), e);
            done(false, {});
        });
}

// One child's rates on one checklist. The child's id comes from the record and the checklist's
// from the caller, and both are what getChildStatistics() later searches by.
void PhonicsDBManager::saveChildStatistics(const PhonicsChildStatistics& s, int checklistId, QObject* context)
{
    writeRows(QStringLiteral("INSERT OR REPLACE INTO phonics_child_statistics (child_id, checklist_id, rate_one, rate_two, "
                             "rate_three) VALUES (?1, ?2, ?3, ?4, ?5)"),
              {{s.childId, checklistId, PhonicsChildStatistics::rateText(s.rateOne), PhonicsChildStatistics::rateText(s.rateTwo),
                PhonicsChildStatistics::rateText(s.rateThree)}},
              context);
}

// Reading also tidies up: rows of other children are deleted first, so the table keeps just the
// child asked for. The answer has three forms: true with a record, true with nothing when no row
// is stored, and false when either statement failed.
void PhonicsDBManager::getChildStatistics(int checklistId, int childId, QObject* context,
                                          Read<std::optional<PhonicsChildStatistics>> done)
{
    // Shared between the callbacks of two statements, which may run after this function has
    // returned.
    auto failed = std::make_shared<bool>(false);
    conn().execute(SqlStatement(QStringLiteral("DELETE FROM phonics_child_statistics WHERE child_id <> @child"))
                       .bind(QStringLiteral("child"), childId),
                   context, {}, [failed](const SqlError& e) {
                       logFailure(QStringLiteral("getChildStatistics"), e);
                       *failed = true;
                   });
    SqlStatement st(
        QStringLiteral("SELECT * FROM phonics_child_statistics WHERE checklist_id = @checklist AND child_id = @child"));
    st.bind(QStringLiteral("checklist"), checklistId).bind(QStringLiteral("child"), childId);
    conn().execute(
        st, context,
        [done, failed](const SqlResult& r) {
            // The delete's error callback has to have run by now, which holds as long as
            // statements are answered in the order issued. A failed delete makes the whole read
            // count as failed, even if a row was found.
            if (*failed) {
                done(false, std::nullopt);
                return;
            }
            if (!r.hasRows())
                done(true, std::nullopt);
            else
                done(true, PhonicsChildStatistics::fromRow(r.first()));
        },
        [done](const SqlError& e) {
            logFailure(QStringLiteral("getChildStatistics"), e);
            done(false, std::nullopt);
        });
}

// Clears the whole table, not just this child's rows, so one child's review is stored at a time.
// Sounds and words share the table, and the type column is kept with each item.
void PhonicsDBManager::savePhonicsReview(const QList<Phonics>& items, int childId, QObject* context)
{
    run(QStringLiteral("DELETE FROM phonics_review"), context);
    QList<QVariantList> rows;
    for (const Phonics& p : items)
        rows << QVariantList{p.id, childId, p.checklistId, p.title, p.type, p.soundUrl, p.score};
    writeRows(QStringLiteral("INSERT OR REPLACE INTO phonics_review (id, child_id, checklist_id, title, type, sound_url, score) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
              rows, context);
}

// Lowest scores come first, so items scored 3, 1 and 2 are read back as 1, 2, 3. Asking for a
// child other than the one last saved gives true with an empty list.
void PhonicsDBManager::getPhonicsReview(int childId, QObject* context, Read<QList<Phonics>> done)
{
    // Equal scores keep the order they were stored in.
    SqlStatement st(QStringLiteral("SELECT * FROM phonics_review WHERE child_id = @child ORDER BY score ASC, rowid ASC"));
    st.bind(QStringLiteral("child"), childId);
    conn().execute(
        st, context,
        [done](const SqlResult& r) {
            QList<Phonics> out;
            for (const QVariantMap& row : r.rows)
                out << Phonics::fromRow(row);
            done(true, out);
        },
        [done](const SqlError& e) {
            logFailure(QStringLiteral("getPhonicsReview"), e);
            done(false, {});
        });
}
