#include "announcements/AnnouncementModule.h"

#include "announcements/AnnouncementLoads.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "inbox/ModelCleaners.h"

void AnnouncementModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;

    commands.map<AnnouncementEvent, GetAnnouncements>(AnnouncementEvent::GET_LIST);
    commands.map<AnnouncementEvent, GetAnnouncementsUpdate>(AnnouncementEvent::GET_LIST_UPDATE);
    commands.map<AnnouncementEvent, GetAnnouncement>(AnnouncementEvent::GET_ANNOUNCEMENT_INFO);

    injector.singleton<AnnouncementModel>();

    Injector* in = &injector;
    injector.get<ModelCleaners>().add(ModelCleaners::ANNOUNCEMENT, [in] {
        if (in->isMade<AnnouncementModel>())
            in->get<AnnouncementModel>().clean();
    });
}
