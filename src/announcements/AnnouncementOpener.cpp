#include "announcements/AnnouncementOpener.h"

#include "announcements/AnnouncementDetails.h"
#include "announcements/AnnouncementEvent.h"
#include "announcements/AnnouncementModel.h"
#include "announcements/AnnouncementView.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "modules/ModuleOpener.h"
#include "view/ui/custom/base/ViewNavigator.h"

void AnnouncementOpener::open(Injector& injector, ViewNavigator& navigator, int announcementId)
{
    AnnouncementModel& model = injector.get<AnnouncementModel>();
    const bool fresh = !qobject_cast<AnnouncementView*>(navigator.activeView());
    // An open screen empties the details of what they showed and waits for this one.
    ModuleOpener::openDetails<AnnouncementView>(injector, navigator, AnnouncementStates::DETAILS, model.initialViewState,
                                                AnnouncementEvent::details(announcementId), [](AnnouncementView& screen) {
                                                    if (AnnouncementDetails* d = screen.announcementDetails())
                                                        d->setAnnouncement(std::nullopt);
                                                    screen.showSpinner();
                                                });
    // A new screen waits for this one too, whatever was open before (its details panel goes
    // by the open item, which the load sets only now).
    if (fresh)
        if (auto* screen = qobject_cast<AnnouncementView*>(navigator.activeView()))
            screen->showSpinner();
}

void AnnouncementOpener::openHeld(Injector& injector, AnnouncementView& screen, const Announcement& announcement)
{
    AnnouncementModel& model = injector.get<AnnouncementModel>();
    model.select(announcement.id);
    if (!model.isOpen(announcement.id))
        model.openAs(announcement);
    screen.setSelectedState(AnnouncementStates::DETAILS);
    if (AnnouncementDetails* details = screen.announcementDetails())
        details->setAnnouncement(model.selectedAnnouncement);
    // Read once in this run: the held body, without a request.
    if (!model.selectedAnnouncement->hasContent())
        injector.get<EventBus>().dispatch(AnnouncementEvent::details(announcement.id));
}
