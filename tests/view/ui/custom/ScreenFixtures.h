#pragma once

// A module screen for the tests of the screen base: one panel per state, made on first use,
// with the navigation mode the real screens use (home in state 0, previous state deeper).

#include "framework/Mediator.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QHash>
#include <QVBoxLayout>

class CountingPanel : public ViewPanel {
public:
    CountingPanel(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state) {}
    int headers = 0;
    void createHeader() override
    {
        ++headers;
        if (stateIndex == 0)
            parentView()->addMainMenuButton();
        else
            parentView()->addBackButton();
    }
};

class ModuleView : public ViewBase {
public:
    explicit ModuleView(QWidget* parent = nullptr) : ViewBase(parent)
    {
        mainGroup = new QWidget;
        mainContentLayout()->addWidget(mainGroup, 1);
    }
    void setSelectedState(int state) override
    {
        ViewBase::setSelectedState(state);
        if (!panels.value(state))
            panels[state] = new CountingPanel(this, mainGroup, state);
        // As the authorised-persons screen: its list state may stay in the history.
        updateStates(mainGroup, !(state == 0 && keepRootInHistory));
    }
    using ViewBase::mainContent;
    using ViewBase::mainContentLayout;
    QWidget* mainGroup;
    QHash<int, CountingPanel*> panels;
    bool keepRootInHistory = false;
};

// Selects the first state when the screen is pushed, as every module mediator does.
class ModuleMediator : public Mediator {
public:
    ModuleMediator(ModuleView* v, Injector& in) : Mediator(v, in) {}
    void onRegister() override { view<ModuleView>()->setSelectedState(0); }
};

class PanelMediator : public Mediator {
public:
    PanelMediator(CountingPanel* v, Injector& in) : Mediator(v, in) {}
    void onRegister() override { ++made; }
    void onRemove() override { ++removed; }
    static inline int made = 0;
    static inline int removed = 0;
};
