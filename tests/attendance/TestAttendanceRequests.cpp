/*
 * Sends the attendance requests over the event bus to a scripted test server and checks three
 * things: the event that ends the request, the form fields the server received, and the rows left
 * in the database. raise dispatches a request and waits for its single ending; list and batch are
 * short forms of it. A batch sends what is in the model's `processes`, so logs are seeded first,
 * then readBatch is called, then batch. The expected failure texts written as "sysMsg:Text11" are
 * keys, looked up in the app's messages when they are compared.
 */
#include "attendance/AttendanceCommands.h"
#include "attendance/AttendanceTestSupport.h"
#include "core/util/Clock.h"
#include "support/SuiteMain.h"
#include "support/ThreadAllocations.h"

using namespace attendancetest;

// Lets a TestResponse travel in a QTest data column, which stores its values as QVariant; it must
// stand before the first addColumn<TestResponse>.
Q_DECLARE_METATYPE(TestResponse)

// The list, record, batch and deletion requests against the test server.
class TestAttendanceRequests : public QObject {
    Q_OBJECT
    std::unique_ptr<AttendanceWiringForTest> w;

    AttendanceEvent raise(const AttendanceEvent& request, const QString& done, const QString& failed)
    {
        // Listening starts before the dispatch, so an ending raised during the dispatch itself is
        // caught too.
        EndsOnce<AttendanceEvent> ends(w->bus(), {done}, {failed});
        ends.indicators(w->presenter);
        w->bus().dispatch(request);
        // When the request does not end exactly once, the reason is put into the type of the
        // returned event. The caller's comparison of the type then fails and prints that reason.
        if (!ends.wait())
            return AttendanceEvent(QStringLiteral("not one ending: ") + ends.why());
        return ends.ending();
    }
    AttendanceEvent list()
    {
        return raise(AttendanceEvent(AttendanceEvent::GET_ALL_LISTS), AttendanceEvent::GET_ALL_LIST_COMPLETE,
                     AttendanceEvent::GET_ALL_LIST_FAILED);
    }
    AttendanceEvent batch()
    {
        return raise(AttendanceEvent(AttendanceEvent::SAVE_ATTENDANCE_LOGS), AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE,
                     AttendanceEvent::SAVE_ATTENDANCE_LOGS_FAILED);
    }
    // The model's batch as the sync driver builds it: every pending log.
    void readBatch()
    {
        bool done = false;
        // The logs come through a callback. The wait below keeps the event loop running until it
        // has been called, so `processes` is set before batch reads it.
        w->model().store().pendingLogs(&w->context, [&](std::optional<AttendanceLogList> logs) {
            w->model().processes = logs;
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    }
    // Undefined stands for a reply with no `logs` member, which is not the same as an empty array:
    // that one says the server has no logs for the day.
    QJsonObject dayReply(const QJsonArray& records, const QJsonValue& logs = QJsonValue::Undefined)
    {
        QJsonObject o{{QStringLiteral("attendanceList"), records}, {QStringLiteral("date"), today()}};
        if (!logs.isUndefined())
            o.insert(QStringLiteral("logs"), logs);
        return o;
    }

private slots:
    void init()
    {
        // Set before the wiring is made, because today(), the seeded rows and the request's date
        // text follow this clock. 4 March 2026 is a Wednesday, hence the "Wed Mar 4 09:15:00"
        // expected later.
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 15)));
        w = std::make_unique<AttendanceWiringForTest>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    void listOfToday()
    {
        // A pending log without a row in table attendance: the child was marked here before the
        // server's list came.
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"));
        w->server.on(QStringLiteral("getAttendances"),
                     TestResponse::ok(dayReply({record(3, 0), record(4, 1, QStringLiteral("Ben"))}, QJsonArray())));
        const AttendanceEvent e = list();
        QCOMPARE(e.type(), AttendanceEvent::GET_ALL_LIST_COMPLETE);
        const auto sent = w->server.requests(QStringLiteral("getAttendances"));
        QCOMPARE(sent.size(), 1);
        // Today's list asks for one class only, although the teacher has 12 and 7.
        QCOMPARE(sent[0].field(QStringLiteral("classIds")), QStringLiteral("12"));
        QVERIFY(sent[0].field(QStringLiteral("date")).startsWith(QStringLiteral("Wed Mar 4 09:15:00 GMT")));
        // Child 3 came first in the reply but is second here, after Ben, so index 1 is the child
        // with the pending log.
        QCOMPARE(w->model().attendances->size(), 2);
        QCOMPARE(w->model().attendances->at(1)->pendingLogCount, 1);
        // A child with a pending change and no row yet still gets its name.
        QCOMPARE(w->model().attendances->at(1)->childName, QStringLiteral("Child 3"));
        // Whatever indicator the request showed must be gone again once it has ended.
        QCOMPARE(w->presenter.commandIndicators(), 0);
    }

    // A day of thousands of children costs the UI thread no work for each child: the records
    // are made from the reply on a reply reader and from the rows read back on the database
    // worker, and the day they replace is freed on a worker. What the UI thread allocates and
    // frees meanwhile stays far below one block a child.
    void aLargeDayIsMadeIntoRecordsOffTheUiThread()
    {
        constexpr int children = 4000;
        QJsonArray records;
        for (int child = 1; child <= children; ++child)
            records.append(record(child, child % 3, QStringLiteral("Child's name %1").arg(child)));
        // The reply is turned into bytes here, before the measured part, and served raw, so its
        // envelope is written out by hand.
        const QJsonObject reply{{QStringLiteral("talvenor"), QJsonObject{{QStringLiteral("result"), 1},
                                                                         {QStringLiteral("attendanceList"), records},
                                                                         {QStringLiteral("date"), today()},
                                                                         {QStringLiteral("logs"), QJsonArray()}}}};
        w->server.on(QStringLiteral("getAttendances"),
                     TestResponse::raw(QJsonDocument(reply).toJson(QJsonDocument::Compact), 200, "application/json"));
        // The first load gives the measured one a full day to replace, so freeing 4000 old records
        // is part of what is measured.
        QCOMPARE(list().type(), AttendanceEvent::GET_ALL_LIST_COMPLETE);  // the day the next one replaces
        // Waits until no command is left, or late work of the first load would be counted in the
        // second.
        QTRY_COMPARE(Command::liveCount(), 0);
        // Holding the old record keeps it alive, so its address cannot be used again for a new one
        // and the comparison with `first` below can be relied on.
        const AttendancePtr first = w->model().attendances->first();

        long news = 0, deletes = 0;
        {
            // Counts only inside this block. The numbers are taken before it closes, and the
            // checks, which allocate themselves, come after it.
            ThreadAllocations ui;
            QCOMPARE(list().type(), AttendanceEvent::GET_ALL_LIST_COMPLETE);
            // Still inside the counted block, so that the clearing up after the ending is measured
            // as well.
            QTRY_COMPARE(Command::liveCount(), 0);
            news = ui.news();
            deletes = ui.deletes();
        }
        QCOMPARE(w->model().attendances->size(), children);
        QVERIFY(w->model().attendances->first() != first);  // read back afresh
        QCOMPARE(w->model().attendances->first()->childName, QStringLiteral("Child's name 1"));
        // The limit is 4000 / 4 = 1000, far above the fixed cost of a request, yet a single
        // allocation for each child on this thread would already reach 4000.
        QVERIFY2(news < children / 4, qPrintable(QStringLiteral("%1 allocations on the UI thread").arg(news)));
        QVERIFY2(deletes < children / 4, qPrintable(QStringLiteral("%1 frees on the UI thread").arg(deletes)));
    }

    void anotherDayAsksForEveryClass()
    {
        // The request follows the selected day. For yesterday both classes go out as "12,7", where
        // today's list asks for "12" alone.
        w->model().currentSelectedDate = AttendanceModel::today().addDays(-1);
        w->server.on(QStringLiteral("getAttendances"), TestResponse::ok(dayReply({record(3, 1)})));
        list();
        QCOMPARE(w->server.requests(QStringLiteral("getAttendances")).value(0).field(QStringLiteral("classIds")),
                 QStringLiteral("12,7"));
    }

    // A reply that cannot be merged ends in the failure and deletes nothing.
    void listFailures_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<QString>("text");
        // A reply that would be accepted but for its missing list; the rows built from it get one
        // by default.
        const QJsonObject good{{QStringLiteral("result"), 1}, {QStringLiteral("date"), QStringLiteral("04 March 2026")}};
        auto with = [&](const char* key, const QJsonValue& v) {
            QJsonObject o = good;
            o.insert(QLatin1String(key), v);
            // Adds a good list only where the row has not set its own, so the part under test is
            // the only thing wrong with the reply.
            if (!o.contains(QStringLiteral("attendanceList")))
                o.insert(QStringLiteral("attendanceList"), QJsonArray{record(3, 1)});
            return TestResponse::talvenor(o);
        };
        // A day without children ends as a failure too, with an empty text instead of a message.
        QTest::newRow("empty list") << with("attendanceList", QJsonArray()) << QString();
        QTest::newRow("refused") << TestResponse::failure(QStringLiteral("Closed today")) << QStringLiteral("Closed today");
        QTest::newRow("list not a list") << with("attendanceList", QStringLiteral("x")) << QStringLiteral("sysMsg:Text11");
        QTest::newRow("logs not a list") << with("logs", QJsonObject()) << QStringLiteral("sysMsg:Text11");
        QTest::newRow("no day") << with("date", QStringLiteral("yesterday")) << QStringLiteral("sysMsg:Text11");
        // One record with an unknown status fails the whole list, unlike a record without a
        // readable child id, which is skipped.
        QTest::newRow("unknown status") << with("attendanceList", QJsonArray{record(3, 9)}) << QStringLiteral("sysMsg:Text11");
        QTest::newRow("not JSON") << TestResponse::notJson() << QStringLiteral("sysMsg:Text11");
        QTest::newRow("unreachable") << TestResponse::dropConnection() << QStringLiteral("sysMsg:Text1");
    }
    void listFailures()
    {
        QFETCH(TestResponse, response);
        QFETCH(QString, text);
        // The message for being offline needs the network monitor to say so as well as the dropped
        // connection.
        if (text == QLatin1String("sysMsg:Text1"))
            w->monitor.setAvailable(false);
        // One synced and one pending log, neither listed by the replies, so a merge that went
        // ahead in spite of the failure could be seen by the rows it removed.
        addRow(3, today(), 1);
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 70);
        addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.5"));
        w->server.on(QStringLiteral("getAttendances"), response);
        const AttendanceEvent e = list();
        QCOMPARE(e.type(), AttendanceEvent::GET_ALL_LIST_FAILED);
        // mid(7) cuts off the seven characters of "sysMsg:", so "sysMsg:Text11" looks up "Text11".
        // Other texts are the server's own words and are compared as they are.
        const QString expected = text.startsWith(QLatin1String("sysMsg:")) ? AppConfig::sysMsg().text(text.mid(7)) : text;
        QCOMPARE(e.message, expected);
        QCOMPARE(count(QStringLiteral("1")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT mode FROM attendance")).size(), 1);
    }

    void junkEntriesAreSkipped()
    {
        // A child id that is not a number. The entry is left out while child 4 from the same reply
        // is stored, which leaves one row.
        QJsonObject junk = record(3, 1);
        junk.insert(QStringLiteral("childId"), QStringLiteral("abc"));
        w->server.on(QStringLiteral("getAttendances"),
                     TestResponse::ok(dayReply({junk, record(4, 1)},
                                               QJsonArray{serverLog(0, 4, today(), AttendanceLog::MODE, QStringLiteral("1"))})));
        QCOMPARE(list().type(), AttendanceEvent::GET_ALL_LIST_COMPLETE);
        QCOMPARE(rows(QStringLiteral("SELECT child_id FROM attendance")).size(), 1);
        QCOMPARE(count(QStringLiteral("1")), 0);  // a server log without its id is not kept
    }

    // A day's log list with an entry that cannot be read does not say which logs the server
    // dropped: the readable ones are kept, and no synced log here is deleted for it.
    void anUnreadableLogEntryDeletesNothing_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        // The id cannot be read, so this entry might be log 71 itself; removing 71 as missing
        // would be a guess.
        QJsonObject textId = serverLog(0, 3, today(), AttendanceLog::REMARKS, QStringLiteral("x"));
        textId.insert(QStringLiteral("logid"), QStringLiteral("seventy-one"));
        // Carries id 71, but without a child it cannot be read as a log.
        QJsonObject noChild = serverLog(71, 3, today(), AttendanceLog::REMARKS, QStringLiteral("x"));
        noChild.remove(QStringLiteral("childId"));
        QTest::newRow("id as words") << textId;
        QTest::newRow("no child") << noChild;
        QTest::newRow("unknown action") << serverLog(71, 3, today(), QStringLiteral("teleport"), QStringLiteral("x"));
        QTest::newRow("not an object") << QJsonObject();
    }
    void anUnreadableLogEntryDeletesNothing()
    {
        QFETCH(QJsonObject, entry);
        addRow(3, today(), 1);
        // Three logs take part: 70 is here and in the reply, 71 is here but not readably in the
        // reply, and 72 is only in the reply. Afterwards the three must be stored, 72 as synced.
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 70);
        addLog(3, today(), AttendanceLog::REMARKS, QStringLiteral("x"), 71);
        w->server.on(QStringLiteral("getAttendances"),
                     TestResponse::ok(dayReply(
                         {record(3, 1)},
                         QJsonArray{serverLog(70, 3, today(), AttendanceLog::MODE, QStringLiteral("1")),
                                    serverLog(72, 3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.6")), entry})));
        QCOMPARE(list().type(), AttendanceEvent::GET_ALL_LIST_COMPLETE);
        QCOMPARE(count(QStringLiteral("attlog_id = 71")), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 72 AND status = 1")), 1);
        QCOMPARE(count(QStringLiteral("1")), 3);
    }

    void recordRequest()
    {
        addRow(3, today(), 1);
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"));
        // The server says mode 2, while the row and the pending log here say 1, so the result
        // shows which side wins.
        QJsonObject info = record(3, 2, QStringLiteral("Ann"));
        w->server.on(
            QStringLiteral("getChildAttendanceStatus"),
            TestResponse::ok({{QStringLiteral("date"), today()},
                              {QStringLiteral("attendance"),
                               QJsonObject{{QStringLiteral("childInfo"), info},
                                           {QStringLiteral("logs"),
                                            QJsonArray{serverLog(44, 3, today(), AttendanceLog::MODE, QStringLiteral("2"))}}}}}));
        // Only the child id is filled in; the other values checked below must come from the reply
        // and the database.
        auto asked = std::make_shared<Attendance>();
        asked->childId = 3;
        w->model().selectedAttendance = asked;
        w->model().currentSelectedDate = AttendanceModel::today();
        const AttendanceEvent e =
            raise(AttendanceEvent(AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS, asked,
                                  {{QStringLiteral("selectedDate"), AttendanceModel::today()}}),
                  AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_DONE, AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_FAILED);
        QCOMPARE(e.type(), AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_DONE);
        QCOMPARE(w->model().selectedAttendance->mode, 2);  // the server's values, pending or not
        // The pending log made here and the server's log 44 are both in the list: taking over the
        // server's values does not drop the pending change.
        QCOMPARE(w->model().selectedAttendance->checkLog->size(), 2);
        QCOMPARE(w->server.requests().value(0).field(QStringLiteral("childId")), QStringLiteral("3"));
    }

    // A record reply about another day than the one asked stores nothing of it.
    void recordOfAnotherDayIsRefused()
    {
        addRow(3, today(), 1);
        const QString yesterday = AttendanceDay::key(AttendanceModel::today().addDays(-1));
        // Record and log agree with each other and are well formed; only the day differs from the
        // one asked, so nothing else can cause the refusal.
        w->server.on(QStringLiteral("getChildAttendanceStatus"),
                     TestResponse::ok(
                         {{QStringLiteral("date"), yesterday},
                          {QStringLiteral("attendance"),
                           QJsonObject{{QStringLiteral("childInfo"), record(3, 2, QStringLiteral("Ann"))},
                                       {QStringLiteral("logs"),
                                        QJsonArray{serverLog(45, 3, yesterday, AttendanceLog::MODE, QStringLiteral("2"))}}}}}));
        auto asked = std::make_shared<Attendance>();
        asked->childId = 3;
        w->model().selectedAttendance = asked;
        w->model().currentSelectedDate = AttendanceModel::today();
        const AttendanceEvent e =
            raise(AttendanceEvent(AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS, asked,
                                  {{QStringLiteral("selectedDate"), AttendanceModel::today()}}),
                  AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_DONE, AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_FAILED);
        QCOMPARE(e.type(), AttendanceEvent::GET_ATTENDANCE_RECORD_DETAILS_FAILED);
        // The count is still the one row seeded above, and log 45 is not stored either: the
        // refusal comes before anything is written.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) AS n FROM attendance")).value(0).value(QStringLiteral("n")).toInt(), 1);
        QCOMPARE(count(QStringLiteral("1")), 0);
    }

    // Only the logs of this batch that the server echoes with an id are marked.
    void batchMarksExactlyTheAccepted()
    {
        // Four pending logs that fare differently. The server answers "ra" with id 501, "rb" with
        // id 0 and "rc" with a datetime in another form, and leaves "rd" out. Only "ra" may become
        // synced.
        const int a = addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 0, QStringLiteral("ra"));
        const int b = addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.5"), 0, QStringLiteral("rb"));
        const int c = addLog(4, today(), AttendanceLog::MODE, QStringLiteral("1"), 0, QStringLiteral("rc"));
        const int d = addLog(5, today(), AttendanceLog::MODE, QStringLiteral("0"), 0, QStringLiteral("rd"));
        readBatch();
        // The answer picks logs by position, so it relies on the batch being sent in the order the
        // logs were added.
        w->server.on(QStringLiteral("saveLogItems"), [](const HttpRequest& r) {
            const QJsonArray sent = sentLogs(r);
            // An echo with a valid id is still not accepted when its datetime is not in the
            // expected form, so id 503 must not be stored.
            QJsonObject wrongTime = echo(sent[2].toObject(), 503);
            wrongTime.insert(QStringLiteral("datetime"), QStringLiteral("04/03/2026 09:00"));
            // An echo under a reference that was not in this batch; its id 504 must not end up on
            // any log here.
            QJsonObject stranger = echo(sent[0].toObject(), 504);
            stranger.insert(QStringLiteral("referenceCode"), QStringLiteral("not-ours"));
            return TestResponse::ok(
                {{QStringLiteral("items"), QJsonArray{echo(sent[0].toObject(), 501), echo(sent[1].toObject(), 0), wrongTime,
                                                      stranger, QStringLiteral("junk")}}});
        });
        // The request ends as done although only one log was accepted: Done says that the answer
        // could be read, not that the logs were taken.
        QCOMPARE(batch().type(), AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE);
        QCOMPARE(w->server.requests(QStringLiteral("saveLogItems")).size(), 1);
        QCOMPARE(sentLogs(w->server.requests(QStringLiteral("saveLogItems"))[0]).size(), 4);
        QCOMPARE(count(QStringLiteral("id = %1 AND attlog_id = 501 AND status = 1").arg(a)), 1);
        // The other three stay as they were, without a server id, so a later batch can send them
        // again.
        for (int pending : {b, c, d})
            QCOMPARE(count(QStringLiteral("id = %1 AND status = 0 AND attlog_id = 0").arg(pending)), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 504")), 0);
    }

    // A day asked for before a batch's answer lists the server's logs as they were then: a log
    // that answer marked synced meanwhile is not in it, and that list does not remove it.
    void aDayAskedBeforeABatchKeepsItsLogs()
    {
        addRow(3, today(), 1);
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 70);
        const int b = addLog(3, today(), AttendanceLog::TEMP_CHECK, QStringLiteral("36.5"), 0, QStringLiteral("rb"));
        // The list holds log 70 alone, as the server knew it when asked. The delay makes this
        // answer arrive after the batch has ended.
        w->server.on(QStringLiteral("getAttendances"),
                     TestResponse::ok(dayReply({record(3, 1)},
                                               QJsonArray{serverLog(70, 3, today(), AttendanceLog::MODE, QStringLiteral("1"))}))
                         .delayed(600));
        w->server.on(QStringLiteral("saveLogItems"), [](const HttpRequest& r) {
            return TestResponse::ok({{QStringLiteral("items"), QJsonArray{echo(sentLogs(r)[0].toObject(), 501)}}});
        });
        // Built by hand rather than through list(), which would wait for the day to end and leave
        // no room for the batch in between. It must exist before the dispatch so that it does not
        // miss the ending.
        EndsOnce<AttendanceEvent> day(w->bus(), {AttendanceEvent::GET_ALL_LIST_COMPLETE}, {AttendanceEvent::GET_ALL_LIST_FAILED});
        w->bus().dispatch(AttendanceEvent(AttendanceEvent::GET_ALL_LISTS));
        // The day must have reached the server before the batch goes out, otherwise the order
        // under test is not certain.
        QTRY_COMPARE_WITH_TIMEOUT(w->server.requests(QStringLiteral("getAttendances")).size(), 1, 10000);
        readBatch();
        QCOMPARE(batch().type(), AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE);
        // Checked here and again after the day has ended: the first shows that the batch marked
        // the log, the second that the older list left it alone.
        QCOMPARE(count(QStringLiteral("id = %1 AND attlog_id = 501 AND status = 1").arg(b)), 1);
        QVERIFY2(day.wait(), qPrintable(day.why()));
        QCOMPARE(day.ending().type(), AttendanceEvent::GET_ALL_LIST_COMPLETE);
        QCOMPARE(count(QStringLiteral("id = %1 AND attlog_id = 501 AND status = 1").arg(b)), 1);
        QCOMPARE(count(QStringLiteral("attlog_id = 70")), 1);
    }

    void batchFailuresKeepEveryLogPending_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << TestResponse::failure(QStringLiteral("Busy")) << QStringLiteral("Busy");
        // The reply is a success in form, but its `items` is a text. Nothing can be matched to a
        // log, so it counts as unreadable and not as an empty acceptance.
        QTest::newRow("items not a list") << TestResponse::ok({{QStringLiteral("items"), QStringLiteral("all")}})
                                          << QStringLiteral("sysMsg:Text11");
        QTest::newRow("not JSON") << TestResponse::notJson() << QStringLiteral("sysMsg:Text11");
        QTest::newRow("cut off") << TestResponse::cutOffAnswer() << QStringLiteral("sysMsg:Text11");
        QTest::newRow("offline") << TestResponse::dropConnection() << QStringLiteral("sysMsg:Text1");
    }
    void batchFailuresKeepEveryLogPending()
    {
        QFETCH(TestResponse, response);
        QFETCH(QString, text);
        // Even with the monitor saying offline the batch still goes out, as the count of one
        // request at the end shows.
        if (text == QLatin1String("sysMsg:Text1"))
            w->monitor.setAvailable(false);
        // Two logs, so that a failure which changed only part of the batch would be noticed.
        addLog(3, today(), AttendanceLog::MODE, QStringLiteral("1"), 0, QStringLiteral("ra"));
        addLog(4, today(), AttendanceLog::MODE, QStringLiteral("1"), 0, QStringLiteral("rb"));
        readBatch();
        w->server.on(QStringLiteral("saveLogItems"), response);
        const AttendanceEvent e = batch();
        QCOMPARE(e.type(), AttendanceEvent::SAVE_ATTENDANCE_LOGS_FAILED);
        QCOMPARE(e.message, text.startsWith(QLatin1String("sysMsg:")) ? AppConfig::sysMsg().text(text.mid(7)) : text);
        QCOMPARE(count(QStringLiteral("status = 0 AND attlog_id = 0")), 2);
        // Never retried, and never sent again by the HTTP stack either: a dropped batch the
        // server may have stored goes out once.
        QCOMPARE(w->server.requests(QStringLiteral("saveLogItems")).size(), 1);
    }

    // A synced log goes here only once the server has deleted it.
    void serverDeletion_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<QString>("text");
        // Gives eight rows, the same four answers for the teacher's own log and for another
        // teacher's.
        for (bool own : {true, false}) {
            const char* who = own ? "own" : "other's";
            QTest::newRow(qPrintable(QStringLiteral("%1 deleted").arg(QLatin1String(who))))
                << own << TestResponse::ok() << QString();
            QTest::newRow(qPrintable(QStringLiteral("%1 refused").arg(QLatin1String(who))))
                << own << TestResponse::failure(QStringLiteral("Locked")) << QStringLiteral("Locked");
            // An unreadable answer to a deletion has its own message, Text27, where the list and
            // the batch use Text11.
            QTest::newRow(qPrintable(QStringLiteral("%1 not JSON").arg(QLatin1String(who))))
                << own << TestResponse::notJson() << QStringLiteral("sysMsg:Text27");
            QTest::newRow(qPrintable(QStringLiteral("%1 cut off").arg(QLatin1String(who))))
                << own << TestResponse::cutOffAnswer() << QStringLiteral("sysMsg:Text27");
        }
    }
    void serverDeletion()
    {
        QFETCH(bool, own);
        QFETCH(TestResponse, response);
        QFETCH(QString, text);
        addRow(3, today(), 0);
        // An id above 0 makes the log a synced one. The table was empty, so the local row id
        // differs from 88, and the check of the `logId` field shows that the server's id is the
        // one sent.
        const int id = addLog(3, today(), AttendanceLog::MODE, QStringLiteral("0"), 88);
        // Read back from the table so that the event carries the log with its local id as well as
        // the server's.
        AttendanceLog log = AttendanceLog::fromRow(rows(QStringLiteral("SELECT * FROM attendance_log WHERE id = %1").arg(id))[0]);
        // The two deletions differ in the request's name and in all three events, so `own` chooses
        // them together; mixing the two sets would leave raise waiting for an ending that does not
        // come.
        const QString action = own ? QStringLiteral("deleteStatusLog") : QStringLiteral("tempDeleteStatusLog");
        w->server.on(action, response);
        const AttendanceEvent e = raise(
            AttendanceEvent::withLog(own ? AttendanceEvent::DELETE_SERVER_LOG : AttendanceEvent::TEMP_DELETE_SERVER_LOG, log),
            own ? AttendanceEvent::DELETE_LOG_DONE : AttendanceEvent::TEMP_DELETE_LOG_DONE,
            own ? AttendanceEvent::DELETE_LOG_FAILED : AttendanceEvent::TEMP_DELETE_LOG_FAILED);
        const auto sent = w->server.requests(action);
        // Only asks that there was a request, because a retried deletion is sent more than once;
        // the exact number is checked at the end.
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent[0].field(QStringLiteral("logId")), QStringLiteral("88"));
        QCOMPARE(sent[0].field(QStringLiteral("isDeleteOtherRelatedIfPresent")), QStringLiteral("true"));
        // An empty expected text marks the rows where the server deleted the log, and only then
        // may it be gone here.
        if (text.isEmpty()) {
            QVERIFY(e.type().endsWith(QLatin1String("Done")));
            QCOMPARE(count(QStringLiteral("1")), 0);
            return;
        }
        QVERIFY(e.type().endsWith(QLatin1String("Failed")));
        QCOMPARE(e.message, text.startsWith(QLatin1String("sysMsg:")) ? AppConfig::sysMsg().text(text.mid(7)) : text);
        // After a refusal or an unreadable answer the log stays, since the server may still have
        // it.
        QCOMPARE(count(QStringLiteral("attlog_id = 88")), 1);
        // The teacher's own deletion is sent once; another teacher's is retried.
        if (QByteArray(QTest::currentDataTag()).endsWith("cut off"))
            QCOMPARE(sent.size(), own ? 1 : 4);
    }
};

LINTRA_TEST_MAIN(TestAttendanceRequests)
#include "TestAttendanceRequests.moc"
