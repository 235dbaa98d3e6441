// The details body the content modules share (news, announcements): the text and files, the
// option box with its cut-off line only for an item that asks for an answer, emptied by
// clear(), and made again at a new screen scale.

#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "modules/DetailsBody.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QLabel>
#include <QTextBrowser>
#include <QtTest>

class TestDetailsBody : public QObject {
    Q_OBJECT
    std::unique_ptr<Sandbox> box;  // the texts

private slots:
    void init()
    {
        box = std::make_unique<Sandbox>();
        box->makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        ScreenManager::init(960, 640, 960, 640);
    }
    void cleanup() { box.reset(); }

    void optionBoxAndCutOffLine()
    {
        DetailsBody body;
        body.showBody("Bring a hat on 2020-03-05", "Zoo trip", {});
        QVERIFY(body.text()->field()->toPlainText().contains("Bring a hat"));
        QVERIFY(!body.optionLabel());
        QVERIFY(!body.cutOffLabel());
        body.showOption(2, AppConfig::ui(msgkey::ui::Label20), "2020-03-05");
        QVERIFY(body.optionLabel());
        QCOMPARE(body.cutOffLabel()->text(), QStringLiteral("(%1 05-Mar-20)").arg(AppConfig::ui(msgkey::ui::Label104)));
        body.clear();
        QVERIFY(!body.optionLabel());
        QVERIFY(!body.cutOffLabel());
        QVERIFY(body.text()->field()->toPlainText().isEmpty());
    }

    // The option's text comes from the app's own list whatever the server calls it; the
    // cut-off clause shows only with a day to reply by.
    void optionLineAndItsCutOffClause_data()
    {
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<QString>("clause");  // empty: none shown
        QTest::newRow("a day") << "2020-03-05"
                               << "05-Mar-20";
        QTest::newRow("no day") << ""
                                << "";
        QTest::newRow("a zero day") << "0000-00-00"
                                    << "";
        QTest::newRow("not a day") << "soon"
                                   << "";
    }
    void optionLineAndItsCutOffClause()
    {
        QFETCH(QString, cutOff);
        QFETCH(QString, clause);
        DetailsBody body;
        body.showBody("Bring a hat", "Zoo trip", {});
        body.showOption(4, AppConfig::ui(msgkey::ui::Label20), cutOff);
        QVERIFY(body.optionLabel());
        QCOMPARE(body.optionLabel()->text(),
                 AppConfig::text(msgkey::acknowledgement::Ack5) + " / " + AppConfig::text(msgkey::acknowledgement::Ack6));
        QVERIFY(!body.optionLabel()->text().trimmed().isEmpty());
        if (clause.isEmpty()) {
            QVERIFY(!body.cutOffLabel());
            for (QLabel* l : body.findChildren<QLabel*>())
                QVERIFY2(!l->text().contains(AppConfig::ui(msgkey::ui::Label104)), qPrintable(l->text()));
        } else {
            QVERIFY(body.cutOffLabel());
            QCOMPARE(body.cutOffLabel()->text(), QStringLiteral("(%1 %2)").arg(AppConfig::ui(msgkey::ui::Label104), clause));
        }
        body.clear();
        QVERIFY(!body.optionLabel());
        QVERIFY(!body.cutOffLabel());
    }

    void cutOffDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("day");
        QTest::newRow("date") << "2020-03-05"
                              << "05-Mar-20";
        QTest::newRow("date and time") << "2021-12-31 23:00:00"
                                       << "31-Dec-21";
        QTest::newRow("no date") << "0000-00-00"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cutOffDay()
    {
        QFETCH(QString, text);
        QFETCH(QString, day);
        QCOMPARE(DetailsBody::cutOffDay(text), day);
    }

    // A new scale: the text display is made at its font size; the body still shows what it is
    // given next.
    void rescaleMakesTheTextAgain()
    {
        DetailsBody body;
        const int before = body.text()->fontSize();
        ScreenManager::init(480, 320, 960, 640);
        body.rescale();
        QCOMPARE(body.text()->fontSize(), Ui::px(24));
        QVERIFY(body.text()->fontSize() < before);
        body.showBody("After", "t", {});
        QVERIFY(body.text()->field()->toPlainText().contains("After"));
    }
};

LINTRA_TEST_MAIN(TestDetailsBody)
#include "TestDetailsBody.moc"
