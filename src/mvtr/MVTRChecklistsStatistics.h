#pragma once

#include "mvtr/MVTRRecords.h"
#include "mvtr/MVTRSectionItem.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QLabel>
#include <QList>
#include <QVBoxLayout>

// Sub-state 7: the checklist's sections, fetched with their class statistics at each showing;
// a tapped item opens its statistics.
class MVTRChecklistsStatistics : public ViewPanel {
    Q_OBJECT
public:
    MVTRChecklistsStatistics(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void setCheckList(const MVTRCheckList& checklist);
    void createSelections();
    void clearList();
    QList<MVTRSectionItem*> sections() const { return sections_; }

private:
    MVTRCheckList checklist_;
    QLabel* band_;
    QVBoxLayout* listBox_;
    QList<MVTRSectionItem*> sections_;
};
