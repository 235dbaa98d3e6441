#pragma once

#include "mvtr/MVTRMediatorBase.h"

// The statistics entry: fetched again at each showing.
class MVTRChecklistsStatisticsMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRChecklistsStatisticsMediator(QWidget* view, Injector& injector);
    void onRegister() override;
};
