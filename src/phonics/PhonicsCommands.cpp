/*
 * Sends the phonics requests to the server and puts the replies into PhonicsModel. Each command
 * follows the same path: prepare() checks its preconditions and fills the form fields, returning
 * false when something needed is missing, and handle() checks the reply's shape before it stores
 * anything. What handle() needs later is noted in members before sending, because the user may
 * select another checklist, child or item while the request is under way. The loading commands
 * hand over a store step and a read-back step, so the screens show what the local database
 * returns. The saving and deleting commands also change the lists the model already holds.
 */
#include "phonics/PhonicsCommands.h"

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "inbox/InboxType.h"
#include "phonics/PhonicsModel.h"

#include <memory>

// The event is copied into event_, so the command can still read its payload when the reply
// arrives, after the caller's event has gone. The model is held by reference and is shared with
// the screens.
PhonicsCommand::PhonicsCommand(const PhonicsEvent& event, Injector& injector, QString action, QString doneType,
                               QString failedType, SysKey failureKey)
    : ChecklistCommand(injector, QStringLiteral("Phonics"), std::move(action), std::move(doneType), std::move(failedType),
                       failureKey),
      model_(injector.get<PhonicsModel>()), event_(event)
{
}

int PhonicsCommand::modelGeneration() const { return model_.generation(); }

// prepare() reads both values in several commands, so this has to run before it. With no month or
// no checklist selected nothing is assigned: checklistId_ stays 0 and item_ stays empty, and
// SaveScore refuses an empty item_ outside review mode.
void PhonicsCommand::noteSelection()
{
    if (model_.selectedMonth && model_.selectedMonth->selectedCheckList) {
        checklistId_ = model_.selectedMonth->selectedCheckList->id;
        item_ = model_.selectedMonth->selectedCheckList->selectedPhonics;
    }
}

void PhonicsCommand::answer(const QString& type, const QString& message, int generation)
{
    raise<PhonicsEvent>(type, message, generation);
}

// ---- GetCheckLists

GetCheckLists::GetCheckLists(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("getchecklists"), PhonicsEvent::GET_CHECK_LISTS_DONE,
                     PhonicsEvent::GET_CHECK_LISTS_FAILED, msgkey::sys::Text11)
{
}

bool GetCheckLists::prepare(FormFields& f) { return treeFields(f); }

// No months sent is no months: the month list shows its empty text.
void GetCheckLists::handle(const QJsonObject& reply) { storeTree(reply, model_, &PhonicsModel::monthList, true); }

// ---- GetClassCheckListsData

GetClassCheckListsData::GetClassCheckListsData(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("getclasschecklistsdata"), PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE,
                     PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_FAILED, msgkey::sys::Text11)
{
}

bool GetClassCheckListsData::prepare(FormFields& f) { return classDataFields(f, checklistId_); }

// Stores the scores, comments and sent reports of one class and checklist, then reads them back
// with two separate queries that together give one result.
void GetClassCheckListsData::handle(const QJsonObject& reply)
{
    // Checked before the first write, so a reply with a wrongly shaped list leaves the stored data
    // as it was.
    if (!listsOrAbsent(reply, {"scores", "comments", "sendPDFLists"}))
        return;
    // The scores and comments, and the sent reports, read back together.
    const int classId = classId_, checklistId = checklistId_;
    // With no teacher signed on to the model the id passed on is 0.
    const int teacherId = teachers_.teacher ? teachers_.teacher->id : 0;
    PhonicsModel* model = &model_;
    // Captures the model pointer and plain numbers but not the command, so the callback does not
    // depend on the command's members when it runs.
    onStored_ = [model, teacherId, classId, checklistId] { model->resumeScores(teacherId, classId, checklistId); };
    storeClassData(reply, model_, checklistId, [this, classId, checklistId](std::function<void(bool)> ok) {
        // Both reads share this counter and flag, so ok is called once, after the second has
        // answered, in whichever order they come. If the first fails, left goes from 2 to 1 and
        // good becomes false; the second then succeeds, left reaches 0 and ok(false) is called.
        // The shared pointers keep both values alive after this function returns.
        auto left = std::make_shared<int>(2);
        auto good = std::make_shared<bool>(true);
        const auto arrive = [left, good, ok](bool g) {
            *good = *good && g;
            if (--*left == 0)
                ok(*good);
        };
        model_.getClassCheckListData(classId, checklistId, this, arrive);
        model_.getClassSentListData(classId, checklistId, this, arrive);
    });
}

// ---- SaveScore

SaveScore::SaveScore(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("savescore"), PhonicsEvent::SAVE_SCORE_DONE, PhonicsEvent::SAVE_SCORE_FAILED,
                     msgkey::sys::Text12)
{
    // A save that got no answer may still have reached the server, so it is not simply repeated.
    // prepare() has its own path for a score kept from an earlier attempt.
    retry_ = false;
}

// The slot and value come from one of two sources: a kept score job, which ignores the present
// selection, or the score in the event, placed by what the screen shows. Both end in scoreSlot_
// and value, so the range check and the fields below serve either.
bool SaveScore::prepare(FormFields& f)
{
    int value = 0;
    if (const ScoreJob* kept = event_.storedScore.get()) {
        // Sent again for the slot it was kept for, once the class data showed the server lacks it.
        if (kept->slot.classId != classId_)
            return false;
        scoreSlot_ = kept->slot;
        value = kept->score;
    } else {
        const auto& score = event_.phonicScore();
        if (!child_ || !score)
            return false;
        // The review mode and a copy of the review item are noted here because handle() needs them
        // as they were at sending. The kept-job path leaves review_ false, so its reply changes no
        // review lists.
        review_ = model_.isReview;
        if (review_) {
            reviewItem_ = model_.selectedReviewPhonic;
            if (!reviewItem_)
                return false;
        } else if (!item_) {
            return false;
        }
        // The slot ties child, item and checklist together. In review mode the item can belong to
        // another checklist than the selected one, so handle() goes by the slot's checklist and
        // not by checklistId_.
        const auto slot = model_.shownSlot(classId_, child_->id);
        if (!slot)
            return false;
        scoreSlot_ = *slot;
        value = score->score;
    }
    // Only 1, 2 and 3 are sent, whichever source the value came from; a 0 or a 4 ends here and no
    // request goes out.
    if (value < 1 || value > 3)
        return false;
    f.set(QStringLiteral("childId"), scoreSlot_.childId);
    f.set(QStringLiteral("checkListId"), scoreSlot_.checklistId);
    f.set(QStringLiteral("readId"), scoreSlot_.itemId);
    f.set(QStringLiteral("score"), value);
    // Stands after the last check that can refuse the request, so scoreSaves is not touched for a
    // score that is never sent.
    scoreSave(model_.scoreSaves, scoreSlot_, value);
    return true;
}

void SaveScore::handle(const QJsonObject& reply)
{
    // The server's id is the key for the local row and for the match in classScores, so without it
    // nothing is stored.
    const auto scoreId = ReplyFields::id(reply.value(QLatin1String("scoreId")));
    if (!scoreId) {
        malformed(QStringLiteral("no score id"));
        return;
    }
    PhonicScore own;
    // For a score from the event this writes into the object the event points to, so others
    // holding that object see the new id and date. A kept job has no such record and fills the
    // local one.
    PhonicScore& record = event_.phonicScore() && !event_.storedScore ? *event_.phonicScore() : own;
    record.id = *scoreId;
    // Takes the value noted at sending, not what the event's record holds by now.
    record.score = scoreValue_;
    record.childId = scoreSlot_.childId;
    record.phonicId = scoreSlot_.itemId;
    record.updatedDate = ReplyFields::text(reply.value(QLatin1String("updated_at")));
    const int checklist = scoreSlot_.checklistId;
    if (review_) {
        // The review item exists in up to three places: the copy noted at sending, the model's
        // selected item and the entry in the sounds or words list. The selected one is changed
        // only if id and checklist still match, so a user who has moved on does not see this score
        // on another item.
        reviewItem_->score = record.score;
        if (model_.selectedReviewPhonic && model_.selectedReviewPhonic->id == reviewItem_->id &&
            model_.selectedReviewPhonic->checklistId == reviewItem_->checklistId)
            model_.selectedReviewPhonic->score = record.score;
        auto& list = reviewItem_->isWord() ? model_.reviewWords : model_.reviewSounds;
        if (list)
            for (Phonics& p : *list)
                if (p.id == reviewItem_->id) {
                    p.score = record.score;
                    break;
                }
    }
    model_.saveScore(record, classId_, checklist);
    // Only the scores of the checklist they were loaded for take it: a review item of
    // another checklist is not one of its items.
    if (model_.classScores && model_.classDataChecklistId == checklist) {
        // A known id is overwritten in place and a new one is appended. With scores 5 and 9 held,
        // a reply with id 9 replaces the second entry, while id 12 becomes a third.
        bool replaced = false;
        for (PhonicScore& s : *model_.classScores)
            if (s.id == record.id) {
                s = record;
                replaced = true;
                break;
            }
        if (!replaced)
            model_.classScores->append(record);
    }
    // The child's statistics count the scores: dropped here, so that the sheet asks again
    // also when the answer came after the rating screen was left.
    model_.selectedChildStatistics.reset();
    // Comes last, so that whoever reacts to the finished save finds the model already up to date.
    done();
}

// ---- SaveCheckListComment

SaveCheckListComment::SaveCheckListComment(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("savechecklistcomment"), PhonicsEvent::SAVE_COMMENT_DONE,
                     PhonicsEvent::SAVE_COMMENT_FAILED, msgkey::sys::Text12)
{
    retry_ = false;
}

bool SaveCheckListComment::prepare(FormFields& f) { return commentFields(f, event_.checkListComment().get(), checklistId_); }

void SaveCheckListComment::handle(const QJsonObject& reply)
{
    // The last argument tells whether classComments belongs to this comment's checklist. With data
    // loaded for checklist 4 and a comment saved for 7 it is false; a classDataChecklistId of 0
    // also counts as a match.
    commentSaved(reply, *event_.checkListComment(), model_.classComments,
                 model_.classDataChecklistId == 0 || model_.classDataChecklistId == checklistId_);
}

// ---- DeleteCheckListComment

DeleteCheckListComment::DeleteCheckListComment(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("deletechecklistcomment"), PhonicsEvent::DELETE_COMMENT_DONE,
                     PhonicsEvent::DELETE_COMMENT_FAILED, msgkey::sys::Text29)
{
    changesData = true;  // retried, but never sent again by the transport
}

bool DeleteCheckListComment::prepare(FormFields& f) { return deleteFields(f, event_.checkListComment().get()); }

// The reply's content is not looked at: the comment to remove is the one the event carried.
void DeleteCheckListComment::handle(const QJsonObject&) { commentDeleted(*event_.checkListComment(), model_.classComments); }

// ---- SendPhonicsPDF

SendPhonicsPDF::SendPhonicsPDF(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("sendphonicspdf"), PhonicsEvent::SEND_CHECKLIST_DONE,
                     PhonicsEvent::SEND_CHECKLIST_FAILED, msgkey::sys::Text12)
{
    retry_ = false;
}

bool SendPhonicsPDF::prepare(FormFields& f) { return sendFields(f, checklistId_); }

// Uses the checklist noted at sending, so a report is not filed under one selected in the
// meantime.
void SendPhonicsPDF::handle(const QJsonObject& reply) { reportSent(reply, InboxType::PHONICS, checklistId_, model_.sentList); }

// ---- GetChecklistStatistics

GetChecklistStatistics::GetChecklistStatistics(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("getcheckliststatistics"), PhonicsEvent::GET_CHECKLIST_STATISTICS_DONE,
                     PhonicsEvent::GET_CHECKLIST_STATISTICS_FAILED, msgkey::sys::Text11)
{
}

bool GetChecklistStatistics::prepare(FormFields& f)
{
    // Taken from selectedCheckListId, not from the noted checklistId_, and kept for handle() so
    // the reply is stored under the checklist that was asked for. An id of 0 means none is
    // selected, and nothing is sent.
    statsChecklist_ = model_.selectedCheckListId;
    if (statsChecklist_ == 0)
        return false;
    f.set(QStringLiteral("checklistId"), statsChecklist_);
    f.set(QStringLiteral("classId"), classId_);
    return true;
}

void GetChecklistStatistics::handle(const QJsonObject& reply)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    // An empty array passes and is stored as no statistics; a missing or null value is refused.
    if (!data.isArray()) {
        malformed(QStringLiteral("no statistics list"));
        return;
    }
    // Has to be taken before the store and read steps, since the last callback uses it to put the
    // earlier statistics back.
    const auto held = model_.selectedChecklistStatistics;
    const int classId = classId_, checklist = statsChecklist_;
    storeAndRead(
        [this, data, classId, checklist] { model_.saveChecklistStatistics(data.toArray(), checklist, classId); },
        [this, classId, checklist](std::function<void(bool)> ok) { model_.getChecklistStatistics(checklist, classId, this, ok); },
        [this, held] { model_.selectedChecklistStatistics = held; });
}

// ---- GetChecklistStatisticsByChild

GetChecklistStatisticsByChild::GetChecklistStatisticsByChild(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("getcheckliststatisticsbychild"), PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_DONE,
                     PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED, msgkey::sys::Text11)
{
}

bool GetChecklistStatisticsByChild::prepare(FormFields& f)
{
    statsChecklist_ = model_.selectedCheckListId;
    // child_ is dereferenced here and again in handle(), which relies on this check.
    if (!child_ || statsChecklist_ == 0)
        return false;
    f.set(QStringLiteral("checklistId"), statsChecklist_);
    f.set(QStringLiteral("childId"), child_->id);
    return true;
}

void GetChecklistStatisticsByChild::handle(const QJsonObject& reply)
{
    const QJsonValue data = reply.value(QLatin1String("data"));
    // One child's statistics come as a single object, where the class request expects an array.
    if (!data.isObject()) {
        malformed(QStringLiteral("no statistics object"));
        return;
    }
    const auto held = model_.selectedChildStatistics;
    const int childId = child_->id, checklist = statsChecklist_;
    storeAndRead(
        [this, data, childId, checklist] { model_.saveChildChecklistStatistics(data.toObject(), childId, checklist); },
        [this, childId, checklist](std::function<void(bool)> ok) { model_.getChildStatistics(checklist, childId, this, ok); },
        [this, held] { model_.selectedChildStatistics = held; });
}

// ---- GetPhonicsReviewList

GetPhonicsReviewList::GetPhonicsReviewList(const PhonicsEvent& e, Injector& in)
    : PhonicsCommand(e, in, QStringLiteral("getreviewlists"), PhonicsEvent::GET_REVIEW_LIST_DONE,
                     PhonicsEvent::GET_REVIEW_LIST_FAILED, msgkey::sys::Text11)
{
}

bool GetPhonicsReviewList::prepare(FormFields& f)
{
    if (!child_)
        return false;
    f.set(QStringLiteral("childId"), child_->id);
    // An empty reviewType is sent as "all"; the two totals below tell the server how many sounds
    // and words are wanted.
    f.set(QStringLiteral("type"), model_.reviewType.isEmpty() ? QStringLiteral("all") : model_.reviewType);
    f.set(QStringLiteral("numSound"), model_.totalReviewSounds);
    f.set(QStringLiteral("numWord"), model_.totalReviewWords);
    return true;
}

void GetPhonicsReviewList::handle(const QJsonObject& reply)
{
    // A list left out (or null) holds no items, as MVTR's review takes it.
    if (!listsOrAbsent(reply, {"sound", "word"}))
        return;
    // Both lists are held and put back together, so the review never mixes old sounds with new
    // words.
    const auto sounds = model_.reviewSounds;
    const auto words = model_.reviewWords;
    const int childId = child_->id;
    storeAndRead([this, reply, childId] { model_.savePhonicsReview(reply, childId); },
                 [this, childId](std::function<void(bool)> ok) { model_.getPhonicsReview(childId, this, ok); },
                 [this, sounds, words] {
                     model_.reviewSounds = sounds;
                     model_.reviewWords = words;
                 });
}
