/*
 * Extends the shared MVTR mediator base with private steps, overriding registration but not
 * removal.
 */
#pragma once

#include "mvtr/MVTRMediatorBase.h"

class MVTRSelectionMediator : public MVTRMediatorBase {
    Q_OBJECT
public:
    MVTRSelectionMediator(QWidget* view, Injector& injector);
    void onRegister() override;

private:
    void rosterReady(bool firstChild);
    void feed();
    void askChildStatistics();
};
