/*
 * Checks the busy indicators, from the bare turning ring up to a network command that puts one on
 * the screen and takes it down again. The ring is stepped by hand with tick() and judged by the
 * alpha of single pixels, while the layouts are measured against the screen scale. The presenter
 * tests look at what is left on the root widget after showing and removing. Each test starts at
 * 640 x 960 through init(), and a layout test sets its own scale before it builds a widget. Some
 * tests also leave a picture in the test output folder.
 */
#include "core/net/CustomCommand.h"
#include "core/config/MessageKeys.h"
#include "core/net/InternetConnManager.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "framework/ScreenHost.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeUrlMonitor.h"
#include "view/ui/custom/WidgetFixtures.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/busy/ButtonIconSpinner.h"
#include "view/ui/custom/busy/Spinner.h"
#include "view/ui/custom/busy/SpinnerBar.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/busy/StatusSpinnerPresenter.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// The widget alone, on a transparent ground.
QImage render(QWidget* w)
{
    // The image starts fully transparent, so the alpha read from it later is the widget's own.
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background that render() would paint by default;
    // with it the ground would be opaque and the spokes' alpha lost.
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The spinner's drawing half-way along the spoke that points at angle degrees (0 = up,
// clockwise).
QRgb spokePixel(const QImage& img, double scale, double angle)
{
    // Turns the point (0.5, -8.5), given in unscaled units from the centre, by the angle. As y
    // grows downwards, this turns clockwise. In a 96 x 96 image at scale 4, angle 0 gives (48 + 2,
    // 48 - 34) = (50, 14) and angle 90 gives (82, 50).
    const double a = qDegreesToRadians(angle);
    const double x = 0.5, y = -8.5;
    const QPointF c(img.width() / 2.0, img.height() / 2.0);
    const QPointF p = c + scale * QPointF(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
    return img.pixel(p.toPoint());
}
int spokeAlpha(const QImage& img, double scale, double angle) { return qAlpha(spokePixel(img, scale, angle)); }

// A failing QVERIFY returns from this function only. The test is marked as failed, but the caller
// carries on after the call.
void save(const QImage& img, const QString& name) { QVERIFY(img.save(testOutputFolder() + QLatin1Char('/') + name)); }

// A screen with something on it, to show what the indicators cover.
class Screen : public QWidget {
public:
    Screen() { resize(640, 960); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Tests read the plain ground at (5, 500) and (5, 900). Those points stay free of other
        // drawing, because the header ends at y = 88 and the texts start at x = 30; moving either
        // would break the colour checks.
        p.fillRect(rect(), QColor(0xF4F1EA));
        p.fillRect(QRect(0, 0, width(), 88), QColor(0x545C69));
        p.setPen(Qt::black);
        for (int i = 0; i < 8; ++i)
            p.drawText(QRect(30, 130 + i * 100, width() - 60, 80), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Class news item %1").arg(i + 1));
    }
};

// The smallest command that makes a request with an indicator. It reports a failure through the
// callback, so the test can count the calls even after the command itself is gone.
class SpinningCommand : public CustomCommand {
public:
    SpinningCommand(Injector& in, std::function<void(bool)> failed) : CustomCommand(in), failed_(std::move(failed)) {}
    void execute() override
    {
        FormFields f;
        f.set(QStringLiteral("action"), QStringLiteral("saveNews"));
        // The last argument is the text the indicator shows; commandIndicatorComesDownOnFailure()
        // looks for it on the label.
        processAPI(AppConfig::requestURL(), f, true, true, true, QStringLiteral("Saving..."));
    }
    void onAPIFailed(bool connected, const QString&) override { failed_(connected); }
    std::function<void(bool)> failed_;
};

}  // namespace

class TestBusyIndicators : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and again for each data row, so a scale set by one
    // layout run doesn't reach the next.
    void init() { WidgetFixtures::setScreen(640, 960); }

    void spinnerTurnsOneSpokeClockwisePerStep()
    {
        Spinner s(0xFF0000);
        // Scale 4 makes the 24 pixel ring 96 pixels wide, which leaves spokes thick enough to read
        // one pixel in the middle of them.
        s.setScale(4);
        QCOMPARE(s.size(), QSize(96, 96));
        QCOMPARE(s.findChild<QTimer*>()->interval(), 70);
        // The timer must not be running: the checks below count on tick() being the one thing that
        // moves the phase.
        QVERIFY(!s.isPlaying());

        const QImage first = render(&s);
        // The alpha grows by 255 / 12, about 21, from spoke to spoke: spoke 1 has 21, spoke 6 has
        // 128 and spoke 12 has 255. The tolerance of 12 is smaller than that step, so a
        // neighbouring spoke can't pass for the one expected.
        QVERIFY(std::abs(spokeAlpha(first, 4, 0) - 255) < 12);    // spoke 12, brightest, up
        QVERIFY(std::abs(spokeAlpha(first, 4, 180) - 128) < 12);  // spoke 6
        QVERIFY(std::abs(spokeAlpha(first, 4, 30) - 21) < 12);    // spoke 1, faintest
        QCOMPARE(QColor(first.pixel(48, 48 - 34)).red(), 255);

        s.tick();
        // The phase is kept in degrees, 30 for each tick.
        QCOMPARE(s.phase(), 30);
        const QImage second = render(&s);
        QVERIFY(std::abs(spokeAlpha(second, 4, 30) - 255) < 12);  // the brightest moved clockwise
        QVERIFY(std::abs(spokeAlpha(second, 4, 0) - 234) < 12);
        QVERIFY(second != first);

        // With the tick above this makes twelve, 12 x 30 = 360 degrees, and the phase must wrap
        // round to 0 instead of reading 360.
        for (int i = 0; i < 11; ++i)
            s.tick();
        QCOMPARE(s.phase(), 0);
        QCOMPARE(render(&s), first);  // twelve steps: back to the first drawing
    }

    void spinnerStopAndClean()
    {
        Spinner s;
        QCOMPARE(s.colour(), 0xFFFFFFu);
        s.playAnim();
        QVERIFY(s.isPlaying());
        // Waits until the timer itself has moved the ring. How many steps it has made by then
        // isn't known, so the phase is read after stopping and compared with itself later.
        QTRY_VERIFY(s.phase() != 0);
        s.stopAnim();
        QVERIFY(!s.isPlaying());
        const int phase = s.phase();
        const QImage stopped = render(&s);
        // Nothing turns it any more: its one timer is stopped, and what was queued has run.
        const QList<QTimer*> timers = s.findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        QVERIFY(!timers.first()->isActive());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(s.phase(), phase);
        QCOMPARE(render(&s), stopped);  // the drawing stays

        s.cleanAnim();
        QVERIFY(s.isCleaned());
        QVERIFY(!s.findChild<QTimer*>());
        // Cleaning can't be undone: neither playAnim() nor tick() may start or turn the ring
        // again, and the phase keeps its last value though nothing is drawn.
        s.playAnim();
        s.tick();
        QVERIFY(!s.isPlaying());
        QCOMPARE(s.phase(), phase);
        const QImage cleaned = render(&s);
        // Size and format are taken from the drawing, so the comparison can fail only over its
        // pixels.
        QImage empty(cleaned.size(), cleaned.format());
        empty.fill(Qt::transparent);
        QCOMPARE(cleaned, empty);
    }

    void spinnerPhasesPicture()
    {
        // Twelve cells of 80 pixels in two rows, white above and red below. At scale 3 a ring is
        // 72 pixels wide, which leaves 4 pixels on each side of its cell.
        QImage strip(12 * 80, 160, QImage::Format_ARGB32_Premultiplied);
        strip.fill(QColor(0x303030));
        QPainter p(&strip);
        Spinner white, red(0xFF0000);
        white.setScale(3);
        red.setScale(3);
        for (int i = 0; i < 12; ++i) {
            const QImage w = render(&white), r = render(&red);
            p.drawImage(i * 80 + 4, 4, w);
            p.drawImage(i * 80 + 4, 84, r);
            // Each phase: the brightest spoke one step further clockwise, in the spinner's colour.
            QVERIFY2(std::abs(spokeAlpha(w, 3, i * 30) - 255) < 12, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(spokeAlpha(r, 3, i * 30) - 255) < 12, qPrintable(QString::number(i)));
            // The brightest spoke is nearly opaque, so its colour can be read directly: three
            // equal channels for white, no green or blue for red.
            const QRgb wp = spokePixel(w, 3, i * 30), rp = spokePixel(r, 3, i * 30);
            QVERIFY(qRed(wp) > 230 && qGreen(wp) == qRed(wp) && qBlue(wp) == qRed(wp));
            QVERIFY(qRed(rp) > 230 && qGreen(rp) == 0 && qBlue(rp) == 0);
            // Ticked after the checks, so that pass i sees phase i x 30, beginning with 0.
            white.tick();
            red.tick();
        }
        p.end();
        save(strip, QStringLiteral("busy_spinner_phases.png"));
    }

    void statusSpinnerLayout_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("scale 1") << 640;
        QTest::newRow("scale 1.5") << 960;
    }
    void statusSpinnerLayout()
    {
        QFETCH(int, screenWidth);
        // The height is one and a half times the width, like the 640 x 960 design, so both
        // directions give the same scale: 960 x 1440 is 1.5 either way.
        WidgetFixtures::setScreen(screenWidth, screenWidth * 3 / 2);
        const double scale = ScreenManager::scale();
        Screen screen;
        screen.resize(screenWidth, screenWidth * 3 / 2);
        auto* s = new StatusSpinner(&screen);
        QVERIFY(s->isModal());
        QCOMPARE(s->color(), 0xFFFFFFu);
        s->setMessage(QStringLiteral("Loading..."));
        QVERIFY(!s->spinner());  // built when first shown
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The test sets no geometry here; the modal indicator fits itself to its parent. The ones
        // that are not modal get theirs by hand in statusSpinnerTexts().
        QCOMPARE(s->geometry(), screen.rect());
        QVERIFY(s->spinner() && s->spinner()->isPlaying());
        // The ring is red although color() is white. That colour goes to the text, as
        // statusSpinnerTexts() checks on the label's palette.
        QCOMPARE(s->spinner()->colour(), 0xFF0000u);
        QCOMPARE(s->spinner()->width(), int(std::ceil(24 * scale)));
        QVERIFY(s->label());
        QCOMPARE(s->label()->text(), QStringLiteral("Loading..."));
        QCOMPARE(s->label()->width(), screen.width() - ScreenManager::px(40));
        QCOMPARE(s->label()->font().pixelSize(), ScreenManager::px(20));
        QCOMPARE(s->label()->maxLines(), 1);
        // Centred both ways, the text 50 design pixels under the spinner.
        const QRect ring = s->spinner()->geometry();
        QVERIFY(std::abs(ring.center().x() - screen.width() / 2) <= 1);
        // QRect::bottom() is top + height - 1, hence the extra 1 to get the true gap: 50 pixels at
        // scale 1 and 75 at 1.5.
        QCOMPARE(s->label()->geometry().top() - ring.bottom() - 1, ScreenManager::px(50));
        const int middle = (ring.top() + s->label()->geometry().bottom()) / 2;
        QVERIFY(std::abs(middle - screen.height() / 2) <= 2);
        // The backdrop dims what lies under it.
        const QImage shot = screen.grab().toImage();
        // A factor of 0.8 is what black at a fifth of full opacity leaves of the ground: 0xF4,
        // which is 244, becomes 195. The point lies clear of the texts, the ring and the label.
        QCOMPARE(QColor(shot.pixel(5, 500)), QColor(qRound(0xF4 * 0.8), qRound(0xF1 * 0.8), qRound(0xEA * 0.8)));
        // It follows the screen's size.
        screen.resize(screen.width() + 20, screen.height());
        QCOMPARE(s->geometry(), screen.rect());
        // Saved for one scale only, since both runs would write to the same file name.
        if (screenWidth == 640)
            save(screen.grab().toImage(), QStringLiteral("busy_status_spinner_modal.png"));
    }

    void statusSpinnerTexts()
    {
        Screen screen;
        auto* plain = new StatusSpinner(&screen);
        plain->setModal(false);
        plain->setGeometry(screen.rect());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(plain->spinner());
        QVERIFY(!plain->label());  // no message: the spinner alone
        // Whether there is a label is settled when the indicator is first shown. A text that comes
        // after an empty start is therefore not displayed, not even by updateMessage().
        plain->setMessage(QStringLiteral("late"));
        plain->updateMessage();
        QVERIFY(!plain->label());
        QVERIFY(!plain->findChild<QLabel*>());
        QVERIFY(!plain->findChild<ElidedLabel*>());
        plain->remove();

        auto* s = new StatusSpinner(&screen);
        s->setModal(false);
        s->setColor(0xFF0000);
        s->setMessage(QStringLiteral(
            "Uploading photographs of the class outing to the river park, please wait until every one has been sent"));
        s->setGeometry(screen.rect());
        // Qt doesn't show a child by itself when it is added to a parent that is already visible.
        // The first indicator needed no such call, because it was there before the screen was
        // shown.
        s->show();
        QVERIFY(s->label());
        QCOMPARE(s->label()->shownLines().size(), 1);
        QVERIFY(s->label()->isElided());
        QCOMPARE(s->label()->palette().color(QPalette::WindowText), QColor(0xFF0000));
        QVERIFY(s->spinner()->isVisible() && s->label()->isVisible());
        const QString first = s->label()->text();
        s->setMessage(QStringLiteral("Saving..."));
        QCOMPARE(s->label()->text(), first);  // shown only by updateMessage
        s->updateMessage();
        QCOMPARE(s->label()->text(), QStringLiteral("Saving..."));
        // The long text is put back so that the picture has a full line of red to count; the wide
        // tolerance of 60 lets in softened edges of the letters too.
        s->setMessage(QStringLiteral(
            "Uploading photographs of the class outing to the river park, please wait until every one has been sent"));
        s->updateMessage();
        const QImage shot = WidgetFixtures::picture(&screen);
        // The text in its colour, the ring drawn, and no backdrop: the screen shows as it was.
        const QRect text = WidgetFixtures::areaOf(&screen, s->label());
        QVERIFY(WidgetFixtures::countPixels(shot, text, [&](int x, int y) {
                    return WidgetFixtures::near(shot.pixelColor(x, y), QColor(0xFF0000), 60);
                }) > 50);
        QVERIFY(WidgetFixtures::drawnOver(shot, WidgetFixtures::areaOf(&screen, s->spinner()), QColor(0xF4F1EA)) > 50);
        QCOMPARE(shot.pixelColor(5, 900), QColor(0xF4F1EA));
        save(shot, QStringLiteral("busy_status_spinner_not_modal.png"));
    }

    void modalBlocksTapsNotModalLetsThemThrough_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal") << true;
        QTest::newRow("not modal") << false;
    }
    void modalBlocksTapsNotModalLetsThemThrough()
    {
        QFETCH(bool, modal);
        QWidget screen;
        screen.resize(640, 960);
        auto* button = new QPushButton(QStringLiteral("Tap"), &screen);
        button->setGeometry(20, 20, 200, 100);
        // Created after the button, so it lies above it and covers it completely. Whether a tap
        // gets through then depends on the modal flag alone.
        auto* s = new StatusSpinner(&screen);
        s->setModal(modal);
        s->setMessage(QStringLiteral("Loading..."));
        s->setGeometry(screen.rect());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QSignalSpy taps(button, &QPushButton::clicked);
        // The click goes to the window, so Qt itself finds the widget under (100, 60), a point
        // inside the button. Sent straight to the button, it would pass by the indicator and prove
        // nothing.
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, QPoint(100, 60));
        QCOMPARE(taps.size(), modal ? 0 : 1);
    }

    void removalCleansTheSpinner()
    {
        QWidget screen;
        auto* s = new StatusSpinner(&screen);
        screen.show();
        // Taken after show(), because the ring is built when the indicator is first shown. The
        // QPointer turns null if the ring is deleted.
        QPointer<Spinner> ring = s->spinner();
        QVERIFY(ring && ring->isPlaying());
        // Without a parent the indicator has no owner left, so remove() has to see to its
        // deletion. Cleaning must already have happened on leaving the parent; the deletion itself
        // may come later, which is why it is waited for.
        s->setParent(nullptr);  // taken off the display
        QVERIFY(ring->isCleaned());
        QPointer<StatusSpinner> gone = s;
        s->remove();
        QTRY_VERIFY(gone.isNull());

        auto* bar = new SpinnerBar(QStringLiteral("Uploading 1 of 3"), &screen);
        QPointer<Spinner> barRing = bar->spinner();
        // Unlike StatusSpinner, the bar has a ring that turns from construction on: this bar is
        // never shown.
        QVERIFY(barRing->isPlaying());
        bar->remove();
        QVERIFY(barRing->isCleaned());
        QTRY_VERIFY(barRing.isNull());
    }

    void spinnerBarLayout_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("scale 1") << 640;
        QTest::newRow("scale 2") << 1280;
    }
    void spinnerBarLayout()
    {
        QFETCH(int, screenWidth);
        WidgetFixtures::setScreen(screenWidth, screenWidth * 3 / 2);
        QWidget screen;
        screen.resize(screenWidth, 400);
        auto* bar = new SpinnerBar(QStringLiteral("Uploading photo 2 of 5..."), &screen);
        // The bar brings its own height and the test gives it just the width.
        bar->setGeometry(0, 0, screenWidth, bar->height());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(bar->height(), ScreenManager::px(50));
        QCOMPARE(bar->text(), QStringLiteral("Uploading photo 2 of 5..."));
        QVERIFY(bar->spinner()->isPlaying());
        QCOMPARE(bar->spinner()->colour(), 0xFFFFFFu);
        // The ring is the one part that ignores the scale. At scale 2 the bar is 100 pixels high
        // with 34 pixel letters, but the ring stays 24 wide and starts at 20 + 12 = 32.
        QCOMPARE(bar->spinner()->size(), QSize(24, 24));  // not scaled
        QCOMPARE(bar->spinner()->x(), ScreenManager::px(10) + 12);
        QVERIFY(std::abs(bar->spinner()->geometry().center().y() - bar->height() / 2) <= 1);
        auto* label = bar->findChild<QLabel*>();
        QCOMPARE(label->font().pixelSize(), ScreenManager::px(17));
        QCOMPARE(label->x() - bar->spinner()->geometry().right() - 1, ScreenManager::px(40));
        const QImage img = bar->grab().toImage();
        QCOMPARE(QColor(img.pixel(img.width() - 2, 2)), QColor(Qt::black));
        if (screenWidth == 640)
            save(img, QStringLiteral("busy_spinner_bar.png"));
    }

    void buttonIconSpinner()
    {
        // The drawn symbols differ in size, 60 x 60 for up and 48 x 48 for down, so the size check
        // shows that the up picture decides.
        const QPixmap up = WidgetFixtures::drawnSymbol(QStringLiteral("download_up"), 1);
        const QPixmap down = WidgetFixtures::drawnSymbol(QStringLiteral("download_down"), 1);
        auto* button = new SpriteButton(up, down);
        ButtonIconSpinner b(button);
        QCOMPARE(b.size(), up.size());
        QCOMPARE(b.buttonIcon()->icon(), button);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QSignalSpy taps(&b, &ButtonIconSpinner::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(taps.size(), 1);

        const QImage idle = b.grab().toImage();
        // Called twice on purpose: the second call must not add another ring.
        b.showSpinner();
        b.showSpinner();
        QCOMPARE(b.findChildren<Spinner*>().size(), 1);
        QVERIFY(!b.buttonIcon()->enabled());
        QVERIFY(b.spinner()->isPlaying());
        QCOMPARE(b.spinner()->colour(), 0xFF0000u);
        // Behind the button: lowest in the stacking order.
        QCOMPARE(b.children().first(), b.spinner()->parent());
        QVERIFY(std::abs(b.spinner()->mapTo(&b, b.spinner()->rect().center()).x() - b.width() / 2) <= 1);
        QImage pair(up.width() * 2 + 10, up.height(), QImage::Format_ARGB32_Premultiplied);
        pair.fill(Qt::white);
        QPainter p(&pair);
        p.drawImage(0, 0, idle);
        p.drawImage(up.width() + 10, 0, b.grab().toImage());
        p.end();
        save(pair, QStringLiteral("busy_button_icon_spinner.png"));

        QPointer<Spinner> ring = b.spinner();
        b.removeSpinner();
        QVERIFY(b.buttonIcon()->enabled());
        QVERIFY(!b.spinner());
        // Checked without waiting, so the ring has to be deleted within removeSpinner() and not by
        // a later event.
        QVERIFY(ring.isNull());
        b.buttonIcon()->setEnabled(false);
        b.removeSpinner();  // without a spinner: only enables
        QVERIFY(b.buttonIcon()->enabled());
        QVERIFY(b.findChildren<Spinner*>().isEmpty());

        b.showSpinner();
        QPointer<SpriteButton> held = button;
        // clean() deletes the button and the ring together, at once, though the button was made by
        // the test. The ButtonIconSpinner itself is on the stack and stays, empty.
        b.clean();
        QVERIFY(held.isNull());
        QVERIFY(!b.button());
        QVERIFY(b.findChildren<QWidget*>().isEmpty());
    }

    void presenterShowsOverTheRootAndRemovesOnlyBusyIndicators()
    {
        Screen root;
        root.show();
        StatusSpinnerPresenter presenter(&root);
        auto* shown = qobject_cast<StatusSpinner*>(presenter.show(QStringLiteral("Deleting..."), false));
        QVERIFY(shown);
        QCOMPARE(shown->geometry(), root.rect());
        QVERIFY(!shown->isModal());
        QCOMPARE(shown->color(), 0xFFFFFFu);
        QCOMPARE(presenter.topmost(), shown);

        presenter.remove(nullptr);  // null names no indicator, not even the topmost one
        QVERIFY(!shown->isHidden());
        auto* other = new QLabel(QStringLiteral("popup"), &root);
        // Created and shown after the indicator, so it lies above it. That shows that remove()
        // goes by the pointer it is given and not by what is on top.
        other->show();
        presenter.remove(other);  // not a busy indicator: stays
        QVERIFY(!other->isHidden());
        presenter.remove(shown);  // the indicator itself goes, though another child is above it
        QVERIFY(shown->isHidden());
        QPointer<StatusSpinner> gone = shown;
        // Hidden at once, deleted later. After the deletion the QPointer hands null to the next
        // remove().
        QTRY_VERIFY(gone.isNull());
        presenter.remove(gone);  // already gone: harmless
        QVERIFY(!other->isHidden());
    }

    // A wait that may be left: the presenter's indicator offers a cancel button under the
    // text; it, or the back key (Escape) of its window, calls the way out once; a plain
    // indicator offers none and lets the key pass.
    void cancellableIndicatorOffersAWayOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("back") << "back";
    }
    void cancellableIndicatorOffersAWayOut()
    {
        QFETCH(QString, how);
        Screen root;
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        StatusSpinnerPresenter presenter(&root);
        auto* plain = qobject_cast<StatusSpinner*>(presenter.show(QStringLiteral("Loading..."), true));
        QVERIFY(plain && !plain->cancelButton());
        presenter.remove(plain);
        int cancels = 0;
        auto* shown = qobject_cast<StatusSpinner*>(
            presenter.showCancellable(QStringLiteral("Connecting..."), true, [&cancels] { ++cancels; }));
        QVERIFY(shown);
        QVERIFY(shown->isModal());
        QVERIFY(shown->cancelButton());
        QVERIFY(shown->cancelButton()->isVisible());
        QCOMPARE(shown->cancelButton()->text(), AppConfig::ui(msgkey::ui::Label123));
        QVERIFY(shown->cancelButton()->geometry().top() >= shown->label()->geometry().bottom());
        // The keys are sent to the root, not to the indicator, so it has to catch them from its
        // window. The callback merely counts and takes nothing down, which leaves the indicator to
        // handle the second press.
        const auto press = [&] {
            if (how == "button")
                shown->cancelButton()->click();
            else
                QTest::keyClick(&root, how == "escape" ? Qt::Key_Escape : Qt::Key_Back);
        };
        press();
        QCOMPARE(cancels, 1);
        press();  // once only
        QCOMPARE(cancels, 1);
    }

    // An indicator belongs to the screen shown when it came up (the innermost host's top):
    // it comes down when that screen leaves, not when another one does.
    void indicatorsGoWithTheirScreen_data()
    {
        // `shownOn` picks the screen that is on top when the indicator comes up, `then` what
        // happens to the screens, and `stays` whether the indicator is still visible straight
        // afterwards.
        QTest::addColumn<QString>("shownOn");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("stays");
        QTest::newRow("module screen popped") << "module"
                                              << "pop module" << false;
        QTest::newRow("home's, a module popped over it") << "home"
                                                         << "push and pop another" << true;
        QTest::newRow("module's, another pushed over it") << "module"
                                                          << "push another" << true;
        QTest::newRow("module's, the whole main screen replaced") << "module"
                                                                  << "replace main" << false;
        QTest::newRow("the main screen's host alone") << "login"
                                                      << "push and pop another" << true;
    }
    void indicatorsGoWithTheirScreen()
    {
        QFETCH(QString, shownOn);
        QFETCH(QString, then);
        QFETCH(bool, stays);
        Injector injector;
        EventBus bus;
        injector.instance(&bus);
        MediatorMap mediators(injector);
        Screen root;
        auto* box = new QVBoxLayout(&root);
        auto* app = new ScreenHost(mediators, &root);
        box->addWidget(app);
        root.show();
        StatusSpinnerPresenter presenter(&root);
        auto* login = new QWidget;
        app->add(login);
        ScreenHost* modules = nullptr;
        QWidget* module = nullptr;
        // Except for "login", a main screen with a host of its own is put over the login screen.
        // Hosts are then nested two deep, root to `app` to `modules`, and the presenter has to
        // look into the inner one.
        if (shownOn != "login") {
            auto* main = new QWidget;
            auto* column = new QVBoxLayout(main);
            modules = new ScreenHost(mediators, main);
            column->addWidget(modules);
            app->add(main);
            modules->add(new QWidget);  // home
            if (shownOn == "module") {
                module = new QWidget;
                modules->add(module);
            }
        }
        // The expected screen in the three set-ups: the module if one was added, else the home
        // page on top of the inner host, else the login screen.
        QCOMPARE(presenter.currentScreen(), module ? module : modules ? modules->top() : login);
        QPointer<QObject> shown = presenter.show(QStringLiteral("Loading..."), true);
        QVERIFY(shown);
        ScreenHost* inner = modules ? modules : app;
        if (then == "pop module") {
            inner->remove(module);
        } else if (then == "push and pop another") {
            auto* other = new QWidget;
            inner->add(other);
            inner->remove(other);
        } else if (then == "push another") {
            inner->add(new QWidget);
        } else if (then == "replace main") {
            // The module is not removed from its own host here; it leaves because the main screen
            // around it does. The indicator has to notice that too.
            app->remove(app->top());
        }
        // `shown` may be null already if the indicator was deleted straight away; that counts as
        // not staying.
        QCOMPARE(shown && !static_cast<QWidget*>(shown.data())->isHidden(), stays);  // at once, not later
        presenter.remove(shown);  // the command's own removal afterwards: harmless either way
        QTRY_VERIFY(shown.isNull());
        QVERIFY(root.findChildren<StatusSpinner*>().isEmpty());
    }

    void commandIndicatorComesDownOnFailure()
    {
        Sandbox box;
        TestServer server;
        // The server has to run before its address is asked for, and the address has to be in the
        // application folder before the configuration is loaded from it.
        QVERIFY(server.start());
        box.makeApplicationFolder(server.baseUrl());
        QVERIFY(AppConfig::loadNow());
        FakeUrlMonitor monitor(true);
        InternetConnManager::setUrlMonitor(&monitor);
        Screen root;
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        StatusSpinnerPresenter presenter(&root);
        Injector injector;
        // Registered under the base type BusyIndicatorPresenter, named explicitly, as the injector
        // would otherwise be given the derived class.
        injector.instance<BusyIndicatorPresenter>(&presenter);

        QImage during;
        server.on(QStringLiteral("saveNews"), [&](const HttpRequest&) {
            // Grabbed while the request is being answered, the time when the indicator must be up.
            // The handler runs for each request, so the last picture is the one that is kept.
            during = root.grab().toImage();
            return TestResponse::cutOffAnswer();
        });
        int failures = 0;
        QPointer<SpinningCommand> c = new SpinningCommand(injector, [&](bool) { ++failures; });
        c->execute();
        // The test runs the command by hand, execute() and then executed(). It doesn't delete it;
        // the command has to go by itself once it has finished, which the QPointer shows.
        c->executed();
        auto* shown = qobject_cast<StatusSpinner*>(presenter.topmost());
        QVERIFY(shown);
        QVERIFY(shown->isModal());
        QCOMPARE(shown->label()->text(), QStringLiteral("Saving..."));
        QTRY_VERIFY(c.isNull());
        QCOMPARE(failures, 1);
        // One execute() leads to four requests, the first and three more after cut-off answers,
        // yet the failure is reported once, at the end.
        QCOMPARE(server.requests(QStringLiteral("saveNews")).size(), 4);
        QVERIFY(!presenter.topmost());
        QVERIFY(root.findChildren<StatusSpinner*>().isEmpty());
        QVERIFY(!during.isNull());
        save(during, QStringLiteral("busy_command_indicator.png"));
        // The monitor is a local object, while the pointer to it is kept beyond this test; left in
        // place, it would point to a destroyed object.
        InternetConnManager::setUrlMonitor(nullptr);
    }
};

LINTRA_TEST_MAIN(TestBusyIndicators)
#include "TestBusyIndicators.moc"
