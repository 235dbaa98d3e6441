#pragma once

#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/View.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/busy/SpinnerBar.h"
#include "view/ui/custom/busy/StatusSpinner.h"

#include <QLabel>

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class BackButton;
class QVBoxLayout;
class SearchEvent;
class StatusLayer;

// The base of every screen on the main navigator: the action-bar title, the navigation
// button in three modes (home, previous state, custom action), numbered states shown by
// panels (made on first use, parked while another state shows, walked back through a
// history), one busy indicator at a time, a result text over the content, and the search
// bar. A module screen overrides setSelectedState and nothing else.
class ViewBase : public View {
    Q_OBJECT
public:
    explicit ViewBase(QWidget* parent = nullptr);
    ~ViewBase() override;

    // 120 design px: the height of the action bar and the header bars.
    static int headerHeight();
    // Takes the screen's new scale in the action bar: its height, the title, the navigation
    // button and the symbol buttons and module header in it.
    void rescaleTitleBar();

    // Navigation button, home mode: a tap runs onMainMenu.
    void addMainMenuButton();
    // Without a listener, previous-state mode (a tap runs onPreviousState); with one, a tap
    // runs it. Each call replaces the earlier action.
    void addBackButton(std::function<void()> listener = {});
    BackButton* backButton() const { return backButton_; }

    void setTitle(const QString& title);
    QLabel* titleLabel() const { return titleLabel_; }

    // Each screen names its own states (GalleryStates, NewsStates, ...); the first of them, its
    // list, is the same for all: showing it starts the history afresh.
    static constexpr int FIRST_STATE = 0;
    int selectedState() const { return selectedState_; }
    virtual void setSelectedState(int state);
    // The states walked back by onPreviousState; nullopt until the first state is shown.
    const std::optional<QList<int>>& stateHistory() const { return stateHistory_; }
    QList<QWidget*> removedElements() const;

    // Busy indicators and result text.
    void showSpinner(const QString& message);
    void showSpinner(const QString& message, bool modal);
    void showSpinner();  // sysMsg Text9, not modal
    void updateSpinnerText(const QString& message);
    void showSpinnerBar(const QString& text);
    void removeSpinner();
    void showResultLabel(const QString& text, quint32 colour = 0x000000);
    void removeResultLabel();
    StatusSpinner* statusSpinner() const { return statusSpinner_; }
    SpinnerBar* spinnerBar() const { return spinnerBar_; }
    QLabel* resultLabel() const { return resultLabel_; }
    StatusLayer* statusContainer() const { return statusContainer_; }

    // Search.
    void onSearchClick();
    // The bar takes the keyboard when the teacher opens it; a bar opened again for a kept
    // keyword (coming back to the list) leaves the keyboard closed, so that one Back closes it.
    void showSearchBar(bool takeFocus = true);
    void onSearchBack();
    SearchBar* searchBar() const { return searchBar_; }

    void onMainMenu();
    void onPreviousState();

    // Adds an element at the end of a group (a widget with a box layout, made when missing).
    static void appendToGroup(QWidget* group, QWidget* element);

protected:
    // For subclasses: shows the selected state's panel of the container, parks the others
    // and records the history.
    void updateStates(QWidget* container, bool reset = true);
    QWidget* mainContent() const { return mainContent_; }
    QVBoxLayout* mainContentLayout() const { return mainContentLayout_; }

    void addedToNavigator(MediatorMap& mediators) override;
    void removedFromNavigator(MediatorMap& mediators) override;

    const double SCALE;

private:
    void prepareNavigationButton();
    void park(ViewPanel* panel);
    MediatorMap* mediatorMap() const;
    void relaySearch(const SearchEvent& e);

    QPointer<QLabel> resultLabel_;
    QPointer<SearchBar> searchBar_;
    BackButton* backButton_ = nullptr;
    QWidget* mainContent_;
    QVBoxLayout* mainContentLayout_;
    QList<QPointer<ViewPanel>> removedElements_;
    QWidget* parking_;
    StatusLayer* statusContainer_;
    QPointer<StatusSpinner> statusSpinner_;
    QPointer<SpinnerBar> spinnerBar_;
    QWidget* titleGroup_;
    QLabel* titleLabel_;
    int selectedState_ = FIRST_STATE;
    std::optional<QList<int>> stateHistory_;
    std::function<void()> backListener_;
    QMetaObject::Connection backConnection_;
    QList<QPointer<ViewPanel>> mediatedPanels_;
};
