#include "gallery/GalleryModule.h"

#include "framework/CommandMap.h"
#include "framework/Injector.h"
#include "gallery/GalleryLoads.h"
#include "gallery/GalleryModel.h"
#include "inbox/ModelCleaners.h"

void GalleryModule::wire(ModuleHost& host)
{
    host.commands.map<GalleryEvent, GetGallery>(GalleryEvent::GET_LIST);
    host.commands.map<GalleryEvent, GetGalleryUpdate>(GalleryEvent::GET_LIST_UPDATE);
    Injector& injector = host.injector;
    injector.singleton<GalleryModel>();
    Injector* in = &injector;
    injector.get<ModelCleaners>().add(ModelCleaners::GALLERY, [in] {
        if (in->isMade<GalleryModel>())
            in->get<GalleryModel>().clean();
    });
}
