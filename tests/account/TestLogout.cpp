/*
 * Signs a teacher out by dispatching LOGOUT on the event bus and judges the result by what remains
 * in the stores, on disk, in the server's request log and in the push fake's call log. signedIn()
 * lays down the state, logout() waits for the one ending, and checkSignedOut() looks for the same
 * files and keys again. The order matters: signedIn() sets the folder and files that the later
 * checks rely on. A successful sign-out must wipe them, while a failed one must leave the login
 * and downloads in place.
 */
#include "account/LoginModel.h"
#include "core/config/MessageKeys.h"
#include "account/LoginTestSupport.h"
#include "account/LogoutBase.h"
#include "account/LogoutEvent.h"
#include "classes/ClassTestSupport.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/files/FileManager.h"
#include "core/util/Paths.h"
#include "inbox/DataEvent.h"
#include "push/PushNotificationEvent.h"
#include "push/PushNotificationModel.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakePushService.h"

#include <QDir>
#include <QFile>

using namespace classtest;

// Lets a whole canned reply travel through QVariant as a column of a test data table.
Q_DECLARE_METATYPE(TestResponse)

namespace {
// Missing parent folders are made first, since open() does not create them. A failure to make them
// needs no check of its own: the open fails and the result is false.
bool writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}
}  // namespace

// Signing out against the loopback server, with and without push support and a push id.
class TestLogout : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    std::unique_ptr<FakePushService> push;
    // Handed to CredentialCipher in init() and kept here too, so checkSignedOut() can look for the
    // key in the store itself.
    std::shared_ptr<MemoryKeyStore> keys;
    QString outside;  // a folder outside the product folder that a link points to

    // Asked from the injector on each call rather than kept, because init() builds a new injector
    // for every test.
    LoginModel& store() { return w->injector().get<LoginModel>(); }

    // A signed-in teacher: stored pair, a chosen language, downloaded files (and a copy for
    // the system's PDF viewer), a picture the teacher saved, a link out.
    void signedIn()
    {
        store().saveLogin(QStringLiteral("grace@centre.test"), QStringLiteral("secret"));
        // Reading the pair back proves it was stored, so an empty pair after the logout means it
        // was removed and not that it was never there.
        QCOMPARE(storedPair(*w).second, QStringLiteral("secret"));
        QVERIFY(KeyValueStore(MyConstants::LANGUAGE_SO).setValue(QStringLiteral("languageSelected"), QStringLiteral("chinese")));
        const QString root = FileManager::productFolder();
        QVERIFY(writeFile(root + QStringLiteral("/.Icon/t501.png")));
        QVERIFY(writeFile(root + QStringLiteral("/Lintra Sent/a.jpg")));
        // The path is derived from the URL. checkSignedOut() passes the same URL to find the file
        // again, so the two must change together.
        QVERIFY(writeFile(FileManager::getLocalFilePath(QStringLiteral("http://h/child_message_1.jpg"))));
        QVERIFY(writeFile(Paths::cache() + QStringLiteral("/report.pdf")));
        QVERIFY(writeFile(root + QStringLiteral("/Media/Lintra Photos/saved.jpg")));
        // The process id in the name keeps test programs that run at the same time out of each
        // other's folder.
        outside =
            QDir::tempPath() + QStringLiteral("/lintra-logout-outside-") + QString::number(QCoreApplication::applicationPid());
        QVERIFY(writeFile(outside + QStringLiteral("/keep.txt")));
        // QFile::link() does not replace an existing entry, so a link left by an earlier test has
        // to go first.
        QFile::remove(root + QStringLiteral("/.tmp"));
        QVERIFY(QFile::link(outside, root + QStringLiteral("/.tmp")));
    }

    // Returns the event that ended the logout. If the wait fails, the reason goes to *why and an
    // event of type "none" comes back, which equals neither COMPLETE nor FAILED, so the caller's
    // check on the type fails.
    LogoutEvent logout(QString* why, QStringList* order = nullptr)
    {
        // Set up before the dispatch, so an ending sent while dispatch() is still running is heard
        // as well.
        EndsOnce<LogoutEvent> ends(w->bus(), {LogoutEvent::COMPLETE}, {LogoutEvent::FAILED});
        ends.indicators(w->presenter);
        QObject ctx;
        // Both listeners append to one list, so the position of an entry tells which event was
        // sent first.
        if (order) {
            w->bus().listen<DataEvent>(DataEvent::CLEAN_MODELS, &ctx, [order](const DataEvent& e) { order->append(e.type()); });
            w->bus().listen<LogoutEvent>(LogoutEvent::COMPLETE, &ctx, [order](const LogoutEvent& e) { order->append(e.type()); });
        }
        w->bus().dispatch(LogoutEvent(LogoutEvent::LOGOUT));
        if (!ends.wait()) {
            *why = ends.why();
            return LogoutEvent(QStringLiteral("none"));
        }
        return ends.ending();
    }

    void checkSignedOut()
    {
        QCOMPARE(storedPair(*w), qMakePair(QString(), QString()));
        QVERIFY(!keys->values.contains(CredentialCipher::KEY_NAME));  // the protection key too
        QVERIFY(KeyValueStore(MyConstants::LANGUAGE_SO).value(QStringLiteral("languageSelected")).isNull());
        const QString root = FileManager::productFolder();
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/.Icon")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/Lintra Sent")));
        QVERIFY(!QFileInfo::exists(FileManager::getLocalFilePath(QStringLiteral("http://h/child_message_1.jpg"))));
        // Hidden entries count too. The cache folder itself may stay or go: entryList() is empty
        // for an empty folder and for a missing one.
        QCOMPARE(QDir(Paths::cache()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(QFile::exists(root + QStringLiteral("/Media/Lintra Photos/saved.jpg")));  // the teacher's own
        // isSymLink() looks at the link itself, whereas exists() would follow it and report on the
        // target.
        QVERIFY(!QFileInfo(root + QStringLiteral("/.tmp")).isSymLink());
        QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));  // a link is not followed
    }

private slots:
    // Runs before every test and data row. The wiring comes first because the injector and command
    // map filled below belong to it; the new key store ensures that no key from an earlier test is
    // found.
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        clearTables();
        keys = std::make_shared<MemoryKeyStore>();
        CredentialCipher::instance().setKeyStore(keys);
        push = std::make_unique<FakePushService>();
        w->injector().singleton<LoginModel>();
        w->injector().singleton<PushNotificationModel>();
        w->context.commands().map<LogoutEvent, LogoutBase>(LogoutEvent::LOGOUT);
    }
    void cleanup()
    {
        QDir(outside).removeRecursively();
        // Reverse order of init(): the push fake goes while the wiring still stands.
        push.reset();
        w.reset();
    }

    void withoutPushSupportNothingIsAsked()
    {
        signedIn();
        push->supported = false;
        QString why;
        QStringList order;
        QCOMPARE(logout(&why, &order).type(), LogoutEvent::COMPLETE);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The whole request log must be empty, not just the entries for logoutDevice.
        QVERIFY(w->server.requests().isEmpty());
        QVERIFY(push->callsTo(QStringLiteral("setSubscription")).isEmpty());
        // The models are emptied before the login screen is asked for.
        QCOMPARE(order, QStringList({DataEvent::CLEAN_MODELS, LogoutEvent::COMPLETE}));
        checkSignedOut();
    }

    // Here push is left enabled but no token was saved. The subscription is still turned off, with
    // one call whose argument is false, while the server hears nothing.
    void withoutPushIdNoRequestIsSent()
    {
        signedIn();
        QString why;
        QCOMPARE(logout(&why).type(), LogoutEvent::COMPLETE);
        QVERIFY(w->server.requests().isEmpty());
        QCOMPARE(push->callsTo(QStringLiteral("setSubscription")), QList<QVariantList>({{false}}));
        checkSignedOut();
    }

    // A picture a stored gallery upload still names stays through the logout (its upload
    // resumes at its teacher's next sign-in); what no upload names goes.
    void filesOfStoredUploadsStay()
    {
        signedIn();
        const QString root = FileManager::productFolder();
        const QString needed = root + QStringLiteral("/Lintra Sent/IMG_1.jpg");
        QVERIFY(writeFile(needed));
        // Leaves the row inserted next as the only one that can name a file.
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM uploads"));
        QVERIFY(
            runSql(DBConnection::conn(), QStringLiteral("INSERT INTO uploads (id, group_id, url, file_type) VALUES (-1, 1, '%1', "
                                                        "'Picture')")
                                             .arg(QUrl::fromLocalFile(needed).toString()))
                .ok);
        QString why;
        QCOMPARE(logout(&why).type(), LogoutEvent::COMPLETE);
        // Two files in one folder meet different fates, so the clearing has to decide file by
        // file. checkSignedOut() cannot be used here because it expects the whole folder to be
        // gone.
        QVERIFY(QFile::exists(needed));
        QVERIFY(!QFile::exists(root + QStringLiteral("/Lintra Sent/a.jpg")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/.Icon")));
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM uploads"));
    }

    void withPushIdTheDeviceIsUnregistered()
    {
        signedIn();
        Heard<PushNotificationEvent> saved(w->bus(), {PushNotificationEvent::GET_TOKEN_COMPLETE});
        // The saved token is what makes this logout send a request.
        w->injector().get<PushNotificationModel>().saveToken(QStringLiteral("tok-123"));
        w->server.on(QStringLiteral("logoutDevice"), TestResponse::ok());
        QString why;
        QCOMPARE(logout(&why).type(), LogoutEvent::COMPLETE);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const auto sent = w->server.requests(QStringLiteral("logoutDevice"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].field(QStringLiteral("token")), QStringLiteral("tok-123"));
        QCOMPARE(push->callsTo(QStringLiteral("setSubscription")), QList<QVariantList>({{false}}));
        checkSignedOut();
    }

    // The teacher is told and stays signed in with everything kept; notifications come again.
    void aFailedLogoutKeepsTheTeacherSignedIn_data()
    {
        // Each row gives the server's answer, the state of the network monitor and the number of
        // logoutDevice requests expected.
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("requests");
        QTest::newRow("refused") << TestResponse::failure(QStringLiteral("no"), 0) << true << 1;
        QTest::newRow("not JSON") << TestResponse::notJson() << true << 1;
        QTest::newRow("malformed talvenor") << TestResponse::raw("{\"talvenor\":\"x\"}", 200, "application/json") << true << 1;
        // Transport failures are sent again: four attempts in all.
        QTest::newRow("offline") << TestResponse::cutOffAnswer() << false << 4;
    }
    void aFailedLogoutKeepsTheTeacherSignedIn()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(int, requests);
        signedIn();
        w->monitor.setAvailable(reachable);
        w->injector().get<PushNotificationModel>().saveToken(QStringLiteral("tok-123"));
        w->server.on(QStringLiteral("logoutDevice"), response);
        QString why;
        const LogoutEvent e = logout(&why);
        QVERIFY2(e.type() == LogoutEvent::FAILED, qPrintable(why));
        QCOMPARE(e.message, AppConfig::sys(msgkey::sys::LogoutFailed));
        // Without this, the comparison above would also pass if the message key gave an empty text
        // on both sides.
        QVERIFY(!e.message.isEmpty());
        QCOMPARE(w->server.requests(QStringLiteral("logoutDevice")).size(), requests);
        // The order counts: the subscription is turned off first, then on again once the logout
        // has failed.
        QCOMPARE(push->callsTo(QStringLiteral("setSubscription")), QList<QVariantList>({{false}, {true}}));
        QCOMPARE(storedPair(*w), qMakePair(QStringLiteral("grace@centre.test"), QStringLiteral("secret")));
        QCOMPARE(KeyValueStore(MyConstants::LANGUAGE_SO).value(QStringLiteral("languageSelected")).toString(),
                 QStringLiteral("chinese"));
        QVERIFY(QFile::exists(FileManager::productFolder() + QStringLiteral("/.Icon/t501.png")));
    }
};

LINTRA_TEST_MAIN(TestLogout)
#include "TestLogout.moc"
