/*
 * Declares a mediator that does its own setup in onRegister.
 */
#pragma once

#include "mvtr/MVTRMediatorBase.h"

class MVTRWritingMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRWritingMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};
