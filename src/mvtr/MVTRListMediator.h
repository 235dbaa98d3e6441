/*
 * Declares the mediator that fills the checklist list and handles its taps.
 */
#pragma once

#include "mvtr/MVTRMediatorBase.h"

class MVTRListMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRListMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};
