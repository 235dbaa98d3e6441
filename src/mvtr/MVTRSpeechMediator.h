#pragma once

#include "mvtr/MVTRMediatorBase.h"

// The reading screen: steps through the section's items or the review list of the item's
// category.
class MVTRSpeechMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRSpeechMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void step(int by);
};
