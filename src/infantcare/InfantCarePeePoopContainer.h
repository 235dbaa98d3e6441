#pragma once

#include "infantcare/DropDownAreaGroup.h"
#include "core/config/MessageKeys.h"
#include "infantcare/InfantCareForm.h"
#include "infantcare/PoopSelectionPopup.h"

#include <QList>
#include <QPointer>
#include <QString>

class QToolButton;
class RoutineCareRemarksGroup;
class RoutineCareTimeGroup;

// A diaper change: pee or poop, time, for poop the texture (drop-down or picker) and an
// optional photo, remarks. No OK rule.
class InfantCarePeePoopContainer : public InfantCareForm {
    Q_OBJECT
public:
    explicit InfantCarePeePoopContainer(QWidget* parent = nullptr);
    InfantCare onSubmitInfantCare() const override;
    void resetFormData() override;
    void setImageFile(const QString& file) override;
    QString imageFile() const override { return imageFile_; }

    // The five textures in order: code sent, Texture key, picker code, image.
    struct Texture {
        const char* code;
        msgkey::texture::Key key;
        const char* pickerCode;
        const char* image;
    };
    static const QList<Texture>& textures();

    DropDownAreaGroup* type;
    RoutineCareTimeGroup* time;
    DropDownAreaGroup* texture = nullptr;
    RoutineCareRemarksGroup* remarks;
    QToolButton* textureButton = nullptr;
    QToolButton* photoButton = nullptr;
    PoopSelectionPopup* picker() const { return picker_.data(); }
    void openPicker();
    void choosePoop(const QString& pickerCode);

private:
    void setPoop(bool poop);
    void showTexture();
    QString imageFile_;
    QPointer<PoopSelectionPopup> picker_;
};
