/*
 * Drives the login cache, its password protection and the push token table from the managers down
 * to the files on disk. A test typically writes through a manager, then checks the stored row by
 * SQL, the raw bytes, or what a new manager reads back. CredentialCipher and the two database
 * connections are shared by the whole suite, so init() installs an empty key store, reconnects
 * both databases and clears the login table before a test runs. Setting a key store again, even
 * the same one, stands for an app start, after which the key has to be read anew. Many checks rest
 * on statements of one connection running in the order they were issued.
 */
#include "DbTestSupport.h"

#include "core/database/CredentialCipher.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/LoginDBConnection.h"
#include "core/database/LoginDBManager.h"
#include "core/database/PushNotificationDbManager.h"
#include "core/util/LogManager.h"
#include "support/SuiteMain.h"

#include <QDirIterator>
#include <QUuid>

namespace {

const QString kUser = QStringLiteral("anna.tan@sunflower.edu.sg");
const QString kPassword = QStringLiteral("Kangaroo'Jump-4821");

// Uses a new manager per call, so the answer comes from the database and the cipher and not from
// anything an earlier manager kept. No value means that no answer came in time; an empty map means
// that an answer came but no login is stored.
std::optional<QVariantMap> processLogin()
{
    LoginDBManager m;
    const auto got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::DATA_COMPLETE}, [&] { m.processLogin(); });
    if (!got)
        return std::nullopt;
    return got->second.toMap();
}

// How a write of the credential store ended: its completion's type, WRITE_FAILED or "none".
QString writeOutcome(const std::function<void(LoginDBManager&)>& write)
{
    LoginDBManager m;
    const QStringList endings{SQLDataEvent::DATA_COMPLETE, SQLDataEvent::UPDATE_COMPLETE, SQLDataEvent::CLEAR_COMPLETE,
                              SQLDataEvent::WRITE_FAILED};
    // Counted apart from callAndWait(), which keeps the first event and ignores later ones, so a
    // write that reported twice would look correct there.
    int count = 0;
    QObject ctx;
    for (const QString& t : endings)
        m.listen<SQLDataEvent>(t, &ctx, [&count](const SQLDataEvent&) { ++count; });
    const auto got = callAndWait<SQLDataEvent>(m, endings, [&] { write(m); });
    // Gives a second ending, reported late by a statement already issued, the time to arrive
    // before the count is read.
    drain(LoginDBConnection::conn());
    if (!got || count != 1)
        return QStringLiteral("none");  // no ending, or more than one
    return got->first;
}

QString saveOutcome(const QString& user, const QString& password)
{
    return writeOutcome([&](LoginDBManager& m) { m.saveLoginCache(user, password); });
}

// True for DATA_COMPLETE alone; WRITE_FAILED, no ending and several endings all count as not
// saved.
bool saveLogin(const QString& user, const QString& password)
{
    return saveOutcome(user, password) == SQLDataEvent::DATA_COMPLETE;
}

// The listeners are in place before connect() runs, so an outcome reported at once is not missed.
// Waiting for FAILED as well lets a failed connect return early instead of after the full ten
// seconds.
bool connected(DatabaseFile& f)
{
    const auto got =
        callAndWait<DatabaseEvent>(f.eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED}, [&f] { f.connect(); });
    return got && got->first == DatabaseEvent::COMPLETE;
}

// Goes past the manager and the cipher, so the password column shows the stored form, not the
// decrypted one.
QList<QVariantMap> loginRows()
{
    return runSql(LoginDBConnection::conn(), QStringLiteral("SELECT username, password FROM login ORDER BY rowid")).result.rows;
}

// Every byte the credential database has on disk (the file and any journal beside it).
QByteArray bytesOnDisk()
{
    QByteArray all;
    // SQLite names its journal files after the database file plus a suffix, so the pattern finds
    // them too.
    QDirIterator it(QFileInfo(LoginDBConnection::filePath()).absolutePath(), {QStringLiteral("login_cache*")}, QDir::Files);
    while (it.hasNext())
        all += fileBytes(it.next());
    return all;
}

}  // namespace

// Qt Test calls initTestCase() once and init() before each test function and each data row. The
// tests otherwise run in the order they are declared.
class TestCredentialStore : public QObject {
    Q_OBJECT

    std::shared_ptr<MemoryKeyStore> keys_;

    // The new store is empty, so no key exists until a save makes one. keys_ and the cipher share
    // the same object: a flag set through keys_ affects the cipher's next call, and its values
    // show what the cipher stored.
    void useMemoryStore()
    {
        keys_ = std::make_shared<MemoryKeyStore>();
        CredentialCipher::instance().setKeyStore(keys_);
    }

private slots:
    void initTestCase()
    {
        useMemoryStore();
        auto got =
            callAndWait<DatabaseEvent>(LoginDBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED},
                                       [] { LoginDBConnection::connect(); });
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
        // The name is fixed because a build that used another one would open a new, empty database
        // and no longer find the login saved before.
        QVERIFY(QFileInfo(LoginDBConnection::filePath()).fileName() == QStringLiteral("login_cache_03082017.sqlite"));
        got = callAndWait<DatabaseEvent>(DBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED},
                                         [] { DBConnection::connect(); });
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
    }

    void init()
    {
        useMemoryStore();
        // The tables as a start leaves them, also after a function that dropped one.
        QVERIFY(connected(LoginDBConnection::file()));
        // Both connects come before the DELETE, which needs the login table: everyWriteEndsOnce()
        // drops that table, and failedTokenReadAnswersNull() drops push_notification.
        QVERIFY(connected(DBConnection::file()));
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
        // Proves that the search looks at the right bytes. Without it, an empty or wrong file
        // would let the checks for absence below pass.
        QVERIFY(disk.contains(kUser.toUtf8()));
        QVERIFY(!disk.contains(kPassword.toUtf8()));
        const QByteArray key = keys_->values.value(CredentialCipher::KEY_NAME);
        QCOMPARE(key.size(), CredentialCipher::KEY_BYTES);
        // The key must not lie beside what it protects, neither as raw bytes nor in base64, the
        // form it would likely take in a text column.
        QVERIFY(!disk.contains(key));
        QVERIFY(!disk.contains(key.toBase64()));
        // The read below then runs on a reopened database, so it depends on what reached the disk.
        QCOMPARE(callAndWait<DatabaseEvent>(LoginDBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE},
                                            [] { LoginDBConnection::connect(); })
                     ->first,
                 DatabaseEvent::COMPLETE);

        const auto read = processLogin();
        QVERIFY(read);
        QCOMPARE(read->value("username").toString(), kUser);
        QCOMPARE(read->value("password").toString(), kPassword);
    }

    // The second save for the same name has to change the existing row; a second row would leave
    // the old password stored.
    void sameUserTakesTheNewPassword()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        QVERIFY(saveLogin(kUser, QStringLiteral("second-Password")));
        QCOMPARE(loginRows().size(), 1);
        QCOMPARE(processLogin()->value("password").toString(), QStringLiteral("second-Password"));
    }

    // The table holds one login at a time, so saving another user also removes the first user's
    // password.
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
        // The connection is still open here, so a journal beside the database is searched as well.
        QVERIFY(!bytesOnDisk().contains("Newer-Secret-77"));

        m.clearLoginCache();
        const auto afterLogout = processLogin();
        // Logging out still leaves the next read with an answer: the event arrives, but its map is
        // empty.
        QVERIFY(afterLogout);
        QVERIFY(afterLogout->isEmpty());  // null: nothing stored
    }

    void managerDroppedRightAfterTheSaveStillSaves()
    {
        // The key store is asked first; the manager is gone by the time it answers.
        CredentialCipher::instance().setKeyStore(keys_);
        {
            // The block ends before the event loop runs, and MemoryKeyStore answers from a timer.
            // The rest of the save therefore happens after the manager is destroyed and must not
            // need it.
            LoginDBManager m;
            m.saveLoginCache(kUser, kPassword);
        }
        QCOMPARE(processLogin()->value("password").toString(), kPassword);
    }

    void passwordStoredInClearIsRewrittenProtected()
    {
        const QString clear = QStringLiteral("OldClearPassword-991");
        QVERIFY(saveLogin(kUser, kPassword));  // a key exists
        // Puts the clear text straight into the row, past the cipher, as the starting state for
        // the rewrite.
        runSql(LoginDBConnection::conn(), QStringLiteral("UPDATE login SET password = @p"), {{"p", clear}});
        const auto read = processLogin();
        QCOMPARE(read->value("password").toString(), clear);
        // The read hands over the clear password and also starts the rewrite, so the row is looked
        // at after that statement has run.
        drain(LoginDBConnection::conn());
        const QString stored = loginRows().first().value("password").toString();
        QVERIFY(stored.startsWith(CredentialCipher::MARKER));
        // The second read has to decrypt, which shows that the rewritten value still holds the
        // same password.
        QCOMPARE(processLogin()->value("password").toString(), clear);
        LoginDBConnection::file().close();
        QVERIFY(!bytesOnDisk().contains(clear.toUtf8()));  // not even in a free page
        LoginDBConnection::connect();
    }

    // The stored row is read before the key store answers; only a protected password waits
    // for the key.
    void onlyAProtectedPasswordWaitsForTheKeyStore_data()
    {
        QTest::addColumn<QString>("row");  // "none", "user only", "clear", "protected"
        QTest::newRow("no row") << QStringLiteral("none");
        QTest::newRow("user name, no password") << QStringLiteral("user only");
        QTest::newRow("password in clear") << QStringLiteral("clear");
        QTest::newRow("protected password") << QStringLiteral("protected");
    }

    void onlyAProtectedPasswordWaitsForTheKeyStore()
    {
        QFETCH(QString, row);
        const QString clear = QStringLiteral("OldClearPassword-991");
        QVERIFY(saveLogin(kUser, kPassword));  // a key exists
        if (row == QStringLiteral("none"))
            runSql(LoginDBConnection::conn(), QStringLiteral("DELETE FROM login"));
        else if (row == QStringLiteral("user only"))
            runSql(LoginDBConnection::conn(), QStringLiteral("UPDATE login SET password = NULL"));
        else if (row == QStringLiteral("clear"))
            runSql(LoginDBConnection::conn(), QStringLiteral("UPDATE login SET password = @p"), {{"p", clear}});
        // A new start: the key is not known yet and the store is slow to answer.
        const QByteArray key = keys_->values.value(CredentialCipher::KEY_NAME);
        // The new store gets the old key, so the protected row can still be decrypted once the
        // store answers. The key is in place and reads are held before prefetch() asks; otherwise
        // the timer would answer the read and nothing would be left waiting.
        useMemoryStore();
        keys_->values.insert(CredentialCipher::KEY_NAME, key);
        keys_->holdReads = true;
        CredentialCipher::instance().prefetch();

        // The processLogin() helper would block until an answer comes, and for the protected row
        // none may come before releaseReads(). So the test listens itself and decides when to
        // wait.
        LoginDBManager m;
        std::optional<QVariantMap> got;
        QObject ctx;
        m.listen<SQLDataEvent>(SQLDataEvent::DATA_COMPLETE, &ctx, [&got](const SQLDataEvent& e) {
            if (!got)
                got = e.data.toMap();
        });
        m.processLogin();
        if (row == QStringLiteral("protected")) {
            // After the drain the row has been read, and processEvents() delivers anything already
            // queued. Only then does the missing answer show that the read is waiting for the key
            // and is not just slow.
            drain(LoginDBConnection::conn());
            QCoreApplication::processEvents();
            QVERIFY(!got);  // the password needs the key
            keys_->releaseReads();
            QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
            QCOMPARE(got->value("password").toString(), kPassword);
            return;
        }
        // Answered while the key store has not answered yet.
        QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        // releaseReads() clears this flag, so seeing it still set shows that the answer came while
        // the store was holding its reads.
        QVERIFY(keys_->holdReads);
        // No row gives neither name nor password, a row without a password gives the name alone,
        // and a clear password is passed on as it stands.
        QCOMPARE(got->value("username").toString(), row == QStringLiteral("none") ? QString() : kUser);
        QCOMPARE(got->value("password").toString(), row == QStringLiteral("clear") ? clear : QString());
        // Runs for all three remaining rows, so a held read gets its answer before the next test
        // replaces the store.
        keys_->releaseReads();
        if (row == QStringLiteral("clear")) {
            // Once the store answers, the clear password is rewritten protected as before.
            QVERIFY(QTest::qWaitFor(
                [] {
                    // The rewrite is not awaited through an event here, so the row is polled: each
                    // round drains the connection and looks again, for up to ten seconds.
                    drain(LoginDBConnection::conn());
                    return CredentialCipher::isProtected(loginRows().first().value("password").toString());
                },
                10000));
            QCOMPARE(processLogin()->value("password").toString(), clear);
        }
    }

    void unrecoverableValueReadsAsNoPassword_data()
    {
        QTest::addColumn<QString>("stored");
        // Has the proper length but is not the key that saveLogin() puts in the store, so a value
        // encrypted with it is well formed and still cannot be opened.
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
        // Saving first creates the row and a working key, so the null password below comes from
        // the stored value and not from a missing key.
        QVERIFY(saveLogin(kUser, kPassword));
        runSql(LoginDBConnection::conn(), QStringLiteral("UPDATE login SET password = @p"), {{"p", stored}});
        const auto read = processLogin();
        QVERIFY(read);
        QCOMPARE(read->value("username").toString(), kUser);
        // Null and not just empty: isNull() is false for an empty string, so a reader can tell a
        // password that cannot be recovered from an empty one.
        QVERIFY(read->value("password").toString().isNull());
        // A clear password is rewritten on reading, but an unreadable protected one must not be:
        // taking it for clear text would protect the damaged value as if it were the password.
        QCOMPARE(loginRows().first().value("password").toString(), stored);  // left as it was
    }

    void goneKeyReadsAsNoPasswordAndTheNextSaveWorks()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        useMemoryStore();  // a store without the key: it was removed
        auto read = processLogin();
        QVERIFY(read->value("password").toString().isNull());
        // The empty store has no key, so this save has to make a new one and replace the row the
        // old key protected.
        QVERIFY(saveLogin(kUser, kPassword));
        QCOMPARE(processLogin()->value("password").toString(), kPassword);
    }

    void unreachableKeyStoreKeepsTheUserNameAndSaysSo()
    {
        // Set before the store is handed over again, so whatever the cipher asks from then on
        // fails.
        keys_->failing = true;
        CredentialCipher::instance().setKeyStore(keys_);
        // WRITE_FAILED does not mean that nothing was written: the row is there with the user name
        // and a NULL password. The name can still be offered at the next login, and the password
        // is never stored in clear as a fallback.
        QCOMPARE(saveOutcome(kUser, kPassword), SQLDataEvent::WRITE_FAILED);
        const auto rows = loginRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("username").toString(), kUser);
        QVERIFY(rows.first().value("password").isNull());
        QVERIFY(CredentialCipher::instance().isUnavailable());
        const auto read = processLogin();
        QVERIFY(read);
        QCOMPARE(read->value("username").toString(), kUser);
        QVERIFY(read->value("password").toString().isNull());
        QVERIFY(!bytesOnDisk().contains(kPassword.toUtf8()));
    }

    // A new key counts only once the store has kept it: nothing is protected under a key the
    // next start cannot find.
    void keyThatIsNotKeptProtectsNothing()
    {
        // Reads still work and report that there is no key, so the cipher gets as far as making
        // one and then fails to store it. With failing set, the read itself would be refused.
        keys_->failingWrites = true;
        QCOMPARE(saveOutcome(kUser, kPassword), SQLDataEvent::WRITE_FAILED);
        QVERIFY(keys_->values.isEmpty());
        const auto rows = loginRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("username").toString(), kUser);
        QVERIFY(rows.first().value("password").isNull());
        QVERIFY(fileBytes(LogManager::logFilePath()).contains("the key could not be stored"));

        // Once the store takes the key, the next save works and the next start reads it.
        keys_->failingWrites = false;
        // The store and the cipher stay the same, so a refused key must not block later attempts.
        QCOMPARE(saveOutcome(kUser, kPassword), SQLDataEvent::DATA_COMPLETE);
        // Setting the same store again makes the cipher read the key back. The password then
        // decrypts only if the stored key is the one that protected it.
        CredentialCipher::instance().setKeyStore(keys_);
        QCOMPARE(processLogin()->value("password").toString(), kPassword);
    }

    // Each write ends with its one ending: its completion, or WRITE_FAILED when its statement
    // fails (here the table is gone).
    void everyWriteEndsOnce_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("completion");
        QTest::newRow("save") << 0 << SQLDataEvent::DATA_COMPLETE;
        QTest::newRow("update user name") << 1 << SQLDataEvent::UPDATE_COMPLETE;
        QTest::newRow("update password") << 2 << SQLDataEvent::UPDATE_COMPLETE;
        QTest::newRow("clear") << 3 << SQLDataEvent::CLEAR_COMPLETE;
    }
    void everyWriteEndsOnce()
    {
        QFETCH(int, which);
        QFETCH(QString, completion);
        // Column values pick the call, and default stands for 3, the clear. The same closure runs
        // twice, first with the table in place and then without it.
        auto write = [which](LoginDBManager& m) {
            switch (which) {
            case 0:
                m.saveLoginCache(kUser, kPassword);
                break;
            case 1:
                m.updateUsernameCache(QStringLiteral("new@centre.sg"));
                break;
            case 2:
                m.updatePasswordCache(QStringLiteral("new-secret"));
                break;
            default:
                m.clearLoginCache();
                break;
            }
        };
        // Leaves a row for the updates to change and a key for protecting the new password.
        QVERIFY(saveLogin(kUser, kPassword));
        QCOMPARE(writeOutcome(write), completion);

        // From here every statement on login fails. The connect in init() brings the table back
        // for the next row.
        QVERIFY(runSql(LoginDBConnection::conn(), QStringLiteral("DROP TABLE login")).ok);
        QCOMPARE(writeOutcome(write), SQLDataEvent::WRITE_FAILED);
        // A transaction left open by the failed write would take in the statements that follow on
        // this shared connection and keep them uncommitted.
        QVERIFY(!LoginDBConnection::conn().inTransaction());
    }

    void credentialFileAndFolderAreOwnerOnly()
    {
        QVERIFY(saveLogin(kUser, kPassword));
        const QString path = LoginDBConnection::filePath();
        // unixMode() gives -1 where there are no Unix permission bits, so these checks need a Unix
        // system. The folder needs the execute bit to be entered, hence 0700 beside 0600.
        QCOMPARE(unixMode(path), 0600);
        QCOMPARE(unixMode(QFileInfo(path).absolutePath()), 0700);

        // A file an earlier version left readable is closed at the next start.
        LoginDBConnection::file().close();
        // These flags make 0644, readable by group and others; connecting has to bring the file
        // back to 0600 without harming its content.
        QVERIFY(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(connected(LoginDBConnection::file()));
        QCOMPARE(unixMode(path), 0600);
        QCOMPARE(processLogin()->value("password").toString(), kPassword);
    }

    void realSecretServiceKeepsTheKey()
    {
        // The real store is reached over the session bus, so without one the test is skipped and
        // does not count as failed.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run through scripts/test, which starts one with a key store");
        // The random part gives each run an entry of its own, so it finds no key from an earlier
        // run and does not touch the app's.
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

    // The test main's reset puts the key store back to the one the app starts with and forgets
    // the key it had read, so no test finds another's store or key.
    void resetForgetsTheKeyAndTheReplacedStore()
    {
        useMemoryStore();
        CredentialCipher& cipher = CredentialCipher::instance();
        QObject ctx;
        std::optional<QString> keyFailure;
        // Waits in two steps, first for the cipher and then for its key. The optional tells a
        // callback that has not run from one that ran with a null string, which means success.
        cipher.whenReady(&ctx, [&] { cipher.whenKeyReady(&ctx, [&](const QString& f) { keyFailure = f; }); });
        QTRY_VERIFY(keyFailure.has_value());
        QVERIFY(keyFailure->isNull());
        // protect() gives null while no key is known, so it serves as the probe for the key before
        // and after the reset.
        QVERIFY(!cipher.protect(kPassword).isNull());  // the key is known

        TestMain::resetGlobals();
        QVERIFY(cipher.protect(kPassword).isNull());  // and forgotten
        // keys_ is the one owner left, which shows that the cipher has let go of its pointer.
        QCOMPARE(keys_.use_count(), 1);               // the test's store is no longer used
    }

    void pushTokenKeepsOnlyTheLastOne()
    {
        PushNotificationDbManager m;
        // init() does not empty push_notification. The table is empty here because no earlier test
        // in this suite saves a token, so a test that saves one belongs after this one.
        auto got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_DATA_COMPLETE}, [&] { m.getToken(); });
        QVERIFY(got);
        QVERIFY(!got->second.isValid());  // empty table: null

        // Neither save is awaited: the read is issued after both, so it sees the result of the
        // second.
        m.saveToken(QStringLiteral("token-one"));
        m.saveToken(QStringLiteral("token-two"));
        got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_DATA_COMPLETE}, [&] { m.getToken(); });
        QVERIFY(got);
        QCOMPARE(got->second.value<PushNotification>().token, QStringLiteral("token-two"));
        // Counted by SQL because getToken() hands over one token and would not show an old row
        // left beside it.
        QCOMPARE(runSql(DBConnection::conn(), QStringLiteral("SELECT count(*) AS n FROM push_notification"))
                     .result.first()
                     .value("n")
                     .toInt(),
                 1);
    }

    // A token saved over the stored one: only another token is written, and a save whose
    // insert fails keeps the token stored (the logout unregisters the device with it).
    void pushTokenSavedOverTheStoredOne_data()
    {
        QTest::addColumn<QString>("stored");  // null: none
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("refused");  // every insert fails
        QTest::addColumn<QString>("expected");
        // Saving the same token writes nothing, a first token writes one row, and another token
        // counts two, as one row removed and one inserted.
        QTest::addColumn<int>("changes");  // rows written by the save; -1: not counted
        QTest::newRow("the same token") << "token-one"
                                        << "token-one" << false << "token-one" << 0;
        QTest::newRow("another token") << "token-one"
                                       << "token-two" << false << "token-two" << 2;
        QTest::newRow("into an empty table") << QString() << "token-one" << false << "token-one" << 1;
        QTest::newRow("a refused insert") << "token-one"
                                          << "token-two" << true << "token-one" << -1;
    }
    void pushTokenSavedOverTheStoredOne()
    {
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        QFETCH(bool, refused);
        QFETCH(QString, expected);
        QFETCH(int, changes);
        SqlConnection& c = DBConnection::conn();
        // Each row starts from an empty table, whatever the tests and rows before it left.
        QVERIFY(runSql(c, QStringLiteral("DELETE FROM push_notification")).ok);
        PushNotificationDbManager m;
        if (!stored.isNull())
            m.saveToken(stored);
        // Created after the first token is saved, or that insert would be refused too. ABORT
        // undoes just the failing statement and leaves an open transaction open, so a delete made
        // earlier in it is undone only by a rollback. A TEMP trigger belongs to this connection
        // and is not stored in the database file.
        if (refused)
            QVERIFY(runSql(c, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON push_notification "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                        .ok);
        // total_changes() counts rows inserted, updated or deleted since the connection was
        // opened, so the difference between two calls gives the rows one save wrote. The SELECT
        // itself adds nothing.
        const auto total = [&c] {
            return runSql(c, QStringLiteral("SELECT total_changes() AS n")).result.first().value("n").toInt();
        };
        // This call also waits for the first saveToken(), which was issued earlier and must not be
        // counted with the save under test.
        const int before = total();
        m.saveToken(saved);
        const int written = total() - before;
        if (changes >= 0)
            QCOMPARE(written, changes);
        // The connection outlives the test, so the trigger would refuse later inserts. The one row
        // that sets refused has -1 for changes, so the comparison above cannot return early and
        // skip this.
        if (refused)
            QVERIFY(runSql(c, QStringLiteral("DROP TRIGGER temp.refuse")).ok);
        const auto tokens = runSql(c, QStringLiteral("SELECT token FROM push_notification")).result.rows;
        QCOMPARE(tokens.size(), 1);
        QCOMPARE(tokens.first().value("token").toString(), expected);
    }

    // The logout waits for the token: a read whose statement fails still answers, with null.
    void failedTokenReadAnswersNull()
    {
        // Makes the read fail in the statement itself; the connect in init() creates the table
        // again for a later test.
        QVERIFY(runSql(DBConnection::conn(), QStringLiteral("DROP TABLE push_notification")).ok);
        PushNotificationDbManager m;
        int answers = 0;
        QObject ctx;
        // Counts the answers separately, since callAndWait() would hide a second one; the drain
        // below gives it time to arrive.
        m.listen<SQLDataEvent>(SQLDataEvent::GET_DATA_COMPLETE, &ctx, [&answers](const SQLDataEvent&) { ++answers; });
        const auto got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_DATA_COMPLETE}, [&] { m.getToken(); });
        drain(DBConnection::conn());
        QVERIFY(got);
        // The same null that an empty table gives, so a listener cannot tell the two apart. The
        // failure shows in the log line checked below.
        QVERIFY(!got->second.isValid());
        QCOMPARE(answers, 1);
        QVERIFY(fileBytes(LogManager::logFilePath()).contains("PushNotificationDbManager.getToken: "));
    }
};

LINTRA_TEST_MAIN(TestCredentialStore)
#include "TestCredentialStore.moc"
