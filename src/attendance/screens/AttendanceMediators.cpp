/*
 * Connects the attendance panels to the shared AttendanceModel and to the bus: taps arrive as view
 * events, change the model, and go on as bus events or as a switch of the screen's state. The list
 * loads a day and opens the record or an editor, the record steps one child through the days, and
 * the editors turn an edited record into a saved change. Panels hand work to each other through
 * the model, which holds the selected record, the day, the toggle mode and where an editor was
 * opened from. A switch ends the mediator of the panel being left, so the model must be set first.
 */
#include "attendance/screens/AttendanceMediators.h"

#include "attendance/AttendanceModel.h"
#include "attendance/screens/AttendanceEditors.h"
#include "attendance/screens/AttendanceList.h"
#include "attendance/screens/AttendanceRecord.h"
#include "attendance/screens/AttendanceRules.h"
#include "attendance/screens/AttendanceView.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"

#include <QPointer>
#include <QTimer>

using E = AttendanceEvent;
using S = AttendanceStates;

namespace {
QString loadingText() { return AppConfig::sys(msgkey::sys::Text9); }
// The list request and the single record request both carry their day under this key.
QVariantMap dateVars(const QDate& day) { return {{QStringLiteral("selectedDate"), day}}; }
// Whatever is not the dismissal constant counts as attendance mode.
bool isDismissal(const AttendanceModel& m) { return m.toggleMode == MyConstants::DISMISSAL_MODE; }
}  // namespace

// ---- AttendanceMediator

AttendanceMediator::AttendanceMediator(AttendanceView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<AttendanceModel>())
{
}

void AttendanceMediator::onRegister()
{
    auto* screen = view<AttendanceView>();
    viewEvents().listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this,
                                      [this](const ProfileEvent& e) { dispatch(e.clone()); });
    // The current class tapped in the footer: an open editor keeps what it shows, then the
    // day's list. The list's read is queued behind the save on the one connection, so it
    // shows the saved change; its load takes the busy indicator down.
    viewEvents().listen<ClassEvent>(ClassEvent::CURRENT_CLASS_CLICKED, this, [this, screen](const ClassEvent&) {
        // On the list already there is no editor to save, and without a state switch no new load
        // would take the spinner down.
        if (screen->selectedState() == S::LIST_STATE)
            return;
        screen->showSpinner(loadingText());
        // Must run before the switch, while the editor and its mediator are still there to answer
        // the leave event.
        screen->updateOnLeave();
        const QString mode = model_.toggleMode;
        screen->setSelectedState(S::LIST_STATE);
        if (AttendanceList* list = screen->attendanceList())
            list->toggleAttendanceMode(mode);
    });
    // A class switch: the new class is shown for the day the list had, so that day is copied into
    // the model before anything reloads.
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this, screen](const DataEvent&) {
        if (AttendanceList* list = screen->attendanceList()) {
            list->resetRows();
            if (list->currentSelectedDate().isValid())
                model_.currentSelectedDate = list->currentSelectedDate();
        }
        screen->showSpinner(loadingText());
        if (model_.toggleMode.isEmpty())
            model_.toggleMode = MyConstants::ATTENDANCE_MODE;
        // Back to the list without the leave-save: what an editor shows unsaved is dropped.
        if (screen->selectedState() != S::LIST_STATE)
            screen->setSelectedState(S::LIST_STATE);
        else if (AttendanceList* list = screen->attendanceList())
            list->toggleAttendanceMode(model_.toggleMode);
        // By the time the quarter of a second is over another panel may be on screen, so the list
        // is looked up again then, not captured now.
        QPointer<AttendanceView> guard(screen);
        QTimer::singleShot(250, screen, [guard] {
            if (guard && guard->attendanceList())
                guard->attendanceList()->scrollToTop();
        });
        // Comes last, so that a list mediator made by the switch above is already listening for
        // it.
        dispatch(E(E::REFRESH_ALL_LIST));
    });
    // The mode is settled before the list state is set, because the list's mediator reads it while
    // registering.
    if (model_.toggleMode.isEmpty())
        model_.toggleMode = MyConstants::ATTENDANCE_MODE;
    if (screen->selectedState() == S::LIST_STATE)
        screen->setSelectedState(S::LIST_STATE);
}

// The bus is shared beyond this screen, so the callbacks that capture this object must come off
// it; they are found by the owner passed to listen().
void AttendanceMediator::onRemove() { bus().removeListeners(this); }

// ---- AttendanceListMediator

AttendanceListMediator::AttendanceListMediator(AttendanceList* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<AttendanceModel>())
{
}

AttendanceList* AttendanceListMediator::list() const { return view<AttendanceList>(); }
// The way to the screen leads through the list, so this can be asked only while the list exists.
AttendanceView* AttendanceListMediator::screen() const { return static_cast<AttendanceView*>(list()->parentView()); }

// With no class selected the id is 0, and the store is read with that. The cast is there because
// injector() is needed from a const method.
int AttendanceListMediator::classId() const
{
    const TeacherClassPtr& c = const_cast<AttendanceListMediator*>(this)->injector().get<ClassModel>().selectedClass;
    return c ? c->id : 0;
}

// The common end of a load. The list gets the address of the model's own collection, so whoever
// calls this must have the model up to date first.
void AttendanceListMediator::fill()
{
    screen()->removeSpinner();
    list()->setCurrentClass(injector().get<ClassModel>().selectedClass);
    list()->setAttendances(&model_.attendances);
}

void AttendanceListMediator::loadLocal(bool withIndicator)
{
    if (withIndicator)
        screen()->showSpinner(loadingText());
    // The answer may come after a state switch has ended this mediator, so the pointer is checked
    // before anything is touched.
    QPointer<AttendanceListMediator> self(this);
    model_.getClassAttendanceDetails(classId(), model_.selectedKey(), [self](bool ok) {
        if (!self)
            return;
        const bool rows = ok && self->model_.attendances && !self->model_.attendances->isEmpty();
        // Yesterday with no stored rows asks the server; yesterday with 12 rows, or today with
        // none, goes on to fill(). Today must not ask from here: onDayFailed() reads today's rows
        // again through this method, so an empty today without a connection would ask, fail and
        // ask again without end.
        if (!rows && ok && !self->model_.isCurrentDate()) {
            // No fill on this path: the rows come later, through onDayLoaded() or onDayFailed().
            self->screen()->removeSpinner();
            self->dispatch(E(E::GET_ALL_LISTS, {}, dateVars(self->model_.currentSelectedDate)));
            return;
        }
        // Rows, an empty today, or a failed read (shown as what the model now holds).
        self->fill();
    });
}

void AttendanceListMediator::open(int state, const AttendancePtr& record)
{
    AttendanceModel& model = model_;
    AttendanceView* s = screen();
    // The editor reads this flag on Cancel: false leads back to the list, true to the record.
    model.isFromSummaryPage = false;
    model.selectedAttendance = record;
    // This mediator ends with the list's state: only locals from here on.
    s->setSelectedState(state);
    // A state whose panel is not an editor ends here, with the switch alone done.
    auto* editor = qobject_cast<AttendanceEditor*>(s->panel(state));
    if (!editor)
        return;
    editor->toggleAttendanceMode(model.toggleMode);
    editor->setAttendance(model.selectedAttendance);
    if (state == S::VISUAL_CHECK)
        s->attendanceVisualCheck()->setVisualCheckLists(AttendanceRules::visualCheckItems());
}

void AttendanceListMediator::onRegister()
{
    AttendanceList* l = list();
    l->setCurrentClass(injector().get<ClassModel>().selectedClass);
    // A day chosen earlier is kept, so coming back from a record or an editor shows the same day
    // and not today.
    if (!model_.currentSelectedDate.isValid())
        model_.currentSelectedDate = AttendanceModel::today();
    l->setCurrentSelectedDate(model_.currentSelectedDate);

    viewEvents().listen<E>(E::PREVIOUS_LIST, this, [this](const E& e) { onPreviousDay(e); });
    viewEvents().listen<E>(E::NEXT_LIST, this, [this](const E& e) { onNextDay(e); });
    viewEvents().listen<E>(E::VIEW_RECORD, this, [this](const E& e) { onViewRecord(e); });
    // The rows raise these on today only; checked again here against the list's own day.
    viewEvents().listen<E>(E::VIEW_TEMP_CHECK, this, [this](const E& e) {
        if (list()->isToday())
            open(S::TEMP_CHECK, e.attendance);
    });
    viewEvents().listen<E>(E::VIEW_VISUAL_CHECK, this, [this](const E& e) {
        if (list()->isToday())
            open(S::VISUAL_CHECK, e.attendance);
    });
    viewEvents().listen<E>(E::VIEW_REMARKS, this, [this](const E& e) {
        if (list()->isToday())
            open(S::UPDATE_REMARKS, e.attendance);
    });
    viewEvents().listen<E>(E::VIEW_UPDATE_ATTENDANCE_MODE_POPUP, this, [this](const E& e) { onModeTapped(e); });
    viewEvents().listen<E>(E::TOGGLE_ATTENDANCE_MODE, this, [this](const E&) {
        model_.toggleMode = AttendanceRules::flippedMode(model_.toggleMode);
        list()->toggleAttendanceMode(model_.toggleMode);
    });
    viewEvents().listen<E>(E::PROCESS_PENDING_LOG_ITEMS_MANUALLY, this, [this](const E& e) { dispatch(e.clone()); });

    bus().listen<E>(E::GET_ALL_LIST_COMPLETE, this, [this](const E& e) { onDayLoaded(e); });
    bus().listen<E>(E::GET_ALL_LIST_FAILED, this, [this](const E& e) { onDayFailed(e); });
    // A change stored without the server shows at once that it waits to be sent; one that
    // could not be stored shows the record as it was again.
    bus().listen<E>(E::PROCESS_ATTENDANCE_LOG_ITEM_DONE, this,
                    [this](const E&) { list()->manageReloadButton(model_.hasBgProcess); });
    bus().listen<E>(E::PROCESS_ATTENDANCE_LOG_ITEM_FAILED, this, [this](const E&) { fill(); });
    bus().listen<E>(E::REFRESH_ALL_LIST, this, [this](const E& e) { onRefresh(e); });

    dispatch(E(E::PROCESS_PENDING_LOG_ITEMS));
    // While the model reports a request under way, no second one is sent; the stored rows below
    // are still read, so the list fills either way. onDayLoaded() and onDayFailed() clear the
    // flag.
    if (model_.isCurrentDate() && !model_.isProcessing) {
        screen()->removeSpinner();
        dispatch(E(E::GET_ALL_LISTS, {}, dateVars(model_.currentSelectedDate)));
    }
    // What the store holds shows at once, the changes not sent yet included; the server's day
    // replaces it when it comes. The read is issued after the request, and the request's own
    // writes come later on the same connection, so it can never show an older day over a newer.
    loadLocal(false);
    l->toggleAttendanceMode(model_.toggleMode);
    l->manageReloadButton(model_.hasBgProcess);
}

// The model's day moves first, because loadLocal() takes its key from the model. The list's own
// day must follow, since the list's isToday() decides whether a tap may open an editor.
void AttendanceListMediator::onPreviousDay(const E&)
{
    model_.stepDay(-1);
    list()->setCurrentSelectedDate(model_.currentSelectedDate);
    list()->resetRows();
    loadLocal(true);
}

void AttendanceListMediator::onNextDay(const E&)
{
    // A refused step leaves the day and the rows as they are; no load follows, so the spinner is
    // taken down here.
    if (!model_.stepDay(1)) {
        screen()->removeSpinner();
        return;
    }
    list()->setCurrentSelectedDate(model_.currentSelectedDate);
    list()->resetRows();
    loadLocal(true);
}

// The record's mediator reads the child and the day from the model as it registers, so both are
// set before the switch. There is no check for today: a record can be viewed on other days, and
// only its editors are held to today.
void AttendanceListMediator::onViewRecord(const E& e)
{
    AttendanceModel& model = model_;
    AttendanceView* s = screen();
    model.selectedAttendance = e.attendance;
    model.currentSelectedDate = list()->currentSelectedDate();
    s->setSelectedState(S::RECORD_STATE);
    if (AttendanceRecord* r = s->attendanceRecord())
        r->toggleAttendanceMode(model.toggleMode);
}

void AttendanceListMediator::onModeTapped(const E& e)
{
    if (!list()->isToday() || !e.attendance)
        return;
    model_.isFromSummaryPage = false;
    model_.selectedAttendance = e.attendance;
    // In dismissal mode a present child goes straight to GONE_HOME without an editor; another
    // status, or attendance mode, opens the status panel below.
    if (isDismissal(model_) && e.attendance->mode == AttendanceModeType::PRESENT) {
        // A full copy, taken before the shared record is changed, travels with the save so that
        // the old status can be put back.
        const Attendance before = *e.attendance;
        e.attendance->mode = AttendanceModeType::GONE_HOME;
        model_.updateList(e.attendance);
        // The new status is on screen before the store has answered; a failure event later runs
        // fill() again.
        fill();
        dispatch(E::saveLocal(e.attendance, AttendanceLog::MODE, before));
        return;
    }
    // Only the state is set: the status panel's mediator takes the record from the model by
    // itself.
    screen()->setSelectedState(S::CHANGE_ATTENDACE_STATUS);
}

// The event's contents are not read: the rows come from the model. The empty notice clears the
// message of an earlier failure.
void AttendanceListMediator::onDayLoaded(const E&)
{
    model_.isProcessing = false;
    list()->manageReloadButton(model_.hasBgProcess);
    list()->showNotice({});
    fill();
}

void AttendanceListMediator::onDayFailed(const E& e)
{
    model_.isProcessing = false;
    list()->manageReloadButton(model_.hasBgProcess);
    // The stored day stays on screen, with why the server's could not be had.
    list()->showNotice(e.message);
    // Another day goes straight to fill(), because loadLocal() would find no rows again and send
    // the same request once more.
    if (model_.isCurrentDate())
        loadLocal(false);
    else
        fill();
}

// Unlike onRegister(), this asks the server for any day and whatever isProcessing says. The stored
// rows of the new class fill the wait.
void AttendanceListMediator::onRefresh(const E&)
{
    loadLocal(false);
    screen()->removeSpinner();
    dispatch(E(E::GET_ALL_LISTS, {}, dateVars(model_.currentSelectedDate)));
}

void AttendanceListMediator::onRemove() { bus().removeListeners(this); }

// ---- AttendanceRecordMediator

AttendanceRecordMediator::AttendanceRecordMediator(AttendanceRecord* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<AttendanceModel>())
{
}

AttendanceRecord* AttendanceRecordMediator::record() const { return view<AttendanceRecord>(); }
AttendanceView* AttendanceRecordMediator::screen() const { return static_cast<AttendanceView*>(record()->parentView()); }

// Reads everything from the model each time, so a load only has to bring the model up to date and
// call this again.
void AttendanceRecordMediator::show()
{
    AttendanceRecord* r = record();
    r->setCurrentClass(injector().get<ClassModel>().selectedClass);
    r->setTeacher(injector().get<TeacherModel>().teacher);
    r->setCurrentSelectedDate(model_.currentSelectedDate);
    r->setAttendance(model_.selectedAttendance);
}

// Works in two steps: first the day's row is looked for in the store, and requested from the
// server if it is missing; then second() reads the row and its logs for display.
void AttendanceRecordMediator::load()
{
    if (!model_.selectedAttendance) {
        screen()->removeSpinner();
        return;
    }
    QPointer<AttendanceRecordMediator> self(this);
    model_.getChildAttendance(model_.currentSelectedDate, model_.selectedAttendance->childId, [self](bool found) {
        if (!self)
            return;
        if (found) {
            self->second();
            return;
        }
        // No stored row: the server's record goes through the store, whichever way it ends.
        auto* once = new QObject(self);
        // One owner object stands for both listeners, so the first answer, done or failed, can
        // remove the pair. As a child of this mediator it also goes when the mediator does.
        for (const QString& t : {E::GET_ATTENDANCE_RECORD_DETAILS_DONE, E::GET_ATTENDANCE_RECORD_DETAILS_FAILED})
            self->bus().listen<E>(t, once, [self, once](const E&) {
                // With both listeners gone, a later answer cannot run second() again for this
                // request. The object is deleted later because its own callback is still running.
                self->bus().removeListeners(once);
                once->deleteLater();
                self->second();
            });
        // Sent only after the listeners are in place, so that an immediate answer is not missed.
        self->dispatch(
            E(E::GET_ATTENDANCE_RECORD_DETAILS, self->model_.selectedAttendance, dateVars(self->model_.currentSelectedDate)));
    });
}

// Runs whether the server's request succeeded or failed; what the store holds now decides between
// the record and an empty day.
void AttendanceRecordMediator::second()
{
    QPointer<AttendanceRecordMediator> self(this);
    model_.getCurrentLatestAttendanceDataLocally([self](bool found) {
        if (!self)
            return;
        if (!found) {
            // Neither the store nor the server knows the child on that day: the day shows
            // empty rather than the record of the day before.
            if (AttendancePtr held = self->model_.selectedAttendance) {
                // A new object, because the held one may still be shared with the list's rows and
                // must not be emptied. childId has to be carried over: the next day step looks the
                // child up by it.
                auto blank = std::make_shared<Attendance>();
                blank->childId = held->childId;
                blank->childName = held->childName;
                blank->img = held->img;
                blank->classIds = held->classIds;
                self->model_.selectedAttendance = blank;
            }
            self->screen()->removeSpinner();
            self->show();
            return;
        }
        // The spinner stays until the logs are in, so the record and its logs appear together.
        self->model_.getLogDetails(self->model_.currentSelectedDate, self->model_.selectedAttendance->childId, [self] {
            if (!self)
                return;
            self->screen()->removeSpinner();
            self->show();
        });
    });
}

void AttendanceRecordMediator::onRegister()
{
    show();
    screen()->showSpinner(loadingText());

    viewEvents().listen<E>(E::PREVIOUS_RECORD, this, [this](const E&) { stepDay(-1); });
    viewEvents().listen<E>(E::NEXT_RECORD, this, [this](const E&) { stepDay(1); });
    viewEvents().listen<E>(E::VIEW_VISUAL_CHECK, this, [this](const E& e) { onVisualCheck(e); });
    viewEvents().listen<E>(E::VIEW_TEMP_CHECK, this, [this](const E&) {
        const AttendancePtr selected = model_.selectedAttendance;
        // Without a record the state is left alone, and on another day openEditor() returns null,
        // so the tap does nothing.
        if (AttendanceEditor* editor = selected ? openEditor(S::TEMP_CHECK) : nullptr)
            editor->setAttendance(selected);
    });
    viewEvents().listen<E>(E::VIEW_REMARKS, this, [this](const E&) {
        const AttendancePtr selected = model_.selectedAttendance;
        if (AttendanceEditor* editor = selected ? openEditor(S::UPDATE_REMARKS) : nullptr)
            editor->setAttendance(selected);
    });
    viewEvents().listen<E>(E::VIEW_UPDATE_ATTENDANCE_MODE_POPUP, this, [this](const E& e) { onModeTapped(e); });
    viewEvents().listen<E>(E::TOGGLE_ATTENDANCE_MODE, this, [this](const E&) {
        model_.toggleMode = AttendanceRules::flippedMode(model_.toggleMode);
        record()->toggleAttendanceMode(model_.toggleMode);
    });
    for (const QString& t : {E::DELETE_LOG, E::TEMP_DELETE_LOG})
        viewEvents().listen<E>(t, this, [this](const E& e) { dispatch(e.clone()); });
    // A deletion changes the row as well as the logs, so both are read again through load().
    for (const QString& t : {E::DELETE_LOG_DONE, E::TEMP_DELETE_LOG_DONE})
        bus().listen<E>(t, this, [this](const E&) {
            // The list reads this flag when it next registers, to set its reload button.
            model_.hasBgProcess = true;
            load();
        });
    for (const QString& t : {E::DELETE_LOG_FAILED, E::TEMP_DELETE_LOG_FAILED})
        bus().listen<E>(t, this, [this](const E&) { screen()->removeSpinner(); });

    load();
}

// The result of the step is not needed: if the day did not move, the same day is loaded again and
// the load takes the spinner down.
void AttendanceRecordMediator::stepDay(int days)
{
    screen()->showSpinner(loadingText());
    model_.stepDay(days);
    record()->setCurrentSelectedDate(model_.currentSelectedDate);
    load();
}

// The record's state ends with this mediator: the callers use only locals afterwards.
AttendanceEditor* AttendanceRecordMediator::openEditor(int state)
{
    // Null tells the caller to stop. On another day nothing has been switched at that point, so
    // the record stays on screen and this mediator lives on.
    if (!record()->isToday())
        return nullptr;
    AttendanceModel& model = model_;
    AttendanceView* s = screen();
    // Sends Cancel in the editor back to this record and not to the list.
    model.isFromSummaryPage = true;
    s->setSelectedState(state);
    auto* editor = qobject_cast<AttendanceEditor*>(s->panel(state));
    if (editor)
        editor->toggleAttendanceMode(model.toggleMode);
    return editor;
}

void AttendanceRecordMediator::onVisualCheck(const E&)
{
    const AttendancePtr selected = model_.selectedAttendance;
    if (!selected)
        return;
    // The codes the record already holds go into the item list; in a set, a code present twice
    // counts once.
    QSet<QString> codes;
    for (const VisualCheck& v : selected->visualCheckLists)
        codes.insert(v.value);
    if (AttendanceEditor* editor = openEditor(S::VISUAL_CHECK)) {
        editor->setAttendance(selected);
        static_cast<AttendanceVisualCheckView*>(editor)->setVisualCheckLists(AttendanceRules::visualCheckItems(codes));
    }
}

void AttendanceRecordMediator::onModeTapped(const E& e)
{
    // The record sent with the tap comes first; the model's is used when the event has none.
    const AttendancePtr shown = e.attendance ? e.attendance : model_.selectedAttendance;
    if (!shown)
        return;
    // Both flags are worked out before openEditor(), since the model can no longer be reached
    // through this object afterwards.
    const bool present = model_.selectedAttendance && model_.selectedAttendance->mode == AttendanceModeType::PRESENT;
    const bool dismissal = isDismissal(model_);
    auto* status = static_cast<AttendanceChangeStatusView*>(openEditor(S::CHANGE_ATTENDACE_STATUS));
    if (!status)
        return;
    status->setAttendance(shown);
    if (dismissal) {
        // In dismissal mode a present child is offered GONE_HOME ready chosen, while a child with
        // another status keeps that status. Nothing is saved until the editor commits.
        status->setSelectedMode(present ? AttendanceModeType::GONE_HOME : shown->mode);
        status->updateHighLight();
    }
}

void AttendanceRecordMediator::onRemove() { bus().removeListeners(this); }

// ---- AttendanceEditorMediator

AttendanceEditorMediator::AttendanceEditorMediator(AttendanceEditor* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<AttendanceModel>())
{
}

AttendanceEditor* AttendanceEditorMediator::editor() const { return view<AttendanceEditor>(); }
AttendanceView* AttendanceEditorMediator::screen() const { return static_cast<AttendanceView*>(editor()->parentView()); }

// This mediator ends with its editor's state: only locals after the switch.
void AttendanceEditorMediator::toRecord()
{
    // Only the mode is handed over: the record's mediator takes the child and the day from the
    // model.
    AttendanceView* s = screen();
    const QString mode = model_.toggleMode;
    s->setSelectedState(S::RECORD_STATE);
    if (AttendanceRecord* r = s->attendanceRecord())
        r->toggleAttendanceMode(mode);
}

void AttendanceEditorMediator::toList()
{
    // The list's mediator, made anew by the switch, loads the day itself, so no rows are passed.
    AttendanceView* s = screen();
    const QString mode = model_.toggleMode;
    s->setSelectedState(S::LIST_STATE);
    if (AttendanceList* l = s->attendanceList())
        l->toggleAttendanceMode(mode);
}

// The model is updated before the event goes out, so the next panel shows the change without
// waiting for the store.
void AttendanceEditorMediator::save(const AttendancePtr& record, const QString& action, const Attendance& before)
{
    model_.update(record);
    dispatch(E::saveLocal(record, action, before));
}

// The editor writes into the shared record: opened at 36.4 and changed to 37.2, the record already
// reads 37.2, and only the copy taken at opening still has 36.4. With no copy, or one of another
// child, the record as it stands is returned.
Attendance AttendanceEditorMediator::shownBefore(const AttendancePtr& record) const
{
    const std::optional<Attendance>& opened = static_cast<AttendanceEditorPanel*>(editor())->openedAs();
    return opened && opened->childId == record->childId ? *opened : *record;
}

// The derived mediators call this first and then add their own save events.
void AttendanceEditorMediator::onRegister()
{
    viewEvents().listen<E>(E::REDIRECT_TO_PAGE, this, [this](const E&) {
        if (model_.isFromSummaryPage)
            toRecord();
        else
            toList();
    });
    // The sub-header leads to the record however the editor was opened.
    viewEvents().listen<E>(E::VIEW_SUB_HEADER, this, [this](const E&) { toRecord(); });
    viewEvents().listen<E>(E::TOGGLE_ATTENDANCE_MODE, this, [this](const E&) {
        model_.toggleMode = AttendanceRules::flippedMode(model_.toggleMode);
        editor()->toggleAttendanceMode(model_.toggleMode);
    });
}

// None of the derived mediators overrides this, so it serves all four.
void AttendanceEditorMediator::onRemove() { bus().removeListeners(this); }

// ---- AttendanceChangeStatusMediator

AttendanceChangeStatusMediator::AttendanceChangeStatusMediator(AttendanceChangeStatusView* view, Injector& injector)
    : AttendanceEditorMediator(view, injector)
{
}

// Sets the panel up from the model, because the list opens it by state alone.
void AttendanceChangeStatusMediator::onRegister()
{
    AttendanceEditorMediator::onRegister();
    auto* view = static_cast<AttendanceChangeStatusView*>(editor());
    const AttendancePtr selected = model_.selectedAttendance;
    if (selected) {
        if (!isDismissal(model_)) {
            view->toggleAttendanceMode(model_.toggleMode);
            view->setAttendance(selected);
        } else if (selected->mode != AttendanceModeType::PRESENT) {
            view->toggleAttendanceMode(model_.toggleMode);
            view->setAttendance(selected);
            view->setSelectedMode(selected->mode);
            view->updateHighLight();
        }
        // Dismissal mode and a present child: the record screen, the only opener then, sets it up.
    }
    // Both events save the choice. Only the first goes on to the record; on leaving, whoever
    // raised the event picks the next state.
    viewEvents().listen<E>(E::UPDATE_ATTENDANCE_MODE, this, [this](const E&) { commit(true); });
    viewEvents().listen<E>(E::UPDATE_ATTENDANCE_MODE_ON_LEAVE, this, [this](const E&) { commit(false); });
}

void AttendanceChangeStatusMediator::commit(bool thenRecord)
{
    auto* view = static_cast<AttendanceChangeStatusView*>(editor());
    const AttendancePtr record = view->attendance();
    if (!record)
        return;
    const int chosen = view->selectedMode();
    // The inbox counts unmarked children, so it changes only when NOT_MARK is left or entered:
    // NOT_MARK to PRESENT and PRESENT to NOT_MARK count again, PRESENT to GONE_HOME does not. A
    // record that stays NOT_MARK is counted too.
    bool needCount = record->mode == AttendanceModeType::NOT_MARK;
    if (record->mode != chosen) {
        // The panel keeps its choice apart from the record until here, so the record itself is
        // still the old state and shownBefore() is not needed.
        const Attendance before = *record;
        record->mode = chosen;
        save(record, AttendanceLog::MODE, before);
        needCount = needCount || chosen == AttendanceModeType::NOT_MARK;
    }
    if (!needCount) {
        if (thenRecord)
            toRecord();
        return;
    }
    // The count is read after the status written above (one connection, in order); the
    // record page waits for it behind the busy indicator, which the count's answer removes.
    const TeacherClassPtr& c = injector().get<ClassModel>().selectedClass;
    QPointer<AttendanceView> shown(screen());
    QPointer<AttendanceChangeStatusMediator> self(this);
    if (thenRecord)
        shown->showSpinner(loadingText());
    // Fetched now and captured by itself, because the inbox must get its number even when this
    // mediator has ended before the answer.
    InboxModel* inbox = &injector().get<InboxModel>();
    model_.getTotalUnchecked(c ? c->id : 0, [inbox, shown, self, thenRecord](int n) {
        inbox->updateUnreadInbox(InboxType::ATTENDANCE, n);
        if (!thenRecord || !shown)
            return;
        // The spinner belongs to the screen and comes down even if the editor has closed; the
        // record is opened only if the editor is still there, so a user who has moved on is not
        // pulled back.
        shown->removeSpinner();
        if (self)
            self->toRecord();
    });
}

// ---- AttendanceTempCheckMediator

AttendanceTempCheckMediator::AttendanceTempCheckMediator(AttendanceTempCheckView* view, Injector& injector)
    : AttendanceEditorMediator(view, injector)
{
}

void AttendanceTempCheckMediator::onRegister()
{
    AttendanceEditorMediator::onRegister();
    const auto valid = [](const AttendancePtr& r) { return r && r->tempCheck.toDouble() >= 35.0; };
    viewEvents().listen<E>(E::SAVE_TEMP_CHECK, this, [this, valid](const E& e) {
        // A refused reading saves nothing and leaves the editor open.
        if (!valid(e.attendance))
            return;
        save(e.attendance, AttendanceLog::TEMP_CHECK, shownBefore(e.attendance));
        toRecord();
    });
    // On leaving, a refused reading is dropped without holding the user back.
    viewEvents().listen<E>(E::UPDATE_ATTENDANCE_MODE_ON_LEAVE, this, [this, valid](const E& e) {
        if (valid(e.attendance))
            save(e.attendance, AttendanceLog::TEMP_CHECK, shownBefore(e.attendance));
    });
}

// ---- AttendanceVisualCheckMediator

AttendanceVisualCheckMediator::AttendanceVisualCheckMediator(AttendanceVisualCheckView* view, Injector& injector)
    : AttendanceEditorMediator(view, injector)
{
}

void AttendanceVisualCheckMediator::onRegister()
{
    AttendanceEditorMediator::onRegister();
    viewEvents().listen<E>(E::SAVE_SELECTED_VISUAL_CHECK_ITEM, this, [this](const E& e) {
        // Unlike the leave event below, an explicit save does not ask for a problem, so a record
        // without one is saved as well.
        if (!e.attendance)
            return;
        save(e.attendance, AttendanceLog::VISUAL_CHECK, shownBefore(e.attendance));
        toRecord();
    });
    viewEvents().listen<E>(E::UPDATE_ATTENDANCE_MODE_ON_LEAVE, this, [this](const E& e) {
        // Merely passing through the editor writes no log unless the record reports a problem.
        if (e.attendance && e.attendance->visualCheckProblem())
            save(e.attendance, AttendanceLog::VISUAL_CHECK, shownBefore(e.attendance));
    });
}

// ---- AttendanceRemarksMediator

AttendanceRemarksMediator::AttendanceRemarksMediator(AttendanceRemarksView* view, Injector& injector)
    : AttendanceEditorMediator(view, injector)
{
}

void AttendanceRemarksMediator::onRegister()
{
    AttendanceEditorMediator::onRegister();
    viewEvents().listen<E>(E::SAVE_ATTENDANCE_REMARKS, this, [this](const E& e) {
        // Only a missing record stops the save; empty remarks go through, so a remark can be
        // cleared.
        if (!e.attendance)
            return;
        save(e.attendance, AttendanceLog::REMARKS, shownBefore(e.attendance));
        toRecord();
    });
}
