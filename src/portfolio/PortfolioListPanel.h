#pragma once

#include "core/config/MessageKeys.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QString>

// The list state of the portfolio screens: the home button (or, for a list that a choice
// leads to, back) and no actions; a no-result text left by the last list shows again with it.
// A new list takes down the busy indicator and the old text, and an empty one says its own.
class PortfolioListPanel : public ViewPanel {
    Q_OBJECT
public:
    enum class Leave { Home, Back };
    PortfolioListPanel(ViewBase* view, QWidget* group, int state, Leave leave = Leave::Home);
    void createHeader() override;

protected:
    // A new list is in: the busy indicator and the old text go; none says the text of
    // `emptyKey` in `colour`.
    void finishList(bool empty, SysKey emptyKey, quint32 colour = 0x000000);

private:
    Leave leave_;
};
