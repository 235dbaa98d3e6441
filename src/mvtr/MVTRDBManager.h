#pragma once

#include "mvtr/MVTRRecords.h"

#include <QObject>

#include <functional>
#include <optional>

// The MVTR cache: the class's tree of checklists, sections and items with each item's class
// statistics; a class's scores and comments on one checklist; one child's statistics; a
// child's review list. The item, score and review tables add each row under a local row id.
// Every value is bound; id lists are made from ints only. Writes are issued at once on the
// cache connection (inside the caller's transaction) and report nothing; every read answers
// its own callback once, `ok` false (and nothing read) when a statement failed, which is
// logged as "MVTRDBManager.<read>: <error>". Handlers run only while `context` lives.
class MVTRDBManager {
public:
    template <class T>
    using Read = std::function<void(bool ok, T value)>;

    // Keeps only the checklists given (whatever their class; none deletes every row), drops
    // every section and item (with their statistics) and writes the tree, checklists under
    // the class, items in the given order.
    static void saveSummary(const QList<MVTRCheckList>& checklists, int classId, QObject* context);
    // The class's checklists by id, each with its sections by id, each with its items in
    // stored order, without statistics.
    static void getSummary(int classId, QObject* context, Read<QList<MVTRCheckList>> done);
    // The checklist's sections by id with their items and parsed statistics.
    static void getChecklistSections(int checklistId, QObject* context, Read<QList<MVTRSection>> done);

    struct ItemStatistics {
        int itemId = 0;
        int sectionId = 0;
        QString text;
    };
    // Sets the statistics text of each item of the checklist.
    static void updateMVTRData(const QList<ItemStatistics>& stats, int checklistId, QObject* context);

    // Which of the reply's score lists were present; a present list is the whole of its kind.
    struct ScoreKinds {
        bool words = false, phrases = false, rhymes = false;
    };
    // For each present kind: a non-empty list keeps only the rows of its score ids (of any
    // class and checklist), an empty one deletes the kind's rows of this class and checklist.
    // Then adds each score as a new row and removes the copies it supersedes.
    static void saveScores(const QList<MVTRScore>& scores, ScoreKinds kinds, int classId, int checklistId, QObject* context);
    // Adds the score as the latest of its item, child and mode.
    static void saveScore(const MVTRScore& score, int classId, int checklistId, QObject* context);
    static void saveComments(const QList<MVTRChecklistComment>& comments, int classId, int checklistId, QObject* context);
    struct ClassData {
        QList<MVTRScore> scores;               // the latest per item, child and mode
        QList<MVTRChecklistComment> comments;  // by id
    };
    static void getClassCheckListData(int classId, int checklistId, QObject* context, Read<ClassData> done);

    static void saveChildStatistics(const MVTRChildStatistics& stats, int checklistId, QObject* context);
    // Drops the stored statistics of every other child first; none when no row.
    static void getChildStatistics(int checklistId, int childId, QObject* context, Read<std::optional<MVTRChildStatistics>> done);

    // Replaces the whole review (every child's) with these items of the child.
    static void saveMVTRReview(const QList<MVTR>& items, int childId, QObject* context);
    // The child's review items by score ascending; none when no row.
    static void getMVTRReview(int childId, QObject* context, Read<std::optional<QList<MVTR>>> done);
};
