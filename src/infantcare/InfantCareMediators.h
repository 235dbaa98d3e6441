#pragma once

#include "framework/Mediator.h"
#include "infantcare/InfantCare.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareModel.h"
#include "infantcare/InfantCareView.h"
#include "modules/CareCapture.h"
#include "modules/CareRecordMediator.h"
#include "modules/CareScreen.h"

#include <QDate>

// The screen's mediator: the care modules' one, on infant care's model and picker.
using InfantCareMediator = CareScreenMediator<InfantCareModel, InfantCareChildListsView>;

// The picker's mediator: the care modules' one, on infant care's events and model.
using InfantCareChildListsMediator = CareChildPickerMediator<InfantCareEvent, InfantCareModel, InfantCareStates::MANAGE>;

// The record screen's mediator, made each time it comes on screen: one child's day (the day
// steps load another) or several children's notes summary; new records go through the upload
// queue for the children chosen at OK, with OK disabled until that save ends; deletes after the
// confirmation; the photo from the camera; unread records marked read one at a time, each
// followed by the class's count on the home tile.
class InfantCareManageMediator : public CareRecordMediator<InfantCareManageView, InfantCare, InfantCareEvent, InfantCareModel> {
    Q_OBJECT
public:
    InfantCareManageMediator(InfantCareManageView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    bool oneChild() const;
    void load();
    void stepDay(const QDate& day);
    void openChild(const InfantCare& home);
    void onDayLoaded(const InfantCareEvent& e);
    void onDayFailed(const InfantCareEvent& e);
    void onSaved(const InfantCareEvent& e);
    void onSaveFailed(const InfantCareEvent& e);
    void onDeleted(const InfantCareEvent& e);
    void onDeleteFailed(const InfantCareEvent& e);
};
