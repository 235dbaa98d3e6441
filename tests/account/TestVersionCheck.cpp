#include "account/ProcessVersionCheck.h"
#include "account/VersionCheckerEvent.h"
#include "classes/ClassTestSupport.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/ScreenManager.h"
#include "support/TestMain.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

using namespace classtest;

Q_DECLARE_METATYPE(TestResponse)

// Stands in for the system browser.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

namespace {
const QStringList outcomes{VersionCheckerEvent::CHECK_SUCCESS, VersionCheckerEvent::CHECK_ERROR};

QJsonObject latest(const QString& version, const QString& url = QStringLiteral("https://apps.example/teacher"))
{
    return {{QStringLiteral("result"), 1}, {QStringLiteral("version"), version}, {QStringLiteral("url"), url}};
}

QVariant recorded(const QString& key) { return KeyValueStore(MyConstants::VERSION_CHECK_SO).value(key); }
}  // namespace

class TestVersionCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    std::unique_ptr<QWidget> root;
    BrowserRecorder browser;

    QString check()
    {
        Heard<VersionCheckerEvent> heard(w->bus(), outcomes);
        w->bus().dispatch(VersionCheckerEvent(VersionCheckerEvent::PROCESS_VERSION_CHECK));
        if (!heard.waitForCount(1))
            return QStringLiteral("none");
        return heard.events.first().type();
    }

    MessagePopUp* popup() const
    {
        const auto all = root->findChildren<MessagePopUp*>();
        for (MessagePopUp* p : all)
            if (p->isOpen())
                return p;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        ScreenManager::init(960, 640, 960, 640);
        Assets::setProvider([](const QString&, double) {
            QPixmap p(40, 40);
            p.fill(Qt::darkGray);
            return p;
        });
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &browser, "open");
    }
    void cleanupTestCase()
    {
        for (const char* s : {"https", "http", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(s));
    }

    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        w->context.commands().map<VersionCheckerEvent, ProcessVersionCheck>(VersionCheckerEvent::PROCESS_VERSION_CHECK);
        KeyValueStore store(MyConstants::VERSION_CHECK_SO);
        for (const char* k : {"dateChecked", "isUpdated", "versionURL"})
            store.remove(QLatin1String(k));
        store.flush();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.9.0"));
        QCoreApplication::setApplicationName(QStringLiteral("LintraTeacher-debug"));
        AppConfig::setApplicationId(QStringLiteral("com.lintra.teacher.debug"));
        Clock::setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
        root = std::make_unique<QWidget>();
        root->resize(640, 960);
        root->show();
        QApplication::setActiveWindow(root.get());
        browser.opened.clear();
    }
    void cleanup()
    {
        root.reset();
        w.reset();
        Clock::setNow(QDateTime());
    }

    void versionNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number");  // -1: not a version text
        QTest::newRow("1.2.3") << QStringLiteral("1.2.3") << qint64(10203);
        QTest::newRow("2.10.1") << QStringLiteral("2.10.1") << qint64(21001);
        QTest::newRow("1.10.0") << QStringLiteral("1.10.0") << qint64(11000);
        QTest::newRow("1.9.0") << QStringLiteral("1.9.0") << qint64(10900);
        QTest::newRow("two parts") << QStringLiteral("1.0") << qint64(10000);
        QTest::newRow("empty") << QString() << qint64(-1);
        QTest::newRow("words") << QStringLiteral("latest") << qint64(-1);
        QTest::newRow("four parts") << QStringLiteral("1.2.3.4") << qint64(-1);
        QTest::newRow("negative") << QStringLiteral("1.-2.3") << qint64(-1);
    }
    void versionNumbers()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        const auto got = ProcessVersionCheck::versionNumber(text);
        QCOMPARE(got.value_or(-1), number);
    }

    void newerVersionOffersItsPage()
    {
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(latest(QStringLiteral("1.10.0"))));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        const auto sent = w->server.requests(QStringLiteral("getapplatestversion"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].field(QStringLiteral("appId")), QStringLiteral("com.lintra.teacher"));
        QCOMPARE(sent[0].field(QStringLiteral("appType")), QStringLiteral("ios"));
        QCOMPARE(w->presenter.shows, 1);  // under the busy indicator

        MessagePopUp* p = popup();
        QVERIFY(p);
        QCOMPARE(p->kind(), MessagePopUpType::OK_CLOSE);
        QCOMPARE(p->title(), QStringLiteral("LintraTeacher"));
        QCOMPARE(p->message(), AppConfig::sys(QStringLiteral("Text78")));
        QCOMPARE(recorded(QStringLiteral("dateChecked")).toString(), QStringLiteral("2024-05-10"));
        QCOMPARE(recorded(QStringLiteral("isUpdated")).toString(), QStringLiteral("0"));
        QCOMPARE(recorded(QStringLiteral("versionURL")).toString(), QStringLiteral("https://apps.example/teacher"));

        QTest::mouseClick(p->okButton()->icon(), Qt::LeftButton);
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://apps.example/teacher"))});
    }

    void onlyASecurePageIsOpened_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QStringLiteral("https://apps.example/t?x=1") << true;
        QTest::newRow("http") << QStringLiteral("http://apps.example/teacher") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("no host") << QStringLiteral("https:///teacher") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyASecurePageIsOpened()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(latest(QStringLiteral("2.0.0"), url)));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        MessagePopUp* p = popup();
        QVERIFY(p);
        QTest::mouseClick(p->okButton()->icon(), Qt::LeftButton);
        QCOMPARE(browser.opened.size(), opens ? 1 : 0);
        QVERIFY(!popup());
    }

    void closeImageOnlyCloses()
    {
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(latest(QStringLiteral("3.0.0"))));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        MessagePopUp* p = popup();
        QVERIFY(p && p->closeImage());
        QTest::mouseClick(p->closeImage(), Qt::LeftButton);
        QVERIFY(!popup());
        QVERIFY(browser.opened.isEmpty());
    }

    void sameOrOlderOrRefusedShowsNothingButIsRecorded_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("url");
        QTest::newRow("same") << latest(QStringLiteral("1.9.0")) << QStringLiteral("https://apps.example/teacher");
        QTest::newRow("older") << latest(QStringLiteral("1.8.12")) << QStringLiteral("https://apps.example/teacher");
        QTest::newRow("result -1") << QJsonObject{{QStringLiteral("result"), -1}, {QStringLiteral("url"), QStringLiteral("https://x")}}
                                   << QString();
    }
    void sameOrOlderOrRefusedShowsNothingButIsRecorded()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, url);
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(reply));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        QVERIFY(!popup());
        QCOMPARE(recorded(QStringLiteral("dateChecked")).toString(), QStringLiteral("2024-05-10"));
        QCOMPARE(recorded(QStringLiteral("isUpdated")).toString(), QStringLiteral("1"));
        QCOMPARE(recorded(QStringLiteral("versionURL")).toString(), url);
        QCOMPARE(recorded(QStringLiteral("versionURL")).isNull(), url.isEmpty());
        QVERIFY(ProcessVersionCheck::checkedToday());
    }

    void noUsableReplyRecordsNothing_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("no connection") << TestResponse::dropConnection() << false;
        QTest::newRow("server error") << TestResponse::httpError() << true;
        QTest::newRow("not JSON") << TestResponse::notJson() << true;
        QTest::newRow("no version text") << TestResponse::talvenor(latest(QStringLiteral("soon"))) << true;
    }
    void noUsableReplyRecordsNothing()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        w->monitor.setAvailable(reachable);
        w->server.on(QStringLiteral("getapplatestversion"), response);
        QCOMPARE(check(), VersionCheckerEvent::CHECK_ERROR);
        QVERIFY(!popup());
        QVERIFY(recorded(QStringLiteral("dateChecked")).isNull());
        QVERIFY(recorded(QStringLiteral("isUpdated")).isNull());
        QVERIFY(!ProcessVersionCheck::checkedToday());
        QVERIFY(w->presenter.stack.isEmpty());
    }

    void onceADay()
    {
        QVERIFY(!ProcessVersionCheck::checkedToday());
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(latest(QStringLiteral("1.9.0"))));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        Clock::setNow(QDateTime(QDate(2024, 5, 10), QTime(23, 59)));
        QVERIFY(ProcessVersionCheck::checkedToday());
        Clock::setNow(QDateTime(QDate(2024, 5, 11), QTime(0, 1)));
        QVERIFY(!ProcessVersionCheck::checkedToday());
    }
};

LINTRA_TEST_MAIN(TestVersionCheck)
#include "TestVersionCheck.moc"
