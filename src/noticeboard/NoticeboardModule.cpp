/*
 * Registers the notice board's parts with the host in one pass. NoticeboardDeclaration supplies
 * the load commands, and the inbox type that keys the tile's screen is the one the model's traits
 * and the table use.
 */
#include "noticeboard/NoticeboardModule.h"

#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "noticeboard/NoticeboardLoads.h"
#include "noticeboard/NoticeboardMediators.h"
#include "noticeboard/NoticeboardModel.h"
#include "noticeboard/NoticeboardView.h"

void NoticeboardModule::wire(ModuleHost& host)
{
    CommandMap& commands = host.commands;
    Injector& injector = host.injector;

    mapListLoads<NoticeboardDeclaration>(commands);

    // The template arguments go in pairs, a view followed by its mediator.
    mapMediators<NoticeboardView, NoticeboardMediator, NoticeList, NoticeListMediator>(host.mediators);

    addModel<NoticeboardModel>(injector, ModelCleaners::NOTICEBOARD);
    addTileScreen<NoticeboardView>(host, InboxType::NOTICE_BOARD);
}
