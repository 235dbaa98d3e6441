// The review screen both checklist modules share, on a bare module screen: the result lists
// (three tiles a row, no caption for an empty list, each copy of an item its own colour),
// the tiles following the screen's width, the tick and reload buttons with the settings they compare against, the glow that ends by
// itself, a tile's tap, and a class without children.

#include "checklists/ChecklistReviewPanel.h"
#include "checklists/ChecklistScores.h"
#include "classes/Child.h"
#include "modules/ModuleScreen.h"
#include "support/Sandbox.h"
#include "support/ScreenTests.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"

#include <QLabel>
#include <QtTest>

namespace {
class Review : public ChecklistReviewPanel {
    Q_OBJECT
public:
    Review(ViewBase* view, QWidget* group, int state)
        : ChecklistReviewPanel(view, group, state, 0, {"first", "second"}, {"a", "b", "c"})
    {
    }
    using ChecklistReviewPanel::setResult;
    int updates = 0;
    QList<QPair<int, int>> selects;

protected:
    void raiseUpdate() override { ++updates; }
    void raiseSelect(int list, int index) override { selects.append({list, index}); }
};

class Screen : public ModuleScreen {
    Q_OBJECT
public:
    Screen() : ModuleScreen(QStringLiteral("mvtr"))
    {
        addState(0, [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new Review(s, g, st); });
    }
    Review* review() const { return panel<Review>(0); }
};

ChildList roster()
{
    ChildList out;
    for (int id : {21, 22}) {
        auto c = std::make_shared<Child>();
        c->id = id;
        c->name = QStringLiteral("Child %1").arg(id);
        out << c;
    }
    return out;
}

QList<ItemGrid::Cell> cells(int n)
{
    QList<ItemGrid::Cell> out;
    for (int i = 0; i < n; ++i)
        out.append({100 + i, QStringLiteral("w%1").arg(i), i % 4});
    return out;
}

void turn(NumberSelectionGroup* p, int index)
{
    p->setSelectedIndex(index);
    emit p->changed();  // as a user's turn of the picker does
}
}  // namespace

class TestChecklistReview : public QObject {
    Q_OBJECT
    Sandbox box_;
    std::unique_ptr<Screen> screen_;

    Review* open(const std::optional<ChildList>& children = roster())
    {
        if (!screentest::prepare())
            return nullptr;
        screen_ = screentest::shown<Screen>();
        screen_->setSelectedState(0);
        Review* r = screen_->review();
        if (r) {
            r->setChildren(children);
            r->createHeader();
        }
        return r;
    }

private slots:
    void cleanup() { screen_.reset(); }

    // Seven tiles make rows of 3, 3 and 1, each in its score's colour (by position, so two
    // copies of one item keep their own); an empty or absent list shows neither caption nor
    // grid.
    void resultLists()
    {
        Review* r = open();
        QVERIFY(r);
        QList<ItemGrid::Cell> seven = cells(7);
        seven[6] = {100, "w0 again", 3};
        r->setResult(0, seven);
        r->setResult(1, QList<ItemGrid::Cell>());
        ItemGrid* g = r->grid(0);
        QVERIFY(g);
        QCOMPARE(g->count(), 7);
        const int w = g->cellRect(0).width();
        QCOMPARE(g->cellRect(5).topLeft(), QPoint(2 * w, g->cellRect(3).top()));
        QCOMPARE(g->cellRect(6).left(), 0);
        QVERIFY(g->cellRect(6).top() > g->cellRect(3).top());
        QCOMPARE(g->cellColour(0), QColor(Qt::black));
        QCOMPARE(g->cellColour(1), QColor(ChecklistScores::colour(1)));
        QCOMPARE(g->cellColour(6), QColor(ChecklistScores::colour(3)));
        QVERIFY(r->caption(0)->isVisibleTo(r));
        QVERIFY(!r->grid(1));
        QVERIFY(!r->caption(1)->isVisibleTo(r));
        // A wider screen widens the tiles.
        const int before = g->width();
        screen_->resize(1000, 960);
        QCoreApplication::processEvents();
        QVERIFY(g->width() > before + 300);
        QCOMPARE(g->cellRect(1).width(), g->width() / 3);
        r->setResult(0, std::nullopt);
        QVERIFY(!r->grid(0));
        QVERIFY(!r->hasResults());
    }

    // The tick stays enabled whatever is picked; a tap asks once and puts up the disabled
    // reload remembering the settings; a differing setting enables it and glows, setting it
    // back disables it and stops the glow; the glow ends by itself at its 50th tick; clearing
    // puts the tick back with the pickers at 5.
    void updateButton()
    {
        Review* r = open();
        QVERIFY(r);
        QVERIFY(!r->isReloadButton());
        QVERIFY(r->updateButton()->isEnabled());
        turn(r->picker(2), 3);
        QVERIFY(r->updateButton()->isEnabled());
        QVERIFY(!r->glowing());
        r->updateButton()->click();
        QCOMPARE(r->updates, 1);
        QVERIFY(r->isReloadButton());
        QVERIFY(!r->updateButton()->isEnabled());
        r->setResult(0, cells(2));
        turn(r->picker(2), 1);
        QVERIFY(r->updateButton()->isEnabled());
        QVERIFY(r->glowing());
        turn(r->picker(2), 3);
        QVERIFY(!r->updateButton()->isEnabled());
        QVERIFY(!r->glowing());
        r->childList()->setSelectedIndex(1);
        QVERIFY(r->updateButton()->isEnabled());
        QVERIFY(r->glowing());
        for (int i = 0; i < 49; ++i)
            r->glowTick();
        QVERIFY(r->glowing());
        r->glowTick();
        QVERIFY(!r->glowing());
        QVERIFY(!r->updateButton()->graphicsEffect());
        // Shown again with results: the reload, disabled.
        r->createHeader();
        QVERIFY(r->isReloadButton());
        QVERIFY(!r->updateButton()->isEnabled());
        r->clearResult();
        QVERIFY(!r->isReloadButton());
        QVERIFY(!r->hasResults());
        QCOMPARE(r->picker(2)->selectedIndex(), 0);
        QCOMPARE(r->picker(2)->selectedNumber(), 5);
    }

    // A tapped tile reports its list and place.
    void tileTap()
    {
        Review* r = open();
        QVERIFY(r);
        r->setResult(1, cells(4));
        ItemGrid* g = r->grid(1);
        QVERIFY(g);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(3).center());
        QCOMPARE(r->selects, (QList<QPair<int, int>>{{1, 3}}));
    }

    // No child to ask for: the button stays off, taps ask nothing, the no-result text shows.
    void emptyRoster()
    {
        Review* r = open(ChildList());
        QVERIFY(r);
        QVERIFY(!r->updateButton()->isEnabled());
        r->updateButton()->click();
        QCOMPARE(r->updates, 0);
        QVERIFY(r->noResultLabel()->isVisibleTo(r));
        turn(r->picker(0), 2);
        QVERIFY(!r->updateButton()->isEnabled());
    }
};

LINTRA_TEST_MAIN(TestChecklistReview)
#include "TestChecklistReview.moc"
