/*
 * Gives a screen its title bar, its switching between panels, its busy and result display and its
 * search bar. updateStates() keeps the panels whose stateIndex matches the selected state, parks
 * the others under a hidden child and records the path that onPreviousState() walks back. Spinner
 * and result label share one layer over the content, so showing one removes the other.
 * mediatedPanels_ lists the panels that have a mediator, so that none gets a second one, whether
 * the panel is shown before or after the screen reaches a navigator.
 */
#include "view/ui/custom/base/ViewBase.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "framework/MediatorMap.h"
#include "view/ui/custom/base/ActionBar.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/SearchEvent.h"
#include "view/ui/custom/base/StatusLayer.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/busy/SpinnerBar.h"
#include "view/ui/custom/busy/StatusSpinner.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ViewBase::ViewBase(QWidget* parent) : View(parent), SCALE(ScreenManager::scale())
{
    // A tap beside a text field can then move the focus to the screen and away from the field.
    setFocusPolicy(Qt::ClickFocus);
    titleGroup_ = new QWidget;
    auto* titleRow = new QHBoxLayout(titleGroup_);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titleLabel_ = Ui::plainLabel({}, titleGroup_);
    titleLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width hint is ignored, so a long title cannot widen the bar; the label takes whatever
    // room its stretch gives it.
    titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Ui::setTextColour(titleLabel_, 0xFFFFFF);
    titleRow->addWidget(titleLabel_, 1);
    setTitleContent(titleGroup_);
    // Bar sizes and title font are set only there, so building and a later scale change give the
    // same result. It needs titleGroup_, its layout and titleLabel_ to exist.
    rescaleTitleBar();

    auto* stack = new QGridLayout(contentArea());
    stack->setContentsMargins(0, 0, 0, 0);
    mainContent_ = new QWidget(contentArea());
    mainContentLayout_ = new QVBoxLayout(mainContent_);
    mainContentLayout_->setContentsMargins(0, 0, 0, 0);
    mainContentLayout_->setSpacing(0);
    statusContainer_ = new StatusLayer(contentArea());
    // Both go into the same cell and so cover the same area. The status layer was created later
    // and therefore lies on top.
    stack->addWidget(mainContent_, 0, 0);
    stack->addWidget(statusContainer_, 0, 0);

    // Parked panels live under this hidden child: they stay out of sight, still belong to the
    // screen and are deleted with it.
    parking_ = new QWidget(this);
    parking_->hide();
}

ViewBase::~ViewBase() = default;

int ViewBase::headerHeight() { return ScreenManager::px(120); }

void ViewBase::rescaleTitleBar()
{
    actionBar()->setFixedHeight(headerHeight());
    titleGroup_->setFixedHeight(headerHeight());
    titleGroup_->layout()->setSpacing(Ui::px(20));
    titleLabel_->setFont(Ui::font(24, true));
    if (backButton_) {
        backButton_->setMinimumWidth(Ui::px(90));
        // Only a button outside the bar is rescaled here; one inside it is left to the bar's own
        // rescale() below.
        if (!actionBar()->isAncestorOf(backButton_))
            backButton_->rescale();
    }
    actionBar()->rescale();
}

// --- navigation button ------------------------------------------------------------------

void ViewBase::prepareNavigationButton()
{
    if (!backButton_) {
        backButton_ = new BackButton;
        backButton_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        backButton_->setMinimumWidth(Ui::px(90));
        backButton_->setChromeColour(ActionBar::COLOUR);  // the skin blends into the bar
    }
    // The button is reused in both modes. Unless the old connection is cut, a button that turned
    // from menu to back would do both at one click.
    QObject::disconnect(backConnection_);
    backListener_ = nullptr;
    setNavigationContent({backButton_});
}

void ViewBase::addMainMenuButton()
{
    prepareNavigationButton();
    backConnection_ = connect(backButton_, &QAbstractButton::clicked, this, [this] { onMainMenu(); });
}

void ViewBase::addBackButton(std::function<void()> listener)
{
    prepareNavigationButton();
    if (!listener) {
        backConnection_ = connect(backButton_, &QAbstractButton::clicked, this, [this] { onPreviousState(); });
        return;
    }
    backListener_ = std::move(listener);
    backConnection_ = connect(backButton_, &QAbstractButton::clicked, this, [this] {
        auto run = backListener_;  // the listener may change the mode while it runs
        if (run)
            run();
    });
}

void ViewBase::setTitle(const QString& title) { titleLabel_->setText(title); }

void ViewBase::onMainMenu()
{
    if (ViewNavigator* nav = navigator())
        nav->popToFirstView();
}

// --- states -------------------------------------------------------------------------------

void ViewBase::setSelectedState(int state) { selectedState_ = state; }

QList<QWidget*> ViewBase::removedElements() const
{
    QList<QWidget*> out;
    for (const auto& p : removedElements_)
        if (p)
            out.append(p);
    return out;
}

void ViewBase::appendToGroup(QWidget* group, QWidget* element)
{
    // A group that already has a row or column keeps it; a group without a layout gets a tight
    // column.
    auto* box = qobject_cast<QBoxLayout*>(group->layout());
    if (!box) {
        box = new QVBoxLayout(group);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    box->addWidget(element);
}

MediatorMap* ViewBase::mediatorMap() const
{
    ViewNavigator* nav = navigator();
    return nav ? &nav->mediators() : nullptr;
}

// Takes a panel out of sight without deleting it, so its contents are intact when updateStates()
// brings it back. Its mediator goes first, and the list entry with it, so that a new one is made
// on return.
void ViewBase::park(ViewPanel* panel)
{
    if (MediatorMap* m = mediatorMap(); m && mediatedPanels_.contains(panel))
        m->screenRemoved(panel);
    mediatedPanels_.removeAll(panel);
    // The panel must leave the layout at once: the loop in updateStates() stays at the same
    // position after this call and expects the next element there.
    if (QLayout* l = panel->parentWidget() ? panel->parentWidget()->layout() : nullptr)
        l->removeWidget(panel);
    panel->hide();
    panel->setParent(parking_);
    removedElements_.append(panel);
}

void ViewBase::updateStates(QWidget* container, bool reset)
{
    const int state = selectedState_;
    // Panels destroyed while parked leave null entries, which the loop below would dereference.
    removedElements_.removeAll(nullptr);
    for (int i = 0; i < removedElements_.size(); ++i) {
        // Done before the loop over the layout, so the returning panel is met there and gets its
        // mediator and header. It goes to the end of the container, and if several parked panels
        // share the state only the first returns.
        if (removedElements_[i]->stateIndex == state) {
            ViewPanel* back = removedElements_.takeAt(i);
            appendToGroup(container, back);
            break;
        }
    }

    if (QLayout* layout = container->layout()) {
        for (int i = 0; i < layout->count();) {
            auto* panel = qobject_cast<ViewPanel*>(layout->itemAt(i)->widget());
            // Spacers and widgets that are not panels belong to every state and keep their place.
            if (!panel) {
                ++i;
                continue;
            }
            if (panel->stateIndex != state) {
                park(panel);  // the next element moves up to position i
                continue;
            }
            // Repeated calls with the same state find the panel listed and add nothing. Outside a
            // navigator there is no map yet, and addedToNavigator() catches up later.
            if (MediatorMap* m = mediatorMap(); m && !mediatedPanels_.contains(panel)) {
                mediatedPanels_.append(panel);
                m->screenAdded(panel);
            }
            panel->show();
            panel->createHeader();
            ++i;
        }
    }

    if (state == FIRST_STATE && reset) {
        // The list is emptied and does not hold the first state. Going on to state 2 gives [2];
        // stepping back from there empties it again and falls to 0.
        stateHistory_ = QList<int>();
        return;
    }
    if (!stateHistory_)
        stateHistory_ = QList<int>();
    // Returning to a state already on the path cuts off what came after it: [0, 3, 5] with state 3
    // becomes [0, 3]. A new state 7 would then give [0, 3, 7].
    const qsizetype at = stateHistory_->indexOf(state);
    if (at >= 0)
        stateHistory_->resize(at + 1);
    else
        stateHistory_->append(state);
}

void ViewBase::onPreviousState()
{
    removeSpinner();
    if (stateHistory_ && !stateHistory_->isEmpty())
        stateHistory_->removeLast();
    // The last entry was the current state, so the one before it is now last: [0, 3, 5] leads to
    // 3. With nothing left it is 0.
    const int previous = (stateHistory_ && !stateHistory_->isEmpty()) ? stateHistory_->last() : 0;
    setSelectedState(previous);
}

void ViewBase::addedToNavigator(MediatorMap& mediators)
{
    // Panels shown before the screen was pushed get their mediators now.
    const QList<ViewPanel*> panels = findChildren<ViewPanel*>();
    for (ViewPanel* p : panels) {
        // Parked panels and those of another state are passed over; they get a mediator when
        // updateStates() shows them.
        if (p->parentWidget() == parking_ || mediatedPanels_.contains(p) || p->stateIndex != selectedState_)
            continue;
        mediatedPanels_.append(p);
        mediators.screenAdded(p);
    }
}

void ViewBase::removedFromNavigator(MediatorMap& mediators)
{
    for (const auto& p : std::as_const(mediatedPanels_))
        if (p)
            mediators.screenRemoved(p);
    // Emptied so that a screen added to a navigator again has its panels given new mediators.
    mediatedPanels_.clear();
}

// --- busy indicators and result text ------------------------------------------------------

void ViewBase::showSpinner() { showSpinner(AppConfig::sys(msgkey::sys::Text9), false); }

void ViewBase::showSpinner(const QString& message) { showSpinner(message, false); }

void ViewBase::showSpinner(const QString& message, bool modal)
{
    removeSpinner();
    removeResultLabel();
    statusSpinner_ = new StatusSpinner;
    statusSpinner_->setMessage(message);
    statusSpinner_->setModal(modal);
    statusSpinner_->setColor(0xFF0000);
    // Lifts the limit that an earlier result label may have left on the shared layer.
    statusContainer_->setMaximumElementWidth(0);
    // A modal spinner takes the taps meant for the content below; the other kind lets them
    // through.
    statusContainer_->setElement(statusSpinner_, modal ? StatusLayer::Placement::Fill : StatusLayer::Placement::FillPassThrough);
}

void ViewBase::updateSpinnerText(const QString& message)
{
    if (!statusSpinner_)
        return;
    statusSpinner_->setMessage(message);
    statusSpinner_->updateMessage();
}

void ViewBase::showSpinnerBar(const QString& text)
{
    // The bar sits in the column above the content and pushes it down, so it needs neither the
    // status layer nor the removal of a result label.
    removeSpinner();
    spinnerBar_ = new SpinnerBar(text);
    mainContentLayout_->insertWidget(0, spinnerBar_);
}

void ViewBase::removeSpinner()
{
    // take() hands the spinner back undeleted, so that remove() can end it in its own way; clear()
    // would delete it on the spot. If the layer shows something else by now, that stays.
    if (statusSpinner_) {
        if (statusContainer_->element() == statusSpinner_)
            statusContainer_->take();
        statusSpinner_->remove();  // stops its timer, deletes it later
        statusSpinner_ = nullptr;
    }
    if (spinnerBar_) {
        mainContentLayout_->removeWidget(spinnerBar_);
        spinnerBar_->remove();
        spinnerBar_ = nullptr;
    }
}

void ViewBase::showResultLabel(const QString& text, quint32 colour)
{
    removeResultLabel();
    removeSpinner();
    QLabel* label = Ui::plainLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Ui::font(28, true));
    // setElement() copies this onto the layer, so the content under the text can still be tapped.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Ui::setTextColour(label, colour);
    resultLabel_ = label;
    // At 640 wide with px(50) giving 50, the text may take 590. The floor of 1 matters because 0
    // would mean no limit.
    statusContainer_->setMaximumElementWidth(std::max(1, width() - Ui::px(50)));
    statusContainer_->setElement(label);
}

void ViewBase::removeResultLabel()
{
    if (resultLabel_ && statusContainer_->element() == resultLabel_)
        statusContainer_->clear();
    // If clear() has just deleted the label, the guarded pointer is null and this does nothing; it
    // frees a label that is no longer in the layer.
    delete resultLabel_.data();
}

// --- search -------------------------------------------------------------------------------

void ViewBase::onSearchClick() { showSearchBar(); }

void ViewBase::showSearchBar(bool takeFocus)
{
    // A second call while the bar is open keeps the bar and its text, and does not move the focus
    // either.
    if (searchBar_)
        return;
    setActionBarVisible(false);
    searchBar_ = new SearchBar(mainContent_);
    EventDispatcher* bar = EventDispatcher::of(searchBar_);
    bar->listen<SearchEvent>(SearchEvent::SEARCH, this, [this](const SearchEvent& e) { relaySearch(e); });
    bar->listen<SearchEvent>(SearchEvent::HIDE_UI, this, [this](const SearchEvent&) { onSearchBack(); });
    mainContentLayout_->insertWidget(0, searchBar_);
    if (takeFocus)
        searchBar_->txtKeyword->setFocus();
}

// Raised again on the screen's own dispatcher, so listeners can stay on the screen while bars come
// and go.
void ViewBase::relaySearch(const SearchEvent& e) { EventDispatcher::of(this)->dispatch(SearchEvent(e.type(), e.keyword)); }

// Only closes the bar. The search that lifts the filter is sent by SearchBar::back() just before
// the HIDE_UI that leads here.
void ViewBase::onSearchBack()
{
    if (SearchBar* bar = searchBar_) {
        // Listeners go first, so that nothing the bar still sends before its deletion reaches the
        // screen.
        EventDispatcher::of(bar)->removeListeners(this);
        mainContentLayout_->removeWidget(bar);
        bar->hide();
        bar->deleteLater();  // we may be inside the bar's own dispatch
    }
    // Cleared now, not at the later deletion, so that showSearchBar() can build a new bar at once.
    searchBar_ = nullptr;
    setActionBarVisible(true);
    // Moves the focus off the closing text field before the on-screen keyboard is put away.
    setFocus(Qt::OtherFocusReason);
    QGuiApplication::inputMethod()->hide();
}
