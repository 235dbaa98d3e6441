/*
 * Gives a list state its leave button on entry and, once a list has arrived, swaps the busy
 * indicator and the old text for the empty-list text or for nothing.
 */
#include "portfolio/PortfolioListPanel.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QLabel>

PortfolioListPanel::PortfolioListPanel(ViewBase* view, QWidget* group, int state, Leave leave)
    : ViewPanel(view, group, state), leave_(leave)
{
}

void PortfolioListPanel::createHeader()
{
    if (leave_ == Leave::Back)
        parentView()->addBackButton();
    else
        parentView()->addMainMenuButton();
    parentView()->setActionContent({});
    if (QLabel* result = parentView()->resultLabel())
        result->show();
}

void PortfolioListPanel::finishList(bool empty, SysKey emptyKey, quint32 colour)
{
    // Both go even when the list has rows, so the text of an earlier empty list cannot stay with
    // them.
    parentView()->removeSpinner();
    parentView()->removeResultLabel();
    if (empty)
        parentView()->showResultLabel(AppConfig::sys(emptyKey), colour);
}
