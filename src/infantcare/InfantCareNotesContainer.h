#pragma once

#include "infantcare/InfantCareForm.h"

class QPlainTextEdit;

// A note: one text box; OK while the note is not blank.
class InfantCareNotesContainer : public InfantCareForm {
    Q_OBJECT
public:
    explicit InfantCareNotesContainer(QWidget* parent = nullptr);
    InfantCare onSubmitInfantCare() const override;
    void resetFormData() override;
    void setSubmitButton(QAbstractButton* button) override;
    void setIsToday(bool on) override;
    bool hasOkRule() const override { return true; }
    QPlainTextEdit* text() const { return text_; }

private:
    void build();
    QPlainTextEdit* text_ = nullptr;
};
