/*
 * Declares a mediator that adds its own onRegister to MVTRMediatorBase.
 */
#pragma once

#include "mvtr/MVTRMediatorBase.h"

class MVTRCommentMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRCommentMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};
