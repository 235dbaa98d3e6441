#pragma once

#include "mvtr/MVTRMediatorBase.h"

// The review: the settings and the four lists of the chosen child; a tapped tile opens the
// reading screen on it, stepping through its category's list.
class MVTRReviewMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRReviewMediator(QWidget* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;
};
