#pragma once

#include "checklists/ChecklistModel.h"
#include "checklists/SentChecklist.h"
#include "mvtr/MVTRRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

class EventBus;
class Injector;

// The MVTR state of the selected class: its checklists, the selection, the class's data on
// the checklist being worked on (scores, comments, sent reports), the chosen child's
// statistics and the review settings and results. The only way to the MVTR cache: each store
// writes a reply, each read replaces the held list with what the cache holds, answers its own
// caller and then announces the read on the bus. Every store and read takes the class,
// checklist and child the request was made for, never the selection of the moment.
class MVTRModel : public ChecklistModel {
    Q_OBJECT
public:
    explicit MVTRModel(Injector& injector);

    std::optional<MVTRCheckList> selectedCheckList;
    std::optional<MVTRSection> selectedSection;
    std::optional<MVTR> selectedItem;
    std::optional<QList<MVTRScore>> classScores;
    std::optional<QList<MVTRChecklistComment>> classComments;
    // The checklist the class scores and comments belong to (0: none held).
    int classDataChecklistId = 0;
    std::optional<QList<MVTRCheckList>> checkLists;
    int selectedMVTRIndex = 0;
    std::optional<SentChecklists> sentList;
    std::optional<MVTRChildStatistics> selectedChildStatistics;
    // The checklist the held child statistics are of.
    int childStatisticsChecklistId = 0;
    QString reviewType;
    int reviewTypeIndex = 0;
    int totalReviewKeyWords = 0;
    int totalReviewKeyPhrases = 0;
    int totalHighFreqWords = 0;
    int totalHighFreqPhrases = 0;
    std::optional<QList<MVTR>> reviewKeyWords;
    std::optional<QList<MVTR>> reviewKeyPhrases;
    std::optional<QList<MVTR>> reviewHighFreqWords;
    std::optional<QList<MVTR>> reviewHighFreqPhrases;
    bool isReview = false;
    ChecklistScoreSaves scoreSaves{QStringLiteral("MVTR")};

    // The checklist tree: the reply's checklists replace the cached tree; the read makes
    // checkLists the class's tree.
    void saveDetails(const QJsonArray& lists, int classId);
    void getSummary(int classId, QObject* context, Done done);

    // The class's data on a checklist; the read makes the class scores and comments those of
    // the checklist (the sent reports stay those of the reply).
    void saveClassCheckListData(const QJsonObject& reply, int classId, int checklistId);
    void getClassCheckListData(int classId, int checklistId, QObject* context, Done done);

    // The child's comment as held (the model's record), or null.
    MVTRChecklistComment* getChildComment(int childId);
    QString getChildSentChecklistDate(int childId) const;
    QString getChildSentChecklistFilename(int childId) const;
    void saveScore(const MVTRScore& score, int classId, int checklistId);
    // The score the server holds on the record's slot (item, child and mode): the latest of
    // the class scores when they are the slot's checklist's, else a review item's own; 0 for
    // none.
    int heldScore(const MVTRScore& slot) const;
    // The scores kept on the device for the checklist, once its class data came: those the
    // server holds are dropped, the others sent again (SAVE_SCORE with the kept score).
    void resumeScores(int teacherId, int classId, int checklistId);

    // The statistics reply's items onto the cached items of the checklist; the read makes the
    // selected checklist's sections those with their statistics. Its notice on the bus is the
    // command's own done event, so that it comes once.
    void saveMVTRStatisticsData(const QJsonArray& data, int checklistId);
    void getChecklistSections(int checklistId, QObject* context, Done done);

    void saveChildChecklistStatistics(const QJsonObject& data, int childId, int checklistId);
    void getChildStatistics(int checklistId, int childId, QObject* context, Done done);
    // The held statistics when they are the child's on the checklist, else null.
    const MVTRChildStatistics* heldChildStatistics(int childId, int checklistId) const;
    void dropChildStatistics();

    void saveMVTRReview(const QJsonObject& reply, int childId);
    void getMVTRReview(int childId, QObject* context, Done done);
    // The review list of a category.
    std::optional<QList<MVTR>>& reviewList(const QString& category);

    // Each showing of the checklist list: the class data, the item selection and the review
    // results go, so the sheet fetches again.
    void listShown();
    // The class switch and the logout: everything of the class goes (the cache stays).
    void clean();

private:
    void announce(const QString& type);

    EventBus& bus_;
};
