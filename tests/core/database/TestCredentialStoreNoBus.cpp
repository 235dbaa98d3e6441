#include "DbTestSupport.h"

#include "core/database/CredentialCipher.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/LoginDBConnection.h"
#include "core/database/LoginDBManager.h"
#include "support/SuiteMain.h"

// The real key store on a device where it cannot be reached (no session bus): the app keeps
// the user name, says that the password is not kept, and never writes the password in clear.
class TestCredentialStoreNoBus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Before anything reaches D-Bus in this process.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lintra-test-bus");
        CredentialCipher::instance().setKeyStore(std::make_shared<SystemKeyStore>(QStringLiteral("LintraTeacherNoBus")));
        const auto got = callAndWait<DatabaseEvent>(
            LoginDBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED},
            [] { LoginDBConnection::connect(); }, 60000);
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
    }

    void saveAndReadWithoutAKeyStore()
    {
        const QString password = QStringLiteral("NoBus-Secret-5150");
        LoginDBManager m;
        // The user name is kept; the save says the password was not.
        auto got = callAndWait<SQLDataEvent>(
            m, {SQLDataEvent::DATA_COMPLETE, SQLDataEvent::WRITE_FAILED},
            [&] { m.saveLoginCache(QStringLiteral("ann@centre.sg"), password); }, 60000);
        QVERIFY(got);
        QCOMPARE(got->first, SQLDataEvent::WRITE_FAILED);
        QVERIFY(CredentialCipher::instance().isUnavailable());
        QVERIFY(!CredentialCipher::instance().unavailableReason().isEmpty());
        got = callAndWait<SQLDataEvent>(
            m, {SQLDataEvent::DATA_COMPLETE}, [&] { m.processLogin(); }, 60000);
        QVERIFY(got);
        const QVariantMap row = got->second.toMap();
        QCOMPARE(row.value("username").toString(), QStringLiteral("ann@centre.sg"));
        QVERIFY(row.value("password").toString().isNull());
        LoginDBConnection::file().close();
        QVERIFY(!fileBytes(LoginDBConnection::filePath()).contains(password.toUtf8()));
    }
};

LINTRA_TEST_MAIN(TestCredentialStoreNoBus)
#include "TestCredentialStoreNoBus.moc"
