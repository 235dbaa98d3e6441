// The list state the portfolio screens share, on a bare module screen: the busy indicator and
// the old text go with each new list, an empty one says its own text in its colour, the text
// shows again with the state, and a list a choice leads to goes back to it.

#include "core/config/AppConfig.h"
#include "modules/ModuleScreen.h"
#include "portfolio/PortfolioListPanel.h"
#include "support/ScreenTests.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QLabel>
#include <QtTest>

namespace {
class Items : public PortfolioListPanel {
    Q_OBJECT
public:
    Items(ViewBase* view, QWidget* group, int state, Leave leave) : PortfolioListPanel(view, group, state, leave) {}
    using PortfolioListPanel::finishList;
};

class Screen : public ModuleScreen {
    Q_OBJECT
public:
    Screen() : ModuleScreen(QStringLiteral("eLearning"))
    {
        addPanel<Items>(0, PortfolioListPanel::Leave::Home);
        addPanel<Items>(1, PortfolioListPanel::Leave::Back);
    }
};

bool shown(const QLabel* label, const QWidget* in) { return label && label->isVisibleTo(in); }
}  // namespace

class TestPortfolioListPanel : public QObject {
    Q_OBJECT
    Sandbox box_;
    std::unique_ptr<Screen> screen_;

private slots:
    void initTestCase() { QVERIFY(screentest::loadConfig(box_)); }
    void init()
    {
        QVERIFY(screentest::prepare());
        screen_ = screentest::shown<Screen>();
        screen_->setSelectedState(0);
    }
    void cleanup() { screen_.reset(); }

    // An empty list takes the busy indicator down and says its text in its colour; the text,
    // hidden meanwhile, shows again with the state; a list with items takes it away.
    void emptyAndFilledLists()
    {
        auto* list = screen_->panel<Items>(0);
        QVERIFY(list);
        screen_->showSpinner(QStringLiteral("busy"));
        QVERIFY(screen_->statusSpinner());
        list->finishList(true, msgkey::sys::Text75, 0xFFFFFF);
        QVERIFY(!screen_->statusSpinner());
        QVERIFY(screen_->resultLabel());
        QVERIFY(!AppConfig::sys(msgkey::sys::Text75).isEmpty());
        QCOMPARE(screen_->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text75));
        QCOMPARE(screen_->resultLabel()->palette().color(QPalette::WindowText), QColor(0xFFFFFF));
        screen_->resultLabel()->hide();
        list->createHeader();
        QVERIFY(shown(screen_->resultLabel(), screen_.get()));
        list->finishList(false, msgkey::sys::Text75);
        QVERIFY(!shown(screen_->resultLabel(), screen_.get()));
    }

    // The list a choice leads to goes back to the state before it.
    void backToTheChoice()
    {
        screen_->setSelectedState(1);
        screen_->panel<Items>(1)->createHeader();
        QVERIFY(screen_->backButton());
        screen_->backButton()->click();
        QCOMPARE(screen_->selectedState(), 0);
    }
};

LINTRA_TEST_MAIN(TestPortfolioListPanel)
#include "TestPortfolioListPanel.moc"
