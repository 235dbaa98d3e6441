/*
 * Connects the announcement panels with the model and the event bus. The panels raise events on
 * themselves; the list and details mediators open an item directly or pass the event on to the
 * bus, where the screen's mediator makes it the open one and leads to the shared reader panels.
 * Load endings come back over the bus, and the details mediator shows the model's selected
 * announcement only if the ending concerns it. The three share one AnnouncementModel, so the open
 * item has to be set there before a panel that depends on it appears.
 */
#include "announcements/AnnouncementMediators.h"

#include "acknowledgement/AckMediators.h"
#include "announcements/AnnouncementDetails.h"
#include "announcements/AnnouncementList.h"
#include "announcements/AnnouncementModel.h"
#include "announcements/AnnouncementOpener.h"
#include "announcements/AnnouncementView.h"
#include "attachments/AttachmentEvent.h"
#include "classes/ClassModel.h"
#include "inbox/DataEvent.h"
#include "view/ui/custom/list/LazyLoadingList.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

namespace {
using Flow = ModuleListFlow<AnnouncementEvent, Announcement>;
const QString MOD_TYPE = QStringLiteral("Announcement");

// A reminder from the details is a plain one: it asks no answer of the parents.
AckItem ackItem(const Announcement& a, bool withOption = true)
{
    AckItem item;
    item.itemId = a.id;
    item.title = a.title;
    item.date = a.postedDate;
    item.cutOffDate = a.cutOffDate;
    // An announcement without an option gets none() here; for a reminder the field is left as
    // AckItem starts it.
    if (withOption)
        item.option = a.acknowledgementType.value_or(AcknowledgementOption::none());
    return item;
}
}  // namespace

// ---- AnnouncementsMediator

AnnouncementsMediator::AnnouncementsMediator(AnnouncementView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<AnnouncementModel>())
{
}

AnnouncementView* AnnouncementsMediator::screen() const { return view<AnnouncementView>(); }

void AnnouncementsMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        // The list panel may not exist yet, hence the null check. It is restarted before the state
        // is looked at, so both branches below begin from a restarted list.
        if (AnnouncementList* list = screen()->announcementList())
            list->restart();
        if (screen()->selectedState() != AnnouncementStates::LIST)
            screen()->setSelectedState(AnnouncementStates::LIST);  // its mediator finds no held list and asks
        else {
            // The list is already on screen, so setting its state would not be a change to rely
            // on: the first page is asked for here, with the spinner up until the load ends.
            screen()->showSpinner();
            dispatch(
                AnnouncementEvent(AnnouncementEvent::GET_LIST, std::nullopt, Flow::firstPageVars(LazyLoadingList::PAGE_SIZE)));
        }
    });
    // The rows' and the details' ways into the shared reader panels, the item made the open one.
    auto ack = [this](const QString& type, auto open, int state) {
        bus().listen<AnnouncementEvent>(type, this, [this, open, state](const AnnouncementEvent& e) {
            if (!e.announcement)
                return;
            // Made the open one before the panel opens, so that code reading the model's selection
            // from there on finds this item and not the one opened earlier.
            model_.openAs(*e.announcement);
            // The comparison is ackItem's withOption: true for the acknowledgement and viewed
            // panels, false for the reminder.
            open(*screen(), state, injector().get<EventBus>(), injector().get<ClassModel>(),
                 ackItem(*e.announcement, state != AnnouncementStates::REMINDER), MOD_TYPE);
        });
    };
    ack(AnnouncementEvent::GET_ACKNOWLEDGEMENT, &AckOpen::status, AnnouncementStates::ACKNOWLEDGEMENT);
    ack(AnnouncementEvent::GET_VIEWED_ANNOUNCEMENTS, &AckOpen::viewed, AnnouncementStates::VIEWED);
    ack(AnnouncementEvent::REMIND_ANNOUNCEMENT, &AckOpen::reminder, AnnouncementStates::REMINDER);
    // Comes last, when the listeners above are in place, so an event sent while the first panel
    // comes up is not missed.
    screen()->setSelectedState(model_.initialViewState);
}

void AnnouncementsMediator::onRemove()
{
    bus().removeListeners(this);
    // The initial state serves one opening: without this reset, the next opening of the screen
    // would start in the same state again instead of the list.
    model_.initialViewState = AnnouncementStates::LIST;
}

// ---- AnnouncementListMediator

AnnouncementListMediator::AnnouncementListMediator(AnnouncementList* view, Injector& injector)
    : ModuleListMediator(view, injector)
{
}

AnnouncementList* AnnouncementListMediator::panel() const { return view<AnnouncementList>(); }

void AnnouncementListMediator::onRegister()
{
    AnnouncementList* list = panel();
    AnnouncementModel* model = &model_;
    // The closure holds the model, not this mediator, and hands out a pointer to the model's own
    // items, so the panel sees later changes without being told of a new list.
    list->setHeldList([model] { return &model->list.items; });
    Flow::Setup setup;
    setup.make = [](const QString& type, const QVariantMap& vars) { return AnnouncementEvent(type, std::nullopt, vars); };
    setup.current = Flow::ofSelectedClass(injector());
    startFlow(*list, std::move(setup));

    viewEvents().listen<AnnouncementEvent>(AnnouncementEvent::OPEN, this, [this](const AnnouncementEvent& e) {
        if (e.announcement)
            AnnouncementOpener::openHeld(injector(), *static_cast<AnnouncementView*>(panel()->parentView()), *e.announcement);
    });
    // These events do not bubble, so they are sent on by hand; the screen's mediator listens for
    // them on the bus and not on the panel.
    for (const QString& type : {AnnouncementEvent::GET_ACKNOWLEDGEMENT, AnnouncementEvent::GET_VIEWED_ANNOUNCEMENTS})
        viewEvents().listen<AnnouncementEvent>(type, this, [this](const AnnouncementEvent& e) { dispatch(e); });
    // Opened after the flow and the panel's listeners are set up, since opening may already show
    // held rows or ask for a page.
    flow_->open();
}

// ---- AnnouncementDetailsMediator

AnnouncementDetailsMediator::AnnouncementDetailsMediator(AnnouncementDetails* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<AnnouncementModel>())
{
}

AnnouncementDetails* AnnouncementDetailsMediator::panel() const { return view<AnnouncementDetails>(); }

void AnnouncementDetailsMediator::onRegister()
{
    // Either ending below takes the spinner away again, provided it concerns the open
    // announcement.
    if (!model_.selectedAnnouncement || !model_.selectedAnnouncement->hasContent())
        panel()->parentView()->showSpinner();
    bus().listen<AnnouncementEvent>(AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE, this, [this](const AnnouncementEvent& e) {
        if (!e.announcement || !model_.isOpen(e.announcement->id))
            return;  // one the teacher has left: its own load is still under way
        panel()->parentView()->removeSpinner();
        panel()->setAnnouncement(model_.selectedAnnouncement);
    });
    bus().listen<AnnouncementEvent>(AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED, this, [this](const AnnouncementEvent& e) {
        // Unlike the success above, a failure that names no announcement is not dropped: it cannot
        // be matched to an item, and returning would leave the spinner up and the message unseen.
        if (e.announcement && !model_.isOpen(e.announcement->id))
            return;
        panel()->parentView()->removeSpinner();
        // Shows what the model still holds; if that has no text yet, the panel gets the title and
        // date and the reminder stays disabled.
        panel()->setAnnouncement(model_.selectedAnnouncement);
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    viewEvents().listen<AnnouncementEvent>(AnnouncementEvent::REMIND_ANNOUNCEMENT, this,
                                           [this](const AnnouncementEvent& e) { dispatch(e); });
    // A tapped attachment row: the opening of attachments is the main screen's.
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        // Stopped on the panel's side and sent as a new event on the bus, so the tap goes on by
        // one route only.
        e.stopPropagation();
        dispatch(AttachmentEvent(e.type(), e.attachment));
    });
}

// The bus outlives the panel, and the listeners capture this mediator: left registered, they would
// run on a destroyed object at the next ending.
void AnnouncementDetailsMediator::onRemove() { bus().removeListeners(this); }
