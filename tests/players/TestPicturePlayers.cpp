/*
 * Runs the draw and the stamp player against a loopback server, a fake printer and a graphics
 * scene, and judges them by rendered pixels, recorded requests and printed pages. Each test that
 * needs a picture builds its own Stage, checks its ok flag, and gets players from make(). Adding a
 * player to the scene starts its load, and pictureSettled reports the end with true or false.
 * Stage sets the atlases' shared sheet pointers and the print service, so a player belongs to the
 * Stage that was built last. Printing is then checked on the page image the fake printer kept.
 */
#include "core/util/LogManager.h"
#include "core/config/AppConfig.h"
#include "platform/DeviceServices.h"
#include "players/Button.h"
#include "players/PicturePlayer.h"
#include "players/PrintPage.h"
#include "players/Spinner.h"
#include "players/PlayerTestSupport.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakePrintService.h"

#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QtTest>

using orvu::PicturePlayer;

namespace {

// 1000 x 1000: red on the left half, yellow on the right.
QByteArray picturePng()
{
    // The square picture has other proportions than the 1280 x 720 stage, so stretching shows: the
    // colour edge at x = 500 has to land at 500 * 1280 / 1000 = 640.
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 1000; ++y)
        for (int x = 500; x < 1000; ++x)
            image.setPixel(x, y, qRgb(255, 255, 0));
    QByteArray png;
    // The buffer writes straight into png, so the bytes are there once save() returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A scene of the stage's size with the sheet loaded into both holders, the fake printer and
// the picture on the server.
struct Stage {
    // A constructor cannot return a failure, so each step is gathered in ok and a test has to
    // check it before it uses the stage.
    explicit Stage(QSizeF size = QSizeF(1280, 720)) : folder(sheetFile(playerSymbols()))
    {
        scene.setSceneRect(QRectF(QPointF(0, 0), size));
        // The server comes first because the application folder is made with its base URL, and the
        // config is loaded only after that folder exists. If the server does not start, the sheet
        // is not loaded either.
        ok = server.start() && loadSheet(sheet);
        // The picture's server is the app's server.
        box.makeApplicationFolder(server.baseUrl());
        ok = ok && AppConfig::loadNow();
        // The atlases hold only the address of this stage's sheet, so players must be used while
        // the stage lives. The next Stage sets both pointers again, which also undoes a test's own
        // change to them.
        OrvuDrawPlayerUIAtlas::assetBase = &sheet;
        OrvuStampPlayerUIAtlas::assetBase = &sheet;
        DeviceServices::set<PrintService>(&printer);
        server.serveFile("work/picture.png", picturePng(), 200, "image/png");
    }
    // Puts the server's base URL in front of the path. The caller owns the player: it either keeps
    // the pointer, or releases it once the scene is to delete the player.
    std::unique_ptr<PicturePlayer> make(bool stamp, const QString& path = "work/picture.png", bool printing = true)
    {
        const QString url = server.baseUrl() + path;
        if (stamp)
            return std::make_unique<OrvuStampPlayer>(url, printing);
        return std::make_unique<OrvuDrawPlayer>(url, printing);
    }
    // Adds the player and waits for its picture to arrive or fail.
    bool show(PicturePlayer* player)
    {
        // The spy must exist before addItem(), or a player that settles during that call would go
        // unnoticed.
        QSignalSpy settled(player, &PicturePlayer::pictureSettled);
        scene.addItem(player);
        // wait() sees only signals emitted while it runs. A player that had settled before makes
        // it time out, and the count then decides. The result is true for a failed picture too, so
        // callers check picture() themselves.
        return settled.wait(10000) || settled.count() == 1;
    }
    // Members are destroyed from the bottom up: the scene goes first and deletes the players still
    // in it while the printer, sheet and server exist.
    SheetFolder folder;
    Sandbox box;
    TestServer server;
    orvu::OrvuAssetBase sheet;
    FakePrintService printer;
    QGraphicsScene scene;
    bool ok = false;
};

}  // namespace

// Qt Test runs a slot ending in _data before the slot of the same name, which then runs once for
// each row. There is no init or cleanup slot, so tests share nothing but the static pointers and
// services that Stage sets.
class TestPicturePlayers : public QObject {
    Q_OBJECT
private slots:
    void buttonsScaleFollowsTheSpace();
    void showsThePictureStretchedWithAPrintButton_data();
    void showsThePictureStretchedWithAPrintButton();
    void noPrintButtonWithoutPrinting_data();
    void noPrintButtonWithoutPrinting();
    void failedPictureLeavesTheBlackArea();
    void removalWhileLoadingLeavesNothingBehind();
    void pictureElsewhereIsNotFetched_data();
    void pictureElsewhereIsNotFetched();
    void printLayoutScalesAndTurns_data();
    void printLayoutScalesAndTurns();
    void printsThePageWithLogoPictureAndName_data();
    void printsThePageWithLogoPictureAndName();
    void failedPrintsSayWhyAndKeepThePicture_data();
    void failedPrintsSayWhyAndKeepThePicture();
};

void TestPicturePlayers::buttonsScaleFollowsTheSpace()
{
    // These players are never added to a scene, so the address "x" is not loaded. The scale is the
    // smaller of width / 1280 and height / 800, and growing one side alone does not raise it: 640
    // x 800 gives min(0.5, 1) = 0.5, 2560 x 800 gives min(2, 1) = 1.
    QCOMPARE(OrvuDrawPlayer("x").buttonsScale(), 1.0);
    QCOMPARE(OrvuStampPlayer("x", true, 640, 800).buttonsScale(), 0.5);
    QCOMPARE(OrvuDrawPlayer("x", true, 2560, 800).buttonsScale(), 1.0);
}

void TestPicturePlayers::showsThePictureStretchedWithAPrintButton_data()
{
    QTest::addColumn<bool>("stamp");
    QTest::newRow("draw") << false;
    QTest::newRow("stamp") << true;
}

void TestPicturePlayers::showsThePictureStretchedWithAPrintButton()
{
    QFETCH(bool, stamp);
    Stage stage;
    QVERIFY(stage.ok);
    // Released because addItem() hands the player to the scene, which deletes it with the stage.
    PicturePlayer* player = stage.make(stamp).release();
    // Added by hand and not with show(), since the spinner has to be looked at before the picture
    // settles.
    stage.scene.addItem(player);
    QVERIFY(player->spinner());
    QVERIFY(player->spinner()->isPlaying());
    QCOMPARE(player->spinner()->pos(), QPointF(640, 360));
    QSignalSpy settled(player, &PicturePlayer::pictureSettled);
    QVERIFY(settled.wait(10000));
    QCOMPARE(settled.at(0).at(0).toBool(), true);
    QVERIFY(!player->spinner());
    QVERIFY(player->picture());
    QCOMPARE(player->picture()->sceneBoundingRect(), QRectF(0, 0, 1280, 720));
    orvu::Button* print = player->printButton();
    QVERIFY(print);
    // A button is placed by its centre. With an image of 80 x 60 and a margin of 25 the centre is
    // (1215, 665), which puts the lower right corner at (1255, 695).
    QCOMPARE(print->pos(), QPointF(1280 - 40 - 25, 720 - 30 - 25));
    QCOMPARE(print->sceneBoundingRect().bottomRight(), QPointF(1255, 695));
    const QImage shot = renderSceneArea(stage.scene, QRectF(0, 0, 1280, 720));
    saveTestOutput(shot, stamp ? "stamp-player.png" : "draw-player.png");
    // The samples lie in the middle of each stretched half, x = 320 and 960, well away from the
    // edge at 640. The third is the button's centre.
    QVERIFY(nearColour(shot.pixelColor(320, 360), Qt::red));
    QVERIFY(nearColour(shot.pixelColor(960, 360), QColor(255, 255, 0)));
    QVERIFY(nearColour(shot.pixelColor(1215, 665), QColor(0, 160, 0)));
    // A tap prints.
    emit print->clicked();
    QCOMPARE(stage.printer.pages.size(), 1);
}

void TestPicturePlayers::noPrintButtonWithoutPrinting_data()
{
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("platformPrints");
    // Either switch alone has to keep the button away, so each row turns off just one.
    QTest::newRow("printing off") << false << true;
    QTest::newRow("platform without printing") << true << false;
}

void TestPicturePlayers::noPrintButtonWithoutPrinting()
{
    QFETCH(bool, printing);
    QFETCH(bool, platformPrints);
    Stage stage;
    QVERIFY(stage.ok);
    stage.printer.printing = platformPrints;
    std::unique_ptr<PicturePlayer> player = stage.make(false, "work/picture.png", printing);
    QVERIFY(stage.show(player.get()));
    QVERIFY(player->picture());
    QVERIFY(!player->printButton());
    const QImage shot = renderSceneArea(stage.scene, QRectF(0, 0, 1280, 720));
    // The centre of the place where the button would be shows the picture's yellow, so nothing is
    // drawn there.
    QVERIFY(nearColour(shot.pixelColor(1215, 665), QColor(255, 255, 0)));
}

void TestPicturePlayers::failedPictureLeavesTheBlackArea()
{
    Stage stage;
    QVERIFY(stage.ok);
    // Status and type claim a picture, so this one fails only when it is decoded, while
    // missing.png is never given to the server. Both ways have to end in the same state.
    stage.server.serveFile("work/text.png", QByteArray("not a picture"), 200, "image/png");
    for (const QString& path : {QString("work/missing.png"), QString("work/text.png")}) {
        std::unique_ptr<PicturePlayer> player = stage.make(true, path);
        QVERIFY(stage.show(player.get()));
        QVERIFY(!player->picture());
        QVERIFY(!player->printButton());
        QVERIFY(!player->spinner());
        const QImage shot = renderSceneArea(stage.scene, QRectF(0, 0, 1280, 720));
        // An empty scene area renders white, so black has to come from the player. The sample at
        // (1, 1) shows that the area reaches the corner.
        QCOMPARE(shot.pixelColor(640, 360), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::black));
        stage.scene.removeItem(player.get());
    }
    // The log file is kept on the device and sent with support requests: it says that a
    // work failed, never where the child's work is.
    QFile log(LogManager::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll();
    // Checked first, because an empty log would pass the next check without proving anything.
    QVERIFY(written.contains("PicturePlayer"));
    QVERIFY2(!written.contains("work/"), written.constData());
}

// The address comes from outside: a picture on another host (here the same loopback server
// under another name), or behind user info, is not fetched, and the player settles as failed.
void TestPicturePlayers::pictureElsewhereIsNotFetched_data()
{
    QTest::addColumn<QString>("address");  // %1: the server's port
    QTest::newRow("another host") << "http://localhost:%1/work/picture.png";
    // arg() replaces both %1 with the port. What stands before the @ is user name and password, so
    // the host is localhost although the address begins like the server's own.
    QTest::newRow("our host as user info") << "http://127.0.0.1:%1@localhost:%1/work/picture.png";
}

void TestPicturePlayers::pictureElsewhereIsNotFetched()
{
    QFETCH(QString, address);
    Stage stage;
    QVERIFY(stage.ok);
    // Built directly, since make() would put the server's base URL in front of the address.
    auto player = std::make_unique<OrvuDrawPlayer>(address.arg(stage.server.port()), true);
    QSignalSpy settled(player.get(), &PicturePlayer::pictureSettled);
    stage.scene.addItem(player.get());
    QTRY_COMPARE(settled.count(), 1);
    QCOMPARE(settled.first().first().toBool(), false);
    QVERIFY(!player->picture());
    QVERIFY(!player->spinner());
    // The same server would have delivered the file, so a count of 0 shows that no request was
    // sent, not merely that the answer was dropped.
    QCOMPARE(stage.server.hits("work/picture.png"), 0);
    stage.scene.removeItem(player.get());
}

void TestPicturePlayers::removalWhileLoadingLeavesNothingBehind()
{
    Stage stage;
    QVERIFY(stage.ok);
    stage.server.serveFile("work/slow.png", TestResponse::raw(picturePng(), 200, "image/png").delayed(300));
    stage.server.serveFile("work/later.png", TestResponse::raw(picturePng(), 200, "image/png").delayed(600));
    std::unique_ptr<PicturePlayer> early = stage.make(false, "work/slow.png");
    QSignalSpy earlySettled(early.get(), &PicturePlayer::pictureSettled);
    stage.scene.addItem(early.get());
    // Waits until the request has reached the server, so that the removal falls into the 300 ms
    // before the answer.
    QTRY_COMPARE_WITH_TIMEOUT(stage.server.hits("work/slow.png"), 1, 5000);
    orvu::Spinner* spinner = early->spinner();
    QVERIFY(spinner && spinner->isPlaying());
    // The removal releases the player at once, while the unique_ptr keeps the object alive for the
    // checks below. The local spinner pointer must not be used from here on.
    stage.scene.removeItem(early.get());
    QVERIFY(early->isReleased());
    QVERIFY(!early->spinner());
    QVERIFY(early->childItems().isEmpty());
    // A later player's picture arrives after the first one's would have.
    std::unique_ptr<PicturePlayer> later = stage.make(false, "work/later.png");
    QVERIFY(stage.show(later.get()));
    QVERIFY(later->picture());
    QCOMPARE(earlySettled.count(), 0);
    QVERIFY(!early->picture());
    QVERIFY(early->childItems().isEmpty());
    // Added again, it does not load again.
    const int hits = stage.server.hits("work/slow.png");
    stage.scene.addItem(early.get());
    QVERIFY(early->childItems().isEmpty());
    QCOMPARE(stage.server.hits("work/slow.png"), hits);
}

void TestPicturePlayers::printLayoutScalesAndTurns_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("turned");
    // Here the width decides: 792 / 1280 = 0.61875 is less than (612 - 50) / 800 = 0.7025. A
    // portrait page gives the same scale because the content is turned and its width runs along
    // the page's long side.
    QTest::newRow("landscape 792 x 612") << QSizeF(792, 612) << true << 0.61875 << false;
    QTest::newRow("portrait 612 x 792") << QSizeF(612, 792) << false << 0.61875 << true;
    // Scaled so that picture and gap fit the page: (612 - 50) / 800, not 612 / 850.
    QTest::newRow("landscape, height-bound") << QSizeF(2000, 612) << true << 562.0 / 800 << false;
    QTest::newRow("portrait, width-bound") << QSizeF(612, 2000) << false << 562.0 / 800 << true;
}

void TestPicturePlayers::printLayoutScalesAndTurns()
{
    QFETCH(QSizeF, page);
    QFETCH(bool, landscape);
    QFETCH(double, scale);
    QFETCH(bool, turned);
    // A gap of 50: logo 30 high, name 15 high, and 5 between.
    const orvu::PrintLayout l = orvu::layoutPrintPage(QSizeF(1280, 800), QSizeF(200, 30), QSizeF(60, 15), page, landscape);
    QCOMPARE(l.scale, scale);
    QCOMPARE(l.turned, turned);
    // For the 792 x 612 page: pw = 792 and ph = 495, so the logo is at x = 296, the picture at y =
    // 35, the name at (732, 530), and the content is 545 high.
    const double pw = 1280 * scale, ph = 800 * scale;
    QCOMPARE(l.logo, QPointF((pw - 200) / 2, 0));
    QCOMPARE(l.picture, QPointF(0, 35));
    QCOMPARE(l.label, QPointF(pw - 60, 35 + ph));
    const double cw = pw, ch = 35 + ph + 15;
    // Content turned clockwise about its origin extends to the left of it, so x has to include the
    // whole height: on 612 x 792 it is (612 - 545) / 2 + 545 = 578.5. Unturned on 792 x 612, the
    // content starts at (0, 33.5).
    if (turned)
        QCOMPARE(l.content, QPointF((page.width() - ch) / 2 + ch, (page.height() - cw) / 2));
    else
        QCOMPARE(l.content, QPointF((page.width() - cw) / 2, (page.height() - ch) / 2));
}

void TestPicturePlayers::printsThePageWithLogoPictureAndName_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("name");
    QTest::newRow("landscape, named") << true << "Mei Ling";
    QTest::newRow("portrait, named") << false << "Mei Ling";
    QTest::newRow("landscape, no name") << true << "";
}

void TestPicturePlayers::printsThePageWithLogoPictureAndName()
{
    QFETCH(bool, landscape);
    QFETCH(QString, name);
    Stage stage;
    QVERIFY(stage.ok);
    stage.printer.job = PrintService::Job{landscape ? QSizeF(792, 612) : QSizeF(612, 792), landscape};
    std::unique_ptr<PicturePlayer> player = stage.make(false);
    player->setChildName(name);
    QVERIFY(stage.show(player.get()));
    player->printProject();
    QCOMPARE(stage.printer.pages.size(), 1);
    const QImage page = stage.printer.pages.first();
    saveTestOutput(
        page, QStringLiteral("print-page-%1%2.png").arg(landscape ? "landscape" : "portrait", name.isEmpty() ? "-unnamed" : ""));
    const QColor logo(0, 0, 255);
    // 1000 x 1000 picture: s is the smaller of the page's bounds over picture and gap.
    if (landscape) {
        // Column 396 is the middle of the 792 wide page, where the centred logo is crossed from
        // top to bottom.
        int logoRows = 0;
        for (int y = 0; y < 612; ++y)
            logoRows += nearColour(page.pixelColor(396, y), logo) ? 1 : 0;
        QCOMPARE(logoRows, 40);  // whole: the page holds logo, picture and name
        // The picture's halves from left to right, under the logo.
        QVERIFY(nearColour(page.pixelColor(300, 400), Qt::red));
        QVERIFY(nearColour(page.pixelColor(490, 400), QColor(255, 255, 0)));
    } else {
        // Turned clockwise: the logo at the right, the picture's left half at the top.
        int logoColumns = 0;
        for (int x = 0; x < 612; ++x)
            logoColumns += nearColour(page.pixelColor(x, 396), logo) ? 1 : 0;
        QCOMPARE(logoColumns, 40);
        // The scan runs from right to left and overwrites the value, so it ends at the logo's left
        // edge. The start value 612 would pass the check below as well, but the count of 40 has
        // already shown that a logo was found.
        int firstLogo = 612;
        for (int x = 611; x >= 0; --x)
            if (nearColour(page.pixelColor(x, 396), logo))
                firstLogo = x;
        QVERIFY(firstLogo > 306);
        QVERIFY(nearColour(page.pixelColor(250, 300), Qt::red));
        QVERIFY(nearColour(page.pixelColor(250, 500), QColor(255, 255, 0)));
    }
    // The picture on screen is as it was.
    QCOMPARE(player->picture()->sceneBoundingRect(), QRectF(0, 0, 1280, 720));
}

void TestPicturePlayers::failedPrintsSayWhyAndKeepThePicture_data()
{
    // 0 leaves the printer without a job, 1 takes the logo out of the sheet, 2 lets sending fail.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("line");
    QTest::newRow("cancelled") << 0 << "PRINTING FAILED TO START";
    QTest::newRow("logo missing") << 1 << "ERROR OCCURED: ";
    QTest::newRow("sending failed") << 2 << "ERROR OCCURED: ";
}

void TestPicturePlayers::failedPrintsSayWhyAndKeepThePicture()
{
    QFETCH(int, failure);
    QFETCH(QString, line);
    Stage stage;
    QVERIFY(stage.ok);
    QList<SheetSymbol> symbols;
    for (const SheetSymbol& s : playerSymbols())
        if (s.name != "OrvuStamp_logo_print")
            symbols << s;
    // Stored under a second name so that it can exist beside the stage's own sheet, which still
    // has the logo.
    SheetFolder noLogo(sheetFile(symbols), "no_logo");
    orvu::OrvuAssetBase otherSheet;
    QVERIFY(loadSheet(otherSheet, "no_logo"));
    if (failure == 0)
        stage.printer.job.reset();
    if (failure == 1)
        OrvuStampPlayerUIAtlas::assetBase = &otherSheet;
    if (failure == 2)
        stage.printer.sendFails = true;
    // It has to be the stamp player, as the symbol left out above is the stamp logo. The failure
    // is set up before the player is made.
    std::unique_ptr<PicturePlayer> player = stage.make(true);
    QVERIFY(stage.show(player.get()));
    const QImage before = renderSceneArea(stage.scene, QRectF(0, 0, 1280, 720));
    // An announced message that does not come fails the test, so this line is the check of the
    // log. The expression needs to match only a part, which leaves the text after the colon open.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(line)));
    player->printProject();
    // Printing was started in all three cases, so each failure comes from the start itself or from
    // a later step, and no page may have been sent.
    QCOMPARE(stage.printer.starts, 1);
    QVERIFY(stage.printer.pages.isEmpty());
    // Compares whole images, so anything that printing changed on screen and did not put back
    // would show.
    QCOMPARE(renderSceneArea(stage.scene, QRectF(0, 0, 1280, 720)), before);
}

LINTRA_TEST_MAIN(TestPicturePlayers)
#include "TestPicturePlayers.moc"
