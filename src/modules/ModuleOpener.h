#pragma once

#include "framework/Event.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/InboxModel.h"
#include "view/ui/custom/base/ViewNavigator.h"

#include <functional>

// The way into an item's details from a notification or a link, the same in every module:
// the module's open screen S switches to its details state (then `onOpenScreen` runs on it),
// else a new S is pushed that opens on that state (the model's initialViewState, which the
// screen's mediator puts back when the screen goes) with its module as the shown one; then the
// details load is raised. The module has made the item that the load reads (a record holding
// the id) its open item before.
namespace ModuleOpener {

template <class S>
void openDetails(Injector& injector, ViewNavigator& navigator, int detailsState, int& initialViewState, const Event& detailsLoad,
                 const std::function<void(S&)>& onOpenScreen = {})
{
    if (auto* open = qobject_cast<S*>(navigator.activeView())) {
        open->setSelectedState(detailsState);
        if (onOpenScreen)
            onOpenScreen(*open);
    } else {
        initialViewState = detailsState;
        auto* screen = new S;
        injector.get<InboxModel>().selectedInboxType = screen->inboxType();
        navigator.pushView(screen);
    }
    injector.get<EventBus>().dispatch(detailsLoad);
}

}  // namespace ModuleOpener
