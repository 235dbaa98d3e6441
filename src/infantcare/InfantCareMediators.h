#pragma once

#include "framework/Mediator.h"
#include "infantcare/InfantCare.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareModel.h"
#include "infantcare/InfantCareView.h"
#include "modules/CareCapture.h"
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
class InfantCareManageMediator : public Mediator {
    Q_OBJECT
public:
    InfantCareManageMediator(InfantCareManageView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

    const QQueue<int>& waitingReads() const { return reads_.waiting(); }

private:
    InfantCareManageView* panel() const;
    ModuleScreen* screen() const;
    bool oneChild() const;
    void load();
    void stepDay(const QDate& day);
    void submit(const InfantCare& record);
    void confirmDelete(const InfantCare& record);
    void openChild(const InfantCare& home);

    InfantCareModel& model_;
    std::optional<InfantCare> toDelete_;
    CaptureView captured_;
    CareReadMarks reads_;
    quint64 saving_ = 0;  // the job whose save holds OK disabled
};
