#include "DbTestSupport.h"

#include "core/database/CredentialCipher.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/LoginDBConnection.h"
#include "core/database/LoginDBManager.h"
#include "core/database/PushNotificationDbManager.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QUuid>

namespace {

const QString kUser = QStringLiteral("anna.tan@sunflower.edu.sg");
const QString kPassword = QStringLiteral("Kangaroo'Jump-4821");

std::optional<QVariantMap> processLogin()
{
    LoginDBManager m;
    const auto got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::DATA_COMPLETE}, [&] { m.processLogin(); });
    if (!got)
        return std::nullopt;
    return got->second.toMap();
}

bool saveLogin(const QString& user, const QString& password)
{
    LoginDBManager m;
    return callAndWait<SQLDataEvent>(m, {SQLDataEvent::DATA_COMPLETE}, [&] { m.saveLoginCache(user, password); }).has_value();
}

QList<QVariantMap> loginRows()
{
    return runSql(LoginDBConnection::conn(), QStringLiteral("SELECT username, password FROM login ORDER BY rowid")).result.rows;
}

// Every byte the credential database has on disk (the file and any journal beside it).
QByteArray bytesOnDisk()
{
    QByteArray all;
    QDirIterator it(QFileInfo(LoginDBConnection::filePath()).absolutePath(), {QStringLiteral("login_cache*")}, QDir::Files);
    while (it.hasNext())
        all += fileBytes(it.next());
    return all;
}

}  // namespace

class TestCredentialStore : public QObject {
    Q_OBJECT

    std::shared_ptr<MemoryKeyStore> keys_;

    void useMemoryStore()
    {
        keys_ = std::make_shared<MemoryKeyStore>();
        CredentialCipher::instance().setKeyStore(keys_);
    }

private slots:
    void initTestCase()
    {
        useMemoryStore();
        auto got = callAndWait<DatabaseEvent>(LoginDBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED},
                                              [] { LoginDBConnection::connect(); });
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
        QVERIFY(QFileInfo(LoginDBConnection::filePath()).fileName() == QStringLiteral("login_cache_03082017.sqlite"));
        got = callAndWait<DatabaseEvent>(DBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED},
                                         [] { DBConnection::connect(); });
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
    }

    void init()
    {
        useMemoryStore();
        runSql(LoginDBConnection::conn(), QStringLiteral("DELETE FROM login"));
    }

    void firstLoginStoresOnlyTheProtectedPassword()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        const auto rows = loginRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("username").toString(), kUser);
        const QString stored = rows.first().value("password").toString();
        QVERIFY(stored.startsWith(CredentialCipher::MARKER));
        QVERIFY(!stored.contains(kPassword));

        LoginDBConnection::file().close();  // everything on disk, as after the app ends
        const QByteArray disk = bytesOnDisk();
        QVERIFY(disk.contains(kUser.toUtf8()));
        QVERIFY(!disk.contains(kPassword.toUtf8()));
        const QByteArray key = keys_->values.value(CredentialCipher::KEY_NAME);
        QCOMPARE(key.size(), CredentialCipher::KEY_BYTES);
        QVERIFY(!disk.contains(key));
        QVERIFY(!disk.contains(key.toBase64()));
        QCOMPARE(callAndWait<DatabaseEvent>(LoginDBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE},
                                            [] { LoginDBConnection::connect(); })->first,
                 DatabaseEvent::COMPLETE);

        const auto read = processLogin();
        QVERIFY(read);
        QCOMPARE(read->value("username").toString(), kUser);
        QCOMPARE(read->value("password").toString(), kPassword);
    }

    void sameUserTakesTheNewPassword()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        QVERIFY(saveLogin(kUser, QStringLiteral("second-Password")));
        QCOMPARE(loginRows().size(), 1);
        QCOMPARE(processLogin()->value("password").toString(), QStringLiteral("second-Password"));
    }

    void anotherUserReplacesTheRow()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        QVERIFY(saveLogin(QStringLiteral("ben@sunflower.edu.sg"), QStringLiteral("ben-pw")));
        const auto rows = loginRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("username").toString(), QStringLiteral("ben@sunflower.edu.sg"));
        QCOMPARE(processLogin()->value("password").toString(), QStringLiteral("ben-pw"));
    }

    void profileSaveChangesBothColumnsAndLogoutEmptiesTheTable()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        LoginDBManager m;
        m.updateUsernameCache(QStringLiteral("anna.new@sunflower.edu.sg"));
        m.updatePasswordCache(QStringLiteral("Newer-Secret-77"));
        const auto read = processLogin();  // runs after both updates: issue order
        QCOMPARE(read->value("username").toString(), QStringLiteral("anna.new@sunflower.edu.sg"));
        QCOMPARE(read->value("password").toString(), QStringLiteral("Newer-Secret-77"));
        QVERIFY(!bytesOnDisk().contains("Newer-Secret-77"));

        m.clearLoginCache();
        const auto afterLogout = processLogin();
        QVERIFY(afterLogout);
        QVERIFY(afterLogout->isEmpty());  // null: nothing stored
    }

    void managerDroppedRightAfterTheSaveStillSaves()
    {
        // The key store is asked first; the manager is gone by the time it answers.
        CredentialCipher::instance().setKeyStore(keys_);
        {
            LoginDBManager m;
            m.saveLoginCache(kUser, kPassword);
        }
        QCOMPARE(processLogin()->value("password").toString(), kPassword);
    }

    void passwordStoredInClearIsRewrittenProtected()
    {
        const QString clear = QStringLiteral("OldClearPassword-991");
        QVERIFY(saveLogin(kUser, kPassword));  // a key exists
        runSql(LoginDBConnection::conn(), QStringLiteral("UPDATE login SET password = @p"), {{"p", clear}});
        const auto read = processLogin();
        QCOMPARE(read->value("password").toString(), clear);
        drain(LoginDBConnection::conn());
        const QString stored = loginRows().first().value("password").toString();
        QVERIFY(stored.startsWith(CredentialCipher::MARKER));
        QCOMPARE(processLogin()->value("password").toString(), clear);
        LoginDBConnection::file().close();
        QVERIFY(!bytesOnDisk().contains(clear.toUtf8()));  // not even in a free page
        LoginDBConnection::connect();
    }

    void unrecoverableValueReadsAsNoPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QByteArray otherKey(CredentialCipher::KEY_BYTES, 'k');
        QTest::newRow("damaged base64") << CredentialCipher::MARKER + QStringLiteral("@@not base64@@");
        QTest::newRow("too short") << CredentialCipher::MARKER + QStringLiteral("AAAA");
        QTest::newRow("another key") << CredentialCipher::encrypt(otherKey, kPassword);
        const QString good = CredentialCipher::encrypt(otherKey, kPassword);
        QString flipped = good;
        flipped[flipped.size() - 6] = flipped.at(flipped.size() - 6) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QTest::newRow("one character changed") << flipped;
    }

    void unrecoverableValueReadsAsNoPassword()
    {
        QFETCH(QString, stored);
        QVERIFY(saveLogin(kUser, kPassword));
        runSql(LoginDBConnection::conn(), QStringLiteral("UPDATE login SET password = @p"), {{"p", stored}});
        const auto read = processLogin();
        QVERIFY(read);
        QCOMPARE(read->value("username").toString(), kUser);
        QVERIFY(read->value("password").toString().isNull());
        QCOMPARE(loginRows().first().value("password").toString(), stored);  // left as it was
    }

    void goneKeyReadsAsNoPasswordAndTheNextSaveWorks()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        useMemoryStore();  // a store without the key: it was removed
        auto read = processLogin();
        QVERIFY(read->value("password").toString().isNull());
        QVERIFY(saveLogin(kUser, kPassword));
        QCOMPARE(processLogin()->value("password").toString(), kPassword);
    }

    void unreachableKeyStoreNeverFailsAndNeverStoresInClear()
    {
        keys_->failing = true;
        CredentialCipher::instance().setKeyStore(keys_);
        QVERIFY(saveLogin(kUser, kPassword));
        const auto rows = loginRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("username").toString(), kUser);
        QVERIFY(rows.first().value("password").isNull());
        const auto read = processLogin();
        QVERIFY(read);
        QCOMPARE(read->value("username").toString(), kUser);
        QVERIFY(read->value("password").toString().isNull());
        QVERIFY(!bytesOnDisk().contains(kPassword.toUtf8()));
    }

    void realSecretServiceKeepsTheKey()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run through scripts/test, which starts one with a key store");
        const QString service = QStringLiteral("LintraTeacherTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        CredentialCipher::instance().setKeyStore(std::make_shared<SystemKeyStore>(service));
        QVERIFY(saveLogin(kUser, kPassword));
        QVERIFY(loginRows().first().value("password").toString().startsWith(CredentialCipher::MARKER));
        // A fresh start: the key is read back from the store, not from memory.
        CredentialCipher::instance().setKeyStore(std::make_shared<SystemKeyStore>(service));
        QCOMPARE(processLogin()->value("password").toString(), kPassword);
        // Another service has no such key: the value reads as no password.
        CredentialCipher::instance().setKeyStore(std::make_shared<SystemKeyStore>(service + QStringLiteral("-other")));
        QVERIFY(processLogin()->value("password").toString().isNull());
    }

    void pushTokenKeepsOnlyTheLastOne()
    {
        PushNotificationDbManager m;
        auto got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_DATA_COMPLETE}, [&] { m.getToken(); });
        QVERIFY(got);
        QVERIFY(!got->second.isValid());  // empty table: null

        m.saveToken(QStringLiteral("token-one"));
        m.saveToken(QStringLiteral("token-two"));
        got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_DATA_COMPLETE}, [&] { m.getToken(); });
        QVERIFY(got);
        QCOMPARE(got->second.value<PushNotification>().token, QStringLiteral("token-two"));
        QCOMPARE(runSql(DBConnection::conn(), QStringLiteral("SELECT count(*) AS n FROM push_notification")).result.first().value("n").toInt(), 1);
    }
};

LINTRA_TEST_MAIN(TestCredentialStore)
#include "TestCredentialStore.moc"
