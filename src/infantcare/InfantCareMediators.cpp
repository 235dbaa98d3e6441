/*
 * Runs the record screen: it passes what the view raises to the model and the bus, and shows what
 * the bus answers. The number of recipients decides between one child's day and the summary of
 * several; both are fetched through load(), which clears the form and the list and sends the
 * request. The answer handlers take the records from the model, not from the event, so the model
 * has to be filled before a success event goes out. Each outcome of a load, save or delete takes
 * the spinner down.
 */
#include "infantcare/InfantCareMediators.h"

#include "classes/ClassModel.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "infantcare/InfantCareForm.h"
#include "infantcare/InfantCareLists.h"
#include "modules/CareJob.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QPointer>

namespace {
// Made on first use: the names it copies are defined in another file.
const QStringList& categories()
{
    static const QStringList list = {MyConstants::NOTES_INFANT, MyConstants::FEEDING_INFANT, MyConstants::MILK_INFANT,
                                     MyConstants::WATER_INFANT, MyConstants::PEEPOOP_INFANT, MyConstants::SLEEP_INFANT,
                                     MyConstants::BATH_INFANT};
    return list;
}
}  // namespace

InfantCareManageMediator::InfantCareManageMediator(InfantCareManageView* view, Injector& injector)
    : CareRecordMediator(view, injector, MyConstants::MOD_INFANTCARE, InfantCareEvent::PROCESS_DELETE, InboxType::INFANT_CARE)
{
}

// No recipients counts as the summary, like several. load() and onDayLoaded() both ask this, so
// that request and display agree.
bool InfantCareManageMediator::oneChild() const { return model_.recipientIds().size() == 1; }

void InfantCareManageMediator::onRegister()
{
    auto& events = viewEvents();
    events.listen<InfantCareEvent>(InfantCareEvent::PROCESS_SUBMIT, this, [this](const InfantCareEvent& e) {
        if (e.record)
            submit(*e.record);
    });
    // Both steps carry the wanted day in "date"; without it toDate() gives an invalid date, which
    // stepDay() ignores.
    for (const QString& step : {InfantCareEvent::GET_PREVIOUS_RECORD, InfantCareEvent::GET_NEXT_RECORD})
        events.listen<InfantCareEvent>(
            step, this, [this](const InfantCareEvent& e) { stepDay(e.searchVars.value(QStringLiteral("date")).toDate()); });
    events.listen<InfantCareEvent>(InfantCareEvent::PROCESS_DELETE, this, [this](const InfantCareEvent& e) {
        if (e.record)
            confirmDelete(*e.record);
    });
    events.listen<InfantCareEvent>(InfantCareEvent::READ, this, [this](const InfantCareEvent& e) {
        if (e.record)
            reads_.read(e.record->id);
    });
    events.listen<InfantCareEvent>(InfantCareEvent::GET_INFANT_CARE, this, [this](const InfantCareEvent& e) {
        if (e.record)
            openChild(*e.record);
    });
    events.listen<InfantCareEvent>(InfantCareEvent::CAPTURE_PHOTO, this,
                                   [this](const InfantCareEvent&) { capture(QStringLiteral("infant care")); });
    events.listen<InfantCareEvent>(InfantCareEvent::VIEW_CAPTURED_PHOTO, this,
                                   [this](const InfantCareEvent&) { viewCapture(panel()->imageFile()); });

    EventBus& b = bus();
    b.listen<InfantCareEvent>(InfantCareEvent::GET_INFANT_CARE_SUCCESS, this,
                              [this](const InfantCareEvent& e) { onDayLoaded(e); });
    b.listen<InfantCareEvent>(InfantCareEvent::GET_INFANT_CARE_FAILED, this,
                              [this](const InfantCareEvent& e) { onDayFailed(e); });
    b.listen<InfantCareEvent>(InfantCareEvent::PROCESS_SUBMIT_SUCCESS, this, [this](const InfantCareEvent& e) { onSaved(e); });
    b.listen<InfantCareEvent>(InfantCareEvent::PROCESS_SUBMIT_FAILED, this,
                              [this](const InfantCareEvent& e) { onSaveFailed(e); });
    b.listen<InfantCareEvent>(InfantCareEvent::PROCESS_DELETE_SUCCESS, this, [this](const InfantCareEvent& e) { onDeleted(e); });
    b.listen<InfantCareEvent>(InfantCareEvent::PROCESS_DELETE_FAILED, this,
                              [this](const InfantCareEvent& e) { onDeleteFailed(e); });

    // Opening.
    InfantCareManageView* v = panel();
    v->setSelectedChildren(model_.selectedChildRecipients.value_or(ChildList()));
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    // 0 stands for no teacher: a record row needs a positive id to count as the user's own, so
    // with 0 none gets a delete button.
    v->setUserId(teacher ? teacher->id : 0);
    v->setCategoryItems(categories());
    const QDate today = Clock::now().date();
    model_.currentSelectedDate = today;
    v->setCurrentSelectedDate(today);
    if (oneChild()) {
        v->setSelectedItem(MyConstants::ALL_INFANT);
        // The list is null after clean(), and the day is then requested. An empty list counts as
        // held and is shown without a request.
        if (model_.infantCares)
            v->setInfantCareItems(model_.infantCares);
        else
            load();
    } else {
        v->setInfantCareItems(QList<InfantCare>());
        v->setNotes(std::nullopt);
        v->setSelectedItem(MyConstants::HOME_INFANT);
        load();
    }
}

void InfantCareManageMediator::onDayLoaded(const InfantCareEvent&)
{
    if (oneChild())
        panel()->setInfantCareItems(model_.infantCares);
    else
        panel()->setNotes(model_.notes);
    screen()->removeSpinner();
}

void InfantCareManageMediator::onDayFailed(const InfantCareEvent& e)
{
    screen()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    // load() emptied the list before asking, so a failed day does not leave the records of the day
    // shown earlier.
    panel()->setInfantCareItems(model_.infantCares);
}

void InfantCareManageMediator::onSaved(const InfantCareEvent& e)
{
    saveEnded(e);
    InfantCareManageView* v = panel();
    v->resetFormData();
    // OK comes back as the form's own rule has it after the reset (the notes, milk and
    // water forms keep it off until something is typed).
    if (v->form() && !v->form()->hasOkRule())
        v->manageAddButton(v->isToday());
    v->setInfantCareItems(model_.infantCares);
    screen()->removeSpinner();
}

void InfantCareManageMediator::onSaveFailed(const InfantCareEvent& e)
{
    saveEnded(e);
    screen()->removeSpinner();
    panel()->manageAddButton(panel()->isToday());  // the form keeps what was entered; the hand-off tells why
}

void InfantCareManageMediator::onDeleted(const InfantCareEvent&)
{
    // Cleared here and in onDeleteFailed(), so that no old record is left for the next
    // confirmation.
    toDelete_.reset();
    panel()->setInfantCareItems(model_.infantCares);
    screen()->removeSpinner();
}

void InfantCareManageMediator::onDeleteFailed(const InfantCareEvent& e)
{
    toDelete_.reset();
    screen()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

// The listeners capture this object and hang on two dispatchers, so both are cleared; an answer
// that arrives later finds no handler here.
void InfantCareManageMediator::onRemove()
{
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
}

// The day and the recipients must be in the model before this runs. The request goes last: if it
// were answered within dispatch(), a spinner shown afterwards would stay up. The list becomes
// empty, not null, so it counts as held from here on.
void InfantCareManageMediator::load()
{
    screen()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    panel()->resetFormData();
    model_.infantCares = QList<InfantCare>();
    dispatch(InfantCareEvent(oneChild() ? InfantCareEvent::GET_INFANT_CARE : InfantCareEvent::GET_INFANT_CARE_NOTES));
}

void InfantCareManageMediator::stepDay(const QDate& day)
{
    if (!day.isValid() || !oneChild())
        return;
    model_.currentSelectedDate = day;
    panel()->setCurrentSelectedDate(day);
    load();
}

// Turns the summary into one child's day. The single child is stored in the model before load(),
// which chooses its request by the number of recipients.
void InfantCareManageMediator::openChild(const InfantCare& home)
{
    const ChildPtr child = CareScreen::rosterChild(injector(), home.childId);
    // A child no longer in the roster: nothing to open.
    if (!child)
        return;
    InfantCareManageView* v = panel();
    model_.selectedChildRecipients = ChildList{child};
    v->setSelectedChildren(*model_.selectedChildRecipients);
    v->setCategoryItems(categories());
    const QDate today = Clock::now().date();
    model_.currentSelectedDate = today;
    v->setCurrentSelectedDate(today);
    // Starts on the notes, since the tap that leads here is on a note; onRegister() opens a single
    // child on all records.
    v->setSelectedItem(MyConstants::NOTES_INFANT);
    load();
}
