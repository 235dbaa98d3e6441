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
#include "inbox/DataEvent.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

// ---- SchedulesMediator

SchedulesMediator::SchedulesMediator(SchedulesView* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<ScheduleModel>())
{
}

SchedulesView* SchedulesMediator::screen() const { return view<SchedulesView>(); }

void SchedulesMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        if (ScheduleList* list = screen()->scheduleList())
            list->restart();
        if (screen()->selectedState() != ScheduleStates::LIST)
            screen()->setSelectedState(ScheduleStates::LIST);  // its mediator finds no held list and asks
        else {
            screen()->showSpinner();
            dispatch(ScheduleEvent(ScheduleEvent::GET_LIST));
        }
    });
    screen()->setSelectedState(model_.initialViewState);
}

void SchedulesMediator::onRemove()
{
    bus().removeListeners(this);
    model_.initialViewState = ScheduleStates::LIST;
}

// ---- ScheduleListMediator

ScheduleListMediator::ScheduleListMediator(ScheduleList* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<ScheduleModel>())
{
}

ScheduleList* ScheduleListMediator::panel() const { return view<ScheduleList>(); }

QString ScheduleListMediator::latestUpdate(const QList<Schedule>& schedules)
{
    QString latest;
    for (const Schedule& s : schedules)
        if (s.lastUpdated > latest)
            latest = s.lastUpdated;
    return latest;
}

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
    list->setHasNoSchedules(held.isEmpty());
}

void ScheduleListMediator::onRegister()
{
    ScheduleList* list = panel();
    ScheduleModel* model = &model_;
    list->setHeldList([model] { return &model->list.items; });
    Flow::Setup setup;
    setup.make = [](const QString& type, const QVariantMap& vars) { return ScheduleEvent(type, std::nullopt, vars); };
    setup.beforeFill = [this] { setUpFilter(); };
    setup.updateSince = [model] { return latestUpdate(model->list.items); };
    flow_ = std::make_unique<Flow>(this, bus(), *list, model_.list, std::move(setup));

    viewEvents().listen<ScheduleEvent>(ScheduleEvent::FILTER_EVENTS, this, [this](const ScheduleEvent&) {
        model_.filter = panel()->filter();
        model_.filterType = panel()->filterType();
        panel()->clearRows();
        flow_->fill(false);
    });
    viewEvents().listen<ScheduleEvent>(ScheduleEvent::OPEN_EVENT, this, [this](const ScheduleEvent& e) {
        if (e.schedule)
            ScheduleOpener::openHeld(injector(), *static_cast<SchedulesView*>(panel()->parentView()), *e.schedule);
    });
    flow_->open();
}

void ScheduleListMediator::onRemove()
{
    bus().removeListeners(this);
    flow_.reset();
}

// ---- ScheduleDetailsMediator

ScheduleDetailsMediator::ScheduleDetailsMediator(ScheduleDetails* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<ScheduleModel>())
{
}

ScheduleDetails* ScheduleDetailsMediator::panel() const { return view<ScheduleDetails>(); }

SchedulesView* ScheduleDetailsMediator::screen() const { return static_cast<SchedulesView*>(panel()->parentView()); }

void ScheduleDetailsMediator::show()
{
    if (model_.selected)
        panel()->setSchedule(*model_.selected);
}

void ScheduleDetailsMediator::onRegister()
{
    if (!model_.selected || model_.selected->content.isEmpty())
        screen()->showSpinner();
    bus().listen<ScheduleEvent>(ScheduleEvent::GET_DETAIL_DONE, this, [this](const ScheduleEvent& e) {
        if (!e.schedule || !model_.isOpen(e.schedule->id))
            return;  // one the teacher has left: its own load is still under way
        show();
        ScheduleOpener::setViewerList(injector(), *model_.selected);
        screen()->removeSpinner();
    });
    bus().listen<ScheduleEvent>(ScheduleEvent::GET_DETAIL_FAILED, this, [this](const ScheduleEvent& e) {
        show();
        screen()->removeSpinner();
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    viewEvents().listen<ScheduleEvent>(ScheduleEvent::REMIND_EVENT, this, [this](const ScheduleEvent& e) {
        if (!e.schedule)
            return;
        AckItem item;
        item.itemId = e.schedule->id;
        item.title = e.schedule->title;
        item.date = e.schedule->dateTime;
        AckOpen::reminder(*screen(), ScheduleStates::REMINDER, injector().get<EventBus>(), injector().get<ClassModel>(), item,
                          QStringLiteral("Events"));
    });
    // A tapped file: the opening of attachments is the main screen's.
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        e.stopPropagation();
        dispatch(AttachmentEvent(e.type(), e.attachment));
    });
}

void ScheduleDetailsMediator::onRemove() { bus().removeListeners(this); }
