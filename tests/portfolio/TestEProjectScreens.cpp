// The e-project screen offscreen: the type grid and its request, the work list's lazy
// thumbnails (paused off screen, resumed on return), its taps (one preview each, answered
// again after the preview), its faces without a picture, back through the history, and the
// hand-over of a work to its player with its placement.

#include "PortfolioTestSupport.h"
#include "core/config/MessageKeys.h"
#include "doodle/DoodleTestSupport.h"
#include "doodle/OrvuCanvasPlay.h"
#include "doodle/OrvuDoodlePlay.h"
#include "doodle/OrvuStoryPlay.h"
#include "players/OrvuBookPlayView.h"
#include "players/OrvuMusicPlayer.h"
#include "players/PicturePlayer.h"
#include "players/ZPKPlayer.h"
#include "portfolio/EProjectList.h"
#include "portfolio/EProjectPreview.h"
#include "portfolio/EProjectsView.h"
#include "portfolio/ThumbnailGrid.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakePlayerServices.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/list/GroupedGrid.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace portfoliotest;

namespace {

// The screen in a window of the design's size, with what it raises counted.
struct Screen {
    QWidget window;
    // Owned by the window, which becomes its parent through the layout, so it is never deleted
    // here.
    EProjectsView* view;
    QStringList raised;
    QList<EProjectPtr> previews;
    QList<EProjectType> selected;
    int typeRequests = 0;
    // The context of the listeners. As the last member it is destroyed first, before the lists the
    // listeners write to and before the window that raises the events.
    QObject ctx;

    // The preview setup is handed over before any state is chosen, so the view has it by the time
    // a work is opened. The size is that of the whole window; a test that needs an exact display
    // area has to add the header's height.
    explicit Screen(const PreviewSetup& setup = {}, QSize size = QSize(640, 960))
    {
        window.resize(size);
        auto* box = new QVBoxLayout(&window);
        box->setContentsMargins(0, 0, 0, 0);
        view = new EProjectsView;
        view->setPreviewSetup(setup);
        box->addWidget(view);
        window.show();
        auto* events = EventDispatcher::of(view);
        events->listen<EProjectEvent>(EProjectEvent::PREVIEW, &ctx, [this](const EProjectEvent& e) { previews << e.eProject; });
        events->listen<EProjectEvent>(EProjectEvent::EPROJECT_TYPE_SELECTED, &ctx,
                                      [this](const EProjectEvent& e) { selected << *e.eProjectType; });
        view->setSelectedState(EProjectsView::TYPE_SELECTION_STATE);
        // Listens on the type selection itself and only after the state is set. The request still
        // gets counted because it is raised later, during settle; a request raised inside
        // setSelectedState would be missed here.
        EventDispatcher::of(view->eProjectTypeSelection())
            ->listen<EProjectEvent>(EProjectEvent::GET_EPROJECT_TYPE_LIST, &ctx,
                                    [this](const EProjectEvent&) { ++typeRequests; });
        settle();
    }
    // Runs what is already queued, such as layouts and posted events, without waiting for time to
    // pass. A picture the server delays is therefore still loading afterwards, which several tests
    // rely on.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    EProjectList* list() const { return view->eProjectList(); }
    ThumbnailGrid* grid() const { return list()->gEProjectList; }
    // Shows the list and lets its layout run before the works go in, because which pictures start
    // loading depends on the rows in view.
    void showWorks(const QList<EProjectPtr>& works)
    {
        view->setSelectedState(EProjectsView::LIST_STATE);
        settle();
        list()->setEProjectList(works);
        settle();
    }
};

// The day runs from 1 to 28 for any id that is not negative: id 1 gives 2 April, id 28 gives 1
// April. Without img the work has no picture to load and its tile goes straight to the face
// without one.
EProjectPtr work(qint64 id, const QString& type, const QString& img = {}, bool isNew = false)
{
    auto e = std::make_shared<EProject>();
    e->id = id;
    e->type = type;
    e->img = img;
    e->createdDate = QStringLiteral("%1 April 2025").arg(id % 28 + 1);
    e->isNew = isNew;
    return e;
}

// Goes round the ten codes, so the eleventh type is "eblog" again. Only the first carries the
// unread count, which leaves the second as the case without a badge.
QList<EProjectType> types(int n, int unread = 0)
{
    const QStringList codes{"eblog", "ebook", "ecanvas", "estory", "tessel", "postelo", "workshop", "emusic", "edraw", "estamp"};
    QList<EProjectType> list;
    for (int i = 0; i < n; ++i)
        list.append(EProjectType{codes.value(i % codes.size()), i == 0 ? unread : 0});
    return list;
}

}  // namespace

// Most tests start a Server before the Screen, as it loads the sheet and the configuration that
// labels are read from. placement is plain arithmetic and handOver runs on the player fakes, so
// neither needs one.
class TestEProjectScreens : public QObject {
    Q_OBJECT

private slots:
    // The grid asks once for its list; once it has one (an empty one too) it asks no more,
    // also when it shows again.
    void typeListAskedOnce()
    {
        Server s;
        QVERIFY(s.start());
        Screen screen;
        QCOMPARE(screen.typeRequests, 1);
        screen.view->eProjectTypeSelection()->selection->setEProjectTypes(QList<EProjectType>{});
        // Leaving for the list and stepping back makes the grid show a second time, the moment at
        // which it could ask again.
        screen.view->setSelectedState(EProjectsView::LIST_STATE);
        screen.view->onPreviousState();
        Screen::settle();
        QCOMPARE(screen.view->selectedState(), EProjectsView::TYPE_SELECTION_STATE);
        QCOMPARE(screen.typeRequests, 1);
    }

    // Thirteen types: 3 x 4 cells fill the area and the thirteenth lies below it, in a fifth
    // row; a count of 5 shows the badge, 0 none; every tap raises the selection again.
    void typeGrid()
    {
        Server s;
        QVERIFY(s.start());
        Screen screen;
        EProjectSelection* grid = screen.view->eProjectTypeSelection()->selection;
        grid->setEProjectTypes(types(13, 5));
        Screen::settle();
        const QList<EProjectTypeItem*> cells = grid->cells();
        QCOMPARE(cells.size(), 13);
        const QSize area = grid->cellGroup()->size();
        // Three columns and four rows to the visible area, rounded down to whole pixels: an area
        // 640 wide gives cells of 213.
        QCOMPARE(cells[0]->geometry(), QRect(0, 0, area.width() / 3, area.height() / 4));
        // Cells fill row by row, so index 4 is column 1 of row 1.
        QCOMPARE(cells[4]->geometry().topLeft(), QPoint(area.width() / 3, area.height() / 4));
        // Index 12 starts the fifth row. Its top is four times the rounded cell height, not the
        // area's height: 902 gives rows of 225 and a top of 900.
        QCOMPARE(cells[12]->geometry().top(), 4 * (area.height() / 4));
        QVERIFY(cells[12]->geometry().bottom() >= area.height());
        QVERIFY(cells[0]->hasBadge());
        QVERIFY(!cells[1]->hasBadge());
        // Index 2 of the list from types() is "ecanvas", and index 3, tapped below, is "estory".
        QCOMPARE(cells[2]->label(), AppConfig::ui(msgkey::ui::Label131));
        QTest::mouseClick(cells[3], Qt::LeftButton);
        // The same cell answers twice in a row here, unlike a tile of the work list, which is
        // silent after its first tap until the preview is left.
        QTest::mouseClick(cells[3], Qt::LeftButton);
        QCOMPARE(screen.selected.size(), 2);
        QCOMPARE(screen.selected[1].type, QStringLiteral("estory"));
        // A code outside the table: no label, still selectable.
        grid->setEProjectTypes(QList<EProjectType>{{"unknown", 0}});
        // The cells are fetched anew, as the pointers in cells were taken for the earlier list of
        // thirteen.
        QCOMPARE(grid->cells()[0]->label(), QString());
        QVERIFY(!grid->cells()[0]->hasIcon());
        QTest::mouseClick(grid->cells()[0], Qt::LeftButton);
        QCOMPARE(screen.selected.size(), 3);
    }

    // Sixteen works: the five rows in view start their pictures, the sixth starts only when
    // it scrolls into view.
    void lazyThumbnails()
    {
        Server s;
        QVERIFY(s.start());
        TestResponse slow;
        slow.body = png(QSize(20, 20), Qt::blue);
        slow.contentType = "image/png";
        // Long enough that no picture arrives during the test, so a work that has started stays at
        // LOADING while the states are compared.
        slow.delayMs = 3000;
        QList<EProjectPtr> works;
        for (int i = 0; i < 16; ++i) {
            // The server registers paths with a leading slash, while url() appends to a base
            // address that already ends in one, so the slash is left out on the next line.
            s.server.serveFile(QStringLiteral("/w%1.png").arg(i), slow);
            works << work(i + 1, "edraw", s.url(QStringLiteral("w%1.png").arg(i)));
        }
        Screen screen;
        screen.showWorks(works);
        // Five rows of three tiles are works 0 to 14; work 15 is alone in the sixth row and must
        // not have started.
        for (int i = 0; i < 15; ++i)
            QCOMPARE(works[i]->thumbnailStatus, Project::LOADING);
        QCOMPARE(works[15]->thumbnailStatus, Project::NONE);
        QVERIFY(screen.grid()->tileAt(0));
        QCOMPARE(screen.grid()->tileAt(0)->face(), ThumbnailTile::Face::Spinner);
        QVERIFY(!screen.grid()->answersTaps(0));  // a turning spinner takes no tap
        screen.grid()->grid()->scrollToEnd();
        Screen::settle();
        QCOMPARE(works[15]->thumbnailStatus, Project::LOADING);
    }

    // Loads still running when the list is left are paused; back on the list they go on, and
    // each picture is asked for once more at most.
    void pausedWhileAway()
    {
        Server s;
        QVERIFY(s.start());
        TestResponse slow;
        slow.body = png(QSize(20, 20), Qt::blue);
        slow.contentType = "image/png";
        // The delay has to outlast setting up the screen, or the picture would be there before the
        // first check for LOADING. It also has to stay below the 700 ms wait, so that the reply
        // falls due while the load is paused.
        slow.delayMs = 400;
        s.server.serveFile("/a.png", slow);
        auto a = work(1, "edraw", s.url("a.png"));
        Screen screen;
        screen.showWorks({a});
        QCOMPARE(a->thumbnailStatus, Project::LOADING);
        screen.view->setSelectedState(EProjectsView::PREVIEW_STATE);
        // Checked without running any events: the pause takes effect inside the change of state
        // itself.
        QCOMPARE(a->thumbnailStatus, Project::PAUSED);
        QTest::qWait(700);
        // The answer's time has passed by now, and it must not have changed the paused work.
        QCOMPARE(a->thumbnailStatus, Project::PAUSED);
        screen.view->onPreviousState();
        Screen::settle();
        QCOMPARE(a->thumbnailStatus, Project::LOADING);
        QTRY_COMPARE_WITH_TIMEOUT(screen.grid()->tileAt(0)->face(), ThumbnailTile::Face::Thumbnail, 10000);
        // The picture is kept in the work itself, not only in the tile that shows it.
        QVERIFY(a->hasPhoto());
    }

    // Two quick taps raise one preview; after the preview the tile answers again.
    void onePreviewPerTap()
    {
        Server s;
        QVERIFY(s.start());
        auto a = work(1, "edraw");
        // With its photo already set the work needs no download, so the tile shows it at once and
        // takes taps.
        a->setPhoto(QImage(10, 10, QImage::Format_ARGB32));
        a->isNew = true;
        Screen screen;
        screen.showWorks({a});
        ThumbnailTile* tile = screen.grid()->tileAt(0);
        QCOMPARE(tile->face(), ThumbnailTile::Face::Thumbnail);
        QVERIFY(tile->hasBadge());
        // The tile's geometry serves as a position in the viewport, which holds as long as the
        // list is not scrolled.
        const QPoint centre = tile->geometry().center();
        // These clicks go through the viewport and so include finding the tile under the pointer.
        // The call of tap(0) further down skips that part.
        QTest::mouseClick(screen.grid()->grid()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseClick(screen.grid()->grid()->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(screen.previews.size(), 1);
        QCOMPARE(screen.previews[0], a);
        // The badge goes from the tile with the tap, while the work keeps its flag.
        QVERIFY(!tile->hasBadge());
        QVERIFY(a->isNew);  // marking it read is the host's
        screen.view->setSelectedState(EProjectsView::PREVIEW_STATE);
        screen.view->onPreviousState();
        Screen::settle();
        QVERIFY(screen.grid()->answersTaps(0));
        // Leaving the preview has to clear what blocked the second click; otherwise the tile would
        // stay dead after its first use.
        screen.grid()->tap(0);
        QCOMPARE(screen.previews.size(), 2);
    }

    // Without a picture address, and with one that fails, the tile shows "No Thumbnail" with
    // its date and still opens the preview; no spinner is left turning.
    void noThumbnailFaces()
    {
        Server s;
        QVERIFY(s.start());
        auto none = work(1, "edraw");
        // Nothing is served under this name, so the load starts and then fails. This tile has to
        // be waited for, while the one without an address shows its final face straight away.
        auto failing = work(2, "edraw", s.url("missing.png"));
        Screen screen;
        screen.showWorks({none, failing});
        QCOMPARE(screen.grid()->tileAt(0)->face(), ThumbnailTile::Face::NoThumbnail);
        QVERIFY(!screen.grid()->tileAt(0)->spinner()->isPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(screen.grid()->tileAt(1)->face(), ThumbnailTile::Face::NoThumbnail, 10000);
        QVERIFY(!screen.grid()->tileAt(1)->spinner()->isPlaying());
        screen.grid()->tap(0);
        screen.grid()->tap(1);
        QCOMPARE(screen.previews.size(), 2);
        QImage shot(screen.grid()->tileAt(1)->size(), QImage::Format_ARGB32);
        // Black beforehand, so the white found inside the picture area must have been painted by
        // the tile and is not left over from the fill.
        shot.fill(Qt::black);
        screen.grid()->tileAt(1)->render(&shot);
        const QRect box = screen.grid()->tileAt(1)->pictureRect();
        QCOMPARE(shot.pixelColor(box.left() + 2, box.top() + 2), QColor(Qt::white));
    }

    // No list at all and a list without entries are different values for the caller but must look
    // the same on screen.
    void emptyList_data()
    {
        QTest::addColumn<bool>("none");
        QTest::newRow("no list") << true;
        QTest::newRow("empty list") << false;
    }
    void emptyList()
    {
        QFETCH(bool, none);
        Server s;
        QVERIFY(s.start());
        Screen screen;
        screen.view->setSelectedState(EProjectsView::LIST_STATE);
        // Put up by hand so that the next call has a spinner to remove: setting the list ends the
        // wait, even when there is nothing to show.
        screen.view->showSpinner();
        // The second branch is spelled out as an optional so that both branches share one type and
        // an empty list stays distinct from no list.
        screen.list()->setEProjectList(none ? std::nullopt : std::optional<QList<EProjectPtr>>(QList<EProjectPtr>{}));
        QVERIFY(!screen.view->statusSpinner());
        QVERIFY(screen.view->resultLabel());
        QCOMPARE(screen.view->resultLabel()->text(), AppConfig::sys(msgkey::sys::Text74));
        // The type grid hides the text and the list shows it again.
        screen.view->onPreviousState();
        // The label still exists on the type grid and is only hidden, so returning to the list can
        // show it again without a new result.
        QVERIFY(!screen.view->resultLabel()->isVisible());
        screen.view->setSelectedState(EProjectsView::LIST_STATE);
        QVERIFY(screen.view->resultLabel()->isVisible());
    }

    // Back walks the history: preview, list, type grid.
    void backFollowsHistory()
    {
        Server s;
        QVERIFY(s.start());
        Screen screen;
        // A type without a picture address keeps downloads out of this test.
        screen.showWorks({work(1, "unknown")});
        screen.view->setSelectedState(EProjectsView::PREVIEW_STATE);
        screen.view->onPreviousState();
        QCOMPARE(screen.view->selectedState(), EProjectsView::LIST_STATE);
        // The works survive the visit to the preview; going back does not need them to be set
        // again.
        QCOMPARE(screen.list()->eProjectList().size(), 1);
        screen.view->onPreviousState();
        QCOMPARE(screen.view->selectedState(), EProjectsView::TYPE_SELECTION_STATE);
    }

    // Positions are for an area of 720 x 1100 and for the board before it is turned. A board wider
    // than the area gets a negative x, because it is centred first and fits only after its quarter
    // turn.
    void placement_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<double>("scale");
        // The holder is 1100 x 687.5, as long as the area is high. Centring gives (720 - 1100) / 2
        // = -190 and (1100 - 687.5) / 2 = 206.25.
        QTest::newRow("drawing") << "edraw" << QPointF(-190, 206.25) << 0.859375;
        QTest::newRow("stamp") << "estamp" << QPointF(-190, 206.25) << 0.859375;
        // 800 x 600 at 1.2 is 960 x 720. Centred that is (720 - 960) / 2 = -120 and (1100 - 720) /
        // 2 = 190, and after the turn it takes the full width of 720.
        QTest::newRow("story") << "estory" << QPointF(-120, 190) << 1.2;
        QTest::newRow("music") << "emusic" << QPointF(-190, 206.25) << 0.859375;
        // Keeps the size passed in, 1000 x 600, at scale 1 and is only centred, at -140, 250.
        QTest::newRow("card, as sized") << "tessel" << QPointF((720 - 1000) / 2.0, (1100 - 600) / 2.0) << 1.0;
    }
    void placement()
    {
        QFETCH(QString, type);
        QFETCH(QPointF, pos);
        QFETCH(double, scale);
        const auto p = EProjectPreview::place(type, QSizeF(720, 1100), QSizeF(1000, 600));
        QCOMPARE(p.pos, pos);
        QCOMPARE(p.scale, scale);
        if (type == "edraw")
            QCOMPARE(p.holderSize, QSizeF(1100, 687.5));
    }

    // Each type reaches its player with its addresses; the board, turned, lies centred in
    // the area; a second work replaces the first; leaving the preview releases it.
    void handOver_data()
    {
        // kind names the player class expected, with the keys used in handOver, and is empty where
        // no player is made. The letters in line are the work's addresses as set there, one letter
        // for each field, so an address taken from the wrong field shows up at once.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        // The work has a player name here, yet it does not appear in the line; the two book rows
        // below do carry it.
        QTest::newRow("e-blog") << "eblog"
                                << "orvudoodle"
                                << "doodle"
                                << "?id=7&type=eblog&workURL=W&audioURL=A";
        QTest::newRow("doodle book") << "orvubook"
                                     << "scribbet"
                                     << "doodle"
                                     << "?id=7&type=orvubook&player=scribbet&workURL=W&audioURL=A";
        // Both book rows differ in type and player, and together these decide between the doodle
        // player and the book view.
        QTest::newRow("theme book") << "ebook"
                                    << "orvubook"
                                    << "book"
                                    << "?id=7&type=ebook&player=orvubook&workURL=W&audioURL=A&resourceURL=R";
        // A drawing is handed its img and a stamp its url, each as the single address, without
        // work or audio.
        QTest::newRow("drawing") << "edraw"
                                 << ""
                                 << "draw"
                                 << "?id=7&type=edraw&url=I";
        QTest::newRow("stamp") << "estamp"
                               << ""
                               << "stamp"
                               << "?id=7&type=estamp&url=U";
        QTest::newRow("canvas") << "ecanvas"
                                << ""
                                << "canvas"
                                << "?id=7&type=ecanvas&workURL=W&audioURL=A";
        QTest::newRow("story") << "estory"
                               << ""
                               << "story"
                               << "?id=7&type=estory&workURL=W&audioURL=A";
        // Like the theme book, this one also receives the resource address.
        QTest::newRow("workshop") << "workshop"
                                  << ""
                                  << "zpk"
                                  << "?id=7&type=workshop&workURL=W&audioURL=A&resourceURL=R";
        QTest::newRow("music") << "orvumusic"
                               << ""
                               << "music"
                               << "?id=7&type=orvumusic&workURL=W&audioURL=A";
        // An unknown type still gets its line, though no player is created for it.
        QTest::newRow("no player") << "other"
                                   << ""
                                   << ""
                                   << "?id=7&type=other&workURL=W&audioURL=A";
    }
    void handOver()
    {
        QFETCH(QString, type);
        QFETCH(QString, player);
        QFETCH(QString, kind);
        QFETCH(QString, line);
        PlayerFakes fakes;
        FakePlayerWorld world;
        orvuDoodlePlay::ScribbetLoader::init();
        PreviewSetup setup;
        setup.services = world.services();
        // The header is added to the height so that exactly 720 x 1100 is left for the preview,
        // the area the expected positions below are worked out for.
        Screen screen(setup, QSize(720, 1100 + EProjectsView::headerHeight()));
        screen.view->setSelectedState(EProjectsView::PREVIEW_STATE);
        Screen::settle();
        EProjectPreview* preview = screen.view->eProjectPreview();
        auto w = std::make_shared<EProject>();
        w->id = 7;
        w->type = type;
        w->player = player;
        w->workURL = "W";
        w->audioURL = "A";
        w->resourceURL = "R";
        w->img = "I";
        w->url = "U";
        w->name = "Amy";
        // The line, the player and its placement are all checked right after this call, so the
        // hand-over is complete when it returns.
        preview->setEProject(w);
        QCOMPARE(preview->lastHandOver(), line);
        QGraphicsObject* p = preview->player();
        // Each class is tried on the same object, and a cast of null simply gives null. The loop
        // below then demands that the expected kind matches and that all the others do not; for an
        // empty kind none may match.
        const QHash<QString, bool> made{{"doodle", qobject_cast<OrvuDoodlePlay*>(p) != nullptr},
                                        {"book", qobject_cast<orvu::OrvuBookPlayView*>(p) != nullptr},
                                        {"draw", qobject_cast<OrvuDrawPlayer*>(p) != nullptr},
                                        {"stamp", qobject_cast<OrvuStampPlayer*>(p) != nullptr},
                                        {"canvas", qobject_cast<OrvuCanvasPlay*>(p) != nullptr},
                                        {"story", qobject_cast<OrvuStoryPlay*>(p) != nullptr},
                                        {"zpk", qobject_cast<orvu::ZPKPlayer*>(p) != nullptr},
                                        {"music", qobject_cast<orvu::OrvuMusicPlayer*>(p) != nullptr}};
        for (auto it = made.cbegin(); it != made.cend(); ++it)
            QCOMPARE(it.value(), it.key() == kind);
        // Nothing is shown for such a work, so the checks that follow, which use the shown item,
        // do not apply to this row.
        if (kind.isEmpty()) {
            QVERIFY(!preview->shown());
            return;
        }
        QCOMPARE(preview->displaySize(), QSizeF(720, 1100));
        // The angle is read from the transform's first row. An even scale cancels out in atan2,
        // and abs accepts a quarter turn either way.
        QVERIFY(qFuzzyCompare(
            std::abs(std::atan2(preview->shown()->transform().m12(), preview->shown()->transform().m11())) * 180 / M_PI, 90.0));
        if (kind == "draw" || kind == "stamp") {
            // What the player drew over its stage (the picture is stretched over the same
            // rectangle): 1100 x 687.5 at (-190, 206.25), turned: 687.5 x 1100 centred on the area.
            auto* picture = qobject_cast<orvu::PicturePlayer*>(p);
            QVERIFY(picture && !picture->stageSize().isEmpty());
            const QRectF turned = picture->mapRectToScene(QRectF(QPointF(0, 0), picture->stageSize()));
            // Turned, 1100 x 687.5 becomes 687.5 x 1100. The left edge is (720 - 687.5) / 2 =
            // 16.25, and the height fills the area exactly.
            const QRectF centred(16.25, 0, 687.5, 1100);
            // Compared with a small tolerance, since scaling and turning leave rounding errors. On
            // failure the rectangle actually found is printed.
            QVERIFY2(
                qAbs(turned.left() - centred.left()) < 0.01 && qAbs(turned.top() - centred.top()) < 0.01 &&
                    qAbs(turned.width() - centred.width()) < 0.01 && qAbs(turned.height() - centred.height()) < 0.01,
                qPrintable(
                    QStringLiteral("%1,%2 %3x%4").arg(turned.left()).arg(turned.top()).arg(turned.width()).arg(turned.height())));
        }
        if (kind == "story") {
            // The 800 x 600 stage at 1.2, turned, is 720 x 960; the top is (1100 - 960) / 2 = 70.
            const QRectF turned = preview->shown()->mapRectToScene(QRectF(0, 0, 800, 600));
            QCOMPARE(turned, QRectF(0, 70, 720, 960));
        }
        // A second work replaces the first, and nothing of it stays.
        const int items = preview->displayContainer()->items().size();
        preview->setEProject(w);
        // The same count as with one work shown: a player left behind by the first hand-over would
        // raise it.
        QCOMPARE(preview->displayContainer()->items().size(), items);
        // Leaving for the list releases the player; coming back shows nothing.
        screen.view->setSelectedState(EProjectsView::LIST_STATE);
        // Released within the change of state, without waiting for events, so a player cannot go
        // on playing behind the list.
        QVERIFY(!preview->player());
        screen.view->setSelectedState(EProjectsView::PREVIEW_STATE);
        // Coming back does not hand over the last work again; that takes another setEProject.
        QVERIFY(!preview->shown());
        // The one item left belongs to the empty display, not to a work.
        QCOMPARE(preview->displayContainer()->items().size(), 1);
    }
};

LINTRA_TEST_MAIN(TestEProjectScreens)
#include "TestEProjectScreens.moc"
