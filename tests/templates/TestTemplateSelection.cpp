#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "templates/TemplateSelection.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
// `groups` languages of `perGroup` templates each; the language `selected` (an index) is marked.
std::optional<QList<TemplateGroup>> groupsOf(int groups, int perGroup, int selected = -1)
{
    QList<TemplateGroup> out;
    for (int g = 0; g < groups; ++g) {
        TemplateGroup group;
        group.languageId = g + 1;
        group.languageName = g % 2 ? QStringLiteral("Chinese") : QStringLiteral("English");
        group.languageSelected = g == selected;
        for (int t = 0; t < perGroup; ++t) {
            Template tpl;
            tpl.id = g * 100000 + t;
            tpl.title = QStringLiteral("Template %1 of %2").arg(t).arg(g);
            group.templates.append(tpl);
        }
        out.append(group);
    }
    return out;
}

QScrollArea* rowScroller(TemplateSelection& s)
{
    for (QScrollArea* a : s.findChildren<QScrollArea*>())
        if (a->widget() && a->widget()->isAncestorOf(s.message()))
            return a;
    return nullptr;
}
}  // namespace

// The template picker makes its tabs and rows a batch at a time: thousands of them open as
// fast as a few, and each scroll near the end makes the next batch.
class TestTemplateSelection : public QObject {
    Q_OBJECT
    Sandbox box_;

private Q_SLOTS:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        ScreenManager::init(960, 640, 960, 640);
    }

    void shortListsAreWhole()
    {
        TemplateSelection s;
        auto groups = groupsOf(2, 3, 1);
        s.setTemplates(&groups);
        QCOMPARE(s.tabs().size(), 2);
        QCOMPARE(s.rows().size(), 3);
        QCOMPARE(s.rows().at(0)->text(), QStringLiteral("Template 0 of 1"));
        QVERIFY(!s.makeMoreRows());
        QVERIFY(!s.makeMoreTabs());
        // A tap on the other tab shows its rows and marks it; the marks live in the groups.
        s.tabs().at(0)->click();
        QVERIFY((*groups)[0].languageSelected && !(*groups)[1].languageSelected);
        QCOMPARE(s.tabs().at(0)->property("on").toBool(), true);
        QCOMPARE(s.tabs().at(1)->property("on").toBool(), false);
        QCOMPARE(s.rows().at(0)->text(), QStringLiteral("Template 0 of 0"));
    }

    void longListsAreMadeInBatches()
    {
        TemplateSelection s;
        s.resize(640, 960);
        auto groups = groupsOf(5000, 1, 0);
        (*groups)[0].templates = groupsOf(1, 3000)->first().templates;
        s.setTemplates(&groups);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCoreApplication::processEvents();
        QVERIFY2(s.tabs().size() < 5000 && s.tabs().size() >= TemplateSelection::BATCH,
                 qPrintable(QString::number(s.tabs().size())));
        QVERIFY2(s.rows().size() < 3000 && s.rows().size() >= TemplateSelection::BATCH,
                 qPrintable(QString::number(s.rows().size())));

        // Scrolling the rows to their end makes the next batch, in order.
        const qsizetype before = s.rows().size();
        QScrollArea* rows = rowScroller(s);
        QVERIFY(rows);
        rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY(s.rows().size() > before);
        QCOMPARE(s.rows().at(int(before))->text(), QStringLiteral("Template %1 of 0").arg(before));

        // A language past the tabs made so far gets its tab when it is chosen.
        s.selectLanguage(4000);
        QVERIFY(s.tabs().size() >= 4000);
        QCOMPARE(s.tabs().at(3999)->property("on").toBool(), true);
        QCOMPARE(s.tabs().at(0)->property("on").toBool(), false);
        QCOMPARE(s.rows().size(), 1);
        QCOMPARE(s.rows().at(0)->text(), QStringLiteral("Template 0 of 3999"));
    }
};

LINTRA_TEST_MAIN(TestTemplateSelection)
#include "TestTemplateSelection.moc"
