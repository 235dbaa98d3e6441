/*
 * Drives a ModuleView through state changes, header buttons, busy indicators and the search bar,
 * and checks what it shows, parks and remembers. Most slots use a bare view on the stack; those
 * about leaving a screen or about mediators use makeStack(), which pushes the view onto a
 * navigator tied to the shared context. That context, with its mediator mappings, and the 640 x
 * 960 screen scale are set up once and serve all slots. PanelMediator's counters are static, so
 * the slot that reads them resets them first.
 */
#include "ScreenFixtures.h"
#include "core/config/MessageKeys.h"
#include "WidgetFixtures.h"
#include "framework/AppContext.h"
#include "framework/EventDispatcher.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/ActionBar.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/SearchEvent.h"
#include "view/ui/custom/base/StatusLayer.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/busy/SpinnerBar.h"
#include "view/ui/custom/busy/StatusSpinner.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Runs one step of a script: "N" selects state N, "p" calls onPreviousState, "b" taps the
// navigation button.
void step(ModuleView& v, const QString& op)
{
    // Anything but "p" and "b" goes through toInt(), which gives 0 for text that is no number. A
    // mistyped step or a double space in a script would therefore select state 0 instead of
    // failing.
    if (op == QLatin1String("p"))
        v.onPreviousState();
    else if (op == QLatin1String("b"))
        QTest::mouseClick(v.backButton(), Qt::LeftButton);
    else
        v.setSelectedState(op.toInt());
}
}  // namespace

class TestViewBase : public QObject {
    Q_OBJECT
    Sandbox box_;
    // Outlives the stacks, which are locals of the slots and whose navigators work with its
    // mediators.
    std::unique_ptr<AppContext> context_;

    // A navigator with a home view at the bottom and a module screen pushed on it.
    struct Stack {
        // The stack owns the navigator alone; home and module are handed to it and only pointed at
        // from here. module is a QPointer because popping deletes the screen, and the pointer then
        // turns null, which a test relies on.
        std::unique_ptr<ViewNavigator> nav;
        View* home = nullptr;
        QPointer<ModuleView> module;
    };
    // Needs context_ and its mappings from initTestCase(). The result holds two views with the
    // module on top, already in state 0, because its mediator selects that state on the push.
    Stack makeStack()
    {
        Stack s;
        s.nav = std::make_unique<ViewNavigator>(context_->mediators());
        s.nav->resize(640, 960);
        s.home = new View;
        s.nav->setFirstView(s.home);
        s.module = new ModuleView;
        s.nav->pushView(s.module);
        s.nav->show();
        return s;
    }

private slots:
    void initTestCase()
    {
        WidgetFixtures::setScreen(640, 960);
        QVERIFY(WidgetFixtures::loadSheet());
        QVERIFY(WidgetFixtures::loadTexts(box_));
        context_ = std::make_unique<AppContext>();
        // Mapped before any view is pushed: the navigator tests depend on ModuleMediator choosing
        // state 0 and on PanelMediator counting.
        context_->mediators().map<ModuleView, ModuleMediator>();
        context_->mediators().map<CountingPanel, PanelMediator>();
    }

    void historyFollowsTheSelectedStates_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("keepRoot");
        QTest::addColumn<int>("state");
        // The history lists the states below the root, the current one last. For "0 1 2 5 p 1",
        // state 0 leaves it empty, 1, 2 and 5 are appended, "p" drops 5 and lands on 2, and
        // selecting 1, already listed, cuts everything after it, leaving 1 alone.
        QTest::addColumn<QList<int>>("history");
        QTest::newRow("deeper states append") << "0 1 2 5" << false << 5 << QList<int>{1, 2, 5};
        QTest::newRow("back drops the last") << "0 1 2 5 p" << false << 2 << QList<int>{1, 2};
        QTest::newRow("state in history truncates") << "0 1 2 5 p 1" << false << 1 << QList<int>{1};
        QTest::newRow("back to the root empties") << "0 1 2 5 p 1 p" << false << 0 << QList<int>{};
        QTest::newRow("back with empty history stays at 0") << "0 p p" << false << 0 << QList<int>{};
        QTest::newRow("jump back several levels") << "0 1 2 3 4 2" << false << 2 << QList<int>{1, 2};
        QTest::newRow("same state again") << "0 3 3" << false << 3 << QList<int>{3};
        // With keepRootInHistory, state 0 is an entry like the others: 3 then 0 gives {3, 0}, and
        // going back drops the 0 and returns to 3. Without the flag, selecting 0 empties the
        // history.
        QTest::newRow("the root kept in history") << "3 0" << true << 0 << QList<int>{3, 0};
        QTest::newRow("back from the kept root") << "3 0 p" << true << 3 << QList<int>{3};
        QTest::newRow("the navigation button goes back") << "0 1 2 b" << false << 1 << QList<int>{1};
    }
    void historyFollowsTheSelectedStates()
    {
        QFETCH(QString, script);
        QFETCH(bool, keepRoot);
        QFETCH(int, state);
        QFETCH(QList<int>, history);
        ModuleView v;
        v.keepRootInHistory = keepRoot;
        // No history exists until a state is first selected. That differs from the empty list that
        // state 0 leaves behind, so the optional is checked again before it is dereferenced.
        QVERIFY(!v.stateHistory().has_value());
        for (const QString& op : script.split(QLatin1Char(' ')))
            step(v, op);
        QCOMPARE(v.selectedState(), state);
        QVERIFY(v.stateHistory().has_value());
        QCOMPARE(*v.stateHistory(), history);
    }

    void onlyTheSelectedPanelIsShownAndParkedPanelsComeBack()
    {
        ModuleView v;
        v.resize(640, 960);
        v.show();
        v.setSelectedState(0);
        v.setSelectedState(1);
        CountingPanel* list = v.panels[0];
        CountingPanel* detail = v.panels[1];
        // Moving from state 0 to 1 parks the first panel: it is hidden and listed as removed, but
        // stays alive for the next visit.
        QCOMPARE(v.removedElements(), QList<QWidget*>{list});
        QVERIFY(!list->isVisible());
        QVERIFY(detail->isVisible());
        QCOMPARE(detail->parentWidget(), v.mainGroup);

        v.setSelectedState(0);
        QCOMPARE(v.panels[0], list);  // the same panel, with its content, not a new one
        QVERIFY(list->isVisible());
        QCOMPARE(list->parentWidget(), v.mainGroup);
        // The header is built at every selection of the panel's state: once at the start and once
        // on the return. The stay in state 1 adds nothing to this panel's count.
        QCOMPARE(list->headers, 2);
        QCOMPARE(v.removedElements(), QList<QWidget*>{detail});

        v.setSelectedState(0);  // again: createHeader again, history unchanged
        QCOMPARE(list->headers, 3);
        QCOMPARE(*v.stateHistory(), QList<int>{});
    }

    void elementsWithoutStateStayPut()
    {
        ModuleView v;
        auto* banner = new QLabel(QStringLiteral("banner"));
        ViewBase::appendToGroup(v.mainGroup, banner);
        v.setSelectedState(2);
        v.setSelectedState(3);
        QCOMPARE(banner->parentWidget(), v.mainGroup);
        QCOMPARE(v.mainGroup->layout()->indexOf(banner), 0);
        // Only the panel of state 2 is parked. The banner belongs to no state, so it is neither
        // removed nor moved from the first place.
        QCOMPARE(v.removedElements().size(), 1);
    }

    void navigationButtonRunsExactlyOneAction()
    {
        Stack s = makeStack();
        QCOMPARE(s.nav->length(), 2);
        ModuleView* v = s.module;
        int custom = 0;
        v->addBackButton([&] { ++custom; });
        QCOMPARE(s.nav->activeView()->actionBar()->navigationContent(), QList<QWidget*>{v->backButton()});
        QTest::mouseClick(v->backButton(), Qt::LeftButton);
        QCOMPARE(custom, 1);
        v->addBackButton([&] { custom += 10; });  // replaces, never doubles
        QTest::mouseClick(v->backButton(), Qt::LeftButton);
        // The first click made it 1 and the second adds 10. Had the old action still been
        // attached, the result would be 12.
        QCOMPARE(custom, 11);

        BackButton* button = v->backButton();
        v->addMainMenuButton();  // the custom action is forgotten
        QCOMPARE(v->backButton(), button);
        QTest::mouseClick(v->backButton(), Qt::LeftButton);
        QCOMPARE(custom, 11);
        // The same button now leaves for the home view: the navigator is down to one view while
        // the custom count stays at 11.
        QCOMPARE(s.nav->length(), 1);
        QCOMPARE(s.nav->activeView(), s.home);
        // The popped screen is deleted through a posted event, which is delivered here explicitly
        // because processEvents() does not run deferred deletions. After this line v and button
        // dangle; only the QPointer may be looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s.module.isNull());
    }

    void panelMediatorsLiveWhileTheirPanelShows()
    {
        // The counters run on across slots, and the stack of the previous slot has already moved
        // them.
        PanelMediator::made = PanelMediator::removed = 0;
        Stack s = makeStack();
        ModuleView* v = s.module;
        // The screen's mediator selected state 0 when it was pushed.
        CountingPanel* list = v->panels.value(0);
        // value() gives null when state 0 has no panel, so this also shows that the push selected
        // the state.
        QVERIFY(list);
        QVERIFY(context_->mediators().mediatorOf(list));
        QCOMPARE(PanelMediator::made, 1);

        v->setSelectedState(1);
        QVERIFY(!context_->mediators().mediatorOf(list));
        QVERIFY(context_->mediators().mediatorOf(v->panels[1]));
        // Changing state removes the mediator of the parked panel and makes one for the new panel,
        // so made stands at 2 and removed at 1.
        QCOMPARE(PanelMediator::removed, 1);

        v->setSelectedState(1);  // shown already: no second mediator
        QCOMPARE(PanelMediator::made, 2);

        s.nav->popToFirstView();  // leaving the navigator ends the shown panel's mediator
        QCOMPARE(PanelMediator::removed, 2);
        QCOMPARE(PanelMediator::made, 2);
    }

    // The order of calls matters. A progress bar opened while a result text shows leaves the text
    // in place, but a result text set while the bar shows removes the bar. The spinner clears
    // both, and either of them clears the spinner.
    void spinnerAndResultTextExcludeEachOther()
    {
        ModuleView v;
        v.resize(640, 960);
        v.show();
        v.showSpinner();
        QVERIFY(v.statusSpinner());
        QCOMPARE(v.statusSpinner()->message(), AppConfig::sys(msgkey::sys::Text9));
        // Two empty strings would pass the comparison above, so a missing text has to be ruled out
        // separately.
        QVERIFY(!v.statusSpinner()->message().isEmpty());
        QVERIFY(!v.statusSpinner()->isModal());
        QCOMPARE(v.statusSpinner()->color(), 0xFF0000u);

        v.showResultLabel(QStringLiteral("No items"), 0x333333);
        QVERIFY(!v.statusSpinner());
        QVERIFY(v.resultLabel());
        QCOMPARE(v.resultLabel()->textFormat(), Qt::PlainText);

        v.showSpinnerBar(QStringLiteral("Uploading 1/3"));  // the bar keeps the result text
        QVERIFY(v.spinnerBar());
        QVERIFY(v.resultLabel());
        QCOMPARE(v.mainContentLayout()->indexOf(v.spinnerBar()), 0);

        v.showSpinner(QStringLiteral("Saving"), true);  // the spinner removes bar and text
        QVERIFY(!v.spinnerBar());
        QVERIFY(!v.resultLabel());
        QVERIFY(v.statusSpinner()->isModal());

        v.showSpinnerBar(QStringLiteral("Uploading"));
        QVERIFY(!v.statusSpinner());
        v.showResultLabel(QStringLiteral("Done"));  // the text removes the bar
        QVERIFY(!v.spinnerBar());
        v.removeResultLabel();
        QVERIFY(!v.resultLabel());
        // With spinner and text both gone the layer hides itself. The check means something only
        // because v is shown; children of a hidden window never count as visible.
        QVERIFY(!v.statusContainer()->isVisible());
    }

    void spinnerTextChangesOnlyOnAShownSpinner()
    {
        ModuleView v;
        v.show();
        v.showSpinnerBar(QStringLiteral("Uploading"));
        v.updateSpinnerText(QStringLiteral("changed"));
        // With only the bar showing, the update neither changes the bar's text nor creates a
        // spinner.
        QCOMPARE(v.spinnerBar()->text(), QStringLiteral("Uploading"));
        QVERIFY(!v.statusSpinner());

        v.showSpinner(QStringLiteral("Loading"));
        v.updateSpinnerText(QStringLiteral("Still loading"));
        QCOMPARE(v.statusSpinner()->message(), QStringLiteral("Still loading"));
        QVERIFY(v.statusSpinner()->label());
        // The stored message and the label on screen are compared separately, since one could
        // change without the other.
        QCOMPARE(v.statusSpinner()->label()->text(), QStringLiteral("Still loading"));
        v.removeSpinner();
        v.removeSpinner();  // nothing shown: nothing happens
        QVERIFY(!v.statusSpinner());
    }

    void previousStateRemovesTheBusyIndicator()
    {
        ModuleView v;
        v.setSelectedState(0);
        v.setSelectedState(1);
        v.showSpinner();
        v.onPreviousState();
        QVERIFY(!v.statusSpinner());
        QCOMPARE(v.selectedState(), 0);
        // Going back left the view in state 0, so it moves to 1 again to give the second round a
        // step to undo.
        v.setSelectedState(1);
        v.showSpinnerBar(QStringLiteral("x"));
        v.onPreviousState();
        QVERIFY(!v.spinnerBar());
    }

    void statusLayerTakesTapsOnlyWhereAModalSpinnerShows()
    {
        ModuleView v;
        v.resize(640, 960);
        auto* under = new QPushButton(QStringLiteral("under"));
        // Large enough to lie under the centre of the 640 x 960 view, the point probed below.
        under->setMinimumSize(600, 800);
        ViewBase::appendToGroup(v.mainGroup, under);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QPoint centre = v.mainGroup->mapTo(&v, v.mainGroup->rect().center());

        v.showSpinner(QStringLiteral("Loading"), false);
        QCoreApplication::processEvents();
        // childAt() skips hidden widgets and those transparent for mouse events, so it names the
        // widget a tap would reach. The cast gives both sides of the comparison the same pointer
        // type.
        QCOMPARE(v.childAt(centre), static_cast<QWidget*>(under));

        v.showResultLabel(QStringLiteral("Nothing found"));
        QCoreApplication::processEvents();
        QCOMPARE(v.childAt(centre), static_cast<QWidget*>(under));
        QVERIFY(v.resultLabel()->width() <= v.width() - ScreenManager::px(50));

        v.showSpinner(QStringLiteral("Saving"), true);
        QCoreApplication::processEvents();
        QWidget* hit = v.childAt(centre);
        QVERIFY(hit != under);
        // The point may fall on the spinner itself or on one of its children, so either is
        // accepted. A null hit fails here, as isAncestorOf() is false for it.
        QVERIFY(hit == v.statusSpinner() || v.statusSpinner()->isAncestorOf(hit));
        QCOMPARE(v.statusSpinner()->geometry(), v.statusContainer()->rect());
    }

    void longResultTextWrapsWithinTheScreen()
    {
        ModuleView v;
        v.resize(640, 960);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.showResultLabel(QString(QStringLiteral("There are no announcements for this class yet. ")).repeated(4));
        QCoreApplication::processEvents();
        QLabel* l = v.resultLabel();
        QCOMPARE(l->width(), v.width() - ScreenManager::px(50));
        // The label is fixed to 640 - 50 = 590 wide here, and the four sentences come to 188
        // characters, so the text must run to more than two lines.
        QVERIFY(l->height() > l->fontMetrics().height() * 2);
        QVERIFY(l->wordWrap());
        QCOMPARE(l->font().pixelSize(), ScreenManager::px(28));
    }

    void searchBarRelaysTypingAndClosesFromItsBackButton()
    {
        ModuleView v;
        v.resize(640, 960);
        v.setSelectedState(0);
        v.show();
        QList<SearchEvent> heard;
        // The lambda refers to heard, which is destroyed before v, so the listener registered
        // under this test object is removed again at the end of the slot.
        EventDispatcher::of(&v)->listen<SearchEvent>(SearchEvent::SEARCH, this, [&](const SearchEvent& e) { heard.append(e); });
        v.onSearchClick();
        QVERIFY(v.searchBar());
        QVERIFY(!v.actionBarVisible());
        QVERIFY(!v.actionBar()->isVisible());
        QCOMPARE(v.mainContentLayout()->indexOf(v.searchBar()), 0);
        QCoreApplication::processEvents();
        QCOMPARE(v.searchBar()->width(), v.width());

        QTest::keyClicks(v.searchBar()->txtKeyword, QStringLiteral("ann"));
        // One event for each key: "a", "an", "ann".
        QCOMPARE(heard.size(), 3);
        QCOMPARE(heard.last().keyword, QStringLiteral("ann"));

        SpriteButton* back = v.searchBar()->backButton()->icon();
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(heard.size(), 4);
        // A null string, not merely an empty one, marks the cleared filter; it is the fourth
        // event, after the three from typing.
        QVERIFY(heard.last().keyword.isNull());  // the filter is cleared first
        QVERIFY(!v.searchBar());
        QVERIFY(v.actionBarVisible());
        QVERIFY(v.actionBar()->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EventDispatcher::of(&v)->removeListeners(this);
    }

    void hideAloneClosesTheBarAndKeepsTheFilter()
    {
        ModuleView v;
        v.show();
        int searches = 0;
        EventDispatcher::of(&v)->listen<SearchEvent>(SearchEvent::SEARCH, this, [&](const SearchEvent&) { ++searches; });
        v.showSearchBar();
        v.showSearchBar();  // already open: one bar
        QCOMPARE(v.mainContent()->findChildren<SearchBar*>().size(), 1);
        QTest::keyClicks(v.searchBar()->txtKeyword, QStringLiteral("x"));
        QCOMPARE(searches, 1);
        // Sent straight from the bar, this event only closes it. The back button sends an empty
        // search as well, so here the count has to stay at 1.
        EventDispatcher::of(v.searchBar())->dispatch(SearchEvent(SearchEvent::HIDE_UI));
        QCOMPARE(searches, 1);
        QVERIFY(!v.searchBar());
        QVERIFY(v.actionBarVisible());
        EventDispatcher::of(&v)->removeListeners(this);
    }

    void titleAndHeaderHeight()
    {
        // Set before the view is built, so that its sizes come from the phone scale, and set back
        // at the end because the scale is global.
        WidgetFixtures::setScreen(1080, 1920);
        ModuleView v;
        QCOMPARE(ViewBase::headerHeight(), 203);  // 120 x 1.6875, rounded
        // The view is never shown, so its layout has not settled; the maximum height is compared
        // instead. A bar of no height counts as 0 and fails.
        QCOMPARE(v.actionBar()->height() > 0 ? v.actionBar()->maximumHeight() : 0, 203);
        v.setTitle(QStringLiteral("<b>Ms Tan</b>"));
        // The tags must survive as typed: a name containing markup is shown literally, not
        // rendered bold.
        QCOMPARE(v.titleLabel()->text(), QStringLiteral("<b>Ms Tan</b>"));
        QCOMPARE(v.titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(v.titleLabel()->font().pixelSize(), 41);
        WidgetFixtures::setScreen(640, 960);
    }
};

LINTRA_TEST_MAIN(TestViewBase)
#include "TestViewBase.moc"
