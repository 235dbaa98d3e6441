#pragma once

#include "mvtr/MVTRMediatorBase.h"

class MVTRView;

// The screen: opens on the checklist list; a refresh (class switch) goes back to it or fetches.
class MVTRMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRMediator(MVTRView* view, Injector& injector);
    void onRegister() override;
};
