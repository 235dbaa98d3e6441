/*
 * Shows a checklist's sections with the chosen child's scores as colours, or that child's
 * statistics in their place. The setters keep copies of the checklist and scores, from which the
 * overrides called by the base sheet build and colour the widgets.
 */
#pragma once

#include "checklists/ChecklistSheet.h"
#include "checklists/ItemGrid.h"
#include "mvtr/MVTREvent.h"
#include "mvtr/MVTRRecords.h"
#include "mvtr/MVTRSectionItem.h"

#include <QList>

#include <optional>

// Sub-state 1: the checklist sheet.
class MVTRSelection : public ChecklistSheetOf<MVTREvent> {
    Q_OBJECT
public:
    MVTRSelection(ViewBase* view, QWidget* group, int state);
    void setCheckList(const MVTRCheckList& checklist);
    void setScores(const std::optional<QList<MVTRScore>>& scores);
    void setChildStatistics(const std::optional<MVTRChildStatistics>& stats);
    QList<MVTRSectionItem*> sections() const { return sections_; }
    QList<ItemGrid*> statisticsGrids() const { return statsGrids_; }
    double pieShare(int childId) const override;

protected:
    int checklistId() const override { return checklist_.id; }
    QString reportBase() const override;
    void buildItems() override;
    void colourItems() override;
    void setItemsTappable(bool on) override;
    bool commentBeforeLast() const override { return true; }

private:
    MVTRCheckList checklist_;
    // None until scores are set; pieShare then counts 0 items.
    std::optional<QList<MVTRScore>> scores_;
    // Not owning: the widgets are children of the sheet's content.
    QList<MVTRSectionItem*> sections_;
    QList<ItemGrid*> statsGrids_;
};
