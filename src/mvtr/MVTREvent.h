#pragma once

#include "framework/Event.h"
#include "mvtr/MVTRRecords.h"

#include <memory>

// The MVTR module's one event class: the requests and their answers on the bus, the model's
// read notices, and what the screens tell their mediators. A copy shares its payload objects
// with the event it was copied from, so a mediator forwards a screen's event unchanged.
class MVTREvent : public Event {
public:
    static inline const QString GET_CHECK_LISTS = QStringLiteral("getMVTRChecklists");
    static inline const QString GET_CHECK_LISTS_DONE = QStringLiteral("getMVTRChecklistsDone");
    static inline const QString GET_CHECK_LISTS_FAILED = QStringLiteral("getMVTRChecklistsFailed");
    static inline const QString SELECT_CHECK_LIST = QStringLiteral("selectMVTRChecklist");
    static inline const QString GET_CLASS_CHECK_LIST_DATA = QStringLiteral("getMVTRClassCheckListsData");
    static inline const QString GET_CLASS_CHECK_LIST_DATA_DONE = QStringLiteral("getMVTRClassCheckListsDataDone");
    static inline const QString GET_CLASS_CHECK_LIST_DATA_FAILED = QStringLiteral("getMVTRClassCheckListsDataFailed");
    static inline const QString GET_SUMMARY_COMPLETE = QStringLiteral("mvtrGetSumarryComplete");
    static inline const QString SELECT_ITEM = QStringLiteral("mvtrSelectItem");
    static inline const QString COMMENT = QStringLiteral("mvtrComment");
    static inline const QString SAVE_COMMENT = QStringLiteral("mvtrSaveComment");
    static inline const QString SAVE_COMMENT_DONE = QStringLiteral("mvtrSaveCommentDone");
    static inline const QString SAVE_COMMENT_FAILED = QStringLiteral("mvtrSaveCommentFailed");
    static inline const QString DELETE_COMMENT = QStringLiteral("deleteMVTRComment");
    static inline const QString DELETE_COMMENT_DONE = QStringLiteral("deleteMVTRCommentDone");
    static inline const QString DELETE_COMMENT_FAILED = QStringLiteral("deleteMVTRCommentFailed");
    static inline const QString SAVE_SCORE = QStringLiteral("mvtrSaveScore");
    static inline const QString SAVE_SCORE_DONE = QStringLiteral("mvtrSaveScoreDone");
    static inline const QString SAVE_SCORE_FAILED = QStringLiteral("mvtrSaveScoreFailed");
    static inline const QString NEXT_MVTR = QStringLiteral("nextMVTR");
    static inline const QString PREVIOUS_MVTR = QStringLiteral("previousMVTR");
    static inline const QString SEND_CHECKLIST = QStringLiteral("sendMVTRChecklist");
    static inline const QString SEND_CHECKLIST_DONE = QStringLiteral("sendMVTRChecklistDone");
    static inline const QString SEND_CHECKLIST_FAILED = QStringLiteral("sendMVTRChecklistFailed");
    static inline const QString GET_CHECK_LISTS_STATISTICS = QStringLiteral("getMVTRChecklistsStatistics");
    static inline const QString GET_CHECK_LISTS_STATISTICS_DONE = QStringLiteral("getMVTRChecklistsStatisticsDone");
    static inline const QString GET_CHECK_LISTS_STATISTICS_FAILED = QStringLiteral("getMVTRChecklistsStatisticsFailed");
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS = QStringLiteral("getMVTRChildChecklistsStatistics");
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS_DONE = QStringLiteral("getMVTRChildChecklistsStatisticsDone");
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS_FAILED =
        QStringLiteral("getMVTRChildChecklistsStatisticsFailed");
    static inline const QString GET_CHILD_CHECKLISTS_STATISTICS_COMPLETE =
        QStringLiteral("getMVTRChildChecklistsStatisticsComplete");
    static inline const QString GET_REVIEW_LIST = QStringLiteral("getMVTRReviewList");
    static inline const QString GET_REVIEW_LIST_DONE = QStringLiteral("getMVTRReviewListDone");
    static inline const QString GET_REVIEW_LIST_FAILED = QStringLiteral("getMVTRReviewListFailed");
    static inline const QString GET_REVIEW_LIST_COMPLETE = QStringLiteral("getMVTRReviewListComplete");

    explicit MVTREvent(const QString& type, std::shared_ptr<MVTRCheckList> checklist = {},
                       std::shared_ptr<MVTRSection> section = {}, std::shared_ptr<MVTR> item = {},
                       std::shared_ptr<MVTRChecklistComment> comment = {}, std::shared_ptr<MVTRScore> score = {},
                       QString message = {})
        : Event(type), checklist_(std::move(checklist)), section_(std::move(section)), item_(std::move(item)),
          comment_(std::move(comment)), score_(std::move(score)), message_(std::move(message))
    {
    }

    static MVTREvent failed(const QString& type, const QString& message)
    {
        return MVTREvent(type, {}, {}, {}, {}, {}, message);
    }
    static MVTREvent withComment(const QString& type, std::shared_ptr<MVTRChecklistComment> comment)
    {
        return MVTREvent(type, {}, {}, {}, std::move(comment));
    }

    const std::shared_ptr<MVTRCheckList>& checklist() const { return checklist_; }
    const std::shared_ptr<MVTRSection>& section() const { return section_; }
    const std::shared_ptr<MVTR>& item() const { return item_; }
    const std::shared_ptr<MVTRChecklistComment>& comment() const { return comment_; }
    const std::shared_ptr<MVTRScore>& score() const { return score_; }
    const QString& message() const { return message_; }

    // The model's data generation the request was made for (an answer carries it, so that a
    // screen can tell an answer for an earlier class from its own); -1 on requests.
    int generation = -1;

private:
    std::shared_ptr<MVTRCheckList> checklist_;
    std::shared_ptr<MVTRSection> section_;
    std::shared_ptr<MVTR> item_;
    std::shared_ptr<MVTRChecklistComment> comment_;
    std::shared_ptr<MVTRScore> score_;
    QString message_;
};
