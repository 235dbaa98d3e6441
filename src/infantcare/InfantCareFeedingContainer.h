/*
 * Holds the meal form's public entry widgets, which the constructor builds and
 * onSubmitInfantCare() reads back; the photo's file name is kept apart in imageFile_, and whether
 * that is empty decides what the photo button's icon and click mean.
 */
#pragma once

#include "infantcare/DropDownAreaGroup.h"
#include "infantcare/InfantCareForm.h"

class QToolButton;
class RoutineCareRemarksGroup;
class RoutineCareTimeGroup;

// A meal: menu, meal, consumption, time, remarks and the camera's photo.
class InfantCareFeedingContainer : public InfantCareForm {
    Q_OBJECT
public:
    explicit InfantCareFeedingContainer(QWidget* parent = nullptr);
    InfantCare onSubmitInfantCare() const override;
    void resetFormData() override;
    void setImageFile(const QString& file) override;
    QString imageFile() const override { return imageFile_; }
    DropDownAreaGroup* menu;
    DropDownAreaGroup* meal;
    DropDownAreaGroup* consumption;
    RoutineCareTimeGroup* time;
    RoutineCareRemarksGroup* remarks;
    QToolButton* photoButton;

private:
    QString imageFile_;
};
