// Fault injection of the attendance core: a driver starts the app's attendance core (the
// model, the store, the sync driver and its commands; no screens) as a child process against
// the test server, lets it make changes and sync them, and kills it with SIGKILL at random
// moments, many times; then a last run sends what is left. The server stores some batches and
// then drops the connection before it answers. At the end every change is stored once on the
// server (by its reference code), every local log is synced under the server's id, the cache
// passes PRAGMA integrity_check, and no change reached the server more often than the cores
// put it in a batch: each core notes the codes of every batch it starts, so a batch the HTTP
// stack sent again by itself shows as one arrival too many.
//
//     attendance_faults [--kills N] [--seed S]       the driver (ctest runs it)
//     attendance_faults --core [--finish]            the core, started by the driver

#include "attendance/AttendanceEvent.h"
#include "attendance/AttendanceModel.h"
#include "attendance/AttendanceSync.h"
#include "attendance/AttendanceWiring.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/net/NetworkAccess.h"
#include "core/util/Paths.h"
#include "framework/AppContext.h"
#include "inbox/InboxModel.h"
#include "support/FaultRuns.h"
#include "support/Sandbox.h"
#include "support/LoopbackServer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int CHILDREN = 8;
constexpr int CLASS = 12;

using faultruns::runUntil;
using faultruns::say;

// ---- the core (child process)

int runCore(bool finish)
{
    Paths::setApplicationFolder(qEnvironmentVariable("LINTRA_FAULTS_APP"));
    if (!AppConfig::loadNow())
        return 3;
    bool open = false;
    QObject ctx;
    DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx,
                                                          [&](const DatabaseEvent&) { open = true; });
    DBConnection::connect();
    if (!runUntil([&] { return open; }, 20000))
        return 4;

    AppContext context;
    Injector& in = context.injector();
    in.singleton<TeacherModel>();
    in.singleton<ClassModel>();
    in.singleton<InboxModel>();
    AttendanceWiring::map(context.commands(), in);
    in.get<ClassModel>().init(QJsonArray{QJsonObject{{QStringLiteral("id"), CLASS},
                                                     {QStringLiteral("name"), QStringLiteral("Class")},
                                                     {QStringLiteral("iconPath"), QString()}}});
    in.get<TeacherModel>().init(QJsonObject{{QStringLiteral("id"), 501}, {QStringLiteral("name"), QStringLiteral("Grace")}}, {},
                                {});
    AttendanceModel& model = in.get<AttendanceModel>();
    // The codes of each batch, noted before it goes out (a kill in between only leaves a
    // noted batch that never arrived).
    QFile sent(qEnvironmentVariable("LINTRA_FAULTS_SENT"));
    if (!sent.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return 8;
    context.bus().listen<AttendanceEvent>(AttendanceEvent::SAVE_ATTENDANCE_LOGS, &ctx, [&](const AttendanceEvent&) {
        QByteArray lines;
        for (const AttendanceLog& log : model.processes.value_or(AttendanceLogList()))
            lines += log.referenceCode.toUtf8() + '\n';
        sent.write(lines);
    });
    AttendanceSync sync(in);
    sync.start();

    if (finish) {
        // Refresh until nothing is pending any more.
        for (int round = 0; round < 100; ++round) {
            if (!runUntil([&] { return !sync.busy(); }, 20000))
                return 5;
            std::optional<int> left;
            model.store().pendingCount(&ctx, [&](std::optional<int> n) { left = n.value_or(-1); });
            if (!runUntil([&] { return left.has_value(); }, 20000))
                return 6;
            if (*left == 0) {
                // Quit as the app does, with a request possibly still out.
                context.shutdown();
                NetworkAccess::release();
                DBConnection::conn().close();
                return 0;
            }
            sync.trigger(AttendanceSync::Trigger::Manual);
        }
        return 7;
    }

    // Changes and triggers until killed.
    QRandomGenerator random{quint32(QCoreApplication::applicationPid())};
    const QStringList actions{AttendanceLog::MODE, AttendanceLog::TEMP_CHECK, AttendanceLog::VISUAL_CHECK,
                              AttendanceLog::REMARKS};
    QTimer edits;
    int tick = 0;
    QObject::connect(&edits, &QTimer::timeout, [&] {
        auto record = std::make_shared<Attendance>();
        record->childId = 1 + int(random.bounded(CHILDREN));
        record->mode = int(random.bounded(3));
        record->tempCheck = QStringLiteral("36.%1").arg(random.bounded(10));
        record->remarks = QStringLiteral("note %1").arg(tick);
        context.bus().dispatch(AttendanceEvent(AttendanceEvent::SAVE_LOCAL_ATTENDANCE_LOG, record,
                                               {{QStringLiteral("action"), actions.at(int(random.bounded(actions.size())))}}));
        if (++tick % 3 == 0)
            sync.trigger(random.bounded(2) ? AttendanceSync::Trigger::Manual : AttendanceSync::Trigger::ListOpen);
    });
    edits.start(4);
    return QCoreApplication::exec();
}

// ---- the driver

struct ServerBook {
    QHash<QString, int> ids;           // reference code -> the server's id, stored once
    QHash<QString, QJsonObject> logs;  // reference code -> the stored log
    QHash<QString, int> arrivals;      // reference code -> how often it came, repeats included
    int received = 0;                  // logs received, repeats included
    int batches = 0;
    int refusals = 0;
    int drops = 0;  // batches stored, then the connection dropped
    int nextId = 1;
};

void serve(TestServer& server, ServerBook& book, QRandomGenerator& random)
{
    server.on(QStringLiteral("saveLogItems"), [&book, &random](const HttpRequest& r) {
        ++book.batches;
        const QJsonArray sent = QJsonDocument::fromJson(r.field(QStringLiteral("logItems")).toUtf8()).array();
        for (const QJsonValue& v : sent)  // a refused batch came all the same
            ++book.arrivals[v.toObject().value(QStringLiteral("referenceCode")).toString()];
        const quint32 roll = random.bounded(100);
        if (roll < 10) {
            ++book.refusals;
            return TestResponse::failure(QStringLiteral("Busy"));
        }
        QJsonArray items;
        for (const QJsonValue& v : sent) {
            QJsonObject log = v.toObject();
            const QString ref = log.value(QStringLiteral("referenceCode")).toString();
            ++book.received;
            if (ref.isEmpty())
                continue;
            if (!book.ids.contains(ref)) {  // a code already stored is answered with its first id
                book.ids.insert(ref, book.nextId++);
                book.logs.insert(ref, log);
            }
            log.insert(QStringLiteral("logid"), book.ids.value(ref));
            log.insert(QStringLiteral("status"), log.value(QStringLiteral("remark")));
            items.append(log);
        }
        if (roll < 20) {
            ++book.drops;  // stored, and the answer lost
            return TestResponse::dropConnection();
        }
        TestResponse answer = TestResponse::ok({{QStringLiteral("items"), items}});
        if (roll < 50)
            answer.delayed(int(random.bounded(20, 200)));
        return answer;
    });
    // The day as the server holds it: the changes it stored come back with their codes.
    server.on(QStringLiteral("getAttendances"), [&book](const HttpRequest&) {
        const QString today = AttendanceDay::key(QDate::currentDate());
        QJsonArray list;
        for (int child = 1; child <= CHILDREN; ++child)
            list.append(QJsonObject{{QStringLiteral("childId"), child},
                                    {QStringLiteral("childName"), QStringLiteral("Child %1").arg(child)},
                                    {QStringLiteral("attendance"), -1},
                                    {QStringLiteral("classIds"), QStringLiteral("|%1|").arg(CLASS)}});
        QJsonArray logs;
        for (auto it = book.logs.constBegin(); it != book.logs.constEnd(); ++it) {
            if (it->value(QStringLiteral("date")).toString() != today)
                continue;
            QJsonObject log = *it;
            log.insert(QStringLiteral("logid"), book.ids.value(it.key()));
            log.insert(QStringLiteral("status"), log.value(QStringLiteral("remark")));
            logs.append(log);
        }
        return TestResponse::ok(
            {{QStringLiteral("attendanceList"), list}, {QStringLiteral("logs"), logs}, {QStringLiteral("date"), today}});
    });
}

int runDriver(int kills, quint32 seed)
{
    QRandomGenerator random(seed);
    say(QStringLiteral("attendance faults: %1 kills, seed %2").arg(kills).arg(seed));
    Sandbox box;
    TestServer server;
    if (!server.start())
        return 10;
    const QString app = box.makeApplicationFolder(server.baseUrl());
    ServerBook book;
    serve(server, book, random);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LINTRA_FAULTS_APP"), app);
    const QString sentFile = box.path(QStringLiteral("sent-codes.txt"));
    env.insert(QStringLiteral("LINTRA_FAULTS_SENT"), sentFile);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString self = QCoreApplication::applicationFilePath();
    int killed = 0;
    for (int i = 0; i < kills; ++i) {
        QProcess core;
        core.setProcessEnvironment(env);
        core.setStandardOutputFile(QProcess::nullDevice());
        core.setStandardErrorFile(QProcess::nullDevice());
        core.start(self, {QStringLiteral("--core")});
        if (!core.waitForStarted(10000))
            return 11;
        const int at = int(random.bounded(30, 700));
        runUntil([&] { return core.state() == QProcess::NotRunning; }, at);
        if (core.state() != QProcess::NotRunning) {
            core.kill();  // SIGKILL
            ++killed;
        }
        core.waitForFinished(10000);
    }

    QProcess last;
    last.setProcessEnvironment(env);
    last.setStandardOutputFile(QProcess::nullDevice());
    last.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    last.start(self, {QStringLiteral("--core"), QStringLiteral("--finish")});
    if (!last.waitForStarted(10000) || !runUntil([&] { return last.state() == QProcess::NotRunning; }, 120000)) {
        say(QStringLiteral("the last run did not end"));
        last.kill();
        last.waitForFinished(5000);
        return 12;
    }
    if (last.exitStatus() != QProcess::NormalExit || last.exitCode() != 0) {
        say(QStringLiteral("the last run failed with %1").arg(last.exitCode()));
        return 13;
    }

    // What the device holds now.
    int failures = 0;
    const auto check = [&failures](bool ok, const QString& what) {
        if (!ok) {
            ++failures;
            say(QStringLiteral("FAIL: ") + what);
        }
    };
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("faults"));
    db.setDatabaseName(DBConnection::filePath());
    check(db.open(), QStringLiteral("the cache opens"));
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA integrity_check"));
    check(q.next() && q.value(0).toString() == QLatin1String("ok"), QStringLiteral("PRAGMA integrity_check says ok"));
    QHash<QString, int> local;
    int rowsHeld = 0;
    int pending = 0;
    q.exec(QStringLiteral("SELECT referenceCode, attlog_id, status FROM attendance_log"));
    while (q.next()) {
        ++rowsHeld;
        if (q.value(2).toInt() != 1 || q.value(1).toInt() <= 0)
            ++pending;
        const QString ref = q.value(0).toString();
        check(!local.contains(ref), QStringLiteral("one local row for ") + ref);
        local.insert(ref, q.value(1).toInt());
    }
    check(pending == 0, QStringLiteral("%1 log(s) still pending").arg(pending));
    check(rowsHeld > 0, QStringLiteral("changes were made"));
    check(local.size() == book.ids.size(),
          QStringLiteral("%1 local logs, %2 on the server").arg(local.size()).arg(book.ids.size()));
    for (auto it = local.constBegin(); it != local.constEnd(); ++it)
        check(book.ids.value(it.key(), -1) == it.value(), QStringLiteral("the server holds %1 under the local id").arg(it.key()));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("faults"));

    // Each change reached the server at most as often as a core put it in a batch.
    QHash<QString, int> posted;
    QFile sent(sentFile);
    check(sent.open(QIODevice::ReadOnly), QStringLiteral("the cores noted their batches"));
    for (const QByteArray& line : sent.readAll().split('\n'))
        if (!line.isEmpty())
            ++posted[QString::fromUtf8(line)];
    int doubled = 0;
    for (auto it = book.arrivals.constBegin(); it != book.arrivals.constEnd(); ++it) {
        if (it.value() > posted.value(it.key())) {
            ++doubled;
            if (doubled <= 5)
                say(QStringLiteral("FAIL: %1 reached the server %2 times, put in %3 batch(es)")
                        .arg(it.key())
                        .arg(it.value())
                        .arg(posted.value(it.key())));
        }
    }
    check(doubled == 0, QStringLiteral("%1 change(s) sent again by the transport").arg(doubled));
    check(book.drops > 0, QStringLiteral("the server dropped a stored batch"));

    say(QStringLiteral("attendance faults: %1 runs killed, %2 changes stored once on the server, %3 logs received "
                       "(%4 sent again after a kill or a lost answer), %5 batches (%6 refused, %7 stored and dropped)")
            .arg(killed)
            .arg(book.ids.size())
            .arg(book.received)
            .arg(book.received - book.ids.size())
            .arg(book.batches)
            .arg(book.refusals)
            .arg(book.drops));
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const faultruns::Args args = faultruns::args(30);
    if (args.core)
        return runCore(args.finish);
    return runDriver(args.kills, args.seed);
}
