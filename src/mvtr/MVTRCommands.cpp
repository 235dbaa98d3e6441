/*
 * Turns MVTR events into server requests and puts the replies into MVTRModel. A constructor fixes
 * the action name, the done and failed event types and the failure text; prepare fills the form or
 * returns false when the selection cannot be sent; handle checks the reply and stores it. Both
 * work on the selection copied by noteSelection, so a reply is filed under what was asked for even
 * if another checklist has been chosen meanwhile. Fetched lists go to the database and are read
 * back into the model, while a saved score is also patched into the lists already in memory.
 */
#include "mvtr/MVTRCommands.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/net/ReplyFields.h"
#include "inbox/InboxType.h"
#include "mvtr/MVTRModel.h"

#include <memory>

// The event is copied into event_, because handle still reads its score or comment when the reply
// arrives, after the caller's event may be gone.
MVTRCommand::MVTRCommand(const MVTREvent& event, Injector& injector, QString action, QString doneType, QString failedType,
                         SysKey failureKey)
    : ChecklistCommand(injector, QStringLiteral("MVTR"), std::move(action), std::move(doneType), std::move(failedType),
                       failureKey),
      model_(injector.get<MVTRModel>()), event_(event)
{
}

// Lets the shared base ask for this model's generation; answer puts a generation into the event it
// raises.
int MVTRCommand::modelGeneration() const { return model_.generation(); }

// Copies values instead of keeping references, since the model's selection can change while the
// request is under way. With no checklist selected the id becomes 0, which the statistics commands
// refuse in prepare.
void MVTRCommand::noteSelection()
{
    checklistId_ = model_.selectedCheckList ? model_.selectedCheckList->id : 0;
    section_ = model_.selectedSection;
    item_ = model_.selectedItem;
    review_ = model_.isReview;
}

// Both outcomes pass through here; the type alone tells a done event from a failed one.
void MVTRCommand::answer(const QString& type, const QString& message, int generation)
{
    raise<MVTREvent>(type, message, generation);
}

// ---- GetMVTRCheckLists

GetMVTRCheckLists::GetMVTRCheckLists(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("getmvtrchecklists"), MVTREvent::GET_CHECK_LISTS_DONE, MVTREvent::GET_CHECK_LISTS_FAILED,
                  msgkey::sys::Text11)
{
}

bool GetMVTRCheckLists::prepare(FormFields& f) { return treeFields(f); }

// The pointer to member tells the shared storeTree which field of the model receives the
// checklists.
void GetMVTRCheckLists::handle(const QJsonObject& reply) { storeTree(reply, model_, &MVTRModel::checkLists); }

// ---- GetMVTRClassCheckListsData

GetMVTRClassCheckListsData::GetMVTRClassCheckListsData(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("getmvtrclasschecklistsdata"), MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE,
                  MVTREvent::GET_CLASS_CHECK_LIST_DATA_FAILED, msgkey::sys::Text11)
{
}

// The shared code fills the form; only the checklist noted at sending is supplied from here.
bool GetMVTRClassCheckListsData::prepare(FormFields& f) { return classDataFields(f, checklistId_); }

void GetMVTRClassCheckListsData::handle(const QJsonObject& reply)
{
    // The five lists may be missing, but a value of another type ends the handling before anything
    // is stored.
    if (!listsOrAbsent(reply, {"scoresWords", "scoresPhrases", "scoresRhymeStory", "comments", "sendPDFLists"}))
        return;
    // Stored in one transaction (nothing visible changes, and a failure comes back whole).
    const int classId = classId_, checklistId = checklistId_;
    // Teacher 0 stands for no teacher being set.
    const int teacherId = teachers_.teacher ? teachers_.teacher->id : 0;
    MVTRModel* model = &model_;
    // The callback captures the model and plain ids, not this command, so it does not depend on
    // the command's members when it runs.
    onStored_ = [model, teacherId, classId, checklistId] { model->resumeScores(teacherId, classId, checklistId); };
    // The stored data is read back with the ids noted at sending, not with the current selection.
    storeClassData(reply, model_, checklistId, [this, classId, checklistId](std::function<void(bool)> ok) {
        model_.getClassCheckListData(classId, checklistId, this, ok);
    });
}

// ---- SaveMVTRScore

SaveMVTRScore::SaveMVTRScore(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("savemvtrscore"), MVTREvent::SAVE_SCORE_DONE, MVTREvent::SAVE_SCORE_FAILED,
                  msgkey::sys::Text12)
{
    // After a lost reply the server may already hold the score, so a repeat could store it twice.
    retry_ = false;
}

// Builds the record from one of two sources, a kept score or a fresh tap, and then checks and
// sends both in the same way. handle later completes the record kept in record_.
bool SaveMVTRScore::prepare(FormFields& f)
{
    std::optional<MVTRScore> r;
    if (const ScoreJob* kept = event_.storedScore.get()) {
        // Sent again for the slot it was kept for, once the class data showed the server lacks it.
        if (kept->slot.classId != classId_ || kept->slot.itemKind < 1 || kept->slot.itemKind > 3)
            return false;
        // A kept score has no review item behind it. handle dereferences item_ only when review_
        // is set, so clearing the flag also keeps it away from an item_ that may be empty.
        review_ = false;
        r = MVTRScore::ofSlot(kept->slot, kept->score);
    } else {
        // A fresh tap needs a chosen child, a score in the event and a selected item; section_ may
        // be empty, as it is handed on unchecked.
        const auto& tap = event_.score();
        if (!child_ || !tap || !item_)
            return false;
        r = MVTRScore::forTap(*item_, review_, section_, checklistId_, child_->id, tap->score, tap->mode);
    }
    // forTap and ofSlot may yield no record. Scores run from 1 to 3, so 0 or 4 is refused here and
    // no request is made.
    if (!r || r->score < 1 || r->score > 3 || r->childId <= 0)
        return false;
    // Taken from the record rather than from checklistId_, because a review item can belong to a
    // checklist other than the selected one.
    scoreChecklist_ = r->checklistId;
    record_ = *r;
    f.set(QStringLiteral("childId"), r->childId);
    f.set(QStringLiteral("checkListId"), scoreChecklist_);
    f.set(QStringLiteral("mode"), r->mode);
    f.set(QStringLiteral("wordId"), r->wordId);
    f.set(QStringLiteral("phraseId"), r->phraseId);
    f.set(QStringLiteral("rhymeStoryId"), r->rhymeId);
    f.set(QStringLiteral("score"), r->score);
    // Hands the model's scoreSaves the slot and value being sent; the slot includes the class,
    // which the form fields above do not.
    scoreSave(model_.scoreSaves, r->slot(classId_), r->score);
    return true;
}

void SaveMVTRScore::handle(const QJsonObject& reply)
{
    const auto scoreId = ReplyFields::id(reply.value(QLatin1String("scoreId")));
    // Without a server id the save counts as malformed, and neither the database nor the lists in
    // memory change.
    if (!scoreId) {
        malformed(QStringLiteral("no score id"));
        return;
    }
    // Only the id and the date come from the reply; the rest is what was sent.
    MVTRScore record = record_;
    record.id = *scoreId;
    record.updatedDate = ReplyFields::text(reply.value(QLatin1String("updated_at")));
    if (review_) {
        // The user may have moved to another item by now, so the selected one takes the score only
        // if both id and category still match.
        if (model_.selectedItem && model_.selectedItem->id == item_->id && model_.selectedItem->category == item_->category)
            model_.selectedItem->score = record.score;
        // The list holds a single category, so the id is enough to find the item, and the search
        // stops at the first match.
        auto& list = model_.reviewList(item_->category);
        if (list)
            for (MVTR& m : *list)
                if (m.id == item_->id) {
                    m.score = record.score;
                    break;
                }
    }
    model_.saveScore(record, classId_, scoreChecklist_);
    // Only the scores of the checklist they were loaded for take it: a review item of
    // another checklist is not one of its items.
    if (model_.classScores && model_.classDataChecklistId == scoreChecklist_) {
        // For example, a child's score of 2 in a slot already holding 1 overwrites that entry,
        // while a slot with no entry yet gets a new one at the end. Without the flag the score
        // would be appended in both cases.
        bool matched = false;
        for (MVTRScore& s : *model_.classScores)
            if (s.sameSlot(record)) {
                s = record;
                matched = true;
            }
        if (!matched)
            model_.classScores->append(record);
    }
    // The child's statistics on the checklist count reading scores: they are stale now.
    if (record.mode == 1)
        model_.dropChildStatistics();
    // Comes last, so that the model already holds the new score when the save is reported.
    done();
}

// ---- SaveMVTRChecklistComment

SaveMVTRChecklistComment::SaveMVTRChecklistComment(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("savemvtrchecklistcomment"), MVTREvent::SAVE_COMMENT_DONE, MVTREvent::SAVE_COMMENT_FAILED,
                  msgkey::sys::Text12)
{
    // A repeat after a lost reply could store a new comment twice.
    retry_ = false;
}

bool SaveMVTRChecklistComment::prepare(FormFields& f) { return commentFields(f, event_.comment().get(), checklistId_); }

void SaveMVTRChecklistComment::handle(const QJsonObject& reply)
{
    // The last argument is false when the class data in the model is for another checklist, whose
    // comments must not receive this one; 0 is let through as well.
    commentSaved(reply, *event_.comment(), model_.classComments,
                 model_.classDataChecklistId == 0 || model_.classDataChecklistId == checklistId_);
}

// ---- DeleteMVTRChecklistComment

DeleteMVTRChecklistComment::DeleteMVTRChecklistComment(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("deletemvtrchecklistcomment"), MVTREvent::DELETE_COMMENT_DONE,
                  MVTREvent::DELETE_COMMENT_FAILED, msgkey::sys::Text29)
{
    changesData = true;  // retried, but never sent again by the transport
}

bool DeleteMVTRChecklistComment::prepare(FormFields& f) { return deleteFields(f, event_.comment().get()); }

// Nothing is read from the reply; the comment to remove is the one in the event.
void DeleteMVTRChecklistComment::handle(const QJsonObject&) { commentDeleted(*event_.comment(), model_.classComments); }

// ---- SendMVTRPDF

SendMVTRPDF::SendMVTRPDF(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("sendmvtrpdf"), MVTREvent::SEND_CHECKLIST_DONE, MVTREvent::SEND_CHECKLIST_FAILED,
                  msgkey::sys::Text12)
{
    // A repeat after a lost reply could send the report twice.
    retry_ = false;
}

bool SendMVTRPDF::prepare(FormFields& f) { return sendFields(f, checklistId_); }

void SendMVTRPDF::handle(const QJsonObject& reply) { reportSent(reply, InboxType::MVTR, checklistId_, model_.sentList); }

// ---- GetMVTRChecklistsStatistics

GetMVTRChecklistsStatistics::GetMVTRChecklistsStatistics(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("getmvtrcheckliststatistics"), MVTREvent::GET_CHECK_LISTS_STATISTICS_DONE,
                  MVTREvent::GET_CHECK_LISTS_STATISTICS_FAILED, msgkey::sys::Text11)
{
}

bool GetMVTRChecklistsStatistics::prepare(FormFields& f)
{
    // Id 0 means that no checklist was selected at sending.
    if (checklistId_ == 0)
        return false;
    f.set(QStringLiteral("classId"), classId_);
    f.set(QStringLiteral("checklistId"), checklistId_);
    return true;
}

void GetMVTRChecklistsStatistics::handle(const QJsonObject& reply)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    // Missing or null data passes and becomes an empty array in toArray below, so it counts as no
    // statistics; a string or an object is refused.
    if (!data.isArray() && !data.isNull() && !data.isUndefined()) {
        malformed(QStringLiteral("no statistics list"));
        return;
    }
    // One transaction instead of one commit per item.
    const auto held = model_.selectedCheckList;
    const int checklist = checklistId_;
    // First the write, then the read that refreshes the model, then the undo step, which puts back
    // the checklist held above.
    storeAndRead([this, data, checklist] { model_.saveMVTRStatisticsData(data.toArray(), checklist); },
                 [this, checklist](std::function<void(bool)> ok) { model_.getChecklistSections(checklist, this, ok); },
                 [this, held] { model_.selectedCheckList = held; });
}

// ---- GetMVTRChildChecklistStatistics

GetMVTRChildChecklistStatistics::GetMVTRChildChecklistStatistics(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("getmvtrcheckliststatisticsbychild"), MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE,
                  MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED, msgkey::sys::Text11)
{
}

bool GetMVTRChildChecklistStatistics::prepare(FormFields& f)
{
    // Both ids are needed, since the statistics are stored and read back by child and checklist
    // together.
    if (!child_ || checklistId_ == 0)
        return false;
    f.set(QStringLiteral("childId"), child_->id);
    f.set(QStringLiteral("checklistId"), checklistId_);
    return true;
}

void GetMVTRChildChecklistStatistics::handle(const QJsonObject& reply)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    // Stricter than the class statistics: missing or null data is refused here too.
    if (!data.isObject()) {
        malformed(QStringLiteral("no statistics object"));
        return;
    }
    // The statistics and the checklist id they belong to are held and put back as a pair;
    // restoring only one would label the figures with the wrong checklist.
    const auto held = model_.selectedChildStatistics;
    const int heldFor = model_.childStatisticsChecklistId;
    const int childId = child_->id, checklist = checklistId_;
    storeAndRead(
        [this, data, childId, checklist] { model_.saveChildChecklistStatistics(data.toObject(), childId, checklist); },
        [this, childId, checklist](std::function<void(bool)> ok) { model_.getChildStatistics(checklist, childId, this, ok); },
        [this, held, heldFor] {
            model_.selectedChildStatistics = held;
            model_.childStatisticsChecklistId = heldFor;
        });
}

// ---- GetMVTRReviewList

GetMVTRReviewList::GetMVTRReviewList(const MVTREvent& e, Injector& in)
    : MVTRCommand(e, in, QStringLiteral("getmvtrreviewlists"), MVTREvent::GET_REVIEW_LIST_DONE, MVTREvent::GET_REVIEW_LIST_FAILED,
                  msgkey::sys::Text11)
{
}

bool GetMVTRReviewList::prepare(FormFields& f)
{
    if (!child_)
        return false;
    f.set(QStringLiteral("childId"), child_->id);
    // An empty review type is sent as "all". The four totals below come from the model as it
    // stands at sending.
    f.set(QStringLiteral("type"), model_.reviewType.isEmpty() ? QStringLiteral("all") : model_.reviewType);
    f.set(QStringLiteral("numKeywordRead"), model_.totalReviewKeyWords);
    f.set(QStringLiteral("numKeyPhraseRead"), model_.totalReviewKeyPhrases);
    f.set(QStringLiteral("numFreqWordRead"), model_.totalHighFreqWords);
    f.set(QStringLiteral("numFreqPhraseRead"), model_.totalHighFreqPhrases);
    return true;
}

void GetMVTRReviewList::handle(const QJsonObject& reply)
{
    // All categories are checked before anything is stored, so one value of the wrong type refuses
    // the whole reply instead of leaving a partly replaced review. A missing or null list is
    // accepted.
    for (const MVTRCategory::Entry& c : MVTRCategory::ALL) {
        const QJsonValue v = reply.value(QLatin1String(c.replyKey));
        if (!v.isUndefined() && !v.isNull() && !v.isArray()) {
            malformed(QStringLiteral("%1 is not a list").arg(QLatin1String(c.replyKey)));
            return;
        }
    }
    // One entry per category in the order of MVTRCategory::ALL. The undo step walks the same table
    // with a running index, so entry 0 goes back to the first category; both loops must keep that
    // order.
    QList<std::optional<QList<MVTR>>> held;
    for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
        held << model_.reviewList(c.category);
    const int childId = child_->id;
    storeAndRead([this, reply, childId] { model_.saveMVTRReview(reply, childId); },
                 [this, childId](std::function<void(bool)> ok) { model_.getMVTRReview(childId, this, ok); },
                 [this, held] {
                     int i = 0;
                     for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
                         model_.reviewList(c.category) = held.at(i++);
                 });
}
