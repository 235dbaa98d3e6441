#pragma once

#include "checklists/ChecklistStatisticsPanel.h"
#include "mvtr/MVTRRecords.h"

// Sub-state 8: one item's class statistics: the item, the three pies with their percentages
// and the names by score; the arrows (not for a rhyme or a story) step through the section.
class MVTRStatisticsDetailsView : public ChecklistStatisticsPanel {
    Q_OBJECT
public:
    MVTRStatisticsDetailsView(ViewBase* view, QWidget* group, int state);
    void setHeading(const MVTRCheckList& checklist, const MVTRSection& section);
    void setMVTR(const MVTR& item);

protected:
    void raisePrevious() override;
    void raiseNext() override;
};
