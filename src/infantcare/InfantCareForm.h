#pragma once

#include "infantcare/InfantCare.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class InfantCareListContainer;
class QAbstractButton;
class QBoxLayout;
class QToolButton;

// What every category form shares: on today the entry rows at the top, then a grey rule and
// the day's records of the form's category; the record the entries make on OK
// (onSubmitInfantCare) and the reset after a save. A form with an OK rule is handed the
// screen's OK button and switches it.
class InfantCareForm : public QWidget {
    Q_OBJECT
public:
    explicit InfantCareForm(QString category, QWidget* parent = nullptr);
    const QString& category() const { return category_; }
    void setUserId(int id) { userId_ = id; }
    virtual void setIsToday(bool on);
    void setNumberOfChildren(int n) { children_ = n; }
    void setItems(const std::optional<QList<InfantCare>>& items);
    virtual InfantCare onSubmitInfantCare() const = 0;
    virtual void resetFormData() = 0;
    // The OK button, for the forms with an OK rule (notes, milk, water); disabled at once.
    virtual void setSubmitButton(QAbstractButton* button);
    // True for the forms that switch OK themselves (notes, milk, water).
    virtual bool hasOkRule() const { return false; }
    // A photo form's capture (feeding, diaper); none for the others.
    virtual void setImageFile(const QString&) {}
    virtual QString imageFile() const { return {}; }

    bool entryShown() const { return entryShown_; }
    InfantCareListContainer* list() const { return list_; }
    QWidget* entry() const { return entry_; }

protected:
    void enableOk(bool on);
    // The rows column (`share` of the width in percent) and, for the photo forms, a side column.
    QBoxLayout* rows() const { return rows_; }
    QBoxLayout* side() const { return side_; }
    void setShares(int rows, int side);
    void showEvent(QShowEvent* event) override;
    // A photo button: CAPTURE_PHOTO, or VIEW_CAPTURED_PHOTO when a photo is attached.
    QToolButton* makePhotoButton();
    void showPhoto(QToolButton* button, const QString& file);
    QAbstractButton* ok_ = nullptr;

private:
    const QString category_;
    QWidget* entry_;
    QBoxLayout* rows_;
    QBoxLayout* side_;
    QWidget* rule_;
    InfantCareListContainer* list_;
    int userId_ = 0;
    int children_ = 1;
    bool isToday_ = true;
    bool entryShown_ = true;
    bool fitted_ = false;
};
