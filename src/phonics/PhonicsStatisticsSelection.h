/*
 * Declares the panel on which an item is picked for its class statistics; setPhonicsMonth()
 * rebuilds the content for each month it is given, and taps are resolved against the month held.
 */
#pragma once

#include "checklists/ItemGrid.h"
#include "phonics/PhonicsRecords.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QPointer>

class QLabel;
class QScrollArea;

// Sub-state 4: the checklist's sounds and words; a tapped item opens its class statistics.
class PhonicsStatisticsSelection : public ViewPanel {
    Q_OBJECT
public:
    PhonicsStatisticsSelection(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    void setPhonicsMonth(const PhonicsMonth& month);
    ItemGrid* soundGrid() const { return sounds_; }
    ItemGrid* wordGrid() const { return words_; }
    QLabel* band() const { return band_; }

private:
    PhonicsMonth month_;
    QLabel* band_;
    QScrollArea* scroll_;
    // Null when the checklist has no items of that type.
    QPointer<ItemGrid> sounds_;
    QPointer<ItemGrid> words_;
};
