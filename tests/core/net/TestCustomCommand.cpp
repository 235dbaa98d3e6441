#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/net/CustomCommand.h"
#include "core/net/HttpUrlMonitor.h"
#include "core/net/InternetConnManager.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"
#include "support/fakes/FakeUrlMonitor.h"

#include <QFile>
#include <QJsonDocument>
#include <QFutureWatcherBase>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {

// The probe command's ending, as a feature's command raises one.
class ProbeEvent : public Event {
public:
    static inline const QString COMPLETE = QStringLiteral("probeComplete");
    static inline const QString FAILED = QStringLiteral("probeFailed");
    using Event::Event;
};

// What a command saw, for the test to compare.
struct Record {
    QList<QJsonObject> results;
    int failures = 0;
    bool connected = false;
    QString message;
    QString shownText;             // the text the command would show, as the features choose it
    int indicatorsAtResult = -1;   // command indicators up while onAPIResult ran
    int indicatorsAtRemoval = -1;  // up when the command's own follow-up work took it down
    QList<QVariant> read;          // what the reply reader made, as onAPIResult found it
};

struct Options {
    FormFields vars;
    bool retry = false;
    bool spinner = false;
    bool modal = false;
    QString text;
    bool autoClose = true;
    bool throwInResult = false;
    bool changesData = false;
    int removeAfterMs = -1;  // with autoClose off: follow-up work, then the command removes it
    // A reply reader: counts the reply's list and notes the thread it ran on; raises when asked.
    bool reads = false;
    bool readerThrows = false;
    // With a reader: it waits at this gate first, and counts its reads here at the end.
    std::shared_ptr<QSemaphore> readGate;
    std::shared_ptr<QAtomicInt> readsDone;
    // Where onAPIResult notes `name`, in the order the commands handled their replies.
    std::shared_ptr<QStringList> handled;
    QString name;
    qint64 maxReplyBytes = 0;  // 0: the base's cap
};

class ProbeCommand : public CustomCommand {
public:
    ProbeCommand(Injector& in, Options o, Record& r) : CustomCommand(in), o_(std::move(o)), r_(r) {}
    void execute() override
    {
        changesData = o_.changesData;
        if (o_.maxReplyBytes > 0)
            maxReplyBytes = o_.maxReplyBytes;
        processAPI(AppConfig::requestURL(), getParams(o_.vars), o_.retry, o_.spinner, o_.modal, o_.text, o_.autoClose);
    }
    FakeBusyIndicatorPresenter* presenter()
    {
        return static_cast<FakeBusyIndicatorPresenter*>(&injector().get<BusyIndicatorPresenter>());
    }

protected:
    ReplyReader replyReader() override
    {
        if (!o_.reads)
            return {};
        return [raises = o_.readerThrows, gate = o_.readGate, done = o_.readsDone,
                commandThread = thread()](const QJsonObject& reply) -> std::any {
            if (gate)
                gate->acquire();
            const auto counted = qScopeGuard([done] {
                if (done)
                    done->ref();
            });
            if (raises)
                throw std::runtime_error("unreadable entry");
            const bool offThread = QThread::currentThread() != commandThread;
            return QVariant(QVariantList{reply.value(QStringLiteral("list")).toArray().size(), offThread});
        };
    }
    void onAPIResult(const QJsonObject& reply) override
    {
        r_.results.append(reply);
        if (o_.handled)
            o_.handled->append(o_.name);
        if (const auto* read = std::any_cast<QVariant>(&readOfReply()))
            r_.read.append(*read);
        r_.indicatorsAtResult = presenter()->commandIndicators();
        if (o_.throwInResult)
            throw std::runtime_error("no list in reply");
        const QString ending = resultOf(reply) == SUCCESS ? ProbeEvent::COMPLETE : ProbeEvent::FAILED;
        if (o_.removeAfterMs >= 0) {
            hold();
            QTimer::singleShot(o_.removeAfterMs, this, [this, ending] {
                r_.indicatorsAtRemoval = presenter()->commandIndicators();
                removeStatusSpinner();
                dispatch(ProbeEvent(ending));
                release();
            });
            return;
        }
        dispatch(ProbeEvent(ending));
    }
    void onAPIFailed(bool isConnected, const QString& message) override
    {
        ++r_.failures;
        r_.connected = isConnected;
        r_.message = message;
        r_.shownText = isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE;
        dispatch(ProbeEvent(ProbeEvent::FAILED));
    }

private:
    Options o_;
    Record& r_;
};

FormFields form(const QString& action)
{
    FormFields f;
    f.set(QStringLiteral("action"), action);
    return f;
}

// A request under the modal "Connecting..." indicator, as the sign-in and the loads show it.
Options connecting(const QString& action, bool retry)
{
    Options o;
    o.vars = form(action);
    o.retry = retry;
    o.spinner = true;
    o.modal = true;
    o.text = QStringLiteral("Connecting...");
    return o;
}

// Keeps every reply reader busy, so that a reply that arrives waits to be read until release().
// The readers share the gates with it: they may still be leaving them when it is gone.
class ReadersHeld {
public:
    ReadersHeld() : n_(CustomCommand::replyReaders().maxThreadCount())
    {
        for (int i = 0; i < n_; ++i)
            CustomCommand::replyReaders().start([gates = gates_] {
                gates->started.release();
                gates->open.acquire();
            });
        gates_->started.acquire(n_);
    }
    ~ReadersHeld() { release(); }
    void release()
    {
        if (std::exchange(released_, true))
            return;
        gates_->open.release(n_);
    }

private:
    struct Gates {
        QSemaphore started;
        QSemaphore open;
    };
    std::shared_ptr<Gates> gates_ = std::make_shared<Gates>();
    const int n_;
    bool released_ = false;
};

// A reply being read for the command: its watcher is there from the reply's arrival until the
// read came back.
bool readInFlight(QObject* command) { return command && command->findChild<QFutureWatcherBase*>(); }

}  // namespace

Q_DECLARE_METATYPE(TestResponse)

class TestCustomCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<Injector> injector;
    std::unique_ptr<EventBus> bus;
    FakeBusyIndicatorPresenter presenter;
    std::unique_ptr<FakeUrlMonitor> monitor;

    // Runs one command to its end; false when it did not end.
    bool run(const Options& o, Record& r)
    {
        QPointer<ProbeCommand> c = new ProbeCommand(*injector, o, r);
        c->execute();
        c->executed();
        return QTest::qWaitFor([&] { return c.isNull(); }, 10000);
    }

    void useServerBase(const QString& base)
    {
        box->makeApplicationFolder(base);
        QVERIFY(AppConfig::loadNow());
    }

    static QString logText()
    {
        QFile log(LogManager::logFilePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Starts one command; the caller waits for its ending.
    QPointer<ProbeCommand> start(const Options& o, Record& r)
    {
        QPointer<ProbeCommand> c = new ProbeCommand(*injector, o, r);
        c->execute();
        c->executed();
        return c;
    }

private slots:
    void init()
    {
        // Sandboxes nest: the last one made puts the folders back as they were when it went,
        // so the one of the row before goes before this row's is made.
        box.reset();
        box = std::make_unique<Sandbox>();
        server = std::make_unique<TestServer>();
        QVERIFY(server->start());
        useServerBase(server->baseUrl());
        QCOMPARE(AppConfig::requestURL(), server->endpoint());
        injector = std::make_unique<Injector>();
        bus = std::make_unique<EventBus>();
        injector->instance<EventBus>(bus.get());
        presenter = FakeBusyIndicatorPresenter();
        injector->instance<BusyIndicatorPresenter>(&presenter);
        monitor = std::make_unique<FakeUrlMonitor>(true);
        InternetConnManager::setUrlMonitor(monitor.get());
    }

    void cleanup()
    {
        InternetConnManager::setUrlMonitor(nullptr);
        monitor.reset();
        server.reset();
        injector.reset();
        bus.reset();
        box.reset();
    }

    void postsTheFormAndHandsOverTheReply()
    {
        // Seen by the server: the request is pending, so the command must still be there.
        QPointer<ProbeCommand> c;
        bool aliveAtArrival = false;
        server->on(QStringLiteral("getInbox"), [&](const HttpRequest&) {
            aliveAtArrival = !c.isNull();
            return TestResponse::ok({{QStringLiteral("list"), QJsonArray{1, 2}}}).delayed(100);
        });
        Options o;
        o.vars = form(QStringLiteral("getInbox"));
        o.vars.set(QStringLiteral("classId"), 42)
            .set(QStringLiteral("text"), QStringLiteral("a&b=c +d \u4e2d"))
            .setFlag(QStringLiteral("isNew"), true);
        o.vars.set(QStringLiteral("attachments"), QJsonArray{QJsonObject{{QStringLiteral("id"), 3}}});
        Record r;
        c = new ProbeCommand(*injector, o, r);
        c->execute();
        c->executed();
        QTRY_COMPARE(server->requests().size(), 1);
        QVERIFY2(aliveAtArrival, "the command must stay alive while its request is pending");
        QTRY_VERIFY(c.isNull());

        QCOMPARE(server->requests().size(), 1);
        const HttpRequest req = server->requests().first();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        const QList<QPair<QString, QString>> expected{{"action", "getInbox"},
                                                      {"classId", "42"},
                                                      {"text", QString::fromUtf8("a&b=c +d \u4e2d")},
                                                      {"isNew", "1"},
                                                      {"attachments", R"([{"id":3}])"}};
        QCOMPARE(req.form, expected);
        QCOMPARE(r.results.size(), 1);
        QCOMPARE(r.results.first().value(QStringLiteral("list")).toArray(), (QJsonArray{1, 2}));
        QCOMPARE(CustomCommand::resultOf(r.results.first()), CustomCommand::SUCCESS);
        QCOMPARE(r.failures, 0);
        QCOMPARE(monitor->starts(), 0);
    }

    // A reply longer than the command's cap fails it as it comes in, announced so or counted,
    // before it is read whole (the rest of it would come a minute later): with the command's
    // own failure text, not sent again; the request after it is answered. A command that
    // raised its cap takes the same reply.
    void aReplyBeyondTheCapIsRefusedAsItComes_data()
    {
        QTest::addColumn<bool>("unannounced");
        QTest::addColumn<int>("pieces");  // the first arrives at once, the next after a minute
        QTest::addColumn<bool>("retry");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("refused");
        const qint64 small = 64 * 1024, large = 4 * 1024 * 1024;
        QTest::newRow("announced") << false << 100 << true << small << true;
        QTest::newRow("announced, without retry") << false << 100 << false << small << true;
        QTest::newRow("counted as it comes") << true << 3 << true << small << true;
        QTest::newRow("a raised cap") << false << 1 << true << large << false;
        QTest::newRow("a raised cap, unannounced") << true << 1 << true << large << false;
    }
    void aReplyBeyondTheCapIsRefusedAsItComes()
    {
        QFETCH(bool, unannounced);
        QFETCH(int, pieces);
        QFETCH(bool, retry);
        QFETCH(qint64, cap);
        QFETCH(bool, refused);
        TestResponse big = TestResponse::ok({{QStringLiteral("text"), QString(1024 * 1024, QLatin1Char('x'))}});
        if (unannounced)
            big.unannounced();
        if (pieces > 1)
            big.trickled(pieces, 60000);
        server->on(QStringLiteral("getBig"), big);
        server->on(QStringLiteral("getSmall"), TestResponse::ok());
        Options o;
        o.vars = form(QStringLiteral("getBig"));
        o.retry = retry;
        o.maxReplyBytes = cap;
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(server->requests(QStringLiteral("getBig")).size(), 1);
        if (!refused) {
            QCOMPARE(r.results.size(), 1);
            QCOMPARE(r.results.first().value(QStringLiteral("text")).toString().size(), 1024 * 1024);
            return;
        }
        QCOMPARE(r.results.size(), 0);
        QCOMPARE(r.failures, 1);
        QVERIFY(r.connected);
        QCOMPARE(r.shownText, AppConfig::sys(msgkey::sys::Text11));
        QVERIFY2(r.message.contains(QStringLiteral("over %1 bytes").arg(cap)), qPrintable(r.message));
        Record next;
        Options after;
        after.vars = form(QStringLiteral("getSmall"));
        QVERIFY(run(after, next));
        QCOMPARE(next.results.size(), 1);
        QCOMPARE(next.failures, 0);
    }

    void resultIsComparedAsInteger_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("expected");
        QTest::newRow("number 1") << QByteArray(R"({"result":1})") << 1;
        QTest::newRow("text 1") << QByteArray(R"({"result":"1"})") << 1;
        QTest::newRow("text with blanks") << QByteArray(R"({"result":" 1 "})") << 1;
        QTest::newRow("number -2") << QByteArray(R"({"result":-2})") << -2;
        QTest::newRow("text -2") << QByteArray(R"({"result":"-2"})") << -2;
        // Only a whole number is a result: 1.9 or "1.0" are no success (ReplyFields has the table).
        QTest::newRow("fraction") << QByteArray(R"({"result":1.9})") << 0;
        QTest::newRow("text fraction") << QByteArray(R"({"result":"1.0"})") << 0;
        QTest::newRow("beyond int") << QByteArray(R"({"result":4294967297})") << 0;
        QTest::newRow("not a number") << QByteArray(R"({"result":"ok"})") << 0;
        QTest::newRow("missing") << QByteArray(R"({})") << 0;
        QTest::newRow("null") << QByteArray(R"({"result":null})") << 0;
    }
    void resultIsComparedAsInteger()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, expected);
        QCOMPARE(CustomCommand::resultOf(QJsonDocument::fromJson(json).object()), expected);
    }

    void transportFailures_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addColumn<bool>("http500");
        QTest::addColumn<int>("attempts");
        QTest::newRow("no retry, connection lost") << false << false << 1;
        QTest::newRow("retry, connection lost") << true << false << 4;
        QTest::newRow("no retry, http 500") << false << true << 1;
        QTest::newRow("retry, http 500") << true << true << 4;
    }
    void transportFailures()
    {
        QFETCH(bool, retry);
        QFETCH(bool, http500);
        QFETCH(int, attempts);
        // The indicator must stay up through the re-sends and be gone before the probe.
        QList<int> upAtArrival;
        server->on(QStringLiteral("getNewsList"), [&](const HttpRequest&) {
            upAtArrival.append(presenter.commandIndicators());
            return http500 ? TestResponse::httpError(500) : TestResponse::cutOffAnswer();
        });
        int upAtProbe = -1;
        monitor->onStart = [&] { upAtProbe = presenter.commandIndicators(); };
        Options o;
        o.vars = form(QStringLiteral("getNewsList"));
        o.retry = retry;
        o.spinner = true;
        o.text = QStringLiteral("Loading");
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(server->requests(QStringLiteral("getNewsList")).size(), attempts);
        QCOMPARE(upAtArrival, QList<int>(attempts, 1));
        QCOMPARE(upAtProbe, 0);
        QCOMPARE(r.results.size(), 0);
        QCOMPARE(r.failures, 1);
        QVERIFY2(r.message.startsWith(QStringLiteral("getNewsList IO Error: ")), qPrintable(r.message));
        QVERIFY(r.message.size() > QStringLiteral("getNewsList IO Error: ").size());
        QCOMPARE(monitor->starts(), 1);
        QCOMPARE(monitor->stops(), 1);
        QCOMPARE(monitor->listeners(), 0);
    }

    // A server that stores a change and then loses the connection before it answers: the HTTP
    // stack must not post the change again by itself, on a fresh connection or on a kept-alive
    // one. Only the command's own retry flag sends it again, once per attempt.
    void aChangeGoesOnTheWireOncePerAttempt_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("keptAlive");
        QTest::addColumn<int>("attempts");
        QTest::newRow("no retry, fresh connection") << false << false << false << 1;
        QTest::newRow("no retry, kept-alive connection") << false << false << true << 1;
        QTest::newRow("retried change, fresh connection") << true << true << false << 4;
        QTest::newRow("retried change, kept-alive connection") << true << true << true << 4;
    }
    void aChangeGoesOnTheWireOncePerAttempt()
    {
        QFETCH(bool, retry);
        QFETCH(bool, changes);
        QFETCH(bool, keptAlive);
        QFETCH(int, attempts);
        if (keptAlive) {
            server->on(QStringLiteral("getInbox"), TestResponse::ok());
            Options read;
            read.vars = form(QStringLiteral("getInbox"));
            Record r;
            QVERIFY(run(read, r));
            QCOMPARE(r.results.size(), 1);
        }
        const int connectionsBefore = server->connections();
        server->on(QStringLiteral("saveLogItems"), TestResponse::dropConnection());
        Options o;
        o.vars = form(QStringLiteral("saveLogItems"));
        o.retry = retry;
        o.changesData = changes;
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(server->requests(QStringLiteral("saveLogItems")).size(), attempts);
        if (keptAlive)  // the first attempt went on the connection of the read
            QCOMPARE(server->connections() - connectionsBefore, attempts - 1);
        QCOMPARE(r.results.size(), 0);
        QCOMPARE(r.failures, 1);
        QVERIFY2(r.message.startsWith(QStringLiteral("saveLogItems IO Error: ")), qPrintable(r.message));
    }

    void retryEndsAtTheFirstReply()
    {
        server->queue(QStringLiteral("getClassList"), TestResponse::cutOffAnswer());
        server->queue(QStringLiteral("getClassList"), TestResponse::httpError(502));
        server->on(QStringLiteral("getClassList"), TestResponse::ok());
        Options o;
        o.vars = form(QStringLiteral("getClassList"));
        o.retry = true;
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(server->requests(QStringLiteral("getClassList")).size(), 3);
        QCOMPARE(r.results.size(), 1);
        QCOMPARE(r.failures, 0);
        QCOMPARE(monitor->starts(), 0);
    }

    void unusableRepliesAreNotSentAgain_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("throwInResult");
        QTest::addColumn<QString>("detail");
        QTest::newRow("not json") << QByteArray("<html>Fatal error on line 3</html>") << false << "reply is not JSON";
        QTest::newRow("empty body") << QByteArray() << false << "reply is not JSON";
        QTest::newRow("no talvenor") << QByteArray(R"({"result":1})") << false << "reply has no root member talvenor";
        QTest::newRow("talvenor not an object")
            << QByteArray(R"({"talvenor":1})") << false << "reply member talvenor is not an object";
        QTest::newRow("json array") << QByteArray(R"([1,2])") << false << "reply has no root member talvenor";
        QTest::newRow("handler raises") << QByteArray(R"({"talvenor":{"result":1}})") << true
                                        << "the reply handler raised no list in reply";
    }
    void unusableRepliesAreNotSentAgain()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, throwInResult);
        QFETCH(QString, detail);
        server->on(QStringLiteral("saveNews"), TestResponse::raw(body, 200, "application/json"));
        Options o;
        o.vars = form(QStringLiteral("saveNews"));
        o.retry = true;
        o.throwInResult = throwInResult;
        o.spinner = true;
        o.autoClose = false;  // the failure must still take the indicator down
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(server->requests(QStringLiteral("saveNews")).size(), 1);
        QCOMPARE(r.failures, 1);
        QCOMPARE(r.results.size(), throwInResult ? 1 : 0);
        const QString expected = QStringLiteral("saveNews Result: ") + detail;
        QVERIFY2(r.message.startsWith(expected), qPrintable(r.message));
        // The status and length of the reply, never its body.
        QVERIFY2(r.message.endsWith(QStringLiteral("(status 200, %1 bytes)").arg(body.size())), qPrintable(r.message));
        if (!body.isEmpty())
            QVERIFY2(!r.message.contains(QString::fromUtf8(body)), qPrintable(r.message));
        QCOMPARE(presenter.stack.size(), 0);
    }

    void probeChoosesTheText_data()
    {
        QTest::addColumn<bool>("available");
        QTest::newRow("reachable") << true;
        QTest::newRow("not reachable") << false;
    }
    void probeChoosesTheText()
    {
        QFETCH(bool, available);
        monitor->setAvailable(available);
        server->on(QStringLiteral("getEvents"), TestResponse::dropConnection());
        Options o;
        o.vars = form(QStringLiteral("getEvents"));
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(r.failures, 1);
        QCOMPARE(r.connected, available);
        const QString text1 = AppConfig::sys(msgkey::sys::Text1);
        const QString text11 = AppConfig::sys(msgkey::sys::Text11);
        QVERIFY(!text1.isEmpty() && !text11.isEmpty() && text1 != text11);
        QCOMPARE(r.shownText, available ? text11 : text1);
    }

    void noConnectionTextKeepsTheLanguageOfItsMaking()
    {
        monitor->setAvailable(false);
        monitor->setAutoReport(false);
        server->on(QStringLiteral("getEvents"), TestResponse::cutOffAnswer());
        const QString english = AppConfig::sys(msgkey::sys::Text1);
        Options o;
        o.vars = form(QStringLiteral("getEvents"));
        Record r;
        QPointer<ProbeCommand> c = new ProbeCommand(*injector, o, r);
        c->execute();
        c->executed();
        QTRY_COMPARE(monitor->starts(), 1);
        QObject owner;
        bool switched = false;
        AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &owner,
                                                            [&](const AppConfigEvent&) { switched = true; });
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QTRY_VERIFY(switched);
        QVERIFY(AppConfig::sys(msgkey::sys::Text1) != english);
        monitor->report();
        QTRY_VERIFY(c.isNull());
        QCOMPARE(r.shownText, english);
    }

    void indicatorLife_data()
    {
        QTest::addColumn<bool>("autoClose");
        QTest::addColumn<int>("removeAfterMs");
        QTest::addColumn<int>("upAtResult");
        QTest::addColumn<int>("upAfterResult");
        QTest::newRow("auto close") << true << -1 << 0 << 0;
        QTest::newRow("kept for follow-up work") << false << 150 << 1 << 1;
        // A command that never takes its indicator down must not leave it up for ever.
        QTest::newRow("forgotten by the command") << false << -1 << 1 << 0;
    }
    void indicatorLife()
    {
        QFETCH(bool, autoClose);
        QFETCH(int, removeAfterMs);
        QFETCH(int, upAtResult);
        QFETCH(int, upAfterResult);
        int upAtArrival = -1;
        server->on(QStringLiteral("getAttendance"), [&](const HttpRequest&) {
            upAtArrival = presenter.commandIndicators();
            return TestResponse::ok();
        });
        Options o;
        o.vars = form(QStringLiteral("getAttendance"));
        o.spinner = true;
        o.modal = true;
        o.text = QStringLiteral("Please wait");
        o.autoClose = autoClose;
        o.removeAfterMs = removeAfterMs;
        Record r;
        QPointer<ProbeCommand> c = new ProbeCommand(*injector, o, r);
        c->execute();
        c->executed();
        QCOMPARE(presenter.stack.size(), 1);
        QCOMPARE(presenter.stack.first().text, QStringLiteral("Please wait"));
        QVERIFY(presenter.stack.first().modal);
        QTRY_COMPARE(r.results.size(), 1);
        QCOMPARE(upAtArrival, 1);
        QCOMPARE(r.indicatorsAtResult, upAtResult);
        QTRY_VERIFY(c.isNull());
        if (removeAfterMs > 0)
            QCOMPARE(r.indicatorsAtRemoval, upAfterResult);  // kept up after the reply, until then
        QCOMPARE(presenter.stack.size(), 0);
        QCOMPARE(r.failures, 0);
    }

    void removalTakesOnlyWhatIsItsOwn_data()
    {
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<bool>("connectionLost");
        // A command that showed nothing removes nothing when it fails, so the indicator of
        // another command that is still waiting stays up.
        QTest::newRow("command without indicator, handler raises") << false << false;
        QTest::newRow("command without indicator, connection lost") << false << true;
        // A command with one removes its own, even when it is removed twice (reply, then the
        // failure of the reply handler), and leaves the indicator on top of it.
        QTest::newRow("command with indicator") << true << false;
    }
    void removalTakesOnlyWhatIsItsOwn()
    {
        QFETCH(bool, spinner);
        QFETCH(bool, connectionLost);
        server->on(QStringLiteral("deleteNews"), [&](const HttpRequest&) {
            presenter.pushForeign();
            return connectionLost ? TestResponse::cutOffAnswer() : TestResponse::ok();
        });
        Options o;
        o.vars = form(QStringLiteral("deleteNews"));
        o.spinner = spinner;
        o.throwInResult = true;
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(r.failures, 1);
        QCOMPARE(presenter.commandIndicators(), 0);
        QCOMPARE(presenter.stack.size(), 1);
        QVERIFY(presenter.hasForeign());
    }

    void withoutSpinnerNothingIsShown()
    {
        server->on(QStringLiteral("getInbox"), TestResponse::ok());
        Options o;
        o.vars = form(QStringLiteral("getInbox"));
        o.modal = true;
        o.text = QStringLiteral("ignored");
        o.autoClose = false;
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(presenter.shows, 0);
        QCOMPARE(presenter.removeCalls, 0);
    }

    void securityErrorsAreNotIgnored()
    {
        // TLS against a plain HTTP port: the handshake fails and must not be waved through.
        QString base = server->baseUrl();
        base.replace(QStringLiteral("http://"), QStringLiteral("https://"));
        useServerBase(base);
        Options o;
        o.vars = form(QStringLiteral("login"));
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(r.results.size(), 0);
        QCOMPARE(r.failures, 1);
        QVERIFY2(r.message.startsWith(QStringLiteral("login Security Error: ")), qPrintable(r.message));
    }

    void failureLogHoldsNoReplyBody_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("logged");
        const QByteArray email = "grace@centre.test";
        QTest::newRow("not json") << TestResponse::raw("<html>" + QByteArray(5000, 'x') + email + "</html>", 200, "text/html")
                                  << 200 << "login Result: reply is not JSON";
        QTest::newRow("no talvenor") << TestResponse::raw(R"({"user":")" + email + R"("})", 200, "application/json") << 200
                                     << "login Result: reply has no root member talvenor";
        QTest::newRow("http error") << TestResponse::raw("no account " + email, 500) << 500 << "login IO Error: ";
    }
    void failureLogHoldsNoReplyBody()
    {
        QFETCH(TestResponse, response);
        QFETCH(int, status);
        QFETCH(QString, logged);
        server->on(QStringLiteral("login"), response);
        Options o;
        o.vars = form(QStringLiteral("login"));
        o.vars.set(QStringLiteral("username"), QStringLiteral("teacher7"))
            .set(QStringLiteral("password"), QStringLiteral("pw-9a8b7c"));
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(r.failures, 1);
        const QString text = logText();
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        const QString& line = lines.last();
        QVERIFY2(line.contains(logged), qPrintable(line));
        // The action, the status and the length of the reply.
        QVERIFY2(line.endsWith(QStringLiteral("(status %1, %2 bytes)").arg(status).arg(response.body.size())), qPrintable(line));
        QVERIFY(line.size() < 400);
        for (const QString& secret :
             {QStringLiteral("grace@centre.test"), QStringLiteral("pw-9a8b7c"), QStringLiteral("teacher7")}) {
            QVERIFY2(!text.contains(secret), qPrintable(secret));
            QVERIFY2(!r.message.contains(secret), qPrintable(r.message));
        }
    }

    // Whatever the server does, the request ends once and takes its indicator down, and only
    // its own: the indicator of another command still waiting stays up.
    void everyRequestEndsOnce_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<int>("attempts");  // with the retry flag; 0: not counted
        QTest::newRow("success") << TestResponse::ok() << true << 1;
        QTest::newRow("refusal") << TestResponse::failure(QStringLiteral("not allowed")) << false << 1;
        // Qt's client sends a dropped request once more by itself: not counted here.
        QTest::newRow("transport failure") << TestResponse::dropConnection() << false << 0;
        QTest::newRow("malformed: not json") << TestResponse::notJson() << false << 1;
        QTest::newRow("malformed: no talvenor") << TestResponse::raw(R"({"result":1})", 200, "application/json") << false << 1;
        QTest::newRow("silent server") << TestResponse::silence() << false << 4;
    }
    void everyRequestEndsOnce()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, completes);
        QFETCH(int, attempts);
        IdleLimitForTest idle(500);
        server->on(QStringLiteral("getInbox"), response);
        presenter.pushForeign();
        EndsOnce<ProbeEvent> ends(*bus, {ProbeEvent::COMPLETE}, {ProbeEvent::FAILED});
        ends.indicators(presenter);
        const Options o = connecting(QStringLiteral("getInbox"), true);
        Record r;
        start(o, r);
        QCOMPARE(presenter.commandIndicators(), 1);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.completed(), completes);
        QVERIFY(presenter.hasForeign());
        if (attempts > 0)
            QCOMPARE(server->requests(QStringLiteral("getInbox")).size(), attempts);
    }

    // The reply's bytes are read on a worker: while every reader is busy the command has its
    // reply and waits, alive, its indicator down; then it ends once, as the reply says.
    void aReplyIsReadOffTheCommandsThread_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("throwInResult");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<int>("results");
        QTest::newRow("success") << QByteArray(R"({"talvenor":{"result":1,"list":[1,2]}})") << false << true << 1;
        QTest::newRow("refusal") << QByteArray(R"({"talvenor":{"result":0}})") << false << false << 1;
        QTest::newRow("wrong shape: no talvenor") << QByteArray(R"({"result":1})") << false << false << 0;
        QTest::newRow("wrong shape: not json") << QByteArray("<html>") << false << false << 0;
        QTest::newRow("handler raises") << QByteArray(R"({"talvenor":{"result":1}})") << true << false << 1;
    }
    void aReplyIsReadOffTheCommandsThread()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, throwInResult);
        QFETCH(bool, completes);
        QFETCH(int, results);
        server->on(QStringLiteral("getInbox"), TestResponse::raw(body, 200, "application/json"));
        EndsOnce<ProbeEvent> ends(*bus, {ProbeEvent::COMPLETE}, {ProbeEvent::FAILED});
        ends.indicators(presenter);
        Options o = connecting(QStringLiteral("getInbox"), true);
        o.throwInResult = throwInResult;
        Record r;
        ReadersHeld held;
        QPointer<ProbeCommand> c = start(o, r);
        QTRY_VERIFY(readInFlight(c));
        QCOMPARE(r.results.size(), 0);
        QCOMPARE(r.failures, 0);
        QCOMPARE(presenter.commandIndicators(), 0);
        held.release();
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.completed(), completes);
        QCOMPARE(r.results.size(), results);
        QCOMPARE(server->requests(QStringLiteral("getInbox")).size(), 1);  // a reply that came is not sent again
        QTRY_VERIFY(c.isNull());
    }

    // A command's reply reader runs off its thread on the talvenor object, and onAPIResult
    // finds its result; a reader that raises fails the command once, as a handler that raises.
    void aReplyReaderRunsOffThreadBeforeTheHandler_data()
    {
        QTest::addColumn<bool>("raises");
        QTest::newRow("reads") << false;
        QTest::newRow("raises") << true;
    }
    void aReplyReaderRunsOffThreadBeforeTheHandler()
    {
        QFETCH(bool, raises);
        server->on(QStringLiteral("getInbox"), TestResponse::ok({{QStringLiteral("list"), QJsonArray{1, 2, 3}}}));
        EndsOnce<ProbeEvent> ends(*bus, {ProbeEvent::COMPLETE}, {ProbeEvent::FAILED});
        Options o = connecting(QStringLiteral("getInbox"), true);
        o.reads = true;
        o.readerThrows = raises;
        Record r;
        QPointer<ProbeCommand> c = start(o, r);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.completed(), !raises);
        if (raises) {
            QCOMPARE(r.results.size(), 0);
            QCOMPARE(r.failures, 1);
            QVERIFY2(r.message.contains(QStringLiteral("reply reader raised")), qPrintable(r.message));
        } else {
            QCOMPARE(r.read.size(), 1);
            QCOMPARE(r.read.first().toList(), (QVariantList{3, true}));
        }
        QCOMPARE(server->requests(QStringLiteral("getInbox")).size(), 1);  // a reply that came is not sent again
        QTRY_VERIFY(c.isNull());
    }

    // Quitting (or dropping a command) while its reply is read: the read's result reaches no
    // one, nothing ends, nothing is left up.
    void aCommandGoneWhileItsReplyIsReadHearsNothing()
    {
        server->on(QStringLiteral("getInbox"), TestResponse::ok({{QStringLiteral("list"), QJsonArray{1, 2}}}));
        int endings = 0;
        QObject listener;
        for (const QString& t : {ProbeEvent::COMPLETE, ProbeEvent::FAILED})
            bus->listen<ProbeEvent>(t, &listener, [&](const ProbeEvent&) { ++endings; });
        Options o = connecting(QStringLiteral("getInbox"), false);
        o.autoClose = false;
        Record r;
        const int liveBefore = Command::liveCount();
        {
            ReadersHeld held;
            QPointer<ProbeCommand> c = start(o, r);
            QTRY_VERIFY(readInFlight(c));
            QCOMPARE(presenter.commandIndicators(), 1);
            delete c.data();
            QCOMPARE(presenter.commandIndicators(), 0);
        }
        QVERIFY(CustomCommand::replyReaders().waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(r.results.size(), 0);
        QCOMPARE(r.failures, 0);
        QCOMPARE(endings, 0);
        QCOMPARE(Command::liveCount(), liveBefore);
    }

    // Replies are handled in the order they arrived, however long each one's read takes: a
    // small reply read first waits for a large one that came before it (its handler may store
    // what the earlier one's would overwrite by an older view of the server). A command gone
    // while its reply is read holds the later ones up no longer.
    void repliesAreHandledInTheOrderTheyArrived_data()
    {
        QTest::addColumn<bool>("firstGoes");
        QTest::newRow("both handled") << false;
        QTest::newRow("the first one gone") << true;
    }
    void repliesAreHandledInTheOrderTheyArrived()
    {
        QFETCH(bool, firstGoes);
        server->on(QStringLiteral("getInbox"), TestResponse::ok({{QStringLiteral("list"), QJsonArray{1, 2}}}));
        auto handled = std::make_shared<QStringList>();
        auto gate = std::make_shared<QSemaphore>();
        // The first reader is let go whatever becomes of the test: the pool waits for it.
        const auto open = qScopeGuard([gate] { gate->release(); });
        Options slow = connecting(QStringLiteral("getInbox"), false);
        slow.reads = true;
        slow.readGate = gate;
        slow.handled = handled;
        slow.name = QStringLiteral("first");
        Options quick = connecting(QStringLiteral("getInbox"), false);
        quick.reads = true;
        quick.handled = handled;
        quick.name = QStringLiteral("second");
        quick.readsDone = std::make_shared<QAtomicInt>(0);
        Record r1, r2;
        QPointer<ProbeCommand> first = start(slow, r1);
        QTRY_VERIFY(readInFlight(first));
        QPointer<ProbeCommand> second = start(quick, r2);
        QTRY_COMPARE(quick.readsDone->loadAcquire(), 1);
        QTRY_VERIFY(!readInFlight(second));  // read, the read's end heard, and waiting for its turn
        QCOMPARE(*handled, QStringList());
        if (firstGoes) {
            delete first.data();
            QTRY_VERIFY(second.isNull());
            QCOMPARE(*handled, QStringList{QStringLiteral("second")});
            return;
        }
        gate->release();
        QTRY_VERIFY(first.isNull() && second.isNull());
        QCOMPARE(*handled, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(r1.read.size(), 1);
        QCOMPARE(r2.read.size(), 1);
    }

    void silentServerGivesUp_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addColumn<int>("attempts");
        QTest::newRow("no retry") << false << 1;
        QTest::newRow("retry") << true << 4;
    }
    void silentServerGivesUp()
    {
        QFETCH(bool, retry);
        QFETCH(int, attempts);
        IdleLimitForTest idle(300);
        monitor->setAvailable(false);
        server->on(QStringLiteral("getInbox"), TestResponse::silence());
        const Options o = connecting(QStringLiteral("getInbox"), retry);
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(server->requests(QStringLiteral("getInbox")).size(), attempts);
        QCOMPARE(r.failures, 1);
        QVERIFY2(r.message.startsWith(QStringLiteral("getInbox IO Error: no bytes moved for 300 ms")), qPrintable(r.message));
        QCOMPARE(r.shownText, AppConfig::sys(msgkey::sys::Text1));
        QCOMPARE(presenter.stack.size(), 0);
        QVERIFY(logText().contains(QStringLiteral("getInbox IO Error: no bytes moved for 300 ms")));
    }

    // The idle limit counts from the last byte, not from the start: a long answer that keeps
    // coming is waited for.
    void replyThatKeepsMovingIsNotCut()
    {
        IdleLimitForTest idle(1000);
        QJsonArray list;
        for (int i = 0; i < 300; ++i)
            list.append(i);
        server->on(QStringLiteral("getNewsList"), TestResponse::ok({{QStringLiteral("list"), list}}).trickled(16, 150));
        Options o;
        o.vars = form(QStringLiteral("getNewsList"));
        o.retry = true;
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(r.failures, 0);
        QCOMPARE(r.results.size(), 1);
        QCOMPARE(r.results.first().value(QStringLiteral("list")).toArray(), list);
        QCOMPARE(server->requests(QStringLiteral("getNewsList")).size(), 1);
    }

    void redirectsStayOnTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameServer");
        QTest::newRow("307 to another server") << 307 << false;
        QTest::newRow("308 to another server") << 308 << false;
        QTest::newRow("302 to another server") << 302 << false;
        QTest::newRow("307 on the same server") << 307 << true;
    }
    void redirectsStayOnTheServer()
    {
        QFETCH(int, status);
        QFETCH(bool, sameServer);
        TestServer other;
        QVERIFY(other.start());
        other.on(QStringLiteral("login"), TestResponse::ok());
        const QString moved = (sameServer ? server->baseUrl() : other.baseUrl()) + QStringLiteral("moved.php");
        server->on(QStringLiteral("login"), [&](const HttpRequest& req) {
            return req.path.endsWith(QStringLiteral("moved.php")) ? TestResponse::ok() : TestResponse::redirect(moved, status);
        });
        EndsOnce<ProbeEvent> ends(*bus, {ProbeEvent::COMPLETE}, {ProbeEvent::FAILED});
        Options o;
        o.vars = form(QStringLiteral("login"));
        o.vars.set(QStringLiteral("username"), QStringLiteral("teacher7"))
            .set(QStringLiteral("password"), QStringLiteral("pw-9a8b7c"));
        o.retry = true;
        Record r;
        start(o, r);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        if (sameServer) {
            QVERIFY(ends.completed());
            QCOMPARE(server->requests(QStringLiteral("login")).size(), 2);
            return;
        }
        QVERIFY(ends.failed());
        // The form with the sign-in never reached the other server, and was not sent again.
        QCOMPARE(other.requests().size(), 0);
        QCOMPARE(server->requests(QStringLiteral("login")).size(), 1);
        const QString expected =
            QStringLiteral("login Security Error: redirect to another server refused (status %1").arg(status);
        QVERIFY2(r.message.startsWith(expected), qPrintable(r.message));
        QVERIFY(logText().contains(expected));
        QVERIFY(!logText().contains(QString::number(other.port())));
    }

    // A server that keeps redirecting to itself: followed a few times, then one failure, and
    // the sign-in form is not posted again by the retry.
    void redirectLoopEndsWithoutRetry()
    {
        const QString moved = server->baseUrl() + QStringLiteral("moved.php");
        server->on(QStringLiteral("login"), TestResponse::redirect(moved, 307));
        Options o;
        o.vars = form(QStringLiteral("login"));
        o.vars.set(QStringLiteral("username"), QStringLiteral("teacher7"))
            .set(QStringLiteral("password"), QStringLiteral("pw-9a8b7c"));
        o.retry = true;
        Record r;
        QVERIFY(run(o, r));
        QCOMPARE(r.failures, 1);
        QVERIFY2(r.message.startsWith(QStringLiteral("login IO Error: too many redirects (status 307")), qPrintable(r.message));
        const QList<HttpRequest> seen = server->requests(QStringLiteral("login"));
        QCOMPARE(seen.size(), 6);  // the first post and five redirects
        QCOMPARE(seen.first().path, QLatin1Char('/') + TestServer::ENDPOINT_PATH);
        for (qsizetype i = 1; i < seen.size(); ++i) {
            QCOMPARE(seen[i].path, QStringLiteral("/moved.php"));
            QCOMPARE(seen[i].field(QStringLiteral("password")), QStringLiteral("pw-9a8b7c"));
        }
    }

    void realMonitorProbesTheEndpoint()
    {
        InternetConnManager::setUrlMonitor(nullptr);  // the real one, for AppConfig::requestURL()
        UrlMonitor& real = InternetConnManager::urlMonitor();
        QVERIFY(qobject_cast<HttpUrlMonitor*>(&real));
        QCOMPARE(static_cast<HttpUrlMonitor&>(real).url(), QUrl(server->endpoint()));
        // Two users starting before the report share it.
        QSignalSpy spy(&real, &UrlMonitor::status);
        real.start();
        real.start();
        QVERIFY(spy.wait(5000));
        // One probe served both: the server saw one, and once what was queued behind its
        // answer has run there is still one report.
        const auto probes = [&] {
            const auto& all = server->requests();
            return std::count_if(all.begin(), all.end(), [](const HttpRequest& q) { return q.method == "HEAD"; });
        };
        QCOMPARE(probes(), 1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(probes(), 1);
        real.stop();
        QVERIFY(real.available());
        QCOMPARE(server->requests().last().method, QByteArray("HEAD"));
        // Any HTTP answer means reachable; no answer means not.
        server->on(QStringLiteral("x"), TestResponse::ok());
        server->stop();
        real.start();
        QVERIFY(spy.wait(5000));
        real.stop();
        QVERIFY(!real.available());
        InternetConnManager::setUrlMonitor(nullptr);
    }
};

LINTRA_TEST_MAIN(TestCustomCommand)
#include "TestCustomCommand.moc"
