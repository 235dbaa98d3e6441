/*
 * Checks the small parts the players are built from: scale and text format helpers, the label, the
 * button and the spinner. The helpers are called directly with values. Buttons and the spinner are
 * put into a scene without a view, and events go straight to the item through send(). Only the
 * button tests need a sheet, which has to be on disk and loaded before makeButton() is called.
 */
#include "players/Button.h"
#include "players/Label.h"
#include "players/PlayerLibrary.h"
#include "players/Spinner.h"
#include "players/OrvuSpriteBitmap.h"
#include "players/PlayerTestSupport.h"
#include "support/SuiteMain.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

using orvu::Button;
using orvu::Manager;

namespace {

// The scale -1 for y makes it follow the x scale. The result is null while no sheet is loaded, so
// callers load one first.
std::unique_ptr<Button> makeButton(orvu::OrvuAssetBase& base, bool autoDispose = true)
{
    return base.getButtonAsset("Play", 1, -1, autoDispose);
}

// QGraphicsObject is abstract, so these two overrides are the least an item needs to exist.
class PlainObject : public QGraphicsObject {
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// sendEvent() skips hit testing and mouse grabbing, so the item gets exactly this event wherever
// the pointer would be.
void send(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type)
{
    // Item handlers cast the event by its type, so hover types must be sent as a hover event and
    // not as a mouse event.
    if (type == QEvent::GraphicsSceneHoverEnter || type == QEvent::GraphicsSceneHoverLeave) {
        QGraphicsSceneHoverEvent e(type);
        scene.sendEvent(item, &e);
        return;
    }
    QGraphicsSceneMouseEvent e(type);
    e.setButton(Qt::LeftButton);
    // A button is placed by its centre, so (0, 0) lies inside it and a release there counts as a
    // tap.
    e.setPos(QPointF(0, 0));
    scene.sendEvent(item, &e);
}

}  // namespace

class TestPlayerHelpers : public QObject {
    Q_OBJECT
private slots:
    void fitAndCoverScales_data();
    void fitAndCoverScales();
    void fitScaleTakesThePairsInEitherOrder();
    void toBooleanTakesOnlyOne();
    void textFormats_data();
    void textFormats();
    void labelWithoutAFormatUsesSize29();
    void buttonStatesFollowThePointerUnlessSelected();
    void buttonDisposesOnItsFirstRemovalOnlyWhenAsked();
    void enableButtonWorksOnAnyObject();
    void spinnerTurnsOnlyWhenStartedAndCleansAway();
};

void TestPlayerHelpers::fitAndCoverScales_data()
{
    // Height stands before width, in the order in which getScale() takes them.
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("fit");
    QTest::addColumn<double>("cover");
    QTest::newRow("the board itself") << 800.0 << 1280.0 << 1.0 << 1.0;
    // Fit is the smaller ratio and cover the larger one: 600 / 800 = 0.75 and 1000 / 1280 =
    // 0.78125. In the next row the height gives 1000 / 800 = 1.25, so the two change places.
    QTest::newRow("height-bound") << 600.0 << 1000.0 << 0.75 << 1000.0 / 1280;
    QTest::newRow("width-bound") << 1000.0 << 1000.0 << 0.78125 << 1.25;
    QTest::newRow("player 640 x 800") << 800.0 << 640.0 << 0.5 << 1.0;
}

void TestPlayerHelpers::fitAndCoverScales()
{
    QFETCH(double, height);
    QFETCH(double, width);
    QFETCH(double, fit);
    QFETCH(double, cover);
    QCOMPARE(Manager::getScale(height, width, 800, 1280), fit);
    QCOMPARE(Manager::getScale2(height, width, 800, 1280), cover);
    // Both classes offer this calculation and have to agree.
    QCOMPARE(orvu::OrvuScreenManager::getScale(height, width, 800, 1280), fit);
}

void TestPlayerHelpers::fitScaleTakesThePairsInEitherOrder()
{
    // Swapping both pairs together leaves the two ratios as they are, and the smaller one does not
    // depend on their order: 1000 x 600 gives min(0.78125, 0.75) = 0.75 either way.
    for (auto [w, h] : {std::pair{1000.0, 1000.0}, {1000.0, 600.0}, {333.0, 1200.0}})
        QCOMPARE(Manager::getScale(w, h, 1280, 800), Manager::getScale(h, w, 800, 1280));
}

void TestPlayerHelpers::toBooleanTakesOnlyOne()
{
    QVERIFY(Manager::toBoolean("1"));
    QVERIFY(!Manager::toBoolean("0"));
    // The text is compared with "1" and not read as a word, so "true" counts as false, as does an
    // empty text.
    QVERIFY(!Manager::toBoolean("true"));
    QVERIFY(!Manager::toBoolean(""));
}

void TestPlayerHelpers::textFormats_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("addChinese");
    QTest::addColumn<int>("wantSize");
    QTest::addColumn<QString>("font");
    // Sizes are cut and not rounded: 20.9 becomes 20.
    QTest::newRow("fraction cut") << 20.9 << false << QString() << true << 20 << "Arial";
    QTest::newRow("bold") << 12.0 << true << QString() << true << 12 << "Arial Bold";
    // Chinese text gets 7 added to its size, 20 + 7 = 27, unless addChinese is false. Bold changes
    // the font name only for the plain Arial formats.
    QTest::newRow("Chinese") << 20.0 << false << "Chinese" << true << 27 << "KaiTi_GB2312";
    QTest::newRow("Chinese, bold has no effect") << 20.0 << true << "Chinese" << true << 27 << "KaiTi_GB2312";
    QTest::newRow("Chinese without the extra") << 20.0 << false << "Chinese" << false << 20 << "KaiTi_GB2312";
    QTest::newRow("Common") << 15.5 << true << "Common" << true << 15 << "Arial Unicode MS";
    QTest::newRow("Default") << 15.0 << false << "Default" << true << 15 << "Arial";
}

void TestPlayerHelpers::textFormats()
{
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QString, language);
    QFETCH(bool, addChinese);
    QFETCH(int, wantSize);
    QFETCH(QString, font);
    const orvu::OrvuTextFormat f =
        orvu::OrvuTextManager::getTextFormat(Qt::red, size, Qt::AlignRight, bold, language, addChinese);
    QCOMPARE(f.size, wantSize);
    QCOMPARE(f.font, font);
    QCOMPARE(f.color, QColor(Qt::red));
    QCOMPARE(f.align, Qt::AlignRight);
}

void TestPlayerHelpers::labelWithoutAFormatUsesSize29()
{
    const orvu::Label label("Name");
    QCOMPARE(label.format().size, 29);
    // The size is in pixels, not points, so it does not depend on the screen's resolution.
    QCOMPARE(label.font().pixelSize(), 29);
    QCOMPARE(label.format().color, QColor(Qt::black));
    QCOMPARE(label.text(), QString("Name"));
}

void TestPlayerHelpers::buttonStatesFollowThePointerUnlessSelected()
{
    SheetFolder folder(sheetFile(playerSymbols()));
    orvu::OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    QGraphicsScene scene;
    // Released because the scene takes the button over with addItem().
    Button* b = makeButton(base).release();
    scene.addItem(b);
    QSignalSpy taps(b, &Button::clicked);
    using S = Button::State;
    QCOMPARE(b->shown(), S::Up);
    send(scene, b, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(b->shown(), S::Over);
    send(scene, b, QEvent::GraphicsSceneMousePress);
    QCOMPARE(b->shown(), S::Down);
    // The release emits the tap and shows Up, not Over, although no leave event has come yet.
    send(scene, b, QEvent::GraphicsSceneMouseRelease);
    QCOMPARE(b->shown(), S::Up);
    QCOMPARE(taps.count(), 1);
    send(scene, b, QEvent::GraphicsSceneHoverLeave);
    QCOMPARE(b->shown(), S::Up);

    // A selected button holds the Over image, and pointer events must not change it until it is
    // deselected.
    b->setSelected(true);
    QCOMPARE(b->shown(), S::Over);
    for (QEvent::Type t : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease, QEvent::GraphicsSceneHoverLeave}) {
        send(scene, b, t);
        QCOMPARE(b->shown(), S::Over);
    }
    // Looks at a pixel as well, since the state alone would not show that the image went along
    // with it.
    QCOMPARE(b->shownImage().pixelColor(3, 3), QColor(0, 0, 200).lighter(150));
    b->setSelected(false);
    QCOMPARE(b->shown(), S::Up);
    // Brings the button to Over first, because a repeated setSelected(false) that did its work
    // again would put it back to Up.
    send(scene, b, QEvent::GraphicsSceneHoverEnter);
    b->setSelected(false);  // the same value: nothing changes
    QCOMPARE(b->shown(), S::Over);
    // New images also reset the state, here from Over to Up.
    b->change(base.getAsset("Stop_up"), base.getAsset("Stop_over"), base.getAsset("Stop_down"));
    QCOMPARE(b->shown(), S::Up);
    QCOMPARE(b->shownImage().pixelColor(3, 3), QColor(200, 0, 0));
}

void TestPlayerHelpers::buttonDisposesOnItsFirstRemovalOnlyWhenAsked()
{
    SheetFolder folder(sheetFile(playerSymbols()));
    orvu::OrvuAssetBase base;
    QVERIFY(loadSheet(base));
    QGraphicsScene scene;
    // removeItem() gives an item back to the caller, so the unique_ptrs own the buttons and both
    // can still be examined afterwards.
    std::unique_ptr<Button> disposing = makeButton(base, true);
    std::unique_ptr<Button> kept = makeButton(base, false);
    QVERIFY(!disposing->isCleaned());
    for (Button* b : {disposing.get(), kept.get()}) {
        scene.addItem(b);
        scene.removeItem(b);
    }
    QVERIFY(disposing->isCleaned());
    // Disposing drops the images but not the object, which can still be asked for its state.
    QVERIFY(disposing->shownImage().isNull());
    QVERIFY(!kept->isCleaned());
    QVERIFY(!kept->shownImage().isNull());
}

void TestPlayerHelpers::enableButtonWorksOnAnyObject()
{
    // A plain object with no enabled state of its own still dims and stops taking input.
    QGraphicsScene scene;
    auto* plain = new PlainObject();
    scene.addItem(plain);
    // A child accepts mouse buttons independently of its parent, so enableButton() has to go
    // through the children too.
    auto* child = new QGraphicsRectItem(plain);
    Manager::enableButton(plain, false);
    QCOMPARE(plain->opacity(), 0.5);
    QCOMPARE(plain->acceptedMouseButtons(), Qt::NoButton);
    QCOMPARE(child->acceptedMouseButtons(), Qt::NoButton);
    Manager::enableButton(plain, true);
    QCOMPARE(plain->opacity(), 1.0);
    QVERIFY(plain->acceptedMouseButtons() != Qt::NoButton);
    // A null object must be accepted and do nothing.
    Manager::enableButton(nullptr, false);
}

void TestPlayerHelpers::spinnerTurnsOnlyWhenStartedAndCleansAway()
{
    QGraphicsScene scene;
    // QColor ignores the alpha byte of such a number, so the colour is opaque.
    auto* spinner = new orvu::Spinner(QColor(0x990000));
    scene.addItem(spinner);
    // The spinner sits at (0, 0) and draws around its origin, so the area reaches 13 to each side.
    const QRectF area(-13, -13, 26, 26);
    // Images of different formats never compare equal, so this has to be the format that
    // renderSceneArea() returns for the last comparison to hold.
    QImage blank(26, 26, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    const QImage first = renderSceneArea(scene, area);
    QVERIFY(first != blank);  // drawn at once, before it is started
    QVERIFY(!spinner->isPlaying());
    QCOMPARE(spinner->phase(), 0);
    // At phase 0 the opaque spoke points straight up; the one 30 degrees anticlockwise of it
    // is a twelfth fainter.
    QVERIFY2(nearColour(first.pixelColor(13, 4), QColor(0x990000), 30), qPrintable(first.pixelColor(13, 4).name()));
    spinner->advance();
    QCOMPARE(spinner->phase(), 30);
    QVERIFY(renderSceneArea(scene, area) != first);
    // One step is 30 degrees, so with the step above these 11 make 12 * 30 = 360, and the phase is
    // back at 0 with the same image.
    for (int i = 0; i < 11; ++i)
        spinner->advance();
    QCOMPARE(spinner->phase(), 0);
    QCOMPARE(renderSceneArea(scene, area), first);
    spinner->playAnim();
    QVERIFY(spinner->isPlaying());
    spinner->cleanAnim();
    QVERIFY(!spinner->isPlaying());
    QCOMPARE(renderSceneArea(scene, area), blank);
    // Cleaning is final: a cleaned spinner can't be started again.
    spinner->playAnim();
    QVERIFY(!spinner->isPlaying());
}

LINTRA_TEST_MAIN(TestPlayerHelpers)
#include "TestPlayerHelpers.moc"
