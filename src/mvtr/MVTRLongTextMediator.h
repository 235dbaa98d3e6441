#pragma once

#include "mvtr/MVTRMediatorBase.h"

// The rhyme and the story screens.
class MVTRLongTextMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRLongTextMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};
