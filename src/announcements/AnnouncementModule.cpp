/*
 * Hooks announcements into the app by registering their loads, mediators, model, notification
 * opener and tile screen with the host. All of it happens in one pass of wire, and nothing is kept
 * in the module itself. Later, a notification travels from ModuleOpeners through the lambda
 * registered here to AnnouncementOpener.
 */
#include "announcements/AnnouncementModule.h"

#include "announcements/AnnouncementDetails.h"
#include "announcements/AnnouncementList.h"
#include "announcements/AnnouncementLoads.h"
#include "announcements/AnnouncementMediators.h"
#include "announcements/AnnouncementOpener.h"
#include "announcements/AnnouncementView.h"
#include "core/database/PushNotification.h"
#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "push/ModuleOpeners.h"

void AnnouncementModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;

    mapModuleLoads<AnnouncementDeclaration>(commands, AnnouncementEvent::GET_ANNOUNCEMENT_INFO);

    // The screen, its list and details. The readers' panels and their requests are the app's
    // (AcknowledgementWiring).
    mapMediators<AnnouncementView, AnnouncementsMediator, AnnouncementList, AnnouncementListMediator, AnnouncementDetails,
                 AnnouncementDetailsMediator>(host.mediators);

    // The opener's lambda keeps this pointer after wire has returned, so the injector must outlive
    // the registered opener.
    Injector* in = &injector;
    addModel<AnnouncementModel>(injector, ModelCleaners::ANNOUNCEMENT);

    const std::function<ViewNavigator*()> navigator = host.navigator;
    // Only the id reaches AnnouncementOpener::open; the JSON object handed over with it is
    // ignored.
    injector.get<ModuleOpeners>().addItem<ViewNavigator>(
        PushNotification::ANNOUNCEMENT, QStringLiteral("Announcement"), QStringLiteral("announcementId"), navigator,
        [in](ViewNavigator& nav, int id, const QJsonObject&) { AnnouncementOpener::open(*in, nav, id); });
    addTileScreen<AnnouncementView>(host, InboxType::ANNOUNCEMENT);
}
