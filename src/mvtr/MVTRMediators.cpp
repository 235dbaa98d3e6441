/*
 * Connects each MVTR sub-screen to the shared model and the bus. A screen's event becomes a change
 * of the model's selection (checklist, section, item, index, review flag) followed by a switch of
 * sub-state; the mediator made for the new sub-screen reads that selection in onRegister, so the
 * model has to be written before the switch. Data requests go out on the bus under a spinner, and
 * their answers pass through onAnswer, after which the screen is filled from the model, not from
 * the event. Score taps go through forwardScores instead, and showStars redraws their rows.
 */
#include "mvtr/MVTRChecklistsStatisticsMediator.h"
#include "mvtr/MVTRCommentMediator.h"
#include "mvtr/MVTRListMediator.h"
#include "mvtr/MVTRLongTextMediator.h"
#include "mvtr/MVTRMediator.h"
#include "mvtr/MVTRMediatorBase.h"
#include "mvtr/MVTRReviewMediator.h"
#include "mvtr/MVTRSelectionMediator.h"
#include "mvtr/MVTRSpeechMediator.h"
#include "mvtr/MVTRStatisticsDetailsMediator.h"
#include "mvtr/MVTRWritingMediator.h"

#include "classes/ChildEvent.h"
#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "inbox/DataEvent.h"
#include "mvtr/MVTREvent.h"
#include "mvtr/MVTRModel.h"
#include "mvtr/MVTRView.h"
#include "checklists/StarRating.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"

MVTRMediatorBase::MVTRMediatorBase(QWidget* view, Injector& injector)
    : ChecklistMediator(view, injector), model_(injector.get<MVTRModel>())
{
}

// The cast is unchecked: these mediators may only be used where the module's screen is an
// MVTRView.
MVTRView* MVTRMediatorBase::screen() const { return static_cast<MVTRView*>(moduleScreen()); }

void MVTRMediatorBase::onAnswer(const QString& type, std::function<void(const MVTREvent&)> fn)
{
    // A negative generation passes unchecked, since such an event was not tied to a state of the
    // model. Otherwise the numbers must match: an answer carrying 3 is dropped once the model is
    // at 4, so fn never fills a screen with an earlier class's data.
    bus().listen<MVTREvent>(type, this, [this, fn](const MVTREvent& e) {
        if (e.generation < 0 || e.generation == model_.generation())
            fn(e);
    });
}

// Gives nothing when no child is chosen, so callers must handle an empty result. With no checklist
// selected the record carries checklist id 0. In this file the record serves as a key: showStars
// and forwardScores take its slot and held score from it and do not send it.
std::optional<MVTRScore> MVTRMediatorBase::tapRecord(const MVTR& item, int tapMode) const
{
    const ChildPtr child = chosenChild();
    if (!child)
        return std::nullopt;
    return MVTRScore::forTap(item, model_.isReview, model_.selectedSection,
                             model_.selectedCheckList ? model_.selectedCheckList->id : 0, child->id, 1, tapMode);
}

// Without an item or a chosen child the row shows 0 and no save under way. Otherwise the held
// score and the pending one are passed separately, the pending one looked up by the slot of this
// class, item, child and mode, so a save for another row or child does not show here.
void MVTRMediatorBase::showStars(StarRating* stars, const std::optional<MVTR>& item, int tapMode)
{
    const auto r = item ? tapRecord(*item, tapMode) : std::nullopt;
    const int classId = classes_.selectedClass ? classes_.selectedClass->id : 0;
    stars->showScore(r ? model_.heldScore(*r) : 0, r ? model_.scoreSaves.underWay(r->slot(classId)) : std::nullopt);
}

void MVTRMediatorBase::forwardScores(std::function<void()> refresh)
{
    // This first function names the slot an event belongs to. The event's own item wins over the
    // selected one, and the mode comes from its score; an event without a score, or a tap with no
    // child chosen, has no slot.
    scoreListeners<MVTREvent>(
        model_.scoreSaves,
        [this](const MVTREvent& e) -> std::optional<ScoreSlot> {
            const std::optional<MVTR> item = e.item() ? std::optional<MVTR>(*e.item()) : model_.selectedItem;
            const auto r = item && e.score() ? tapRecord(*item, e.score()->mode) : std::nullopt;
            if (!r)
                return std::nullopt;
            return r->slot(classes_.selectedClass ? classes_.selectedClass->id : 0);
        },
        [this](const MVTREvent& e) {
            // On a screen with several rows the tapped item need not be the selected one, so it
            // becomes the selection before the request goes out. An event without an item leaves
            // the selection as it is.
            if (e.item())
                model_.selectedItem = *e.item();
            dispatch(MVTREvent(e));
        },
        std::move(refresh), [this](const QString& type, auto fn) { onAnswer(type, fn); });
}

// ---- MVTRMediator

MVTRMediator::MVTRMediator(MVTRView* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

// Leaving another sub-state for the list makes a new list mediator, which shows or requests the
// checklists itself; asking here as well would send the request twice. When the list is already
// showing, no mediator is made, so the request has to be sent from here.
void MVTRMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        MVTRView* s = screen();
        s->showSpinner(AppConfig::sys(msgkey::sys::Text9));
        if (s->selectedState() != MVTRStates::LIST_STATE) {
            s->setSelectedState(MVTRStates::LIST_STATE);
            return;
        }
        dispatch(MVTREvent(MVTREvent::GET_CHECK_LISTS));
    });
    screen()->setSelectedState(MVTRStates::LIST_STATE);
}

// ---- MVTRListMediator

MVTRListMediator::MVTRListMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

// Both ways out of a tile, the tap and its statistics button, share one handler and differ only in
// the sub-state they open. The answer listeners are set up before the request at the end, so an
// answer that comes at once is not missed.
void MVTRListMediator::onRegister()
{
    auto* list = view<MVTRList>();
    for (const QString& type : {MVTREvent::SELECT_CHECK_LIST, MVTREvent::GET_CHECK_LISTS_STATISTICS})
        viewEvents().listen<MVTREvent>(type, this, [this](const MVTREvent& e) {
            e.stopPropagation();
            if (!e.checklist())
                return;
            // Statistics of another checklist are never shown for this one.
            if (!model_.selectedCheckList || model_.selectedCheckList->id != e.checklist()->id)
                model_.dropChildStatistics();
            // Written before the switch, because the next sub-screen's mediator reads the selected
            // checklist as it registers.
            model_.selectedCheckList = *e.checklist();
            screen()->setSelectedState(e.type() == MVTREvent::SELECT_CHECK_LIST ? MVTRStates::SELECTION_STATE
                                                                                : MVTRStates::STATISTICS_STATE);
        });
    onAnswer(MVTREvent::GET_CHECK_LISTS_DONE, [this, list](const MVTREvent&) {
        screen()->removeSpinner();
        list->setCheckLists(model_.checkLists);
    });
    onAnswer(MVTREvent::GET_CHECK_LISTS_FAILED, [this](const MVTREvent& e) {
        screen()->removeSpinner();
        failedPopup(e.message());
    });
    model_.listShown();
    // An empty held list is treated like none at all: the checklists are asked for again each time
    // the list is shown.
    if (model_.checkLists && !model_.checkLists->isEmpty()) {
        screen()->removeSpinner();
        list->setCheckLists(model_.checkLists);
    } else {
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
        dispatch(MVTREvent(MVTREvent::GET_CHECK_LISTS));
    }
}

// ---- MVTRSelectionMediator

MVTRSelectionMediator::MVTRSelectionMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

// Passes the sheet and the model to feedSheet with the step that sets the class scores. It runs
// when the class data arrives and again when a score is saved, so it must be fit for repeated
// calls.
void MVTRSelectionMediator::feed()
{
    auto* sheet = view<MVTRSelection>();
    feedSheet(sheet, model_, [this, sheet] { sheet->setScores(model_.classScores); });
}

void MVTRSelectionMediator::rosterReady(bool firstChild)
{
    if (model_.selectedCheckList)
        view<MVTRSelection>()->setCheckList(*model_.selectedCheckList);
    rosterThenClassData<MVTREvent>(view<MVTRSelection>(), model_, firstChild, [this] { feed(); });
}

// Ends in one of three ways. With no child or no checklist there is nothing to ask, so the column
// is only enabled; statistics already held for this very child and checklist are shown at once;
// otherwise a request goes out under a spinner, which the GET_CHILD_CHECKLIST_STATISTICS_DONE
// listener removes.
void MVTRSelectionMediator::askChildStatistics()
{
    auto* sheet = view<MVTRSelection>();
    const ChildPtr child = chosenChild();
    if (!child || !model_.selectedCheckList) {
        sheet->setChildColumnEnabled(true);
        return;
    }
    if (const MVTRChildStatistics* held = model_.heldChildStatistics(child->id, model_.selectedCheckList->id)) {
        sheet->setChildStatistics(*held);
        return;
    }
    screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    dispatch(MVTREvent(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS));
}

void MVTRSelectionMediator::onRegister()
{
    auto* sheet = view<MVTRSelection>();
    // onAnswer is handed over so that the shared sheet listeners also ignore answers of another
    // generation.
    sheetListeners<MVTREvent>(
        sheet, model_, MVTRStates::COMMENT_STATE,
        [this] { return model_.selectedCheckList ? model_.selectedCheckList->title : QString(); },
        [this](const QString& type, std::function<void(const MVTREvent&)> fn) { onAnswer(type, fn); });
    viewEvents().listen<MVTREvent>(MVTREvent::SELECT_ITEM, this, [this](const MVTREvent& e) {
        e.stopPropagation();
        if (!chosenChild() || !e.section() || !e.item())
            return;
        // The position is found by id within the section because the speech screen steps from it;
        // an item that is not in the section sent with it is ignored, leaving the earlier
        // selection whole.
        const int index = e.section()->indexOf(e.item()->id);
        if (index < 0)
            return;
        // Clearing the review flag makes later steps walk the section's items instead of a review
        // list. All four values must be set before the sub-state changes.
        model_.isReview = false;
        model_.selectedSection = *e.section();
        model_.selectedItem = *e.item();
        model_.selectedMVTRIndex = index;
        // The kind of item is tested before the section's mode: a rhyme in a section of mode 2
        // opens the rhyme screen, not the writing one. Only items that are neither rhyme nor story
        // follow the mode, where 2 means writing and anything else speech.
        if (e.item()->isRhyme())
            screen()->setSelectedState(MVTRStates::RHYME_STATE);
        else if (e.item()->isStory())
            screen()->setSelectedState(MVTRStates::STORY_STATE);
        else
            screen()->setSelectedState(e.section()->mode == 2 ? MVTRStates::WRITING_STATE : MVTRStates::SPEECH_STATE);
    });
    viewEvents().listen<MVTREvent>(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS, this,
                                   [this](const MVTREvent&) { askChildStatistics(); });
    onAnswer(MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE, [this](const MVTREvent&) {
        screen()->removeSpinner();
        feed();
    });
    // A score saved meanwhile: a kept one sent again once the class data came, or one whose
    // answer came after the rating screen was left.
    onAnswer(MVTREvent::SAVE_SCORE_DONE, [this](const MVTREvent&) {
        if (chosenChild())
            feed();
    });
    onAnswer(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE, [this, sheet](const MVTREvent&) {
        screen()->removeSpinner();
        sheet->setChildStatistics(model_.selectedChildStatistics);
    });
    // Set before the roster is asked for, so the sheet has its checklist even while the roster is
    // still on its way; rosterReady sets it again.
    if (model_.selectedCheckList)
        sheet->setCheckList(*model_.selectedCheckList);
    withRoster([this](bool firstChild) { rosterReady(firstChild); });
    sheet->createHeader();
}

// ---- MVTRCommentMediator

MVTRCommentMediator::MVTRCommentMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

// The screen is left only when the save is confirmed. A failure removes the spinner and shows the
// popup but keeps the sub-state, so the teacher is still on the comment screen and can save again.
void MVTRCommentMediator::onRegister()
{
    auto* c = view<MVTRComment>();
    viewEvents().listen<MVTREvent>(MVTREvent::SAVE_COMMENT, this, [this](const MVTREvent& e) {
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text28));
        dispatch(MVTREvent(e));
    });
    onAnswer(MVTREvent::SAVE_COMMENT_DONE, [this](const MVTREvent&) {
        screen()->removeSpinner();
        screen()->setSelectedState(MVTRStates::SELECTION_STATE);
    });
    onAnswer(MVTREvent::SAVE_COMMENT_FAILED, [this](const MVTREvent& e) {
        screen()->removeSpinner();
        failedPopup(e.message());
    });
    if (model_.selectedCheckList)
        c->setCheckList(*model_.selectedCheckList);
    const ChildPtr child = chosenChild();
    c->setChild(child);
    // A child without a choice means no comment either, so the screen is given null in both
    // places.
    c->setCheckListComment(child ? model_.getChildComment(child->id) : nullptr);
    c->createHeader();
}

// ---- MVTRSpeechMediator

MVTRSpeechMediator::MVTRSpeechMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

// Moves through the list the item was opened from: the review list of the item's category during a
// review, otherwise the selected section. A missing list counts as empty, so any step then lies
// past its end. With five items, index 4 and by = 1, next is 5 and the model stays unchanged.
void MVTRSpeechMediator::step(int by)
{
    auto* s = view<MVTRSpeech>();
    const QList<MVTR> list = model_.isReview && model_.selectedItem
                                 ? model_.reviewList(model_.selectedItem->category).value_or(QList<MVTR>())
                                 : (model_.selectedSection ? model_.selectedSection->itemList() : QList<MVTR>());
    const int next = model_.selectedMVTRIndex + by;
    if (next < 0 || next >= list.size()) {
        // Past either end the screen is left, unless the flash card is open.
        if (!s->flashCardPopup())
            s->back();
        return;
    }
    model_.selectedMVTRIndex = next;
    // Index and item change together, so the next step and the next score both refer to the item
    // on display.
    model_.selectedItem = list.at(next);
    s->setMVTR(list.at(next));
    showStars(s->stars(), model_.selectedItem, 0);
}

void MVTRSpeechMediator::onRegister()
{
    auto* s = view<MVTRSpeech>();
    // The lambda reads selectedItem each time it runs, so after a step it draws the stars of the
    // new item, not of the one the screen opened with.
    forwardScores([this, s] { showStars(s->stars(), model_.selectedItem, 0); });
    viewEvents().listen<MVTREvent>(MVTREvent::PREVIOUS_MVTR, this, [this](const MVTREvent&) { step(-1); });
    viewEvents().listen<MVTREvent>(MVTREvent::NEXT_MVTR, this, [this](const MVTREvent&) { step(1); });
    s->setChild(chosenChild());
    // An item opened from a review has no checklist or section of its own to show, so its heading
    // is cleared; the selection left in the model from earlier browsing must not appear there.
    s->setFromChecklist(!model_.isReview);
    if (model_.isReview)
        s->setHeading(std::nullopt, std::nullopt);
    else
        s->setHeading(model_.selectedCheckList, model_.selectedSection);
    if (model_.selectedItem)
        s->setMVTR(*model_.selectedItem);
    showStars(s->stars(), model_.selectedItem, 0);
}

// ---- MVTRWritingMediator

MVTRWritingMediator::MVTRWritingMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRWritingMediator::onRegister()
{
    auto* w = view<MVTRWriting>();
    // Each row is redrawn for its own item rather than the selected one. The rows are read anew on
    // every run, so the function can be registered before the heading is set and still covers the
    // rows present later.
    const auto refresh = [this, w] {
        for (MVTRWritingItem* row : w->rows())
            showStars(row->stars(), row->mvtr(), 2);
    };
    forwardScores(refresh);
    w->setChild(chosenChild());
    if (model_.selectedCheckList && model_.selectedSection)
        w->setHeading(*model_.selectedCheckList, *model_.selectedSection);
    // Runs last, once child and heading are set, because the stars depend on the chosen child and
    // on the rows present.
    refresh();
}

// ---- MVTRLongTextMediator

MVTRLongTextMediator::MVTRLongTextMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRLongTextMediator::onRegister()
{
    auto* t = view<MVTRLongText>();
    // Reading uses mode 1 and writing mode 2, so the same item keeps two separate scores. The
    // writing row can be null and is then skipped.
    const auto refresh = [this, t] {
        showStars(t->readingRow(), model_.selectedItem, 1);
        if (t->writingRow())
            showStars(t->writingRow(), model_.selectedItem, 2);
    };
    forwardScores(refresh);
    t->setChild(chosenChild());
    t->setHeading(model_.selectedCheckList, model_.selectedSection);
    if (model_.selectedItem)
        t->setMVTR(*model_.selectedItem);
    refresh();
}

// ---- MVTRChecklistsStatisticsMediator

MVTRChecklistsStatisticsMediator::MVTRChecklistsStatisticsMediator(QWidget* view, Injector& injector)
    : MVTRMediatorBase(view, injector)
{
}

void MVTRChecklistsStatisticsMediator::onRegister()
{
    auto* entry = view<MVTRChecklistsStatistics>();
    viewEvents().listen<MVTREvent>(MVTREvent::SELECT_ITEM, this, [this](const MVTREvent& e) {
        e.stopPropagation();
        if (!e.section() || !e.item())
            return;
        model_.selectedSection = *e.section();
        model_.selectedItem = *e.item();
        // An item not found in the section gives -1, which is raised to 0 so that stepping starts
        // from a valid position.
        model_.selectedMVTRIndex = qMax(0, e.section()->indexOf(e.item()->id));
        screen()->setSelectedState(MVTRStates::STATISTICS_MVTR_DETAILS_STATE);
    });
    onAnswer(MVTREvent::GET_CHECK_LISTS_STATISTICS_DONE, [this, entry](const MVTREvent&) {
        // The checklist is taken from the model again, since the answer event is not read; the
        // selections are made only after it is in place.
        if (model_.selectedCheckList)
            entry->setCheckList(*model_.selectedCheckList);
        entry->createSelections();
        screen()->removeSpinner();
    });
    onAnswer(MVTREvent::GET_CHECK_LISTS_STATISTICS_FAILED, [this](const MVTREvent& e) {
        screen()->removeSpinner();
        failedPopup(e.message());
    });
    // Emptied first so that entries of an earlier showing are not seen while the request is under
    // way. The statistics are asked for on every showing, with no use of a held copy.
    entry->clearList();
    if (model_.selectedCheckList)
        entry->setCheckList(*model_.selectedCheckList);
    screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    dispatch(MVTREvent(MVTREvent::GET_CHECK_LISTS_STATISTICS));
}

// ---- MVTRStatisticsDetailsMediator

MVTRStatisticsDetailsMediator::MVTRStatisticsDetailsMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector)
{
}

// Stepping past either end returns to the statistics list with the model untouched: with three
// items and index 2, a step forward gives 3 and leaves the details.
void MVTRStatisticsDetailsMediator::step(int by)
{
    const QList<MVTR> items = model_.selectedSection ? model_.selectedSection->itemList() : QList<MVTR>();
    const int next = model_.selectedMVTRIndex + by;
    if (next < 0 || next >= items.size()) {
        screen()->setSelectedState(MVTRStates::STATISTICS_STATE);
        return;
    }
    model_.selectedMVTRIndex = next;
    model_.selectedItem = items.at(next);
    view<MVTRStatisticsDetailsView>()->setMVTR(items.at(next));
}

// Taking the tapped id also resets it to 0, so one tap opens the speech screen at most once, even
// when the roster turns out to be missing or has no such child. The child chosen is the roster's
// own object, matched by id, not the one the event carried.
void MVTRStatisticsDetailsMediator::pickFromRoster()
{
    const int wanted = std::exchange(tappedChild_, 0);
    if (!classes_.selectedClass || !classes_.selectedClass->children)
        return;
    for (const ChildPtr& c : *classes_.selectedClass->children)
        if (c->id == wanted) {
            // Chosen before the switch, because the speech mediator reads the chosen child while
            // it registers.
            setChosenChild(c);
            screen()->setSelectedState(MVTRStates::SPEECH_STATE);
            return;
        }
}

void MVTRStatisticsDetailsMediator::onRegister()
{
    auto* details = view<MVTRStatisticsDetailsView>();
    viewEvents().listen<MVTREvent>(MVTREvent::PREVIOUS_MVTR, this, [this](const MVTREvent&) { step(-1); });
    viewEvents().listen<MVTREvent>(MVTREvent::NEXT_MVTR, this, [this](const MVTREvent&) { step(1); });
    viewEvents().listen<ChildEvent>(ChildEvent::SELECT_CHILD, this, [this](const ChildEvent& e) {
        if (!e.child)
            return;
        model_.isReview = false;
        // Stored before withRoster is called, since its callback needs the id. If another child is
        // tapped while waiting, the later id replaces the earlier one; 0 means that no tap is
        // waiting, and the callback then does nothing.
        tappedChild_ = e.child->id;
        withRoster([this](bool) {
            if (tappedChild_ != 0)
                pickFromRoster();
        });
    });
    if (model_.selectedCheckList && model_.selectedSection)
        details->setHeading(*model_.selectedCheckList, *model_.selectedSection);
    if (model_.selectedItem)
        details->setMVTR(*model_.selectedItem);
}

// ---- MVTRReviewMediator

MVTRReviewMediator::MVTRReviewMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRReviewMediator::onRegister()
{
    auto* panel = view<MVTRReview>();
    viewEvents().listen<MVTREvent>(MVTREvent::SELECT_ITEM, this, [this](const MVTREvent& e) {
        if (!e.item() || !chosenChild())
            return;
        // The tapped item is looked up in its own category's list, the same list the speech screen
        // later steps through. If an id occurs twice, the first position is used; if the list is
        // missing or lacks the item, the tap is ignored.
        const QList<MVTR> list = model_.reviewList(e.item()->category).value_or(QList<MVTR>());
        int index = -1;
        for (int i = 0; i < list.size() && index < 0; ++i)
            if (list.at(i).id == e.item()->id)
                index = i;
        if (index < 0)
            return;
        // The flag makes the speech screen walk the review list and drop its heading, so it has to
        // be set before the switch.
        model_.isReview = true;
        model_.selectedItem = *e.item();
        model_.selectedMVTRIndex = index;
        screen()->setSelectedState(MVTRStates::SPEECH_STATE);
    });
    QList<QPair<QString, int>> checklists;
    for (const MVTRCheckList& c : model_.checkLists.value_or(QList<MVTRCheckList>()))
        checklists.append({c.title, c.id});
    reviewListeners<MVTREvent>(
        panel, checklists, model_.reviewTypeIndex,
        [this, panel] {
            // With nothing selected, an index of -1 is stored as 0, so the remembered choice stays
            // a valid position.
            model_.reviewTypeIndex = qMax(0, panel->includeList()->selectedIndex());
            model_.reviewType = reviewType(panel);
            model_.totalReviewKeyWords = panel->noOfKeyWordsList()->selectedNumber();
            model_.totalReviewKeyPhrases = panel->noOfKeyPhrasesList()->selectedNumber();
            model_.totalHighFreqWords = panel->noOfHighFreqWordsList()->selectedNumber();
            model_.totalHighFreqPhrases = panel->noOfHighFreqPhrasesList()->selectedNumber();
        },
        [this] {
            // True only when every category has a list. An empty list counts as present here; only
            // an absent one makes the answer false.
            for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
                if (!model_.reviewList(c.category))
                    return false;
            return true;
        },
        [this, panel] {
            // Lists go to the panel by position, in the order of MVTRCategory::ALL, so that order
            // has to agree with the panel's. The result is true only if no category has an item,
            // with an absent list counting as empty: sizes 0, 0 and 2 give false.
            bool empty = true;
            int i = 0;
            for (const MVTRCategory::Entry& c : MVTRCategory::ALL) {
                const std::optional<QList<MVTR>>& list = model_.reviewList(c.category);
                panel->setReviewList(i++, list);
                empty = empty && list.value_or(QList<MVTR>()).isEmpty();
            }
            return empty;
        },
        [this](const QString& type, std::function<void(const MVTREvent&)> fn) { onAnswer(type, fn); });
}

void MVTRReviewMediator::onRemove()
{
    // Done before the base class's removal, while this mediator is still attached to its panel.
    view<MVTRReview>()->clearFlashButton();
    MVTRMediatorBase::onRemove();
}
