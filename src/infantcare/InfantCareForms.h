#pragma once

#include "framework/Event.h"
#include "infantcare/InfantCare.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QPixmap>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <optional>

class InfantCareListContainer;
class MyDropDownList;
class QAbstractButton;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class RoutineCareRemarksGroup;
class RoutineCareTimeGroup;

// A labelled choice list ({label, data} options), the first option chosen at start.
// `changed` only when the user picks; choosing by index raises nothing.
class DropDownAreaGroup : public QWidget {
    Q_OBJECT
public:
    DropDownAreaGroup(const QString& label, const QVariantList& options, QWidget* parent = nullptr);
    QVariantMap selectedItem() const;
    QString code() const;
    void setSelectedIndex(int index);
    void selectCode(const QString& code);
    MyDropDownList* list() const { return list_; }

signals:
    void changed();

private:
    MyDropDownList* list_;
};

// A labelled millilitre input: digits and points only, the unit after it. `changed` on the
// user's edits only.
class InfantCareMLGroup : public QWidget {
    Q_OBJECT
public:
    explicit InfantCareMLGroup(const QString& label, QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    QLineEdit* input() const { return input_; }

signals:
    void changed();

private:
    QLineEdit* input_;
};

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

// The texture picker's choice: the picker code of the tapped tile ("lumpyPoop" ...).
class PoopTypeEvent : public Event {
public:
    static const QString SELECT_POOP;
    explicit PoopTypeEvent(const QString& type, QString poopType = {}) : Event(type), poopType(std::move(poopType)) {}
    QString poopType;
};

// One tile of the texture picker: the texture's picture and text; a tap raises SELECT_POOP
// with its picker code, bubbling.
class PoopItem : public QWidget {
    Q_OBJECT
public:
    explicit PoopItem(QWidget* parent = nullptr);
    void setData(const QString& poopType);
    const QString& poopType() const { return poopType_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showImage();
    QString poopType_;
    QPixmap image_;
    QLabel* picture_;
    QLabel* text_;
};

// The five texture tiles in a row across the screen's middle, modal, the screen dimmed; a tap
// on a tile chooses it and closes, a tap outside closes without a choice.
class PoopSelectionPopup : public PopUpBase {
    Q_OBJECT
public:
    explicit PoopSelectionPopup(QWidget* parent = nullptr);
    // Opens modally over the owner's window.
    void openOver(QWidget* owner);
    QList<PoopItem*> tiles() const { return tiles_; }

protected:
    void place() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<PoopItem*> tiles_;
};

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
        const char* key;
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
