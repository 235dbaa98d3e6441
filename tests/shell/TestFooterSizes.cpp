// The class footer at the window sizes a teacher may drag to: after the screen scale changes,
// the tab, the icons of the other classes and the handle lie inside the footer, none over
// another, and the icons have the size of the scale in force.

#include "core/util/ScreenManager.h"
#include "shell/footer/ClassFooterView.h"
#include "start/StartScreen.h"
#include "support/SuiteMain.h"

#include <QtTest>

namespace {
QSize screenArea(const QSize& window)
{
    const double s = StartScreen::scaleFor(window);
    return QSize(int(std::lround(640 * s)), int(std::lround(960 * s)));
}

TeacherClassList classes(int count)
{
    TeacherClassList list;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_shared<TeacherClass>();
        c->id = 0;  // no picture to fetch
        c->name = QStringLiteral("Class %1").arg(i + 1);
        list.append(c);
    }
    return list;
}
}  // namespace

class TestFooterSizes : public QObject {
    Q_OBJECT

private slots:
    void partsStayInsideAfterARescale_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("640x960 to 400x700") << QSize(640, 960) << QSize(400, 700);
        QTest::newRow("640x960 to 900x500") << QSize(640, 960) << QSize(900, 500);
        QTest::newRow("400x700 back to 640x960") << QSize(400, 700) << QSize(640, 960);
        QTest::newRow("900x500 back to 640x960") << QSize(900, 500) << QSize(640, 960);
        QTest::newRow("320x480 to 800x1200") << QSize(320, 480) << QSize(800, 1200);
    }
    void partsStayInsideAfterARescale()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const QSize before = screenArea(from);
        ScreenManager::init(before.height(), before.width(), 960, 640);
        ClassFooterView footer;
        footer.resize(before.width(), ScreenManager::px(ClassFooterView::HEIGHT));
        footer.setClasses(classes(6));
        footer.setCurrentClass(classes(1).first());
        footer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&footer));

        // As the main screen does once a resize has settled: the new scale, then the footer's
        // new height.
        const QSize after = screenArea(to);
        ScreenManager::init(after.height(), after.width(), 960, 640);
        footer.resize(after.width(), ScreenManager::px(ClassFooterView::HEIGHT));
        QCoreApplication::processEvents();

        // The parts start under the footer's one-pixel top line and are the footer's height:
        // that one line may pass the bottom.
        const QRect inside = footer.rect().adjusted(0, 0, 0, 1);
        QVERIFY2(inside.contains(footer.tabRect()), "tab");
        QVERIFY2(inside.contains(footer.handleRect()), "handle");
        QVERIFY(!footer.items().isEmpty());
        for (ClassFooterItem* item : footer.items()) {
            const QRect at = item->geometry();
            QCOMPARE(at.size(), QSize(ScreenManager::px(ClassFooterItem::SIDE), ScreenManager::px(ClassFooterItem::SIDE)));
            QVERIFY2(inside.contains(at), qPrintable(QStringLiteral("icon at %1,%2").arg(at.x()).arg(at.y())));
            QVERIFY2(!at.intersects(footer.tabRect()), "icon over the tab");
            QVERIFY2(!at.intersects(footer.handleRect()), "icon over the handle");
        }
    }
};

LINTRA_TEST_MAIN(TestFooterSizes)
#include "TestFooterSizes.moc"
