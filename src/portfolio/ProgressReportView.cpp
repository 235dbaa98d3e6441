/*
 * Shows progress reports as rows and turns taps into events. setReports() keeps the list and gives
 * the rows callbacks that look a report up by index when asked. A tap stores the report as the
 * selection and dispatches OPEN or EMAIL from the list panel. The screen registers the list state
 * and empties it on leaving.
 */
#include "portfolio/ProgressReportView.h"

#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "core/util/StringManager.h"
#include "inbox/InboxType.h"
#include "portfolio/PortfolioRows.h"
#include "view/ui/custom/base/Ui.h"

#include <QLabel>
#include <QVBoxLayout>

ProgressReportList::ProgressReportList(ViewBase* view, QWidget* group, int state)
    : PortfolioListPanel(view, group, state), rows(new PortfolioRowList(this))
{
    Ui::setBackground(this, 0xFFFFFF);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rows);
    connect(rows, &PortfolioRowList::rowTapped, this, [this](int i) { tapped(i, false); });
    connect(rows, &PortfolioRowList::emailTapped, this, [this](int i) { tapped(i, true); });
}

void ProgressReportList::setReports(const std::optional<QList<ProgressReportPtr>>& reports)
{
    // Stored before setRows(), because the callbacks below read this member and not a copy of
    // their own.
    reports_ = reports.value_or(QList<ProgressReportPtr>());
    // The selection belonged to the earlier list.
    selected_.reset();
    PortfolioRowList::Source source;
    source.data = [this](int i) {
        const ProgressReport& r = *reports_.at(i);
        return PortfolioRowData{StringManager::removeMultipleSingleQoutes(r.title),
                                DateTimeManager::formatInboxDate(InboxType::PROGRESS_REPORT, r.lastUpdated, false), r.isNew,
                                true};
    };
    source.photo = [this](int i) { return reports_.at(i)->photo(); };
    source.events = [this](int i) -> EventDispatcher* { return reports_.at(i).get(); };
    source.load = [this](int i) { reports_.at(i)->loadPhoto(); };
    source.mayLoad = [this](int i) { return !reports_.at(i)->thumbnail.isEmpty(); };
    rows->setRows(int(reports_.size()), source);
    finishList(reports_.isEmpty(), msgkey::sys::Text80);
}

void ProgressReportList::tapped(int index, bool email)
{
    // A tap that arrives after clearList() finds no reports, so even index 0 ends here.
    if (index < 0 || index >= reports_.size())
        return;
    // Set before the dispatch, so a listener that asks selectedItem() gets the report just tapped.
    selected_ = reports_.at(index);
    EventDispatcher::of(this)->dispatch(
        ProgressReportEvent(email ? ProgressReportEvent::EMAIL : ProgressReportEvent::OPEN, selected_));
}

void ProgressReportList::clearList()
{
    // The rows go first: their callbacks use at(), which needs an index within reports_.
    rows->clear();
    reports_.clear();
    selected_.reset();
}

ProgressReportView::ProgressReportView(QWidget* parent) : ModuleScreen(InboxType::PROGRESS_REPORT, parent)
{
    addState(LIST_STATE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new ProgressReportList(s, g, state); });
}

void ProgressReportView::removedFromNavigator(MediatorMap& mediators)
{
    // The reports are let go before the base class handles the removal.
    if (auto* l = reportList())
        l->cleanUp();
    ModuleScreen::removedFromNavigator(mediators);
}
