#pragma once

#include "infantcare/DropDownAreaGroup.h"
#include "infantcare/InfantCareForm.h"
#include "infantcare/InfantCareMLGroup.h"

class RoutineCareRemarksGroup;
class RoutineCareTimeGroup;

// Milk (`milk` true: with the milk type) or water: time, amounts given and consumed, remarks;
// OK while both amounts are filled.
class InfantCareAmountContainer : public InfantCareForm {
    Q_OBJECT
public:
    InfantCareAmountContainer(bool milk, QWidget* parent = nullptr);
    InfantCare onSubmitInfantCare() const override;
    void resetFormData() override;
    void setSubmitButton(QAbstractButton* button) override;
    bool hasOkRule() const override { return true; }
    RoutineCareTimeGroup* time;
    DropDownAreaGroup* milkType = nullptr;
    InfantCareMLGroup* given;
    InfantCareMLGroup* consumed;
    RoutineCareRemarksGroup* remarks;

private:
    void updateOk();
};

class InfantCareMilkContainer : public InfantCareAmountContainer {
    Q_OBJECT
public:
    explicit InfantCareMilkContainer(QWidget* parent = nullptr) : InfantCareAmountContainer(true, parent) {}
};

class InfantCareWaterContainer : public InfantCareAmountContainer {
    Q_OBJECT
public:
    explicit InfantCareWaterContainer(QWidget* parent = nullptr) : InfantCareAmountContainer(false, parent) {}
};
