/*
 * Drives the screen from its first list to a notice marked read. The screen's mediator reacts to a
 * class switch, the list's mediator fills the rows and hands a tapped notice to NoticeOpening, and
 * that object carries the notice through loading, preview and marking. They share
 * NoticeboardModel, which holds the filter and the open notice. An opening is a child of the
 * screen and deletes itself at its end.
 */
#include "noticeboard/NoticeboardMediators.h"

#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/util/LogManager.h"
#include "inbox/DataEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "modules/ModuleInbox.h"
#include "modules/ModuleLoad.h"
#include "noticeboard/NoticeboardModel.h"
#include "noticeboard/NoticeboardView.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

NoticeboardMediator::NoticeboardMediator(NoticeboardView* view, Injector& injector) : Mediator(view, injector) {}

void NoticeboardMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        auto* screen = view<NoticeboardView>();
        NoticeOpening::cancel(*screen);  // it belongs to the class left
        if (NoticeList* list = screen->noticeList())
            list->restart();
        // One of the two branches starts the load: a change to LIST brings a new list mediator
        // that asks by itself, while a screen already on LIST gets none, so the load is dispatched
        // here.
        if (screen->selectedState() != NoticeboardStates::LIST)
            screen->setSelectedState(NoticeboardStates::LIST);  // its mediator finds no held board and asks
        else {
            screen->showSpinner();
            dispatch(NoticeboardEvent(NoticeboardEvent::GET_LIST));
        }
    });
    view<NoticeboardView>()->setSelectedState(NoticeboardStates::LIST);
}

void NoticeboardMediator::onRemove() { bus().removeListeners(this); }

// ---- NoticeListMediator

NoticeListMediator::NoticeListMediator(NoticeList* view, Injector& injector) : ModuleListMediator(view, injector) {}

NoticeList* NoticeListMediator::panel() const { return view<NoticeList>(); }

// Picks a filter only when none is set, so a later filling keeps the user's choice. With
// categories 2 and 4 held, the first name is the word for all and the filter becomes "0"; with
// only category 3 held it becomes "3". The names go to the panel before setFilter, which builds
// the strip from them.
void NoticeListMediator::applyFilter()
{
    const QStringList names = model_.filterAvailableCategories();
    panel()->initHeaderSelection(names);
    if (!model_.filter)
        model_.filter = QString::number(names.isEmpty() ? 0 : Noticeboard::getCategoryIdByName(names.constFirst()));
    panel()->setFilter(*model_.filter);
}

void NoticeListMediator::onRegister()
{
    NoticeList* list = panel();
    NoticeboardModel* model = &model_;
    // The panel reads the model's own list through this pointer, not a copy, so it sees each merge
    // and sort.
    list->setHeldList([model] { return &model->list.items; });
    Flow::Setup setup;
    setup.make = [](const QString& type, const QVariantMap& vars) { return NoticeboardEvent(type, std::nullopt, vars); };
    setup.beforeFill = [this] { applyFilter(); };
    setup.current = Flow::ofSelectedClass(injector());
    startFlow(*list, std::move(setup));

    viewEvents().listen<NoticeboardEvent>(NoticeboardEvent::FILTER_LIST, this, [this](const NoticeboardEvent&) {
        // The panel has already taken the new category; the model's copy makes it outlast this
        // panel.
        model_.filter = panel()->filter();
        panel()->clearRows();
        flow_->fill(false);
    });
    viewEvents().listen<NoticeboardEvent>(NoticeboardEvent::OPEN, this, [this](const NoticeboardEvent& e) {
        if (e.notice)
            NoticeOpening::open(injector(), *static_cast<NoticeboardView*>(panel()->parentView()), *e.notice);
    });
    // Comes last, since the flow may fill or load at once and needs the setup and listeners in
    // place.
    flow_->open();
}

// ---- NoticeOpening

void NoticeOpening::open(Injector& injector, NoticeboardView& screen, const Noticeboard& notice)
{
    cancel(screen);
    (new NoticeOpening(injector, screen, notice))->start();
}

void NoticeOpening::cancel(NoticeboardView& screen)
{
    // The spinner goes down only if an opening was found, so a list load's own spinner is left
    // alone. Deleting an opening also deletes its loader and drops its queued calls.
    const auto openings = screen.findChildren<NoticeOpening*>(Qt::FindDirectChildrenOnly);
    if (openings.isEmpty())
        return;
    qDeleteAll(openings);
    screen.removeSpinner();
}

NoticeOpening::NoticeOpening(Injector& injector, NoticeboardView& screen, const Noticeboard& notice)
    : QObject(&screen), injector_(injector), screen_(&screen), notice_(notice)
{
}

void NoticeOpening::start()
{
    // Made the open notice before anything can fail or finish, because markAsRead later takes its
    // id from the model's selected notice.
    injector_.get<NoticeboardModel>().openAs(notice_);
    if (notice_.url.isEmpty()) {
        fail(msgkey::sys::Text63);
        return;
    }
    screen_->showSpinner(AppConfig::sys(msgkey::sys::Text62));
    loader_ = new FileLoader(this);
    loader_->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this](const FileEvent& e) {
        const QString path = e.data.toString();
        // Queued, because show() and fail() can end this object, and the loader with it, while the
        // loader is still dispatching. The path is copied since the event is gone by then.
        QMetaObject::invokeMethod(
            this, [this, path] { show(path); }, Qt::QueuedConnection);
    });
    loader_->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this](const FileEvent& e) {
        LogManager::log(QStringLiteral("Noticeboard: the PDF did not load: ") + LogManager::shorten(e.errorMsg));
        QMetaObject::invokeMethod(
            this, [this] { fail(msgkey::sys::Text63); }, Qt::QueuedConnection);
    });
    loader_->load(notice_.url);
}

void NoticeOpening::show(const QString& path)
{
    if (!screen_)
        return;
    screen_->removeSpinner();
    screen_->setSelectedState(NoticeboardStates::PREVIEW);
    NoticePreview* preview = screen_->noticePreview();
    if (!preview) {
        fail(msgkey::sys::Text60);
        return;
    }
    // The preview may answer after this opening was deleted, hence the guarded pointer instead of
    // a plain this.
    preview->open(path, [self = QPointer<NoticeOpening>(this)](bool opened) {
        if (!self)
            return;  // cancelled meanwhile
        if (opened)
            self->markRead();
        else
            self->fail(msgkey::sys::Text60);
    });
}

void NoticeOpening::markRead()
{
    NoticeboardModel& model = injector_.get<NoticeboardModel>();
    const int classId = ModuleLoad::selectedClassId(injector_);
    if (Noticeboard* held = model.list.find(notice_.id))
        held->isNew = false;
    model.editOpen(notice_.id, [](Noticeboard& open) { open.isNew = false; });
    if (screen_)
        if (NoticeList* list = screen_->noticeList())
            list->markRowRead(notice_.id);
    // notice_ is the copy taken at the tap, so isNew still tells the state before the edits above;
    // a notice already read causes no write. The callback captures the inbox model and not this,
    // which deleteLater may end before the transaction does.
    if (notice_.isNew) {
        InboxModel* inbox = &injector_.get<InboxModel>();
        model.markAsRead(classId, [inbox](std::optional<int> n) {
            if (n)
                inbox->updateUnreadInbox(InboxType::NOTICE_BOARD, *n);
        });
    }
    deleteLater();
}

// Ends the opening from any step: only a screen already on PREVIEW goes back to the list, and the
// message is sent even if the screen is gone.
void NoticeOpening::fail(SysKey textKey)
{
    if (screen_) {
        screen_->removeSpinner();
        if (screen_->selectedState() == NoticeboardStates::PREVIEW)
            screen_->setSelectedState(NoticeboardStates::LIST);
    }
    injector_.get<EventBus>().dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, AppConfig::sys(textKey)));
    deleteLater();
}
