#pragma once

#include "events/Schedule.h"

class Injector;
class SchedulesView;
class ViewNavigator;

// The ways into an event's details.
namespace ScheduleOpener {

// A push notification or a link naming the event: the open events screen shows its details,
// or a new screen is pushed opening on them; the event is then loaded (and marked read) and
// the panel fills when the load ends.
void open(Injector& injector, ViewNavigator& navigator, int eventId);

// A row of the calendar: the held event becomes the open one and its title shows at once; its
// text is asked of the server unless it is held already (then the viewer pages through its
// pictures and videos at once).
void openHeld(Injector& injector, SchedulesView& screen, const Schedule& schedule);

// The open event's pictures and videos, in the order of its rows, for the viewer to page
// through (none: no list).
void setViewerList(Injector& injector, const Schedule& schedule);

}  // namespace ScheduleOpener
