#pragma once

#include "framework/Event.h"
#include "phonics/PhonicsRecords.h"

#include <memory>

// The phonics module's one event class: the requests and their answers on the bus, the
// model's read notices, and what the screens tell their mediators. A copy shares its payload
// objects with the event it was copied from.
class PhonicsEvent : public Event {
public:
    // Requests (bus) and their answers.
    static inline const QString GET_CHECK_LISTS = QStringLiteral("getPhonicsCheckLists");
    static inline const QString GET_CHECK_LISTS_DONE = QStringLiteral("getPhonicsCheckListsDone");
    static inline const QString GET_CHECK_LISTS_FAILED = QStringLiteral("getPhonicsCheckListsFailed");
    static inline const QString GET_CLASS_CHECK_LIST_DATA = QStringLiteral("getPhonicsClassCheckListsData");
    static inline const QString GET_CLASS_CHECK_LIST_DATA_DONE = QStringLiteral("getPhonicsClassCheckListsDataDone");
    static inline const QString GET_CLASS_CHECK_LIST_DATA_FAILED = QStringLiteral("getPhonicsClassCheckListsDataFailed");
    static inline const QString SAVE_SCORE = QStringLiteral("phonicsSaveScore");
    static inline const QString SAVE_SCORE_DONE = QStringLiteral("phonicsSaveScoreDone");
    static inline const QString SAVE_SCORE_FAILED = QStringLiteral("phonicsSaveScoreFailed");
    static inline const QString SAVE_COMMENT = QStringLiteral("phonicsSaveComment");
    static inline const QString SAVE_COMMENT_DONE = QStringLiteral("phonicsSaveCommentDone");
    static inline const QString SAVE_COMMENT_FAILED = QStringLiteral("phonicsSaveCommentFailed");
    static inline const QString DELETE_COMMENT = QStringLiteral("deletePhonicsComment");
    static inline const QString DELETE_COMMENT_DONE = QStringLiteral("deletePhonicsCommentDone");
    static inline const QString DELETE_COMMENT_FAILED = QStringLiteral("deletePhonicsCommentFailed");
    static inline const QString SEND_CHECKLIST = QStringLiteral("sendPhonicsChecklist");
    static inline const QString SEND_CHECKLIST_DONE = QStringLiteral("sendPhonicsChecklistDone");
    static inline const QString SEND_CHECKLIST_FAILED = QStringLiteral("sendPhonicsChecklistFailed");
    static inline const QString GET_CHECKLIST_STATISTICS = QStringLiteral("getPhonicsChecklistStatistics");
    static inline const QString GET_CHECKLIST_STATISTICS_DONE = QStringLiteral("getPhonicsChecklistStatisticsDone");
    static inline const QString GET_CHECKLIST_STATISTICS_FAILED = QStringLiteral("getPhonicsChecklistStatisticsFailed");
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS = QStringLiteral("getChildPhonicsChecklistStatistics");
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS_DONE = QStringLiteral("getChildPhonicsStatisticsDone");
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS_FAILED = QStringLiteral("getChildPhonicsStatisticsFailed");
    static inline const QString GET_REVIEW_LIST = QStringLiteral("getPhonicsReviewList");
    static inline const QString GET_REVIEW_LIST_DONE = QStringLiteral("getPhonicsReviewListDone");
    static inline const QString GET_REVIEW_LIST_FAILED = QStringLiteral("getPhonicsReviewListFailed");

    // The model's read notices (bus), after it replaced its lists with what was read.
    static inline const QString GET_SUMMARY_COMPLETE = QStringLiteral("phonicsGetSumarryComplete");
    static inline const QString GET_SENT_CHECKLISTS_COMPLETE = QStringLiteral("phonicsGetSentChecklistsComplete");
    static inline const QString GET_CHECKLIST_STATISTICS_COMPLETE = QStringLiteral("getPhonicsChecklistStatisticsComplete");
    static inline const QString GET_CHILD_CHECKLIST_STATISTICS_COMPLETE = QStringLiteral("getChildPhonicsStatisticsComplete");
    static inline const QString GET_REVIEW_LIST_COMPLETE = QStringLiteral("getPhonicsReviewListComplete");

    // Screens to their mediators (month row events bubble).
    static inline const QString SELECT_CHECK_LIST = QStringLiteral("selectPhonicsCheckList");
    static inline const QString GO_TO_STATISTICS_SELECTION_PAGE = QStringLiteral("goToPhonicsStatisticsSelectionPage");
    static inline const QString SELECT_PHONIC = QStringLiteral("selectPhonic");
    static inline const QString NEXT_PHONIC = QStringLiteral("nextPhonic");
    static inline const QString PREVIOUS_PHONIC = QStringLiteral("previousPhonic");
    static inline const QString COMMENT = QStringLiteral("phonicsComment");

    explicit PhonicsEvent(const QString& type, std::shared_ptr<PhonicsMonth> month = {},
                          std::shared_ptr<PhonicCheckListComment> comment = {}, std::shared_ptr<PhonicScore> score = {},
                          QString message = {})
        : Event(type), month_(std::move(month)), comment_(std::move(comment)), score_(std::move(score)),
          message_(std::move(message))
    {
    }

    static PhonicsEvent failed(const QString& type, const QString& message)
    {
        return PhonicsEvent(type, {}, {}, {}, message);
    }
    static PhonicsEvent withComment(const QString& type, std::shared_ptr<PhonicCheckListComment> comment)
    {
        return PhonicsEvent(type, {}, std::move(comment));
    }

    const std::shared_ptr<PhonicsMonth>& month() const { return month_; }
    const std::shared_ptr<PhonicCheckListComment>& checkListComment() const { return comment_; }
    const std::shared_ptr<PhonicScore>& phonicScore() const { return score_; }
    const QString& message() const { return message_; }

    // The model's data generation the request was made for (an answer carries it, so that a
    // screen can tell an answer for an earlier class from its own); -1 on requests.
    int generation = -1;

private:
    std::shared_ptr<PhonicsMonth> month_;
    std::shared_ptr<PhonicCheckListComment> comment_;
    std::shared_ptr<PhonicScore> score_;
    QString message_;
};
