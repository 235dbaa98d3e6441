#include "view/ui/custom/base/ViewPanel.h"

#include "view/ui/custom/base/ViewBase.h"

ViewPanel::ViewPanel(ViewBase* parentView, QWidget* group, int stateIndex)
    : QWidget(group), stateIndex(stateIndex), parentView_(parentView)
{
    ViewBase::appendToGroup(group, this);
}
