#pragma once

#include "announcements/Announcement.h"

class Injector;
class AnnouncementView;
class ViewNavigator;

// The ways into an announcement's details.
namespace AnnouncementOpener {

// A push notification or a link naming the announcement: the open screen shows its details,
// or a new screen is pushed opening on them; the announcement is then loaded (and marked
// read) and the panel fills when the load ends.
void open(Injector& injector, ViewNavigator& navigator, int announcementId);

// A row of the list: the held announcement becomes the open one and the details show its title
// at once; its text is asked of the server unless it is held already.
void openHeld(Injector& injector, AnnouncementView& screen, const Announcement& announcement);

}  // namespace AnnouncementOpener
