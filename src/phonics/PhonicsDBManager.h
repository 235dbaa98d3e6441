#pragma once

#include "phonics/PhonicsRecords.h"

#include <QObject>

#include <functional>

// The phonics cache: the tree of months, checklists and items; a class's scores and comments
// on one checklist; item and child statistics; a child's review list. Every value is bound;
// id lists are made from ints only. Writes are issued at once on the cache connection (inside
// the caller's transaction) and report nothing; every read answers its own callback once,
// `ok` false (and nothing read) when a statement failed, which is logged as
// "PhonicsDBManager.<read>: <error>". Handlers run only while `context` lives.
class PhonicsDBManager {
public:
    template <class T>
    using Read = std::function<void(bool ok, T value)>;

    // Keeps only the months, checklists and items of the tree given (whatever their class; an
    // empty tree deletes every row) and writes each, the checklists under the class.
    static void saveSummary(const QList<PhonicsMonth>& months, int classId, QObject* context);
    // Every month by id, each with its checklists of the class by id, each with its items by id.
    static void getSummary(int classId, QObject* context, Read<QList<PhonicsMonth>> done);

    // Keeps only the rows of these scores (any class and checklist), then writes each.
    static void saveScores(const QList<PhonicScore>& scores, int classId, int checklistId, QObject* context);
    static void saveScore(const PhonicScore& score, int classId, int checklistId, QObject* context);
    static void saveComments(const QList<PhonicCheckListComment>& comments, int classId, int checklistId, QObject* context);
    struct ClassData {
        QList<PhonicScore> scores;               // per item of the checklist and child, the latest (greatest id)
        QList<PhonicCheckListComment> comments;  // by id
    };
    static void getClassCheckListData(int classId, int checklistId, QObject* context, Read<ClassData> done);

    // Replaces the statistics of the checklist for the class.
    static void saveChecklistStatistics(const QList<PhonicsStatistics>& stats, int checklistId, int classId, QObject* context);
    // Empty when no row.
    static void getChecklistStatistics(int checklistId, int classId, QObject* context, Read<QList<PhonicsStatistics>> done);

    static void saveChildStatistics(const PhonicsChildStatistics& stats, int checklistId, QObject* context);
    // Drops the stored statistics of every other child first; none when no row.
    static void getChildStatistics(int checklistId, int childId, QObject* context,
                                   Read<std::optional<PhonicsChildStatistics>> done);

    // Replaces the whole review (every child's) with these items of the child.
    static void savePhonicsReview(const QList<Phonics>& items, int childId, QObject* context);
    // The child's review items by score ascending; empty when no row.
    static void getPhonicsReview(int childId, QObject* context, Read<QList<Phonics>> done);
};
