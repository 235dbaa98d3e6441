#include "routinecare/RoutineCareMediators.h"

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ProfileEvent.h"
#include "classes/TeacherModel.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/FileManager.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "modules/ComposerSupport.h"
#include "modules/ModuleInbox.h"
#include "platform/DeviceServices.h"
#include "platform/PictureSource.h"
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

#include <QBuffer>
#include <QImageReader>

namespace {
int classIdOf(Injector& in)
{
    const TeacherClassPtr cls = in.get<ClassModel>().selectedClass;
    return cls ? cls->id : 0;
}
}  // namespace

// ---- RoutineCareMediator

RoutineCareMediator::RoutineCareMediator(RoutineCareView* view, Injector& injector) : Mediator(view, injector) {}

void RoutineCareMediator::onRegister()
{
    viewEvents().listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this, [this](const ProfileEvent& e) { dispatch(e.clone()); });
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        auto* screen = view<RoutineCareView>();
        screen->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
        if (RoutineCareChildListsView* picker = screen->picker()) {
            picker->setChildren(std::nullopt);
            picker->manageOkButton(false);
        }
        if (screen->selectedState() != RoutineCareStates::LIST_STATE)
            screen->setSelectedState(RoutineCareStates::LIST_STATE);
        dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
    });
    RoutineCareModel& model = injector().get<RoutineCareModel>();
    view<RoutineCareView>()->setSelectedState(model.initialViewState);
}

void RoutineCareMediator::onRemove()
{
    bus().removeListeners(this);
    RoutineCareModel& model = injector().get<RoutineCareModel>();
    model.initialViewState = 0;
    model.selectedChildRecipients.reset();
}

// ---- RoutineCareManageMediator

RoutineCareManageMediator::RoutineCareManageMediator(RoutineCareManageView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<RoutineCareModel>())
{
}

RoutineCareManageView* RoutineCareManageMediator::panel() const { return view<RoutineCareManageView>(); }
RoutineCareView* RoutineCareManageMediator::screen() const { return static_cast<RoutineCareView*>(panel()->parentView()); }
bool RoutineCareManageMediator::oneChild() const { return model_.recipientIds().size() == 1; }

void RoutineCareManageMediator::onRegister()
{
    RoutineCareManageView* v = panel();
    auto& events = viewEvents();
    events.listen<RoutineCareEvent>(RoutineCareEvent::SUBMIT_ROUTINE, this, [this](const RoutineCareEvent& e) {
        if (e.routine)
            submit(*e.routine);
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::GET_PREVIOUS_RECORD, this, [this](const RoutineCareEvent& e) {
        stepDay(e.searchVars.value(QStringLiteral("date")).toDate());
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::GET_NEXT_RECORD, this, [this](const RoutineCareEvent& e) {
        stepDay(e.searchVars.value(QStringLiteral("date")).toDate());
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::CONFIRM_DELETE, this, [this](const RoutineCareEvent& e) {
        if (e.routine)
            confirmDelete(*e.routine);
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::CAPTURE_PHOTO, this, [this](const RoutineCareEvent&) { capture(); });
    events.listen<RoutineCareEvent>(RoutineCareEvent::VIEW_CAPTURED_PHOTO, this, [this](const RoutineCareEvent&) { viewCapture(); });
    events.listen<RoutineCareEvent>(RoutineCareEvent::READ, this, [this](const RoutineCareEvent& e) {
        if (e.routine)
            markRead(e.routine->id);
    });
    events.listen<RoutineCareEvent>(RoutineCareEvent::GET_LIST, this, [this](const RoutineCareEvent& e) {
        if (e.routine)
            openChildDay(*e.routine);
    });

    EventBus& b = bus();
    b.listen<RoutineCareEvent>(RoutineCareEvent::GET_LIST_COMPLETE, this, [this](const RoutineCareEvent&) {
        RoutineCareManageView* v = panel();
        if (oneChild()) {
            v->setRoutineCareItems(model_.routines);
        } else {
            v->setNotes(model_.notes);
            if (v->selectedItem() == MyConstants::ALL)
                v->showChildList(true);
        }
        screen()->removeSpinner();
    });
    b.listen<RoutineCareEvent>(RoutineCareEvent::GET_LIST_FAILED, this, [this](const RoutineCareEvent& e) {
        screen()->removeSpinner();
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
        if (oneChild())
            panel()->setRoutineCareItems(model_.routines);
    });
    b.listen<RoutineCareEvent>(RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE, this, [this](const RoutineCareEvent& e) {
        if (e.searchVars.value(QStringLiteral("jobId")).toULongLong() == saving_)
            saving_ = 0;
        RoutineCareManageView* v = panel();
        v->resetFormData();
        if (v->form() && !qobject_cast<RoutineCareNotesForm*>(v->form()))
            v->manageAddButton(true);
        v->setRoutineCareItems(model_.routines);
        screen()->removeSpinner();
    });
    b.listen<RoutineCareEvent>(RoutineCareEvent::SUBMIT_ROUTINE_FAILED, this, [this](const RoutineCareEvent& e) {
        if (e.searchVars.value(QStringLiteral("jobId")).toULongLong() == saving_)
            saving_ = 0;
        screen()->removeSpinner();
        panel()->manageAddButton(true);  // the form keeps what was entered
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    b.listen<RoutineCareEvent>(RoutineCareEvent::DELETE_ROUTINE_COMPLETE, this, [this](const RoutineCareEvent&) {
        toDelete_.reset();
        panel()->setRoutineCareItems(model_.routines);
        screen()->removeSpinner();
    });
    b.listen<RoutineCareEvent>(RoutineCareEvent::DELETE_ROUTINE_FAILED, this, [this](const RoutineCareEvent& e) {
        toDelete_.reset();
        screen()->removeSpinner();
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });

    // Opening.
    v->setSelectedChildren(model_.selectedChildRecipients.value_or(ChildList()));
    v->setCategoryItems({MyConstants::NOTES, MyConstants::FEEDING, MyConstants::NAPPING, MyConstants::DIAPERING});
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    v->setUserId(teacher ? teacher->id : 0);
    const QDate today = Clock::now().date();
    model_.currentSelectedDate = today;
    v->setCurrentSelectedDate(today);
    v->setSelectedItem(MyConstants::ALL);
    if (oneChild()) {
        if (model_.routines)
            v->setRoutineCareItems(model_.routines);
        else
            loadDay();
    } else {
        // The panel outlives a visit: what it shows for several children starts from the
        // model's list (none after the picker), never from the last child's day.
        v->setRoutineCareItems(model_.routines);
        v->showChildList(false);
        loadNotes();
    }
}

void RoutineCareManageMediator::onRemove()
{
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
    if (RoutineCareManageView* v = panel())
        v->showChildList(false);
}

void RoutineCareManageMediator::loadDay()
{
    screen()->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
    panel()->clearLists();
    model_.routines.reset();
    dispatch(RoutineCareEvent(RoutineCareEvent::GET_LIST));
}

void RoutineCareManageMediator::loadNotes()
{
    screen()->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
    panel()->clearLists();
    dispatch(RoutineCareEvent(RoutineCareEvent::GET_NOTES));
}

void RoutineCareManageMediator::stepDay(const QDate& day)
{
    if (!day.isValid() || !oneChild())
        return;
    panel()->manageAddButton(false);
    model_.currentSelectedDate = day;
    panel()->setCurrentSelectedDate(day);
    loadDay();
}

void RoutineCareManageMediator::submit(const Routine& record)
{
    // One save at a time from this screen: a second tap would send the same record twice.
    if (saving_)
        return;
    const QList<int> children = model_.recipientIds();
    if (children.isEmpty())
        return;
    panel()->manageAddButton(false);
    screen()->showSpinner(AppConfig::sys(QStringLiteral("Text28")));
    const TeacherPtr teacher = injector().get<TeacherModel>().teacher;
    const BackgroundProcessPtr job = RoutineCareJob::make(record, children, classIdOf(injector()),
                                                          teacher && teacher->centre ? teacher->centre->dcodeId : QString());
    saving_ = job->id();
    ComposerSupport::queueJob(injector().get<BackgroundProcessModel>(), bus(), job);
}

void RoutineCareManageMediator::confirmDelete(const Routine& record)
{
    toDelete_ = record;
    auto* popup = new MessagePopUp(MessagePopUpType::OK_CLOSE);
    popup->setMessage(AppConfig::sys(QStringLiteral("Text36")));
    QPointer<RoutineCareManageMediator> self(this);
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup, [self](const MessagePopUpEvent&) {
        if (!self || !self->toDelete_)
            return;
        self->screen()->showSpinner(AppConfig::sys(QStringLiteral("Text28")));
        self->dispatch(RoutineCareEvent(RoutineCareEvent::DELETE_ROUTINE, *self->toDelete_));
    });
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::CLOSE, popup, [self](const MessagePopUpEvent&) {
        if (self)
            self->toDelete_.reset();
    });
    popup->open(screen(), true);
}

void RoutineCareManageMediator::capture()
{
    PictureSource* camera = DeviceServices::get<PictureSource>();
    if (!camera || !camera->hasCamera())
        return;
    QPointer<RoutineCareManageMediator> self(this);
    const auto take = [self, camera] {
        if (!self)
            return;
        camera->takePicture(self, [self](std::optional<QImage> picture) {
            if (!self || !picture || picture->isNull())
                return;
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            picture->save(&buffer, "JPG");
            const QString name = QStringLiteral("photoCapture_") + QString::number(Clock::currentMSecsSinceEpoch()) +
                                 QStringLiteral(".jpg");
            const FileResult saved = FileManager::saveCapturedPhoto(name, jpeg);
            if (!saved) {
                LogManager::log(QStringLiteral("routine care: a capture could not be written: ") + LogManager::shorten(saved.error));
                return;
            }
            self->capture_ = saved.path;
            self->captured_ = QPixmap();
            self->panel()->setImageFile(saved.path);
        });
    };
    if (camera->cameraPermissionGranted())
        return take();
    camera->requestCameraPermission([take](bool granted) {
        if (granted)
            take();
    });
}

void RoutineCareManageMediator::viewCapture()
{
    RoutineCareFeedingForm* form = panel()->feedingForm();
    const QString file = form ? form->imageFile() : QString();
    if (file.isEmpty())
        return;
    if (file != capture_ || captured_.isNull()) {
        QImageReader reader(file);
        const QImage image = reader.read();
        if (image.isNull())
            return;
        capture_ = file;
        captured_ = QPixmap::fromImage(image);
    }
    dispatch(ProfileEvent::viewFullPhoto(captured_, false, 0).clone());
}

void RoutineCareManageMediator::markRead(int id)
{
    if (marking_) {
        waiting_.enqueue(id);
        return;
    }
    marking_ = true;
    const int classId = classIdOf(injector());
    ModuleInbox::markAsRead(InboxType::ROUTINE_CARE, id, classId);
    model_.dropUnread(id);
    QPointer<RoutineCareManageMediator> self(this);
    ModuleInbox::countUnread(InboxType::ROUTINE_CARE, classId, this, [self](std::optional<int> count) {
        if (!self)
            return;
        self->marking_ = false;
        if (count) {
            self->model_.inboxUnread = *count;
            self->injector().get<InboxModel>().updateUnreadInbox(InboxType::ROUTINE_CARE, *count);
        }
        if (!self->waiting_.isEmpty())
            self->markRead(self->waiting_.dequeue());
    });
}

void RoutineCareManageMediator::openChildDay(const Routine& note)
{
    const TeacherClassPtr cls = injector().get<ClassModel>().selectedClass;
    ChildPtr child;
    if (cls && cls->children)
        for (const ChildPtr& c : *cls->children)
            if (c && c->id == note.childId)
                child = c;
    // A child no longer in the roster: nothing to open.
    if (!child)
        return;
    RoutineCareManageView* v = panel();
    model_.selectedChildRecipients = ChildList{child};
    v->setSelectedChildren(*model_.selectedChildRecipients);
    v->setSelectedItem(MyConstants::NOTES);
    v->resetFormData();
    v->showChildList(false);
    screen()->showSpinner(AppConfig::sys(QStringLiteral("Text9")));
    model_.routines = QList<Routine>();
    dispatch(RoutineCareEvent(RoutineCareEvent::GET_LIST));
}
