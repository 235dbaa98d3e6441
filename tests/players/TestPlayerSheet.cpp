/*
 * Checks how symbols of a sheet become bitmaps, buttons and clips. The sheets are written by the
 * tests themselves, so sizes and colours are known exactly. SheetFolder has to put the file in
 * place before loadSheet() reads it through an OrvuAssetBase. Lookups give null until a load has
 * completed, and a failed load leaves the sheet before it in use.
 */
#include "animation/Clip.h"
#include "players/Button.h"
#include "players/PlayerLibrary.h"
#include "players/OrvuSpriteBitmap.h"
#include "players/PlayerTestSupport.h"
#include "support/SuiteMain.h"

#include <QtTest>

using orvu::OrvuAssetBase;

class TestPlayerSheet : public QObject {
    Q_OBJECT
private slots:
    void bitmapSizeFollowsTheScales_data();
    void bitmapSizeFollowsTheScales();
    void fractionalSizesAreCutOrRoundedUp_data();
    void fractionalSizesAreCutOrRoundedUp();
    void artworkLeftOfOrAboveTheOriginIsNotDrawn();
    void buttonNeedsAllThreeStates();
    void lookupsWaitForTheSheet();
    void onlyTheRootsClipsAreSymbols();
    void failedLoadKeepsTheEarlierSheet();
    void clipCopiesAreIndependent();
};

void TestPlayerSheet::bitmapSizeFollowsTheScales_data()
{
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    QTest::addColumn<QSize>("size");
    // A y scale of -1 means the same as x. Print_up is 80 x 60, so 2 alone gives 160 x 120, and 2
    // with 3 gives 160 x 180.
    QTest::newRow("1") << 1.0 << -1.0 << QSize(80, 60);
    QTest::newRow("2 alone") << 2.0 << -1.0 << QSize(160, 120);
    QTest::newRow("2 and 3") << 2.0 << 3.0 << QSize(160, 180);
    QTest::newRow("half") << 0.5 << -1.0 << QSize(40, 30);
}

void TestPlayerSheet::bitmapSizeFollowsTheScales()
{
    QFETCH(double, scaleX);
    QFETCH(double, scaleY);
    QFETCH(QSize, size);
    SheetFolder folder(sheetFile(playerSymbols()));
    OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    const auto bitmap = base.getAsset("Print_up", scaleX, scaleY);
    QVERIFY(bitmap);
    QCOMPARE(bitmap->image().size(), size);
    // Filled with the symbol's colour to the edges.
    QCOMPARE(bitmap->image().pixelColor(size.width() - 1, size.height() - 1), QColor(0, 160, 0));
}

void TestPlayerSheet::fractionalSizesAreCutOrRoundedUp_data()
{
    QTest::addColumn<bool>("constrain");
    QTest::addColumn<QSize>("size");
    // 10.6 x 5.2 is cut to 10 x 5 or raised to 11 x 6. The 5.2 tells raising from rounding, and
    // the 10.6 tells cutting from rounding.
    QTest::newRow("constrained") << true << QSize(10, 5);
    QTest::newRow("not constrained") << false << QSize(11, 6);
}

void TestPlayerSheet::fractionalSizesAreCutOrRoundedUp()
{
    QFETCH(bool, constrain);
    QFETCH(QSize, size);
    SheetFolder folder(sheetFile({{"odd", QRectF(0, 0, 10.6, 5.2), Qt::red}}));
    OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    // The bitmap is built from the clip itself because getAsset() is called without a choice of
    // constrain. The last check shows that it cuts.
    const anim::Clip* symbol = base.sheet()->childClip("odd");
    QVERIFY(symbol);
    const orvu::OrvuSpriteBitmap bitmap(symbol, 1, 1, 0, 0, constrain);
    QCOMPARE(bitmap.image().size(), size);
    QCOMPARE(base.getAsset("odd")->image().size(), QSize(10, 5));
}

void TestPlayerSheet::artworkLeftOfOrAboveTheOriginIsNotDrawn()
{
    // The artwork runs from -10 to 20 on both axes. The bitmap gets the full 30 x 30, but drawing
    // starts at the origin, so only 0 to 20 is red: (18, 18) is filled and (25, 25) stays
    // transparent.
    SheetFolder folder(sheetFile({{"offset", QRectF(-10, -10, 30, 30), Qt::red}}));
    OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    const auto bitmap = base.getAsset("offset");
    QVERIFY(bitmap);
    QCOMPARE(bitmap->image().size(), QSize(30, 30));
    const QImage& i = bitmap->image();
    QCOMPARE(i.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(i.pixelColor(18, 18), QColor(Qt::red));
    QCOMPARE(qAlpha(i.pixel(25, 25)), 0);  // the part left and above is not shifted in
    QCOMPARE(qAlpha(i.pixel(25, 5)), 0);
}

void TestPlayerSheet::buttonNeedsAllThreeStates()
{
    QList<SheetSymbol> symbols;
    for (const SheetSymbol& s : playerSymbols())
        if (s.name != "Print_over")
            symbols << s;
    SheetFolder folder(sheetFile(symbols));
    OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    QVERIFY(base.getAsset("Print_up"));
    QVERIFY(base.getAsset("Print_down"));
    // One missing state gives no button at all, although the other two can still be looked up on
    // their own.
    QVERIFY(!base.getButtonAsset("Print"));
    const auto play = base.getButtonAsset("Play", 2);
    QVERIFY(play);
    QCOMPARE(play->boundingRect(), QRectF(-40, -30, 80, 60));  // placed by its centre
    QCOMPARE(play->shownImage().pixelColor(5, 5), QColor(0, 0, 200));
}

void TestPlayerSheet::lookupsWaitForTheSheet()
{
    SheetFolder folder(sheetFile(playerSymbols()));
    OrvuAssetBase base;
    int completed = 0;
    QObject ctx;
    base.listen<orvu::OrvuAssetEvent>(orvu::OrvuAssetEvent::COMPLETE, &ctx, [&](const orvu::OrvuAssetEvent&) { ++completed; });
    // The message has to be announced before the call that writes it, and each call covers one
    // message, hence the second one below.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("getSheetItem: "));
    QVERIFY(!base.getAsset("Print_up"));
    base.loadSheet("player_ui_atlas");
    QVERIFY(!base.sheet());  // the load ends after the call
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("getSheetItem: "));
    QVERIFY(!base.getButtonAsset("Print"));
    // Runs the event loop, which the load needs in order to finish, and stops as soon as COMPLETE
    // has come once.
    QTRY_COMPARE_WITH_TIMEOUT(completed, 1, 5000);
    QVERIFY(base.getAsset("Print_up"));
    QVERIFY(base.getButtonAsset("Print"));
    QVERIFY(base.getMovieClipAsset("OrvuDraw_logo_print"));
    QVERIFY(!base.getAsset("Nothing_up"));  // a missing symbol, without a line
}

void TestPlayerSheet::onlyTheRootsClipsAreSymbols()
{
    swfw::Writer w;
    w.rectShape(1, QRectF(0, 0, 10, 10), Qt::red);
    swfw::Stream inner;
    inner.place(1, 1, QTransform(), "deep").showFrame();
    w.sprite(2, inner);
    // The root holds a bare shape and a clip, both named, and "deep" is named inside that clip.
    // Having a name is not enough: a symbol must be a clip and lie directly on the root.
    w.root().place(1, 1, QTransform(), "plainShape").place(2, 2, QTransform(), "clip").showFrame();
    SheetFolder folder(w.file());
    OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    QVERIFY(base.getAsset("clip"));
    QVERIFY(!base.getAsset("plainShape"));
    QVERIFY(!base.getAsset("deep"));
}

void TestPlayerSheet::failedLoadKeepsTheEarlierSheet()
{
    SheetFolder folder(sheetFile(playerSymbols()));
    OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    QString reason;
    QObject ctx;
    // Listens only after the good load, so a reason can come only from the loads that follow.
    base.listen<orvu::OrvuAssetEvent>(orvu::OrvuAssetEvent::ERROR, &ctx, [&](const orvu::OrvuAssetEvent& e) { reason = e.name; });
    QVERIFY(!loadSheet(base, "missing_sheet"));
    QVERIFY(!reason.isEmpty());
    QVERIFY(base.getAsset("Print_up"));
    QFile broken(OrvuAssetBase::sheetPath("broken"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The first 60 bytes begin like a proper sheet and then break off, so this load fails on
    // reading and not on a missing file.
    broken.write(sheetFile(playerSymbols()).left(60));
    // Closed before loading, so that the bytes are really in the file.
    broken.close();
    QVERIFY(!loadSheet(base, "broken"));
    QVERIFY(base.getAsset("Print_up"));
}

void TestPlayerSheet::clipCopiesAreIndependent()
{
    SheetFolder folder(sheetFile(playerSymbols()));
    OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    // Each call has to give a new clip, as changes to one must reach neither the other copy nor
    // the sheet.
    auto a = base.getMovieClipAsset("OrvuDraw_logo_print");
    auto b = base.getMovieClipAsset("OrvuDraw_logo_print");
    QVERIFY(a && b && a.get() != b.get());
    // Read from the sheet's own clip before anything is changed, as the value to compare with.
    const QPointF placed = base.sheet()->childClip("OrvuDraw_logo_print")->pos();
    QCOMPARE(a->pos(), placed);  // the symbol's transform comes along
    anim::ColorTransform dim;
    dim.ma = 0.2;
    a->setColorTransform(dim);
    a->setPos(500, 500);
    QCOMPARE(b->colorTransform().ma, 1.0);
    QCOMPARE(b->pos(), placed);
    const anim::Clip* original = base.sheet()->childClip("OrvuDraw_logo_print");
    QCOMPARE(original->colorTransform().ma, 1.0);
    QCOMPARE(original->pos(), placed);
    // Copies the clip as it is now, with the changed colour transform, and not the symbol in the
    // sheet. The caller owns the plain pointer and deletes it.
    const auto copy = orvu::Manager::duplicateMovieClip(a.get());
    QCOMPARE(copy->colorTransform().ma, 0.2);
    delete copy;
}

LINTRA_TEST_MAIN(TestPlayerSheet)
#include "TestPlayerSheet.moc"
