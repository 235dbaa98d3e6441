/*
 * Connects the gallery's panels to the shared GalleryModel, the uploads and the application bus,
 * with one mediator for the whole screen and one each for list, details and edit. User actions
 * arrive on a panel's own dispatcher, become requests on the bus, and the results come back on the
 * bus to update model and panel. The mediators hand over through the model: the opened item, its
 * sequence and the ids to delete are set before the screen switches state. A switch can remove the
 * mediator that asked for it, so it comes last or is followed only by locals.
 */
#include "gallery/GalleryMediators.h"

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "framework/EventBus.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryDetails.h"
#include "gallery/GalleryEdit.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryList.h"
#include "gallery/GalleryModel.h"
#include "gallery/GalleryPopups.h"
#include "gallery/GalleryUploads.h"
#include "gallery/GalleryView.h"
#include "inbox/DataEvent.h"
#include "picking/AttachmentPicker.h"
#include "view/ui/custom/list/GroupedGrid.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"

#include <QCheckBox>
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QDateTime>

#include <algorithm>

namespace {
QString sys(SysKey key) { return AppConfig::sys(key); }

// Empty when no teacher is set or the teacher has no centre.
QString dcodeIdOf(Injector& injector)
{
    const TeacherModel& t = injector.get<TeacherModel>();
    return t.teacher && t.teacher->centre ? t.teacher->centre->dcodeId : QString();
}

// Uploads go only to the current month: an older month's list (a notification's) is read only.
bool isCurrentMonth(const std::optional<QDateTime>& month)
{
    // Compared as year and month, so "202001" matches every day of January 2020; an unset month
    // gives an empty text, which matches no month.
    const QString shown = month ? month->toString(QStringLiteral("yyyyMM")) : QString();
    return shown == QDateTime::currentDateTime().toString(QStringLiteral("yyyyMM"));
}

// 0 when no teacher is set; markReadOnly() then locks each item that has an owner.
int teacherIdOf(Injector& injector)
{
    const TeacherModel& t = injector.get<TeacherModel>();
    return t.teacher ? t.teacher->id : 0;
}

int roleIdOf(Injector& injector)
{
    const TeacherModel& t = injector.get<TeacherModel>();
    return t.teacher ? t.teacher->roleId : 0;
}

int classIdOf(Injector& injector)
{
    const ClassModel& c = injector.get<ClassModel>();
    return c.selectedClass ? c.selectedClass->id : 0;
}

// The cast is unchecked, so a panel passed here must have a GalleryView as its parent view.
GalleryView* viewOf(ViewPanel* panel) { return static_cast<GalleryView*>(panel->parentView()); }
}  // namespace

// ---- GalleryMediator

GalleryMediator::GalleryMediator(GalleryView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<GalleryModel>())
{
}

GalleryView* GalleryMediator::screen() const { return view<GalleryView>(); }

DeleteMediaPopup* GalleryMediator::askDelete(QWidget* over, std::function<void()> ok, std::function<void()> cancelled)
{
    auto* popup = new DeleteMediaPopup;
    // Both handlers share this flag because closing is signalled for an answered question too; it
    // lets `cancelled` run only when OK was not pressed. The callbacks hold the calling mediator,
    // which is why each caller closes its popup in onRemove().
    auto answered = std::make_shared<bool>(false);
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup, [ok, answered](const MessagePopUpEvent&) {
        *answered = true;
        ok();
    });
    QObject::connect(popup, &PopUpBase::closed, popup, [cancelled, answered] {
        if (!*answered)
            cancelled();
    });
    popup->open(over->window(), true);
    return popup;
}

void GalleryMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        // A refresh returns to the current month, also from an older month's list; this comes
        // first, since the new page request is dated with it.
        model_.selectedMonthYear = QDateTime::currentDateTime();
        if (GalleryList* list = screen()->galleryList())
            list->restart();
        if (screen()->selectedState() != GalleryStates::LIST) {
            screen()->setSelectedState(GalleryStates::LIST);  // its mediator finds no held list and asks
            return;
        }
        if (GalleryList* list = screen()->galleryList()) {
            list->setMode(GalleryList::BROWSE_MODE);
            screen()->showSpinner();
            list->showMedia({}, 0);
            // Sent on the list's own dispatcher, where GalleryListMediator adds class, month and
            // limit through askPage(). On the bus the same event type is the finished request, and
            // this one has only an offset.
            EventDispatcher::of(list)->dispatch(
                GalleryEvent(GalleryEvent::GET_LIST, std::nullopt, {{QStringLiteral("offset"), 0}}));
        }
    });
    // A month set before the screen opened is kept. It must be in place before the LIST state is
    // chosen, because the list's mediator reads it as it registers.
    if (!model_.selectedMonthYear)
        model_.selectedMonthYear = QDateTime::currentDateTime();
    screen()->setSelectedState(GalleryStates::LIST);
}

void GalleryMediator::onRemove() { bus().removeListeners(this); }

// ---- GalleryListMediator

GalleryListMediator::GalleryListMediator(GalleryList* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<GalleryModel>())
{
}

GalleryList* GalleryListMediator::panel() const { return view<GalleryList>(); }

GalleryView* GalleryListMediator::screen() const { return viewOf(panel()); }

void GalleryListMediator::markReadOnly(QList<Media>& items, int teacherId)
{
    // An item without an owner (teacherId 0) stays editable. For teacher 9, an item of teacher 7
    // becomes read only and one of teacher 9 does not.
    for (Media& m : items)
        m.readOnly = m.teacherId != 0 && m.teacherId != teacherId;
}

void GalleryListMediator::askPage(int offset)
{
    if (!model_.selectedMonthYear)
        model_.selectedMonthYear = QDateTime::currentDateTime();
    // classSelected and selectedDate are not form fields: they travel with the request so that
    // GetGalleryOf::keeps() can tell, when the reply comes, whether this class and month are still
    // shown. The empty from and to are sent as "null".
    const QVariantMap vars{{QStringLiteral("offset"), offset},
                           {QStringLiteral("limit"), GalleryList::PAGE},
                           {QStringLiteral("from"), QString()},
                           {QStringLiteral("to"), QString()},
                           {QStringLiteral("classSelected"), classIdOf(injector())},
                           {QStringLiteral("selectedDate"), *model_.selectedMonthYear}};
    dispatch(GalleryEvent(GalleryEvent::GET_LIST, std::nullopt, vars));
}

// Puts the model's list on the panel after renewing the values the model's items carry for
// display: the read-only mark and a running number from 1.
void GalleryListMediator::show()
{
    markReadOnly(model_.galleryList, teacherIdOf(injector()));
    for (int i = 0; i < model_.galleryList.size(); ++i)
        model_.galleryList[i].no = i + 1;
    // totalList is the server's count and does not include items still uploading, so those are
    // added: 40 on the server and 2 pending show as 42.
    panel()->showMedia(model_.galleryList, model_.totalList + pendingCount(model_.galleryList));
    refreshBrowse();
}

// Can be null, when no upload link is registered or the link holds no uploads, so every caller
// tests the result.
GalleryUploads* GalleryListMediator::uploads()
{
    Injector& in = injector();
    return in.has<GalleryUploadLink>() ? in.get<GalleryUploadLink>().uploads.data() : nullptr;
}

void GalleryListMediator::refreshBrowse() { panel()->setBrowseEnabled(uploads() && isCurrentMonth(model_.selectedMonthYear)); }

void GalleryListMediator::browse()
{
    // Tested again although the button follows the same rule: the button is set only when
    // refreshBrowse() runs, and the month or the uploads may have changed since.
    if (!uploads() || !isCurrentMonth(model_.selectedMonthYear))
        return;
    if (tags_)
        tags_->close();
    picker_->browseMedia(AppConfig::ui(msgkey::ui::Label156), [this](const QStringList& files) { addPicked(files); });
}

// Hands the picked files to the uploads and reports the outcome. Wrong types, oversized files and
// a failure to queue are told separately, so one pick can raise more than one message.
void GalleryListMediator::addPicked(const QStringList& files)
{
    GalleryUploads* to = uploads();
    if (!to)
        return;
    screen()->showSpinner(sys(msgkey::sys::Text28));
    const TeacherModel& teachers = injector().get<TeacherModel>();
    // Class, category and month are fixed as they are now, so files still being prepared go where
    // they were picked for even if the selection changes meanwhile.
    GalleryUploads::Target target;
    target.classId = classIdOf(injector());
    target.categoryId = model_.selectedCategoryId;
    target.month = model_.selectedMonthYear.value_or(QDateTime::currentDateTime());
    target.dcodeId = dcodeIdOf(injector());
    target.teacherId = teachers.teacher ? teachers.teacher->id : 0;
    QPointer<GalleryListMediator> self(this);
    QPointer<GalleryView> view(screen());
    // The answer may come after the list was left. The spinner belongs to the screen, which can
    // outlive this mediator, so it is removed on the view's own guard; members are touched only
    // once `self` is known to be alive.
    to->addFiles(files, target, [self, this, view](const GalleryUploads::Picked& picked) {
        if (view)
            view->removeSpinner();
        if (!self)
            return;
        if (picked.wrongType > 0)
            dispatch(MessagePopUpEvent(MessagePopUpEvent::ERROR, sys(msgkey::sys::Text50)));
        if (picked.tooLarge > 0)
            dispatch(MessagePopUpEvent(MessagePopUpEvent::ERROR, sys(msgkey::sys::Text66)));
        if (picked.added.isEmpty())
            return;
        if (!picked.queued) {
            // Not stored, so not sent: the pending items go again rather than wait for ever.
            for (const Media& m : picked.added)
                model_.list.remove(m.id);
            dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, sys(msgkey::sys::Text29)));
            return;
        }
        showPending();
    });
}

// Counts the items that are still local, the ones the server's total leaves out.
int GalleryListMediator::pendingCount(const QList<Media>& items)
{
    return int(std::count_if(items.begin(), items.end(), [](const Media& m) { return m.isLocal(); }));
}

// Unlike show(), this rebuilds the grid and scrolls up, for when items have been added or taken
// out and updating the cells in place is not enough.
void GalleryListMediator::showPending()
{
    // The grid made again in list order, the pending items in front.
    markReadOnly(model_.galleryList, teacherIdOf(injector()));
    for (int i = 0; i < model_.galleryList.size(); ++i)
        model_.galleryList[i].no = i + 1;
    panel()->reloadMedia(model_.galleryList, model_.totalList + pendingCount(model_.galleryList));
    panel()->scrollToTop();
}

void GalleryListMediator::askRetry(const Media& item)
{
    // One question at a time: while one is open, a tap on another failed item does nothing.
    if (retry_ || !uploads())
        return;
    auto* popup = new ConfirmationPopup(true);
    popup->setMessage(sys(msgkey::sys::Text16));
    // Only the id is kept, since the item belongs to the event and the handlers run after the
    // event is over.
    const int id = item.id;
    // Tells Retry from every other close, as in askDelete(); without it the close that follows
    // Retry would drop the item just sent again.
    auto answered = std::make_shared<bool>(false);
    // The answer is the uploads' (they live with the main screen), not this list's: the
    // question may close as the list leaves (the back key presses the screen's back button)
    // or after it left, and whatever screen shows then, Retry still retries and any other
    // close still drops.
    QPointer<GalleryUploads> to(uploads());
    QPointer<GalleryListMediator> self(this);
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup,
                                                          [self, to, id, answered](const MessagePopUpEvent&) {
                                                              *answered = true;
                                                              if (to)
                                                                  to->retry(id);
                                                              if (!self)
                                                                  return;
                                                              // The retried item is looked up afresh in the model,
                                                              // so its cell shows the state after retry() and not
                                                              // the one it had when the question opened.
                                                              for (const Media& m : self->model_.galleryList)
                                                                  if (m.id == id)
                                                                      self->panel()->updateItem(m);
                                                          });
    // Any other close drops the item: it leaves the job and the grid, and its row goes.
    connect(popup, &PopUpBase::closed, popup, [self, to, id, answered] {
        if (*answered || !to)
            return;
        to->drop(id);
        // During onRemove() the item is still dropped from the uploads, but the grid of a panel on
        // its way out is not rebuilt.
        if (self && !self->leaving_)
            self->showPending();
    });
    popup->open(panel()->window(), true);
    retry_ = popup;
}

// Mirrors the uploads' signals in the grid's cells. A cell shows either a percentage or the
// converting state, so each of the first two handlers clears the other's mark before setting its
// own. The connections end in onRemove(), while the uploads themselves go on.
void GalleryListMediator::followUploads()
{
    GalleryUploads* from = uploads();
    if (!from)
        return;
    connect(from, &GalleryUploads::itemProgress, this, [this](int id, int percent) {
        panel()->setConverting(id, false);
        panel()->setUploadProgress(id, percent);
    });
    connect(from, &GalleryUploads::itemRegistering, this, [this](int id) {
        panel()->setUploadProgress(id, -1);
        panel()->setConverting(id, true);
    });
    // `id` is the pending item's and finds the cell; registered.id is the server's and finds the
    // model's copy. If the model does not hold that item, the one from the signal is shown.
    connect(from, &GalleryUploads::itemRegistered, this, [this](int id, const Media& registered) {
        panel()->setConverting(id, false);
        panel()->setUploadProgress(id, -1);
        // The server's item in the pending one's cell, as the model's list now holds it.
        Media shown = registered;
        for (const Media& m : model_.galleryList)
            if (m.id == registered.id)
                shown = m;
        panel()->replaceItem(id, shown);
    });
    connect(from, &GalleryUploads::itemFoundRegistered, this, [this](int) { showPending(); });
    connect(from, &GalleryUploads::itemGivenUp, this, [this](int id) {
        for (const Media& m : model_.galleryList)
            if (m.id == id)
                panel()->updateItem(m);
        // The item's cell is first brought up to date from the model and then marked as failed.
        panel()->setFailed(id);
        refreshBrowse();
    });
}

// Shows the item's tags in a popup over the grid, replacing one already open. An item without tags
// opens nothing.
void GalleryListMediator::openTags(const Media& item)
{
    if (item.tags.isEmpty())
        return;
    if (tags_)
        tags_->close();
    // A copy, so names filled in from the roster do not reach the model's item. A tag with id 12
    // and no name takes the name of child 12; with no such child it stays nameless.
    QList<MediaTag> tags = item.tags;
    const ClassModel& classes = injector().get<ClassModel>();
    if (classes.selectedClass && classes.selectedClass->children)
        for (MediaTag& t : tags)
            if (t.name.isEmpty())
                for (const ChildPtr& c : *classes.selectedClass->children)
                    if (c->id == t.id)
                        t.name = c->name;
    auto* popup = new MediaSharedListPopup;
    popup->setValues(tags);
    popup->open(panel()->grid(), false);
    tags_ = popup;
}

// Listens before it asks, so that even an immediate reply finds its handler. View events carry
// what the user did; bus events carry results, and GET_LIST from the view becomes a complete
// request on the bus in askPage().
void GalleryListMediator::onRegister()
{
    GalleryList* list = panel();
    list->setCenterAdmin(roleIdOf(injector()) == 3);
    EventDispatcher& on = viewEvents();
    picker_ = new AttachmentPicker(this);
    followUploads();
    refreshBrowse();
    on.listen<GalleryEvent>(GalleryEvent::UPLOAD, this, [this](const GalleryEvent&) { browse(); });
    on.listen<GalleryEvent>(GalleryEvent::UPLOAD_RETRY, this, [this](const GalleryEvent& e) {
        if (e.selectedMedia)
            askRetry(*e.selectedMedia);
    });

    on.listen<GalleryEvent>(GalleryEvent::GET_LIST, this, [this](const GalleryEvent& e) { onGetList(e); });
    on.listen<GalleryEvent>(GalleryEvent::SELECT_MEDIA_GALLERY, this, [this](const GalleryEvent& e) { onSelectMedia(e); });
    on.listen<GalleryEvent>(GalleryEvent::SHOW_TAG_LIST, this, [this](const GalleryEvent& e) { onShowTagList(e); });
    on.listen<GalleryEvent>(GalleryEvent::DELETE_CONFIRM, this, [this](const GalleryEvent& e) { onDeleteConfirm(e); });

    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent& e) { onRosterLoaded(e); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent& e) { onRosterNotLoaded(e); });
    bus().listen<GalleryEvent>(GalleryEvent::GET_LIST_COMPLETE, this, [this](const GalleryEvent& e) { onListLoaded(e); });
    bus().listen<GalleryEvent>(GalleryEvent::GET_LIST_FAILED, this, [this](const GalleryEvent& e) { onListFailed(e); });
    bus().listen<GalleryEvent>(GalleryEvent::GET_LIST_UPDATE_COMPLETE, this, [this](const GalleryEvent&) { show(); });
    bus().listen<GalleryEvent>(GalleryEvent::DELETE_DONE, this, [this](const GalleryEvent& e) { onDeleted(e); });
    bus().listen<GalleryEvent>(GalleryEvent::DELETE_FAILED, this, [this](const GalleryEvent& e) {
        // The selection stays for another try.
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });

    // A list already held for this class is shown at once and only its changes are fetched. An
    // empty list, or one of another class, is loaded from the first page.
    const bool held = !model_.galleryList.isEmpty() && model_.galleryClassId == classIdOf(injector());
    if (held) {
        // The held list already has its category, so a later page must not switch to the first one
        // in onListLoaded().
        categoryTaken_ = true;
        panel()->setCategories(model_.categories, model_.selectedCategoryId);
        show();
        // The update starts from the first item's lastUpdated. The month is read without a test
        // here: GalleryMediator sets it before it shows the list.
        QVariantMap vars{{QStringLiteral("from"), QString()},
                         {QStringLiteral("to"), QString()},
                         {QStringLiteral("classSelected"), classIdOf(injector())},
                         {QStringLiteral("selectedDate"), *model_.selectedMonthYear},
                         {QStringLiteral("lastUpdate"), model_.galleryList.first().lastUpdated}};
        dispatch(GalleryEvent(GalleryEvent::GET_LIST_UPDATE, std::nullopt, vars));
    } else {
        // Another class's items must go before the new page is merged in. Setting isReturnAll
        // makes this page ask for the names by which old local copies are pruned.
        if (model_.galleryClassId != classIdOf(injector())) {
            model_.list.clean();
            model_.isReturnAll = true;
        }
        screen()->showSpinner();
        askPage(0);
    }
}

void GalleryListMediator::onGetList(const GalleryEvent& e)
{
    // The "category" flag marks a change of category: the old items and the paging are cleared
    // before asking, or the new page would be merged into the previous category's list. Without
    // the flag this is just a request for the page at the given offset.
    if (e.searchVars.value(QStringLiteral("category")).toBool()) {
        if (tags_)
            tags_->close();
        model_.selectedCategoryId = panel()->chosenCategoryId();
        model_.list.clean();
        model_.isReturnAll = true;
        panel()->restart();
        panel()->showMedia({}, 0);
        screen()->showSpinner();
    }
    askPage(e.searchVars.value(QStringLiteral("offset")).toInt());
}

void GalleryListMediator::onSelectMedia(const GalleryEvent& e)
{
    if (!e.selectedMedia)
        return;
    if (tags_)
        tags_->close();
    // Set before either switch, because the mediator of the next panel reads the opened item from
    // the model as it registers.
    model_.openAs(*e.selectedMedia);
    // An event naming several items in `ids`, or one with the "edit" flag, goes straight to the
    // edit panel; a plain tap opens the details.
    if (!e.selectedMedia->ids.isEmpty() || e.searchVars.value(QStringLiteral("edit")).toBool()) {
        // Leaving the list removes this mediator: nothing of it is used after the switch.
        GalleryView* view = screen();
        view->setSelectedState(GalleryStates::EDIT);
        // The edit panel is fetched only after the switch. The flag decides where onEditDone()
        // returns to: the list here, the details when editing began there.
        if (GalleryEdit* edit = view->galleryEdit())
            edit->isFromListArea = true;
        return;
    }
    // The position from which the details step to next and previous; it stays 0 if the item is not
    // in the model's list.
    model_.selectedMediaSequence = 0;
    for (int i = 0; i < model_.galleryList.size(); ++i)
        if (model_.galleryList.at(i).id == e.selectedMedia->id)
            model_.selectedMediaSequence = i;
    screen()->setSelectedState(GalleryStates::DETAIL);
}

// Opens the tags at once if the first one has a name or the class roster is there to supply names;
// otherwise asks for the roster and opens them when it arrives.
void GalleryListMediator::onShowTagList(const GalleryEvent& e)
{
    if (!e.selectedMedia || e.selectedMedia->tags.isEmpty())
        return;
    // Keeps the item for onRosterLoaded(), whose event does not say which item's tags were asked
    // for.
    model_.openAs(*e.selectedMedia);
    const ClassModel& classes = injector().get<ClassModel>();
    const bool named = !e.selectedMedia->tags.first().name.isEmpty();
    if (named || (classes.selectedClass && classes.selectedClass->children)) {
        openTags(*e.selectedMedia);
        return;
    }
    waitingRoster_ = true;
    screen()->showSpinner(sys(msgkey::sys::Text9));
    dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
}

void GalleryListMediator::onDeleteConfirm(const GalleryEvent&)
{
    // The ids wait in the model while the question is open, because the DELETE event carries none;
    // a cancel clears them. With nothing ticked no question is asked.
    model_.toDeleteList = panel()->tickedIds();
    if (model_.toDeleteList.isEmpty())
        return;
    confirm_ = GalleryMediator::askDelete(
        panel(), [this] { dispatch(GalleryEvent(GalleryEvent::DELETE)); }, [this] { model_.toDeleteList.clear(); });
}

void GalleryListMediator::onRosterLoaded(const ClassEvent&)
{
    // Roster events reach all bus listeners, so one this mediator did not ask for is ignored. The
    // flag is read and cleared in one step, so one request is answered once.
    if (!std::exchange(waitingRoster_, false))
        return;
    screen()->removeSpinner();
    if (model_.selectedMedia)
        openTags(*model_.selectedMedia);
}

void GalleryListMediator::onRosterNotLoaded(const ClassEvent& e)
{
    if (!std::exchange(waitingRoster_, false))
        return;
    screen()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message.isEmpty() ? sys(msgkey::sys::Text11) : e.message));
}

void GalleryListMediator::onListLoaded(const GalleryEvent&)
{
    screen()->removeSpinner();
    // Only the first page after a reset asks for everything. Cleared before the possible second
    // askPage() below, so that one no longer does.
    model_.isReturnAll = false;
    // On the first load no category is chosen yet. With categories 5 and 8, the first reply
    // selects 5, empties the list and asks page 0 again; categoryTaken_ is then true, so the
    // second reply is shown and the reload cannot repeat.
    if (!categoryTaken_ && model_.selectedCategoryId == 0 && !model_.categories.isEmpty()) {
        // The drop-down shows a category: its items are what the grid shows.
        categoryTaken_ = true;
        model_.selectedCategoryId = model_.categories.first().id;
        panel()->setCategories(model_.categories, model_.selectedCategoryId);
        model_.list.clean();
        panel()->restart();
        screen()->showSpinner();
        askPage(0);
        return;
    }
    categoryTaken_ = true;
    panel()->setCategories(model_.categories, model_.selectedCategoryId);
    show();
}

void GalleryListMediator::onListFailed(const GalleryEvent& e)
{
    screen()->removeSpinner();
    panel()->grid()->paging().failed();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    // What the model still holds is shown again, so a failed later page does not empty the grid.
    // Paging and the select-all box are switched off after that, as the last step.
    show();
    panel()->grid()->paging().setArmed(false);
    panel()->selectAllBox()->setEnabled(false);
}

void GalleryListMediator::onDeleted(const GalleryEvent&)
{
    // Copied before clearing, since the ids are still needed to filter the grid and to lower the
    // total: 40 less 3 deleted gives 37.
    const QList<int> gone = model_.toDeleteList;
    model_.toDeleteList.clear();
    QList<Media> kept;
    for (const Media& m : model_.galleryList)
        if (!gone.contains(m.id))
            kept << m;
    panel()->setMode(GalleryList::BROWSE_MODE);
    panel()->reloadMedia(kept, model_.totalList - int(gone.size()));
    model_.totalList = std::max(0, model_.totalList - int(gone.size()));
}

void GalleryListMediator::onRemove()
{
    // Set before the popups are closed below, because closing the retry question runs its handler,
    // which would otherwise rebuild the grid.
    leaving_ = true;
    bus().removeListeners(this);
    // Cuts only the connections that end in this mediator; other receivers of the uploads' signals
    // keep theirs.
    if (GalleryUploads* from = uploads())
        disconnect(from, nullptr, this, nullptr);
    // A pick still open answers into nothing.
    if (picker_)
        picker_->closeAll();
    // Leaving the screen closes the question, and a close but Retry drops the failed item
    // (its answer is the uploads', askRetry).
    if (retry_)
        retry_->close();
    if (tags_)
        tags_->close();
    if (confirm_)
        confirm_->close();
}

// ---- GalleryDetailMediator

GalleryDetailMediator::GalleryDetailMediator(GalleryDetails* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<GalleryModel>())
{
}

GalleryDetails* GalleryDetailMediator::panel() const { return view<GalleryDetails>(); }

GalleryView* GalleryDetailMediator::screen() const { return viewOf(panel()); }

// Shows the opened item again from the model. It runs on opening, on each step and after changes,
// so the panel follows the model rather than its own copy.
void GalleryDetailMediator::show()
{
    GalleryDetails* details = panel();
    details->setRoleId(roleIdOf(injector()));
    // The count is that of the loaded items, not totalList, since stepTo() can only move within
    // those.
    details->setTotal(int(model_.galleryList.size()));
    for (int i = 0; i < model_.galleryList.size(); ++i)
        model_.galleryList[i].no = i + 1;
    if (!model_.selectedMedia)
        return;
    // The held copy: what the server last confirmed.
    if (const Media* held = model_.list.find(model_.selectedMedia->id)) {
        model_.openAs(*held);
        details->setMedia(*held);
    } else {
        // An item the list does not hold is shown from the opened copy.
        details->setMedia(*model_.selectedMedia);
    }
}

// Passes rotate and approve from the panel on to the bus and listens there for their outcomes. The
// request and the panel's event share a type but travel on different dispatchers, so forwarding
// does not call the handler again.
void GalleryDetailMediator::onRegister()
{
    EventDispatcher& on = viewEvents();
    on.listen<GalleryEvent>(GalleryEvent::SHOW_NEXT, this,
                            [this](const GalleryEvent&) { stepTo(model_.selectedMediaSequence + 1); });
    on.listen<GalleryEvent>(GalleryEvent::SHOW_PREVIOUS, this,
                            [this](const GalleryEvent&) { stepTo(model_.selectedMediaSequence - 1); });
    on.listen<GalleryEvent>(GalleryEvent::EDIT, this, [this](const GalleryEvent& e) { onEdit(e); });
    on.listen<GalleryEvent>(GalleryEvent::ROTATE, this,
                            [this](const GalleryEvent& e) { dispatch(GalleryEvent(GalleryEvent::ROTATE, e.selectedMedia)); });
    on.listen<GalleryEvent>(GalleryEvent::APPROVE_MEDIA, this, [this](const GalleryEvent& e) {
        dispatch(GalleryEvent(GalleryEvent::APPROVE_MEDIA, e.selectedMedia));
    });
    on.listen<GalleryEvent>(GalleryEvent::DELETE_CONFIRM, this, [this](const GalleryEvent& e) { onDeleteConfirm(e); });

    bus().listen<GalleryEvent>(GalleryEvent::EDIT_DONE, this, [this](const GalleryEvent&) {
        show();
        panel()->setControlsEnabled(true);
    });
    bus().listen<GalleryEvent>(GalleryEvent::EDIT_FAILED, this, [this](const GalleryEvent& e) { onChangeFailed(e); });
    bus().listen<GalleryEvent>(GalleryEvent::ROTATE_DONE, this, [this](const GalleryEvent& e) { onChanged(e); });
    bus().listen<GalleryEvent>(GalleryEvent::ROTATE_FAILED, this, [this](const GalleryEvent& e) { onChangeFailed(e); });
    bus().listen<GalleryEvent>(GalleryEvent::APPROVE_MEDIA_SUCCESS, this, [this](const GalleryEvent& e) { onChanged(e); });
    bus().listen<GalleryEvent>(GalleryEvent::APPROVE_MEDIA_FAILED, this, [this](const GalleryEvent& e) {
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    bus().listen<GalleryEvent>(GalleryEvent::DELETE_DONE, this, [this](const GalleryEvent& e) { onDeleted(e); });
    bus().listen<GalleryEvent>(GalleryEvent::DELETE_FAILED, this, [this](const GalleryEvent& e) { onDeleteFailed(e); });
    show();
}

void GalleryDetailMediator::stepTo(int index)
{
    // Stepping stops at both ends without wrapping: with 5 items, next from index 4 asks for 5 and
    // previous from 0 asks for -1, and neither changes anything.
    if (index < 0 || index >= model_.galleryList.size())
        return;
    model_.selectedMediaSequence = index;
    model_.openAs(model_.galleryList.at(index));
    show();
}

void GalleryDetailMediator::onEdit(const GalleryEvent& e)
{
    // With an item, the event is a change made in the details themselves and goes out to be saved
    // while the panel stays. Without one it asks for the edit panel.
    if (e.selectedMedia) {
        dispatch(GalleryEvent(GalleryEvent::EDIT, e.selectedMedia));
        return;
    }
    // Leaving the details removes this mediator: nothing of it is used after the switch.
    GalleryView* view = screen();
    view->setSelectedState(GalleryStates::EDIT);
    if (GalleryEdit* edit = view->galleryEdit())
        edit->isFromListArea = false;
}

void GalleryDetailMediator::onDeleteConfirm(const GalleryEvent& e)
{
    if (!e.selectedMedia)
        return;
    model_.toDeleteList = {e.selectedMedia->id};
    // Only the shown item is deleted, so the list holds a single id. A cancel clears it and also
    // gives the panel its controls back.
    confirm_ = GalleryMediator::askDelete(
        panel(), [this] { dispatch(GalleryEvent(GalleryEvent::DELETE)); },
        [this] {
            model_.toDeleteList.clear();
            panel()->setControlsEnabled(true);
        });
}

void GalleryDetailMediator::onChanged(const GalleryEvent&)
{
    // The list may exist behind the details, so its cell is brought up to date as well and is
    // right when the user goes back.
    if (GalleryList* list = screen()->galleryList(); list && model_.selectedMedia)
        list->updateItem(*model_.selectedMedia);
    show();
}

void GalleryDetailMediator::onChangeFailed(const GalleryEvent& e)
{
    show();  // the item as the model holds it: a failed change is not kept
    panel()->setControlsEnabled(true);
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

void GalleryDetailMediator::onDeleted(const GalleryEvent&)
{
    // Taken before the clearing, because its size lowers the total, which is kept from going below
    // 0.
    const QList<int> gone = model_.toDeleteList;
    model_.toDeleteList.clear();
    model_.totalList = std::max(0, model_.totalList - int(gone.size()));
    if (GalleryList* list = screen()->galleryList())
        list->reloadMedia(model_.galleryList, model_.totalList);
    model_.close();
    // Last, since leaving the details removes this mediator; the list is already reloaded and the
    // opened item closed by then.
    screen()->setSelectedState(GalleryStates::LIST);
}

void GalleryDetailMediator::onDeleteFailed(const GalleryEvent& e)
{
    // The item stays on show, so another try goes through onDeleteConfirm(), which sets the id
    // again.
    model_.toDeleteList.clear();
    panel()->setControlsEnabled(true);
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

void GalleryDetailMediator::onRemove()
{
    bus().removeListeners(this);
    // Closing an unanswered question runs its cancel handler, which still uses the panel, so this
    // has to happen while the view exists.
    if (confirm_)
        confirm_->close();
    screen()->removeSpinner();
}

// ---- GalleryEditMediator

GalleryEditMediator::GalleryEditMediator(GalleryEdit* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<GalleryModel>())
{
}

GalleryEdit* GalleryEditMediator::panel() const { return view<GalleryEdit>(); }

GalleryView* GalleryEditMediator::screen() const { return viewOf(panel()); }

void GalleryEditMediator::send(const Media& record)
{
    // Marked before the dispatch, so a reply that comes at once can clear the mark in onEditDone()
    // or onEditFailed() without its being set again afterwards.
    panel()->setInFlight(true);
    dispatch(GalleryEvent(GalleryEvent::EDIT, record));
}

void GalleryEditMediator::onRegister()
{
    GalleryEdit* edit = panel();
    edit->setInFlight(false);
    // With no opened item the panel gets an empty one instead of keeping what it showed before.
    edit->setMedia(model_.selectedMedia ? *model_.selectedMedia : Media());
    const ClassModel& classes = injector().get<ClassModel>();
    if (classes.selectedClass && classes.selectedClass->children) {
        edit->setTagList(classes.selectedClass->children);
    } else {
        // An unset list tells the panel that the roster is not known yet, which is different from
        // a class without children.
        edit->setTagList(std::nullopt);
        screen()->showSpinner(sys(msgkey::sys::Text9));
        dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
    }
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent& e) { onRosterLoaded(e); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent& e) { onRosterFailed(e); });
    viewEvents().listen<GalleryEvent>(GalleryEvent::EDIT, this, [this](const GalleryEvent& e) { onEdit(e); });
    bus().listen<GalleryEvent>(GalleryEvent::EDIT_DONE, this, [this](const GalleryEvent& e) { onEditDone(e); });
    bus().listen<GalleryEvent>(GalleryEvent::EDIT_FAILED, this, [this](const GalleryEvent& e) { onEditFailed(e); });
}

void GalleryEditMediator::onRosterLoaded(const ClassEvent&)
{
    screen()->removeSpinner();
    const ClassModel& c = injector().get<ClassModel>();
    // Takes every roster load, not only the one asked for here, so the panel's tags follow the
    // selected class; without a class they stay as they were.
    if (c.selectedClass)
        panel()->setTagList(c.selectedClass->children);
}

void GalleryEditMediator::onRosterFailed(const ClassEvent& e)
{
    // Tick stays disabled: saving without the roster would take the item's tags away.
    screen()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message.isEmpty() ? sys(msgkey::sys::Text11) : e.message));
}

void GalleryEditMediator::onEdit(const GalleryEvent& e)
{
    if (!e.selectedMedia)
        return;
    // Copied because the question's OK handler sends it after the event is over.
    const Media record = *e.selectedMedia;
    // `ids` is a comma-separated list: "4,7,9" gives 3, and an empty one means the single item
    // itself, 1. Only a change to more than one item is put to the user first, with the count in
    // the message.
    const int count = record.ids.isEmpty() ? 1 : int(record.ids.split(QLatin1Char(',')).size());
    if (count <= 1) {
        send(record);
        return;
    }
    // A second press while the question is open does not stack another one.
    if (confirm_)
        return;
    auto* popup = new ConfirmationPopup(false);
    popup->setMessage(sys(msgkey::sys::Text121).arg(count));
    EventDispatcher::of(popup)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup,
                                                          [this, record](const MessagePopUpEvent&) { send(record); });
    popup->open(panel()->window(), true);
    confirm_ = popup;
}

// Updates the list's cells and returns to where editing began. An edit of several items always
// ends in the list and closes the opened item, as there is no single item for the details to show.
void GalleryEditMediator::onEditDone(const GalleryEvent& e)
{
    panel()->setInFlight(false);
    const bool several = e.selectedMedia && !e.selectedMedia->ids.isEmpty();
    if (GalleryList* list = screen()->galleryList()) {
        // All of the model's items are refreshed, since one edit may have changed several of them.
        for (const Media& m : model_.galleryList)
            list->updateItem(m);
        if (several || panel()->isFromListArea)
            list->setMode(GalleryList::BROWSE_MODE);
    }
    if (several)
        model_.close();
    // Worked out before the switch, which takes the panel and this mediator away: ids "4,7" leads
    // to LIST, a single item opened from the details leads back to DETAIL.
    const int next = several || panel()->isFromListArea ? GalleryStates::LIST : GalleryStates::DETAIL;
    screen()->setSelectedState(next);
}

void GalleryEditMediator::onEditFailed(const GalleryEvent& e)
{
    // The state is not switched, so the panel stays open and the change can be sent again.
    panel()->setInFlight(false);
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

void GalleryEditMediator::onRemove()
{
    bus().removeListeners(this);
    // The question's OK handler calls send() on this mediator, so it must not stay open after the
    // mediator is gone.
    if (confirm_)
        confirm_->close();
    screen()->removeSpinner();
}
