/*
 * Sends sign-in events over the bus and checks what the sign-in command leaves behind when it ends
 * in COMPLETE or FAILED. The server's answers are scripted and the shell is a fake that counts
 * calls, so a test can compare the models, the database tables, the tiles, the busy indicator and
 * the log after one ending. The wiring is built anew for each test function, and the command has
 * to be mapped before an event is dispatched. Later functions leave the command aside and drive
 * the credential model directly, checking how a pair is stored, replaced, cleared and read back.
 */
#include "account/FakeLoginShell.h"
#include "core/config/MessageKeys.h"
#include "account/LoginTestSupport.h"
#include "account/Login.h"
#include "account/LoginEvent.h"
#include "account/LoginModel.h"
#include "classes/ClassTestSupport.h"
#include "core/util/LogManager.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"

#include <QFile>
#include <QThread>

using namespace classtest;

// Lets a QVariant carry a TestResponse, which the "response" columns and their QFETCH depend on.
// The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(TestResponse)

namespace {
// Made on first use: the library names it copies may not be made yet when this file's globals are.
const QStringList& outcomes()
{
    static const QStringList v{LoginEvent::COMPLETE, LoginEvent::FAILED};
    return v;
}
// The blanks at both ends and the capitals are there to be lost: a trim or a change of case on the
// way to the server would show in the "username" field.
const QString kUser = QStringLiteral(" Grace@Centre.test ");
// Holds a blank and the characters &, =, + and %, which have a meaning of their own in form
// encoding. A slip in the encoding would split or change the password that the server reads.
const QString kPassword = QStringLiteral("p@ss w0rd&=+%");
// An event type of its own, so that the watched command can be mapped beside the plain one. Mapped
// to LOGIN, it would meet the mapping that init() has already made.
const QString kWatchedLogin = QStringLiteral("watchedLogin");

// What the sign-in's reply reader made, and on which thread.
struct ReaderWatch {
    // Stays null until a reader has made a usable result, so a null here after the ending means
    // that the watched reader made none.
    QThread* thread = nullptr;
    TeacherPtr teacher;
    TeacherClassList classes;
};

// The sign-in with its reply reader watched.
class WatchedLogin : public Login {
public:
    WatchedLogin(const LoginEvent& event, Injector& injector) : Login(event, injector) {}
    // Static because the command is made from its mapping, which leaves the test no instance to
    // hand the watch to. The test sets it before it dispatches and resets it at its end.
    static inline std::shared_ptr<ReaderWatch> watch;

protected:
    ReplyReader replyReader() override
    {
        // Both captures are copies. The function runs later and possibly on another thread, so it
        // holds its own share of the watch and does not touch the static member there.
        return [read = Login::replyReader(), watch = watch](const QJsonObject& reply) -> std::any {
            std::any made = read(reply);
            // The pointer form of any_cast gives null for another type instead of throwing. The
            // result and what it holds are then tested in turn, so a reply that was refused leaves
            // the watch untouched.
            if (const auto* r = std::any_cast<Login::ReaderResult>(&made); r && *r && **r) {
                watch->thread = QThread::currentThread();
                watch->teacher = (**r)->teacher;
                watch->classes = (**r)->classes.classes;
            }
            // Handed on unchanged, so the command goes on with the very records that the watch has
            // noted.
            return made;
        };
    }
};

// Gives a teacher reply that is sound but for its id. 4294967297 is 2^32 + 1: cut down to 32 bits
// it would become 1 and pass for a real teacher, so the reader has to refuse it instead of
// shortening it.
QJsonObject malformedTeacher()
{
    QJsonObject app = teacherApp(classList({12}));
    // toObject() gives a copy. The changed user therefore has to be inserted into the reply again
    // below, or the id would stay as it was.
    QJsonObject user = app[QStringLiteral("user")].toObject();
    user.insert(QStringLiteral("id"), QStringLiteral("4294967297"));
    app.insert(QStringLiteral("user"), user);
    return app;
}
}  // namespace

// Holds one wiring per test function and a shell that outlives them. The tests dispatch through
// login() when the ending is enough for them, and use EndsOnce when they must act during the wait
// or prove that there is just one ending.
class TestLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    // The injector is given this object's address, so init() assigns a fresh value to it instead
    // of making another. That also sets the tile counts back between functions.
    FakeLoginShell shell;

    // Runs one sign-in to its end and returns the event that ended it. The defaults serve the
    // tests that do not care about the pair; a second call in the same function starts another
    // sign-in on the same wiring.
    LoginEvent login(const QString& user = kUser, const QString& password = kPassword)
    {
        // Listens before the dispatch, so that an outcome raised while dispatch() is still running
        // is heard too.
        Heard<LoginEvent> heard(w->bus(), outcomes());
        w->bus().dispatch(LoginEvent(LoginEvent::LOGIN, user, password));
        // With no outcome in time, an event of type "none" comes back. It equals neither COMPLETE
        // nor FAILED, so the caller's check of the type fails with a readable value, and first()
        // is not called on an empty list.
        if (!heard.waitForCount(1))
            return LoginEvent(QStringLiteral("none"));
        return heard.events.first();
    }

    LoginModel& store() { return w->injector().get<LoginModel>(); }

    QPair<QString, QString> stored() { return storedPair(*w); }

private slots:
    // The order matters: the wiring must have started before the tables are cleared and before its
    // injector and command map are used. The model is a singleton, so store() and the code under
    // test work on the same object.
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        clearTables();
        shell = FakeLoginShell();
        w->injector().instance<LoginShell>(&shell);
        w->injector().singleton<LoginModel>();
        w->context.commands().map<LoginEvent, Login>(LoginEvent::LOGIN);
    }
    // Qt Test calls this after a failed function as well, so a scripted answer or an open
    // indicator does not reach the next function.
    void cleanup() { w.reset(); }

    void successFillsTheModelsAndTablesBeforeComplete()
    {
        w->server.on(QStringLiteral("login"),
                     TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12, 3, 7}))}}));
        // -1 is no possible row count. If the listener does not run, the compare shows -1 instead
        // of passing for an empty table.
        int teacherRows = -1, classRows = -1;
        QObject ctx;
        // Counts the rows while COMPLETE is being delivered. Counting after login() has returned
        // could not tell rows written before the event from rows written after it.
        w->bus().listen<LoginEvent>(LoginEvent::COMPLETE, &ctx, [&](const LoginEvent&) {
            teacherRows = rows(QStringLiteral("SELECT id FROM teacher")).size();
            classRows = rows(QStringLiteral("SELECT id FROM class")).size();
        });
        const LoginEvent e = login();
        QCOMPARE(e.type(), LoginEvent::COMPLETE);
        // The reply lists the classes as 12, 3, 7. The first in the reply's order is selected, not
        // the lowest id, which would be 3.
        QCOMPARE(e.classId, 12);
        QCOMPARE(e.userId, 501);
        QCOMPARE(teacherRows, 1);
        QCOMPARE(classRows, 3);

        const auto sent = w->server.requests(QStringLiteral("login"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].field(QStringLiteral("username")), kUser);  // as typed: no trim, no case change
        QCOMPARE(sent[0].field(QStringLiteral("password")), kPassword);

        QCOMPARE(w->teachers().teacher->name, QStringLiteral("Grace O'Neil"));
        QCOMPARE(w->teachers().teacher->centre->dcodeId, QStringLiteral("DEMO01"));
        QCOMPARE(w->classes().selectedClass->id, 12);
        QCOMPARE(w->classes().classes.size(), 3);
        QCOMPARE(shell.tileBuilds, 1);
        QCOMPARE(shell.tileClassId, 12);
        QCOMPARE(shell.tileModules, QStringLiteral("AT,CN,GL"));

        // Under the modal busy indicator with Text5, gone when the reply came.
        QCOMPARE(w->presenter.shows, 1);
        QVERIFY(w->presenter.stack.isEmpty());
    }

    void failureTexts_data()
    {
        // Each row pairs a server answer with what the connection monitor says, and names the
        // message expected. The key travels as text and is looked up when the test runs.
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("key");
        auto result = [](const QJsonValue& v) { return TestResponse::talvenor({{QStringLiteral("result"), v}}); };
        QTest::newRow("-2 expired") << result(-2) << true << msgkey::sys::Text48.toString();
        QTest::newRow("-3") << result(-3) << true << msgkey::sys::Text71.toString();
        // The same code sent as a string must lead to the same text as the number, so the reader
        // may not insist on a JSON number.
        QTest::newRow("text -3") << result(QStringLiteral("-3")) << true << msgkey::sys::Text71.toString();
        QTest::newRow("-1") << result(-1) << true << msgkey::sys::Text4.toString();
        // Without a usable answer the pair was never judged: never "wrong password".
        QTest::newRow("missing result") << TestResponse::talvenor({}) << true << msgkey::sys::Text55.toString();
        QTest::newRow("an unknown result") << result(7) << true << msgkey::sys::Text55.toString();
        QTest::newRow("no teacherApp") << result(1) << true << msgkey::sys::Text55.toString();
        QTest::newRow("no class") << TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp({})}}) << true
                                  << msgkey::sys::Text55.toString();
        // No class whose id can be read: nothing to select.
        QTest::newRow("no class with an id")
            << TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp({classObject(0, QStringLiteral("Zero")),
                                                                            classObject(-4, QStringLiteral("Minus"))})}})
            << true << msgkey::sys::Text55.toString();
        QTest::newRow("teacher id beyond int")
            << TestResponse::ok({{QStringLiteral("teacherApp"), malformedTeacher()}}) << true << msgkey::sys::Text55.toString();
        QTest::newRow("not JSON") << TestResponse::notJson() << true << msgkey::sys::Text55.toString();
        QTest::newRow("server error, reachable") << TestResponse::httpError() << true << msgkey::sys::Text55.toString();
        QTest::newRow("silent server, reachable") << TestResponse::silence() << true << msgkey::sys::Text55.toString();
        // The same silence as in the row above, but with the monitor reporting no connection. The
        // text follows the monitor: Text55 when the server is reachable, Text1 when it is not.
        QTest::newRow("silent server, unreachable") << TestResponse::silence() << false << msgkey::sys::Text1.toString();
        QTest::newRow("no connection") << TestResponse::dropConnection() << false << msgkey::sys::Text1.toString();
    }
    void failureTexts()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(QString, key);
        // Set before the dispatch: the silent rows end when the idle limit runs out, and a short
        // limit keeps them quick.
        IdleLimitForTest idle(300);
        w->monitor.setAvailable(reachable);
        w->server.on(QStringLiteral("login"), response);
        const LoginEvent e = login();
        QCOMPARE(e.type(), LoginEvent::FAILED);
        QCOMPARE(e.message, AppConfig::sysMsg().text(key));
        // Backs up the compare above. A key without a text could give an empty string on both
        // sides, and the two would then match.
        QVERIFY(!e.message.isEmpty());
        QVERIFY(!w->teachers().teacher);
        QVERIFY(!w->classes().selectedClass);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM teacher")).size(), 0);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM class")).size(), 0);
        QCOMPARE(shell.tileBuilds, 0);
        QVERIFY(w->presenter.stack.isEmpty());

        // Logged with its text, never with the password.
        QFile log(LogManager::logFilePath());
        // The log is read as a whole, so the password would be found whichever step of the sign-in
        // had written it.
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY(text.contains(QStringLiteral("Login: ") + e.message));
        QVERIFY(!text.contains(kPassword));
    }

    // The teacher leaves the wait of a sign-in the server never answers (the indicator's way
    // out: its cancel button or the back key): the request is aborted and never sent again,
    // the indicator comes down, and the sign-in ends once, failed without a text; a reply
    // that comes while it is read is not used either.
    void leavingTheWaitEndsTheSignIn_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<int>("leaveAfterMs");
        QTest::newRow("never answers") << TestResponse::silence() << 300;
        // The wait is left after 300 and the reply is due at 600, so it is on its way to a sign-in
        // that has already ended.
        QTest::newRow("answers while being left")
            << TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12}))}}).delayed(600) << 300;
    }
    void leavingTheWaitEndsTheSignIn()
    {
        QFETCH(TestResponse, response);
        QFETCH(int, leaveAfterMs);
        // Longer than the 300 before leaving, so it is the cancel that ends the sign-in and not
        // the limit. The later wait of 2000 makes about 2300 since the request, past both this
        // limit and the delayed reply.
        IdleLimitForTest idle(1500);
        w->server.on(QStringLiteral("login"), response);
        // login() would block until the ending, while this test has to act during the wait. The
        // listener is in place before the dispatch.
        EndsOnce<LoginEvent> ends(w->bus(), {LoginEvent::COMPLETE}, {LoginEvent::FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(LoginEvent(LoginEvent::LOGIN, kUser, kPassword));
        // Leaves only once the server has the request; a cancel before that would not test the
        // abort of a request under way.
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests(QStringLiteral("login")).size() == 1; }, 5000));
        QTest::qWait(leaveAfterMs);
        QCOMPARE(w->presenter.stack.size(), 1);
        QVERIFY(w->presenter.stack.last().modal);
        QVERIFY(w->presenter.stack.last().cancel);
        w->presenter.stack.last().cancel();
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), LoginEvent::FAILED);
        QVERIFY(ends.ending().message.isEmpty());
        QVERIFY(w->presenter.stack.isEmpty());
        // Past the idle limit and the reply's time: nothing sent again, nothing stored.
        QTest::qWait(2000);
        QCOMPARE(w->server.requests(QStringLiteral("login")).size(), 1);
        QVERIFY(!w->teachers().teacher);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM teacher")).size(), 0);
        QCOMPARE(shell.tileBuilds, 0);
    }

    // A large sign-in is made into its records on a reply reader: the models hold the very
    // records the reader made (none made again on the UI thread), which belong to the
    // application's thread, where their listeners and picture loads live. One ending.
    void aLargeSignInIsMadeIntoRecordsOffTheUiThread()
    {
        // 1001 to 4000 makes 3000 classes, a reply large enough to be read away from the UI
        // thread. The first id, 1001, is the one expected to be selected.
        QList<int> ids;
        for (int id = 1001; id <= 4000; ++id)
            ids << id;
        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList(ids))}}));
        // The static member and the local variable share one record. The static one reaches the
        // command, the local one serves the checks.
        const auto watch = WatchedLogin::watch = std::make_shared<ReaderWatch>();
        w->context.commands().map<LoginEvent, WatchedLogin>(kWatchedLogin);
        EndsOnce<LoginEvent> ends(w->bus(), {LoginEvent::COMPLETE}, {LoginEvent::FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(LoginEvent(kWatchedLogin, kUser, kPassword));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), LoginEvent::COMPLETE);
        QCOMPARE(ends.ending().classId, 1001);
        QCOMPARE(ends.ending().userId, 501);

        QVERIFY(watch->thread);
        QVERIFY(watch->thread != qApp->thread());
        QVERIFY(watch->teacher);
        // Compares addresses, not contents: an equal teacher made a second time from the same
        // reply would fail here.
        QCOMPARE(w->teachers().teacher.get(), watch->teacher.get());
        QCOMPARE(w->classes().classes.size(), ids.size());
        // The lists hold shared pointers, so this compares 3000 addresses in order.
        QVERIFY(w->classes().classes == watch->classes);
        QCOMPARE(w->classes().selectedClass.get(), watch->classes.first().get());
        // A QObject belongs to the thread that made it until it is moved. Made on the reader's
        // thread, the records must have been handed to the application's thread, or their queued
        // signals and timers would depend on a worker's event loop.
        QCOMPARE(w->teachers().teacher->thread(), qApp->thread());
        QCOMPARE(w->teachers().teacher->centre->thread(), qApp->thread());
        QCOMPARE(w->classes().classes.last()->thread(), qApp->thread());
        QCOMPARE(w->classes().classes.last()->name, QStringLiteral("Class 4000"));

        QCOMPARE(rows(QStringLiteral("SELECT id FROM class")).size(), ids.size());
        QCOMPARE(rows(QStringLiteral("SELECT id FROM teacher")).size(), 1);
        QCOMPARE(shell.tileBuilds, 1);
        // Gives up the static share of the records, which would otherwise outlive this function
        // and its wiring.
        WatchedLogin::watch.reset();
    }

    // A sign-in whose reply has the wrong shape changes nothing of the one before it: neither
    // the models nor the tables nor the tiles.
    void aMalformedSignInKeepsTheOneBefore_data()
    {
        QTest::addColumn<QJsonObject>("app");
        QTest::newRow("no class with an id") << teacherApp({classObject(0, QStringLiteral("Zero"))});
        // Builds its value in a lambda called on the spot: the class list is replaced by the
        // string "12", so the key is there but has the wrong type.
        QTest::newRow("classes not a list") << [] {
            QJsonObject app = teacherApp({});
            app.insert(QStringLiteral("classInfo"), QStringLiteral("12"));
            return app;
        }();
        QTest::newRow("teacher id beyond int") << malformedTeacher();
    }
    void aMalformedSignInKeepsTheOneBefore()
    {
        QFETCH(QJsonObject, app);
        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12, 3}))}}));
        QCOMPARE(login().type(), LoginEvent::COMPLETE);
        // Keeps shares of the first records, not bare addresses. As they stay alive, a new record
        // cannot take the same address and pass the compare below.
        const TeacherPtr teacher = w->teachers().teacher;
        const TeacherClassPtr selected = w->classes().selectedClass;

        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), app}}));
        const LoginEvent e = login();
        QCOMPARE(e.type(), LoginEvent::FAILED);
        QCOMPARE(e.message, AppConfig::sys(msgkey::sys::Text55));
        QCOMPARE(w->teachers().teacher.get(), teacher.get());
        QCOMPARE(w->classes().selectedClass.get(), selected.get());
        QCOMPARE(w->classes().classes.size(), 2);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM class ORDER BY id")).size(), 2);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM teacher")).value(0).value(QStringLiteral("id")).toInt(), 501);
        // One build in total over two sign-ins: the first made it and the refused one added none.
        QCOMPARE(shell.tileBuilds, 1);
    }

    // The server accepted the sign-in and the device could not store it: the text says the
    // storage failed, not that the name or password is wrong, nor that space is lacking.
    void storageFailureSaysSo_data()
    {
        // The lock statement puts the connection into a state in which storing fails, and the
        // unlock statement undoes it. The third column is a message key, not the text itself.
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("unlock");
        QTest::addColumn<QString>("text");
        // A transaction the connection does not know of is open in the file: the begin fails.
        QTest::newRow("begin fails") << "BEGIN"
                                     << "ROLLBACK"
                                     << "StorageUnwritable";
        // As on a read-only home: every write is refused.
        QTest::newRow("read-only") << "PRAGMA query_only = ON"
                                   << "PRAGMA query_only = OFF"
                                   << "StorageUnwritable";
    }
    void storageFailureSaysSo()
    {
        QFETCH(QString, lock);
        QFETCH(QString, unlock);
        QFETCH(QString, text);
        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12}))}}));
        // Locks after init() has cleared the tables, and on the connection that the tables are
        // read from, so the sign-in is the first to meet the refusal.
        QVERIFY(runSql(DBConnection::conn(), lock).ok);
        const LoginEvent e = login();
        // Undone before the first check of the outcome. A failing QCOMPARE returns at once and
        // would leave the connection locked for the functions that follow.
        QVERIFY(runSql(DBConnection::conn(), unlock).ok);
        QCOMPARE(e.type(), LoginEvent::FAILED);
        QVERIFY(!AppConfig::sysMsg().text(text).isEmpty());
        // The two storage messages must differ, or the compare below could not tell which of them
        // was shown.
        QVERIFY(AppConfig::sys(msgkey::sys::StorageFailed) != AppConfig::sys(msgkey::sys::StorageUnwritable));
        QCOMPARE(e.message, AppConfig::sysMsg().text(text));
        QVERIFY(rows(QStringLiteral("SELECT id FROM teacher")).isEmpty());
    }

    void failedLoginLeavesTheStoredPair()
    {
        // The user name is the same as in the failed sign-in, so a wrong password written over the
        // right one would show in the pair read back.
        w->teachers().saveLoginCache(QStringLiteral("grace@centre.test"), QStringLiteral("right"));
        w->server.on(QStringLiteral("login"), TestResponse::failure(QStringLiteral("bad password")));
        QCOMPARE(login(QStringLiteral("grace@centre.test"), QStringLiteral("wrong")).type(), LoginEvent::FAILED);
        QCOMPARE(stored(), qMakePair(QStringLiteral("grace@centre.test"), QStringLiteral("right")));
    }

    void storedPairIsKeptProtected()
    {
        TeacherModel& t = w->teachers();
        t.saveLoginCache(QStringLiteral("grace@centre.test"), QStringLiteral("first secret"));
        t.saveLoginCache(QStringLiteral("grace@centre.test"), QStringLiteral("second secret"));
        QCOMPARE(stored(), qMakePair(QStringLiteral("grace@centre.test"), QStringLiteral("second secret")));
        auto r = rows(QStringLiteral("SELECT * FROM login"), LoginDBConnection::conn());
        // Two saves for one user leave a single row: the second replaces the first instead of
        // standing beside it.
        QCOMPARE(r.size(), 1);
        const QString column = r[0].value(QStringLiteral("password")).toString();
        // Both passwords contain "secret", so this finds a readable trace of either in the raw
        // column.
        QVERIFY(!column.contains(QStringLiteral("secret")));
        QVERIFY(CredentialCipher::isProtected(column));

        // A save for another user replaces the row as well, so the table holds one pair and not
        // one per user.
        t.saveLoginCache(QStringLiteral("ben@centre.test"), QStringLiteral("bens"));
        QCOMPARE(stored(), qMakePair(QStringLiteral("ben@centre.test"), QStringLiteral("bens")));
        QCOMPARE(rows(QStringLiteral("SELECT * FROM login"), LoginDBConnection::conn()).size(), 1);

        // Table changes show in the fields at the next read only.
        store().updateUsername(QStringLiteral("ben.new@centre.test"));
        store().updatePassword(QStringLiteral("newer"));
        QCOMPARE(store().username, QStringLiteral("ben@centre.test"));
        QCOMPARE(stored(), qMakePair(QStringLiteral("ben.new@centre.test"), QStringLiteral("newer")));

        store().clearLogin();
        QVERIFY(store().username.isNull() && store().password.isNull());
        QCOMPARE(stored(), qMakePair(QString(), QString()));
    }

    // The model's writes tell their caller how they ended, so that it can tell the teacher.
    void modelWritesReportTheirEnd_data()
    {
        // Picks the model call in the switch of the test below, so the four writes share one
        // course of checks.
        QTest::addColumn<int>("which");
        QTest::newRow("save") << 0;
        QTest::newRow("update user name") << 1;
        QTest::newRow("update password") << 2;
        QTest::newRow("clear") << 3;
    }
    void modelWritesReportTheirEnd()
    {
        QFETCH(int, which);
        // Starts the chosen write and turns its answer into a word. An optional without a value
        // means that no answer has come yet, a null string means success, and a string that is not
        // null is the reason for a failure.
        auto write = [this, which]() -> QString {
            std::optional<QString> end;
            auto done = [&end](const QString& failure) { end = failure; };
            switch (which) {
            case 0:
                store().saveLogin(QStringLiteral("grace@centre.test"), QStringLiteral("pw"), done);
                break;
            case 1:
                store().updateUsername(QStringLiteral("grace.new@centre.test"), done);
                break;
            case 2:
                store().updatePassword(QStringLiteral("pw2"), done);
                break;
            default:
                store().clearLogin(done);
                break;
            }
            if (!QTest::qWaitFor([&] { return end.has_value(); }, 10000))
                return QStringLiteral("no answer");
            return end->isNull() ? QStringLiteral("done") : QStringLiteral("failed");
        };
        QCOMPARE(write(), QStringLiteral("done"));
        // With the table gone, the same write that has just succeeded must now report a failure.
        QVERIFY(runSql(LoginDBConnection::conn(), QStringLiteral("DROP TABLE login")).ok);
        const QString outcome = write();
        // Connects again before the outcome is compared. A failing QCOMPARE returns at once and
        // would leave the later functions with the table dropped.
        QVERIFY(callAndWait<DatabaseEvent>(LoginDBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE},
                                           [] { LoginDBConnection::connect(); }));
        QCOMPARE(outcome, QStringLiteral("failed"));
    }

    void nothingStoredOrUnreadableReadsAsNoPair()
    {
        Heard<LoginEvent> heard(w->bus(), {LoginEvent::GET_LOGIN_INFO_COMPLETE});
        store().getLoginInfo();
        store().getLoginInfo();
        QVERIFY(heard.waitForCount(2));
        // Lets work still queued on the connection finish and its events arrive, so that a third
        // answer would be counted by the compare below.
        drain(LoginDBConnection::conn());
        QCoreApplication::processEvents();
        QCOMPARE(heard.events.size(), 2);  // once per call
        QVERIFY(store().username.isNull() && store().password.isNull());

        // The value bears the marker of a protected password but cannot be opened. The user name
        // must still be read, and the password must come back null and not as the damaged text.
        runSql(LoginDBConnection::conn(), QStringLiteral("INSERT INTO login (username, password) VALUES ('grace', @p)"),
               {{QStringLiteral("p"), CredentialCipher::MARKER + QStringLiteral("AAAAdamaged")}});
        const auto pair = stored();
        QCOMPARE(pair.first, QStringLiteral("grace"));
        QVERIFY(pair.second.isNull());
    }
};

// Q_OBJECT is used in a source file here, so the .moc file has to be included after the class for
// its meta-object code to be compiled.
LINTRA_TEST_MAIN(TestLogin)
#include "TestLogin.moc"
