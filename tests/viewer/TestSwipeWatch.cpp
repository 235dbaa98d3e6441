// The viewers' reading of sideways swipes: a drag further across than up or down gives its
// distance, negative towards the left; the arrow keys give the swipe that brings that side's
// item in; other keys reach the widget as before, and isSwipe tells a swipe from a tap.

#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"
#include "viewer/SwipeWatch.h"

#include <QtTest>

namespace {
// A widget that records the keys that reach it.
class Stage : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};
}  // namespace

class TestSwipeWatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ScreenManager::init(960, 640, 960, 640); }

    void drags_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QList<int>>("swipes");
        QTest::newRow("towards the left") << QPoint(-200, 30) << QList<int>{-200};
        QTest::newRow("towards the right") << QPoint(150, -20) << QList<int>{150};
        QTest::newRow("more down than across") << QPoint(60, 200) << QList<int>{};
        QTest::newRow("a tap") << QPoint(0, 0) << QList<int>{};
    }
    void drags()
    {
        QFETCH(QPoint, move);
        QFETCH(QList<int>, swipes);
        Stage stage;
        stage.resize(640, 960);
        QList<int> seen;
        new SwipeWatch(&stage, [&](int dx) { seen << dx; });
        const QPoint from(320, 480);
        QTest::mousePress(&stage, Qt::LeftButton, {}, from);
        QTest::mouseRelease(&stage, Qt::LeftButton, {}, from + move);
        QCOMPARE(seen, swipes);
    }

    void keys()
    {
        Stage stage;
        QList<int> seen;
        new SwipeWatch(&stage, [&](int dx) { seen << dx; });
        QTest::keyClick(&stage, Qt::Key_Right);
        QTest::keyClick(&stage, Qt::Key_Left);
        QTest::keyClick(&stage, Qt::Key_Escape);
        const int far = ScreenManager::px(SwipeWatch::SWIPE_DISTANCE);
        QCOMPARE(seen, (QList<int>{-far, far}));
        QCOMPARE(stage.keys, QList<int>{Qt::Key_Escape});
        QVERIFY(SwipeWatch::isSwipe(-far) && SwipeWatch::isSwipe(far));
        QVERIFY(!SwipeWatch::isSwipe(far - 1) && !SwipeWatch::isSwipe(0));
    }
};

LINTRA_TEST_MAIN(TestSwipeWatch)
#include "TestSwipeWatch.moc"
