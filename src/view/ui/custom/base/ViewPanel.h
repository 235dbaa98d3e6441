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
    // again. By default the panel's widgets are taken to the new scale as they stand
    // (rescaleContents); a panel that makes its contents again at the new sizes overrides it,
    // calling rescaleContents first for what it does not make again.
    virtual void rescale() { rescaleContents(); }

    // The screen scale the panel's widgets are at.
    double contentScale() const { return contentScale_; }

protected:
    // Multiplies the sizes, fonts and pictures of the panel's widgets (panels within it left to
    // their own rescale) by the new screen scale over the one they are at (Rescale::tree);
    // nothing when that has not changed.
    void rescaleContents();

private:
    ViewBase* parentView_;
    double contentScale_;
};
