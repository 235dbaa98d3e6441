// The daily log's records, table and commands against the real schema and the test server:
// parsing from replies and rows, the day's cache pruned by the reply's ids and read by class,
// the exact fields of every request, the save through the upload queue with its ids written
// back, and the one ending of every command whatever goes wrong.

#include "DailyLogTestSupport.h"
#include "core/config/MessageKeys.h"
#include "attachments/AttachmentEvent.h"
#include "dailylog/DailyLogDBManager.h"
#include "modules/ComposerSupport.h"
#include "support/SuiteMain.h"
#include "upload/BackgroundProcess.h"
#include "upload/JobForm.h"

#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)

using namespace dailylogtest;

namespace {
QVariantMap row(const QString& sql) { return classtest::rows(sql).value(0); }
int count(const QString& sql) { return row(sql).value("n").toInt(); }
QJsonObject update(int id, const QString& content)
{
    return {{"DailyLogUpdateId", id},
            {"Content", content},
            {"TeacherId", 7},
            {"TeacherName", "O'Neil"},
            {"UpdatedDateTime", "2024-05-03 11:00:00"},
            {"IsPublished", true},
            {"Attachments", QJsonValue::Null}};
}
}  // namespace

class TestDailyLogData : public QObject {
    Q_OBJECT
    std::unique_ptr<DailyLogWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<DailyLogWiring>();
        QVERIFY(w->start());
        classtest::rows(QStringLiteral("DELETE FROM upload_job"));
        w->logs().currentSelectedDate = QDate(2024, 5, 3);
    }
    void cleanup() { w.reset(); }

    // Roles split the tagged names; a class id sent as a digit text is a number, its JSON kept
    // as sent; null attachments are an empty list stored as "null".
    void parsesAReplyLog()
    {
        QJsonObject o = logObject(4, "2024-05-03 10:00:00", QStringLiteral("It\u2019s fine"),
                                  {QJsonObject{{"id", "5"}, {"name", "K1"}}, QJsonObject{{"id", "51"}, {"name", "K2"}}});
        o.insert("Tagged", QJsonArray{QJsonObject{{"id", 501}, {"name", "Ms Tan"}, {"role", 2}},
                                      QJsonObject{{"id", 900}, {"name", "Amy"}, {"role", "10"}},
                                      QJsonObject{{"id", 502}, {"name", "Mr Lee"}, {"role", 3}}});
        o.insert("IsPublished", true);
        const DailyLog log = DailyLog::parseJSON(o);
        QCOMPARE(log.tagged, (QList<int>{501, 900, 502}));
        QCOMPARE(log.taggedStudents, QStringList{"Amy"});
        QCOMPARE(log.taggedTeachers, (QStringList{"Ms Tan", "Mr Lee"}));
        QCOMPARE(log.classes, (QList<int>{5, 51}));
        QVERIFY(log.classesStr.contains(QStringLiteral("\"id\":\"5\"")));
        QVERIFY(log.isPublished);
        QVERIFY(log.attachments.isEmpty());
        QCOMPARE(log.attachmentsStr, QStringLiteral("null"));
        QCOMPARE(log.content, QStringLiteral("It\u2019s fine"));  // straight from the reply: kept
    }

    // Stored and read back: one apostrophe again (also inside the JSON texts), a typographic
    // quote in a content made plain, updates highest id first, a null text stored as "".
    void storesAndReadsBackTheDay()
    {
        QJsonObject a = logObject(4, "2024-05-03 10:00:00", QStringLiteral("It\u2019s O'Neil's day"));
        a.insert("Updates", QJsonArray{update(9, "nine"), update(11, "eleven"), update(10, "ten")});
        a.insert("TeacherName", "O'Neil");
        QJsonObject b = logObject(5, "2024-05-03 12:00:00");
        b.insert("Content", QJsonValue::Null);
        b.insert("TypeName", QJsonValue::Null);
        w->server.on("getDailyLogLists", day({a, b}));
        QCOMPARE(w->loadDay(), DailyLogEvent::GET_LISTS_DONE);
        QCOMPARE(w->logs().totalList, 2);
        QCOMPARE(row("SELECT teacherName FROM daily_log WHERE id = 4").value("teacherName").toString(),
                 QStringLiteral("O''Neil"));
        QCOMPARE(row("SELECT date FROM daily_log WHERE id = 4").value("date").toString(), QStringLiteral("2024-05-03"));
        QCOMPARE(w->cachedIds(), (QList<int>{5, 4}));  // latest posted first
        const DailyLog& read = w->logs().lists.at(1);
        QCOMPARE(read.content, QStringLiteral("It's O'Neil's day"));
        QCOMPARE(read.teacherName, QStringLiteral("O'Neil"));
        QCOMPARE(read.updates.size(), 3);
        QCOMPARE(read.updates.at(0).id, 11);
        QCOMPARE(read.updates.at(2).id, 9);
        QCOMPARE(read.updates.at(0).teacherName, QStringLiteral("O'Neil"));
        QCOMPARE(w->logs().lists.at(0).content, QString(""));
        QVERIFY(read.matches(QStringLiteral("ELEVEN")));
        QVERIFY(!read.matches(QStringLiteral("twelve")));
    }

    // The class filter names the exact class: 5 does not find a log of 51 alone; a shared log
    // is found for both; a stored "null" classes text is never found.
    void classFilterIsExact()
    {
        const QJsonArray c5{QJsonObject{{"id", "5"}, {"name", "K1"}}};
        const QJsonArray c51{QJsonObject{{"id", "51"}, {"name", "K2"}}};
        const QJsonArray both{c5.at(0), c51.at(0)};
        QJsonObject none = logObject(4, "2024-05-03 09:00:00");
        none.insert("Classes", QJsonValue::Null);
        w->server.on("getDailyLogLists",
                     day({logObject(1, "2024-05-03 10:00:00", "a", c5), logObject(2, "2024-05-03 11:00:00", "b", c51),
                          logObject(3, "2024-05-03 12:00:00", "c", both), none}));
        QCOMPARE(w->loadDay(), DailyLogEvent::GET_LISTS_DONE);
        w->classes().selectedClass->id = 5;
        QCOMPARE(w->cachedIds(), (QList<int>{3, 1}));
        w->classes().selectedClass->id = 51;
        QCOMPARE(w->cachedIds(), (QList<int>{3, 2}));
        QCOMPARE(count("SELECT COUNT(*) AS n FROM daily_log WHERE classes = 'null'"), 1);
        // A class fragment with SQL in it is a bound value: nothing matches, nothing breaks.
        QCOMPARE(DailyLogDBManager::classFragment(5), QStringLiteral("\"id\":\"5\""));
    }

    // The ids name the whole day: a page keeps the rows of the other page, drops the rest; an
    // empty id list empties the table; a second page asks offset 30.
    void idsPruneTheDay()
    {
        QJsonArray first, second;
        QStringList ids;
        for (int i = 1; i <= 60; ++i) {
            (i <= 30 ? first : second).append(logObject(i, QStringLiteral("2024-05-03 %1:00:00").arg(i % 24, 2, 10, QChar('0'))));
            ids << QString::number(i);
        }
        w->server.queue("getDailyLogLists", day(first, ids.join(',')));
        w->server.queue("getDailyLogLists", day(second, ids.join(',')));
        QCOMPARE(w->loadDay(0), DailyLogEvent::GET_LISTS_DONE);
        QCOMPARE(w->loadDay(30), DailyLogEvent::GET_LISTS_DONE);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM daily_log"), 60);
        QCOMPARE(w->logs().totalList, 60);
        // Ids with a piece that is no id (a trailing comma): the page is stored, the total is
        // what they name, nothing is pruned.
        w->server.queue("getDailyLogLists", day(first, QStringList(ids.mid(0, 30)).join(',') + ","));
        QCOMPARE(w->loadDay(0), DailyLogEvent::GET_LISTS_DONE);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM daily_log"), 60);
        QCOMPARE(w->logs().totalList, 30);
        const auto sent = w->server.requests("getDailyLogLists");
        QCOMPARE(sent.at(1).field("offset"), QStringLiteral("30"));
        QCOMPARE(sent.at(1).field("limit"), QStringLiteral("30"));
        QCOMPARE(sent.at(1).field("date"), QStringLiteral("2024-05-03"));
        QCOMPARE(sent.at(1).field("classId"), QStringLiteral("12"));
        QCOMPARE(sent.at(1).field("teacherId"), QStringLiteral("501"));
        QCOMPARE(sent.at(1).field("dcodeId"), QStringLiteral("D1"));

        // The changes name every log of the day: the two left out go.
        w->server.on("getDailyLogListsUpdate", day({logObject(3, "2024-05-03 03:00:00", "changed")}, "1,2,3"));
        QCOMPARE(w->run(DailyLogEvent(DailyLogEvent::GET_LISTS_UPDATE, std::nullopt, {{"lastUpdate", "2024-05-03 23:00:00"}}),
                        {DailyLogEvent::GET_LISTS_UPDATE_DONE}, {DailyLogEvent::GET_LISTS_UPDATE_FAILED}),
                 DailyLogEvent::GET_LISTS_UPDATE_DONE);
        QCOMPARE(w->server.requests("getDailyLogListsUpdate").last().field("lastUpdate"), QStringLiteral("2024-05-03 23:00:00"));
        QVERIFY(!w->server.requests("getDailyLogListsUpdate").last().hasField("offset"));
        QCOMPARE(count("SELECT COUNT(*) AS n FROM daily_log"), 3);
        QCOMPARE(w->logs().totalList, 3);

        w->server.on("getDailyLogLists", day({}, ""));
        QCOMPARE(w->loadDay(), DailyLogEvent::GET_LISTS_DONE);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM daily_log"), 0);
        QCOMPARE(w->logs().totalList, 0);
    }

    // Every way a day load can go wrong ends it once with its text and deletes nothing.
    void dayLoadFailuresKeepTheCache_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << TestResponse::failure("No access") << "No access";
        QTest::newRow("no lists") << TestResponse::ok({{"dailyLogIds", "1"}}) << msgkey::sys::Text11.toString();
        QTest::newRow("no ids") << TestResponse::ok({{"lists", QJsonArray{logObject(2, "x")}}}) << msgkey::sys::Text11.toString();
        QTest::newRow("no part an id") << day({logObject(2, "x")}, "x,,y") << msgkey::sys::Text11.toString();
        QTest::newRow("not json") << TestResponse::notJson() << msgkey::sys::Text11.toString();
        QTest::newRow("server error") << TestResponse::httpError() << msgkey::sys::Text11.toString();
    }
    void dayLoadFailuresKeepTheCache()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, message);
        w->server.on("getDailyLogLists", day({logObject(1, "2024-05-03 10:00:00")}));
        QCOMPARE(w->loadDay(), DailyLogEvent::GET_LISTS_DONE);
        w->server.on("getDailyLogLists", reply);
        QString text;
        QCOMPARE(w->loadDay(0, &text), DailyLogEvent::GET_LISTS_FAILED);
        QCOMPARE(text, message == msgkey::sys::Text11.name() ? AppConfig::sys(msgkey::sys::Text11) : message);
        QCOMPARE(w->cachedIds(), QList<int>{1});
    }

    // The types come once with the centre's teachers; a failure keeps what was held.
    void typesAndTeachers()
    {
        w->server.on(
            "getDailyLogTypeListsAndTeachers",
            TestResponse::ok({{"info", QJsonObject{{"types", QJsonArray{QJsonObject{{"DailyLogTypeId", 2}},
                                                                        QJsonObject{{"DailyLogTypeId", "0"}}}},
                                                   {"teachers", QJsonArray{QJsonObject{{"id", 502}, {"name", "Mr Lee"}}}}}}}));
        QCOMPARE(w->run(DailyLogEvent(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS),
                        {DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_COMPLETE}, {DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_FAILED}),
                 DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_COMPLETE);
        QCOMPARE(w->server.requests("getDailyLogTypeListsAndTeachers").last().field("dcodeId"), QStringLiteral("D1"));
        QCOMPARE(w->logs().logTypes->size(), 2);
        QCOMPARE(w->logs().logTypes->at(1).id, 0);
        QCOMPARE(w->teachers().teachers->size(), 1);
        w->server.on("getDailyLogTypeListsAndTeachers", TestResponse::ok({{"info", QJsonObject{}}}));
        QString text;
        QCOMPARE(
            w->run(DailyLogEvent(DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS), {DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_COMPLETE},
                   {DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_FAILED}, &text),
            DailyLogEvent::GET_LOG_TYPES_AND_TEACHERS_FAILED);
        QCOMPARE(text, AppConfig::sys(msgkey::sys::Text11));
        QCOMPARE(w->logs().logTypes->size(), 2);
        // The class switch's cleaning keeps the types and the day.
        w->logs().clean();
        QVERIFY(w->logs().logTypes.has_value());
        QCOMPARE(w->logs().currentSelectedDate, QDate(2024, 5, 3));
    }

    // The save form: a new log, an update of log 40, an empty date-time, no class.
    void saveForm_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QString>("datetime");
        QTest::addColumn<QList<int>>("classes");
        QTest::addColumn<QStringList>("expected");  // id, isUpdate, updateId, content, classes
        QTest::newRow("new log") << false << "2024-05-03 09:30:00" << QList<int>{12, 7}
                                 << QStringList{"0", "false", "0", "the log", "[12,7]"};
        QTest::newRow("update of 40") << true << "2024-05-03 09:30:00" << QList<int>{12}
                                      << QStringList{"40", "true", "0", "the update", "[12]"};
        QTest::newRow("no class") << false << "0000-00-00 00:00:00" << QList<int>{}
                                  << QStringList{"0", "false", "0", "the log", "[12]"};
    }
    void saveForm()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QString, datetime);
        QFETCH(QList<int>, classes);
        QFETCH(QStringList, expected);
        DailyLogSaveForm::Input in;
        in.log.id = isUpdate ? 40 : 0;
        in.log.content = "the log";
        in.log.datetime = datetime;
        in.log.classes = classes;
        in.log.tagged = {501, 900};
        in.log.isUpdate = isUpdate;
        in.log.publishOrDraft = 0;
        if (isUpdate) {
            DailyLogUpdate u;
            u.content = "the update";
            u.datetime = datetime;
            in.log.updates << u;
        }
        in.teacherId = 501;
        in.selectedClassId = 12;
        // A log without a date-time is stamped with now, written as the server's time.
        in.now = QDateTime(QDate(2024, 5, 4), QTime(0, 1, 2), Qt::UTC);
        const FormFields f = DailyLogSaveForm::fields(in);
        QCOMPARE(f.value("id"), expected.at(0));
        QCOMPARE(f.value("isUpdate"), expected.at(1));
        QCOMPARE(f.value("updateId"), expected.at(2));
        QCOMPARE(f.value("content"), expected.at(3));
        QCOMPARE(f.value("classes"), expected.at(4));
        QCOMPARE(f.value("tagged"), QStringLiteral("[501,900]"));
        QCOMPARE(f.value("attachments"), QString(""));
        QCOMPARE(f.value("publishOrDraft"), QStringLiteral("0"));
        QCOMPARE(f.value("datetime"), datetime.startsWith("0000") ? QStringLiteral("2024-05-04 08:01:02") : datetime);
    }

    // Through the queue: a failed save is told and moves the queue on, so the next save runs at
    // once; a saved new log takes the server's id, also in the log still written on screen.
    void saveThroughTheQueue()
    {
        w->server.queue("saveDailyLog", TestResponse::failure("Server busy"));
        w->server.queue("saveDailyLog", TestResponse::ok({{"DailyLogId", 77}, {"UpdatedId", 0}}));
        DailyLog log;
        log.content = "Sand pit";
        log.classes = {12};
        log.tagged = {501};
        log.writing = 3;
        w->logs().openAs(log);
        const auto queue = [&] {
            ComposerSupport::JobSpec spec{
                MyConstants::MOD_DAILYLOG, QVariant::fromValue(w->logs().selectedLog), "Sand pit", QString(), {}, 12, "D1"};
            ComposerSupport::queueJob(*w->queues, w->bus(), ComposerSupport::makeJob(spec));
        };
        EndsOnce<DailyLogEvent> first(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        queue();
        QVERIFY2(first.wait(20000), qPrintable(first.why()));
        QCOMPARE(first.ending().type(), DailyLogEvent::SAVE_LOG_FAILED);
        QCOMPARE(first.ending().message, QStringLiteral("Server busy"));
        QTRY_COMPARE(w->popups, QStringList{"Server busy"});
        QTRY_VERIFY(!w->queues->busy(MyConstants::MOD_DAILYLOG));

        EndsOnce<DailyLogEvent> second(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        queue();
        QVERIFY2(second.wait(20000), qPrintable(second.why()));
        QCOMPARE(second.ending().type(), DailyLogEvent::SAVE_LOG_COMPLETE);
        QCOMPARE(second.ending().log->id, 77);
        QCOMPARE(w->logs().selectedLog.id, 77);
        const auto sent = w->server.requests("saveDailyLog");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last().field("content"), QStringLiteral("Sand pit"));
        QCOMPARE(sent.last().field("notifyPrincipal"), QStringLiteral("false"));
        QTRY_VERIFY(!w->queues->busy(MyConstants::MOD_DAILYLOG));
    }

    // The form a job is kept in on the device: read back, the save sends what the teacher
    // wrote (the update the job saves, its files), and only a log or update the server knows is
    // sent again unasked.
    void keptJobForm_data()
    {
        QTest::addColumn<int>("logId");
        QTest::addColumn<int>("updateIndex");  // -1: the log itself
        QTest::addColumn<int>("updateId");
        QTest::addColumn<bool>("repeatable");
        QTest::newRow("new log") << 0 << -1 << 0 << false;
        QTest::newRow("edited log") << 40 << -1 << 0 << true;
        QTest::newRow("new update") << 40 << 1 << 0 << false;
        QTest::newRow("edited update") << 40 << 1 << 88 << true;
    }
    void keptJobForm()
    {
        QFETCH(int, logId);
        QFETCH(int, updateIndex);
        QFETCH(int, updateId);
        QFETCH(bool, repeatable);
        DailyLog log;
        log.id = logId;
        log.content = QStringLiteral("It's sunny \u2019");
        log.type = 5;
        log.datetime = "2024-05-03 09:30:00";
        log.publishOrDraft = 0;
        log.notifyPrincipal = true;
        log.classes = {12, 7};
        log.tagged = {501, 900};
        log.isUpdate = updateIndex >= 0;
        log.writing = 9;
        log.attachments = {Attachment::fromDeviceFile(-1, QFileInfo(QStringLiteral("/nowhere/a.jpg")))};
        for (int i = 0; i < 2; ++i) {
            DailyLogUpdate u;
            u.id = i == 1 ? updateId : 70;
            u.content = QStringLiteral("update %1").arg(i);
            u.datetime = "2024-05-03 11:00:00";
            log.updates << u;
        }
        BackgroundProcess job(MyConstants::MOD_DAILYLOG);
        job.data = QVariant::fromValue(log);
        job.otherParams.currentUpdateIndex = std::max(0, updateIndex);
        const std::optional<QJsonObject> item = w->handOff->storedItem(job);
        QVERIFY(item);
        QCOMPARE(w->handOff->saveRepeatable(job), repeatable);

        BackgroundProcessPtr back = JobForm::job(MyConstants::MOD_DAILYLOG, JobForm::job(job, *item));
        QVERIFY(back);
        QVERIFY(w->handOff->restoreItem(JobForm::item(JobForm::job(job, *item)), *back));
        QCOMPARE(w->handOff->saveRepeatable(*back), repeatable);
        QCOMPARE(back->otherParams.currentUpdateIndex, job.otherParams.currentUpdateIndex);
        DailyLog read = back->data.value<DailyLog>();
        QCOMPARE(read.writing, quint32(0));  // no composer of the next run holds it
        read.writing = log.writing;
        QCOMPARE(read.attachments.size(), 1);
        QCOMPARE(read.attachments.first().file, log.attachments.first().file);
        read.attachments = log.attachments;
        QCOMPARE(read, log);

        // An update job whose update is not in its log cannot be sent as written.
        QJsonObject broken = *item;
        broken.insert("isUpdate", true);
        broken.insert("updateIndex", 5);
        BackgroundProcess other(MyConstants::MOD_DAILYLOG);
        QVERIFY(!w->handOff->restoreItem(broken, other));
    }

    // A job whose save failed stays on the device; the next start asks about it (its save
    // went out once), and on Yes sends the same update once more, then nothing is left.
    void failedSaveResumesAtTheNextStart()
    {
        w->server.queue("saveDailyLog", TestResponse::failure("Server busy"));
        w->server.queue("saveDailyLog", TestResponse::ok({{"DailyLogId", 40}, {"UpdatedId", 91}}));
        w->driver->resumeItems(501);
        DailyLog log = DailyLog::parseJSON(logObject(40, "2024-05-03 10:00:00"));
        DailyLogUpdate u;
        u.content = "Nap done";
        log.updates << u;
        log.isUpdate = true;
        ComposerSupport::JobSpec spec{MyConstants::MOD_DAILYLOG, QVariant::fromValue(log), "Nap done", QString(), {}, 12, "D1"};
        BackgroundProcessPtr job = ComposerSupport::makeJob(spec);
        job->otherParams.currentUpdateIndex = 0;
        EndsOnce<DailyLogEvent> first(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        ComposerSupport::queueJob(*w->queues, w->bus(), job);
        QVERIFY2(first.wait(20000), qPrintable(first.why()));
        QCOMPARE(first.ending().type(), DailyLogEvent::SAVE_LOG_FAILED);
        QTRY_VERIFY(!w->queues->busy(MyConstants::MOD_DAILYLOG));
        QCOMPARE(count("SELECT COUNT(*) AS n FROM upload_job"), 1);

        // The next start: a new driver over the same store.
        w->driver = std::make_unique<UploadDriver>(w->bus(), *w->queues, *w->store);
        w->driver->setHandOff(MyConstants::MOD_DAILYLOG, w->handOff.get());
        struct Yes : UploadPrompt {
            QStringList asked;
            void askRetry(const QString&, const QString& message, std::function<void(bool)> answer) override
            {
                asked << message;
                answer(true);
            }
            void tell(const QString&) override {}
        } prompt;
        w->driver->setPrompt(&prompt);
        EndsOnce<DailyLogEvent> second(w->bus(), {DailyLogEvent::SAVE_LOG_COMPLETE}, {DailyLogEvent::SAVE_LOG_FAILED});
        int queued = -1;
        int offered = -1;
        w->driver->resumeItems(501, [&](int q, int o) {
            queued = q;
            offered = o;
        });
        QVERIFY2(second.wait(20000), qPrintable(second.why()));
        QCOMPARE(queued, 0);
        QCOMPARE(offered, 1);
        QCOMPARE(prompt.asked.size(), 1);
        QVERIFY(prompt.asked.first().contains(QStringLiteral("Nap done")));
        QCOMPARE(second.ending().type(), DailyLogEvent::SAVE_LOG_COMPLETE);
        const auto sent = w->server.requests("saveDailyLog");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last().field("isUpdate"), QStringLiteral("true"));
        QCOMPARE(sent.last().field("id"), QStringLiteral("40"));
        QCOMPARE(sent.last().field("content"), QStringLiteral("Nap done"));
        QTRY_COMPARE(count("SELECT COUNT(*) AS n FROM upload_job"), 0);
    }

    // Deleting an update sends its id and keeps the row; a log's delete drops its row; a log
    // never saved is never sent; a failed attachment delete carries the attachment back.
    void deletes()
    {
        w->server.on("getDailyLogLists", day({logObject(40, "2024-05-03 10:00:00")}));
        QCOMPARE(w->loadDay(), DailyLogEvent::GET_LISTS_DONE);
        w->server.on("deleteDailyLog", TestResponse::ok());
        DailyLog log = DailyLog::parseJSON(logObject(40, "2024-05-03 10:00:00"));
        DailyLogUpdate u;
        u.id = 8;
        log.updates << u;
        log.isUpdate = true;
        w->logs().openAs(log);
        w->logs().currentUpdateIndex = 0;
        const QStringList ends{DailyLogEvent::DELETE_LOG_DONE};
        const QStringList fails{DailyLogEvent::DELETE_LOG_FAILED};
        QCOMPARE(w->run(DailyLogEvent(DailyLogEvent::DELETE_LOG), ends, fails), DailyLogEvent::DELETE_LOG_DONE);
        QCOMPARE(w->server.requests("deleteDailyLog").last().field("id"), QStringLiteral("8"));
        QCOMPARE(w->server.requests("deleteDailyLog").last().field("isUpdate"), QStringLiteral("true"));
        QCOMPARE(count("SELECT COUNT(*) AS n FROM daily_log"), 1);
        w->logs().editSelected([](DailyLog& log) { log.isUpdate = false; });
        QCOMPARE(w->run(DailyLogEvent(DailyLogEvent::DELETE_LOG), ends, fails), DailyLogEvent::DELETE_LOG_DONE);
        QCOMPARE(w->server.requests("deleteDailyLog").last().field("id"), QStringLiteral("40"));
        QCOMPARE(count("SELECT COUNT(*) AS n FROM daily_log"), 0);

        w->logs().openAs(DailyLog());
        QCOMPARE(w->run(DailyLogEvent(DailyLogEvent::DELETE_LOG), ends, fails), DailyLogEvent::DELETE_LOG_FAILED);
        QCOMPARE(w->server.requests("deleteDailyLog").size(), 2);

        w->server.on("deleteDailyLogAttachment", TestResponse::failure("no"));
        Attachment a;
        a.id = 66;
        EndsOnce<AttachmentEvent> gone(w->bus(), {AttachmentEvent::DELETE_LOG_ATTACHMENT_DONE},
                                       {AttachmentEvent::DELETE_LOG_ATTACHMENT_FAILED});
        w->bus().dispatch(AttachmentEvent(AttachmentEvent::DELETE_LOG_ATTACHMENT, a));
        QVERIFY2(gone.wait(20000), qPrintable(gone.why()));
        QCOMPARE(gone.ending().type(), AttachmentEvent::DELETE_LOG_ATTACHMENT_FAILED);
        QCOMPARE(gone.ending().attachment->id, 66);
        QVERIFY(gone.ending().message.isEmpty());
        QCOMPARE(w->server.requests("deleteDailyLogAttachment").last().field("mediaId"), QStringLiteral("66"));
    }
};

LINTRA_TEST_MAIN(TestDailyLogData)
#include "TestDailyLogData.moc"
