#pragma once

#include "routinecare/Routine.h"
#include "view/ui/custom/input/CareRows.h"

#include <QWidget>

class MyDropDownList;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RoutineCareRemarksGroup;
class RoutineCareTimeGroup;

// One tab of the record screen: the shared care tab with the icon of its record type (the
// "notes" tab with a line on both sides).
class RoutineCareCategoryItem : public CareCategoryItem {
    Q_OBJECT
public:
    explicit RoutineCareCategoryItem(const QString& type, QWidget* parent = nullptr);
};

// Base of the three forms: the OK button they may switch, the bottom border, the record.
class RoutineCareForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual Routine onSubmitRoutine() const = 0;
    virtual void resetFormData() {}
    // The record screen's OK button: the form enables it only while its record can be sent.
    virtual void setSubmitButton(QAbstractButton* button) { ok_ = button; }
    void setBorderline(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enableOk(bool on);
    QAbstractButton* ok_ = nullptr;
    bool border_ = false;
};

// Feeding: menu week, meal, consumption (millilitres for milk), time, remarks and a photo
// from the camera (CAPTURE_PHOTO or, with one attached, VIEW_CAPTURED_PHOTO, bubbling).
class RoutineCareFeedingForm : public RoutineCareForm {
    Q_OBJECT
public:
    explicit RoutineCareFeedingForm(QWidget* parent = nullptr);
    Routine onSubmitRoutine() const override;
    void resetFormData() override;
    void setTimePickerData();
    void setImageFile(const QString& file);
    const QString& imageFile() const { return imageFile_; }

    // The menu week of a day of the month; the time a meal is preset to (hour, minute) at an hour.
    static QString defaultMenu(int dayOfMonth) { return careMenuWeek(dayOfMonth); }
    static std::pair<QString, QString> presetTime(const QString& meal, int hour);

    MyDropDownList* menuList;
    MyDropDownList* mealList;
    MyDropDownList* consumptionList;
    QLineEdit* millilitres;
    RoutineCareTimeGroup* timeGroup;
    RoutineCareRemarksGroup* remarksGroup;
    QAbstractButton* photoButton;

    // The meal list closed (with or without a change): the row and the time follow the meal.
    void mealClosed();

private:
    QString meal() const;
    void updateOk();
    QWidget* consumptionRow_;
    QWidget* millilitreRow_;
    QString imageFile_;
};

// A note: a text area; OK only while the text is not blank.
class RoutineCareNotesForm : public RoutineCareForm {
    Q_OBJECT
public:
    explicit RoutineCareNotesForm(QWidget* parent = nullptr);
    Routine onSubmitRoutine() const override;
    void setSubmitButton(QAbstractButton* button) override;
    void clearText();
    void resetFormData() override { clearText(); }
    QPlainTextEdit* text;

protected:
    void showEvent(QShowEvent* event) override;
};

// A nap (start, end, remarks) or a diaper change (time, remarks).
class RoutineCareNappingDiaperingForm : public RoutineCareForm {
    Q_OBJECT
public:
    explicit RoutineCareNappingDiaperingForm(const QString& type, QWidget* parent = nullptr);
    Routine onSubmitRoutine() const override;
    void resetFormData() override;
    void setTimePickerData();
    const QString& type() const { return type_; }
    RoutineCareTimeGroup* timeGroup;
    RoutineCareTimeGroup* endGroup = nullptr;
    // Napping only: says, while the end row reads 00:00, that the nap is saved without an end.
    QLabel* noEndNote = nullptr;
    RoutineCareRemarksGroup* remarksGroup;

private:
    void showNoEnd();
    QString type_;
};
