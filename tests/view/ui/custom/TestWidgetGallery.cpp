// Renders every widget of the toolkit part and a sample module screen at two phone sizes,
// into PNGs under the test output folder, to be looked at.

#include "ScreenFixtures.h"
#include "core/config/MessageKeys.h"
#include "WidgetFixtures.h"
#include "core/config/MyConstants.h"
#include "core/util/TextManager.h"
#include "framework/AppContext.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/bars/HeaderSelection.h"
#include "view/ui/custom/bars/LabelBar.h"
#include "view/ui/custom/bars/SubHeaderBar.h"
#include "view/ui/custom/bars/VettingNotificationHeader.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/SearchBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/boxes/ColouredBox.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/rows/InboxContentBase.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Fills the labels that InboxContentBase provides, so a row can be shown without any module data.
// The row number and the dark look are set by the code that builds the row.
class SampleRow : public InboxContentBase {
public:
    SampleRow(const QString& title, const QString& date, bool unread, bool withButton)
    {
        titleLabel->setText(title);
        dateLabel->setText(date);
        setRead(unread);
        if (withButton)
            addButton(new ButtonIcon(Assets::button(QStringLiteral("Delete"))));
    }
};

// A list panel as the module screens build it: filter strip, banner, rows.
class ListPanel : public CountingPanel {
public:
    // The 0 handed to CountingPanel has to agree with SampleScreen::setSelectedState(), which
    // builds this class for state 0 and a plain CountingPanel for other states.
    ListPanel(ViewBase* view, QWidget* group) : CountingPanel(view, group, 0)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* strip = new HeaderSelection;
        // The labels come as one text with commas between them, so the loaded message texts decide
        // how many there are. initTestCase() has to load them before a panel is built.
        strip->setItems(AppConfig::ui(msgkey::ui::Label41).split(QLatin1Char(',')));
        strip->setItem(QStringLiteral("Apr"));
        column->addWidget(strip);
        auto* banner = new VettingNotificationHeader(0xC3C3C3);
        banner->setText(QStringLiteral("This item is waiting for the administrator's approval."));
        column->addWidget(banner);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto* rows = new QWidget;
        auto* rowColumn = new QVBoxLayout(rows);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(0);
        const QStringList titles{QStringLiteral("Sports day at the park"),
                                 QStringLiteral("Excursion to the zoo next week, bring a hat"), QStringLiteral("中秋节活动通知"),
                                 QStringLiteral("Parent-teacher meeting")};
        // The index decides how a row looks: row 0 has the button, row 1 passes true to setRead(),
        // odd rows are dark. For i = 1 the row reads "Posted on 02-Apr-21" and is dark without a
        // button. The literal 0 in the date fits up to nine titles.
        for (int i = 0; i < titles.size(); ++i) {
            auto* row = new SampleRow(titles[i], QStringLiteral("Posted on 0%1-Apr-21").arg(i + 1), i == 1, i == 0);
            row->no = i;
            if (i % 2 == 1)
                row->setToDark();
            rowColumn->addWidget(row);
        }
        // The stretch takes the height left under the last row; without it a tall viewport would
        // pull the rows apart.
        rowColumn->addStretch(1);
        scroll->setWidget(rows);
        column->addWidget(scroll, 1);
    }
    // The panel puts its buttons into the bar of the view it belongs to, not into itself, so
    // everything here goes through parentView().
    void createHeader() override
    {
        parentView()->addMainMenuButton();
        auto* search = new ImageButton(QStringLiteral("Search_up"));
        auto* add = new ImageButton(QStringLiteral("NewMessage"));
        for (ImageButton* b : {search, add}) {
            b->setChromeColour(0x33CCCC);
            b->setMinimumSize(Ui::px(90), Ui::px(90));
        }
        // With the view as the receiver, the connection ends when either side is destroyed.
        // gallery() calls the same slot directly instead of clicking this button.
        QObject::connect(search, &QAbstractButton::clicked, parentView(), &ViewBase::onSearchClick);
        parentView()->setActionContent({search, add});
    }
};

// A module screen with two kinds of panel. initTestCase() maps this class to ModuleMediator, and
// the navigators of both tests are built on that map.
class SampleScreen : public ModuleView {
public:
    SampleScreen()
    {
        auto* header = new HeaderBar(QStringLiteral("classNews"));
        setTitleContent(header);
    }
    void setSelectedState(int state) override
    {
        // Its own panels in place of the fixture's: the fixture's override is passed over.
        ViewBase::setSelectedState(state);  // NOLINT(bugprone-parent-virtual-call)
        // value() gives null for a state that has no panel yet and adds no entry. A panel is
        // therefore built the first time its state is chosen and used again afterwards;
        // updateStates() runs once it exists.
        if (!panels.value(state))
            panels[state] = state == 0 ? new ListPanel(this, mainGroup) : new CountingPanel(this, mainGroup, state);
        updateStates(mainGroup);
    }
};

QWidget* caption(const QString& text)
{
    QLabel* l = Ui::plainLabel(text);
    l->setFont(Ui::font(18));
    return l;
}

// A white sheet with the given widgets one under the other, each under its caption.
std::unique_ptr<QWidget> sheet(const QList<QPair<QString, QWidget*>>& items)
{
    // The layout makes the given widgets children of the sheet, so the returned pointer owns them
    // too. The raw pointers a caller keeps to them are valid only as long as the sheet lives.
    auto w = std::make_unique<QWidget>();
    Ui::setBackground(w.get(), 0xFFFFFF);
    auto* column = new QVBoxLayout(w.get());
    const int m = Ui::px(20);
    column->setContentsMargins(m, m, m, m);
    column->setSpacing(Ui::px(10));
    for (const auto& [name, widget] : items) {
        column->addWidget(caption(name));
        column->addWidget(widget);
    }
    column->addStretch(1);
    return w;
}

QWidget* inRow(const QList<QWidget*>& widgets)
{
    // The row is one widget, so several small parts can share a single caption in sheet(). Stretch
    // 0 and the closing stretch leave the spare width at the right instead of widening the parts.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Ui::px(20));
    for (QWidget* w : widgets)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

using WidgetFixtures::areaOf;
using WidgetFixtures::changed;
using WidgetFixtures::drawnOver;
using WidgetFixtures::near;
using WidgetFixtures::picture;

QPixmap photo(int w, int h)
{
    // A gradient from corner to corner with a white disc of radius h / 4 in the middle. For 400 x
    // 200 the disc sits at (200, 100) with radius 50; for 150 x 300 it sits at (75, 150) with
    // radius 75 and just reaches both sides. gallery() looks for the white at the centre to see
    // that the photo is centred.
    QPixmap p(w, h);
    QPainter painter(&p);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0xFFC070));
    g.setColorAt(1, QColor(0x3070C0));
    painter.fillRect(p.rect(), g);
    painter.setBrush(QColor(0xFFFFFF));
    painter.drawEllipse(QPoint(w / 2, h / 2), h / 4, h / 4);
    return p;
}
}  // namespace

// box_, context_ and folder_ are filled once in initTestCase() and shared by both tests. Members
// are destroyed in reverse order, so the context goes before the sandbox that holds the
// application folder.
class TestWidgetGallery : public QObject {
    Q_OBJECT
    Sandbox box_;
    std::unique_ptr<AppContext> context_;
    QString folder_;

    // Leaves the picture to look at; the caller checks what it shows.
    QImage save(QWidget* w, const QString& name)
    {
        const QImage img = picture(w);
        // The screen size is part of the name, so the two runs of gallery() don't overwrite each
        // other: "buttons" at 640 x 960 becomes buttons_640x960.png. chinese() also runs at 640 x
        // 960 and therefore needs picture names of its own.
        const QString file =
            QStringLiteral("%1/%2_%3x%4.png").arg(folder_, name).arg(ScreenManager::width()).arg(ScreenManager::height());
        // QVERIFY can't be used here, because it returns without a value. qFail() marks the test
        // as failed but doesn't leave the function, so the caller still gets the picture and goes
        // on to its checks.
        if (!img.save(file))
            QTest::qFail(qPrintable(QStringLiteral("not saved: ") + file), __FILE__, __LINE__);
        return img;
    }

    // Shows a spinner and waits until it is drawn over the screen as it was.
    static QImage waitForSpinner(ViewBase* screen, QWidget* window, const QImage& before)
    {
        QImage now;
        // The caller has to call showSpinner() first. The condition is tried again with the event
        // loop running in between, until the indicator exists, is visible and has changed more
        // than 50 pixels of its own area against `before`, or the time runs out.
        const bool drawn = QTest::qWaitFor([&] {
            if (!screen->statusSpinner() || !screen->statusSpinner()->isVisible())
                return false;
            now = picture(window);
            return changed(before, now, areaOf(window, screen->statusSpinner())) > 50;
        });
        // A null picture stands for the timeout, so callers check isNull().
        return drawn ? now : QImage();
    }

private slots:
    void initTestCase()
    {
        // Sheet, texts and fonts come before the context and before any widget. If a QVERIFY fails
        // here, Qt Test runs none of the tests.
        QVERIFY(WidgetFixtures::loadSheet());
        QVERIFY(WidgetFixtures::loadTexts(box_));
        TextManager::loadFonts();
        context_ = std::make_unique<AppContext>();
        context_->mediators().map<SampleScreen, ModuleMediator>();
        folder_ = testOutputFolder() + QStringLiteral("/widgets");
        // mkpath() also succeeds when the folder is already there. Its result isn't looked at; a
        // folder that can't be made shows up as a failed save().
        QDir().mkpath(folder_);
    }

    void gallery_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The first size is the design size itself. The second has other proportions: 1080 / 640
        // is 1.6875 but 1920 / 960 is 2, so width and height don't grow alike.
        QTest::newRow("640x960") << 640 << 960;
        QTest::newRow("1080x1920") << 1080 << 1920;
    }
    void gallery()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // The scale has to be set before the widgets are built, since their sizes are worked out
        // with Ui::px() at that moment and not again later.
        WidgetFixtures::setScreen(width, height);
        QCOMPARE(ScreenManager::width(), width);

        const QColor white(Qt::white);
        // Buttons and boxes.
        {
            auto* edit = Assets::button(QStringLiteral("Edit"));
            auto* pressed = Assets::button(QStringLiteral("Edit"));
            pressed->setDown(true);
            auto* dimmed = new ButtonIcon(Assets::button(QStringLiteral("Delete")));
            dimmed->setEnabled(false);
            auto* login = new MyButton(0x018383);
            login->setLabel(QStringLiteral("Login"));
            login->setTextStyle(28, true, 0xFFFFFF);
            login->setFixedSize(Ui::px(560), Ui::px(80));
            auto* logout = new MyButton;
            logout->setLabel(QStringLiteral("Logout"));
            logout->setIcon(Assets::bitmap(QStringLiteral("Logout")));
            logout->setTextStyle(32, true);
            logout->setFixedSize(Ui::px(300), Ui::px(80));
            auto* left = new MyButton(0xCCCCCC, QStringLiteral("left"));
            left->setLabel(QStringLiteral("Left aligned"));
            left->setTextStyle(24);
            left->setFixedSize(Ui::px(300), Ui::px(70));
            auto* month = new MyLabelLinkButton(QStringLiteral("Jan"), 0x000000, 0xFF6600, 24, true);
            auto* chosen = new MyLabelLinkButton(QStringLiteral("Feb"), 0x000000, 0xFF6600, 24, true);
            chosen->setSelected(true);
            for (auto* b : {month, chosen})
                b->setFixedSize(Ui::px(120), Ui::px(60));
            auto* link = new LinkButton(QStringLiteral("Acknowledge"));
            link->setFont(Ui::font(24));
            auto* boxWidget = new ColouredBox;
            boxWidget->setFixedHeight(Ui::px(80));
            auto* boxText = Ui::plainLabel(QStringLiteral("Tap each child to check"));
            boxText->setFont(Ui::font(24));
            boxWidget->addUI(boxText);
            // The same square frame gets a 2:1 and a 1:2 photo. The grey ground shows which part
            // of the frame a photo leaves free, and the pixel count further down relies on it.
            auto* frame = new ImageItemContainer;
            frame->setImage(photo(400, 200));
            frame->setFixedSize(Ui::px(200), Ui::px(200));
            Ui::setBackground(frame, 0xDDDDDD);
            auto* tall = new ImageItemContainer;
            tall->setImage(photo(150, 300));
            tall->setFixedSize(Ui::px(200), Ui::px(200));
            Ui::setBackground(tall, 0xDDDDDD);
            auto* image = new ImageButton(QStringLiteral("OK_up"));
            image->setMinimumSize(Ui::px(90), Ui::px(90));
            auto* disabledImage = new ImageButton(QStringLiteral("Save_up"));
            disabledImage->setMinimumSize(Ui::px(90), Ui::px(90));
            disabledImage->setEnabled(false);
            auto* back = new BackButton;
            back->setMinimumSize(Ui::px(90), Ui::px(120));
            auto* tick = new SaveButton;
            tick->setMinimumSize(Ui::px(90), Ui::px(90));
            auto w = sheet({
                {QStringLiteral("SpriteButton up / pressed, ButtonIcon disabled"), inRow({edit, pressed, dimmed})},
                {QStringLiteral("ImageButton, disabled, BackButton, SaveButton"), inRow({image, disabledImage, back, tick})},
                {QStringLiteral("MyButton 0x018383"), login},
                {QStringLiteral("MyButton with icon; left aligned"), inRow({logout, left})},
                {QStringLiteral("MyLabelLinkButton; selected; LinkButton"), inRow({month, chosen, link})},
                {QStringLiteral("ColouredBox"), boxWidget},
                {QStringLiteral("ImageItemContainer wide / tall"), inRow({frame, tall})},
            });
            // The sheet gets its size and is shown before the picture is taken, so the layout has
            // placed the parts by the time areaOf() asks where they are.
            w->resize(width, height);
            w->show();
            const QImage img = save(w.get(), QStringLiteral("buttons"));
            QVERIFY(!img.isNull());
            // A part counts as drawn when more than 20 of its pixels are further than 40 from the
            // white sheet in at least one colour channel. On failure the message is the class name
            // of the part.
            for (QWidget* part : QList<QWidget*>{edit, pressed, dimmed, image, disabledImage, back, tick, login, logout, left,
                                                 month, chosen, link, boxWidget, frame, tall})
                QVERIFY2(drawnOver(img, areaOf(w.get(), part), white) > 20, part->metaObject()->className());
            QVERIFY(img.copy(areaOf(w.get(), edit)) != img.copy(areaOf(w.get(), pressed)));  // pressing shows
            const QRect loginArea = areaOf(w.get(), login);
            const QColor fill = img.pixelColor(loginArea.left() + Ui::px(10), loginArea.center().y());
            // Comparing the hue lets lighter and darker shades of the colour pass. 0x018383 has
            // hue 180, so 170 to 190 is accepted; a grey has hue -1 and fails. The saturation
            // bound rejects washed-out colours.
            QVERIFY2(qAbs(fill.hue() - Ui::colour(0x018383).hue()) <= 10 && fill.saturation() > 100,
                     qPrintable(fill.name()));  // the button's own colour, shaded
            QVERIFY(near(img.pixelColor(areaOf(w.get(), boxWidget).topLeft() + QPoint(2, 2)), Ui::colour(0xE9E9E9)));
            for (QWidget* f : {frame, tall}) {
                const QRect a = areaOf(w.get(), f);
                QVERIFY(near(img.pixelColor(a.center()), white));  // the photo's white disc, in the middle
                // White is only 34 away from 0xDD in each channel, within drawnOver()'s tolerance
                // of 40, so the disc counts as ground. At scale 1 a 150 x 300 photo fitted whole
                // into 200 x 200 covers 20000 pixels; less about 7850 for the disc, some 12150 are
                // left, above the bound of 10000.
                QVERIFY(drawnOver(img, a, Ui::colour(0xDDDDDD)) > a.width() * a.height() / 4);  // the photo itself
            }
        }

        // Bars and rows.
        {
            auto* header = new HeaderBar(QStringLiteral("announcement"));
            Ui::setBackground(header, 0x33CCCC);
            auto* sub = new SubHeaderBar(QStringLiteral("classNews"));
            sub->setTitle(
                QStringLiteral("A very long title of a class news item that needs more than two lines to be shown in full"));
            sub->setDate(QStringLiteral("2021-04-03 10:15:00"));
            auto* strip = new HeaderSelection;
            strip->setItems(AppConfig::ui(msgkey::ui::Label41).split(QLatin1Char(',')));
            strip->setItem(QStringLiteral("Sep"));
            auto* categories = new HeaderSelection;
            categories->setItems({QStringLiteral("All"), QStringLiteral("Notes"), QStringLiteral("Feeding"),
                                  QStringLiteral("Napping"), QStringLiteral("Diapering")});
            categories->setItem(QStringLiteral("All"));
            auto* labelBar = new LabelBar(QStringLiteral("Personal particulars"));
            auto* version = new LabelBar(QStringLiteral("Version 1.0.0"), QStringLiteral("right"), true, 20);
            auto* vetting = new VettingNotificationHeader(0xC3C3C3);
            vetting->setText(QStringLiteral("Pending approval"));
            // The same class as the banner above, narrowed to 200 units with small paddings and a
            // smaller font, the form it takes inside a grid cell.
            auto* cell = new VettingNotificationHeader(0xC3C3C3);
            cell->setText(QStringLiteral("Pending approval"));
            cell->setPaddingTop(10);
            cell->setPaddingBottom(10);
            cell->setPaddingLeft(5);
            cell->setPaddingRight(5);
            cell->setFontSize(16);
            cell->setFixedWidth(Ui::px(200));
            auto* row1 =
                new SampleRow(QStringLiteral("Sports day at the park"), QStringLiteral("Posted on 03-Apr-21"), false, true);
            auto* row2 = new SampleRow(QStringLiteral("Unread: excursion to the zoo with a very long title that is cut"),
                                       QStringLiteral("Posted on 04-Apr-21"), true, false);
            row2->setToDark();
            auto w = sheet({
                {QStringLiteral("HeaderBar announcement"), header},
                {QStringLiteral("SubHeaderBar"), sub},
                {QStringLiteral("HeaderSelection 12 / 5 labels"), strip},
                {QString(), categories},
                {QStringLiteral("LabelBar left; right 20"), labelBar},
                {QString(), version},
                {QStringLiteral("VettingNotificationHeader; grid-cell form"), vetting},
                {QString(), cell},
                {QStringLiteral("InboxContentBase normal / unread dark"), row1},
                {QString(), row2},
            });
            w->resize(width, height);
            w->show();
            const QImage img = save(w.get(), QStringLiteral("bars"));
            QVERIFY(!img.isNull());
            for (QWidget* part : QList<QWidget*>{header, sub, strip, categories, labelBar, version, vetting, cell, row1, row2})
                QVERIFY2(drawnOver(img, areaOf(w.get(), part), white) > 20, part->metaObject()->className());
            QVERIFY(near(img.pixelColor(areaOf(w.get(), header).topLeft() + QPoint(2, 2)), Ui::colour(0x33CCCC)));
            // An exact comparison, unlike the header's: the sub header's ground must be precisely
            // the configured colour two pixels inside its corner.
            QCOMPARE(img.pixelColor(areaOf(w.get(), sub).topLeft() + QPoint(2, 2)), Ui::colour(MyConstants::SUB_HEADER_COLOR()));
            QVERIFY(img.pixelColor(areaOf(w.get(), row1).topLeft() + QPoint(2, 2)) !=
                    img.pixelColor(areaOf(w.get(), row2).topLeft() + QPoint(2, 2)));  // the dark row is dark
        }

        // A module screen on the navigator, then its busy, result, search and popup states.
        auto nav = std::make_unique<ViewNavigator>(context_->mediators());
        nav->resize(width, height);
        // The sample screen is pushed over a first view, so it is the second one on the navigator.
        auto* home = new View;
        nav->setFirstView(home);
        auto* screen = new SampleScreen;
        nav->pushView(screen);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        // Nothing here calls setSelectedState(), so this also checks that pushing the screen has
        // led to state 0 being selected and its panel built.
        QVERIFY(screen->panels.value(0));
        const QImage plain = save(nav.get(), QStringLiteral("screen"));
        QVERIFY(drawnOver(plain, areaOf(nav.get(), screen->panels.value(0)), white) > 1000);  // strip, banner, rows

        // The bar may join a result text that is already shown (not the other way round).
        screen->showResultLabel(QStringLiteral("There are no news items for this class yet."), 0x666666);
        screen->showSpinnerBar(QStringLiteral("Uploading 2 of 5 photos..."));
        QVERIFY(screen->spinnerBar() && screen->resultLabel());
        const QImage barAndResult = save(nav.get(), QStringLiteral("screen_bar_result"));
        // The areas are asked for after save(), whose picture() first lets pending layout work
        // run. Asked for earlier, a newly added bar could still have its old place and size.
        QVERIFY(changed(plain, barAndResult, areaOf(nav.get(), screen->spinnerBar())) > 100);
        QVERIFY(changed(plain, barAndResult, areaOf(nav.get(), screen->resultLabel())) > 20);

        // Taken anew, because `plain` lacks the bar and the result text and would count them as
        // changes made by the spinner.
        const QImage beforeSpinner = picture(nav.get());
        screen->showSpinner();
        const QImage spinning = waitForSpinner(screen, nav.get(), beforeSpinner);
        QVERIFY(!spinning.isNull());
        save(nav.get(), QStringLiteral("screen_spinner"));
        screen->showSpinner(QStringLiteral("Saving..."), true);
        QVERIFY(!waitForSpinner(screen, nav.get(), spinning).isNull());  // its own text, over a dimmed screen
        save(nav.get(), QStringLiteral("screen_modal_spinner"));
        screen->removeSpinner();

        const QImage beforeSearch = picture(nav.get());
        screen->onSearchClick();
        // The search bar is used right after onSearchClick(), with no event loop in between, so
        // that call has to build it before it returns.
        QTest::keyClicks(screen->searchBar()->txtKeyword, QStringLiteral("sports"));
        const QImage searching = save(nav.get(), QStringLiteral("screen_search"));
        QVERIFY(changed(beforeSearch, searching, areaOf(nav.get(), screen->searchBar())) > 100);
        screen->onSearchBack();

        // Takes its own picture before opening, so each popup is compared with the screen as it is
        // just then, and asks for a change in more than a quarter of the popup's area. A failing
        // QVERIFY2 leaves only this lambda; the test goes on and closes the popup.
        auto showsPopup = [&](PopUpBase* popup, const QString& name) {
            const QImage before = picture(nav.get());
            popup->open(nav.get());
            const QImage shown = save(nav.get(), name);
            const QRect area = areaOf(nav.get(), popup);
            QVERIFY2(changed(before, shown, area) > area.width() * area.height() / 4, qPrintable(name));
        };
        auto* info = new MessagePopUp;
        info->setMessage(QStringLiteral("The server said: <b>class not found</b>.\nPlease try again later."));
        showsPopup(info, QStringLiteral("popup_info"));
        info->close();

        auto* notice = new MessagePopUp(MessagePopUpType::OK_CLOSE);
        notice->setTitle(QStringLiteral("A new version of the app is available for download now"));
        // Twelve repetitions make the message much longer than the others, to show how the popup
        // deals with long text.
        notice->setMessage(QString(QStringLiteral("Please update the app to keep using all its features. ")).repeated(12));
        showsPopup(notice, QStringLiteral("popup_ok_close_long"));
        notice->close();

        auto* confirm = new ConfirmationPopup(true);
        confirm->setMessage(QStringLiteral("The photo could not be uploaded. Retry?"));
        showsPopup(confirm, QStringLiteral("popup_confirm"));
        confirm->close();
        // Carries out the deletions queued with deleteLater() now, while the navigator is still
        // alive, instead of leaving them to a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The same screen and popups with the Chinese texts.
    void chinese()
    {
        // Set here again, because the last run of gallery() leaves the scale at 1080 x 1920.
        WidgetFixtures::setScreen(640, 960);
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        // Runs the event loop until the language reads as Chinese; the screen is built only after
        // that.
        QTRY_COMPARE(AppConfig::selectedLanguage(), AppConfig::CHINESE_LANGUAGE);
        auto nav = std::make_unique<ViewNavigator>(context_->mediators());
        nav->resize(640, 960);
        nav->setFirstView(new View);
        auto* screen = new SampleScreen;
        nav->pushView(screen);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        const QImage plain = picture(nav.get());
        screen->showSpinner();
        QVERIFY(!waitForSpinner(screen, nav.get(), plain).isNull());
        save(nav.get(), QStringLiteral("screen_spinner_chinese"));
        screen->removeSpinner();
        auto* confirm = new ConfirmationPopup(false);
        confirm->setMessage(QStringLiteral("照片上传失败。要重试吗？"));
        const QImage before = picture(nav.get());
        confirm->open(nav.get());
        // The popup's message is given by the test itself, so it says nothing about the language.
        // The button's label does: it comes from the popup, not from here.
        QCOMPARE(confirm->yesButton()->label(), QStringLiteral("是"));
        const QImage shown = save(nav.get(), QStringLiteral("popup_confirm_chinese"));
        const QRect area = areaOf(nav.get(), confirm);
        QVERIFY(changed(before, shown, area) > area.width() * area.height() / 4);
        confirm->close();
        // The language belongs to the whole program, not to this navigator, so it is put back for
        // whatever runs next in the same process.
        AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE);
        QTRY_COMPARE(AppConfig::selectedLanguage(), AppConfig::ENGLISH_LANGUAGE);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

LINTRA_TEST_MAIN(TestWidgetGallery)
#include "TestWidgetGallery.moc"
