/*
 * Keeps the phonics data and selections in memory, between the server's replies, the cache and the
 * screens. The save methods parse a reply and write it to the cache, some of them also replacing
 * the lists in memory; the get methods read the cache, replace the lists, announce that on the bus
 * and then call done. An unset optional means "not read", while an empty list means "read, nothing
 * there", and the mediators decide by this whether to fetch.
 */
#include "phonics/PhonicsModel.h"

#include "checklists/SentChecklistDBManager.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/InboxType.h"
#include "phonics/PhonicsDBManager.h"
#include "phonics/PhonicsEvent.h"

PhonicsModel::PhonicsModel(Injector& injector) : bus_(injector.get<EventBus>()) {}

// The notice names what was read but carries no data; listeners look in the model, so the lists
// must be replaced before this is called.
void PhonicsModel::announce(const QString& type) { bus_.dispatch(PhonicsEvent(type)); }

void PhonicsModel::saveDetails(const QJsonArray& lists, int classId)
{
    // Only the cache is written; monthList changes when getSummary reads the tree back. Entries
    // that are not objects are skipped, and if none is left the stored tree is emptied.
    QList<PhonicsMonth> months;
    for (const QJsonValue& v : lists)
        if (v.isObject())
            months << PhonicsMonth::fromReply(v.toObject());
    PhonicsDBManager::saveSummary(months, classId, this);
}

void PhonicsModel::getSummary(int classId, QObject* context, Done done)
{
    // The callback uses this model but is bound to the life of context, so the model has to
    // outlive the context it is given.
    PhonicsDBManager::getSummary(classId, context, [this, done](bool ok, const QList<PhonicsMonth>& months) {
        // A failed read leaves the former months in place and announces nothing. In both cases
        // done comes last, so on success the caller already finds the new list.
        if (ok) {
            monthList = months;
            announce(PhonicsEvent::GET_SUMMARY_COMPLETE);
        }
        done(ok);
    });
}

void PhonicsModel::saveClassCheckListData(const QJsonObject& reply, int classId, int checklistId)
{
    // Set to empty, not unset: after a reply the data counts as loaded even if a part is missing,
    // and rows of the former checklist cannot linger.
    classScores = QList<PhonicScore>();
    classComments = QList<PhonicCheckListComment>();
    sentList = SentChecklists();
    // Records whose scores these are; heldScore and resumeScores use the list only when this id
    // equals the slot's checklist.
    classDataChecklistId = checklistId;
    // An array that is present is handed to the cache even when empty, while a missing key leaves
    // the cached rows untouched. The comments and sent reports below follow the same rule.
    if (reply.value(QLatin1String("scores")).isArray()) {
        for (const QJsonValue& v : reply.value(QLatin1String("scores")).toArray())
            if (v.isObject())
                classScores->append(PhonicScore::fromReply(v.toObject()));
        PhonicsDBManager::saveScores(*classScores, classId, checklistId, this);
    }
    if (reply.value(QLatin1String("comments")).isArray()) {
        for (const QJsonValue& v : reply.value(QLatin1String("comments")).toArray())
            if (v.isObject())
                classComments->append(PhonicCheckListComment::parseJSON(v.toObject()));
        PhonicsDBManager::saveComments(*classComments, classId, checklistId, this);
    }
    if (reply.value(QLatin1String("sendPDFLists")).isArray()) {
        for (const QJsonValue& v : reply.value(QLatin1String("sendPDFLists")).toArray())
            if (v.isObject())
                sentList->append(SentChecklist::parseJSON(v.toObject()));
        SentChecklistDBManager::saveSummary(*sentList, classId, this);
    }
}

void PhonicsModel::getClassCheckListData(int classId, int checklistId, QObject* context, Done done)
{
    PhonicsDBManager::getClassCheckListData(classId, checklistId, context,
                                            [this, checklistId, done](bool ok, const PhonicsDBManager::ClassData& data) {
                                                if (ok) {
                                                    classScores = data.scores;
                                                    classComments = data.comments;
                                                    // Changes together with the lists, or scores of one
                                                    // checklist would be taken for those of another.
                                                    classDataChecklistId = checklistId;
                                                    // The same notice that getSummary sends, so a
                                                    // listener cannot tell from the type alone whether
                                                    // months or class data were read.
                                                    announce(PhonicsEvent::GET_SUMMARY_COMPLETE);
                                                }
                                                done(ok);
                                            });
}

void PhonicsModel::getClassSentListData(int classId, int checklistId, QObject* context, Done done)
{
    // This read signals failure by an unset list instead of a flag; an empty list is a success and
    // replaces the one held.
    SentChecklistDBManager::getSummary(checklistId, classId, InboxType::PHONICS, context,
                                       [this, done](std::optional<SentChecklists> list) {
                                           if (list) {
                                               sentList = *list;
                                               announce(PhonicsEvent::GET_SENT_CHECKLISTS_COMPLETE);
                                           }
                                           done(list.has_value());
                                       });
}

const SentChecklist* PhonicsModel::childSent(int childId) const
{
    // The pointer leads into sentList, so it must not be kept beyond a change of that list. The
    // two getters below copy the string they need at once.
    return sentList ? SentReports::firstOf(*sentList, childId) : nullptr;
}

QString PhonicsModel::getChildSentChecklistDate(int childId) const
{
    const SentChecklist* s = childSent(childId);
    return s ? s->datePublished : QString();
}

QString PhonicsModel::getChildSentChecklistFilename(int childId) const
{
    const SentChecklist* s = childSent(childId);
    return s ? s->filename : QString();
}

std::optional<PhonicCheckListComment> PhonicsModel::getChildComment(int childId) const
{
    // The first comment in list order wins if the child has several, and it is returned as a copy.
    if (classComments)
        for (const PhonicCheckListComment& c : *classComments)
            if (c.childId == childId)
                return c;
    return std::nullopt;
}

void PhonicsModel::saveScore(const PhonicScore& score, int classId, int checklistId)
{
    // Writes the cache alone: classScores keeps the old value, and latestScore does not see the
    // new one until the class data is read again.
    PhonicsDBManager::saveScore(score, classId, checklistId, this);
}

void PhonicsModel::saveSentInfo(const SentChecklist& sent, int classId)
{
    SentChecklistDBManager::saveSentInfo(sent, classId, this);
}

QList<PhonicScore> PhonicsModel::scoresOf(int childId) const
{
    QList<PhonicScore> out;
    if (classScores)
        for (const PhonicScore& s : *classScores)
            if (s.childId == childId)
                out << s;
    return out;
}

int PhonicsModel::scoredItems(int childId, const PhonicCheckList& checklist) const
{
    // The leading :: reaches the free function; without it the name would mean this method, which
    // takes other arguments.
    return classScores ? ::scoredItems(*classScores, childId, checklist) : 0;
}

int PhonicsModel::latestScore(int childId, int itemId) const
{
    // Starting at -1 lets a row with id 0 count, and >= lets the later of two rows with equal ids
    // win. Rows with id 12, score 2 and id 15, score 3 give 3 in either order. No matching row
    // gives 0, the same as a score of 0.
    int best = -1, score = 0;
    if (classScores)
        for (const PhonicScore& s : *classScores)
            if (s.childId == childId && s.phonicId == itemId && s.id >= best) {
                best = s.id;
                score = s.score;
            }
    return score;
}

std::optional<ScoreSlot> PhonicsModel::shownSlot(int classId, int childId) const
{
    std::optional<Phonics> item;
    int checklist = 0;
    // Review items can come from different checklists, so the checklist is the item's own and not
    // the selected one.
    if (isReview) {
        item = selectedReviewPhonic;
        checklist = item ? item->checklistId : 0;
    } else if (selectedMonth && selectedMonth->selectedCheckList) {
        item = selectedMonth->selectedCheckList->selectedPhonics;
        checklist = selectedMonth->selectedCheckList->id;
    }
    // An id of 0 means "not set" here, and a score stored under it could not be matched to its
    // item again, so no slot is given.
    if (!item || item->id == 0 || checklist == 0 || childId == 0)
        return std::nullopt;
    return ScoreSlot{classId, checklist, childId, 0, item->id, 1};
}

int PhonicsModel::heldScore(const ScoreSlot& slot) const
{
    // A latest score of 0 does not return but falls through. For a review item with no class score
    // and a score of 2 of its own, the answer is 2.
    if (classScores && classDataChecklistId == slot.checklistId)
        if (const int held = latestScore(slot.childId, slot.itemId))
            return held;
    // Both ids have to match, so that a slot other than that of the item under review does not get
    // its score.
    if (isReview && selectedReviewPhonic && selectedReviewPhonic->id == slot.itemId &&
        selectedReviewPhonic->checklistId == slot.checklistId)
        return selectedReviewPhonic->score;
    return 0;
}

void PhonicsModel::resumeScores(int teacherId, int classId, int checklistId)
{
    scoreSaves.resume(
        teacherId, classId, checklistId, this,
        [this](const ScoreSlot& slot) {
            // -1 says the scores of this checklist are not loaded, whereas 0 says they are and
            // hold nothing for the item.
            return classScores && classDataChecklistId == slot.checklistId ? latestScore(slot.childId, slot.itemId) : -1;
        },
        [this](const ScoreJob& job) {
            // The job travels inside the event, so it is saved under its own slot whatever is
            // selected by then. It is copied because the event can outlive the reference passed
            // in.
            PhonicsEvent e(PhonicsEvent::SAVE_SCORE);
            e.storedScore = std::make_shared<const ScoreJob>(job);
            bus_.dispatch(e);
        });
}

void PhonicsModel::saveChecklistStatistics(const QJsonArray& data, int checklistId, int classId)
{
    QList<PhonicsStatistics> stats;
    for (const QJsonValue& v : data)
        if (v.isObject())
            stats << PhonicsStatistics::fromReply(v.toObject());
    // Kept in memory as well as in the cache, so the screens can use the reply without reading it
    // back.
    selectedChecklistStatistics = stats;
    PhonicsDBManager::saveChecklistStatistics(stats, checklistId, classId, this);
}

void PhonicsModel::getChecklistStatistics(int checklistId, int classId, QObject* context, Done done)
{
    PhonicsDBManager::getChecklistStatistics(checklistId, classId, context,
                                             [this, done](bool ok, const QList<PhonicsStatistics>& stats) {
                                                 if (ok) {
                                                     // The cache reports no row as an empty list; here
                                                     // that becomes unset, so it reads as "no statistics
                                                     // held" and not as an answer.
                                                     if (stats.isEmpty())
                                                         selectedChecklistStatistics.reset();
                                                     else
                                                         selectedChecklistStatistics = stats;
                                                     announce(PhonicsEvent::GET_CHECKLIST_STATISTICS_COMPLETE);
                                                 }
                                                 done(ok);
                                             });
}

std::optional<PhonicsStatistics> PhonicsModel::getChecklistPhonicsStatistics() const
{
    if (!selectedChecklistStatistics || !selectedMonth || !selectedMonth->selectedCheckList ||
        !selectedMonth->selectedCheckList->selectedPhonics)
        return std::nullopt;
    // Follows the item selected in the month, so callers must store a new selection first. An item
    // without a row gives none.
    const int itemId = selectedMonth->selectedCheckList->selectedPhonics->id;
    for (const PhonicsStatistics& s : *selectedChecklistStatistics)
        if (s.phonicsId == itemId)
            return s;
    return std::nullopt;
}

void PhonicsModel::saveChildChecklistStatistics(const QJsonObject& data, int childId, int checklistId)
{
    // The child's id comes from the caller; the selection mediator later compares it to tell
    // whether these statistics are the chosen child's.
    selectedChildStatistics = PhonicsChildStatistics::fromReply(data, childId);
    PhonicsDBManager::saveChildStatistics(*selectedChildStatistics, checklistId, this);
}

void PhonicsModel::getChildStatistics(int checklistId, int childId, QObject* context, Done done)
{
    PhonicsDBManager::getChildStatistics(checklistId, childId, context,
                                         [this, done](bool ok, const std::optional<PhonicsChildStatistics>& stats) {
                                             if (ok) {
                                                 // A successful read without a row clears the value,
                                                 // so the statistics of a former child do not stay
                                                 // behind.
                                                 selectedChildStatistics = stats;
                                                 announce(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_COMPLETE);
                                             }
                                             done(ok);
                                         });
}

void PhonicsModel::savePhonicsReview(const QJsonObject& reply, int childId)
{
    QList<Phonics> items;
    // Both kinds go into one list because savePhonicsReview replaces the whole stored review: a
    // call for each would leave the words alone. A missing key yields an empty array and adds
    // nothing.
    for (const char* key : {"sound", "word"})
        for (const QJsonValue& v : reply.value(QLatin1String(key)).toArray())
            if (v.isObject())
                items << Phonics::fromReply(v.toObject());
    PhonicsDBManager::savePhonicsReview(items, childId, this);
}

void PhonicsModel::getPhonicsReview(int childId, QObject* context, Done done)
{
    PhonicsDBManager::getPhonicsReview(childId, context, [this, done](bool ok, const QList<Phonics>& items) {
        if (ok) {
            // Both lists are set even when no item comes, since the review mediator takes the
            // review as loaded only when both exist. The split keeps the order of the read, by
            // ascending score, and leaves out items of any other type.
            reviewSounds = QList<Phonics>();
            reviewWords = QList<Phonics>();
            for (const Phonics& p : items) {
                if (p.type == PhonicsType::SOUND)
                    reviewSounds->append(p);
                else if (p.type == PhonicsType::WORD)
                    reviewWords->append(p);
            }
            announce(PhonicsEvent::GET_REVIEW_LIST_COMPLETE);
        }
        done(ok);
    });
}

void PhonicsModel::clean()
{
    // Answers to requests made before this point carry the former generation, so the mediators
    // ignore them and they cannot pass for the next class's data.
    newGeneration();
    selectedCheckListId = 0;
    reviewTypeIndex = 0;
    totalReviewSounds = 0;
    totalReviewWords = 0;
    // Unset and not emptied, which makes the list mediator fetch the months when it next
    // registers.
    monthList.reset();
    classScores.reset();
    classComments.reset();
    classDataChecklistId = 0;
    selectedMonth.reset();
    sentList.reset();
    selectedChildStatistics.reset();
    selectedChecklistStatistics.reset();
    reviewType.clear();
    reviewSounds.reset();
    reviewWords.reset();
    selectedReviewPhonic.reset();
}
