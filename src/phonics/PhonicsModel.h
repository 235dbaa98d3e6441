#pragma once

#include "checklists/ChecklistModel.h"
#include "checklists/ChecklistScoreSaves.h"
#include "checklists/SentChecklist.h"
#include "phonics/PhonicsRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

class EventBus;
class Injector;

// The phonics state of the selected class: the month tree, the class's data on the checklist
// being worked on (scores, comments, sent reports), the selection, class and child statistics
// and the review. The only way to the phonics cache: each store writes a reply, each read
// replaces the held list with what the cache holds, answers its own caller and then announces
// the read on the bus. Every store and read takes the class, checklist and child the request
// was made for, never the selection of the moment.
class PhonicsModel : public ChecklistModel {
    Q_OBJECT
public:
    explicit PhonicsModel(Injector& injector);

    std::optional<QList<PhonicsMonth>> monthList;
    std::optional<QList<PhonicScore>> classScores;
    std::optional<QList<PhonicCheckListComment>> classComments;
    std::optional<SentChecklists> sentList;
    // The checklist the class scores, comments and sent reports belong to (0: none held).
    int classDataChecklistId = 0;
    std::optional<PhonicsMonth> selectedMonth;
    int selectedCheckListId = 0;
    int selectedPhonicsIndex = 0;
    std::optional<PhonicsChildStatistics> selectedChildStatistics;
    std::optional<QList<PhonicsStatistics>> selectedChecklistStatistics;
    QString reviewType;
    int reviewTypeIndex = 0;
    int totalReviewSounds = 0;
    int totalReviewWords = 0;
    std::optional<QList<Phonics>> reviewSounds;
    std::optional<QList<Phonics>> reviewWords;
    std::optional<Phonics> selectedReviewPhonic;
    bool isReview = false;
    ChecklistScoreSaves scoreSaves{QStringLiteral("Phonics")};

    // The month tree: the reply's months replace the cached tree (the checklists stored under
    // the class); the read makes monthList the class's tree.
    void saveDetails(const QJsonArray& lists, int classId);
    void getSummary(int classId, QObject* context, Done done);

    // The class's data on a checklist: each part present in the reply replaces its table;
    // the reads make the class scores, comments and sent reports those of the checklist.
    void saveClassCheckListData(const QJsonObject& reply, int classId, int checklistId);
    void getClassCheckListData(int classId, int checklistId, QObject* context, Done done);
    void getClassSentListData(int classId, int checklistId, QObject* context, Done done);

    const SentChecklist* childSent(int childId) const;
    QString getChildSentChecklistDate(int childId) const;
    QString getChildSentChecklistFilename(int childId) const;
    // The child's comment as held (a copy), or none.
    std::optional<PhonicCheckListComment> getChildComment(int childId) const;
    void saveScore(const PhonicScore& score, int classId, int checklistId);
    void saveSentInfo(const SentChecklist& sent, int classId);

    // The child's score records on the checklist shown (class scores of that checklist).
    QList<PhonicScore> scoresOf(int childId) const;
    // How many distinct items of the checklist the child has a score on.
    int scoredItems(int childId, const PhonicCheckList& checklist) const;
    // The child's latest score on an item (the record with the greatest score id), 0 for none.
    int latestScore(int childId, int itemId) const;

    // What a star on the rating screen scores for the child: the review item in review mode,
    // else the selected checklist's item; none without one.
    std::optional<ScoreSlot> shownSlot(int classId, int childId) const;
    // The slot's score as the server holds it: the latest of the class scores when they are
    // the slot's checklist's, else the review item's own; 0 for none.
    int heldScore(const ScoreSlot& slot) const;
    // The scores kept on the device for the checklist, once its class data came: those the
    // server holds are dropped, the others sent again (SAVE_SCORE with the kept score).
    void resumeScores(int teacherId, int classId, int checklistId);

    void saveChecklistStatistics(const QJsonArray& data, int checklistId, int classId);
    void getChecklistStatistics(int checklistId, int classId, QObject* context, Done done);
    // The held statistics of the selected item, or none.
    std::optional<PhonicsStatistics> getChecklistPhonicsStatistics() const;

    void saveChildChecklistStatistics(const QJsonObject& data, int childId, int checklistId);
    void getChildStatistics(int checklistId, int childId, QObject* context, Done done);

    void savePhonicsReview(const QJsonObject& reply, int childId);
    void getPhonicsReview(int childId, QObject* context, Done done);

    // The class switch and the logout: everything of the class goes (the cache stays).
    void clean();

private:
    void announce(const QString& type);

    EventBus& bus_;
};
