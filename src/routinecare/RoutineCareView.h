#pragma once

#include "classes/Child.h"
#include "classview/CareChildPicker.h"
#include "modules/ModuleScreen.h"
#include "routinecare/Routine.h"
#include "routinecare/RoutineCareEvent.h"
#include "routinecare/RoutineCareForms.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QDate>
#include <QPointer>
#include <QSet>

#include <optional>

class ChildInfoSubHeader;
class DateBar;
class ImageButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class RoutineCareCategoryItem;
class RoutineCareNoteItem;
class RoutineListsContainer;

struct RoutineCareStates {
    // A screen state: its panel's number in the screen (ViewBase::addState).
    enum State : int {
        LIST_STATE = 0,      // the child picker
        MANAGE_ROUTINE = 1,  // the record screen
    };
};

// The child picker (state 0): the care modules' picker for routine care.
using RoutineCareChildListsView = CareChildPickerOf<RoutineCareEvent>;

// The record screen (state 1): one child's day by day, or several children's forms and the
// list of their notes. Raises on itself: SUBMIT_ROUTINE with the form's record, the day
// steps (GET_PREVIOUS_RECORD, GET_NEXT_RECORD with searchVars "date"), and passes on the
// rows' CONFIRM_DELETE, READ and GET_LIST and the feeding form's photo requests.
class RoutineCareManageView : public ViewPanel {
    Q_OBJECT
public:
    RoutineCareManageView(ViewBase* view, QWidget* group, int state);
    void createHeader() override;

    void manageAddButton(bool enabled);
    void setCategoryItems(const QStringList& types);
    void setUserId(int id) { userId_ = id; }
    void setSelectedChildren(const ChildList& children);
    const ChildList& selectedChildren() const { return children_; }
    QDate currentSelectedDate() const { return day_; }
    void setCurrentSelectedDate(const QDate& day);
    bool isToday() const;
    const QString& selectedItem() const { return selected_; }
    void setSelectedItem(const QString& type);
    void setRoutineCareItems(const std::optional<QList<Routine>>& items);
    void setNotes(const std::optional<QList<Routine>>& notes) { notes_ = notes; }
    void showChildList(bool show);
    bool childListShown() const { return childListShown_; }
    void setImageFile(const QString& file);
    void resetFormData();
    void clearLists();

    ImageButton* okButton() const { return ok_; }
    DateBar* dateBar() const { return dateBar_; }
    RoutineListsContainer* list() const { return list_; }
    RoutineCareForm* form() const { return form_; }
    RoutineCareFeedingForm* feedingForm() const { return feeding_; }
    QList<RoutineCareCategoryItem*> tabs() const { return tabs_; }
    QList<RoutineCareNoteItem*> noteRows() const { return noteRows_; }
    ChildInfoSubHeader* childHeader() const { return heading_->childHeader(); }
    QLabel* countLabel() const { return heading_->countLabel(); }

private:
    void headingTapped();
    void rebuildList();
    void submit();
    void placeForm(RoutineCareForm* form);

    DateBar* dateBar_;
    QWidget* headerBand_;
    CareChildrenHeader* heading_;
    QWidget* tabStrip_;
    QScrollArea* scroller_;
    QWidget* formArea_;
    RoutineListsContainer* list_;
    QScrollArea* childScroller_;
    QWidget* childList_;
    ImageButton* ok_ = nullptr;
    QList<RoutineCareCategoryItem*> tabs_;
    QList<RoutineCareNoteItem*> noteRows_;
    RoutineCareFeedingForm* feeding_ = nullptr;
    QPointer<RoutineCareForm> form_;
    ChildList children_;
    std::optional<QList<Routine>> items_;
    std::optional<QList<Routine>> notes_;
    QDate day_;
    QDate today_;
    QString selected_;
    int userId_ = 0;
    bool childListShown_ = false;
};

// The routine-care screen: the picker and the record screen of the selected class.
class RoutineCareView : public ModuleScreen {
    Q_OBJECT
public:
    explicit RoutineCareView(QWidget* parent = nullptr);
    RoutineCareChildListsView* picker() const { return panel<RoutineCareChildListsView>(RoutineCareStates::LIST_STATE); }
    RoutineCareManageView* manage() const { return panel<RoutineCareManageView>(RoutineCareStates::MANAGE_ROUTINE); }
};
