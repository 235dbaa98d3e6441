#pragma once

#include "dailylog/DailyLog.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QList>

class ModuleScreen;
class QVBoxLayout;

// The type list (state 1): one row per type the centre offers, in the server's order; a tap
// raises LOG_TYPE_SELECTED with the type on itself.
class DailyLogTypeSelection : public ViewPanel {
    Q_OBJECT
public:
    DailyLogTypeSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;
    void setLogTypes(const QList<DailyLogType>& types);
    int rowCount() const { return rows_.size(); }
    QWidget* rowAt(int index) const { return rows_.value(index); }
    void choose(int index);

private:
    QVBoxLayout* list_;
    QList<QWidget*> rows_;
    QList<DailyLogType> types_;
};
