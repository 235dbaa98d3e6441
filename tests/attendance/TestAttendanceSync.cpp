#include "attendance/AttendanceSync.h"
#include "core/config/MessageKeys.h"
#include "attendance/AttendanceTestSupport.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

using namespace attendancetest;

// The sync driver of the main screen: writing changes, the four triggers, one batch at a
// time, and deleting logs. Runs in two time zones (see tests/CMakeLists.txt).
class TestAttendanceSync : public QObject {
    Q_OBJECT
    std::unique_ptr<AttendanceWiringForTest> w;
    std::unique_ptr<AttendanceSync> sync;

    // A change of child 3 as an editing screen raises it; waits until it is stored.
    AttendanceLog change(const QString& action, int mode = AttendanceModeType::PRESENT, int child = 3)
    {
        auto record = std::make_shared<Attendance>();
        record->childId = child;
        record->mode = mode;
        record->tempCheck = QStringLiteral("36.8");
        EndsOnce<AttendanceEvent> ends(w->bus(), {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE},
                                       {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_FAILED});
        w->bus().dispatch(
            AttendanceEvent(AttendanceEvent::SAVE_LOCAL_ATTENDANCE_LOG, record, {{QStringLiteral("action"), action}}));
        if (!ends.wait() || !ends.ending().logItem)
            return {};
        return *ends.ending().logItem;
    }
    // Waits until the driver has nothing on its way.
    bool settled()
    {
        return QTest::qWaitFor([&] { return !sync->busy() && Command::liveCount() == 0; }, 15000);
    }
    int batches() const { return int(w->server.requests(QStringLiteral("saveLogItems")).size()); }
    int reloads() const { return int(w->server.requests(QStringLiteral("getAttendances")).size()); }

private slots:
    void init()
    {
        Clock::setNow(QDateTime(QDate(2026, 3, 8), QTime(12, 59, 30)));
        w = std::make_unique<AttendanceWiringForTest>();
        QVERIFY(w->start());
        w->server.on(QStringLiteral("saveLogItems"), acceptAll());
        w->server.on(
            QStringLiteral("getAttendances"),
            TestResponse::ok({{QStringLiteral("attendanceList"), QJsonArray{record(3, 1)}}, {QStringLiteral("date"), today()}}));
        sync = std::make_unique<AttendanceSync>(w->injector());
    }
    void cleanup()
    {
        sync.reset();
        w.reset();
    }

    // A change is stored at once with the moment's stamps and a code that names no hardware.
    void aChangeIsStampedFromTheClock()
    {
        w->model().currentSelectedDate = QDate(2026, 3, 1);  // the list shows another day
        const AttendanceLog log = change(AttendanceLog::MODE);
        QVERIFY(log.id > 0);
        QCOMPARE(log.date, QStringLiteral("08 March 2026"));
        QCOMPARE(log.time, QStringLiteral("12:59"));
        QCOMPARE(log.datetime, QStringLiteral("2026-03-08 12:59:30"));
        QCOMPARE(log.session, 1);
        QCOMPARE(log.teacherId, TEACHER);
        const QStringList parts = log.referenceCode.split(QLatin1Char('_'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], ReferenceCode::installId());
        QCOMPARE(parts[1], ReferenceCode::PLACEHOLDER);
        QCOMPARE(parts[2], QString::number(Clock::now().toMSecsSinceEpoch()));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(parts[3]).hasMatch());
        QCOMPARE(batches(), 0);  // nothing goes out until a trigger
        // (Past this, the clock has gone beyond the idle stretch, so the idle send may start.)
        Clock::advance(30000);
        QCOMPARE(change(AttendanceLog::TEMP_CHECK).session, 2);
    }

    // The log file holds counts, never a child's data or a reference code.
    void theLogHoldsCounts()
    {
        w->server.queue(QStringLiteral("saveLogItems"), TestResponse::failure(QStringLiteral("Busy")));
        auto record = std::make_shared<Attendance>();
        record->childId = 3;
        record->remarks = QStringLiteral("Allergic to peanuts (Ann Lee)");
        classtest::Heard<AttendanceEvent> stored(w->bus(), {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE});
        w->bus().dispatch(AttendanceEvent(AttendanceEvent::SAVE_LOCAL_ATTENDANCE_LOG, record,
                                          {{QStringLiteral("action"), AttendanceLog::REMARKS}}));
        QVERIFY(stored.waitForCount(1));
        const QString ref = stored.events[0].logItem->referenceCode;
        sync->trigger(AttendanceSync::Trigger::Manual);  // refused
        QVERIFY(settled());
        sync->trigger(AttendanceSync::Trigger::Manual);  // accepted, then the list again
        QVERIFY(settled());
        QCOMPARE(count(QStringLiteral("status = 1")), 1);
        QFile file(LogManager::logFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("1 pending log"));
        QVERIFY(!text.contains("peanuts"));
        QVERIFY(!text.contains(ref.toUtf8()));
        QVERIFY(!text.contains(ReferenceCode::installId().toUtf8()));
    }

    void theTriggers_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("hasBgProcess");
        QTest::addColumn<int>("batches");
        QTest::addColumn<int>("reloads");
        using T = AttendanceSync::Trigger;
        for (auto [kind, name] : {std::pair{T::Start, "start"}, std::pair{T::ListOpen, "list open"},
                                  std::pair{T::Manual, "refresh"}, std::pair{T::Idle, "idle"}}) {
            const bool reloadsWhenFlagged = kind == T::ListOpen || kind == T::Idle || kind == T::Manual;
            QTest::newRow(qPrintable(QStringLiteral("%1, pending").arg(QLatin1String(name))))
                << int(kind) << true << true << 1 << 1;
            QTest::newRow(qPrintable(QStringLiteral("%1, nothing").arg(QLatin1String(name))))
                << int(kind) << false << false << 0 << (kind == T::Manual ? 1 : 0);
            QTest::newRow(qPrintable(QStringLiteral("%1, nothing but flagged").arg(QLatin1String(name))))
                << int(kind) << false << true << 0 << (reloadsWhenFlagged ? 1 : 0);
        }
    }
    void theTriggers()
    {
        QFETCH(int, trigger);
        QFETCH(bool, pending);
        QFETCH(bool, hasBgProcess);
        QFETCH(int, batches);
        QFETCH(int, reloads);
        if (pending)
            change(AttendanceLog::MODE);
        w->model().hasBgProcess = hasBgProcess;
        const auto kind = AttendanceSync::Trigger(trigger);
        if (kind == AttendanceSync::Trigger::Start)
            sync->start();
        else
            sync->trigger(kind);
        QVERIFY(settled());
        QCOMPARE(this->batches(), batches);
        QCOMPARE(this->reloads(), reloads);
        QCOMPARE(count(QStringLiteral("status = 0")), 0);
        QVERIFY(!w->model().isProcessing);
        QVERIFY(!w->model().processes);
    }

    // The list-open and refresh signals of the screens reach the driver over the bus.
    void screenSignals()
    {
        change(AttendanceLog::MODE);
        w->bus().dispatch(AttendanceEvent(AttendanceEvent::PROCESS_PENDING_LOG_ITEMS));
        QVERIFY(settled());
        QCOMPARE(batches(), 1);
        w->bus().dispatch(AttendanceEvent(AttendanceEvent::PROCESS_PENDING_LOG_ITEMS_MANUALLY));
        QVERIFY(settled());
        QCOMPARE(batches(), 1);
        QCOMPARE(reloads(), 2);
    }

    // About 10 s without input: one sync; the next needs input in between.
    void idleByTheClock()
    {
        change(AttendanceLog::MODE);
        sync->noteInput();
        Clock::advance(AttendanceSync::IDLE_MS - 1);
        sync->checkIdle();
        QVERIFY(settled());
        QCOMPARE(batches(), 0);
        Clock::advance(1);
        sync->checkIdle();
        QVERIFY(settled());
        QCOMPARE(batches(), 1);
        change(AttendanceLog::TEMP_CHECK);
        Clock::advance(15000);  // 25 s in all: still the same stretch
        sync->checkIdle();
        QVERIFY(settled());
        QCOMPARE(batches(), 1);
        QWidget screen;  // a tap anywhere in the app starts the stretch again
        QTest::mouseClick(&screen, Qt::LeftButton);
        Clock::advance(AttendanceSync::IDLE_MS);
        sync->checkIdle();
        QVERIFY(settled());
        QCOMPARE(batches(), 2);
    }

    // Triggers that come while a batch is out wait for it: each log is sent once, and what
    // was written meanwhile goes in the next batch.
    void oneBatchAtATime()
    {
        w->server.on(QStringLiteral("saveLogItems"), acceptAll(8000, 300));
        change(AttendanceLog::MODE);
        change(AttendanceLog::TEMP_CHECK);
        sync->trigger(AttendanceSync::Trigger::Manual);
        QVERIFY(QTest::qWaitFor([&] { return batches() == 1; }, 10000));
        QVERIFY(sync->busy());
        QVERIFY(w->model().isProcessing);
        change(AttendanceLog::REMARKS);
        sync->trigger(AttendanceSync::Trigger::Idle);
        sync->trigger(AttendanceSync::Trigger::ListOpen);
        sync->trigger(AttendanceSync::Trigger::Manual);
        QVERIFY(settled());
        const auto sent = w->server.requests(QStringLiteral("saveLogItems"));
        QCOMPARE(sent.size(), 2);
        QSet<QString> refs;
        int logs = 0;
        for (const HttpRequest& r : sent)
            for (const QJsonValue& v : sentLogs(r)) {
                refs.insert(v[QStringLiteral("referenceCode")].toString());
                ++logs;
            }
        QCOMPARE(logs, 3);
        QCOMPARE(refs.size(), 3);
        QCOMPARE(sentLogs(sent[1]).size(), 1);
        QCOMPARE(count(QStringLiteral("status = 1 AND attlog_id >= 8000")), 3);
        QVERIFY(!w->model().hasBgProcess);
    }

    // The main screen goes (a sign-out) and comes back while its batch is out: the new
    // driver waits for that batch, then sends only what it left pending.
    void aNewDriverWaitsForTheBatchOfTheLastOne()
    {
        w->server.on(QStringLiteral("saveLogItems"), acceptAll(8100, 300));
        change(AttendanceLog::MODE);
        sync->trigger(AttendanceSync::Trigger::Manual);
        QVERIFY(QTest::qWaitFor([&] { return batches() == 1; }, 10000));
        sync.reset();
        sync = std::make_unique<AttendanceSync>(w->injector());
        addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.9"));  // written meanwhile
        sync->start();
        QVERIFY(sync->busy());
        QVERIFY(w->model().isProcessing);
        QVERIFY(settled());
        const auto sent = w->server.requests(QStringLiteral("saveLogItems"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sentLogs(sent[0]).size(), 1);
        QCOMPARE(sentLogs(sent[1]).size(), 1);
        QVERIFY(sentLogs(sent[0])[0][QStringLiteral("referenceCode")] != sentLogs(sent[1])[0][QStringLiteral("referenceCode")]);
        QCOMPARE(count(QStringLiteral("status = 1 AND attlog_id >= 8100")), 2);
        QVERIFY(!w->model().batchInFlight);
    }

    // A failed batch keeps every log pending and the reload state up; the next trigger
    // sends them all again in a fresh batch.
    void aFailedBatchIsSentAgain()
    {
        w->server.queue(QStringLiteral("saveLogItems"), TestResponse::failure(QStringLiteral("Busy")));
        change(AttendanceLog::MODE);
        change(AttendanceLog::REMARKS);
        sync->trigger(AttendanceSync::Trigger::Idle);
        QVERIFY(settled());
        QCOMPARE(count(QStringLiteral("status = 0")), 2);
        QVERIFY(w->model().hasBgProcess);
        QCOMPARE(reloads(), 0);
        sync->trigger(AttendanceSync::Trigger::Idle);
        QVERIFY(settled());
        const auto sent = w->server.requests(QStringLiteral("saveLogItems"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sentLogs(sent[1]).size(), 2);  // afresh, each log once
        QCOMPARE(count(QStringLiteral("status = 0")), 0);
        QCOMPARE(reloads(), 1);
    }

    // A success that confirms only part of the batch leaves the reload state up.
    void reloadStateFollowsThePendingCount()
    {
        w->server.on(QStringLiteral("saveLogItems"), [](const HttpRequest& r) {
            const QJsonArray sent = sentLogs(r);
            return TestResponse::ok(
                {{QStringLiteral("items"), QJsonArray{echo(sent[0].toObject(), 600), echo(sent[1].toObject(), 0)}}});
        });
        change(AttendanceLog::MODE);
        change(AttendanceLog::TEMP_CHECK);
        sync->trigger(AttendanceSync::Trigger::Manual);
        QVERIFY(settled());
        QCOMPARE(count(QStringLiteral("status = 0")), 1);
        QVERIFY(w->model().hasBgProcess);
    }

    void deletingAPendingLogGoesAtOnce()
    {
        addRow(3, today(), -1);
        const AttendanceLog log = change(AttendanceLog::TEMP_CHECK);
        EndsOnce<AttendanceEvent> ends(w->bus(), {AttendanceEvent::DELETE_LOG_DONE}, {AttendanceEvent::DELETE_LOG_FAILED});
        w->bus().dispatch(AttendanceEvent::withLog(AttendanceEvent::PROCESS_DELETE_LOG, log));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), AttendanceEvent::DELETE_LOG_DONE);
        QCOMPARE(count(QStringLiteral("1")), 0);
        QCOMPARE(w->server.requests().size(), 0);
        QVERIFY(!w->model().hasBgProcess);
    }

    // A log on its way is deleted only once its batch has ended: then with its server id.
    void deletingALogInFlightWaitsForItsBatch()
    {
        w->server.on(QStringLiteral("saveLogItems"), [](const HttpRequest& r) {
            const QJsonArray sent = sentLogs(r);
            return TestResponse::ok({{QStringLiteral("items"), QJsonArray{echo(sent[0].toObject(), 4242)}}}).delayed(300);
        });
        w->server.on(QStringLiteral("deleteStatusLog"), TestResponse::ok());
        addRow(3, today(), -1);
        const AttendanceLog log = change(AttendanceLog::REMARKS);
        sync->trigger(AttendanceSync::Trigger::Manual);
        QVERIFY(QTest::qWaitFor([&] { return batches() == 1; }, 10000));
        QVERIFY(sync->busy());
        classtest::Heard<AttendanceEvent> done(w->bus(), {AttendanceEvent::DELETE_LOG_DONE, AttendanceEvent::DELETE_LOG_FAILED});
        w->bus().dispatch(AttendanceEvent::withLog(AttendanceEvent::PROCESS_DELETE_LOG, log));
        QCOMPARE(count(QStringLiteral("1")), 1);
        QVERIFY(done.waitForCount(1));
        QVERIFY(settled());
        QCOMPARE(done.types(), QStringList{AttendanceEvent::DELETE_LOG_DONE});
        const auto asked = w->server.requests(QStringLiteral("deleteStatusLog"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].field(QStringLiteral("logId")), QStringLiteral("4242"));
        QCOMPARE(count(QStringLiteral("1")), 0);
    }

    // A synced log stays until the server has deleted it; a refusal shows its text.
    void deletingASyncedLog_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("own, accepted") << true << true;
        QTest::newRow("own, refused") << true << false;
        QTest::newRow("other's, accepted") << false << true;
        QTest::newRow("other's, refused") << false << false;
    }
    void deletingASyncedLog()
    {
        QFETCH(bool, own);
        QFETCH(bool, accepted);
        const QString action = own ? QStringLiteral("deleteStatusLog") : QStringLiteral("tempDeleteStatusLog");
        w->server.on(action, accepted ? TestResponse::ok() : TestResponse::failure(QStringLiteral("Not yours")));
        addRow(3, today(), 1);
        const int id =
            addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 300, {}, 1, QStringLiteral("2026-03-08 08:00:00"));
        const AttendanceLog log =
            AttendanceLog::fromRow(rows(QStringLiteral("SELECT * FROM attendance_log WHERE id = %1").arg(id))[0]);
        classtest::Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        const QString doneType = own ? AttendanceEvent::DELETE_LOG_DONE : AttendanceEvent::TEMP_DELETE_LOG_DONE;
        const QString failedType = own ? AttendanceEvent::DELETE_LOG_FAILED : AttendanceEvent::TEMP_DELETE_LOG_FAILED;
        EndsOnce<AttendanceEvent> ends(w->bus(), {doneType}, {failedType});
        w->bus().dispatch(
            AttendanceEvent::withLog(own ? AttendanceEvent::PROCESS_DELETE_LOG : AttendanceEvent::PROCESS_TEMP_DELETE_LOG, log));
        QCOMPARE(count(QStringLiteral("attlog_id = 300")), 1);  // not before the answer
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(settled());
        QCOMPARE(w->server.requests(action).size(), 1);
        if (accepted) {
            QCOMPARE(ends.ending().type(), doneType);
            QCOMPARE(count(QStringLiteral("1")), 0);
            QCOMPARE(rows(QStringLiteral("SELECT mode FROM attendance"))[0].value(QStringLiteral("mode")).toInt(), -1);
            QVERIFY(popups.events.isEmpty());
        } else {
            QCOMPARE(ends.ending().type(), failedType);
            QCOMPARE(count(QStringLiteral("attlog_id = 300")), 1);
            QCOMPARE(popups.events.size(), 1);
            QCOMPARE(popups.events[0].text(), QStringLiteral("Not yours"));
        }
    }

    // The teacher sees the deletion at work from the tap until it has ended, whichever way it
    // ends, also while it waits for a batch; leaving the screen takes the indicator along.
    void aDeletionShowsItsIndicatorUntilItEnds_data()
    {
        QTest::addColumn<int>("logid");
        QTest::addColumn<bool>("serverAccepts");
        QTest::addColumn<bool>("behindABatch");
        QTest::addColumn<bool>("leaveMidway");
        QTest::newRow("pending") << 0 << true << false << false;
        QTest::newRow("pending, behind a batch") << 0 << true << true << false;
        QTest::newRow("synced, accepted") << 310 << true << false << false;
        QTest::newRow("synced, refused") << 310 << false << false << false;
        QTest::newRow("synced, screen left midway") << 310 << true << false << true;
    }
    void aDeletionShowsItsIndicatorUntilItEnds()
    {
        QFETCH(int, logid);
        QFETCH(bool, serverAccepts);
        QFETCH(bool, behindABatch);
        QFETCH(bool, leaveMidway);
        w->server.on(QStringLiteral("deleteStatusLog"),
                     (serverAccepts ? TestResponse::ok() : TestResponse::failure(QStringLiteral("No"))).delayed(200));
        w->server.on(QStringLiteral("saveLogItems"), [](const HttpRequest& r) {
            QJsonArray items;
            for (const QJsonValue& v : sentLogs(r))
                items.append(echo(v.toObject(), 0));  // nothing accepted: the log stays pending
            return TestResponse::ok({{QStringLiteral("items"), items}}).delayed(300);
        });
        addRow(3, today(), 1);
        AttendanceLog log;
        if (behindABatch) {
            // The batch carries another change; the one deleted is written while it is out.
            change(AttendanceLog::TEMP_CHECK);
            sync->trigger(AttendanceSync::Trigger::Manual);
            QVERIFY(QTest::qWaitFor([&] { return batches() == 1; }, 10000));
        }
        if (logid > 0) {
            const int id = addLog(3, today(), AttendanceLog::REMARKS, QStringLiteral("x"), logid);
            log = AttendanceLog::fromRow(rows(QStringLiteral("SELECT * FROM attendance_log WHERE id = %1").arg(id))[0]);
        } else if (behindABatch) {
            // Written while the batch is out (without waiting for the batch to end).
            auto record = std::make_shared<Attendance>();
            record->childId = 3;
            classtest::Heard<AttendanceEvent> stored(w->bus(), {AttendanceEvent::PROCESS_ATTENDANCE_LOG_ITEM_DONE});
            w->bus().dispatch(AttendanceEvent(AttendanceEvent::SAVE_LOCAL_ATTENDANCE_LOG, record,
                                              {{QStringLiteral("action"), AttendanceLog::REMARKS}}));
            QVERIFY(stored.waitForCount(1));
            log = *stored.events[0].logItem;
        } else {
            log = change(AttendanceLog::REMARKS);
        }
        QVERIFY(!behindABatch || sync->busy());
        classtest::Heard<AttendanceEvent> ended(w->bus(), {AttendanceEvent::DELETE_LOG_DONE, AttendanceEvent::DELETE_LOG_FAILED});
        w->bus().dispatch(AttendanceEvent::withLog(AttendanceEvent::PROCESS_DELETE_LOG, log));
        QCOMPARE(w->presenter.commandIndicators(), 1);
        QCOMPARE(w->presenter.stack.last().text, AppConfig::sys(msgkey::sys::Text24));
        // Waiting behind a batch does not block the screen; the deletion itself does.
        QCOMPARE(w->presenter.stack.last().modal, !behindABatch);
        if (leaveMidway) {
            sync.reset();
            QCOMPARE(w->presenter.commandIndicators(), 0);
            sync = std::make_unique<AttendanceSync>(w->injector());
        }
        QVERIFY(ended.waitForCount(1));
        QVERIFY(settled());
        QCOMPARE(w->presenter.commandIndicators(), 0);
        QCOMPARE(count(QStringLiteral("id = %1").arg(log.id)), serverAccepts ? 0 : 1);
        if (!leaveMidway)
            QCOMPARE(w->presenter.modals, behindABatch ? (QList<bool>{false, true}) : QList<bool>{true});
    }

    // A trigger that comes while a server deletion is out waits, so the related pending logs
    // of a deleted check-in are never sent.
    void aCheckInDeletionHoldsTheBatch()
    {
        w->server.on(QStringLiteral("deleteStatusLog"), TestResponse::ok().delayed(300));
        addRow(3, today(), 1);
        const int id = addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 301);
        change(AttendanceLog::TEMP_CHECK);
        const AttendanceLog log =
            AttendanceLog::fromRow(rows(QStringLiteral("SELECT * FROM attendance_log WHERE id = %1").arg(id))[0]);
        w->bus().dispatch(AttendanceEvent::withLog(AttendanceEvent::PROCESS_DELETE_LOG, log));
        QVERIFY(sync->busy());
        sync->trigger(AttendanceSync::Trigger::Idle);
        QVERIFY(settled());
        QCOMPARE(batches(), 0);
        QCOMPARE(count(QStringLiteral("1")), 0);
    }

    // The server stores a batch and its answer is lost: the log stays pending here. Deleting
    // it learns its server id from a reload of the day and asks the server, so the next load
    // does not bring it back; when the day does not tell its id, the delete is refused with
    // a word until a sync has settled it.
    void aSentLogIsDeletedOnTheServer_data()
    {
        QTest::addColumn<QString>("reload");  // what the day's reload does before the delete
        QTest::newRow("stored, the day lists it") << "lists";
        QTest::newRow("stored, the day cannot be read") << "unreachable";
        QTest::newRow("lost on its way, the day lacks it") << "lacks";
    }
    void aSentLogIsDeletedOnTheServer()
    {
        QFETCH(QString, reload);
        // The server's own store: a reference code is kept once.
        auto stored = std::make_shared<QList<QJsonObject>>();
        auto loseAnswer = std::make_shared<bool>(true);
        auto next = std::make_shared<int>(5100);
        w->server.on(QStringLiteral("saveLogItems"), [=](const HttpRequest& r) {
            QJsonArray items;
            if (*loseAnswer && reload == QLatin1String("lacks"))
                return TestResponse::cutOffAnswer();  // lost before the server stored it
            for (const QJsonValue& v : sentLogs(r)) {
                const QString ref = v[QStringLiteral("referenceCode")].toString();
                auto kept = std::find_if(stored->begin(), stored->end(), [&](const QJsonObject& o) {
                    return o[QStringLiteral("referenceCode")].toString() == ref;
                });
                if (kept == stored->end()) {
                    stored->append(echo(v.toObject(), (*next)++));
                    kept = stored->end() - 1;
                }
                items.append(*kept);
            }
            return *loseAnswer ? TestResponse::cutOffAnswer() : TestResponse::ok({{QStringLiteral("items"), items}});
        });
        w->server.on(QStringLiteral("getAttendances"), [=](const HttpRequest&) {
            if (reload == QLatin1String("unreachable"))
                return TestResponse::dropConnection();
            QJsonArray logs;
            for (const QJsonObject& o : *stored)
                logs.append(o);
            return TestResponse::ok({{QStringLiteral("attendanceList"), QJsonArray{record(3, 1)}},
                                     {QStringLiteral("date"), today()},
                                     {QStringLiteral("logs"), logs}});
        });
        w->server.on(QStringLiteral("deleteStatusLog"), [=](const HttpRequest& r) {
            stored->removeIf([&](const QJsonObject& o) {
                return QString::number(o[QStringLiteral("logid")].toInt()) == r.field(QStringLiteral("logId"));
            });
            return TestResponse::ok();
        });
        addRow(3, today(), 1);
        const AttendanceLog log = change(AttendanceLog::REMARKS);
        sync->trigger(AttendanceSync::Trigger::Manual);
        QVERIFY(settled());
        QCOMPARE(stored->size(), reload == QLatin1String("lacks") ? 0 : 1);
        QCOMPARE(count(QStringLiteral("status = 0 AND attlog_id = 0")), 1);  // the answer never came

        classtest::Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        EndsOnce<AttendanceEvent> ends(w->bus(), {AttendanceEvent::DELETE_LOG_DONE}, {AttendanceEvent::DELETE_LOG_FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(AttendanceEvent::withLog(AttendanceEvent::PROCESS_DELETE_LOG, log));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(settled());
        if (reload == QLatin1String("lists")) {
            QCOMPARE(ends.ending().type(), AttendanceEvent::DELETE_LOG_DONE);
            QCOMPARE(w->server.requests(QStringLiteral("deleteStatusLog")).size(), 1);
            QCOMPARE(w->server.requests(QStringLiteral("deleteStatusLog"))[0].field(QStringLiteral("logId")),
                     QStringLiteral("5100"));
            QVERIFY(stored->isEmpty());
            QVERIFY(popups.events.isEmpty());
        } else {
            QCOMPARE(ends.ending().type(), AttendanceEvent::DELETE_LOG_FAILED);
            QCOMPARE(ends.ending().message, AppConfig::sys(msgkey::sys::attendanceDeleteNotYet));
            QCOMPARE(popups.events.size(), 1);
            QCOMPARE(popups.events[0].text(), AppConfig::sys(msgkey::sys::attendanceDeleteNotYet));
            QCOMPARE(w->server.requests(QStringLiteral("deleteStatusLog")).size(), 0);
            QCOMPARE(count(QStringLiteral("status = 0 AND attlog_id = 0")), 1);
            // A sync that is answered settles it; then the delete goes to the server.
            *loseAnswer = false;
            sync->trigger(AttendanceSync::Trigger::Manual);
            QVERIFY(settled());
            QCOMPARE(count(QStringLiteral("attlog_id = 5100 AND status = 1")), 1);
            const AttendanceLog synced = AttendanceLog::fromRow(rows(QStringLiteral("SELECT * FROM attendance_log"))[0]);
            EndsOnce<AttendanceEvent> again(w->bus(), {AttendanceEvent::DELETE_LOG_DONE}, {AttendanceEvent::DELETE_LOG_FAILED});
            w->bus().dispatch(AttendanceEvent::withLog(AttendanceEvent::PROCESS_DELETE_LOG, synced));
            QVERIFY2(again.wait(), qPrintable(again.why()));
            QCOMPARE(again.ending().type(), AttendanceEvent::DELETE_LOG_DONE);
            QVERIFY(stored->isEmpty());
        }
        QCOMPARE(count(QStringLiteral("1")), 0);
        // The next load of the day, from what the server holds, does not bring it back.
        QJsonArray held;
        for (const QJsonObject& o : *stored)
            held.append(o);
        w->server.on(QStringLiteral("getAttendances"),
                     TestResponse::ok({{QStringLiteral("attendanceList"), QJsonArray{record(3, 1)}},
                                       {QStringLiteral("date"), today()},
                                       {QStringLiteral("logs"), held}}));
        w->bus().dispatch(AttendanceEvent(AttendanceEvent::GET_ALL_LISTS));
        QVERIFY(settled());
        QCOMPARE(count(QStringLiteral("1")), 0);
    }

    // A log that was never handed to the server is still deleted here at once, whatever the
    // day's list says.
    void aLogNeverSentIsDeletedHereOnly()
    {
        w->server.on(QStringLiteral("saveLogItems"), TestResponse::failure(QStringLiteral("Closed")));
        addRow(3, today(), 1);
        const AttendanceLog log = change(AttendanceLog::REMARKS);
        EndsOnce<AttendanceEvent> ends(w->bus(), {AttendanceEvent::DELETE_LOG_DONE}, {AttendanceEvent::DELETE_LOG_FAILED});
        w->bus().dispatch(AttendanceEvent::withLog(AttendanceEvent::PROCESS_DELETE_LOG, log));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), AttendanceEvent::DELETE_LOG_DONE);
        QCOMPARE(w->server.requests().size(), 0);
        QCOMPARE(count(QStringLiteral("1")), 0);
    }

    // A reload the driver starts after a batch, on whatever screen is open, puts up no busy
    // indicator, even when the server stays silent.
    void aReloadInTheBackgroundShowsNoIndicator()
    {
        IdleLimitForTest idle(300);
        w->server.on(QStringLiteral("getAttendances"), TestResponse::silence());
        change(AttendanceLog::MODE);
        sync->trigger(AttendanceSync::Trigger::Idle);
        QVERIFY(QTest::qWaitFor([&] { return reloads() >= 1; }, 10000));
        QVERIFY(settled());
        QCOMPARE(batches(), 1);
        QCOMPARE(w->presenter.shows, 0);
    }

    // Changes that failed to go for want of a connection go once the server can be reached
    // again, without the teacher touching the app.
    void theBatchGoesWhenTheConnectionReturns()
    {
        w->monitor.setAvailable(false);
        w->server.queue(QStringLiteral("saveLogItems"), TestResponse::cutOffAnswer());
        change(AttendanceLog::MODE);
        sync->noteInput();
        Clock::advance(AttendanceSync::IDLE_MS);
        sync->checkIdle();  // the idle send: no connection
        QVERIFY(settled());
        QCOMPARE(batches(), 1);
        QCOMPARE(count(QStringLiteral("status = 0")), 1);
        // Still away: the checks find nothing to send to.
        Clock::advance(60000);
        QTest::qWait(300);
        QVERIFY(settled());
        QCOMPARE(batches(), 1);
        w->monitor.setAvailable(true);
        Clock::advance(60000);
        QVERIFY(QTest::qWaitFor([&] { return batches() == 2; }, 5000));
        QVERIFY(settled());
        QCOMPARE(count(QStringLiteral("status = 0")), 0);
        QVERIFY(!w->model().hasBgProcess);
        // Nothing is left to send: the checks stop.
        const int probes = w->monitor.starts();
        Clock::advance(60000);
        QTest::qWait(300);
        QCOMPARE(w->monitor.starts(), probes);
    }

    // The start drops other days' synced data and sends yesterday's pending change too.
    void startSendsEveryDaysPending()
    {
        const QString yesterday = AttendanceDay::key(AttendanceModel::today().addDays(-1));
        addLog(3, yesterday, AttendanceLog::MODE, QStringLiteral("1"));
        addLog(4, yesterday, AttendanceLog::MODE, QStringLiteral("1"), 90);
        addLog(5, today(), AttendanceLog::MODE, QStringLiteral("0"), 0, QStringLiteral("ref-other-class"));
        sync->start();
        QVERIFY(settled());
        QCOMPARE(sentLogs(w->server.requests(QStringLiteral("saveLogItems")).value(0)).size(), 2);
        QCOMPARE(count(QStringLiteral("attlog_id = 90")), 0);
        QCOMPARE(w->model().currentSelectedDate, AttendanceModel::today());
    }
};

LINTRA_TEST_MAIN(TestAttendanceSync)
#include "TestAttendanceSync.moc"
