#pragma once

#include "classes/Child.h"
#include "classes/TeacherClass.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "classview/ChildRows.h"

#include <optional>

class ChildItem;
class ImageButton;
class QLabel;
class TemplateSelection;

// The template panel (state 4): the picker of the message templates and the blank choice.
class MessageTemplateSelection : public ViewPanel {
    Q_OBJECT
public:
    MessageTemplateSelection(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    TemplateSelection* templateSelection() const { return picker_; }

private:
    TemplateSelection* picker_;
};

// The child grid (state 3), three children a row: in the filter one tap picks the child whose
// threads the list shows; in the recipient choice taps add and remove recipients, OK returns
// to the composer and Back returns to it with the recipients as they were. Raises on itself
// ClassEvent GET_CLASS_LIST (roster wanted), CHILD_SELECTED (bubbling from a tile),
// CHILDREN_SELECTED (OK) and CANCEL_SWITCH_RECIPIENT (Back in the recipient choice).
class MessageChildSelection : public ViewPanel {
    Q_OBJECT
public:
    MessageChildSelection(ViewBase* view, QWidget* group, int state);
    void createHeader() override;

    // The filter shows Label50 and no OK; the recipient choice Label118 and OK. Asks for the
    // roster each time.
    void setSelectionType(const QString& type);
    const QString& selectionType() const { return type_; }
    void setChildren(const std::optional<ChildList>& children);
    const std::optional<ChildList>& children() const { return grid_->children(); }
    void setSelectedChildren(const std::optional<ChildList>& selected) { selected_ = selected; }
    TeacherClassPtr currentClass;
    void cleanUp();

    ChildSelection* grid() const { return grid_; }
    QLabel* title() const { return title_; }
    ImageButton* okButton() const { return ok_; }

private:
    void refreshOk();

    QString type_;
    QLabel* title_;
    ChildSelection* grid_;
    ImageButton* ok_ = nullptr;
    std::optional<ChildList> selected_;
};
