/*
 * Sends the version check event, waits for its outcome event and then examines what the check
 * leaves behind: an open popup under the root widget, a record in the key-value store, and pages
 * handed to the recorded browser. The server's reply has to be registered before check() is
 * called, because the dispatch starts the request. init() clears the record and pins the clock and
 * the installed version, which is why fixed values such as 2024-05-10 can be expected.
 */
#include "account/ProcessVersionCheck.h"
#include "core/config/MessageKeys.h"
#include "account/VersionCheckerEvent.h"
#include "classes/ClassTestSupport.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace classtest;

// Needed for the data table of noUsableReplyRecordsNothing(), which carries replies as column
// values.
Q_DECLARE_METATYPE(TestResponse)

// Stands in for the system browser.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening. The recorder outlives a single test, so init() empties the
    // list.
    QList<QUrl> opened;
public slots:
    // Has to remain a slot with this name and a QUrl argument: QDesktopServices calls it by the
    // name "open" given in initTestCase().
    void open(const QUrl& url) { opened.append(url); }
};

namespace {
// Made on first use: the library names it copies may not be made yet when this file's globals are.
const QStringList& outcomes()
{
    static const QStringList v{VersionCheckerEvent::CHECK_SUCCESS, VersionCheckerEvent::CHECK_ERROR};
    return v;
}

// Body of an accepted reply, with result 1. The default address is one the popup may open, so only
// tests about the address itself need to pass another.
QJsonObject latest(const QString& version, const QString& url = QStringLiteral("https://apps.example/teacher"))
{
    return {{QStringLiteral("result"), 1}, {QStringLiteral("version"), version}, {QStringLiteral("url"), url}};
}

// Gives a null variant when the key is not in the record, which the tests use to tell "nothing
// written" from an empty text.
QVariant recorded(const QString& key) { return KeyValueStore(MyConstants::VERSION_CHECK_SO).value(key); }
}  // namespace

class TestVersionCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    // Parent under which popup() searches, at any depth.
    std::unique_ptr<QWidget> root;
    // One object for the whole run, since the URL handlers are registered once and point to it.
    BrowserRecorder browser;

    // Runs one check and returns the type of its outcome event. "none" means that no outcome came
    // in time; it matches neither success nor error, so the caller's comparison fails.
    QString check()
    {
        // Listening starts before the dispatch, or an outcome sent at once would be missed.
        Heard<VersionCheckerEvent> heard(w->bus(), outcomes());
        w->bus().dispatch(VersionCheckerEvent(VersionCheckerEvent::PROCESS_VERSION_CHECK));
        if (!heard.waitForCount(1))
            return QStringLiteral("none");
        return heard.events.first().type();
    }

    // The open popup, or null. A closed popup that is still a child of root does not count, so the
    // tests can ask for null right after a click has closed it.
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
        // Every image is a plain 40 by 40 pixmap whatever its name, so the buttons have a size to
        // click on without any image files.
        Assets::setProvider([](const QString&, double) {
            QPixmap p(40, 40);
            p.fill(Qt::darkGray);
            return p;
        });
        // http and javascript are caught as well, although they must not be opened: a wrongly
        // opened page then shows up in the recorder instead of reaching the system.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &browser, "open");
    }
    void cleanupTestCase()
    {
        // The handlers are process-wide and refer to browser, so they are taken away before it is
        // destroyed.
        for (const char* s : {"https", "http", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(s));
    }

    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        w->context.commands().map<VersionCheckerEvent, ProcessVersionCheck>(VersionCheckerEvent::PROCESS_VERSION_CHECK);
        // The record lives in a file and outlasts a test, so the keys are removed and flushed
        // before the check reads them through an object of its own.
        KeyValueStore store(MyConstants::VERSION_CHECK_SO);
        for (const char* k : {"dateChecked", "isUpdated", "versionURL"})
            store.remove(QLatin1String(k));
        store.flush();
        // The version that the tests' replies are measured against, except in the data-driven
        // version test, which sets its own.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.9.0"));
        // Both names carry a debug suffix on purpose: newerVersionOffersItsPage() expects the
        // popup title and the sent appId without it.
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
        // The widgets go before the wiring, in reverse order of init().
        root.reset();
        w.reset();
        Clock::setNow(QDateTime());
    }

    // Part by part, numerically: joining the parts into one number got these wrong.
    void updateIsOfferedOnlyForANewerVersion_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("offered");
        // Joined, these would read 02000 and 100, so the older version would look newer. Compared
        // by parts, 0 < 1 settles it at the first one.
        QTest::newRow("0.200.0 -> 1.0.0") << QStringLiteral("0.200.0") << QStringLiteral("1.0.0") << true;
        QTest::newRow("1.0.0 -> 0.200.0") << QStringLiteral("1.0.0") << QStringLiteral("0.200.0") << false;
        QTest::newRow("1.2.100 -> 1.3.0") << QStringLiteral("1.2.100") << QStringLiteral("1.3.0") << true;
        QTest::newRow("1.3.0 -> 1.2.100") << QStringLiteral("1.3.0") << QStringLiteral("1.2.100") << false;
        // Needs numbers and not text: as text "10" sorts before "9".
        QTest::newRow("1.9.0 -> 1.10.0") << QStringLiteral("1.9.0") << QStringLiteral("1.10.0") << true;
        // A missing part counts as 0, so 2.1 equals 2.1.0 and nothing is offered. In the next row
        // 3 beats 2 in the first part, and the missing ones no longer matter.
        QTest::newRow("same, parts missing") << QStringLiteral("2.1.0") << QStringLiteral("2.1") << false;
        QTest::newRow("newer, parts missing") << QStringLiteral("2.1.0") << QStringLiteral("3") << true;
        QTest::newRow("patch") << QStringLiteral("1.9.0") << QStringLiteral("1.9.1") << true;
    }
    void updateIsOfferedOnlyForANewerVersion()
    {
        QFETCH(QString, installed);
        QFETCH(QString, latest);
        QFETCH(bool, offered);
        QCoreApplication::setApplicationVersion(installed);
        // The fetched column named latest hides the helper function, hence the leading colons.
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(::latest(latest)));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        QCOMPARE(popup() != nullptr, offered);
        // The flag tells whether the installed version is current: "0" when an update is offered,
        // "1" when there is none.
        QCOMPARE(recorded(QStringLiteral("isUpdated")).toString(), offered ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void aRecordThatCannotBeWrittenEndsInError()
    {
        // The store's file cannot be written: a folder stands in its place.
        const QString file = KeyValueStore(MyConstants::VERSION_CHECK_SO).fileName();
        // mkpath() cannot make a folder where a regular file stands, so the file goes first.
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file));
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(latest(QStringLiteral("1.9.0"))));
        const QString outcome = check();
        // Cleared away before the comparisons, because a failing one leaves the function at once
        // and the folder would block the store for the following tests.
        QDir(file).removeRecursively();
        QCOMPARE(outcome, VersionCheckerEvent::CHECK_ERROR);
        // A check whose record could not be written does not count as today's.
        QVERIFY(!ProcessVersionCheck::checkedToday());
        QVERIFY(w->presenter.stack.isEmpty());
    }

    void storeFileAndFolderAreOwnerOnly()
    {
        const QFileInfo file(KeyValueStore(MyConstants::VERSION_CHECK_SO).fileName());
        // With the folder gone, the check has to create both folder and file, so the modes below
        // are those given at creation.
        QVERIFY(QDir(file.absolutePath()).removeRecursively());
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(latest(QStringLiteral("1.9.0"))));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        // Read and write for the owner alone; the folder also needs the execute bit, without which
        // it could not be entered.
        QCOMPARE(unixMode(file.absoluteFilePath()), 0600);
        QCOMPARE(unixMode(file.absolutePath()), 0700);

        // Left readable by an earlier version: closed at the next write.
        QVERIFY(QFile::setPermissions(file.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // The file stands at 0644 here, and a single write must bring it back to 0600.
        QVERIFY(KeyValueStore(MyConstants::VERSION_CHECK_SO).setValue(QStringLiteral("isUpdated"), QStringLiteral("1")));
        QCOMPARE(unixMode(file.absoluteFilePath()), 0600);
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
        QCOMPARE(p->message(), AppConfig::sys(msgkey::sys::Text78));
        // An offered update fills all three keys: the pinned day as ISO text, "0" for not current,
        // and the address from the reply.
        QCOMPARE(recorded(QStringLiteral("dateChecked")).toString(), QStringLiteral("2024-05-10"));
        QCOMPARE(recorded(QStringLiteral("isUpdated")).toString(), QStringLiteral("0"));
        QCOMPARE(recorded(QStringLiteral("versionURL")).toString(), QStringLiteral("https://apps.example/teacher"));

        QTest::mouseClick(p->okButton()->icon(), Qt::LeftButton);
        // A click on OK opens exactly the address that was recorded, and opens it once.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://apps.example/teacher"))});
    }

    void onlyASecurePageIsOpened_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QStringLiteral("https://apps.example/t?x=1") << true;
        QTest::newRow("http") << QStringLiteral("http://apps.example/teacher") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        // The scheme is right but the host is empty, so a test of the scheme alone would let this
        // address through.
        QTest::newRow("no host") << QStringLiteral("https:///teacher") << false;
        // Passed explicitly, so the helper's default address does not step in.
        QTest::newRow("empty") << QString() << false;
    }
    void onlyASecurePageIsOpened()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(latest(QStringLiteral("2.0.0"), url)));
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        // The popup is offered whatever the address is. The address matters only at the click,
        // which closes the popup in every row but opens a page only for the first.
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
        // The close image is checked as well, since the click below needs a widget to go to.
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
        // The second part decides, 8 < 9, so the larger 12 in the last part has no say.
        QTest::newRow("older") << latest(QStringLiteral("1.8.12")) << QStringLiteral("https://apps.example/teacher");
        // The reply does carry an address, but with result -1 it must not be recorded, so the
        // expected one is empty.
        QTest::newRow("result -1") << QJsonObject{{QStringLiteral("result"), -1},
                                                  {QStringLiteral("url"), QStringLiteral("https://x")}}
                                   << QString();
    }
    void sameOrOlderOrRefusedShowsNothingButIsRecorded()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, url);
        w->server.on(QStringLiteral("getapplatestversion"), TestResponse::talvenor(reply));
        // A refusal is still an answer: it ends in success and uses up the day's check.
        QCOMPARE(check(), VersionCheckerEvent::CHECK_SUCCESS);
        QVERIFY(!popup());
        QCOMPARE(recorded(QStringLiteral("dateChecked")).toString(), QStringLiteral("2024-05-10"));
        QCOMPARE(recorded(QStringLiteral("isUpdated")).toString(), QStringLiteral("1"));
        QCOMPARE(recorded(QStringLiteral("versionURL")).toString(), url);
        // toString() gives an empty text for a missing key too, so this line makes sure that the
        // key was not written at all.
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
        // Well formed and with result 1, but "soon" holds no number to compare, so it is treated
        // like a failed request.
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
        // With no date written the day's check is still due, unlike after a refusal, which is
        // recorded.
        QVERIFY(recorded(QStringLiteral("dateChecked")).isNull());
        QVERIFY(recorded(QStringLiteral("isUpdated")).isNull());
        QVERIFY(!ProcessVersionCheck::checkedToday());
        QVERIFY(w->presenter.stack.isEmpty());
    }

    // The limit is the calendar day and not 24 hours. A check at 09:30 still counts at 23:59, but
    // no longer at 00:01 the next day, although only 14 hours and 31 minutes have passed.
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

// The .moc include belongs with this line, because the classes with Q_OBJECT are declared in a
// .cpp and not in a header.
LINTRA_TEST_MAIN(TestVersionCheck)
#include "TestVersionCheck.moc"
