#pragma once

#include "framework/Mediator.h"
#include "modules/CareCapture.h"
#include "modules/CareRecordMediator.h"
#include "modules/CareScreen.h"
#include "routinecare/Routine.h"
#include "routinecare/RoutineCareEvent.h"
#include "routinecare/RoutineCareModel.h"
#include "routinecare/RoutineCareView.h"

#include <QPointer>
#include <QQueue>

class RoutineCareManageView;
class RoutineCareModel;
class RoutineCareView;

// The screen's mediator: the care modules' one, on routine care's model and picker.
using RoutineCareMediator = CareScreenMediator<RoutineCareModel, RoutineCareChildListsView>;

// The picker's mediator: the care modules' one, on routine care's events and model.
using RoutineCareChildListMediator =
    CareChildPickerMediator<RoutineCareEvent, RoutineCareModel, RoutineCareStates::MANAGE_ROUTINE>;

// The record screen's mediator, made each time it comes on screen: one child's day (the day
// steps load another) or several children's notes; new records go through the upload queue
// for the children chosen at OK, with OK disabled until that save ends; deletes after the
// confirmation; the photo from the camera; unread records marked read one at a time, each
// followed by the class's count on the home tile.
class RoutineCareManageMediator : public CareRecordMediator<RoutineCareManageView, Routine, RoutineCareEvent, RoutineCareModel> {
    Q_OBJECT
public:
    RoutineCareManageMediator(RoutineCareManageView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    void loadDay();
    void loadNotes();
    void stepDay(const QDate& day);
    void openChildDay(const Routine& note);
    bool oneChild() const;
    void onDayLoaded(const RoutineCareEvent& e);
    void onDayFailed(const RoutineCareEvent& e);
    void onSaved(const RoutineCareEvent& e);
    void onSaveFailed(const RoutineCareEvent& e);
    void onDeleted(const RoutineCareEvent& e);
    void onDeleteFailed(const RoutineCareEvent& e);
};
