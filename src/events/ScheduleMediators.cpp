/*
 * Connects the events screen, its list and its details panel with the shared schedule model and
 * the application's bus. User actions come in as view events and are turned into model changes,
 * bus requests or popups. Answers come back on the bus and are written to the panel. The model
 * holds the filter and the selected event, so these outlast a single panel. Like and share figures
 * are written to the model as well as to the rows.
 */
#include "events/ScheduleMediators.h"

#include "acknowledgement/AckMediators.h"
#include "attachments/AttachmentEvent.h"
#include "classes/ClassModel.h"
#include "events/ScheduleDetails.h"
#include "events/ScheduleFilters.h"
#include "events/ScheduleList.h"
#include "events/ScheduleModel.h"
#include "events/ScheduleOpener.h"
#include "events/SchedulesView.h"
#include "core/util/StringManager.h"
#include "inbox/DataEvent.h"
#include "likes/ShareLikeMediaEvent.h"
#include "likes/ShareModel.h"
#include "likes/ShareSelectionPopup.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

// ---- SchedulesMediator

SchedulesMediator::SchedulesMediator(SchedulesView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<ScheduleModel>())
{
}

SchedulesView* SchedulesMediator::screen() const { return view<SchedulesView>(); }

// A refresh clears the list's state and drops its strips, so that they are built again with the
// new names. The first state is set last, when the refresh listener is already in place.
void SchedulesMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        if (ScheduleList* list = screen()->scheduleList()) {
            list->restart();
            list->resetHeaders();
        }
        if (screen()->selectedState() != ScheduleStates::LIST)
            screen()->setSelectedState(ScheduleStates::LIST);  // its mediator finds no held list and asks
        else {
            // With the list already showing, setting the state again is skipped, so the spinner
            // and the request are started here.
            screen()->showSpinner();
            dispatch(ScheduleEvent(ScheduleEvent::GET_LIST));
        }
    });
    screen()->setSelectedState(model_.initialViewState);
}

// The listeners capture this, so they must be gone before the mediator is. The start state goes
// back to the list, so a request to open in another state counts for one opening only.
void SchedulesMediator::onRemove()
{
    bus().removeListeners(this);
    model_.initialViewState = ScheduleStates::LIST;
}

// ---- ScheduleListMediator

ScheduleListMediator::ScheduleListMediator(ScheduleList* view, Injector& injector) : ModuleListMediator(view, injector) {}

ScheduleList* ScheduleListMediator::panel() const { return view<ScheduleList>(); }

// Compares the stamps as text, so the result is the newest only if their format sorts in time
// order: "2024-03-10" beats "2024-03-09". An empty list gives an empty string.
QString ScheduleListMediator::latestUpdate(const QList<Schedule>& schedules)
{
    QString latest;
    for (const Schedule& s : schedules)
        if (s.lastUpdated > latest)
            latest = s.lastUpdated;
    return latest;
}

// The order matters. The names come first because setFilterType may build a strip from them, and
// the mode comes before the filter because setFilter marks the item in that mode's strip. Missing
// values default to monthly and ALL and are stored in the model too.
void ScheduleListMediator::setUpFilter()
{
    ScheduleList* list = panel();
    const QList<Schedule>& held = model_.list.items;
    list->initHeaderSelection(ScheduleFilters::availableMonths(held, model_.syStartMonth),
                              ScheduleFilters::availableCategories(held));
    if (model_.filterType.isEmpty())
        model_.filterType = ScheduleFilterType::MONTHLY;
    list->setFilterType(model_.filterType);
    if (model_.filter.isEmpty())
        model_.filter = Schedule::allLabel();
    list->setFilter(model_.filter);
    // Lets the panel tell a calendar without events from a filter that matches none.
    list->setHasNoSchedules(held.isEmpty());
}

void ScheduleListMediator::onRegister()
{
    ScheduleList* list = panel();
    ScheduleModel* model = &model_;
    // Hands out a pointer to the model's own list, not a copy, so the list read through it is the
    // current one.
    list->setHeldList([model] { return &model->list.items; });
    Flow::Setup setup;
    setup.make = [](const QString& type, const QVariantMap& vars) { return ScheduleEvent(type, std::nullopt, vars); };
    setup.beforeFill = [this] { setUpFilter(); };
    setup.updateSince = [model] { return latestUpdate(model->list.items); };
    startFlow(*list, std::move(setup));

    viewEvents().listen<ScheduleEvent>(ScheduleEvent::FILTER_EVENTS, this, [this](const ScheduleEvent&) {
        // The panel's choice is saved to the model before the rows are filled again, because
        // setUpFilter copies the model's values back to the panel and would otherwise undo the
        // choice.
        model_.filter = panel()->filter();
        model_.filterType = panel()->filterType();
        panel()->clearRows();
        flow_->fill(false);
    });
    viewEvents().listen<ScheduleEvent>(ScheduleEvent::OPEN_EVENT, this, [this](const ScheduleEvent& e) {
        if (e.schedule)
            ScheduleOpener::openHeld(injector(), *static_cast<SchedulesView*>(panel()->parentView()), *e.schedule);
    });
    // Opened last, once the held list, the flow's hooks and both listeners are in place.
    flow_->open();
}

// ---- ScheduleDetailsMediator

ScheduleDetailsMediator::ScheduleDetailsMediator(ScheduleDetails* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<ScheduleModel>())
{
}

ScheduleDetails* ScheduleDetailsMediator::panel() const { return view<ScheduleDetails>(); }

SchedulesView* ScheduleDetailsMediator::screen() const { return static_cast<SchedulesView*>(panel()->parentView()); }

// Shows the model's selected event and leaves the panel as it is when there is none.
void ScheduleDetailsMediator::show()
{
    if (model_.selected())
        panel()->setSchedule(*model_.selected());
}

void ScheduleDetailsMediator::onRegister()
{
    // An event whose content is still empty is waiting for its details, so the spinner goes up at
    // once. Either answer, done or failed, takes it down.
    if (!model_.selected() || model_.selected()->content.isEmpty())
        screen()->showSpinner();
    bus().listen<ScheduleEvent>(ScheduleEvent::GET_DETAIL_DONE, this, [this](const ScheduleEvent& e) { onDetailsLoaded(e); });
    bus().listen<ScheduleEvent>(ScheduleEvent::GET_DETAIL_FAILED, this, [this](const ScheduleEvent& e) { onDetailsFailed(e); });
    viewEvents().listen<ScheduleEvent>(ScheduleEvent::REMIND_EVENT, this, [this](const ScheduleEvent& e) { onRemind(e); });
    // Likes: the row's tap goes to the like command; its answer to the row.
    viewEvents().listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS, this,
                                             [this](const ShareLikeMediaEvent& e) { onLikeTapped(e); });
    bus().listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_COMPLETE, this,
                                      [this](const ShareLikeMediaEvent& e) { onLiked(e); });
    bus().listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::SET_EVENT_LIKE_STATUS_FAILED, this,
                                      [this](const ShareLikeMediaEvent& e) { onLikeFailed(e); });
    // Shares: the chooser for the row's media, then the network and the report of the share.
    viewEvents().listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::OPEN_SHARE_POPUP, this,
                                             [this](const ShareLikeMediaEvent& e) { onOpenSharePopup(e); });
    viewEvents().listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::SHARE, this,
                                             [this](const ShareLikeMediaEvent& e) { onShare(e); });
    bus().listen<ShareLikeMediaEvent>(ShareLikeMediaEvent::SUBMIT_SHARE_INFO_COMPLETE, this,
                                      [this](const ShareLikeMediaEvent& e) { onShared(e); });
    // A tapped file: the opening of attachments is the main screen's.
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this,
                                         [this](const AttachmentEvent& e) { onOpenAttachment(e); });
}

// The event carries only an id, so the data shown is read from the model. The attachment viewer is
// given the same event's files, to match the rows on screen.
void ScheduleDetailsMediator::onDetailsLoaded(const ScheduleEvent& e)
{
    if (!e.schedule || !model_.isOpen(e.schedule->id))
        return;  // one the teacher has left: its own load is still under way
    show();
    ScheduleOpener::setViewerList(injector(), *model_.selected());
    screen()->removeSpinner();
}

// Whatever the model already holds is still shown, so a failed load leaves the event's known
// fields visible behind the message.
void ScheduleDetailsMediator::onDetailsFailed(const ScheduleEvent& e)
{
    show();
    screen()->removeSpinner();
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

// Copies only the id, title and date into the reminder item. An event without a schedule is
// ignored.
void ScheduleDetailsMediator::onRemind(const ScheduleEvent& e)
{
    if (!e.schedule)
        return;
    AckItem item;
    item.itemId = e.schedule->id;
    item.title = e.schedule->title;
    item.date = e.schedule->dateTime;
    AckOpen::reminder(*screen(), ScheduleStates::REMINDER, injector().get<EventBus>(), injector().get<ClassModel>(), item,
                      QStringLiteral("Events"));
}

// The row's event is stopped here and a new one of the same type, with the same attachment, is
// sent on. The answer returns under a different type, to onLiked or onLikeFailed.
void ScheduleDetailsMediator::onLikeTapped(const ShareLikeMediaEvent& e)
{
    e.stopPropagation();
    dispatch(ShareLikeMediaEvent(e.type(), e.sharedObject));
}

// The row on screen is updated first, then the copies in memory. An answer without an attachment
// changes nothing.
void ScheduleDetailsMediator::onLiked(const ShareLikeMediaEvent& e)
{
    if (!e.sharedObject)
        return;
    panel()->updateLikeStatus(*e.sharedObject);
    keep(*e.sharedObject, true);
}

void ScheduleDetailsMediator::onLikeFailed(const ShareLikeMediaEvent& e)
{
    // A second tap while the first is out ends without a text: nothing to say.
    if (!e.message.isEmpty())
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

void ScheduleDetailsMediator::onOpenSharePopup(const ShareLikeMediaEvent& e)
{
    e.stopPropagation();
    if (e.sharedObject)
        panel()->showShareMediaPopup(*e.sharedObject);
}

// Runs of apostrophes in the title are reduced as in the list's rows. Without a shown event the
// title is empty.
void ScheduleDetailsMediator::onShare(const ShareLikeMediaEvent& e)
{
    const QString title = panel()->schedule() ? panel()->schedule()->title : QString();
    shareMedia(e, StringManager::removeMultipleSingleQoutes(title), injector().get<ShareModel>(), bus());
}

// The media is taken from ShareModel, not from the event, and nothing is updated when the model
// holds none.
void ScheduleDetailsMediator::onShared(const ShareLikeMediaEvent&)
{
    const ShareModel& shares = injector().get<ShareModel>();
    if (!shares.mediaObj)
        return;
    panel()->updateShareStatus(*shares.mediaObj);
    keep(*shares.mediaObj, false);
}

void ScheduleDetailsMediator::onOpenAttachment(const AttachmentEvent& e)
{
    e.stopPropagation();
    dispatch(AttachmentEvent(e.type(), e.attachment));
}

// Copies either the like figures or the share figures, never both, so an answer about one cannot
// overwrite the other with an older value. Attachments are matched by id.
void ScheduleDetailsMediator::keep(const Attachment& media, bool like)
{
    // The counts stay with the event in memory, for its next showing in this run.
    const auto update = [&media, like](Schedule& s) {
        for (Attachment& a : s.attachments)
            if (a.id == media.id) {
                if (like) {
                    a.liked = media.liked;
                    a.likes = media.likes;
                } else {
                    a.shares = media.shares;
                }
            }
    };
    // The list's event and the selected event are updated separately, as each has its own
    // attachments. With only one changed, the old figures would return when the other is shown.
    if (model_.selected())
        if (Schedule* held = model_.list.find(model_.selected()->id))
            update(*held);
    model_.editSelected(update);
}

// Ends the bus listeners, whose lambdas capture this; an answer arriving later must not reach a
// removed mediator.
void ScheduleDetailsMediator::onRemove() { bus().removeListeners(this); }
