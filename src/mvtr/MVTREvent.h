#pragma once

#include "framework/Event.h"
#include "mvtr/MVTRRecords.h"

#include <memory>

// The MVTR module's one event class: the requests and their answers on the bus, the model's
// read notices, and what the screens tell their mediators. A copy shares its payload objects
// with the event it was copied from, so a mediator forwards a screen's event unchanged.
class MVTREvent : public Event {
public:
    static const QString GET_CHECK_LISTS;
    static const QString GET_CHECK_LISTS_DONE;
    static const QString GET_CHECK_LISTS_FAILED;
    static const QString SELECT_CHECK_LIST;
    static const QString GET_CLASS_CHECK_LIST_DATA;
    static const QString GET_CLASS_CHECK_LIST_DATA_DONE;
    static const QString GET_CLASS_CHECK_LIST_DATA_FAILED;
    static const QString GET_SUMMARY_COMPLETE;
    static const QString SELECT_ITEM;
    static const QString COMMENT;
    static const QString SAVE_COMMENT;
    static const QString SAVE_COMMENT_DONE;
    static const QString SAVE_COMMENT_FAILED;
    static const QString DELETE_COMMENT;
    static const QString DELETE_COMMENT_DONE;
    static const QString DELETE_COMMENT_FAILED;
    static const QString SAVE_SCORE;
    static const QString SAVE_SCORE_DONE;
    static const QString SAVE_SCORE_FAILED;
    static const QString NEXT_MVTR;
    static const QString PREVIOUS_MVTR;
    static const QString SEND_CHECKLIST;
    static const QString SEND_CHECKLIST_DONE;
    static const QString SEND_CHECKLIST_FAILED;
    static const QString GET_CHECK_LISTS_STATISTICS;
    static const QString GET_CHECK_LISTS_STATISTICS_DONE;
    static const QString GET_CHECK_LISTS_STATISTICS_FAILED;
    static const QString GET_CHILD_CHECKLIST_STATISTICS;
    static const QString GET_CHILD_CHECKLIST_STATISTICS_DONE;
    static const QString GET_CHILD_CHECKLIST_STATISTICS_FAILED;
    static const QString GET_CHILD_CHECKLISTS_STATISTICS_COMPLETE;
    static const QString GET_REVIEW_LIST;
    static const QString GET_REVIEW_LIST_DONE;
    static const QString GET_REVIEW_LIST_FAILED;
    static const QString GET_REVIEW_LIST_COMPLETE;

    explicit MVTREvent(const QString& type, std::shared_ptr<MVTRCheckList> checklist = {},
                       std::shared_ptr<MVTRSection> section = {}, std::shared_ptr<MVTR> item = {},
                       std::shared_ptr<MVTRChecklistComment> comment = {}, std::shared_ptr<MVTRScore> score = {},
                       QString message = {})
        : Event(type), checklist_(std::move(checklist)), section_(std::move(section)), item_(std::move(item)),
          comment_(std::move(comment)), score_(std::move(score)), message_(std::move(message))
    {
    }

    static MVTREvent failed(const QString& type, const QString& message) { return MVTREvent(type, {}, {}, {}, {}, {}, message); }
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
    // SAVE_SCORE: a score kept on the device, sent again for its own slot (not the selection's).
    std::shared_ptr<const ScoreJob> storedScore;

private:
    std::shared_ptr<MVTRCheckList> checklist_;
    std::shared_ptr<MVTRSection> section_;
    std::shared_ptr<MVTR> item_;
    std::shared_ptr<MVTRChecklistComment> comment_;
    std::shared_ptr<MVTRScore> score_;
    QString message_;
};
