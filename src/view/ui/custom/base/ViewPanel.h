#pragma once

#include <QWidget>

class ViewBase;

// One numbered state of a module screen. The panel adds itself to the screen's group; the
// screen shows it while its state is selected and parks it (hidden, kept) otherwise.
class ViewPanel : public QWidget {
    Q_OBJECT
public:
    ViewPanel(ViewBase* parentView, QWidget* group, int stateIndex);

    int stateIndex;
    ViewBase* parentView() const { return parentView_; }

    // Prepares the action bar for this state: the navigation mode (addMainMenuButton or
    // addBackButton of the screen) and the action buttons. Runs each time the state is shown.
    virtual void createHeader() = 0;
    // The screen scale changed after the panel was built: sizes of the old scale are taken
    // again. Most panels have none that matter.
    virtual void rescale() {}

private:
    ViewBase* parentView_;
};
