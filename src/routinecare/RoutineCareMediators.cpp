/*
 * Drives the record screen between the panel, the model and the event bus. Requests from the panel
 * become bus events; their answers come back to the handlers here, which redraw the panel from the
 * model and take the spinner away. Whether one child is chosen decides the course: one child has a
 * day that can be stepped through, otherwise the notes of the chosen children are loaded. The
 * model must therefore hold the children and the day before a load is dispatched.
 */
#include "routinecare/RoutineCareMediators.h"

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherModel.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "modules/CareCapture.h"
#include "modules/ComposerSupport.h"
#include "routinecare/RoutineCareEvent.h"
#include "routinecare/RoutineCareForms.h"
#include "routinecare/RoutineCareJob.h"
#include "routinecare/RoutineCareModel.h"
#include "routinecare/RoutineCareView.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

// ---- RoutineCareManageMediator

RoutineCareManageMediator::RoutineCareManageMediator(RoutineCareManageView* view, Injector& injector)
    : CareRecordMediator(view, injector, MyConstants::MOD_ROUTINECARE, RoutineCareEvent::DELETE_ROUTINE, InboxType::ROUTINE_CARE)
{
}

// No recipients at all also counts as "not one", so that case follows the path for several
// children.
bool RoutineCareManageMediator::oneChild() const { return model_.recipientIds().size() == 1; }

// Listeners are set up before the opening part, because that part may dispatch a load and its
// answer must find them in place.
void RoutineCareManageMediator::onRegister()
{
    RoutineCareManageView* v = panel();
    auto& events = viewEvents();
    events.listen<RoutineCareEvent>(RoutineCareEvent::SUBMIT_ROUTINE, this, [this](const RoutineCareEvent& e) {
        if (e.record)
            submit(*e.record);
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::GET_PREVIOUS_RECORD, this, [this](const RoutineCareEvent& e) {
        stepDay(e.searchVars.value(QStringLiteral("date")).toDate());
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::GET_NEXT_RECORD, this, [this](const RoutineCareEvent& e) {
        stepDay(e.searchVars.value(QStringLiteral("date")).toDate());
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::CONFIRM_DELETE, this, [this](const RoutineCareEvent& e) {
        if (e.record)
            confirmDelete(*e.record);
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::CAPTURE_PHOTO, this,
                                    [this](const RoutineCareEvent&) { capture(QStringLiteral("routine care")); });
    events.listen<RoutineCareEvent>(RoutineCareEvent::VIEW_CAPTURED_PHOTO, this, [this](const RoutineCareEvent&) {
        // The form is null when there is no feeding form to ask; the viewer then gets an empty
        // path.
        RoutineCareFeedingForm* form = panel()->feedingForm();
        viewCapture(form ? form->imageFile() : QString());
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::READ, this, [this](const RoutineCareEvent& e) {
        if (e.record)
            reads_.read(e.record->id);
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::GET_LIST, this, [this](const RoutineCareEvent& e) {
        if (e.record)
            openChildDay(*e.record);
    });

    EventBus& b = bus();
    b.listen<RoutineCareEvent>(RoutineCareEvent::GET_LIST_COMPLETE, this, [this](const RoutineCareEvent& e) { onDayLoaded(e); });
    b.listen<RoutineCareEvent>(RoutineCareEvent::GET_LIST_FAILED, this, [this](const RoutineCareEvent& e) { onDayFailed(e); });
    b.listen<RoutineCareEvent>(RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE, this,
                               [this](const RoutineCareEvent& e) { onSaved(e); });
    b.listen<RoutineCareEvent>(RoutineCareEvent::SUBMIT_ROUTINE_FAILED, this,
                               [this](const RoutineCareEvent& e) { onSaveFailed(e); });
    b.listen<RoutineCareEvent>(RoutineCareEvent::DELETE_ROUTINE_COMPLETE, this,
                               [this](const RoutineCareEvent& e) { onDeleted(e); });
    b.listen<RoutineCareEvent>(RoutineCareEvent::DELETE_ROUTINE_FAILED, this,
                               [this](const RoutineCareEvent& e) { onDeleteFailed(e); });

    // Opening.
    v->setSelectedChildren(model_.selectedChildRecipients.value_or(ChildList()));
    v->setCategoryItems({MyConstants::NOTES, MyConstants::FEEDING, MyConstants::NAPPING, MyConstants::DIAPERING});
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    // Without a teacher the id is 0, which the rows treat as nobody's own: no delete button and no
    // yellow. It is set before records are shown, since rows take it while being built.
    v->setUserId(teacher ? teacher->id : 0);
    const QDate today = Clock::now().date();
    model_.currentSelectedDate = today;
    v->setCurrentSelectedDate(today);
    v->setSelectedItem(MyConstants::ALL);
    if (oneChild()) {
        // A list still in the model is shown without loading. The picker's OK unsets it through
        // childrenConfirmed, so a new choice leads to a load.
        if (model_.routines)
            v->setRoutineCareItems(model_.routines);
        else
            loadDay();
    } else {
        // The panel outlives a visit: what it shows for several children starts from the
        // model's list (none after the picker), never from the last child's day.
        v->setRoutineCareItems(model_.routines);
        // The list of children stays hidden until its notes arrive; onDayLoaded brings it up.
        v->showChildList(false);
        loadNotes();
    }
}

// Reads nothing from the event: the model must be filled before it is sent. The number of children
// at the time of the answer decides what is drawn.
void RoutineCareManageMediator::onDayLoaded(const RoutineCareEvent&)
{
    RoutineCareManageView* v = panel();
    if (oneChild()) {
        v->setRoutineCareItems(model_.routines);
    } else {
        v->setNotes(model_.notes);
        // If another tab was picked during the load, the notes are stored in the panel but the
        // child list does not cover that tab.
        if (v->selectedItem() == MyConstants::ALL)
            v->showChildList(true);
    }
    screen()->removeSpinner();
}

// For one child the panel is redrawn from the model, whose list loadDay had unset, so a failed
// load does not leave another day's records on screen.
void RoutineCareManageMediator::onDayFailed(const RoutineCareEvent& e)
{
    screen()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    if (oneChild())
        panel()->setRoutineCareItems(model_.routines);
}

// The form is cleared before the button is handled. A notes form is skipped there, since its OK
// depends on its text and that has just been emptied.
void RoutineCareManageMediator::onSaved(const RoutineCareEvent& e)
{
    saveEnded(e);
    RoutineCareManageView* v = panel();
    v->resetFormData();
    if (v->form() && !qobject_cast<RoutineCareNotesForm*>(v->form()))
        v->manageAddButton(true);
    v->setRoutineCareItems(model_.routines);
    screen()->removeSpinner();
}

void RoutineCareManageMediator::onSaveFailed(const RoutineCareEvent& e)
{
    saveEnded(e);
    screen()->removeSpinner();
    panel()->manageAddButton(true);  // the form keeps what was entered; the hand-off tells why
}

// Draws from the model, so the record must have left it before this event. The pending record is
// forgotten here and in onDeleteFailed alike.
void RoutineCareManageMediator::onDeleted(const RoutineCareEvent&)
{
    toDelete_.reset();
    panel()->setRoutineCareItems(model_.routines);
    screen()->removeSpinner();
}

void RoutineCareManageMediator::onDeleteFailed(const RoutineCareEvent& e)
{
    toDelete_.reset();
    screen()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

// The panel outlives the visit while each visit gets a new mediator; listeners left behind would
// answer alongside the next one's. The panel may already be gone, hence the test.
void RoutineCareManageMediator::onRemove()
{
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
    if (RoutineCareManageView* v = panel())
        v->showChildList(false);
}

// The old list is dropped before the request, so it cannot pass for the new day's. The event names
// neither child nor day; callers set both in the model first.
void RoutineCareManageMediator::loadDay()
{
    screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    panel()->clearLists();
    model_.routines.reset();
    dispatch(RoutineCareEvent(RoutineCareEvent::GET_LIST));
}

// Unlike loadDay it leaves the model's routines alone, as with several children they hold the
// grouped saves and not a day.
void RoutineCareManageMediator::loadNotes()
{
    screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    panel()->clearLists();
    dispatch(RoutineCareEvent(RoutineCareEvent::GET_NOTES));
}

// A missing or unreadable "date" arrives as an invalid QDate and is ignored, as is a step while
// several children are chosen. The model gets the day before loadDay asks for it.
void RoutineCareManageMediator::stepDay(const QDate& day)
{
    if (!day.isValid() || !oneChild())
        return;
    panel()->manageAddButton(false);
    model_.currentSelectedDate = day;
    panel()->setCurrentSelectedDate(day);
    loadDay();
}

// Moves from the list of children to one child's day. The selection shrinks to this child before
// the load goes out, so that onDayLoaded takes its one-child branch.
void RoutineCareManageMediator::openChildDay(const Routine& note)
{
    const ChildPtr child = CareScreen::rosterChild(injector(), note.childId);
    // A child no longer in the roster: nothing to open.
    if (!child)
        return;
    RoutineCareManageView* v = panel();
    model_.selectedChildRecipients = ChildList{child};
    v->setSelectedChildren(*model_.selectedChildRecipients);
    v->setSelectedItem(MyConstants::NOTES);
    v->resetFormData();
    v->showChildList(false);
    screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    // Replaces the grouped saves with an empty list, which is what onDayFailed shows if this load
    // fails.
    model_.routines = QList<Routine>();
    dispatch(RoutineCareEvent(RoutineCareEvent::GET_LIST));
}
