#pragma once

#include "checklists/ChecklistSheet.h"
#include "checklists/ItemGrid.h"
#include "phonics/PhonicsEvent.h"
#include "phonics/PhonicsRecords.h"

#include <QList>
#include <QPointer>

#include <optional>

// Sub-state 1: the checklist sheet (child tiles with their pies, the items coloured by the
// chosen child's scores, the comment, the report controls; or the child's statistics).
class PhonicsSelection : public ChecklistSheetOf<PhonicsEvent> {
    Q_OBJECT
public:
    PhonicsSelection(ViewBase* view, QWidget* group, int state);

    void setPhonicsMonth(const PhonicsMonth& month);
    void setScores(const std::optional<QList<PhonicScore>>& scores);
    void setChildStatistics(const std::optional<PhonicsChildStatistics>& stats);

    ItemGrid* soundGrid() const { return soundGrid_; }
    ItemGrid* wordGrid() const { return wordGrid_; }
    QList<ItemGrid*> statisticsGrids() const { return statsGrids_; }
    double pieShare(int childId) const override;

protected:
    int checklistId() const override;
    QString reportBase() const override;
    void buildItems() override;
    void colourItems() override;
    void setItemsTappable(bool on) override;
    // The items the teacher scrolled to stay in view while the children are gone through.
    bool childTapScrollsToTop() const override { return false; }

private:
    int scoredItemsOf(int childId) const;

    PhonicsMonth month_;
    std::optional<QList<PhonicScore>> scores_;
    QPointer<ItemGrid> soundGrid_;
    QPointer<ItemGrid> wordGrid_;
    QList<ItemGrid*> statsGrids_;
};
