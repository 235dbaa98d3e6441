#include "ScreenFixtures.h"
#include "WidgetFixtures.h"
#include "support/ScaleChecks.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/base/ActionBar.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/list/LazyLoadingList.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <tuple>

using Builder = std::function<QWidget*()>;
Q_DECLARE_METATYPE(Builder)

namespace {
// A scale by the portrait width of the window (the design is 640 wide).
void setScale(double scale) { WidgetFixtures::setScreen(int(std::lround(640 * scale)), int(std::lround(960 * scale))); }

QWidget* designSizes()
{
    auto* w = new QWidget;
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(Ui::px(20), Ui::px(10), Ui::px(20), 0);
    box->setSpacing(Ui::px(14));
    auto* title = Ui::plainLabel(QStringLiteral("Title"), w);
    title->setFont(Ui::font(32, true));
    title->setFixedHeight(Ui::px(80));
    title->setMargin(Ui::px(6));
    box->addWidget(title);
    box->addSpacing(Ui::px(30));
    auto* row = new QHBoxLayout;
    row->setSpacing(Ui::px(8));
    auto* square = new QWidget(w);
    square->setFixedSize(Ui::px(120), Ui::px(120));
    row->addWidget(square);
    auto* text = new QLabel(QStringLiteral("Text"), w);
    text->setFont(Ui::sizedFont(24));
    text->setContentsMargins(Ui::px(10), 0, Ui::px(10), 0);
    text->setMinimumWidth(Ui::px(50));
    text->setMaximumHeight(Ui::px(200));
    row->addWidget(text, 1);
    box->addLayout(row);
    auto* gridHolder = new QWidget(w);
    auto* grid = new QGridLayout(gridHolder);
    grid->setHorizontalSpacing(Ui::px(16));
    grid->setVerticalSpacing(Ui::px(4));
    grid->addWidget(new QLabel(QStringLiteral("a"), gridHolder), 0, 0);
    box->addWidget(gridHolder);
    box->addStretch(1);
    return w;
}

// What the style gives stays the style's: a layout's margins and spacing never set, a font by
// points.
QWidget* styleValues()
{
    auto* w = new QWidget;
    auto* box = new QHBoxLayout(w);
    auto* bold = new QLabel(QStringLiteral("Bold"), w);
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    box->addWidget(bold);
    box->addWidget(new QLabel(QStringLiteral("Plain"), w));
    return w;
}

QWidget* pictures()
{
    auto* w = new QWidget;
    auto* box = new QHBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(w);
    picture->setPixmap(Assets::bitmap(QStringLiteral("Nav_left_up"), ScreenManager::scale()));
    box->addWidget(picture);
    box->addWidget(Assets::button(QStringLiteral("Nav_right"), ScreenManager::scale(), w));
    box->addWidget(Assets::button(QStringLiteral("Nav_left"), 1.0, w));  // the sheet's "screen scale"
    box->addWidget(Assets::button(QStringLiteral("Download"), ScreenManager::scale() * 0.7, w));
    box->addWidget(new ImageButton(QStringLiteral("Search_up"), w));
    auto* tool = new QToolButton(w);
    const QPixmap symbol = Assets::bitmap(QStringLiteral("Edit_up"), ScreenManager::scale());
    tool->setIcon(QIcon(symbol));
    tool->setIconSize(symbol.size());
    box->addWidget(tool);
    auto* check = new QCheckBox(w);
    Ui::sizeCheckBox(check, Ui::px(40));
    box->addWidget(check);
    return w;
}

QWidget* textDisplay()
{
    auto* t = new TextDisplay(Ui::px(24), true, Ui::px(10));
    t->setText(QStringLiteral("Bring a hat on 12-Jan-2027 and www.example.com"));
    t->addCalendarLink(QStringLiteral("Picnic"));
    return t;
}

QWidget* bars()
{
    auto* w = new QWidget;
    auto* box = new QVBoxLayout(w);
    auto* header = new HeaderBar(QStringLiteral("classNews"), w);
    header->setTitle(QStringLiteral("News"));
    box->addWidget(header);
    box->addWidget(new SubHeaderBar(QStringLiteral("classNews"), w));
    box->addWidget(new DateBar(w));
    return w;
}

// A label of 100 x 50 design pixels in a panel.
QLabel* sizedLabel(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("x"), parent);
    l->setFixedSize(Ui::px(100), Ui::px(50));
    return l;
}
}  // namespace

class TestRescale : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void initTestCase()
    {
        QVERIFY(WidgetFixtures::loadSheet());
        QVERIFY(WidgetFixtures::loadTexts(box_));
    }
    void cleanup() { setScale(1.0); }

    // Widgets built at one scale and taken to another have the sizes of the same widgets built
    // at the other.
    void aTreeTakenToANewScaleIsBuiltAtIt_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("changes");  // whether the fixture has sizes of the scale at all
        const QList<std::tuple<const char*, Builder, bool>> builders = {{"design sizes", designSizes, true},
                                                                        {"style values", styleValues, false},
                                                                        {"pictures", pictures, true},
                                                                        {"text display", textDisplay, true},
                                                                        {"bars", bars, true}};
        for (const auto& [name, build, changes] : builders) {
            QTest::addRow("%s, smaller", name) << build << 1.0 << 0.5 << changes;
            QTest::addRow("%s, larger", name) << build << 0.5 << 1.25 << changes;
        }
    }
    void aTreeTakenToANewScaleIsBuiltAtIt()
    {
        QFETCH(Builder, build);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, changes);
        setScale(from);
        std::unique_ptr<QWidget> rescaled(build());
        rescaled->ensurePolished();
        const QList<ScaleChecks::Size> before = ScaleChecks::sizesOf(rescaled.get());
        setScale(to);
        Rescale::tree(rescaled.get(), to / from);
        std::unique_ptr<QWidget> fresh(build());
        const QString diff = ScaleChecks::differences(ScaleChecks::sizesOf(rescaled.get()), ScaleChecks::sizesOf(fresh.get()),
                                                      int(std::ceil(0.5 * to / from + 0.5)));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The fixture's sizes change with the scale (or, for the style's, stay).
        QCOMPARE(!ScaleChecks::differences(before, ScaleChecks::sizesOf(fresh.get()), 1).isEmpty(), changes);
    }

    // The text display keeps what it shows (the calendar links too) at the new size.
    void aTextDisplayKeepsItsTextAtANewScale()
    {
        std::unique_ptr<TextDisplay> t(static_cast<TextDisplay*>(textDisplay()));
        const QString shown = t->markup();
        QVERIFY(shown.contains(TextDisplay::CALENDAR_LINK_PREFIX));
        const int before = t->fontSize();
        setScale(0.5);
        Rescale::tree(t.get(), 0.5);
        QCOMPARE(t->fontSize(), (before + 1) / 2);
        QCOMPARE(t->markup(), shown);
        QVERIFY(t->field()->toHtml().contains(QStringLiteral("calendar")));
    }

    // A set row height takes the new scale; the list asks nothing of its rows for it.
    void aListsSetRowHeightTakesTheNewScale()
    {
        LazyLoadingList list;
        list.setRowHeight(Ui::px(150));
        setScale(0.5);
        Rescale::tree(&list, 0.5);
        QCOMPARE(list.rowHeight(), Ui::px(150));
    }

    // The main screen reaches every panel: each takes the new scale once, and the panels
    // within a panel are left to their own turn.
    void aPanelTakesANewScaleOnce()
    {
        ModuleView screen;
        auto* outer = new CountingPanel(&screen, screen.mainGroup, 0);
        auto* own = sizedLabel(outer);
        auto* innerGroup = new QWidget(outer);
        auto* inner = new CountingPanel(&screen, innerGroup, 7);
        auto* innerLabel = sizedLabel(inner);

        setScale(0.5);
        outer->rescale();
        QCOMPARE(own->minimumSize(), QSize(50, 25));
        QCOMPARE(innerLabel->minimumSize(), QSize(100, 50));  // not yet its turn
        QCOMPARE(outer->contentScale(), 0.5);
        outer->rescale();  // the same scale again: nothing more
        QCOMPARE(own->minimumSize(), QSize(50, 25));
        inner->rescale();
        QCOMPARE(innerLabel->minimumSize(), QSize(50, 25));

        setScale(1.0);
        outer->rescale();
        inner->rescale();
        QCOMPARE(own->minimumSize(), QSize(100, 50));
        QCOMPARE(innerLabel->minimumSize(), QSize(100, 50));
    }

    // What a host of screens (the main screen, the player host) does at a resize: the panels
    // of each screen under it and each screen's title bar take the new scale.
    void theScreensOfAHostTakeTheNewScale()
    {
        QWidget host;
        auto* screen = new ModuleView(&host);
        auto* panel = new CountingPanel(screen, screen->mainGroup, 0);
        auto* label = sizedLabel(panel);
        const int barBefore = screen->actionBar()->maximumHeight();
        setScale(0.5);
        Rescale::screens(&host);
        QCOMPARE(label->minimumSize(), QSize(50, 25));
        QCOMPARE(screen->actionBar()->maximumHeight(), ViewBase::headerHeight());
        QVERIFY(screen->actionBar()->maximumHeight() < barBefore);
    }
};

LINTRA_TEST_MAIN(TestRescale)
#include "TestRescale.moc"
