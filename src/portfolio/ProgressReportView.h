#pragma once

#include "modules/ModuleScreen.h"
#include "portfolio/ProgressReport.h"
#include "portfolio/PortfolioListPanel.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <optional>

class PortfolioRowList;

// The reports, one numbered row each. A tap on a row raises OPEN, one on its e-mail button
// EMAIL, on the list (not bubbling).
class ProgressReportList : public PortfolioListPanel {
    Q_OBJECT
public:
    ProgressReportList(ViewBase* view, QWidget* group, int state);
    // nullopt or an empty list shows Text80.
    void setReports(const std::optional<QList<ProgressReportPtr>>& reports);
    const QList<ProgressReportPtr>& reports() const { return reports_; }
    const ProgressReportPtr& selectedItem() const { return selected_; }
    void clearList();
    void cleanUp() { clearList(); }

    PortfolioRowList* rows;

private:
    void tapped(int index, bool email);
    QList<ProgressReportPtr> reports_;
    ProgressReportPtr selected_;
};

class ProgressReportView : public ModuleScreen {
    Q_OBJECT
public:
    static constexpr int LIST_STATE = 0;
    explicit ProgressReportView(QWidget* parent = nullptr);
    ProgressReportList* reportList() const { return panel<ProgressReportList>(LIST_STATE); }

protected:
    void removedFromNavigator(MediatorMap& mediators) override;
};
