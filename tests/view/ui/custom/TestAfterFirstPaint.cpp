/*
 * Pins down when a task given to AfterFirstPaint::run is carried out: once after the widget's
 * first paint, without a paint if the widget is destroyed or stays hidden, and not at all if its
 * context object goes first.
 */
#include "view/ui/custom/base/AfterFirstPaint.h"
#include "support/SuiteMain.h"

#include <QWidget>

#include <memory>

class TestAfterFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaintOnly()
    {
        QObject context;
        QWidget screen;
        screen.resize(200, 100);
        int runs = 0;
        AfterFirstPaint::run(&screen, &context, [&runs] { ++runs; });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);  // not painted yet
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_COMPARE(runs, 1);
        // A second paint must find nothing left to run, so the count stays at 1.
        screen.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void runsWhenTheScreenGoesUnpainted()
    {
        QObject context;
        auto screen = std::make_unique<QWidget>();
        bool ran = false;
        AfterFirstPaint::run(screen.get(), &context, [&ran] { ran = true; });
        // The widget goes before any paint while the context lives on, so the task is still due.
        screen.reset();
        QTRY_VERIFY(ran);
    }

    void runsWithinItsBoundWhenNeverPainted()
    {
        QObject context;
        QWidget hidden;
        bool ran = false;
        AfterFirstPaint::run(&hidden, &context, [&ran] { ran = true; });
        // Twenty times the bound leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(ran, AfterFirstPaint::MAX_WAIT_MS * 20);
    }

    void neverRunsOnceItsContextHasGone()
    {
        auto context = std::make_unique<QObject>();
        QWidget screen;
        screen.resize(200, 100);
        bool ran = false;
        AfterFirstPaint::run(&screen, context.get(), [&ran] { ran = true; });
        // Removed before the first paint, so the paint below happens with the task's context
        // already gone.
        context.reset();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The paint has happened; its zero-timer would run on the loop's next turn.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }
};

LINTRA_TEST_MAIN(TestAfterFirstPaint)
#include "TestAfterFirstPaint.moc"
