/*
 * Puts a panel into its screen's group when it is built, and later brings its widgets to a changed
 * screen scale by multiplying them by new scale over recorded scale.
 */
#include "view/ui/custom/base/ViewPanel.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/ViewBase.h"

#include <cmath>

ViewPanel::ViewPanel(ViewBase* parentView, QWidget* group, int stateIndex)
    : QWidget(group), stateIndex(stateIndex), parentView_(parentView), contentScale_(ScreenManager::scale())
{
    ViewBase::appendToGroup(group, this);
}

void ViewPanel::rescaleContents()
{
    const double now = ScreenManager::scale();
    if (!(contentScale_ > 0) || std::abs(now - contentScale_) < 1e-9)
        return;
    Rescale::tree(this, now / contentScale_, [this](QWidget* w) { return w != this && qobject_cast<ViewPanel*>(w); });
    // Recorded so that the next factor starts here: 1.0 to 1.5 multiplies by 1.5, then 1.5 to 3.0
    // by 2.
    contentScale_ = now;
}
