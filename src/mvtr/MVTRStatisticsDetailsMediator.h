#pragma once

#include "mvtr/MVTRMediatorBase.h"

// One item's statistics: steps through the section; a tapped name opens the reading screen
// for that child of the roster.
class MVTRStatisticsDetailsMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRStatisticsDetailsMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void step(int by);
    void pickFromRoster();
    int tappedChild_ = 0;
};
