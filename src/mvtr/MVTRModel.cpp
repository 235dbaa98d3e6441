/*
 * Takes server replies and cache reads into the in-memory state that the MVTR screens show, and
 * writes the replies through to the cache. Data comes in by pairs of methods: a save method parses
 * a reply and stores it, and the matching get method reads the cache back, replaces the held
 * state, announces it on the bus and calls the caller's callback. Class scores and child
 * statistics are held with the id of the checklist they belong to, and lookups compare that id
 * before using them. listShown and clean empty the state, the first for a new showing of the list,
 * the second for a whole class.
 */
#include "mvtr/MVTRModel.h"

#include "checklists/SentChecklistDBManager.h"
#include "core/net/ReplyFields.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "mvtr/MVTRDBManager.h"
#include "mvtr/MVTREvent.h"

MVTRModel::MVTRModel(Injector& injector) : bus_(injector.get<EventBus>()) {}

// The event carries nothing but its type, so listeners have to read the result from the model. The
// callers therefore set their fields before they announce.
void MVTRModel::announce(const QString& type) { bus_.dispatch(MVTREvent(type)); }

void MVTRModel::saveDetails(const QJsonArray& lists, int classId)
{
    // Only the reply's checklists, never appended to a tree held from before (a reply for a
    // class left meanwhile never reaches here).
    QList<MVTRCheckList> checklists;
    for (const QJsonValue& v : lists)
        if (v.isObject())
            checklists << MVTRCheckList::parse(v.toObject());
    MVTRDBManager::saveSummary(checklists, classId, this);
}

void MVTRModel::getSummary(int classId, QObject* context, Done done)
{
    // A failed read leaves the held tree as it was and announces nothing, but done still runs with
    // false so the caller is not left waiting. On success the announcement goes out before done.
    MVTRDBManager::getSummary(classId, context, [this, done](bool ok, const QList<MVTRCheckList>& lists) {
        if (ok) {
            checkLists = lists;
            announce(MVTREvent::GET_SUMMARY_COMPLETE);
        }
        done(ok);
    });
}

void MVTRModel::saveClassCheckListData(const QJsonObject& reply, int classId, int checklistId)
{
    // The held lists are set to empty ones, not unset, so the appends below have a list to work on
    // and a reply without entries leaves "held, but empty".
    classScores = QList<MVTRScore>();
    classComments = QList<MVTRChecklistComment>();
    sentList = SentChecklists();
    classDataChecklistId = checklistId;
    MVTRDBManager::ScoreKinds kinds;
    // The flags and the keys are walked in step by k, so both must keep the same order. With two
    // entries in scoresWords, an empty scoresRhymeStory and no scoresPhrases, words and rhymes
    // become true and phrases stays false. A key that is missing gives an empty array, so its
    // inner loop does not run.
    bool* present[] = {&kinds.words, &kinds.phrases, &kinds.rhymes};
    int k = 0;
    for (const char* key : {"scoresWords", "scoresPhrases", "scoresRhymeStory"}) {
        const QJsonValue v = reply.value(QLatin1String(key));
        *present[k++] = v.isArray();
        for (const QJsonValue& e : v.toArray())
            if (e.isObject())
                classScores->append(MVTRScore::parseJSON(e.toObject()));
    }
    // A present list is the whole of its kind, an empty one too; only a reply without any
    // list keeps the cached scores.
    if (kinds.words || kinds.phrases || kinds.rhymes)
        MVTRDBManager::saveScores(*classScores, kinds, classId, checklistId, this);
    // A missing list differs from an empty one: without the key the cache is not written at all,
    // while an empty array is stored as the new state.
    if (reply.value(QLatin1String("comments")).isArray()) {
        for (const QJsonValue& v : reply.value(QLatin1String("comments")).toArray())
            if (v.isObject())
                classComments->append(MVTRChecklistComment::parseJSON(v.toObject()));
        MVTRDBManager::saveComments(*classComments, classId, checklistId, this);
    }
    if (reply.value(QLatin1String("sendPDFLists")).isArray()) {
        for (const QJsonValue& v : reply.value(QLatin1String("sendPDFLists")).toArray())
            if (v.isObject())
                sentList->append(SentChecklist::parseJSON(v.toObject()));
        // The sent reports are stored for the class without a checklist id; the getters below pick
        // out the selected checklist's report.
        SentChecklistDBManager::saveSummary(*sentList, classId, this);
    }
}

void MVTRModel::getClassCheckListData(int classId, int checklistId, QObject* context, Done done)
{
    MVTRDBManager::getClassCheckListData(classId, checklistId, context,
                                         [this, checklistId, done](bool ok, const MVTRDBManager::ClassData& data) {
                                             if (ok) {
                                                 classScores = data.scores;
                                                 classComments = data.comments;
                                                 // Set together with the two lists, because heldScore
                                                 // uses the scores only when this id matches the one
                                                 // asked for.
                                                 classDataChecklistId = checklistId;
                                                 // The same event type as the tree read in
                                                 // getSummary, so a listener cannot tell from the
                                                 // type which of the two has finished.
                                                 announce(MVTREvent::GET_SUMMARY_COMPLETE);
                                             }
                                             done(ok);
                                         });
}

MVTRChecklistComment* MVTRModel::getChildComment(int childId) { return ChecklistCommentList::ofChild(classComments, childId); }

QString MVTRModel::getChildSentChecklistDate(int childId) const
{
    // Without a list or a selected checklist there is nothing to search, and the result is an
    // empty string, the same as for a child with no report.
    const SentChecklist* s =
        sentList && selectedCheckList ? SentReports::firstOf(*sentList, childId, selectedCheckList->id) : nullptr;
    return s ? s->datePublished : QString();
}

QString MVTRModel::getChildSentChecklistFilename(int childId) const
{
    const SentChecklist* s =
        sentList && selectedCheckList ? SentReports::firstOf(*sentList, childId, selectedCheckList->id) : nullptr;
    return s ? s->filename : QString();
}

void MVTRModel::saveScore(const MVTRScore& score, int classId, int checklistId)
{
    MVTRDBManager::saveScore(score, classId, checklistId, this);
}

void MVTRModel::saveMVTRStatisticsData(const QJsonArray& data, int checklistId)
{
    // The nested reply is flattened to one record per item, each keeping its section's id, with
    // the statistics turned into text for the cache. An id that cannot be read becomes 0.
    QList<MVTRDBManager::ItemStatistics> stats;
    for (const QJsonValue& s : data) {
        const QJsonObject section = s.toObject();
        const int sectionId = ReplyFields::integer(section.value(QLatin1String("id"))).value_or(0);
        for (const QJsonValue& i : section.value(QLatin1String("items")).toArray()) {
            const QJsonObject item = i.toObject();
            stats << MVTRDBManager::ItemStatistics{
                ReplyFields::integer(item.value(QLatin1String("id"))).value_or(0), sectionId,
                MVTRStatistics::fromReply(item.value(QLatin1String("data")).toObject()).toText()};
        }
    }
    MVTRDBManager::updateMVTRData(stats, checklistId, this);
}

void MVTRModel::getChecklistSections(int checklistId, QObject* context, Done done)
{
    MVTRDBManager::getChecklistSections(checklistId, context,
                                        [this, checklistId, done](bool ok, const QList<MVTRSection>& sections) {
                                            if (ok) {
                                                // The selection may have changed while the read was
                                                // under way. Sections of another checklist are then
                                                // discarded, though done still reports the read as
                                                // successful.
                                                if (selectedCheckList && selectedCheckList->id == checklistId)
                                                    selectedCheckList->sections = sections;
                                            }
                                            done(ok);
                                        });
}

void MVTRModel::saveChildChecklistStatistics(const QJsonObject& data, int childId, int checklistId)
{
    selectedChildStatistics = MVTRChildStatistics::parse(data, childId);
    childStatisticsChecklistId = checklistId;
    MVTRDBManager::saveChildStatistics(*selectedChildStatistics, checklistId, this);
}

void MVTRModel::getChildStatistics(int checklistId, int childId, QObject* context, Done done)
{
    MVTRDBManager::getChildStatistics(checklistId, childId, context,
                                      [this, checklistId, done](bool ok, const std::optional<MVTRChildStatistics>& stats) {
                                          if (ok) {
                                              selectedChildStatistics = stats;
                                              // A successful read may find nothing cached; the
                                              // held statistics are then cleared, their checklist
                                              // id goes back to 0, and the event is still sent.
                                              childStatisticsChecklistId = stats ? checklistId : 0;
                                              announce(MVTREvent::GET_CHILD_CHECKLISTS_STATISTICS_COMPLETE);
                                          }
                                          done(ok);
                                      });
}

const MVTRChildStatistics* MVTRModel::heldChildStatistics(int childId, int checklistId) const
{
    // Both ids must match: statistics held for child 12 on checklist 3 give null when asked for on
    // checklist 4. The pointer leads into the model's own field, so it must not be kept past the
    // next read, save or drop.
    if (selectedChildStatistics && selectedChildStatistics->childId == childId && childStatisticsChecklistId == checklistId)
        return &*selectedChildStatistics;
    return nullptr;
}

int MVTRModel::heldScore(const MVTRScore& slot) const
{
    if (classScores && classDataChecklistId == slot.checklistId) {
        // The highest id wins, and on equal ids the later entry. Scores 2, 3 and 1 with ids 4, 9
        // and 7 give 3. If the winner's score is 0, the search goes on to the review item below.
        int best = -1, held = 0;
        for (const MVTRScore& s : *classScores)
            if (s.sameSlot(slot) && s.id >= best) {
                best = s.id;
                held = s.score;
            }
        if (held)
            return held;
    }
    // The review item counts only for mode 1 and the same checklist. Its key pairs a kind (1 word,
    // 2 phrase, 0 otherwise) with the item id, so a word and a phrase with the same id stay apart.
    if (isReview && selectedItem && slot.mode == 1 && selectedItem->checklistId == slot.checklistId &&
        QPair<int, int>(selectedItem->isWord()     ? 1
                        : selectedItem->isPhrase() ? 2
                                                   : 0,
                        selectedItem->id) == slot.itemKey())
        return selectedItem->score;
    return 0;
}

void MVTRModel::resumeScores(int teacherId, int classId, int checklistId)
{
    // The first callback looks up what the server holds for a slot; the 0 only completes the
    // record, since the lookup ignores its score. The second sends a kept job through the same
    // event as a tap, with the job attached.
    scoreSaves.resume(
        teacherId, classId, checklistId, this, [this](const ScoreSlot& slot) { return heldScore(MVTRScore::ofSlot(slot, 0)); },
        [this](const ScoreJob& job) {
            MVTREvent e(MVTREvent::SAVE_SCORE);
            e.storedScore = std::make_shared<const ScoreJob>(job);
            bus_.dispatch(e);
        });
}

void MVTRModel::dropChildStatistics()
{
    selectedChildStatistics.reset();
    childStatisticsChecklistId = 0;
}

void MVTRModel::saveMVTRReview(const QJsonObject& reply, int childId)
{
    QList<MVTR> items;
    for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
        for (const QJsonValue& v : reply.value(QLatin1String(c.replyKey)).toArray())
            if (v.isObject()) {
                MVTR m = MVTR::parse(v.toObject());
                // The four lists are stored as one, so each item is stamped with the category of
                // the list it came in; getMVTRReview needs it to split them again.
                m.category = c.category;
                items << m;
            }
    MVTRDBManager::saveMVTRReview(items, childId, this);
}

std::optional<QList<MVTR>>& MVTRModel::reviewList(const QString& category)
{
    if (category == MVTRCategory::KEY_PHRASES)
        return reviewKeyPhrases;
    if (category == MVTRCategory::HIGH_FREQ_WORDS)
        return reviewHighFreqWords;
    if (category == MVTRCategory::HIGH_FREQ_PHRASES)
        return reviewHighFreqPhrases;
    // Any unknown category ends up here as well, so callers that must not mix lists check the
    // category first.
    return reviewKeyWords;
}

void MVTRModel::getMVTRReview(int childId, QObject* context, Done done)
{
    MVTRDBManager::getMVTRReview(childId, context, [this, done](bool ok, const std::optional<QList<MVTR>>& items) {
        if (ok) {
            // All four lists are set first, so a category without items is held as empty and not
            // as unset.
            for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
                reviewList(c.category) = QList<MVTR>();
            for (const MVTR& m : items.value_or(QList<MVTR>())) {
                bool known = false;
                for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
                    known = known || c.category == m.category;
                // Without this check an item of an unknown category would land among the key
                // words, the fallback of reviewList.
                if (known)
                    reviewList(m.category)->append(m);
            }
            announce(MVTREvent::GET_REVIEW_LIST_COMPLETE);
        }
        done(ok);
    });
}

void MVTRModel::listShown()
{
    // The checklist tree, the selected checklist, the sent reports and the child statistics stay
    // held here; clean drops those too.
    classComments.reset();
    classScores.reset();
    classDataChecklistId = 0;
    selectedItem.reset();
    selectedSection.reset();
    for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
        reviewList(c.category).reset();
    reviewTypeIndex = 0;
}

void MVTRModel::clean()
{
    // Moves to a new generation, so that answers to requests made for the old class can be told
    // apart and ignored.
    newGeneration();
    selectedMVTRIndex = 0;
    selectedCheckList.reset();
    classScores.reset();
    classComments.reset();
    classDataChecklistId = 0;
    selectedSection.reset();
    selectedItem.reset();
    checkLists.reset();
    sentList.reset();
    totalReviewKeyWords = totalReviewKeyPhrases = totalHighFreqWords = totalHighFreqPhrases = 0;
    for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
        reviewList(c.category).reset();
    reviewType.clear();
    reviewTypeIndex = 0;
    // Statistics of the class left are never shown for another checklist or class.
    dropChildStatistics();
}
