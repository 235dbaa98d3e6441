/*
 * Stores and reads the MVTR tables: the checklist tree, scores, comments, child statistics and the
 * review. Writes flatten the records into rows whose values follow the numbered placeholders of
 * the SQL, and replace old data by deleting before inserting. Reads turn rows back into records
 * and pass them to the done callback with a flag that tells a failed query from an empty result.
 * Scores are appended rather than updated, so the row with the highest id in a slot is the valid
 * one; saving, pruning and reading all rest on that.
 */
#include "mvtr/MVTRDBManager.h"

#include "checklists/ChecklistSql.h"
#include "core/database/DBConnection.h"

#include <QHash>

#include <memory>

namespace {
using ChecklistSql::run;
using ChecklistSql::writeRows;

// Passed with each read next to the name of the query.
const QString MANAGER = QStringLiteral("MVTRDBManager");

void read(const QString& name, const SqlStatement& st, QObject* context,
          std::function<void(bool, const QList<QVariantMap>&)> done)
{
    ChecklistSql::read(MANAGER, name, st, context, std::move(done));
}

// Shared by the inserts into mvtr and mvtr_review, so both tables need these nine columns.
const QString ITEM_COLUMNS =
    QStringLiteral("title, text, type, texttype, video_example, pinyin_actual, audio_example, pinyin, pinyin_audio");

// Values in the order of ITEM_COLUMNS. A column added to one must be added to the other, and the
// placeholders of both inserts extended, or values land in the wrong columns.
QVariantList itemValues(const MVTR& m)
{
    return {m.title, m.text, m.type, m.texttype, m.videoExample, m.pinyinActual, m.audioExample, m.pinyin, m.pinyinAudio};
}

// Sections by id, each with its items in stored order; `parseItem` reads an item row.
QList<MVTRSection> sectionsWithItems(const QList<QVariantMap>& sectionRows, const QList<QVariantMap>& itemRows,
                                     MVTR (*parseItem)(const QVariantMap&))
{
    QList<MVTRSection> sections;
    // Maps a section id to its index in the list: with sections 7 and 9, id 9 gives 1, and an item
    // with section_id 9 joins sections[1]. An index stays valid while the list grows; a pointer
    // might not.
    QHash<int, int> at;
    for (const QVariantMap& r : sectionRows) {
        at.insert(r.value(QStringLiteral("id")).toInt(), int(sections.size()));
        sections << MVTRSection::parseDB(r);
    }
    for (const QVariantMap& r : itemRows) {
        // An item whose section is not among the rows is left out.
        const auto s = at.constFind(r.value(QStringLiteral("section_id")).toInt());
        if (s == at.constEnd())
            continue;
        MVTRSection& section = sections[*s];
        // The list is created when the first item arrives, since items is optional and may still
        // be unset.
        if (!section.items)
            section.items = QList<MVTR>();
        section.items->append(parseItem(r));
    }
    return sections;
}
}  // namespace

// Replaces the stored tree with the given one. The tree is first flattened into three row lists,
// one for each table, and the ids of the parents are written into the child rows so that
// getSummary can rebuild it.
void MVTRDBManager::saveSummary(const QList<MVTRCheckList>& checklists, int classId, QObject* context)
{
    QList<int> ids;
    QList<QVariantList> checklistRows, sectionRows, itemRows;
    for (const MVTRCheckList& c : checklists) {
        ids << c.id;
        checklistRows << QVariantList{c.id, classId, c.title};
        for (const MVTRSection& s : c.sectionList()) {
            sectionRows << QVariantList{s.id, s.mode, c.id};
            // Three ids plus the nine item values make the twelve placeholders of the insert
            // below.
            for (const MVTR& m : s.itemList())
                itemRows << (QVariantList{m.id, s.id, c.id} + itemValues(m));
        }
    }
    // Checklists missing from the new tree are deleted; those that stay are overwritten by the
    // INSERT OR REPLACE further down.
    run(ChecklistSql::deleteNotIn(QStringLiteral("mvtr_checklist"), QStringLiteral("id"), ids), context);
    // Sections and items are rebuilt from nothing. Items use a plain INSERT, so without the delete
    // each save would add a second copy of them. The insert does not fill the statistics column,
    // so earlier statistics are gone until updateMVTRData writes them again.
    run(QStringLiteral("DELETE FROM mvtr_section"), context);
    run(QStringLiteral("DELETE FROM mvtr"), context);
    writeRows(QStringLiteral("INSERT OR REPLACE INTO mvtr_checklist (id, class_id, title) VALUES (?1, ?2, ?3)"), checklistRows,
              context);
    writeRows(QStringLiteral("INSERT OR REPLACE INTO mvtr_section (id, mode, checklist_id) VALUES (?1, ?2, ?3)"), sectionRows,
              context);
    // The server's id goes into mvtr_id. The table's own id is left to the database, and the reads
    // sort by it.
    writeRows(QStringLiteral("INSERT INTO mvtr (mvtr_id, section_id, checklist_id, %1) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
                  .arg(ITEM_COLUMNS),
              itemRows, context);
}

void MVTRDBManager::getSummary(int classId, QObject* context, Read<QList<MVTRCheckList>> done)
{
    // Three reads instead of one per checklist and section; the same tree, in the same order.
    const auto ofClass = [classId](const QString& sql) { return SqlStatement(sql).bind(QStringLiteral("class"), classId); };
    // The callback picks the results by position: 0 checklists, 1 sections, 2 items. Moving a
    // query means changing the indexes there too.
    ChecklistSql::Reads reads{
        {QStringLiteral("getSummary"),
         ofClass(QStringLiteral("SELECT id, title FROM mvtr_checklist WHERE class_id = @class ORDER BY id ASC"))},
        {QStringLiteral("getSections"),
         ofClass(QStringLiteral(
             "SELECT s.id, s.mode, s.checklist_id FROM mvtr_section s JOIN mvtr_checklist c ON c.id = s.checklist_id "
             "WHERE c.class_id = @class ORDER BY s.checklist_id ASC, s.id ASC"))},
        {QStringLiteral("getMVTRs"),
         ofClass(QStringLiteral("SELECT m.* FROM mvtr m JOIN mvtr_checklist c ON c.id = m.checklist_id "
                                "WHERE c.class_id = @class ORDER BY m.id ASC"))}};
    ChecklistSql::readAll(MANAGER, reads, context, [done](bool ok, const QList<QList<QVariantMap>>& rows) {
        // If the reads fail, the caller gets false and an empty list, not a partial tree.
        if (!ok) {
            done(false, {});
            return;
        }
        // Groups the rows by checklist in one pass and keeps the query order inside each group.
        QHash<int, QList<QVariantMap>> sectionsOf, itemsOf;
        for (const QVariantMap& r : rows[1])
            sectionsOf[r.value(QStringLiteral("checklist_id")).toInt()] << r;
        for (const QVariantMap& r : rows[2])
            itemsOf[r.value(QStringLiteral("checklist_id")).toInt()] << r;
        QList<MVTRCheckList> out;
        for (const QVariantMap& r : rows[0]) {
            MVTRCheckList c = MVTRCheckList::parseDB(r);
            // value() gives an empty list for a checklist with no sections or items, so such a
            // checklist is still returned.
            c.sections = sectionsWithItems(sectionsOf.value(c.id), itemsOf.value(c.id), &MVTR::parseDB);
            out << c;
        }
        done(true, out);
    });
}

// Reads the tree of a single checklist, with the same join of items to sections as getSummary but
// no class condition.
void MVTRDBManager::getChecklistSections(int checklistId, QObject* context, Read<QList<MVTRSection>> done)
{
    const auto ofChecklist = [checklistId](const QString& sql) {
        return SqlStatement(sql).bind(QStringLiteral("checklist"), checklistId);
    };
    ChecklistSql::Reads reads{
        {QStringLiteral("onGetChecklistSectionsError"),
         ofChecklist(QStringLiteral("SELECT id, mode FROM mvtr_section WHERE checklist_id = @checklist ORDER BY id ASC"))},
        {QStringLiteral("onGetChecklistMVTRsError"),
         ofChecklist(QStringLiteral("SELECT * FROM mvtr WHERE checklist_id = @checklist ORDER BY id ASC"))}};
    ChecklistSql::readAll(MANAGER, reads, context, [done](bool ok, const QList<QList<QVariantMap>>& rows) {
        // Result 0 holds the sections and result 1 the items.
        ok ? done(true, sectionsWithItems(rows[0], rows[1], &MVTR::parseData)) : done(false, {});
    });
}

// Adds the statistics text to items already stored. It is an update only, so an entry that matches
// no row changes nothing; the items must have been saved first.
void MVTRDBManager::updateMVTRData(const QList<ItemStatistics>& stats, int checklistId, QObject* context)
{
    QList<QVariantList> rows;
    for (const ItemStatistics& s : stats)
        rows << QVariantList{s.text, s.itemId, s.sectionId, checklistId};
    // An item is addressed by item, section and checklist together, so the same item id in another
    // section keeps its own text.
    writeRows(QStringLiteral("UPDATE mvtr SET statistics = ?1 WHERE mvtr_id = ?2 AND section_id = ?3 AND checklist_id = ?4"),
              rows, context);
}

namespace {
// A plain insert: a new score for a slot becomes a further row, and the older one stays until
// pruneSuperseded removes it. The ten values must follow the order in scoreRow.
const QString SCORE_INSERT = QStringLiteral(
    "INSERT INTO mvtr_score (score_id, checklist_id, word_id, phrase_id, rhyme_id, child_id, class_id, score, mode, "
    "updated_date) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");

QVariantList scoreRow(const MVTRScore& s, int classId, int checklistId)
{
    // The checklist is the argument, not the one in the record, so the row is found by the same id
    // that the caller reads with.
    return {s.id, checklistId, s.wordId, s.phraseId, s.rhymeId, s.childId, classId, s.score, s.mode, s.updatedDate};
}

// Copies of a score that a later row of the same item, child and mode supersedes: the
// class-data read returns only the latest, so they are dead weight.
void pruneSuperseded(int classId, int checklistId, QObject* context)
{
    // If rows 4 and 9 both score word 12 for child 3 in mode 1, the subquery returns 9 and row 4
    // is deleted. A score of the same word in mode 2 forms its own group and stays.
    DBConnection::conn().execute(
        SqlStatement(QStringLiteral("DELETE FROM mvtr_score WHERE checklist_id = @checklist AND class_id = @class AND id NOT IN "
                                    "(SELECT MAX(id) FROM mvtr_score WHERE checklist_id = @checklist AND class_id = @class "
                                    "GROUP BY word_id, phrase_id, rhyme_id, child_id, mode)"))
            .bind(QStringLiteral("checklist"), checklistId)
            .bind(QStringLiteral("class"), classId),
        context);
}
}  // namespace

// Brings the stored scores in line with a list from the server. Kinds flagged in the second
// argument lose the rows that the list no longer has; then the whole list is inserted and the
// doubles are removed.
void MVTRDBManager::saveScores(const QList<MVTRScore>& scores, ScoreKinds kinds, int classId, int checklistId, QObject* context)
{
    QList<int> words, phrases, rhymes;
    QList<QVariantList> rows;
    for (const MVTRScore& s : scores) {
        // Sorts the score ids by the first target id above zero, so each kind can be pruned
        // against its own list.
        if (s.wordId > 0)
            words << s.id;
        else if (s.phraseId > 0)
            phrases << s.id;
        else if (s.rhymeId > 0)
            rhymes << s.id;
        rows << scoreRow(s, classId, checklistId);
    }
    // A kind that is not flagged keeps its rows. This separates a list that was not delivered from
    // one that was delivered empty.
    const auto prune = [&](bool present, const QList<int>& ids, const QString& kindCondition) {
        if (!present)
            return;
        // A flagged kind with no scores has all its rows for this checklist and class deleted.
        if (ids.isEmpty()) {
            DBConnection::conn().execute(
                SqlStatement(QStringLiteral("DELETE FROM mvtr_score WHERE %1 AND checklist_id = @checklist AND class_id = @class")
                                 .arg(kindCondition))
                    .bind(QStringLiteral("checklist"), checklistId)
                    .bind(QStringLiteral("class"), classId),
                context);
            return;
        }
        run(QStringLiteral("DELETE FROM mvtr_score WHERE %1 AND score_id NOT IN (%2)")
                .arg(kindCondition, ChecklistSql::idText(ids)),
            context);
    };
    // A row names its target in one of three columns and has 0 in the others, so a kind is
    // recognised by the zeros in the other two.
    prune(kinds.words, words, QStringLiteral("phrase_id = 0 AND rhyme_id = 0"));
    prune(kinds.phrases, phrases, QStringLiteral("word_id = 0 AND rhyme_id = 0"));
    prune(kinds.rhymes, rhymes, QStringLiteral("word_id = 0 AND phrase_id = 0"));
    // Scores that survived the pruning are inserted again. If score 5 is held in row 40 and
    // arrives once more as row 90, the call below drops row 40.
    writeRows(SCORE_INSERT, rows, context);
    if (!rows.isEmpty())
        pruneSuperseded(classId, checklistId, context);
}

// Adds one score and removes the row it supersedes. Unlike saveScores it does not prune by kind,
// since a single score says nothing about the others.
void MVTRDBManager::saveScore(const MVTRScore& score, int classId, int checklistId, QObject* context)
{
    writeRows(SCORE_INSERT, {scoreRow(score, classId, checklistId)}, context);
    pruneSuperseded(classId, checklistId, context);
}

void MVTRDBManager::saveComments(const QList<MVTRChecklistComment>& comments, int classId, int checklistId, QObject* context)
{
    ChecklistSql::saveComments(QStringLiteral("mvtr_comment"), comments, classId, checklistId, context);
}

// Reads the latest score of each slot and the comments for one class and checklist. Both queries
// must succeed, or the caller gets false and empty data.
void MVTRDBManager::getClassCheckListData(int classId, int checklistId, QObject* context, Read<ClassData> done)
{
    // Both queries use the same two parameters, so one helper binds them.
    const auto ofData = [classId, checklistId](const QString& sql) {
        return SqlStatement(sql).bind(QStringLiteral("checklist"), checklistId).bind(QStringLiteral("class"), classId);
    };
    // SQLite takes the other columns of a group from the row holding its MAX().
    ChecklistSql::Reads reads{
        {QStringLiteral("getClassCheckListData"),
         ofData(
             QStringLiteral("SELECT MAX(id) AS id, score_id, word_id, phrase_id, rhyme_id, child_id, score, updated_date, mode, "
                            "checklist_id FROM mvtr_score WHERE checklist_id = @checklist AND class_id = @class "
                            "GROUP BY word_id, phrase_id, rhyme_id, child_id, mode"))},
        {QStringLiteral("getClassCheckListData"),
         ofData(QStringLiteral(
             "SELECT * FROM mvtr_comment WHERE checklist_id = @checklist AND class_id = @class ORDER BY id ASC"))}};
    ChecklistSql::readAll(MANAGER, reads, context, [done](bool ok, const QList<QList<QVariantMap>>& rows) {
        if (!ok) {
            done(false, {});
            return;
        }
        // Result 0 holds the scores and result 1 the comments. No rows at all still counts as
        // success, with two empty lists.
        ClassData data;
        for (const QVariantMap& row : rows[0])
            data.scores << MVTRScore::parseDB(row);
        for (const QVariantMap& row : rows[1])
            data.comments << MVTRChecklistComment::parseDB(row);
        done(true, data);
    });
}

void MVTRDBManager::saveChildStatistics(const MVTRChildStatistics& s, int checklistId, QObject* context)
{
    // Writes a single row, with the rates for scores 1, 2 and 3 as the text that rateText gives.
    writeRows(QStringLiteral("INSERT OR REPLACE INTO mvtr_child_statistics (child_id, checklist_id, rate_one, rate_two, "
                             "rate_three) VALUES (?1, ?2, ?3, ?4, ?5)"),
              {{s.childId, checklistId, MVTRChildStatistics::rateText(s.rate(1)), MVTRChildStatistics::rateText(s.rate(2)),
                MVTRChildStatistics::rateText(s.rate(3))}},
              context);
}

// Deletes the statistics of other children, then reads the wanted row, so this read also changes
// the table.
void MVTRDBManager::getChildStatistics(int checklistId, int childId, QObject* context,
                                       Read<std::optional<MVTRChildStatistics>> done)
{
    // Carries the outcome of the delete to the second callback. It is shared because both
    // callbacks may run after this function has returned.
    auto failed = std::make_shared<bool>(false);
    // The delete goes through read so that its failure is reported to a callback.
    read(QStringLiteral("getChildStatistics"),
         SqlStatement(QStringLiteral("DELETE FROM mvtr_child_statistics WHERE child_id <> @child"))
             .bind(QStringLiteral("child"), childId),
         context, [failed](bool ok, const QList<QVariantMap>&) { *failed = !ok; });
    read(QStringLiteral("getChildStatistics"),
         SqlStatement(QStringLiteral("SELECT * FROM mvtr_child_statistics WHERE checklist_id = @checklist AND child_id = @child"))
             .bind(QStringLiteral("checklist"), checklistId)
             .bind(QStringLiteral("child"), childId),
         context, [done, failed](bool ok, const QList<QVariantMap>& rows) {
             // A failed delete makes the whole call fail, even if the select succeeded. This
             // relies on the delete's callback running first. No row is a success without a value,
             // which the caller can tell from an error.
             if (!ok || *failed)
                 done(false, std::nullopt);
             else if (rows.isEmpty())
                 done(true, std::nullopt);
             else
                 done(true, MVTRChildStatistics::parseDB(rows.first()));
         });
}

// The table holds one review at a time: saving for one child removes the review of the child
// before.
void MVTRDBManager::saveMVTRReview(const QList<MVTR>& items, int childId, QObject* context)
{
    run(QStringLiteral("DELETE FROM mvtr_review"), context);
    QList<QVariantList> rows;
    // Three ids, nine item values, category and score make fourteen values, matching ?1 to ?14.
    // Category and score come last because ITEM_COLUMNS sits in the middle of the column list.
    for (const MVTR& m : items)
        rows << (QVariantList{m.id, childId, m.checklistId} + itemValues(m) + QVariantList{m.category, m.score});
    writeRows(QStringLiteral("INSERT INTO mvtr_review (mvtr_id, child_id, checklist_id, %1, category, score) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")
                  .arg(ITEM_COLUMNS),
              rows, context);
}

// Returns the items of all categories in one list with the lowest scores first; each row carries
// its category, so the caller can split them.
void MVTRDBManager::getMVTRReview(int childId, QObject* context, Read<std::optional<QList<MVTR>>> done)
{
    // Equal scores keep the order they were stored in.
    read(QStringLiteral("getMVTRReview"),
         SqlStatement(QStringLiteral("SELECT * FROM mvtr_review WHERE child_id = @child ORDER BY score ASC, id ASC"))
             .bind(QStringLiteral("child"), childId),
         context, [done](bool ok, const QList<QVariantMap>& rows) {
             if (!ok) {
                 done(false, std::nullopt);
                 return;
             }
             // No rows gives success without a value. A review saved with no items leaves no rows
             // either, so it reads the same as one that was not stored for this child.
             if (rows.isEmpty()) {
                 done(true, std::nullopt);
                 return;
             }
             QList<MVTR> out;
             for (const QVariantMap& row : rows)
                 out << MVTR::parseDB(row);
             done(true, out);
         });
}
