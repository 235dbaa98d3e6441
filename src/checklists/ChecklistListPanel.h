#pragma once

#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QPointer>

class QVBoxLayout;

// The first state of both checklist screens: a column of rows that scrolls vertically, the
// home button and, in the action bar, the review button.
class ChecklistListPanel : public ViewPanel {
    Q_OBJECT
public:
    ChecklistListPanel(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    ImageButton* reviewButton() const { return review_; }

protected:
    // The review button was tapped.
    virtual void openReview() = 0;
    // Rows go in before the closing stretch.
    void addRow(QWidget* row);
    QVBoxLayout* rowsBox_;

private:
    QPointer<ImageButton> review_;
};
