/*
 * Connects the gallery to the rest of the program. wire maps the gallery events to their commands,
 * pairs the views with their mediators, registers the model and the tile's screen, and adds the
 * opener for gallery notifications. jobs names the upload queue and supplies a function that
 * builds the uploads around a given driver and stores them in the GalleryUploadLink that wire
 * registered.
 */
#include "gallery/GalleryModule.h"

#include "core/config/MyConstants.h"
#include "core/database/PushNotification.h"
#include "framework/CommandMap.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "gallery/GalleryCommands.h"
#include "gallery/GalleryDetails.h"
#include "gallery/GalleryEdit.h"
#include "gallery/GalleryList.h"
#include "gallery/GalleryLoads.h"
#include "gallery/GalleryMediators.h"
#include "gallery/GalleryModel.h"
#include "gallery/GalleryUploads.h"
#include "gallery/GalleryView.h"
#include "inbox/InboxType.h"
#include "inbox/ModelCleaners.h"
#include "push/ModuleOpeners.h"
#include "push/PushPayload.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/base/ViewNavigator.h"

void GalleryModule::wire(ModuleHost& host)
{
    host.commands.map<GalleryEvent, GetGallery>(GalleryEvent::GET_LIST);
    host.commands.map<GalleryEvent, GetGalleryUpdate>(GalleryEvent::GET_LIST_UPDATE);
    host.commands.map<GalleryEvent, UpdateGallery>(GalleryEvent::EDIT);
    host.commands.map<GalleryEvent, DeleteGallery>(GalleryEvent::DELETE);
    host.commands.map<GalleryEvent, ApproveMedia>(GalleryEvent::APPROVE_MEDIA);
    host.commands.map<GalleryEvent, UpdateRotation>(GalleryEvent::ROTATE);
    Injector& injector = host.injector;
    // A singleton, so that the link filled in joinDriver is the same object that other users of
    // the injector get.
    injector.singleton<GalleryUploadLink>();
    mapMediators<GalleryView, GalleryMediator, GalleryList, GalleryListMediator, GalleryDetails, GalleryDetailMediator,
                 GalleryEdit, GalleryEditMediator>(host.mediators);
    // The opener is kept after wire returns, so it captures this pointer and its own copy of
    // navigator, and nothing of host. The injector must outlive the opener.
    Injector* in = &injector;
    addModel<GalleryModel>(injector, ModelCleaners::GALLERY);
    // A gallery notification: the list of its month, loaded anew. A month outside 1 to 12 (or
    // a year that is no year) opens nothing.
    const std::function<ViewNavigator*()> navigator = host.navigator;
    injector.get<ModuleOpeners>().add(PushNotification::GALLERY, [in, navigator](const QJsonObject& payload) {
        const std::optional<QDate> last =
            PushPayload::lastDayOfMonth(payload.value(QStringLiteral("fullYear")), payload.value(QStringLiteral("month")));
        ViewNavigator* nav = navigator ? navigator() : nullptr;
        if (!last || !nav)
            return;
        // Reached only with a valid month and a navigator, so a rejected notification leaves the
        // model untouched. The month is set after clean, which would reset it, and before a view
        // is pushed or restarted. Only the year and month of the parsed date count: for February
        // 2024 the model gets 1 February 2024, 00:00.
        GalleryModel& model = in->get<GalleryModel>();
        model.clean();
        model.selectedMonthYear = QDateTime(QDate(last->year(), last->month(), 1), QTime(0, 0));
        auto* open = qobject_cast<GalleryView*>(nav->activeView());
        if (!open) {
            nav->pushView(new GalleryView);
            return;
        }
        // An open gallery is reused instead of stacking a second one. Its list may be absent, and
        // the switch to the list state happens either way.
        if (GalleryList* list = open->galleryList())
            list->restart();
        open->setSelectedState(GalleryStates::LIST);
    });
    addTileScreen<GalleryView>(host, InboxType::GALLERY);
}

std::optional<ModuleJobs> GalleryModule::jobs() const
{
    // The gallery's jobs need no save (the registration makes the item); the uploads live
    // with the driver, so that the files picked on the screen go through the queue it runs.
    ModuleJobs jobs;
    jobs.queue = MyConstants::MOD_GALLERY;
    jobs.joinDriver = [](UploadDriver& driver, const HandOffHost& host) {
        Injector& in = host.injector;
        in.get<GalleryUploadLink>().uploads =
            new GalleryUploads(in.get<EventBus>(), in.get<BackgroundProcessModel>(), in.get<UploadStore>(), driver,
                               in.get<GalleryModel>(), host.owner);
    };
    return jobs;
}
