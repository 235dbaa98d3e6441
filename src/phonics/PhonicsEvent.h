#pragma once

#include "framework/Event.h"
#include "checklists/ChecklistScoreSaves.h"
#include "phonics/PhonicsRecords.h"

#include <memory>

// The phonics module's one event class: the requests and their answers on the bus, the
// model's read notices, and what the screens tell their mediators. A copy shares its payload
// objects with the event it was copied from.
class PhonicsEvent : public Event {
public:
    // Requests (bus) and their answers.
    static const QString GET_CHECK_LISTS;
    static const QString GET_CHECK_LISTS_DONE;
    static const QString GET_CHECK_LISTS_FAILED;
    static const QString GET_CLASS_CHECK_LIST_DATA;
    static const QString GET_CLASS_CHECK_LIST_DATA_DONE;
    static const QString GET_CLASS_CHECK_LIST_DATA_FAILED;
    static const QString SAVE_SCORE;
    static const QString SAVE_SCORE_DONE;
    static const QString SAVE_SCORE_FAILED;
    static const QString SAVE_COMMENT;
    static const QString SAVE_COMMENT_DONE;
    static const QString SAVE_COMMENT_FAILED;
    static const QString DELETE_COMMENT;
    static const QString DELETE_COMMENT_DONE;
    static const QString DELETE_COMMENT_FAILED;
    static const QString SEND_CHECKLIST;
    static const QString SEND_CHECKLIST_DONE;
    static const QString SEND_CHECKLIST_FAILED;
    static const QString GET_CHECKLIST_STATISTICS;
    static const QString GET_CHECKLIST_STATISTICS_DONE;
    static const QString GET_CHECKLIST_STATISTICS_FAILED;
    static const QString GET_CHILD_CHECKLIST_STATISTICS;
    static const QString GET_CHILD_CHECKLIST_STATISTICS_DONE;
    static const QString GET_CHILD_CHECKLIST_STATISTICS_FAILED;
    static const QString GET_REVIEW_LIST;
    static const QString GET_REVIEW_LIST_DONE;
    static const QString GET_REVIEW_LIST_FAILED;

    // The model's read notices (bus), after it replaced its lists with what was read.
    static const QString GET_SUMMARY_COMPLETE;
    static const QString GET_SENT_CHECKLISTS_COMPLETE;
    static const QString GET_CHECKLIST_STATISTICS_COMPLETE;
    static const QString GET_CHILD_CHECKLIST_STATISTICS_COMPLETE;
    static const QString GET_REVIEW_LIST_COMPLETE;

    // Screens to their mediators (month row events bubble).
    static const QString SELECT_CHECK_LIST;
    static const QString GO_TO_STATISTICS_SELECTION_PAGE;
    static const QString SELECT_PHONIC;
    static const QString NEXT_PHONIC;
    static const QString PREVIOUS_PHONIC;
    static const QString COMMENT;

    explicit PhonicsEvent(const QString& type, std::shared_ptr<PhonicsMonth> month = {},
                          std::shared_ptr<PhonicCheckListComment> comment = {}, std::shared_ptr<PhonicScore> score = {},
                          QString message = {})
        : Event(type), month_(std::move(month)), comment_(std::move(comment)), score_(std::move(score)),
          message_(std::move(message))
    {
    }

    static PhonicsEvent failed(const QString& type, const QString& message) { return PhonicsEvent(type, {}, {}, {}, message); }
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
    // SAVE_SCORE: a score kept on the device, sent again for its own slot (not the selection's).
    std::shared_ptr<const ScoreJob> storedScore;

private:
    std::shared_ptr<PhonicsMonth> month_;
    std::shared_ptr<PhonicCheckListComment> comment_;
    std::shared_ptr<PhonicScore> score_;
    QString message_;
};
