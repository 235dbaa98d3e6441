#pragma once

#include "infantcare/InfantCareForm.h"

class RoutineCareRemarksGroup;
class RoutineCareTimeGroup;

// A nap: from, to and remarks; `time` is the moment of OK.
class InfantCareSleepContainer : public InfantCareForm {
    Q_OBJECT
public:
    explicit InfantCareSleepContainer(QWidget* parent = nullptr);
    InfantCare onSubmitInfantCare() const override;
    void resetFormData() override;
    RoutineCareTimeGroup* from;
    RoutineCareTimeGroup* to;
    RoutineCareRemarksGroup* remarks;
};
