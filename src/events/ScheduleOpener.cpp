/*
 * Makes an event the model's open one, brings the details panel up and fills it. open() starts
 * from a bare id and hands the load event to ModuleOpener; openHeld() starts from a full record
 * and asks for the text only when it is empty. In both, model.open() comes first, because the
 * panel is filled from model.selected().
 */
#include "events/ScheduleOpener.h"

#include "attachments/AttachmentModel.h"
#include "events/ScheduleDetails.h"
#include "events/ScheduleEvent.h"
#include "events/ScheduleModel.h"
#include "events/SchedulesView.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "modules/ModuleOpener.h"
#include "view/ui/custom/base/ViewNavigator.h"

void ScheduleOpener::open(Injector& injector, ViewNavigator& navigator, int eventId)
{
    ScheduleModel& model = injector.get<ScheduleModel>();
    // The event to wait for is the open one from now on: a screen pushed for it shows its
    // busy indicator, and an ending of an earlier load does not fill it.
    Schedule stub;
    // Only the id is set, so until the load ends the panel is given a record with no title or text
    // from here.
    stub.id = eventId;
    model.open(stub);
    ModuleOpener::openDetails<SchedulesView>(injector, navigator, ScheduleStates::DETAILS, model.initialViewState,
                                             ScheduleEvent::details(eventId), [&model](SchedulesView& screen) {
                                                 // The panel is null until it is made, so the filling
                                                 // is skipped then, while the spinner is still shown.
                                                 if (ScheduleDetails* d = screen.scheduleDetail()) {
                                                     d->cleanContent();
                                                     if (model.selected())
                                                         d->setSchedule(*model.selected());
                                                 }
                                                 screen.showSpinner();
                                             });
}

void ScheduleOpener::openHeld(Injector& injector, SchedulesView& screen, const Schedule& schedule)
{
    ScheduleModel& model = injector.get<ScheduleModel>();
    model.open(schedule);
    screen.setSelectedState(ScheduleStates::DETAILS);
    if (ScheduleDetails* details = screen.scheduleDetail()) {
        // Cleared before the new event is set, so nothing of the event shown before stays in the
        // panel.
        details->cleanContent();
        // Dereferenced without a check: this relies on the model.open() above having set the
        // selection.
        details->setSchedule(*model.selected());
    }
    // Read once in this run: the held text, without a request.
    if (model.selected()->content.isEmpty())
        injector.get<EventBus>().dispatch(ScheduleEvent(ScheduleEvent::GET_DETAIL, model.selected()));
    else
        setViewerList(injector, *model.selected());
}

void ScheduleOpener::setViewerList(Injector& injector, const Schedule& schedule)
{
    AttachmentModel& attachments = injector.get<AttachmentModel>();
    // Ordered first and then picked from, so the viewer's list follows the rows on the panel.
    const AttachmentList list = ScheduleDetails::viewerList(ScheduleDetails::rowOrder(schedule.attachments));
    // With nothing to page through, the list is reset rather than left, or the viewer would keep
    // the files of an event opened earlier.
    if (list.isEmpty())
        attachments.attachments.reset();
    else
        attachments.attachments = list;
}
