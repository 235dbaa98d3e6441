#pragma once

#include "checklists/ChecklistStatisticsPanel.h"
#include "phonics/PhonicsRecords.h"

#include <optional>

// Sub-state 5: one item's class statistics between the previous and next arrows.
class PhonicsClassStatistics : public ChecklistStatisticsPanel {
    Q_OBJECT
public:
    PhonicsClassStatistics(ViewBase* view, QWidget* group, int state);
    void setPhonicsMonth(const PhonicsMonth& month);
    void setPhonicStatistics(const std::optional<PhonicsStatistics>& stats);

protected:
    void raisePrevious() override;
    void raiseNext() override;
};
