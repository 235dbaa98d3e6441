/*
 * Connects the daily log screens to the shared model and the event bus. Each mediator fills its
 * panel from DailyLogModel, listens to the panel's own events through viewEvents(), and passes
 * requests on to the bus, where the answers also arrive. The log being written lives in the model
 * as selectedLog, with currentUpdateIndex and isEdit beside it, so a screen stores its log there
 * before it changes the state and the next one reads it on registering. A finished writing goes
 * through DailyLogQueue::queue, which hands it to the background jobs.
 */
#include "dailylog/DailyLogMediators.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentContainer.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "dailylog/DailyLogComposer.h"
#include "dailylog/DailyLogDateSelection.h"
#include "dailylog/DailyLogTagSelection.h"
#include "dailylog/DailyLogTypeSelection.h"
#include "dailylog/DailyLogEvent.h"
#include "dailylog/DailyLogItem.h"
#include "dailylog/DailyLogList.h"
#include "dailylog/DailyLogModel.h"
#include "dailylog/DailyLogView.h"
#include "inbox/DataEvent.h"
#include "modules/ComposerSupport.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "core/util/LogManager.h"

#include <QTimer>

#include <atomic>

namespace {
QString sys(SysKey key) { return AppConfig::sys(key); }
// Returns 0 when no class is selected; callers that add the class to a log test for that first.
int classIdOf(Injector& injector)
{
    const TeacherClassPtr c = injector.get<ClassModel>().selectedClass;
    return c ? c->id : 0;
}
QString dcodeOf(Injector& injector)
{
    const TeacherPtr t = injector.get<TeacherModel>().teacher;
    return t && t->centre ? t->centre->dcodeId : QString();
}
// Valid only for a ViewPanel whose parent view is the DailyLogView, because neither cast is
// checked at run time.
DailyLogView* screenOf(QWidget* panel) { return static_cast<DailyLogView*>(static_cast<ViewPanel*>(panel)->parentView()); }
QVariantMap firstPage() { return {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), DailyLogList::PAGE}}; }

// A yes-or-no question over the screen; `yes` runs on Yes only.
ConfirmationPopup* confirm(QWidget* over, const QString& text, std::function<void()> yes)
{
    auto* popup = new ConfirmationPopup(false);
    popup->setMessage(text);
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup,
                                                          [yes](const MessagePopUpEvent&) { yes(); });
    popup->open(over->window(), true);
    return popup;
}

// The viewer opens a tapped attachment; it is no draft there.
void openAttachment(EventBus& bus, const AttachmentEvent& e)
{
    // The row's event ends here, even without an attachment. What goes on is a fresh event on the
    // bus with a changed copy, so the row's own attachment keeps its draft flag.
    e.stopPropagation();
    if (!e.attachment)
        return;
    Attachment a = *e.attachment;
    a.isDraft = false;
    bus.dispatch(AttachmentEvent(AttachmentEvent::OPEN_ATTACHMENT, a));
}
}  // namespace

namespace DailyLogQueue {
// Returns false when the same writing is already being saved, otherwise what queueJob reports.
// Callers go back to the list on true and stay on their screen on false.
bool queue(Injector& injector, const DailyLog& log)
{
    DailyLogModel& model = injector.get<DailyLogModel>();
    const int index = model.currentUpdateIndex;
    // The job concerns an update only if the log says so and the index fits. With two updates,
    // index 1 picks the second; index 2 fits none, so label and files come from the log itself.
    const bool update = log.isUpdate && index >= 0 && index < log.updates.size();
    // A second tap while this writing's save is under way: the first save goes on alone.
    const auto same = [&](const BackgroundProcess& job) {
        if (!job.data.canConvert<DailyLog>())
            return false;
        const DailyLog queued = job.data.value<DailyLog>();
        // A writing number decides when the log has one; otherwise the id does, and only if it is
        // above 0. A log with writing 3 matches a queued writing 3 whatever their ids, while a log
        // with neither number matches no job and is queued.
        const bool sameLog = log.writing != 0 ? queued.writing == log.writing : log.id > 0 && queued.id == log.id;
        // Two updates of one log are separate saves: index 0 in the queue does not hold back index
        // 1, and a save of the log itself does not hold back one of its updates.
        return sameLog && queued.isUpdate == log.isUpdate && (!update || job.otherParams.currentUpdateIndex == index);
    };
    if (ComposerSupport::savingAlready(injector.get<BackgroundProcessModel>(), MyConstants::MOD_DAILYLOG, same)) {
        LogManager::log(QStringLiteral("dailylog: the log is being saved already; the second save is not queued"));
        return false;
    }
    ComposerSupport::JobSpec spec;
    spec.queue = MyConstants::MOD_DAILYLOG;
    spec.item = QVariant::fromValue(log);
    spec.label = (update ? log.updates.at(index).content : log.content).left(40);
    spec.files = update ? log.updates.at(index).attachments : log.attachments;
    spec.classId = classIdOf(injector);
    spec.dcodeId = dcodeOf(injector);
    BackgroundProcessPtr job = ComposerSupport::makeJob(spec);
    // Must be set before the job is queued: the check for a second save compares this index with
    // the one being written.
    job->otherParams.currentUpdateIndex = index;
    return ComposerSupport::queueJob(injector.get<BackgroundProcessModel>(), injector.get<EventBus>(), job);
}
}  // namespace DailyLogQueue

namespace {
// Save or Send of the composer or the tag screen: Send goes on to the date screen, Save queues
// the draft (and the list comes back at once when it waits behind another job).
void saveOrDate(Injector& injector, DailyLogView* screen, const DailyLogEvent& e)
{
    if (!e.log)
        return;
    DailyLogModel& model = injector.get<DailyLogModel>();
    // Stored before the state changes, because the date screen's mediator fills its panel from
    // selectedLog.
    model.openAs(*e.log);
    if (e.log->publishOrDraft != 0) {
        screen->setSelectedState(DailyLogStates::DATE);
        return;
    }
    // When the job is not queued the screen stays as it is, with the writing still open.
    if (DailyLogQueue::queue(injector, model.selectedLog))
        screen->setSelectedState(DailyLogStates::LIST);
}
}  // namespace

// ---- DailyLogMediator

DailyLogMediator::DailyLogMediator(DailyLogView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<DailyLogModel>())
{
}

DailyLogView* DailyLogMediator::screen() const { return view<DailyLogView>(); }

void DailyLogMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        if (DailyLogList* list = screen()->dailyLogList())
            list->restart();
        const int classId = classIdOf(injector());
        // A selected log with neither id nor classes is left alone. Otherwise the new current
        // class is added to those already there, not put in their place: classes 3 with current
        // class 5 become 3 and 5, and a class already listed is not added twice.
        if (model_.selectedLog.id != 0 || !model_.selectedLog.classes.isEmpty())
            if (classId != 0 && !model_.selectedLog.classes.contains(classId))
                model_.editSelected([classId](DailyLog& log) { log.classes.append(classId); });
        if (screen()->selectedState() == DailyLogStates::LIST) {
            screen()->showSpinner();
            dispatch(DailyLogEvent(DailyLogEvent::GET_LISTS, std::nullopt, firstPage()));
        } else if (screen()->selectedState() == DailyLogStates::TAG) {
            // The screen stays shown, so its mediator does not fill it again by itself: the
            // tiles are made anew for the new current class and the writing's classes.
            if (DailyLogTagSelection* tags = screen()->tagSelection())
                DailyLogTagSelectionMediator::fill(tags, injector());
        }
    });
    // A save that ends while the screen writes that log brings the list back; another log's
    // (one sent earlier, or taken up at the start) leaves the writing alone.
    bus().listen<DailyLogEvent>(DailyLogEvent::SAVE_LOG_COMPLETE, this, [this](const DailyLogEvent& e) {
        const DailyLog& open = model_.selectedLog;
        // The writing number is compared first because a new log has no id to go by until it is
        // saved. With writing 4 open, only a saved log with writing 4 matches; with writing 0 and
        // id 12 open, only id 12 does. If both are 0, nothing matches.
        const bool same = e.log && (open.writing != 0 ? e.log->writing == open.writing : open.id != 0 && e.log->id == open.id);
        if (!same)
            return;
        const int state = screen()->selectedState();
        // The type choice and the list are not left by a finished save; of the writing screens,
        // these three are.
        if (state == DailyLogStates::MESSAGE || state == DailyLogStates::TAG || state == DailyLogStates::DATE)
            screen()->setSelectedState(DailyLogStates::LIST);
    });
    screen()->setSelectedState(DailyLogStates::LIST);
}

// The bus is shared by the mediators and the callbacks hold this mediator, so they must be gone
// before it is.
void DailyLogMediator::onRemove() { bus().removeListeners(this); }

// ---- DailyLogListMediator

DailyLogListMediator::DailyLogListMediator(DailyLogList* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<DailyLogModel>())
{
}

DailyLogList* DailyLogListMediator::panel() const { return view<DailyLogList>(); }
DailyLogView* DailyLogListMediator::screen() const { return screenOf(panel()); }

// The spinner shown here is taken away in onListRead, once the answer has led through readBack to
// GET_LOCAL_LISTS_DONE.
void DailyLogListMediator::loadFirstPage()
{
    screen()->showSpinner();
    dispatch(DailyLogEvent(DailyLogEvent::GET_LISTS, std::nullopt, firstPage()));
}

void DailyLogListMediator::readBack() { model_.getLocalLists(classIdOf(injector())); }

void DailyLogListMediator::onRegister()
{
    DailyLogList* list = panel();
    DailyLogModel* model = &model_;
    // The list is given a way to reach the model's lists, not a copy, so it looks at what the
    // model holds at that moment.
    list->setHeldList([model] { return &model->lists; });
    const TeacherPtr me = injector().get<TeacherModel>().teacher;
    list->setTeacherId(me ? me->id : 0);
    // The chosen day is kept in the model, so coming back from the composer shows the same day;
    // today is used only when none was chosen yet.
    if (!model_.currentSelectedDate)
        model_.currentSelectedDate = QDate::currentDate();
    list->setCurrentSelectedDate(*model_.currentSelectedDate);

    // A failed request is followed by the same local read as a successful one, so the user still
    // gets what is stored and the spinner still ends.
    for (const QString& type : {DailyLogEvent::GET_LISTS_DONE, DailyLogEvent::GET_LISTS_FAILED,
                                DailyLogEvent::GET_LISTS_UPDATE_DONE, DailyLogEvent::GET_LISTS_UPDATE_FAILED})
        bus().listen<DailyLogEvent>(type, this, [this](const DailyLogEvent&) { readBack(); });
    bus().listen<DailyLogEvent>(DailyLogEvent::GET_LOCAL_LISTS_DONE, this, [this](const DailyLogEvent& e) { onListRead(e); });
    bus().listen<DailyLogEvent>(DailyLogEvent::DELETE_LOG_DONE, this, [this](const DailyLogEvent&) { readBack(); });
    bus().listen<DailyLogEvent>(DailyLogEvent::DELETE_LOG_FAILED, this, [this](const DailyLogEvent& e) {
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });

    EventDispatcher& on = viewEvents();
    // The list raises GET_LISTS on itself when it needs another page; the same event is sent on to
    // the bus with its offset and limit untouched.
    on.listen<DailyLogEvent>(DailyLogEvent::GET_LISTS, this, [this](const DailyLogEvent& e) {
        screen()->showSpinner();
        dispatch(e);
    });
    on.listen<DailyLogEvent>(DailyLogEvent::GET_PREVIOUS_RECORD, this, [this](const DailyLogEvent& e) { onStepDay(e); });
    on.listen<DailyLogEvent>(DailyLogEvent::GET_NEXT_RECORD, this, [this](const DailyLogEvent& e) { onStepDay(e); });
    on.listen<DailyLogEvent>(DailyLogEvent::NEW_LOG, this, [this](const DailyLogEvent& e) { onNewLog(e); });
    // The two flags of openLog are isUpdate and isEdit: a new update is true and false, editing
    // the log false and true, editing an update true and true.
    on.listen<DailyLogEvent>(DailyLogEvent::NEW_LOG_UPDATE, this, [this](const DailyLogEvent& e) { openLog(e, true, false); });
    on.listen<DailyLogEvent>(DailyLogEvent::EDIT_DAILY_LOG, this, [this](const DailyLogEvent& e) { openLog(e, false, true); });
    on.listen<DailyLogEvent>(DailyLogEvent::EDIT_DAILY_LOG_UPDATE, this,
                             [this](const DailyLogEvent& e) { openLog(e, true, true); });
    on.listen<DailyLogEvent>(DailyLogEvent::DELETE_LOG, this, [this](const DailyLogEvent& e) { onDeleteLog(e); });
    on.listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this,
                               [this](const AttachmentEvent& e) { openAttachment(bus(), e); });

    // The empty case has to be split off first, because the request for changes reads the first
    // log of the list.
    if (model_.lists.isEmpty()) {
        loadFirstPage();
    } else {
        // The newest posted log's time: what changed since comes back and merges into the rows.
        dispatch(DailyLogEvent(DailyLogEvent::GET_LISTS_UPDATE, std::nullopt,
                               {{QStringLiteral("lastUpdate"), model_.lists.first().lastUpdated}}));
    }
}

void DailyLogListMediator::onListRead(const DailyLogEvent&)
{
    screen()->removeSpinner();
    // Needed after every read, not just the first: a step of the date bar switches its buttons
    // off, and this call switches them on again.
    panel()->setCurrentSelectedDate(model_.currentSelectedDate.value_or(QDate::currentDate()));
    panel()->show(false, model_.totalList, -1);
}

void DailyLogListMediator::onStepDay(const DailyLogEvent& e)
{
    // The bar steps by calendar day, so a summer-time change neither skips nor repeats one.
    const QDate day = e.searchVars.value(QStringLiteral("date")).toDate();
    // The day is stored before the page is asked for, as GET_LISTS carries just offset and limit.
    // An invalid date keeps the former day, which is then loaded again.
    if (day.isValid())
        model_.currentSelectedDate = day;
    model_.clean();
    loadFirstPage();
}

void DailyLogListMediator::onNewLog(const DailyLogEvent&)
{
    // Numbers the new writings for as long as the program runs, and is static so that a newly made
    // mediator does not start over. The first log gets 1, since 0 means that a log has no writing
    // number.
    static std::atomic<quint32> writings{0};
    DailyLog log;
    // A new log starts with the teacher tagged and the current class chosen; whichever of the two
    // is missing leaves its list empty.
    if (const TeacherPtr me = injector().get<TeacherModel>().teacher)
        log.tagged = {me->id};
    if (const int classId = classIdOf(injector()))
        log.classes = {classId};
    log.writing = ++writings;
    model_.openAs(log);
    model_.currentUpdateIndex = 0;
    model_.isEdit = false;
    // Comes last, after the log, index and edit flag are in the model, since the screens that
    // follow read them from there.
    screen()->setSelectedState(DailyLogStates::LOG_TYPE_SELECTION);
}

// Opens the composer on an existing log. The event's id is the update's position and counts only
// when isUpdate is set; otherwise the index goes back to 0, so that one left from an earlier
// update is not reused.
void DailyLogListMediator::openLog(const DailyLogEvent& e, bool isUpdate, bool isEdit)
{
    if (!e.log)
        return;
    model_.openAs(*e.log);
    // isUpdate is set on the model's log, as the event's log is read-only. It decides whether
    // saving, deleting and attachments concern the update or the log.
    model_.editSelected([isUpdate](DailyLog& log) { log.isUpdate = isUpdate; });
    model_.currentUpdateIndex = isUpdate ? e.id : 0;
    model_.isEdit = isEdit;
    screen()->setSelectedState(DailyLogStates::MESSAGE);
}

void DailyLogListMediator::onDeleteLog(const DailyLogEvent& e)
{
    if (!e.log)
        return;
    model_.openAs(*e.log);
    // Deleting from a row means the whole log, so a flag that marks it as an update is cleared.
    // The later DELETE_LOG event carries no log, which is why the selection must be right before
    // the question is asked.
    model_.editSelected([](DailyLog& log) { log.isUpdate = false; });
    confirm_ = confirm(panel(), sys(msgkey::sys::Text36), [this] { dispatch(DailyLogEvent(DailyLogEvent::DELETE_LOG)); });
}

void DailyLogListMediator::onRemove()
{
    bus().removeListeners(this);
    // The question's answer calls back into this mediator, so it must not stay open once the
    // mediator goes.
    if (confirm_)
        confirm_->close();
}

// ---- DailyLogTypeSelectionMediator

DailyLogTypeSelectionMediator::DailyLogTypeSelectionMediator(DailyLogTypeSelection* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<DailyLogModel>())
{
}

DailyLogTypeSelection* DailyLogTypeSelectionMediator::panel() const { return view<DailyLogTypeSelection>(); }

void DailyLogTypeSelectionMediator::show()
{
    // The titles are filled into a copy, leaving the model's types as they were loaded.
    QList<DailyLogType> types = model_.logTypes.value_or(QList<DailyLogType>());
    for (DailyLogType& t : types)
        t.title = DailyLogLook::typeTitle(t.id);
    panel()->setLogTypes(types);
}

void DailyLogTypeSelectionMediator::onRegister()
{
    bus().listen<DailyLogEvent>(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_COMPLETE, this,
                                [this](const DailyLogEvent&) { show(); });
    bus().listen<DailyLogEvent>(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_FAILED, this, [this](const DailyLogEvent& e) {
        panel()->setLogTypes({});
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    viewEvents().listen<DailyLogEvent>(DailyLogEvent::LOG_TYPE_SELECTED, this, [this](const DailyLogEvent& e) {
        if (!e.logType)
            return;
        model_.editSelected([type = e.logType->id](DailyLog& log) {
            log.type = type;
            // Type 0 starts with a ready text, which replaces whatever content the log had; for
            // other types the content stays untouched.
            if (type == 0)
                log.content = AppConfig::ui(msgkey::ui::Label217);
        });
        screenOf(panel())->setSelectedState(DailyLogStates::MESSAGE);
    });
    // Asks only if the types were never loaded. A loaded but empty list counts as loaded and is
    // shown as it is.
    if (model_.logTypes)
        show();
    else
        dispatch(DailyLogEvent(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS));
}

void DailyLogTypeSelectionMediator::onRemove() { bus().removeListeners(this); }

// ---- DailyLogMessageMediator

DailyLogMessageMediator::DailyLogMessageMediator(DailyLogMessage* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<DailyLogModel>())
{
}

DailyLogMessage* DailyLogMessageMediator::panel() const { return view<DailyLogMessage>(); }

void DailyLogMessageMediator::onRegister()
{
    // The composer is filled from the model each time it registers, so what was typed survives a
    // visit to another screen only if it was stored there first.
    DailyLogMessage* c = panel();
    c->setDcodeId(dcodeOf(injector()));
    c->setCurrentUpdateIndex(model_.currentUpdateIndex);
    c->setEdit(model_.isEdit);
    c->setDailyLog(model_.selectedLog);

    EventDispatcher& on = viewEvents();
    on.listen<DailyLogEvent>(DailyLogEvent::TAG, this, [this](const DailyLogEvent& e) { onTag(e); });
    on.listen<DailyLogEvent>(DailyLogEvent::SAVE_LOG, this,
                             [this](const DailyLogEvent& e) { saveOrDate(injector(), screenOf(panel()), e); });
    on.listen<DailyLogEvent>(DailyLogEvent::DELETE_LOG, this, [this](const DailyLogEvent& e) { onDeleteLog(e); });
    on.listen<AttachmentEvent>(AttachmentEvent::SELECT_ATTACHMENT, this,
                               [this](const AttachmentEvent& e) { onSelectAttachment(e); });
    on.listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this,
                               [this](const AttachmentEvent& e) { openAttachment(bus(), e); });
    on.listen<AttachmentEvent>(AttachmentEvent::DELETE_LOG_ATTACHMENT, this,
                               [this](const AttachmentEvent& e) { onDeleteAttachment(e); });
    bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_LOG_ATTACHMENT_DONE, this,
                                  [this](const AttachmentEvent& e) { onAttachmentDeleted(e); });
    bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_LOG_ATTACHMENT_FAILED, this,
                                  [this](const AttachmentEvent& e) { onAttachmentDeleteFailed(e); });
    bus().listen<DailyLogEvent>(DailyLogEvent::DELETE_LOG_DONE, this,
                                [this](const DailyLogEvent&) { screenOf(panel())->setSelectedState(DailyLogStates::LIST); });
    bus().listen<DailyLogEvent>(DailyLogEvent::DELETE_LOG_FAILED, this, [this](const DailyLogEvent& e) {
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
}

void DailyLogMessageMediator::onTag(const DailyLogEvent& e)
{
    // Takes over what the composer holds now; without this the tag screen would work on the log as
    // it was when the composer opened.
    if (e.log)
        model_.openAs(*e.log);
    screenOf(panel())->setSelectedState(DailyLogStates::TAG);
}

void DailyLogMessageMediator::onDeleteLog(const DailyLogEvent&)
{
    // Read from the panel, not the model, so that the latest typing and the update flag on the
    // screen are what counts.
    const DailyLog& log = panel()->dailyLog();
    const int index = model_.currentUpdateIndex;
    const bool update = log.isUpdate && index >= 0 && index < log.updates.size();
    // For an update its own id decides, not the log's: a new update with id 0 under a stored log
    // 12 counts as never saved, and the log itself is not deleted.
    const int stored = update ? log.updates.at(index).id : log.id;
    if (stored <= 0) {
        // Never saved: nothing to ask the server; the writing (and an empty update) goes.
        model_.close();
        screenOf(panel())->setSelectedState(DailyLogStates::LIST);
        return;
    }
    // Unlike deletion from the list, isUpdate is kept here, so the selection still says whether
    // the update or the log is meant.
    model_.openAs(log);
    confirm_ = confirm(panel(), sys(msgkey::sys::Text36), [this] { dispatch(DailyLogEvent(DailyLogEvent::DELETE_LOG)); });
}

void DailyLogMessageMediator::onSelectAttachment(const AttachmentEvent& e)
{
    e.stopPropagation();
    // Counts the rows in the composer's container before anything is chosen; if no more may be
    // attached, no request goes out.
    if (ComposerSupport::mayAttach(*panel()->attachmentsContainer(), ComposerSupport::LimitCount::EveryRow, bus()))
        dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
}

void DailyLogMessageMediator::onDeleteAttachment(const AttachmentEvent& e)
{
    e.stopPropagation();
    // Sent on as a new event on the bus. Its result comes back as DELETE_LOG_ATTACHMENT_DONE or
    // DELETE_LOG_ATTACHMENT_FAILED, handled below.
    dispatch(AttachmentEvent(AttachmentEvent::DELETE_LOG_ATTACHMENT, e.attachment));
}

void DailyLogMessageMediator::onAttachmentDeleted(const AttachmentEvent& e)
{
    if (!e.attachment)
        return;
    panel()->attachmentsContainer()->deletionDone(e.attachment->id);
    panel()->removeAttachment(e.attachment->id);
    // The model's log holds the attachment as well and must lose it too, or it would return when a
    // screen is next filled from the model. The index picks the list of the update being written;
    // if it fits no update, the log's own list is used.
    model_.editSelected([index = model_.currentUpdateIndex, id = e.attachment->id](DailyLog& log) {
        AttachmentList& list =
            log.isUpdate && index >= 0 && index < log.updates.size() ? log.updates[index].attachments : log.attachments;
        list.removeIf([id](const Attachment& a) { return a.id == id; });
    });
}

void DailyLogMessageMediator::onAttachmentDeleteFailed(const AttachmentEvent& e)
{
    // Still on the server: its row comes back, with the failure text.
    panel()->attachmentsContainer()->deletionFailed(e.mediaId, sys(msgkey::sys::Text27));
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, sys(msgkey::sys::Text27)));
}

void DailyLogMessageMediator::onRemove()
{
    bus().removeListeners(this);
    if (confirm_)
        confirm_->close();
}

// ---- DailyLogTagSelectionMediator

DailyLogTagSelectionMediator::DailyLogTagSelectionMediator(DailyLogTagSelection* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<DailyLogModel>())
{
}

DailyLogTagSelection* DailyLogTagSelectionMediator::panel() const { return view<DailyLogTagSelection>(); }

void DailyLogTagSelectionMediator::refill() { fill(panel(), injector()); }

// Static and without a mediator of its own, so that DailyLogMediator can also call it when the
// class changes under a shown tag screen. Teachers not loaded yet are passed as an empty list.
void DailyLogTagSelectionMediator::fill(DailyLogTagSelection* panel, Injector& injector)
{
    TeacherModel& teachers = injector.get<TeacherModel>();
    ClassModel& classes = injector.get<ClassModel>();
    DailyLogModel& model = injector.get<DailyLogModel>();
    panel->fill(model.selectedLog, model.currentUpdateIndex, teachers.teacher, classes.selectedClass,
                teachers.teachers.value_or(QList<TeacherPtr>()), classes.classes);
}

void DailyLogTagSelectionMediator::onRegister()
{
    panel()->clearThumbnailLists();
    // One handler serves four events: the class events change classes, the tag events change
    // tagged. With 4 and 7 tagged, ADD_TAG 7 changes nothing and REMOVE_TAG 4 leaves 7.
    const auto edit = [this](const DailyLogEvent& e) {
        model_.editSelected([&e](DailyLog& log) {
            QList<int>& list =
                e.type() == DailyLogEvent::ADD_CLASS || e.type() == DailyLogEvent::REMOVE_CLASS ? log.classes : log.tagged;
            const bool add = e.type() == DailyLogEvent::ADD_TAG || e.type() == DailyLogEvent::ADD_CLASS;
            if (add && !list.contains(e.id))
                list.append(e.id);
            else if (!add)
                list.removeAll(e.id);
        });
        // Gives the changed log back to the panel, so the panel and the model do not drift apart.
        panel()->setDailyLog(model_.selectedLog);
    };
    EventDispatcher& on = viewEvents();
    for (const QString& type :
         {DailyLogEvent::ADD_TAG, DailyLogEvent::REMOVE_TAG, DailyLogEvent::ADD_CLASS, DailyLogEvent::REMOVE_CLASS})
        on.listen<DailyLogEvent>(type, this, edit);
    on.listen<ClassEvent>(ClassEvent::GET_STUDENT_LIST, this, [this](const ClassEvent& e) {
        e.stopPropagation();
        if (!e.teacherClass)
            return;
        // Children already loaded are shown at once. Otherwise the class id is noted in asked_,
        // once at most, and the request goes to the bus; the answer is picked up by the
        // STUDENT_LIST_LOADED listener.
        if (e.teacherClass->children) {
            panel()->showChildren(e.teacherClass);
            return;
        }
        if (!asked_.contains(e.teacherClass->id))
            asked_.append(e.teacherClass->id);
        dispatch(ClassEvent(ClassEvent::GET_STUDENT_LIST, e.teacherClass));
    });
    bus().listen<ClassEvent>(ClassEvent::STUDENT_LIST_LOADED, this, [this](const ClassEvent&) {
        // The event is not used to tell which class was loaded, so the classes are searched for
        // those that were asked for here and now have children. Lists loaded for another screen
        // are passed over.
        for (const TeacherClassPtr& c : injector().get<ClassModel>().classes)
            if (c && asked_.contains(c->id) && c->children) {
                // Taken off the list so that a later load of the same class does not open its
                // children again.
                asked_.removeAll(c->id);
                panel()->showChildren(c);
            }
    });
    // The class stays in asked_ after a failure, so its children are still shown if a later load
    // succeeds.
    bus().listen<ClassEvent>(ClassEvent::STUDENT_LIST_NOT_LOADED, this,
                             [this](const ClassEvent& e) { dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message)); });
    on.listen<DailyLogEvent>(DailyLogEvent::SAVE_LOG, this,
                             [this](const DailyLogEvent& e) { saveOrDate(injector(), screenOf(panel()), e); });
    bus().listen<DailyLogEvent>(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_COMPLETE, this,
                                [this](const DailyLogEvent&) { refill(); });
    bus().listen<DailyLogEvent>(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_FAILED, this, [this](const DailyLogEvent& e) {
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    // Without the teachers the panel is not filled yet; the COMPLETE listener above does it when
    // they arrive, so it has to be registered before the request.
    if (!injector().get<TeacherModel>().teachers)
        dispatch(DailyLogEvent(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS));
    else
        refill();
}

void DailyLogTagSelectionMediator::onRemove() { bus().removeListeners(this); }

// ---- DailyLogDateSelectionMediator

DailyLogDateSelectionMediator::DailyLogDateSelectionMediator(DailyLogDateSelection* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<DailyLogModel>())
{
}

DailyLogDateSelection* DailyLogDateSelectionMediator::panel() const { return view<DailyLogDateSelection>(); }

void DailyLogDateSelectionMediator::onRegister()
{
    panel()->setDailyLog(model_.selectedLog, model_.currentUpdateIndex);
    EventDispatcher& on = viewEvents();
    on.listen<DailyLogEvent>(DailyLogEvent::TAG, this, [this](const DailyLogEvent& e) {
        if (e.log)
            model_.openAs(*e.log);
        screenOf(panel())->setSelectedState(DailyLogStates::TAG);
    });
    // This is the last step of sending, so the log is queued whatever its publishOrDraft says;
    // going through saveOrDate would lead a log to be sent back to this screen.
    on.listen<DailyLogEvent>(DailyLogEvent::SAVE_LOG, this, [this](const DailyLogEvent& e) {
        if (!e.log)
            return;
        model_.openAs(*e.log);
        if (DailyLogQueue::queue(injector(), model_.selectedLog))
            screenOf(panel())->setSelectedState(DailyLogStates::LIST);
    });
    on.listen<AttachmentEvent>(AttachmentEvent::SELECT_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        e.stopPropagation();
        DailyLogView* screen = screenOf(panel());
        DailyLogMessage* composer = screen->composer();
        // The attachment rows belong to the composer, so the limit is checked there; if there is
        // no composer, the check is skipped.
        if (composer &&
            !ComposerSupport::mayAttach(*composer->attachmentsContainer(), ComposerSupport::LimitCount::EveryRow, bus()))
            return;
        // Saves the picked date before the composer opens, as the composer's mediator reads the
        // model.
        model_.openAs(panel()->dailyLog());
        screen->setSelectedState(DailyLogStates::MESSAGE);
        QPointer<DailyLogView> alive(screen);
        QTimer::singleShot(500, screen, [this, alive] {
            if (alive)
                injector().get<EventBus>().dispatch(AttachmentEvent(AttachmentEvent::SELECT_ATTACHMENT));
        });
    });
}

void DailyLogDateSelectionMediator::onRemove()
{
    // The day, time and box picked so far stay with the log (back to the composer, the tags).
    if (DailyLogDateSelection* p = panel()) {
        const DailyLog& picked = p->dailyLog();
        model_.editSelected([&picked](DailyLog& log) {
            // By now another log may be selected, so both writing number and id must agree before
            // anything is copied. Type, classes, tagged and the log's own content stay as the
            // model has them, which keeps edits made there from being overwritten by the panel's
            // older log.
            if (picked.writing == log.writing && picked.id == log.id) {
                log.datetime = picked.datetime;
                log.updates = picked.updates;
                log.notifyPrincipal = picked.notifyPrincipal;
            }
        });
    }
    bus().removeListeners(this);
}
