#include "mvtr/MVTRMediators.h"

#include "classes/ChildEvent.h"
#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "inbox/DataEvent.h"
#include "mvtr/MVTREvent.h"
#include "mvtr/MVTRModel.h"
#include "mvtr/MVTRView.h"

MVTRMediatorBase::MVTRMediatorBase(QWidget* view, Injector& injector)
    : ChecklistMediator(view, injector), model_(injector.get<MVTRModel>())
{
}

MVTRView* MVTRMediatorBase::screen() const { return static_cast<MVTRView*>(moduleScreen()); }

void MVTRMediatorBase::onAnswer(const QString& type, std::function<void(const MVTREvent&)> fn)
{
    bus().listen<MVTREvent>(type, this, [this, fn](const MVTREvent& e) {
        if (e.generation < 0 || e.generation == model_.generation())
            fn(e);
    });
}

void MVTRMediatorBase::forwardScores()
{
    viewEvents().listen<MVTREvent>(MVTREvent::SAVE_SCORE, this, [this](const MVTREvent& e) {
        e.stopPropagation();
        if (e.item())
            model_.selectedItem = *e.item();
        dispatch(MVTREvent(e));
    });
    onAnswer(MVTREvent::SAVE_SCORE_DONE, [this](const MVTREvent&) { screen()->removeSpinner(); });
    onAnswer(MVTREvent::SAVE_SCORE_FAILED, [this](const MVTREvent& e) {
        screen()->removeSpinner();
        failedPopup(e.message());
    });
}

// ---- MVTRMediator

MVTRMediator::MVTRMediator(MVTRView* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        MVTRView* s = screen();
        s->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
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
    if (model_.checkLists && !model_.checkLists->isEmpty()) {
        screen()->removeSpinner();
        list->setCheckLists(model_.checkLists);
    } else {
        screen()->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
        dispatch(MVTREvent(MVTREvent::GET_CHECK_LISTS));
    }
}

// ---- MVTRSelectionMediator

MVTRSelectionMediator::MVTRSelectionMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRSelectionMediator::feed()
{
    auto* sheet = view<MVTRSelection>();
    const ChildPtr child = chosenChild();
    sheet->setSentList(model_.sentList.value_or(SentChecklists()));
    sheet->setScores(model_.classScores);
    sheet->setComments(model_.classComments);
    showSent(sheet, child ? model_.getChildSentChecklistFilename(child->id) : QString(),
             child ? model_.getChildSentChecklistDate(child->id) : QString());
}

void MVTRSelectionMediator::rosterReady(bool firstChild)
{
    auto* sheet = view<MVTRSelection>();
    if (model_.selectedCheckList)
        sheet->setCheckList(*model_.selectedCheckList);
    if (!takeRoster(sheet, firstChild))
        return;
    if (!model_.classScores && !model_.classComments) {
        screen()->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
        dispatch(MVTREvent(MVTREvent::GET_CLASS_CHECK_LIST_DATA));
    } else {
        feed();
    }
}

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
    screen()->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
    dispatch(MVTREvent(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS));
}

void MVTRSelectionMediator::onRegister()
{
    auto* sheet = view<MVTRSelection>();
    viewEvents().listen<ChildEvent>(ChildEvent::SELECT_CHILD, this, [this, sheet](const ChildEvent& e) {
        setChosenChild(e.child);
        showSent(sheet, e.child ? model_.getChildSentChecklistFilename(e.child->id) : QString(),
                 e.child ? model_.getChildSentChecklistDate(e.child->id) : QString());
    });
    viewEvents().listen<MVTREvent>(MVTREvent::SELECT_ITEM, this, [this](const MVTREvent& e) {
        e.stopPropagation();
        if (!chosenChild() || !e.section() || !e.item())
            return;
        const int index = e.section()->indexOf(e.item()->id);
        if (index < 0)
            return;
        model_.isReview = false;
        model_.selectedSection = *e.section();
        model_.selectedItem = *e.item();
        model_.selectedMVTRIndex = index;
        if (e.item()->isRhyme())
            screen()->setSelectedState(MVTRStates::RHYME_STATE);
        else if (e.item()->isStory())
            screen()->setSelectedState(MVTRStates::STORY_STATE);
        else
            screen()->setSelectedState(e.section()->mode == 2 ? MVTRStates::WRITING_STATE : MVTRStates::SPEECH_STATE);
    });
    viewEvents().listen<MVTREvent>(MVTREvent::COMMENT, this, [this](const MVTREvent&) {
        if (chosenChild())
            screen()->setSelectedState(MVTRStates::COMMENT_STATE);
    });
    viewEvents().listen<MVTREvent>(MVTREvent::DELETE_COMMENT, this, [this](const MVTREvent& e) {
        screen()->showSpinner(AppConfig::sys(QStringLiteral("Text26")));
        dispatch(MVTREvent(e));
    });
    viewEvents().listen<MVTREvent>(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS, this,
                                   [this](const MVTREvent&) { askChildStatistics(); });
    viewEvents().listen<MVTREvent>(MVTREvent::SEND_CHECKLIST, this, [this, sheet](const MVTREvent&) {
        const ChildPtr child = chosenChild();
        if (!child || !model_.selectedCheckList)
            return;
        confirmSend(sheet, model_.selectedCheckList->title, child->name, !model_.getChildSentChecklistDate(child->id).isEmpty(),
                    [this] {
                        screen()->showSpinner(AppConfig::sys(QStringLiteral("Text6")));
                        dispatch(MVTREvent(MVTREvent::SEND_CHECKLIST));
                    });
    });
    onAnswer(MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE, [this](const MVTREvent&) {
        screen()->removeSpinner();
        feed();
    });
    onAnswer(MVTREvent::DELETE_COMMENT_DONE, [this, sheet](const MVTREvent&) {
        screen()->removeSpinner();
        sheet->setComments(model_.classComments);
    });
    onAnswer(MVTREvent::SEND_CHECKLIST_DONE, [this, sheet](const MVTREvent&) {
        screen()->removeSpinner();
        const ChildPtr child = chosenChild();
        sheet->setSentList(model_.sentList.value_or(SentChecklists()));
        showSent(sheet, child ? model_.getChildSentChecklistFilename(child->id) : QString(),
                 child ? model_.getChildSentChecklistDate(child->id) : QString());
        sheet->setChildrenPieChart();
    });
    onAnswer(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE, [this, sheet](const MVTREvent&) {
        screen()->removeSpinner();
        sheet->setChildStatistics(model_.selectedChildStatistics);
    });
    for (const QString& type : {MVTREvent::GET_CLASS_CHECK_LIST_DATA_FAILED, MVTREvent::DELETE_COMMENT_FAILED,
                                MVTREvent::SEND_CHECKLIST_FAILED, MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED})
        onAnswer(type, [this, sheet](const MVTREvent& e) {
            screen()->removeSpinner();
            sheet->setChildColumnEnabled(true);
            failedPopup(e.message());
        });
    if (model_.selectedCheckList)
        sheet->setCheckList(*model_.selectedCheckList);
    withRoster([this](bool firstChild) { rosterReady(firstChild); });
    sheet->createHeader();
}

// ---- MVTRCommentMediator

MVTRCommentMediator::MVTRCommentMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRCommentMediator::onRegister()
{
    auto* c = view<MVTRComment>();
    viewEvents().listen<MVTREvent>(MVTREvent::SAVE_COMMENT, this, [this](const MVTREvent& e) {
        screen()->showSpinner(AppConfig::sys(QStringLiteral("Text28")));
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
    c->setCheckListComment(child ? model_.getChildComment(child->id) : nullptr);
    c->createHeader();
}

// ---- MVTRSpeechMediator

MVTRSpeechMediator::MVTRSpeechMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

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
    model_.selectedItem = list.at(next);
    s->setMVTR(list.at(next));
    s->setScore(0);
}

void MVTRSpeechMediator::onRegister()
{
    auto* s = view<MVTRSpeech>();
    forwardScores();
    viewEvents().listen<MVTREvent>(MVTREvent::PREVIOUS_MVTR, this, [this](const MVTREvent&) { step(-1); });
    viewEvents().listen<MVTREvent>(MVTREvent::NEXT_MVTR, this, [this](const MVTREvent&) { step(1); });
    s->setChild(chosenChild());
    s->setFromChecklist(!model_.isReview);
    if (model_.isReview)
        s->setHeading(std::nullopt, std::nullopt);
    else
        s->setHeading(model_.selectedCheckList, model_.selectedSection);
    if (model_.selectedItem)
        s->setMVTR(*model_.selectedItem);
    s->setScore(0);
}

// ---- MVTRWritingMediator

MVTRWritingMediator::MVTRWritingMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRWritingMediator::onRegister()
{
    auto* w = view<MVTRWriting>();
    forwardScores();
    w->setChild(chosenChild());
    if (model_.selectedCheckList && model_.selectedSection)
        w->setHeading(*model_.selectedCheckList, *model_.selectedSection);
}

// ---- MVTRLongTextMediator

MVTRLongTextMediator::MVTRLongTextMediator(QWidget* view, Injector& injector) : MVTRMediatorBase(view, injector) {}

void MVTRLongTextMediator::onRegister()
{
    auto* t = view<MVTRLongText>();
    forwardScores();
    t->setChild(chosenChild());
    t->setHeading(model_.selectedCheckList, model_.selectedSection);
    if (model_.selectedItem)
        t->setMVTR(*model_.selectedItem);
}
