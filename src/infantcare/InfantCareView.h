#pragma once

#include "classes/Child.h"
#include "classview/CareChildPicker.h"
#include "infantcare/InfantCare.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareForm.h"
#include "infantcare/InfantCareLists.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QDate>
#include <QPointer>

#include <optional>

class CareCategoryItem;
class CareChildrenHeader;
class DateBar;
class ImageButton;
class QLabel;
class QScrollArea;

struct InfantCareStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        CHILD_LIST = 0,  // the child picker
        MANAGE = 1,      // the record screen
    };
};

// The child picker (state 0): the care modules' picker for infant care.
using InfantCareChildListsView = CareChildPickerOf<InfantCareEvent>;

// The record screen (state 1): one child day by day (the day's summary or a category form),
// or several children today (their home summary or a form whose record is saved for all).
// Raises on itself: PROCESS_SUBMIT with the form's record, the day steps (GET_PREVIOUS_RECORD,
// GET_NEXT_RECORD with searchVars "date"); the pages' PROCESS_DELETE, READ, GET_INFANT_CARE
// and photo requests bubble up through it.
class InfantCareManageView : public ViewPanel {
    Q_OBJECT
public:
    InfantCareManageView(ViewBase* view, QWidget* group, int state);
    void createHeader() override;

    void setSelectedChildren(const ChildList& children);
    const ChildList& selectedChildren() const { return children_; }
    void setUserId(int id) { userId_ = id; }
    void setCategoryItems(const QStringList& codes);
    QDate currentSelectedDate() const { return day_; }
    void setCurrentSelectedDate(const QDate& day);
    bool isToday() const { return day_ == today_; }
    const QString& selectedItem() const { return selected_; }
    void setSelectedItem(const QString& code);
    void setInfantCareItems(const std::optional<QList<InfantCare>>& items);
    void setNotes(const std::optional<QList<InfantCare>>& notes);
    void resetFormData();
    void setImageFile(const QString& file);
    QString imageFile() const;
    void manageAddButton(bool enabled);

    ImageButton* okButton() const { return ok_; }
    DateBar* dateBar() const { return dateBar_; }
    CareChildrenHeader* heading() const { return heading_; }
    QStringList homeTimes() const;
    QList<CareCategoryItem*> tabs() const { return tabs_; }
    InfantCareForm* form() const { return form_; }
    InfantCareSummaryContainer* summary() const { return summary_; }
    QString dateText() const;

private:
    void showPage();
    void headingTapped();
    void submit();
    void updateOk();

    DateBar* dateBar_;
    CareChildrenHeader* heading_;
    QWidget* homeBox_;
    QList<QLabel*> homeValues_;
    QWidget* tabStrip_;
    QScrollArea* scroller_;
    QWidget* content_;
    ImageButton* ok_ = nullptr;
    QList<CareCategoryItem*> tabs_;
    QPointer<InfantCareForm> form_;
    QPointer<InfantCareSummaryContainer> summary_;
    ChildList children_;
    std::optional<QList<InfantCare>> items_;
    std::optional<QList<InfantCare>> notes_;
    QDate day_;
    QDate today_;
    QString selected_;
    int userId_ = 0;
};

// The infant-care screen: the picker and the record screen of the selected class.
class InfantCareView : public ModuleScreen {
    Q_OBJECT
public:
    explicit InfantCareView(QWidget* parent = nullptr);
    InfantCareChildListsView* picker() const { return panel<InfantCareChildListsView>(InfantCareStates::CHILD_LIST); }
    InfantCareManageView* manage() const { return panel<InfantCareManageView>(InfantCareStates::MANAGE); }
};
