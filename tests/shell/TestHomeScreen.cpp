/*
 * Builds the home screen's widgets with made-up inboxes and teachers, then checks their geometry,
 * texts and events. The sandbox, the configuration and the screen scale are set up once and shared
 * by the tests. The geometry tests read positions straight from the grid or from a single tile,
 * while the tap test sends a real mouse click and waits for the event at the view's dispatcher.
 * The last test wires view, mediator and models together in an AppContext and drives them over its
 * bus.
 */
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "framework/AppContext.h"
#include "framework/EventDispatcher.h"
#include "framework/ScreenHost.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "shell/home/HomeMediator.h"
#include "shell/home/HomeView.h"
#include "shell/home/InboxItem.h"
#include "shell/home/InboxView.h"
#include "shell/home/ModuleScreens.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Ui.h"

#include <QScrollBar>
#include <QtTest>

class TestHomeScreen : public QObject {
    Q_OBJECT
    Sandbox box_;

    // Types repeat once the table of tiles is used up, because the index wraps with the modulus:
    // with 5 types, tile 7 would get type 2. A count above zero needs a table that is not empty,
    // or the modulus divides by zero.
    static InboxList tiles(int count)
    {
        auto list = std::make_shared<QList<InboxPtr>>();
        const auto& all = InboxTile::all();
        for (int i = 0; i < count; ++i) {
            auto inbox = std::make_shared<Inbox>();
            inbox->type = all.at(i % all.size()).type;
            list->append(inbox);
        }
        return list;
    }

private slots:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        // Screen and design size are equal here, so the tests can write design units as plain
        // pixels. Another size would upset fixed numbers such as 200, 63 and 15.
        ScreenManager::init(960, 640, 960, 640);
    }

    void gridPlacesThreeTilesPerRow()
    {
        InboxView grid;
        grid.resize(600, 500);
        grid.setInboxTypes(tiles(13));  // before the grid has its size: waits
        QVERIFY(grid.items().isEmpty());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.items().size(), 13);
        // 600 / 3 gives 200. The last tile, index 12, lands in column 0 of row 4, at (0, 800),
        // which makes the content 1000 high.
        const int w = grid.viewport()->width() / 3;
        QCOMPARE(w, 200);
        QCOMPARE(grid.tileSize(), QSize(w, 200));
        for (int i = 0; i < 13; ++i)
            QCOMPARE(grid.items().at(i)->geometry(), QRect((i % 3) * w, (i / 3) * 200, w, 200));
        // Five rows in a 500 high grid: it scrolls vertically, never sideways.
        QCOMPARE(grid.widget()->height(), 1000);
        QVERIFY(grid.verticalScrollBar()->maximum() > 0);
        QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // A narrower grid: the three columns share the new width, none is cut off.
        grid.resize(480, 500);
        // 480 / 3 gives 160 while the row height stays 200. Tile 5 is then at (320, 200) and ends
        // exactly at the grid's right edge.
        const int narrow = grid.viewport()->width() / 3;
        QCOMPARE(narrow, 160);
        for (int i = 0; i < 13; ++i)
            QCOMPARE(grid.items().at(i)->geometry(), QRect((i % 3) * narrow, (i / 3) * 200, narrow, 200));
        QCOMPARE(grid.widget()->width(), grid.viewport()->width());

        // A null list is valid input and empties the grid.
        grid.setInboxTypes(nullptr);
        QVERIFY(grid.items().isEmpty());
    }

    // The bubble follows the count alone, while the name turns bold for a count or for news. "News
    // without count" is the row that tells the two rules apart.
    void tileShowsCountAndBoldName_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("bubble");
        QTest::addColumn<bool>("bold");
        QTest::newRow("nothing") << 0 << false << false << false;
        QTest::newRow("news without count") << 0 << true << false << true;
        QTest::newRow("count") << 3 << false << true << true;
        QTest::newRow("count and news") << 3 << true << true << true;
    }
    void tileShowsCountAndBoldName()
    {
        QFETCH(int, unread);
        QFETCH(bool, isNew);
        QFETCH(bool, bubble);
        QFETCH(bool, bold);
        auto inbox = std::make_shared<Inbox>();
        inbox->type = InboxType::NEWS;
        inbox->unread = unread;
        inbox->isNew = isNew;
        InboxItem item;
        item.resize(213, 200);
        item.setData(inbox);
        QCOMPARE(item.label(), AppConfig::ui(msgkey::ui::Label20));
        QCOMPARE(item.showsBubble(), bubble);
        QCOMPARE(item.isBold(), bold);
        if (bubble) {
            // Left edge 63 from the tile's right edge, top 15 from its top.
            QCOMPARE(item.bubbleRect().left(), 213 - 63);
            QCOMPARE(item.bubbleRect().top(), 15);
        }
    }

    // The icon is drawn at the height the tile leaves it (120 design units at 1.5 at most),
    // not at its full size to be scaled down at every paint.
    void tileIconIsDrawnAtTheSizeItShows()
    {
        QVERIFY(UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME));
        auto inbox = std::make_shared<Inbox>();
        inbox->type = InboxType::NEWS;
        InboxItem item;
        item.resize(213, 200);
        item.setData(inbox);
        const int label = QFontMetrics(Ui::font(22)).height();
        // What the tile's height leaves after the fixed gaps and the label: 145 minus the label's
        // height. The label is measured because its height depends on the installed font, so a 27
        // pixel label leaves 118.
        const int room = 200 - 25 - 20 - label - 10;
        QVERIFY2(room < 180, "the tile must be too short for the full icon");
        QCOMPARE(item.icon().height(), room);
        QCOMPARE(item.icon().width(), room);

        // Now 345 minus the label's height is free, so the cap of 120 * 1.5 = 180 decides the size
        // instead of the room.
        item.resize(213, 400);  // room for all of it
        QCOMPARE(item.icon().size(), QSize(180, 180));
        item.resize(300, 400);  // wider only: the same picture
        QCOMPARE(item.icon().size(), QSize(180, 180));
    }

    void tapRaisesSelectInboxToTheScreen()
    {
        HomeView home;
        home.resize(640, 900);
        auto list = tiles(3);
        home.setInboxList(list);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        InboxPtr selected;
        EventDispatcher::of(&home)->listen<InboxEvent>(InboxEvent::SELECT_INBOX, this,
                                                       [&](const InboxEvent& e) { selected = e.inbox; });
        InboxView* grid = home.inboxView();
        QVERIFY(grid);
        // Polls instead of comparing once, since the grid creates its tiles only after it has been
        // given a size.
        QTRY_COMPARE(grid->items().size(), 3);
        QTest::mouseClick(grid->items().at(1), Qt::LeftButton, {}, QPoint(20, 20));
        // Compares pointers: the event has to carry the very inbox from the list, not an equal
        // copy.
        QCOMPARE(selected, list->at(1));
        // The listener writes to a local variable through a reference, and home, declared earlier,
        // is destroyed after that variable. It is therefore removed while both still exist.
        EventDispatcher::of(&home)->removeListeners(this);
    }

    void withoutCentreLogoTheDefaultLogoShows()
    {
        HomeView home;
        home.setTeacher(nullptr);
        QVERIFY(home.showsDefaultLogo());
        auto teacher = std::make_shared<Teacher>();
        teacher->name = QStringLiteral("Grace O'Neil <b>");
        // The centre is used without being assigned, so this relies on a new Teacher already
        // having one.
        teacher->centre->logo = QStringLiteral("centre_logo.png");  // not an address
        home.setTeacher(teacher);
        QVERIFY(home.showsDefaultLogo());
        QCOMPARE(home.titleLabel()->text(), teacher->name);
        // The name contains "<b>". Plain text keeps it as typed, where automatic detection could
        // take it for markup.
        QCOMPARE(home.titleLabel()->textFormat(), Qt::PlainText);
    }

    // A class switch is over once the home screen's unread state has loaded, also when the
    // load failed.
    void inboxLoadEndsTheClassSwitch_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("loaded") << InboxEvent::LOAD_COMPLETE;
        QTest::newRow("failed") << InboxEvent::LOAD_FAILED;
    }
    void inboxLoadEndsTheClassSwitch()
    {
        QFETCH(QString, outcome);
        AppContext context;
        context.injector().singleton<InboxModel>();
        context.injector().singleton<TeacherModel>();
        context.injector().singleton<ClassModel>();
        context.injector().singleton<ModuleScreens>();
        // The mapping has to exist before the view is added, as the host finds a view's mediator
        // through it.
        context.mediators().map<HomeView, HomeMediator>();
        ScreenHost host(context.mediators());
        host.add(new HomeView);
        TeacherModel& teachers = context.injector().get<TeacherModel>();
        // Set after the view was added, so that a reset during the adding cannot make the test
        // pass. Only the reaction to the event below is left to clear the flag.
        teachers.switchClass = true;
        context.bus().dispatch(InboxEvent(outcome));
        QVERIFY(!teachers.switchClass);
    }
};

LINTRA_TEST_MAIN(TestHomeScreen)
#include "TestHomeScreen.moc"
