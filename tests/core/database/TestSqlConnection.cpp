/*
 * Exercises SqlConnection on real SQLite files, from issue order and parameters to transactions,
 * errors, shutdown and list writes. Statements are issued without waiting and run one after
 * another on a worker, and their handlers come back through the event loop of the owning thread,
 * so the tests wait with QTRY macros, runSql or drain before they look at results. What is really
 * committed is often read through a second connection, which does not see the rows of an open
 * transaction. Tx gives the raw begin, commit and rollback, used to hold a transaction open or to
 * make one fail.
 */
#include "DbTestSupport.h"

#include "core/config/AppConfig.h"
#include "core/database/SqlConnection.h"
#include "core/util/Paths.h"
#include "framework/Command.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QSignalSpy>
#include <QThread>

#include <any>
#include <optional>

namespace {

// Issues one read with itself as context and reports when the result has arrived.
class ReadCountCommand : public Command {
public:
    ReadCountCommand(Injector& in, SqlConnection& c, int* seen) : Command(in), conn_(c), seen_(seen) {}
    void execute() override
    {
        // The command passes itself as context, and the pending statement then keeps it alive.
        // commandStaysAliveUntilItsResultArrives depends on this.
        conn_.execute(SqlStatement(QStringLiteral("SELECT count(*) AS n FROM t")), this,
                      [this](const SqlResult& r) { *seen_ = r.first().value(QStringLiteral("n")).toInt(); });
    }

private:
    SqlConnection& conn_;
    // Points to a variable of the test, because the command may already be deleted when the test
    // looks at the result.
    int* seen_;
};

// Stores one row in a transaction of its own.
class StoreCommand : public Command {
public:
    StoreCommand(Injector& in, SqlConnection& c, bool* committed) : Command(in), conn_(c), committed_(committed) {}
    void execute() override
    {
        // The insert is issued from within the work function and so belongs to this transaction.
        // The command is the context of the transaction as a whole, also during the time it waits
        // for its turn.
        conn_.transaction(
            this, [this] { conn_.execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('command')"))); },
            [this] { *committed_ = true; }, {});
    }

private:
    SqlConnection& conn_;
    bool* committed_;
};

}  // namespace

// The raw transaction steps, which the app reaches only through transaction().
struct SqlConnectionTestAccess {
    static void begin(SqlConnection& c, QObject* context = nullptr, SqlConnection::DoneFn onBegun = {},
                      SqlConnection::ErrorFn onError = {})
    {
        c.begin(context, std::move(onBegun), std::move(onError));
    }
    static void commit(SqlConnection& c, QObject* context = nullptr, SqlConnection::DoneFn onCommitted = {},
                       SqlConnection::ErrorFn onError = {})
    {
        c.commit(context, std::move(onCommitted), std::move(onError));
    }
    static void rollback(SqlConnection& c) { c.rollback(); }
};
using Tx = SqlConnectionTestAccess;

class TestSqlConnection : public QObject {
    Q_OBJECT

private:
    QString path(const QString& name) const { return QDir(Paths::applicationStorage()).filePath(QStringLiteral("sql/") + name); }

    std::unique_ptr<SqlConnection> openFresh(const QString& name)
    {
        // A file left from an earlier run would still have its table t, and the CREATE TABLE below
        // would fail on it.
        QFile::remove(path(name));
        auto c = std::make_unique<SqlConnection>(name);
        bool opened = false;
        // Opening is queued like a statement. The handler may write to a local variable because
        // runSql below returns after the open has been reported.
        c->open(
            path(name), {}, nullptr, [&] { opened = true; }, [](const SqlError& e) { qWarning() << e.text; });
        runSql(*c, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)"));
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // pointer; the lambda, called on the spot, gives it a void function to return from.
        [&] { QVERIFY(opened && c->isOpen()); }();
        return c;
    }

private slots:
    void resultsArriveInIssueOrderAndSeeEarlierWrites()
    {
        auto c = openFresh(QStringLiteral("order.sqlite"));
        QList<int> counts;
        QList<int> delivered;
        QObject ctx;
        // Read i is issued straight after insert i, so it has to count i + 1 rows: 1 for the first
        // and 200 for the last. A read that overtook an insert or fell behind one would give
        // another number.
        for (int i = 0; i < 200; ++i) {
            c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES (@v)"), {{QStringLiteral("v"), i}}));
            // i is copied into the handler, which runs long after the loop has moved on.
            c->execute(SqlStatement(QStringLiteral("SELECT count(*) AS n FROM t")), &ctx, [&, i](const SqlResult& r) {
                delivered << i;
                counts << r.first().value(QStringLiteral("n")).toInt();
            });
        }
        QVERIFY(delivered.isEmpty());  // issuing never waits for a result
        QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 200, 10000);
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(delivered.at(i), i);
            QCOMPARE(counts.at(i), i + 1);
        }
    }

    void handlersRunOnTheOwningThread()
    {
        auto c = openFresh(QStringLiteral("thread.sqlite"));
        QThread* ran = nullptr;
        QObject ctx;
        c->execute(SqlStatement(QStringLiteral("SELECT 1")), &ctx, [&](const SqlResult&) { ran = QThread::currentThread(); });
        QTRY_VERIFY(ran != nullptr);
        QCOMPARE(ran, qApp->thread());
    }

    // A statement's shape turns its rows into what the handler takes, on the worker: the
    // handler gets that in `made`, not the rows, whose storage is freed there too (a large
    // block of the worker's heap freed on the UI thread costs it milliseconds); a failed
    // statement is shaped never.
    void shapeRunsOnTheWorkerAndReplacesTheRows()
    {
        auto c = openFresh(QStringLiteral("shape.sqlite"));
        runSql(*c, QStringLiteral("INSERT INTO t (v) VALUES ('a'), ('b'), ('c')"));
        QThread* shapedOn = nullptr;
        std::optional<SqlResult> got;
        // Starts at -1, so the 0 expected below cannot come from a handler that did not run.
        qsizetype rowRoom = -1;
        QObject ctx;
        SqlStatement s(QStringLiteral("SELECT v FROM t ORDER BY id"));
        // Runs on the worker and touches nothing but its rows and shapedOn, which the test reads
        // after the result has arrived.
        s.shape = [&shapedOn](const QList<QVariantMap>& rows) -> std::any {
            shapedOn = QThread::currentThread();
            QStringList values;
            for (const QVariantMap& r : rows)
                values << r.value(QStringLiteral("v")).toString().toUpper();
            return values;
        };
        c->execute(s, &ctx, [&](const SqlResult& r) {
            got = r;
            // Taken from the delivered result itself, not from the copy in got. A capacity of 0
            // shows that the storage is gone, where an empty list could still hold on to its
            // block.
            rowRoom = r.rows.capacity();
        });
        QTRY_VERIFY(got.has_value());
        QVERIFY(shapedOn && shapedOn != qApp->thread());
        QVERIFY(got->rows.isEmpty());
        QCOMPARE(rowRoom, 0);
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // shape fails the next check in an orderly way.
        const auto* values = std::any_cast<QStringList>(&got->made);
        QVERIFY(values);
        QCOMPARE(*values, (QStringList{"A", "B", "C"}));

        bool shaped = false, failed = false;
        SqlStatement bad(QStringLiteral("SELECT nothing FROM missing"));
        bad.shape = [&shaped](const QList<QVariantMap>&) -> std::any {
            shaped = true;
            return {};
        };
        // No result handler is given, just the one for the error. Its arrival marks the point
        // after which shaped can no longer change.
        c->execute(bad, &ctx, {}, [&](const SqlError&) { failed = true; });
        QTRY_VERIFY(failed);
        QVERIFY(!shaped);
    }

    void parameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("errorPart");

        QTest::newRow("at sign inside a literal is text") << "SELECT '@x' AS v" << QVariantMap() << true << QVariant("@x") << "";
        QTest::newRow("colon inside a literal is text") << "SELECT 'a:b' AS v" << QVariantMap() << true << QVariant("a:b") << "";
        // The prefix of a name in the map need not match the one in the SQL, and it may be
        // missing: "@a", "b" and ":c" fill @a, :b and $c, and 1 + 2 + 3 gives 6.
        QTest::newRow("three spellings") << "SELECT @a + :b + $c AS v" << QVariantMap{{"@a", 1}, {"b", 2}, {":c", 3}} << true
                                         << QVariant(6) << "";
        QTest::newRow("one parameter used twice") << "SELECT @a * @a AS v" << QVariantMap{{"a", 3}} << true << QVariant(9) << "";
        QTest::newRow("quote in a value stays a value")
            << "SELECT @a AS v" << QVariantMap{{"a", "x'); DROP TABLE t; --"}} << true << QVariant("x'); DROP TABLE t; --") << "";
        // A null QString becomes SQL NULL, not an empty text, so IS NULL gives 1.
        QTest::newRow("null text binds NULL")
            << "SELECT @a IS NULL AS v" << QVariantMap{{"a", QString()}} << true << QVariant(1) << "";
        // Names have to match both ways. A parameter without a value is an error instead of a
        // silent NULL, and in the next row so is a value that no parameter takes, named as "@b"
        // although the map says "b".
        QTest::newRow("parameter without value") << "SELECT @a AS v" << QVariantMap() << false << QVariant() << "@a";
        QTest::newRow("value without parameter") << "SELECT 1 AS v" << QVariantMap{{"b", 1}} << false << QVariant() << "@b";
        // Values are given by name, so a bare ? has nothing to take its value from and is refused.
        QTest::newRow("positional parameter") << "SELECT ? AS v" << QVariantMap() << false << QVariant() << "positional";
        QTest::newRow("syntax error") << "SELEC 1" << QVariantMap() << false << QVariant() << "syntax";
    }

    void parameters()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(bool, ok);
        QFETCH(QVariant, value);
        QFETCH(QString, errorPart);
        auto c = openFresh(QStringLiteral("params.sqlite"));
        const SqlOutcome out = runSql(*c, sql, params);
        QCOMPARE(out.ok, ok);
        // Compared as text, so the integer type that SQLite returns need not be the one written in
        // the table above.
        if (ok)
            QCOMPARE(out.result.first().value(QStringLiteral("v")).toString(), value.toString());
        else
            QVERIFY2(out.error.text.contains(errorPart, Qt::CaseInsensitive), qPrintable(out.error.text));
        // Run for each row of the table, though it matters most for the one whose value contains
        // DROP TABLE.
        QVERIFY(runSql(*c, QStringLiteral("SELECT count(*) FROM t")).ok);  // the table is still there
    }

    void transactionHoldsEveryStatementIssuedInside()
    {
        auto c = openFresh(QStringLiteral("tx.sqlite"));
        // A second connection to the same file sees committed rows alone, which makes it the
        // measure of whether a transaction is still open.
        SqlConnection observer(QStringLiteral("observer"));
        observer.open(path(QStringLiteral("tx.sqlite")), {}, nullptr, {}, {});

        QObject ctx;
        bool begun = false;
        // This handler runs when the begin has been answered, so 'a' is issued after 'b', which
        // goes out directly below. Both belong to the transaction all the same.
        Tx::begin(*c, &ctx, [&] {
            begun = true;
            c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('a')")));
        });
        // True as soon as begin is issued, before the worker has answered. Code that asks in
        // between has to know that its statements will fall inside.
        QVERIFY(c->inTransaction());
        // Another save that finds the transaction open joins it instead of beginning its own.
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('b')")));
        QTRY_VERIFY(begun);
        // Lets the insert issued from the begin handler finish. Without it the observer's 0 could
        // just mean that nothing had run yet.
        drain(*c);
        QCOMPARE(runSql(observer, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 0);

        bool committed = false;
        Tx::commit(*c, &ctx, [&] { committed = true; });
        // Cleared when the commit is issued, not when it is done: what is issued from here on lies
        // outside the transaction.
        QVERIFY(!c->inTransaction());
        QTRY_VERIFY(committed);
        QCOMPARE(runSql(observer, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 2);

        // Rolled back: none of the statements issued inside remain.
        Tx::begin(*c);
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('c')")));
        Tx::rollback(*c);
        // Still 2 on the connection that issued 'c', which would see its own uncommitted row if
        // the rollback had not run.
        QCOMPARE(runSql(*c, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 2);
    }

    void beginInsideTransactionFailsAndKeepsTheOuterOne()
    {
        auto c = openFresh(QStringLiteral("nested.sqlite"));
        Tx::begin(*c);
        QString error;
        QObject ctx;
        // Fails because a transaction is open. The error handler must not clear the state, since
        // the open transaction belongs to the first begin.
        Tx::begin(
            *c, &ctx, [] {}, [&](const SqlError& e) { error = e.text; });
        QTRY_VERIFY(!error.isEmpty());
        QVERIFY(c->inTransaction());
        // Shows that the outer transaction still works: the row goes in and the commit succeeds.
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('x')")));
        bool committed = false;
        Tx::commit(*c, &ctx, [&] { committed = true; });
        QTRY_VERIFY(committed);
        QCOMPARE(runSql(*c, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 1);
    }

    void failedBeginClearsInTransaction()
    {
        auto c = openFresh(QStringLiteral("failbegin.sqlite"));
        // A transaction begun behind the connection's back makes its own begin fail.
        runSql(*c, QStringLiteral("BEGIN"));
        bool failed = false;
        QObject ctx;
        Tx::begin(
            *c, &ctx, [] {}, [&](const SqlError&) { failed = true; });
        // Begin sets the flag in advance, and the failure has to take it back. Left standing, it
        // would make later work believe in a transaction that this connection never began.
        QVERIFY(c->inTransaction());
        QTRY_VERIFY(failed);
        QVERIFY(!c->inTransaction());
    }

    void failedCommitLeavesNoOpenTransaction()
    {
        auto c = openFresh(QStringLiteral("commitfail.sqlite"));
        // SQLite checks foreign keys only when told to, and ignores this setting inside a
        // transaction, so it comes before the begin.
        runSql(*c, QStringLiteral("PRAGMA foreign_keys = ON"));
        runSql(*c, QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
        // Deferred means that the reference is checked at COMMIT. The insert of parent 99, which
        // does not exist, therefore succeeds, and the commit is the step that fails.
        runSql(*c, QStringLiteral("CREATE TABLE kid (id INTEGER PRIMARY KEY, parent_id INTEGER "
                                  "REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"));
        Tx::begin(*c);
        c->execute(SqlStatement(QStringLiteral("INSERT INTO kid (id, parent_id) VALUES (1, 99)")));
        QString commitError;
        QObject ctx;
        // After such a failure SQLite leaves the transaction open. The connection has to roll it
        // back itself, or the begin below would be refused.
        Tx::commit(
            *c, &ctx, [] {}, [&](const SqlError& e) { commitError = e.text; });
        QTRY_VERIFY(!commitError.isEmpty());
        QVERIFY(!c->inTransaction());
        // A new transaction can begin: the failed one was rolled back, not left open.
        bool begun = false;
        Tx::begin(
            *c, &ctx, [&] { begun = true; }, [](const SqlError& e) { qWarning() << e.text; });
        QTRY_VERIFY(begun);
        Tx::rollback(*c);
        // 0 rows: the insert with the missing parent went with the failed commit.
        QCOMPARE(runSql(*c, QStringLiteral("SELECT count(*) AS n FROM kid")).result.first().value("n").toInt(), 0);
    }

    // transaction(): exactly one of committed or failed, and a failure stores nothing.
    void transactionEndsOnceAndAllOrNothing_data()
    {
        QTest::addColumn<QStringList>("work");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("why");  // in the failure's text
        QTest::newRow("all statements succeed")
            << QStringList{"INSERT INTO t (v) VALUES ('a')", "INSERT INTO t (v) VALUES ('b')"} << true << 2 << QString();
        // The first insert is fine and the third would be too. Both must be gone afterwards, as
        // rowsAfter is 0.
        QTest::newRow("second statement fails")
            << QStringList{"INSERT INTO t (v) VALUES ('a')", "INSERT INTO nope (v) VALUES (1)", "INSERT INTO t (v) VALUES ('c')"}
            << false << 0 << "nope";
        // SQLite ends the transaction itself (as it may on a full disk): the statements after
        // it must not run, or each would be committed on its own.
        QTest::newRow("SQLite rolls back by itself")
            << QStringList{"INSERT INTO t (rowid, v) VALUES (1, 'a')", "INSERT OR ROLLBACK INTO t (rowid, v) VALUES (1, 'b')",
                           "INSERT INTO t (v) VALUES ('c')"}
            << false << 0 << "UNIQUE";
        // Work that issues nothing still has to end with a report, and it counts as committed.
        QTest::newRow("no statements") << QStringList{} << true << 0 << QString();
    }
    void transactionEndsOnceAndAllOrNothing()
    {
        QFETCH(QStringList, work);
        QFETCH(bool, committed);
        QFETCH(int, rowsAfter);
        QFETCH(QString, why);
        auto c = openFresh(QStringLiteral("helper.sqlite"));
        QObject ctx;
        int commits = 0;
        QStringList failures;
        // The work function only issues statements; their errors are not handled one by one but
        // reach the failure handler of the transaction.
        c->transaction(
            &ctx,
            [&] {
                for (const QString& sql : work)
                    c->execute(SqlStatement(sql));
            },
            [&] { ++commits; }, [&](const SqlError& e) { failures << e.text; });
        // The commit is issued only once the begin has answered: wait for the ending, then make
        // sure no second one follows.
        QTRY_VERIFY(commits + failures.size() >= 1);
        // Gives a second ending time to arrive, which the exact counts below would then show.
        drain(*c);
        QCOMPARE(commits, committed ? 1 : 0);
        QCOMPARE(failures.size(), committed ? 0 : 1);
        if (!committed)
            QVERIFY2(failures.first().contains(why), qPrintable(failures.first()));
        // Checked after failures too: a transaction that failed must not leave the flag set.
        QVERIFY(!c->inTransaction());
        QCOMPARE(runSql(*c, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), rowsAfter);
        // The connection is usable afterwards: a new transaction commits.
        bool again = false;
        // If the failed transaction still held the connection, this one would wait for good and
        // the test would time out.
        c->transaction(
            &ctx, [&] { c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('z')"))); }, [&] { again = true; }, {});
        QTRY_VERIFY(again);
    }

    void transactionWithFailedBeginReportsOnceAndRunsNoWork()
    {
        auto c = openFresh(QStringLiteral("helperbegin.sqlite"));
        runSql(*c, QStringLiteral("BEGIN"));  // behind the connection's back: its begin fails
        QObject ctx;
        bool workRan = false;
        int commits = 0, failures = 0;
        c->transaction(
            &ctx, [&] { workRan = true; }, [&] { ++commits; }, [&](const SqlError&) { ++failures; });
        // Counts either ending, so a wrong commit fails the comparisons below and not this wait.
        QTRY_VERIFY(commits + failures >= 1);
        drain(*c);
        QCOMPARE(failures, 1);
        QCOMPARE(commits, 0);
        QVERIFY(!workRan);
    }

    void transactionWhoseOwnerEndsBeforeTheBeginIsClosed()
    {
        auto c = openFresh(QStringLiteral("helperowner.sqlite"));
        bool workRan = false;
        {
            QObject owner;
            // The begin has been issued when owner is destroyed, but its answer has not been
            // delivered. With the context gone there is no one to run the work for, so the
            // connection has to close the transaction itself.
            c->transaction(&owner, [&] { workRan = true; }, {}, {});
        }  // the owner ends while the begin is still on its way
        drain(*c);
        QVERIFY(!workRan);
        QVERIFY(!c->inTransaction());
        // Later writes are not swallowed by a transaction nobody commits: another connection
        // sees them.
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('after')")));
        drain(*c);
        // Opened after the write has run. Had the insert landed in a forgotten transaction, this
        // connection would count 0 instead of 1.
        SqlConnection observer(QStringLiteral("observer-owner"));
        observer.open(path(QStringLiteral("helperowner.sqlite")), {}, nullptr, {}, {});
        QCOMPARE(runSql(observer, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 1);
    }

    // A transaction issued while another is open waits for that one's end, then commits on its
    // own: the open one's rollback does not take it along.
    void transactionIssuedWhileAnotherIsOpenWaitsForIt()
    {
        auto c = openFresh(QStringLiteral("helperwait.sqlite"));
        QObject ctx;
        // Opened through the raw step and held open, so the transaction issued below meets one
        // that ends when the test says so.
        Tx::begin(*c);
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('outer')")));
        bool committed = false;
        c->transaction(
            &ctx, [&] { c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('waiting')"))); },
            [&] { committed = true; }, {});
        drain(*c);
        QVERIFY(!committed);  // still waiting: the open transaction has not ended
        // Ending the outer transaction is what lets the waiting one begin. The rollback removes
        // 'outer' and leaves 'waiting' untouched, so a single row remains.
        Tx::rollback(*c);
        QTRY_VERIFY(committed);
        drain(*c);
        QVERIFY(!c->inTransaction());
        const auto rows = runSql(*c, QStringLiteral("SELECT v FROM t")).result.rows;
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("v").toString(), QStringLiteral("waiting"));
    }

    // Two owners storing replies at about the same time: each transaction ends with its own
    // outcome, and a failure in one takes back only its own rows.
    void transactionsIssuedBackToBackEndIndependently_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<bool>("secondFails");
        QTest::newRow("both succeed") << false << false;
        QTest::newRow("second fails") << false << true;
        QTest::newRow("first fails") << true << false;
    }
    void transactionsIssuedBackToBackEndIndependently()
    {
        QFETCH(bool, firstFails);
        QFETCH(bool, secondFails);
        auto c = openFresh(QStringLiteral("helpertwo.sqlite"));
        SqlConnection observer(QStringLiteral("observer-two"));
        observer.open(path(QStringLiteral("helpertwo.sqlite")), {}, nullptr, {}, {});
        QObject first, second;
        QStringList ends;
        // Builds the work function of a transaction. v and fails are copied, because the second
        // work function runs only after the first transaction has ended, long after this call.
        const auto store = [&](const QString& v, bool fails) {
            return [&c, v, fails] {
                // The good insert comes first even when the transaction is to fail, so there is a
                // row that the failure has to take back.
                c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES (@v)")).bind("v", v));
                if (fails)
                    c->execute(SqlStatement(QStringLiteral("INSERT INTO nope (v) VALUES (1)")));
            };
        };
        const auto committed = [&](const QString& who) {
            // Runs as the committed handler and reads through the observer. A report sent before
            // the commit was done would show up as "reported early" and fail the comparison of
            // ends.
            return [&, who] {
                // Reported only once the rows are really stored: another connection sees them.
                const auto seen = runSql(observer, QStringLiteral("SELECT count(*) AS n FROM t WHERE v = @v"), {{"v", who}});
                ends << who + (seen.result.first().value("n").toInt() == 1 ? " committed" : " reported early");
            };
        };
        const auto failed = [&](const QString& who) { return [&, who](const SqlError&) { ends << who + " failed"; }; };
        // Both are issued without waiting, so the second is called while the first is still on its
        // way and has to queue behind it.
        c->transaction(&first, store("first", firstFails), committed("first"), failed("first"));
        c->transaction(&second, store("second", secondFails), committed("second"), failed("second"));
        QTRY_COMPARE(ends.size(), 2);
        // Any surplus report would arrive by now and make ends longer than 2.
        drain(*c);
        QCOMPARE(ends.size(), 2);
        // The order is fixed as well: the first transaction reports before the second, whichever
        // of them fails.
        QCOMPARE(ends, (QStringList{firstFails ? "first failed" : "first committed",
                                    secondFails ? "second failed" : "second committed"}));
        QVERIFY(!c->inTransaction());
        QStringList stored;
        for (const QVariantMap& row : runSql(*c, QStringLiteral("SELECT v FROM t ORDER BY id")).result.rows)
            stored << row.value("v").toString();
        // Built from the two flags: with firstFails alone set, the table must hold just "second".
        QStringList expected;
        if (!firstFails)
            expected << "first";
        if (!secondFails)
            expected << "second";
        QCOMPARE(stored, expected);
    }

    // A transaction called from inside another's work joins it, and its report follows the
    // outer commit's real outcome.
    void transactionCalledFromInsideWorkFollowsTheOuterOutcome_data()
    {
        QTest::addColumn<bool>("outerFails");
        QTest::newRow("outer commits") << false;
        QTest::newRow("outer rolls back") << true;
    }
    void transactionCalledFromInsideWorkFollowsTheOuterOutcome()
    {
        QFETCH(bool, outerFails);
        auto c = openFresh(QStringLiteral("helperjoin.sqlite"));
        SqlConnection observer(QStringLiteral("observer-join"));
        observer.open(path(QStringLiteral("helperjoin.sqlite")), {}, nullptr, {}, {});
        QObject outer, inner;
        QStringList ends;
        c->transaction(
            &outer,
            [&] {
                // Called while the outer work function runs, so no second transaction is begun.
                // Its insert joins the outer one, and its two handlers wait for that outcome.
                c->transaction(
                    &inner, [&] { c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('inner')"))); },
                    [&] {
                        // Asked from within the inner report: both rows must already be visible to
                        // another connection, which proves that the outer commit came first.
                        const auto seen = runSql(observer, QStringLiteral("SELECT count(*) AS n FROM t"));
                        ends << QStringLiteral("inner committed, %1 stored").arg(seen.result.first().value("n").toInt());
                    },
                    [&](const SqlError&) { ends << "inner failed"; });
                c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('outer')")));
                // The inner insert has succeeded by this point, yet the inner transaction must
                // report a failure, since its row is lost with the outer one.
                if (outerFails)
                    c->execute(SqlStatement(QStringLiteral("INSERT INTO nope (v) VALUES (1)")));
            },
            [&] { ends << "outer committed"; }, [&](const SqlError&) { ends << "outer failed"; });
        QTRY_COMPARE(ends.size(), 2);
        drain(*c);
        // The outer transaction reports first and the inner one follows, in success and in
        // failure.
        const QStringList expected = outerFails ? QStringList{"outer failed", "inner failed"}
                                                : QStringList{"outer committed", "inner committed, 2 stored"};
        QCOMPARE(ends, expected);
        QCOMPARE(runSql(*c, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), outerFails ? 0 : 2);
        QVERIFY(!c->inTransaction());
    }

    // A Command whose transaction waits stays alive until its report.
    void waitingTransactionHoldsItsCommand()
    {
        auto c = openFresh(QStringLiteral("helperhold.sqlite"));
        Injector injector;
        // Held open by the test, so the command's own transaction cannot begin and has to wait.
        Tx::begin(*c);
        bool committed = false;
        QPointer<Command> cmd = new StoreCommand(injector, *c, &committed);
        cmd->execute();
        // Tells the command that its execute() is done. Without something that still holds it, the
        // command would be deleted after this.
        cmd->executed();
        drain(*c);
        // Deferred deletions are not carried out by ordinary event processing at this level.
        // Forcing them here gives the next check its meaning: the command is alive because it is
        // held, not because its deletion is still pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(cmd);  // held while its transaction waits
        Tx::rollback(*c);
        QTRY_VERIFY(committed);
        // The report was the last thing to hold the command, so it has to disappear after it. The
        // retry allows for the deferred deletion.
        QTRY_VERIFY(!cmd);
    }

    void failedStatementIsReportedAndLosesNothing()
    {
        auto c = openFresh(QStringLiteral("fail.sqlite"));
        // Receives errors of statements that were issued without an error handler.
        QSignalSpy unhandled(c.get(), &SqlConnection::unhandledError);
        QString handled;
        QObject ctx;
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('a')")));
        c->execute(SqlStatement(QStringLiteral("INSERT INTO missing (v) VALUES ('x')")), &ctx, {},
                   [&](const SqlError& e) { handled = e.text; });
        c->execute(SqlStatement(QStringLiteral("INSERT INTO missing (v) VALUES ('y')")));
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('b')")));
        // Issued last, and results arrive in order, so both failures have been reported when this
        // returns. The failures did not stop the queue: 'b' was issued after them and is stored.
        const SqlOutcome rows = runSql(*c, QStringLiteral("SELECT v FROM t ORDER BY id"));
        QVERIFY(handled.contains(QStringLiteral("missing")));
        QCOMPARE(unhandled.count(), 1);  // the one without its own handler
        QCOMPARE(rows.result.rows.size(), 2);
        QCOMPARE(rows.result.rows.at(1).value("v").toString(), QStringLiteral("b"));
    }

    void commandStaysAliveUntilItsResultArrives()
    {
        auto c = openFresh(QStringLiteral("command.sqlite"));
        Injector injector;
        // Compared with the count at the end, so that commands of other tests do not matter.
        const int before = Command::liveCount();
        // The table is empty and the read gives 0, so a start of 0 could not be told from a result
        // that did not arrive.
        int seen = -1;
        QPointer<Command> cmd = new ReadCountCommand(injector, *c, &seen);
        cmd->execute();
        cmd->executed();  // what the command map does right after execute()
        // Carries out any deletion already requested, so a command that was not held would be gone
        // at the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(cmd);  // still held by its statement
        QTRY_COMPARE(seen, 0);
        QTRY_VERIFY(cmd.isNull());
        QCOMPARE(Command::liveCount(), before);
    }

    void goneContextSkipsItsHandlerButTheStatementRuns()
    {
        auto c = openFresh(QStringLiteral("context.sqlite"));
        bool called = false;
        auto* ctx = new QObject;
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('a')")), ctx, [&](const SqlResult&) { called = true; });
        // Deleted before control returns to the event loop, so the handler cannot have run yet.
        // The connection has to notice that the context is gone when the result arrives.
        delete ctx;
        // One row: the context decides about the handler, not about the statement. As this read
        // was issued later, the insert's result has been dealt with when it returns.
        QCOMPARE(runSql(*c, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 1);
        QVERIFY(!called);
    }

    void damagedFileFailsTheOpenAndIsKept()
    {
        const QString p = path(QStringLiteral("damaged.sqlite"));
        // The test writes the file itself before any connection opens it, so the folder has to
        // exist first.
        QVERIFY(QDir().mkpath(QFileInfo(p).path()));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A SQLite file starts with a fixed header, which this text lacks. It is 42 bytes repeated
        // 200 times, 8400 bytes, so the file is not taken for an empty or cut-off one.
        const QByteArray junk = QByteArray("this is not a database, but someone's data").repeated(200);
        f.write(junk);
        f.close();

        SqlConnection c(QStringLiteral("damaged"));
        SqlError error;
        bool opened = false;
        QObject ctx;
        c.open(
            p, {}, &ctx, [&] { opened = true; }, [&](const SqlError& e) { error = e; });
        // A statement issued after the failed open gets an error as well instead of waiting for a
        // database that will not come. Its return also means that the open has been reported.
        const SqlOutcome after = runSql(c, QStringLiteral("SELECT 1"));
        QVERIFY(!opened);
        QVERIFY(!error.text.isEmpty());
        QVERIFY(error.isDamagedFile());
        QVERIFY(!c.isOpen());
        QVERIFY(!after.ok);
        // Byte for byte the same: the failed open must neither replace the file with a new
        // database nor write to it.
        QCOMPARE(fileBytes(p), junk);
    }

    // A write that fails because the file may not grow is a full disk, told as such (free some
    // space); one refused or failing otherwise is told that the data cannot be written.
    void writeFailuresTellAFullDiskApart_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("full");
        // SQLite does not set this limit below the size the file already has, so 1 amounts to no
        // further growth. The insert then fails with the error of a full disk, without one being
        // needed.
        QTest::newRow("file may not grow") << "PRAGMA max_page_count = 1" << true;
        QTest::newRow("writes refused") << "PRAGMA query_only = ON" << false;
        // Here the statement that prepares the failure removes the table, so the insert fails for
        // a reason that has nothing to do with space.
        QTest::newRow("no such table") << "DROP TABLE t" << false;
    }
    void writeFailuresTellAFullDiskApart()
    {
        QFETCH(QString, lock);
        QFETCH(bool, full);
        Sandbox box;
        box.makeApplicationFolder();
        // The texts compared below come from the configuration, which therefore has to be loaded
        // first.
        QVERIFY(AppConfig::loadNow());
        auto c = openFresh(QStringLiteral("full.sqlite"));
        QVERIFY(runSql(*c, lock).ok);
        // A million zero bytes do not fit in the few pages the file has, so the file would have to
        // grow.
        const SqlOutcome out = runSql(*c, QStringLiteral("INSERT INTO t (v) VALUES (zeroblob(1000000))"));
        QVERIFY(!out.ok);
        QCOMPARE(out.error.isFullDisk(), full);
        const QString text = AppConfig::sys(full ? msgkey::sys::StorageFailed : msgkey::sys::StorageUnwritable);
        QVERIFY(!text.isEmpty());
        QCOMPARE(out.error.writeFailureText(), text);
        // If both messages were equal, the comparison above would pass whichever of them was
        // chosen.
        QVERIFY(AppConfig::sys(msgkey::sys::StorageFailed) != AppConfig::sys(msgkey::sys::StorageUnwritable));
    }

    // writeList: one job in issue order; what it stores is what a single statement stores.
    void listWriteRunsInIssueOrder()
    {
        auto c = openFresh(QStringLiteral("listorder.sqlite"));
        QObject ctx;
        QStringList seen;
        // Row 1 exists before the list write, which has to run after it and replace it. In the
        // opposite order this insert would fail on the id.
        c->execute(SqlStatement(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 'before')")));
        SqlListWrite write;
        write.insert = QStringLiteral("INSERT OR REPLACE INTO t (id, v) VALUES (?1, ?2)");
        // The write carries a function that makes the rows, not the rows themselves.
        write.makeRows = [] {
            SqlRows rows;
            for (int i = 1; i <= 500; ++i)
                rows.values.append(QVariantList{i, QStringLiteral("row %1").arg(i)});
            return rows;
        };
        int written = -1;
        c->writeList(std::move(write), &ctx, [&](const SqlResult& r) {
            seen << QStringLiteral("list");
            written = r.rowsAffected;
        });
        // Issued right behind the list write, so it must see all 500 rows: the list counts as one
        // job, and no later statement slips in between its rows.
        c->execute(SqlStatement(QStringLiteral("SELECT count(*) AS n, max(v) AS top FROM t WHERE v LIKE 'row %'")), &ctx,
                   [&](const SqlResult& r) { seen << QStringLiteral("read %1").arg(r.first().value("n").toInt()); });
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen, (QStringList{"list", "read 500"}));
        QCOMPARE(written, 500);
        // 'before' is gone, as the list's row with id 1 has replaced it.
        QCOMPARE(runSql(*c, QStringLiteral("SELECT v FROM t WHERE id = 1")).result.first().value("v").toString(),
                 QStringLiteral("row 1"));
    }

    void listWriteStoresWhatAStatementStores_data()
    {
        QTest::addColumn<QVariant>("value");
        // The two apostrophes have to remain two. Text pasted into the SQL with its quotes
        // doubled, or undoubled, would differ, and the other character shows that the encoding is
        // kept.
        QTest::newRow("text with apostrophes") << QVariant(QStringLiteral("Ann''s \u79cb day"));
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        // Null and empty text are separate rows here because SQLite stores the first as NULL and
        // the second as a text of length 0.
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("invalid") << QVariant();
        QTest::newRow("int") << QVariant(42);
        // 2 to the power of 53 plus 1, the first integer a double cannot hold: a detour through a
        // double would store a number ending in 992 instead of 993.
        QTest::newRow("big integer") << QVariant(qint64(9007199254740993LL));
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("double") << QVariant(2.5);
        // The length is given explicitly because of the zero byte in the middle, at which the
        // literal would otherwise end.
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x00x", 3));
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(10, 30, 0, 5)));
    }
    void listWriteStoresWhatAStatementStores()
    {
        QFETCH(QVariant, value);
        auto c = openFresh(QStringLiteral("listtypes.sqlite"));
        // The column v has no type, so SQLite converts nothing and typeof shows the type in which
        // the value was really handed over.
        runSql(*c, QStringLiteral("CREATE TABLE any (id INTEGER PRIMARY KEY, v)"));
        QVERIFY(runSql(*c, QStringLiteral("INSERT INTO any (id, v) VALUES (1, @v)"), {{QStringLiteral("v"), value}}).ok);
        SqlListWrite write;
        write.insert = QStringLiteral("INSERT INTO any (id, v) VALUES (?1, ?2)");
        // The second member of SqlRows is the failure text; with nullopt the rows count as good.
        write.makeRows = [value] { return SqlRows{{QVariantList{2, value}}, std::nullopt}; };
        c->writeList(std::move(write));
        // quote() writes a value as an SQL literal, which tells NULL from '' and shows bytes in
        // hexadecimal. Row 1 comes from the plain statement and row 2 from the list write, and
        // they have to match in type and content.
        const auto rows =
            runSql(*c, QStringLiteral("SELECT id, typeof(v) AS type, quote(v) AS stored FROM any ORDER BY id")).result.rows;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).value("type").toString(), rows.at(0).value("type").toString());
        QCOMPARE(rows.at(1).value("stored").toString(), rows.at(0).value("stored").toString());
    }

    // Rows of one length, made per row (dates) or given per row, each stored as given; a text the
    // rows share is stored in each of them.
    void listWriteStoresEveryRowsOwnText()
    {
        auto c = openFresh(QStringLiteral("listtexts.sqlite"));
        runSql(*c, QStringLiteral("CREATE TABLE w (id INTEGER PRIMARY KEY, made, given, shared)"));
        // Long, and held by all rows at once, so it covers the case of one text being bound again
        // and again.
        const QString shared = QString(3000, QLatin1Char('s'));
        SqlListWrite write;
        write.insert = QStringLiteral("INSERT INTO w (id, made, given, shared) VALUES (?1, ?2, ?3, ?4)");
        write.makeRows = [shared] {
            SqlRows rows;
            // The seconds run from 0 to 49 and the numbers are padded to two digits, so
            // neighbouring texts have equal length. A row that kept pointing to the text of
            // another would differ in content but not in size.
            for (int i = 0; i < 50; ++i)
                rows.values.append(QVariantList{i, QDateTime(QDate(2024, 5, 1), QTime(10, 0, i)),
                                                QStringLiteral("text %1").arg(i, 2, 10, QLatin1Char('0')), shared});
            return rows;
        };
        c->writeList(std::move(write));
        const auto rows = runSql(*c, QStringLiteral("SELECT id, made, given, shared FROM w ORDER BY id")).result.rows;
        QCOMPARE(rows.size(), 50);
        for (int i = 0; i < 50; ++i) {
            // Dates are stored as ISO text with milliseconds, for instance 2024-05-01T10:00:07.000
            // for row 7.
            QCOMPARE(rows.at(i).value("made").toString(),
                     QDateTime(QDate(2024, 5, 1), QTime(10, 0, i)).toString(Qt::ISODateWithMs));
            QCOMPARE(rows.at(i).value("given").toString(), QStringLiteral("text %1").arg(i, 2, 10, QLatin1Char('0')));
            QCOMPARE(rows.at(i).value("shared").toString(), shared);
        }
    }

    // A list written over the table as it stands (SqlListWrite::stored): a row stored as it
    // comes is not written (its stamp, which is not compared, stays "old", and it is not counted
    // among the rows written), any other is, and the stored rows the list no longer has are
    // deleted.
    void listWriteOverTheStoredTable_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");  // id, name, n (the stamp is "new")
        QTest::addColumn<QStringList>("expected");      // id:name:n:stamp, by id
        QTest::addColumn<int>("written");
        const QString null = QStringLiteral("null");
        // Equals what the test puts into the table beforehand. Row 4 has no name and no number, so
        // comparing NULL with NULL is covered: it has to count as unchanged.
        const QList<QVariantList> same{{1, "a", 1}, {2, "b", 2}, {3, "c", 3}, {4, QString(), QVariant()}};
        const QStringList unchanged{"1:a:1:old", "2:b:2:old", "3:c:3:old", "4:null:null:old"};
        QTest::newRow("the same rows") << same << unchanged << 0;
        QList<QVariantList> rows = same;
        rows[1][1] = QStringLiteral("x");
        QTest::newRow("a text of the same length")
            << rows << QStringList{"1:a:1:old", "2:x:2:new", "3:c:3:old", "4:null:null:old"} << 1;
        rows = same;
        rows[2][2] = 4;
        QTest::newRow("an integer") << rows << QStringList{"1:a:1:old", "2:b:2:old", "3:c:4:new", "4:null:null:old"} << 1;
        rows = same;
        // An empty text is not the stored NULL, so this row is written although both look empty.
        rows[3][1] = QStringLiteral("");
        QTest::newRow("null to empty text") << rows << QStringList{"1:a:1:old", "2:b:2:old", "3:c:3:old", "4::null:new"} << 1;
        rows = same;
        rows[0][1] = QStringLiteral("ab");
        QTest::newRow("a longer text") << rows << QStringList{"1:ab:1:new", "2:b:2:old", "3:c:3:old", "4:null:null:old"} << 1;
        // The ids come in the order 2, 5, 1, so the list need not be sorted like the table. Rows 3
        // and 4 are deleted without being counted: written is 1, for row 5.
        QTest::newRow("some gone, one new") << QList<QVariantList>{{2, "b", 2}, {5, "e", 5}, {1, "a", 1}}
                                            << QStringList{"1:a:1:old", "2:b:2:old", "5:e:5:new"} << 1;
        // Both rows with id 2 are written, though the first equals the stored one, and the later
        // one wins. Skipping the first would give a count of 1.
        QTest::newRow("an id listed twice") << QList<QVariantList>{{2, "b", 2}, {2, "b2", 2}} << QStringList{"2:b2:2:new"} << 2;
        // An empty list is a valid one and empties the table; the four deletions do not appear in
        // the count.
        QTest::newRow("no rows") << QList<QVariantList>{} << QStringList{} << 0;
    }
    void listWriteOverTheStoredTable()
    {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QStringList, expected);
        QFETCH(int, written);
        auto c = openFresh(QStringLiteral("liststored.sqlite"));
        runSql(*c, QStringLiteral("CREATE TABLE s (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, stamp TEXT)"));
        runSql(*c, QStringLiteral("INSERT INTO s VALUES (1, 'a', 1, 'old'), (2, 'b', 2, 'old'), (3, 'c', 3, 'old'), "
                                  "(4, NULL, NULL, 'old')"));
        SqlListWrite write;
        // Updates an existing row in place. The stamp changes along with it, which is how the test
        // tells a written row from one that was left alone.
        write.insert = QStringLiteral(
            "INSERT INTO s (id, name, n, stamp) VALUES (?1, ?2, ?3, ?4) ON CONFLICT (id) DO "
            "UPDATE SET name = excluded.name, n = excluded.n, stamp = excluded.stamp");
        // Reads the columns to compare in the order in which the rows give them. The stamp is the
        // fourth value of a row and has no counterpart here, so it takes no part in the
        // comparison.
        write.stored = QStringLiteral("SELECT id, name, n FROM s");
        write.removeStored = QStringLiteral("DELETE FROM s WHERE id = ?1");
        // Position of the id within a row and within the stored query. The same value goes to
        // removeStored as ?1.
        write.key = 0;
        write.makeRows = [rows] {
            SqlRows made;
            // Each row is copied, so adding the stamp does not change the list of the test.
            for (QVariantList row : rows)
                made.values.append(row << QStringLiteral("new"));
            return made;
        };
        QObject ctx;
        // 0 is a proper result for a list without changes, so -1 stands for no report yet.
        int reported = -1;
        c->writeList(
            std::move(write), &ctx, [&](const SqlResult& r) { reported = r.rowsAffected; },
            [&](const SqlError& e) { QFAIL(qPrintable(e.text)); });
        QTRY_VERIFY(reported >= 0);
        QCOMPARE(reported, written);
        QStringList stored;
        for (const QVariantMap& r :
             runSql(*c,
                    QStringLiteral("SELECT id, ifnull(name, 'null') AS name, ifnull(n, 'null') AS n, stamp FROM s ORDER BY id"))
                 .result.rows)
            stored << QStringLiteral("%1:%2:%3:%4")
                          .arg(r.value("id").toString(), r.value("name").toString(), r.value("n").toString(),
                               r.value("stamp").toString());
        QCOMPARE(stored, expected);
    }

    // The same, the rows compared by their digest (SqlListWrite::digestOf): the digest follows
    // the values, not where a text is held, and a stored digest that is missing or another's
    // has the row written. A row too short for its digest fails the write and deletes nothing.
    void listWriteComparedByDigest_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");  // id, name, n (the stamp is "new")
        QTest::addColumn<QString>("storedDigest");      // made the digest of stored row 2 first, if given
        QTest::addColumn<QStringList>("expected");      // id:name:n:stamp, by id ("L" the long text)
        QTest::addColumn<int>("written");               // -1: the write fails
        const QString longText = QString(100, QLatin1Char('x'));
        const QList<QVariantList> same{{1, "a", 1}, {2, "b", 2}, {3, longText, 3}, {4, QString(), QVariant()}};
        const QStringList unchanged{"1:a:1:old", "2:b:2:old", "3:L:3:old", "4:null:null:old"};
        QTest::newRow("the same rows") << same << QString() << unchanged << 0;
        QList<QVariantList> rows = same;
        // Equal to the stored text but held in another buffer, so a digest made from addresses
        // instead of characters would differ.
        rows[2][1] = QString(100, QLatin1Char('x'));  // the same text, made again
        QTest::newRow("a long text made again") << rows << QString() << unchanged << 0;
        rows = same;
        // The difference is in the last of 100 letters, so a digest that took in just the
        // beginning of a long text would miss it.
        rows[2][1] = QString(99, QLatin1Char('x')) + QLatin1Char('y');
        QTest::newRow("a long text, its last letter")
            << rows << QString()
            << QStringList{"1:a:1:old", "2:b:2:old", "3:" + rows[2][1].toString() + ":3:new", "4:null:null:old"} << 1;
        rows = same;
        rows[1][1] = QStringLiteral("x");
        QTest::newRow("a short text") << rows << QString()
                                      << QStringList{"1:a:1:old", "2:x:2:new", "3:L:3:old", "4:null:null:old"} << 1;
        rows = same;
        // The column has integer affinity and stores 1 either way, but the digest tells the text
        // "1" from the number 1. The row is therefore written although its visible value stays the
        // same.
        rows[0][2] = QStringLiteral("1");
        QTest::newRow("an integer as text") << rows << QString()
                                            << QStringList{"1:a:1:new", "2:b:2:old", "3:L:3:old", "4:null:null:old"} << 1;
        rows = same;
        rows[3][1] = QStringLiteral("");
        QTest::newRow("null to empty text") << rows << QString()
                                            << QStringList{"1:a:1:old", "2:b:2:old", "3:L:3:old", "4::null:new"} << 1;
        // storedDigest is a piece of SQL that the test puts into an UPDATE: here NULL, in the next
        // row a subquery that fetches the digest of row 1.
        QTest::newRow("a stored digest missing")
            << same << "NULL" << QStringList{"1:a:1:old", "2:b:2:new", "3:L:3:old", "4:null:null:old"} << 1;
        QTest::newRow("another row's digest") << same << "(SELECT d FROM s WHERE id = 1)"
                                              << QStringList{"1:a:1:old", "2:b:2:new", "3:L:3:old", "4:null:null:old"} << 1;
        QTest::newRow("some gone, one new") << QList<QVariantList>{{2, "b", 2}, {5, "e", 5}, {1, "a", 1}} << QString()
                                            << QStringList{"1:a:1:old", "2:b:2:old", "5:e:5:new"} << 1;
        QTest::newRow("no rows") << QList<QVariantList>{} << QString() << QStringList{} << 0;
        // The second row has two values where the digest needs three. The whole write fails, so
        // rows 3 and 4 stay although the list does not contain them.
        QTest::newRow("a row too short") << QList<QVariantList>{{1, "a", 1}, {2, "b"}} << QString() << unchanged << -1;
    }
    void listWriteComparedByDigest()
    {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QString, storedDigest);
        QFETCH(QStringList, expected);
        QFETCH(int, written);
        auto c = openFresh(QStringLiteral("listdigest.sqlite"));
        runSql(*c, QStringLiteral("CREATE TABLE s (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, stamp TEXT, d BLOB)"));
        // Holds both columns that the stored query reads.
        runSql(*c, QStringLiteral("CREATE INDEX s_digest ON s (id, d)"));
        const auto write = [&](const QList<QVariantList>& list, int* reported, QString* failure) {
            SqlListWrite w;
            // There are five parameters for rows of four values: the digest is added behind the
            // values of the row and takes ?5.
            w.insert = QStringLiteral(
                "INSERT INTO s (id, name, n, stamp, d) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (id) DO "
                "UPDATE SET name = excluded.name, n = excluded.n, stamp = excluded.stamp, d = excluded.d");
            w.stored = QStringLiteral("SELECT id, d FROM s");
            w.removeStored = QStringLiteral("DELETE FROM s WHERE id = ?1");
            w.key = 0;
            // The first three values, id, name and n, go into the digest. The stamp is the fourth
            // and stays outside, as in the comparison by columns.
            w.digestOf = 3;
            w.makeRows = [list] {
                SqlRows made;
                // A row of three values gets the stamp as its fourth. A shorter one stays as it
                // is, so that it reaches the connection too short.
                for (QVariantList row : list)
                    made.values.append(row.size() == 3 ? row << QStringLiteral("new") : row);
                return made;
            };
            QObject ctx;
            bool ended = false;
            c->writeList(
                std::move(w), &ctx,
                [&](const SqlResult& r) {
                    *reported = r.rowsAffected;
                    ended = true;
                },
                [&](const SqlError& e) {
                    *failure = e.text;
                    ended = true;
                });
            QTRY_VERIFY(ended);
        };
        int reported = -1;
        QString failure;
        const QString longText = QString(100, QLatin1Char('x'));
        // Fills the empty table through the list write itself, so the stored digests are made by
        // the same code that compares them later. All four rows are new, hence the 4.
        write({{1, "a", 1}, {2, "b", 2}, {3, longText, 3}, {4, QString(), QVariant()}}, &reported, &failure);
        QCOMPARE(reported, 4);
        // Marks the rows as old without making their digests invalid, since the stamp is not part
        // of them.
        runSql(*c, QStringLiteral("UPDATE s SET stamp = 'old'"));
        if (!storedDigest.isEmpty())
            runSql(*c, QStringLiteral("UPDATE s SET d = %1 WHERE id = 2").arg(storedDigest));
        // Set back, because a failing write reports no count; the -1 that stays is then the value
        // expected in written.
        reported = -1;
        write(rows, &reported, &failure);
        if (written < 0)
            QVERIFY2(failure.contains(QStringLiteral("for a digest of 3")), qPrintable(failure));
        else
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(reported, written);
        QStringList stored;
        for (const QVariantMap& r :
             runSql(*c,
                    QStringLiteral("SELECT id, ifnull(name, 'null') AS name, ifnull(n, 'null') AS n, stamp, length(d) AS size "
                                   "FROM s ORDER BY id"))
                 .result.rows) {
            // The long text is shortened to "L" for the comparison. The changed one, ending in y,
            // is not equal to longText and appears in full.
            const QString name = r.value("name").toString();
            stored << QStringLiteral("%1:%2:%3:%4")
                          .arg(r.value("id").toString(), name == longText ? QStringLiteral("L") : name, r.value("n").toString(),
                               r.value("stamp").toString());
            // Each row left in the table has a digest of 16 bytes, including the one whose digest
            // was set to NULL, because it has been written again.
            QCOMPARE(r.value("size").toInt(), 16);
        }
        QCOMPARE(stored, expected);
    }

    // A failure inside the list write fails the transaction: the statements before it, its prune
    // and its rows are all taken back, and nothing after it is committed.
    void listWriteFailureRollsBackTheTransaction_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reported");
        // The first value selects the fault, the second is a part of the error text that shows the
        // write failed for this reason and not for another.
        QTest::newRow("reply of the wrong shape") << "shape"
                                                  << "not a list";
        QTest::newRow("constraint on the third row") << "constraint"
                                                     << "NOT NULL";
        QTest::newRow("row with too few values") << "count"
                                                 << "1 values for 2 columns";
        QTest::newRow("failing prune") << "prune"
                                       << "nope";
    }
    void listWriteFailureRollsBackTheTransaction()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reported);
        auto c = openFresh(QStringLiteral("listfail.sqlite"));
        runSql(*c, QStringLiteral("CREATE TABLE k (id INTEGER PRIMARY KEY, v TEXT NOT NULL)"));
        // Row 1 would be replaced by the list and row 9 deleted by the prune, so the two together
        // show whether both effects were taken back.
        runSql(*c, QStringLiteral("INSERT INTO k (id, v) VALUES (1, 'kept'), (9, 'kept too')"));
        QObject ctx;
        int commits = 0;
        QStringList failures;
        c->transaction(
            &ctx,
            [&] {
                // Succeeds before the list write starts. It has to disappear with the transaction
                // when the list write fails.
                c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('same transaction')")));
                SqlListWrite write;
                write.insert = QStringLiteral("INSERT OR REPLACE INTO k (id, v) VALUES (?1, ?2)");
                write.makeRows = [fault] {
                    SqlRows rows;
                    if (fault == QLatin1String("shape")) {
                        // makeRows has no exception or error handler to use: a text in failure
                        // ends the write, and the text becomes that of the error.
                        rows.failure = QStringLiteral("the reply is not a list");
                        return rows;
                    }
                    // As it stands this is the constraint fault: the third row has no value for a
                    // NOT NULL column, after two rows that are good.
                    rows.values = {{1, QStringLiteral("new")}, {2, QStringLiteral("new")}, {3, QVariant()}};
                    if (fault == QLatin1String("count"))
                        rows.values[2] = QVariantList{3};
                    // Repairs the third row, so that the failing prune is the one thing wrong in
                    // this case.
                    if (fault == QLatin1String("prune"))
                        rows.values[2][1] = QStringLiteral("fine");
                    return rows;
                };
                // The prune sees the rows of the list and may return a statement to run with them.
                // For the other faults it is a valid one that deletes row 9.
                write.prune = [fault](const QList<QVariantList>&) {
                    return std::optional<SqlStatement>(fault == QLatin1String("prune")
                                                           ? SqlStatement(QStringLiteral("DELETE FROM nope"))
                                                           : SqlStatement(QStringLiteral("DELETE FROM k WHERE id = 9")));
                };
                c->writeList(std::move(write));
                // Issued behind the failing write. If it ran after the rollback it would be
                // committed on its own, and the count of t below would be 1.
                c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES ('after')")));
            },
            [&] { ++commits; }, [&](const SqlError& e) { failures << e.text; });
        QTRY_VERIFY(commits + failures.size() >= 1);
        drain(*c);
        QCOMPARE(commits, 0);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(reported), qPrintable(failures.first()));
        QVERIFY(!c->inTransaction());
        QCOMPARE(runSql(*c, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 0);
        // Still the two original rows: 'kept' was not replaced by "new", and 9 was not pruned.
        const auto kept = runSql(*c, QStringLiteral("SELECT id, v FROM k ORDER BY id")).result.rows;
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).value("v").toString(), QStringLiteral("kept"));
        QCOMPARE(kept.at(1).value("id").toInt(), 9);
    }

    // Outside a transaction the list write is still all or nothing, and the connection goes on.
    void listWriteAloneIsAllOrNothing()
    {
        auto c = openFresh(QStringLiteral("listalone.sqlite"));
        runSql(*c, QStringLiteral("INSERT INTO t (id, v) VALUES (1, 'kept')"));
        QObject ctx;
        QString failure;
        SqlListWrite write;
        write.insert = QStringLiteral("INSERT INTO t (id, v) VALUES (?1, ?2)");
        // The first row goes in and the second fails on the same id, so the write breaks off with
        // part of its work done.
        write.makeRows = [] { return SqlRows{{{2, QStringLiteral("a")}, {2, QStringLiteral("duplicate id")}}, std::nullopt}; };
        // Deletes the whole table if it is allowed to stand, so 'kept' can be found below only if
        // the prune was undone together with the rows.
        write.prune = [](const QList<QVariantList>&) {
            return std::optional<SqlStatement>(SqlStatement(QStringLiteral("DELETE FROM t")));
        };
        c->writeList(std::move(write), &ctx, {}, [&](const SqlError& e) { failure = e.text; });
        QTRY_VERIFY(!failure.isEmpty());
        QVERIFY2(failure.contains(QStringLiteral("UNIQUE")), qPrintable(failure));
        const auto rows = runSql(*c, QStringLiteral("SELECT id, v FROM t")).result.rows;
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("v").toString(), QStringLiteral("kept"));
        QVERIFY(runSql(*c, QStringLiteral("BEGIN")).ok);  // no transaction was left open
        QVERIFY(runSql(*c, QStringLiteral("ROLLBACK")).ok);
    }

    void closeRunsEveryIssuedStatementFirst()
    {
        auto c = openFresh(QStringLiteral("close.sqlite"));
        // Nothing waits inside the loop, so a good part of the 300 inserts should still be queued
        // when the connection is destroyed.
        for (int i = 0; i < 300; ++i)
            c->execute(SqlStatement(QStringLiteral("INSERT INTO t (v) VALUES (@v)"), {{QStringLiteral("v"), i}}));
        // Destroying the connection has to finish the queue first. An insert dropped here would be
        // lost without any report.
        c.reset();  // shutdown while statements are still queued
        SqlConnection again(QStringLiteral("again"));
        again.open(path(QStringLiteral("close.sqlite")), {}, nullptr, {}, {});
        // Read through a new connection from the file itself, so the 300 rows have really been
        // stored.
        QCOMPARE(runSql(again, QStringLiteral("SELECT count(*) AS n FROM t")).result.first().value("n").toInt(), 300);
    }
};

LINTRA_TEST_MAIN(TestSqlConnection)
#include "TestSqlConnection.moc"
