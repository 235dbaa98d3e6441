/*
 * Lays out the statistics screen and turns its taps into calls or events. The arrows go to the
 * subclass through two virtual methods, while a tapped name leaves as a ChildEvent on the panel's
 * own dispatcher.
 */
#include "checklists/ChecklistStatisticsPanel.h"

#include "checklists/ChecklistUi.h"
#include "checklists/StatisticsPane.h"
#include "classes/ChildEvent.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ChecklistUi;

ChecklistStatisticsPanel::ChecklistStatisticsPanel(ViewBase* view, QWidget* group, int state, int backState)
    : ViewPanel(view, group, state), backState_(backState)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    band_ = ChecklistUi::band(this);
    box->addWidget(band_);
    // Assigns prev_, title_ and next_ by reference, so it has to run before the connects below use
    // them.
    box->addLayout(arrowsRow(this, prev_, title_, next_));
    QScrollArea* scroll = verticalScroller(this);
    pane_ = new StatisticsPane(scroll);
    scroll->setWidget(pane_);
    box->addWidget(scroll, 1);
    // The virtual call happens at the click, when the subclass is fully constructed, and not in
    // this constructor.
    connect(prev_, &QAbstractButton::clicked, this, [this] { raisePrevious(); });
    connect(next_, &QAbstractButton::clicked, this, [this] { raiseNext(); });
    connect(pane_, &StatisticsPane::childTapped, this, [this](int id, const QString& name) {
        // A fresh Child carrying just the id and name; listeners should not expect its other
        // fields to be filled from here.
        auto c = std::make_shared<Child>();
        c->id = id;
        c->name = name;
        raiseOn(this, ChildEvent(ChildEvent::SELECT_CHILD, c));
    });
}

void ChecklistStatisticsPanel::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(backState_); });
    parentView()->setActionContent({});
}
