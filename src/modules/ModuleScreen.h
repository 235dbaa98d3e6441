#pragma once

#include "view/ui/custom/base/ViewBase.h"

#include <QHash>
#include <QPointer>

#include <functional>

class HeaderBar;
class ViewPanel;

// A content module's screen: numbered states, each shown by one panel that the screen makes
// from its factory the first time the state is selected and parks, content kept, while
// another state shows. The module's heading stands in the action bar's title area.
class ModuleScreen : public ViewBase {
    Q_OBJECT
public:
    using PanelFactory = std::function<ViewPanel*(ModuleScreen* screen, QWidget* group, int state)>;

    explicit ModuleScreen(const QString& inboxType, QWidget* parent = nullptr);

    void addState(int state, PanelFactory factory);
    // The state's panel is a P made with (screen, group, state, extra...).
    template <class P, class... Extra>
    void addPanel(int state, Extra... extra)
    {
        addState(state, [extra...](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new P(s, g, st, extra...); });
    }
    bool hasState(int state) const { return states_.contains(state); }
    // The panel of the state once made, else null.
    ViewPanel* panel(int state) const { return panels_.value(state); }
    template <class P>
    P* panel(int state) const
    {
        return static_cast<P*>(panel(state));
    }

    // Selecting a state the screen has no panel for changes nothing.
    void setSelectedState(int state) override;

    QWidget* mainGroup() const { return mainGroup_; }
    HeaderBar* headerBar() const { return headerBar_; }
    const QString& inboxType() const { return inboxType_; }

private:
    QString inboxType_;
    QWidget* mainGroup_;
    HeaderBar* headerBar_;
    QHash<int, PanelFactory> states_;
    QHash<int, QPointer<ViewPanel>> panels_;
};
