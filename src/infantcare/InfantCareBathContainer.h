#pragma once

#include "infantcare/InfantCareForm.h"

class RoutineCareRemarksGroup;
class RoutineCareTimeGroup;

// A bath: time and remarks.
class InfantCareBathContainer : public InfantCareForm {
    Q_OBJECT
public:
    explicit InfantCareBathContainer(QWidget* parent = nullptr);
    InfantCare onSubmitInfantCare() const override;
    void resetFormData() override;
    RoutineCareTimeGroup* time;
    RoutineCareRemarksGroup* remarks;
};
