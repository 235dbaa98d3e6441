#pragma once

#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QPointer>

class QVBoxLayout;

// The first state of both checklist screens: a column of rows that scrolls vertically, the
// home button and, in the action bar, the review button, which opens the review state with
// its last result cleared.
class ChecklistListPanel : public ViewPanel {
    Q_OBJECT
public:
    ChecklistListPanel(ViewBase* view, QWidget* group, int state, int reviewState);
    void createHeader() override;
    ImageButton* reviewButton() const { return review_; }
    // Every row goes.
    virtual void clearList() = 0;

protected:
    // A new list: the old rows and the screen's result text go; an empty one (or none) says
    // Text108. False when there is nothing to add.
    bool beginList(bool empty);
    // Rows go in before the closing stretch.
    void addRow(QWidget* row);
    QVBoxLayout* rowsBox_;

private:
    void openReview();
    int reviewState_;
    QPointer<ImageButton> review_;
};
