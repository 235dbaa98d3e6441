#pragma once

#include "view/ui/custom/base/ViewPanel.h"

class QAbstractButton;
class QLabel;
class StatisticsPane;

// One item's class statistics on both checklist screens: the band, the item between the
// previous and next arrows, and the statistics pane under them, scrolling vertically. The
// arrows hand over to the module; a name tapped in the pane becomes the chosen child
// (SELECT_CHILD of ChildEvent on the panel). Back returns to the state it was made with.
class ChecklistStatisticsPanel : public ViewPanel {
    Q_OBJECT
public:
    ChecklistStatisticsPanel(ViewBase* view, QWidget* group, int state, int backState);
    void createHeader() override;
    QLabel* band() const { return band_; }
    QAbstractButton* btnPrev() const { return prev_; }
    QAbstractButton* btnNext() const { return next_; }
    QLabel* titleLabel() const { return title_; }
    StatisticsPane* pane() const { return pane_; }

protected:
    // The module's step to the previous or next item.
    virtual void raisePrevious() = 0;
    virtual void raiseNext() = 0;

private:
    int backState_;
    QLabel* band_;
    QAbstractButton* prev_;
    QAbstractButton* next_;
    QLabel* title_;
    StatisticsPane* pane_;
};
