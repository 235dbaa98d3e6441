/*
 * Connects the phonics sub-screens to the model and the bus. A tap raised by a view is written
 * into PhonicsModel, and then either the sub-state changes or a request goes out behind a spinner.
 * Answers carry no data that is used here apart from a failure's message: their handlers take the
 * spinner down and refill the view from the model. The stored selection is what one sub-screen
 * hands to the next, so it has to be written before setSelectedState, because the next mediator
 * reads it in onRegister.
 */
#include "phonics/PhonicsMediators.h"

#include "checklists/SendChecklistPopup.h"
#include "checklists/ReportLink.h"
#include "classes/ChildEvent.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "inbox/DataEvent.h"
#include "phonics/PhonicsEvent.h"
#include "phonics/PhonicsModel.h"
#include "phonics/PhonicsView.h"
#include "checklists/StarRating.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

namespace {
// The position of the item (by id) in the list of its kind; -1 when it is not there.
int indexIn(const QList<Phonics>& list, int id)
{
    // Compares ids alone, so a copy of an item whose score has changed still matches. The first
    // match wins: with ids 4, 7, 7 a search for 7 gives 1.
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).id == id)
            return i;
    return -1;
}
}  // namespace

PhonicsMediatorBase::PhonicsMediatorBase(QWidget* view, Injector& injector)
    : ChecklistMediator(view, injector), model_(injector.get<PhonicsModel>())
{
}

// The cast is unchecked, so these mediators may be used only where moduleScreen() really is a
// PhonicsView.
PhonicsView* PhonicsMediatorBase::screen() const { return static_cast<PhonicsView*>(moduleScreen()); }

// With the model at generation 4, an answer stamped 3 is refused and one stamped 4 passes. An
// event left at the default -1 passes too, since it is tied to no generation.
bool PhonicsMediatorBase::mine(const PhonicsEvent& e) const { return e.generation < 0 || e.generation == model_.generation(); }

void PhonicsMediatorBase::onAnswer(const QString& type, std::function<void(const PhonicsEvent&)> fn)
{
    // fn is captured by value because the listener outlives this call.
    bus().listen<PhonicsEvent>(type, this, [this, fn](const PhonicsEvent& e) {
        // A stale answer is dropped whole, spinner removal included, so it cannot take down a
        // spinner that a later request put up.
        if (mine(e))
            fn(e);
    });
}

// ---- PhonicsMediator

PhonicsMediator::PhonicsMediator(PhonicsView* view, Injector& injector) : PhonicsMediatorBase(view, injector) {}

void PhonicsMediator::onRegister()
{
    // A refresh takes one of two ways to the month list, depending on whether the list is already
    // showing.
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        PhonicsView* s = screen();
        if (s->selectedState() != PhonicsStates::LIST_STATE) {
            // Going back registers a new list mediator, which asks for the months itself when the
            // model has none. Asking here as well would send the request twice, hence the return.
            s->setSelectedState(PhonicsStates::LIST_STATE);
            return;
        }
        // The list is already showing and its mediator does not register again, so the request has
        // to start here. The list mediator's answer listeners remove this spinner.
        s->showSpinner(AppConfig::sys(msgkey::sys::Text9));
        dispatch(PhonicsEvent(PhonicsEvent::GET_CHECK_LISTS));
    });
    screen()->setSelectedState(PhonicsStates::LIST_STATE);
}

// ---- PhonicsListMediator

PhonicsListMediator::PhonicsListMediator(QWidget* view, Injector& injector) : PhonicsMediatorBase(view, injector) {}

void PhonicsListMediator::onRegister()
{
    auto* list = view<PhonicsList>();
    // Both taps need the same preparation of the model; the event's type matters only at the end,
    // where it picks the sub-state to open.
    for (const QString& type : {PhonicsEvent::SELECT_CHECK_LIST, PhonicsEvent::GO_TO_STATISTICS_SELECTION_PAGE})
        viewEvents().listen<PhonicsEvent>(type, this, [this](const PhonicsEvent& e) {
            // Row events bubble, so the event is stopped here before a parent widget can handle it
            // as well.
            e.stopPropagation();
            if (!e.month() || !e.month()->selectedCheckList)
                return;
            model_.selectedMonth = *e.month();
            const int id = e.month()->selectedCheckList->id;
            // Scores, comments, sent reports and statistics belong to one checklist. Going from
            // checklist 5 to 8 drops them all, so that 8 never shows the data of 5; tapping 5
            // again keeps them and saves a fetch. Other code relies on this reset:
            // askChildStatistics compares the child but not the checklist.
            if (model_.selectedCheckListId != id) {
                model_.classComments.reset();
                model_.classScores.reset();
                model_.sentList.reset();
                model_.classDataChecklistId = 0;
                model_.selectedChecklistStatistics.reset();
                model_.selectedChildStatistics.reset();
            }
            // Stored after the comparison above, which needs the former id, and before the switch,
            // which makes the next mediator read it.
            model_.selectedCheckListId = id;
            screen()->setSelectedState(e.type() == PhonicsEvent::SELECT_CHECK_LIST ? PhonicsStates::SELECTION_STATE
                                                                                   : PhonicsStates::STATISTICS_SELECTION_STATE);
        });
    onAnswer(PhonicsEvent::GET_CHECK_LISTS_DONE, [this, list](const PhonicsEvent&) {
        screen()->removeSpinner();
        // The rows come from the model, not from the event, so the model must have replaced
        // monthList before this answer is sent.
        list->setPhonicsMonthList(model_.monthList);
    });
    onAnswer(PhonicsEvent::GET_CHECK_LISTS_FAILED, [this](const PhonicsEvent& e) {
        screen()->removeSpinner();
        failedPopup(e.message());
    });
    // Showing the list again ends the work with a child: the choice is dropped, and with it the
    // review that was read for that child.
    setChosenChild({});
    // Unset lists mean "not read yet" to the review mediator. If they stayed, the next child's
    // review would count as loaded and show the former child's items.
    model_.reviewSounds.reset();
    model_.reviewWords.reset();
    model_.reviewTypeIndex = 0;
    // Tests for unset, not for empty: a class without months has an empty list, which counts as
    // read and is not fetched each time the list is shown.
    if (!model_.monthList) {
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
        dispatch(PhonicsEvent(PhonicsEvent::GET_CHECK_LISTS));
    } else {
        list->setPhonicsMonthList(model_.monthList);
    }
}

// ---- PhonicsSelectionMediator

PhonicsSelectionMediator::PhonicsSelectionMediator(QWidget* view, Injector& injector) : PhonicsMediatorBase(view, injector) {}

void PhonicsSelectionMediator::feed()
{
    // The scores go in through a callback because their type belongs to phonics, while feedSheet
    // is shared code that takes the model as a parameter.
    auto* sheet = view<PhonicsSelection>();
    feedSheet(sheet, model_, [this, sheet] { sheet->setScores(model_.classScores); });
}

void PhonicsSelectionMediator::rosterReady(bool firstChild)
{
    rosterThenClassData<PhonicsEvent>(view<PhonicsSelection>(), model_, firstChild, [this] { feed(); });
}

void PhonicsSelectionMediator::askChildStatistics()
{
    // Three outcomes: no child, statistics already in the model, or a request whose answer fills
    // the column later.
    const ChildPtr child = chosenChild();
    if (!child) {
        // Without a child no request goes out and so no answer will follow; the column is enabled
        // here directly.
        view<PhonicsSelection>()->setChildColumnEnabled(true);
        return;
    }
    // The child id is enough for a match, because picking another checklist has already cleared
    // these statistics. A different child's statistics fail the test and lead to a new request.
    if (model_.selectedChildStatistics && model_.selectedChildStatistics->childId == child->id) {
        view<PhonicsSelection>()->setChildStatistics(model_.selectedChildStatistics);
        return;
    }
    screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    dispatch(PhonicsEvent(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS));
}

void PhonicsSelectionMediator::onRegister()
{
    auto* sheet = view<PhonicsSelection>();
    // The title is passed as a function, so it is read from the model when it is wanted and
    // follows a change of month or checklist. It gives an empty string while nothing is selected.
    sheetListeners<PhonicsEvent>(
        sheet, model_, PhonicsStates::COMMENT_STATE,
        [this] {
            return model_.selectedMonth && model_.selectedMonth->selectedCheckList
                       ? model_.selectedMonth->selectedCheckList->title
                       : QString();
        },
        [this](const QString& type, std::function<void(const PhonicsEvent&)> fn) { onAnswer(type, fn); });
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::SELECT_PHONIC, this, [this](const PhonicsEvent& e) {
        // The speech screen chooses between the review and the checklist by this flag, so a tap on
        // the sheet has to end review mode, or the screen would open on the last review item.
        model_.isReview = false;
        if (!chosenChild() || !e.month() || !e.month()->selectedCheckList || !e.month()->selectedCheckList->selectedPhonics)
            return;
        model_.selectedMonth = *e.month();
        const PhonicCheckList& c = *e.month()->selectedCheckList;
        // The index counts within the list of the item's own kind, the same list that the speech
        // screen's step walks. A word third among the words gets 2, however many sounds the
        // checklist has.
        const int index = indexIn(c.listOf(*c.selectedPhonics), c.selectedPhonics->id);
        if (index < 0)
            return;
        model_.selectedPhonicsIndex = index;
        screen()->setSelectedState(PhonicsStates::SPEECH_STATE);
    });
    // The view's event is not passed on as it came: the statistics may already be in the model,
    // and then no request is needed.
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS, this,
                                      [this](const PhonicsEvent&) { askChildStatistics(); });
    onAnswer(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE, [this](const PhonicsEvent&) {
        screen()->removeSpinner();
        feed();
    });
    // A score saved meanwhile: a kept one sent again once the class data came, or one whose
    // answer came after the rating screen was left.
    onAnswer(PhonicsEvent::SAVE_SCORE_DONE, [this](const PhonicsEvent&) {
        if (chosenChild())
            feed();
    });
    onAnswer(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_DONE, [this, sheet](const PhonicsEvent&) {
        screen()->removeSpinner();
        // May hand over an unset value, when the model holds no statistics for the child after the
        // answer.
        sheet->setChildStatistics(model_.selectedChildStatistics);
    });
    if (model_.selectedMonth)
        sheet->setPhonicsMonth(*model_.selectedMonth);
    // Comes after the listeners above, so that whatever the roster sets off, now or later, finds
    // them in place.
    withRoster([this](bool firstChild) { rosterReady(firstChild); });
    sheet->createHeader();
}

// ---- PhonicsCommentMediator

PhonicsCommentMediator::PhonicsCommentMediator(QWidget* view, Injector& injector) : PhonicsMediatorBase(view, injector) {}

void PhonicsCommentMediator::onRegister()
{
    auto* panel = view<PhonicsComment>();
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::SAVE_COMMENT, this, [this](const PhonicsEvent& e) {
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text28));
        // A new event is built for the bus from the one the view raised. The copy shares the
        // comment object with it, so the comment must not be changed while the request is under
        // way.
        dispatch(PhonicsEvent(e));
    });
    onAnswer(PhonicsEvent::SAVE_COMMENT_DONE, [this](const PhonicsEvent&) {
        screen()->removeSpinner();
        // The panel is left only once the comment is saved. A failure keeps it open, with the
        // popup as the only sign, so the teacher can try again from there.
        screen()->setSelectedState(PhonicsStates::SELECTION_STATE);
    });
    onAnswer(PhonicsEvent::SAVE_COMMENT_FAILED, [this](const PhonicsEvent& e) {
        screen()->removeSpinner();
        failedPopup(e.message());
    });
    if (model_.selectedMonth)
        panel->setPhonicsMonth(*model_.selectedMonth);
    const ChildPtr child = chosenChild();
    panel->setChild(child);
    // An unset value stands both for no child and for a child without a comment on this checklist;
    // the panel is told so explicitly in either case.
    panel->setCheckListComment(child ? model_.getChildComment(child->id) : std::nullopt);
    panel->createHeader();
}

// ---- PhonicsSpeechMediator

PhonicsSpeechMediator::PhonicsSpeechMediator(QWidget* view, Injector& injector) : PhonicsMediatorBase(view, injector) {}

// Moves to the neighbouring item of the same kind, by being -1 or 1. The item and its index move
// together in the model, since the next step starts from the index while the stars and the score
// slot follow the item.
void PhonicsSpeechMediator::step(int by)
{
    auto* panel = view<PhonicsSpeech>();
    QList<Phonics> list;
    std::optional<Phonics> current = model_.isReview ? model_.selectedReviewPhonic
                                     : (model_.selectedMonth && model_.selectedMonth->selectedCheckList)
                                         ? model_.selectedMonth->selectedCheckList->selectedPhonics
                                         : std::nullopt;
    // Also guards the code below: outside a review, a current item implies that the month and its
    // checklist are set, which the next branch dereferences without a test.
    if (!current)
        return;
    // An item steps through its own kind only, so the last sound is not followed by the first
    // word.
    if (model_.isReview)
        list = (current->isWord() ? model_.reviewWords : model_.reviewSounds).value_or(QList<Phonics>());
    else
        list = model_.selectedMonth->selectedCheckList->listOf(*current);
    const int next = model_.selectedPhonicsIndex + by;
    // With 5 items and the index at 4, a step of 1 gives 5, which is past the end, and the screen
    // goes back to where the item was picked. While a flash card popup is open the step is ignored
    // instead, so the popup keeps its screen beneath it. The index stays unchanged in both cases.
    if (next < 0 || next >= list.size()) {
        if (!panel->flashCardPopup())
            screen()->setSelectedState(model_.isReview ? PhonicsStates::REVIEW_STATE : PhonicsStates::SELECTION_STATE);
        return;
    }
    model_.selectedPhonicsIndex = next;
    if (model_.isReview)
        model_.selectedReviewPhonic = list.at(next);
    else
        model_.selectedMonth->selectedCheckList->selectedPhonics = list.at(next);
    panel->setPhonics(list.at(next));
    // Has to follow the new selection, since the slot of the stars is worked out from the item the
    // model holds.
    showStars();
}

void PhonicsSpeechMediator::onRegister()
{
    auto* panel = view<PhonicsSpeech>();
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::PREVIOUS_PHONIC, this, [this](const PhonicsEvent&) { step(-1); });
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::NEXT_PHONIC, this, [this](const PhonicsEvent&) { step(1); });
    // The slot is passed as a function, not as a value: after a step it gives the item now shown,
    // where a value would stay with the item shown at registration.
    scoreListeners<PhonicsEvent>(
        model_.scoreSaves, [this](const PhonicsEvent&) { return shownSlot(); },
        [this](const PhonicsEvent& e) {
            screen()->showSpinner(AppConfig::sys(msgkey::sys::Text28));
            dispatch(PhonicsEvent(e));
        },
        [this] { showStars(); }, [this](const QString& type, auto fn) { onAnswer(type, fn); });
    std::optional<Phonics> item;
    // A review item stands outside the selected month, so the panel is told there is no month and
    // the item comes from the review selection.
    if (model_.isReview) {
        panel->setPhonicsMonth(std::nullopt);
        item = model_.selectedReviewPhonic;
    } else {
        panel->setPhonicsMonth(model_.selectedMonth);
        if (model_.selectedMonth && model_.selectedMonth->selectedCheckList)
            item = model_.selectedMonth->selectedCheckList->selectedPhonics;
    }
    if (item)
        panel->setPhonics(*item);
    panel->setChild(chosenChild());
    showStars();
    // A score needs both an item and a child to belong to, so the stars take no rating when either
    // is missing. The other parts of the screen can still be shown.
    const bool usable = item && chosenChild();
    panel->stars()->setEnabled(usable);
}

std::optional<ScoreSlot> PhonicsSpeechMediator::shownSlot() const
{
    // The class and the child are known here, the item and its checklist in the model. If one of
    // them is missing there is no slot, and so nothing to rate.
    const ChildPtr child = chosenChild();
    if (!child || !classes_.selectedClass)
        return std::nullopt;
    return model_.shownSlot(classes_.selectedClass->id, child->id);
}

void PhonicsSpeechMediator::showStars()
{
    // Worked out once, so that the held score and the one under way speak of the same item.
    // Without a slot the stars get 0 and nothing under way.
    const auto slot = shownSlot();
    view<PhonicsSpeech>()->stars()->showScore(slot ? model_.heldScore(*slot) : 0,
                                              slot ? model_.scoreSaves.underWay(*slot) : std::nullopt);
}

// ---- PhonicsStatisticsSelectionMediator

PhonicsStatisticsSelectionMediator::PhonicsStatisticsSelectionMediator(QWidget* view, Injector& injector)
    : PhonicsMediatorBase(view, injector)
{
}

void PhonicsStatisticsSelectionMediator::onRegister()
{
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::SELECT_PHONIC, this, [this](const PhonicsEvent& e) {
        if (!e.month() || !e.month()->selectedCheckList || !e.month()->selectedCheckList->selectedPhonics)
            return;
        model_.selectedMonth = *e.month();
        const PhonicCheckList& c = *e.month()->selectedCheckList;
        // An item not found counts as position 0 instead of ending the tap: -1 becomes 0, and a
        // later NEXT goes to position 1.
        model_.selectedPhonicsIndex = qMax(0, indexIn(c.listOf(*c.selectedPhonics), c.selectedPhonics->id));
        // The statistics cover the whole checklist, so one fetch serves each item tapped
        // afterwards. An empty list is treated like none and asked for again.
        if (model_.selectedChecklistStatistics && !model_.selectedChecklistStatistics->isEmpty()) {
            screen()->setSelectedState(PhonicsStates::CLASS_STATISTICS_STATE);
            return;
        }
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
        dispatch(PhonicsEvent(PhonicsEvent::GET_CHECKLIST_STATISTICS));
    });
    onAnswer(PhonicsEvent::GET_CHECKLIST_STATISTICS_DONE, [this](const PhonicsEvent&) {
        screen()->removeSpinner();
        // Opened only now because the class statistics screen does not fetch anything itself; it
        // reads the model when it registers.
        screen()->setSelectedState(PhonicsStates::CLASS_STATISTICS_STATE);
    });
    onAnswer(PhonicsEvent::GET_CHECKLIST_STATISTICS_FAILED, [this](const PhonicsEvent& e) {
        screen()->removeSpinner();
        failedPopup(e.message());
    });
    if (model_.selectedMonth)
        view<PhonicsStatisticsSelection>()->setPhonicsMonth(*model_.selectedMonth);
}

// ---- PhonicsClassStatisticsMediator

PhonicsClassStatisticsMediator::PhonicsClassStatisticsMediator(QWidget* view, Injector& injector)
    : PhonicsMediatorBase(view, injector)
{
}

void PhonicsClassStatisticsMediator::step(int by)
{
    if (!model_.selectedMonth || !model_.selectedMonth->selectedCheckList ||
        !model_.selectedMonth->selectedCheckList->selectedPhonics)
        return;
    // A reference into the model, so that setting selectedPhonics below changes the stored month
    // and not a copy.
    PhonicCheckList& c = *model_.selectedMonth->selectedCheckList;
    const QList<Phonics> list = c.listOf(*c.selectedPhonics);
    const int next = model_.selectedPhonicsIndex + by;
    // A step off either end goes back to the item choice: from index 0, a step of -1 gives -1. The
    // selection in the model stays as it was.
    if (next < 0 || next >= list.size()) {
        screen()->setSelectedState(PhonicsStates::STATISTICS_SELECTION_STATE);
        return;
    }
    model_.selectedPhonicsIndex = next;
    c.selectedPhonics = list.at(next);
    auto* panel = view<PhonicsClassStatistics>();
    // The month carries the newly selected item, so it is handed over again on each step. The
    // statistics are looked up by that same item, which is why both calls come after the
    // assignment.
    panel->setPhonicsMonth(*model_.selectedMonth);
    panel->setPhonicStatistics(model_.getChecklistPhonicsStatistics());
}

void PhonicsClassStatisticsMediator::selectFromRoster()
{
    // Takes the waiting tap and clears it in one go, whatever happens next, so a class list loaded
    // later for another reason cannot open the speech screen again.
    const ChildPtr tapped = std::exchange(selectedChild_, {});
    if (!tapped || !classes_.selectedClass || !classes_.selectedClass->children)
        return;
    // The child is matched by id and the roster's own object is chosen, not the one the event
    // brought. A child no longer in the class leaves the screen as it is.
    for (const ChildPtr& c : *classes_.selectedClass->children)
        if (c->id == tapped->id) {
            setChosenChild(c);
            screen()->setSelectedState(PhonicsStates::SPEECH_STATE);
            return;
        }
}

void PhonicsClassStatisticsMediator::onRegister()
{
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::PREVIOUS_PHONIC, this, [this](const PhonicsEvent&) { step(-1); });
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::NEXT_PHONIC, this, [this](const PhonicsEvent&) { step(1); });
    viewEvents().listen<ChildEvent>(ChildEvent::SELECT_CHILD, this, [this](const ChildEvent& e) {
        // Remembered in a field because the roster may have to be fetched first; selectFromRoster
        // then takes it up from the loaded answer.
        selectedChild_ = e.child;
        model_.isReview = false;
        if (classes_.selectedClass && classes_.selectedClass->children) {
            selectFromRoster();
            return;
        }
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
        dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
    });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent&) {
        // The class list is announced to the whole bus. Without a waiting tap the load was not
        // asked for here, and neither spinner nor screen is touched.
        if (!selectedChild_)
            return;
        screen()->removeSpinner();
        selectFromRoster();
    });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent& e) {
        // Tests for a waiting tap and drops it at once, so a failure that belongs to someone
        // else's request shows no popup here.
        if (!std::exchange(selectedChild_, {}))
            return;
        screen()->removeSpinner();
        failedPopup(e.message);
    });
    auto* panel = view<PhonicsClassStatistics>();
    if (model_.selectedMonth)
        panel->setPhonicsMonth(*model_.selectedMonth);
    panel->setPhonicStatistics(model_.getChecklistPhonicsStatistics());
}

// ---- PhonicsReviewMediator

PhonicsReviewMediator::PhonicsReviewMediator(QWidget* view, Injector& injector) : PhonicsMediatorBase(view, injector) {}

void PhonicsReviewMediator::onRegister()
{
    auto* panel = view<PhonicsReview>();
    viewEvents().listen<PhonicsEvent>(PhonicsEvent::SELECT_PHONIC, this, [this, panel](const PhonicsEvent&) {
        // The tapped item is taken from the panel; the event itself is just the signal.
        const auto& item = panel->selectedPhonic();
        if (!item || !chosenChild())
            return;
        const QList<Phonics> list = (item->isWord() ? model_.reviewWords : model_.reviewSounds).value_or(QList<Phonics>());
        const int index = indexIn(list, item->id);
        if (index < 0)
            return;
        // Review mode is switched on only after the item has been found, so a tap that leads
        // nowhere does not disturb the current selection.
        model_.isReview = true;
        model_.selectedReviewPhonic = item;
        model_.selectedPhonicsIndex = index;
        screen()->setSelectedState(PhonicsStates::SPEECH_STATE);
    });
    // Flattens the months into one list of title and id pairs, in month order; it stays empty
    // while the months are unread.
    QList<QPair<QString, int>> checklists;
    for (const PhonicsMonth& m : model_.monthList.value_or(QList<PhonicsMonth>()))
        for (const PhonicCheckList& c : m.checkLists)
            checklists.append({c.title, c.id});
    reviewListeners<PhonicsEvent>(
        panel, checklists, model_.reviewTypeIndex,
        [this, panel] {
            // A negative index, which no entry has, is stored as 0. The choices live in the model,
            // so they outlast this sub-screen and are there when it is shown again.
            model_.reviewTypeIndex = qMax(0, panel->includeList()->selectedIndex());
            model_.reviewType = reviewType(panel);
            model_.totalReviewSounds = panel->noOfSoundList()->selectedNumber();
            model_.totalReviewWords = panel->noOfWordList()->selectedNumber();
        },
        [this] { return model_.reviewSounds && model_.reviewWords; },
        [this, panel] {
            // Fills both columns and tells whether the review is empty: 0 sounds and 3 words give
            // false, and true needs both lists to be without items.
            panel->setSounds(model_.reviewSounds);
            panel->setWords(model_.reviewWords);
            return model_.reviewSounds.value_or(QList<Phonics>()).isEmpty() &&
                   model_.reviewWords.value_or(QList<Phonics>()).isEmpty();
        },
        [this](const QString& type, std::function<void(const PhonicsEvent&)> fn) { onAnswer(type, fn); });
}

void PhonicsReviewMediator::onRemove()
{
    view<PhonicsReview>()->clearFlashButton();
    // The override has to end in the base's onRemove, or the removal work done there would be
    // skipped.
    PhonicsMediatorBase::onRemove();
}
