// The care modules' save jobs kept on the device (the shared care hand-off): each module's
// record reads back from its stored form as it was queued, and a save that failed is taken up
// at the next start, offered (it may have reached the server) and, once confirmed, sent once.

#include "core/config/MyConstants.h"
#include "core/database/DbTestSupport.h"
#include "infantcare/InfantCareCommands.h"
#include "infantcare/InfantCareJob.h"
#include "infantcare/InfantCareModule.h"
#include "infantcare/InfantCareTestSupport.h"
#include "routinecare/RoutineCareCommands.h"
#include "routinecare/RoutineCareJob.h"
#include "routinecare/RoutineCareModule.h"
#include "routinecare/RoutineCareTestSupport.h"
#include "support/SuiteMain.h"
#include "upload/JobForm.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The job's stored form through its text, as the store keeps it, and the job read back from it.
template <class HandOff>
BackgroundProcessPtr throughStore(const HandOff& handOff, const BackgroundProcess& job, bool* restored)
{
    // The hand-off may decline to store a job. The result is then null with `restored` false, so a
    // caller must look at `restored` before it dereferences the job.
    const std::optional<QJsonObject> item = handOff.storedItem(job);
    *restored = false;
    if (!item)
        return nullptr;
    // Going through bytes, not just a QJsonObject, drops whatever JSON text can't carry. A null
    // QString and an empty one, for example, both turn into "" when written as JSON strings, so a
    // form has to mark the difference itself if it is to survive.
    const QByteArray text = QJsonDocument(JobForm::job(job, *item)).toJson(QJsonDocument::Compact);
    const QJsonObject form = QJsonDocument::fromJson(text).object();
    // The overload of `JobForm::job` that takes a mode builds the job back from the form. It may
    // give null, which is why `back` is tested before `restoreItem` fills it in.
    BackgroundProcessPtr back = JobForm::job(job.mode, form);
    *restored = back && handOff.restoreItem(JobForm::item(form), *back);
    return back;
}

// Stands in for a teacher who agrees to send again whatever is offered. `asked` counts the offers
// over all the starts that share one prompt, so a test can tell a job that was offered from one
// that was sent unasked.
struct YesPrompt : UploadPrompt {
    int asked = 0;
    void askRetry(const QString&, const QString&, std::function<void(bool)> answer) override
    {
        ++asked;
        // The answer comes from the event loop, after `askRetry` has returned, as it would from a
        // real dialog. The lambda copies `answer` because the parameter is gone by then, and the
        // waits in the tests keep the loop running.
        QTimer::singleShot(0, [answer] { answer(true); });
    }
    void tell(const QString&) override {}
};

// Counts the rows of the whole table, whatever their teacher or module, so a test that expects an
// exact number has to empty the table first.
int storedJobs()
{
    return runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM upload_job")).result.first().value("n").toInt();
}
}  // namespace

// The template helpers hold the scenarios and the slots below run them for the routine and the
// infant module. QVERIFY and QCOMPARE leave just the function they stand in, so a slot that calls
// a helper does so as its last step, and `start` reports by a bool that its callers verify.
class TestCareJobStore : public QObject {
    Q_OBJECT

    // One start of the app's queues over the same store: the stored jobs of teacher 501 taken
    // up (confirmed when offered), then `job` queued when given; returns once all is done.
    template <class W>
    bool start(W& w, UploadHandOff& handOff, const QString& mode, const BackgroundProcessPtr& job, YesPrompt& prompt)
    {
        // Model, store and driver are new at each call, so what passes from one start to the next
        // is what the database holds, besides the hand-off and the prompt given by the caller. The
        // driver is declared last and so is destroyed before the model and store it was given.
        BackgroundProcessModel model;
        UploadStore store;
        UploadDriver driver(w.bus(), model, store);
        // The hand-off and the prompt are set before the stored jobs are taken up, since taking
        // them up may need both: the one to read a job back, the other to offer it.
        driver.setHandOff(mode, &handOff);
        driver.setPrompt(&prompt);
        bool idle = false;
        bool read = false;
        connect(&driver, &UploadDriver::idle, this, [&idle] { idle = true; });
        // The new job is queued from the callback, once the stored jobs have been read, so it
        // can't get in ahead of them.
        driver.resumeItems(501, [&](int, int) {
            read = true;
            if (job)
                driver.enqueue(job);
        });
        // Waits for both flags, as the queue going idle doesn't by itself show that the stored
        // jobs were read. False means that 10 seconds went by first.
        return QTest::qWaitFor([&] { return read && idle; }, 10000);
    }

    // Runs three starts over one database: the save is refused, then offered and accepted, then
    // there is nothing to do. The server's post count goes 1, 2, 2 and the stored rows go 1, 0.
    template <class W, class HandOff>
    void failedSaveResumes(const QString& mode, const QString& action, const BackgroundProcessPtr& job, const TestResponse& saved)
    {
        W w;
        QVERIFY(w.start());
        // A row left by another test would be taken up by the first start and would upset the
        // counts of posts and rows.
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM upload_job"));
        int posts = 0;
        bool refuse = true;
        // One handler serves both outcomes. It captures `refuse` by reference, so flipping the
        // flag later changes the answer without registering the action again.
        w.server.on(action, [&](const HttpRequest&) {
            ++posts;
            return refuse ? TestResponse::failure(QStringLiteral("The server is busy")) : saved;
        });
        HandOff handOff(w.bus());
        YesPrompt prompt;
        QVERIFY(start(w, handOff, mode, job, prompt));
        // A single post shows that a refused save isn't tried again within the same run.
        QCOMPARE(posts, 1);
        // It failed: kept for the next start.
        QCOMPARE(storedJobs(), 1);

        refuse = false;
        // No job is passed, so whatever is sent now can come from the stored row alone.
        QVERIFY(start(w, handOff, mode, nullptr, prompt));
        // Its save may have reached the server: asked about, then sent once.
        QCOMPARE(prompt.asked, 1);
        // The count is a running total: one refused post and one accepted. A third would mean the
        // record was sent twice after the teacher's one confirmation.
        QCOMPARE(posts, 2);
        QCOMPARE(storedJobs(), 0);

        // Nothing is left to take up.
        QVERIFY(start(w, handOff, mode, nullptr, prompt));
        QCOMPARE(posts, 2);
        QCOMPARE(prompt.asked, 1);
    }

    // A record whose save failed, saved again in the same run with success (the teacher
    // pressed OK once more): the second job takes the failed one's row, and its success leaves
    // nothing to take up at the next start. The form's time picker reads the clock's seconds
    // at each OK, so the second record may differ from the first in its seconds alone
    // (`make` gives the record at 09:30 and those seconds).
    template <class W, class HandOff>
    void resavedRecordLeavesNoJob(const QString& mode, const QString& action,
                                  const std::function<BackgroundProcessPtr(const QString& time)>& make, const TestResponse& saved)
    {
        // The value comes from the `_data` function of the slot that calls this helper, so each
        // such slot needs one with this column.
        QFETCH(QString, retrySeconds);
        W w;
        QVERIFY(w.start());
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM upload_job"));
        int posts = 0;
        bool refuse = true;
        w.server.on(action, [&](const HttpRequest&) {
            ++posts;
            return refuse ? TestResponse::failure(QStringLiteral("The server is busy")) : saved;
        });
        HandOff handOff(w.bus());
        YesPrompt prompt;
        {
            // The inner block ends this run: the driver is destroyed before `start` below sets up
            // another one over the same table.
            BackgroundProcessModel model;
            UploadStore store;
            UploadDriver driver(w.bus(), model, store);
            driver.setHandOff(mode, &handOff);
            driver.setPrompt(&prompt);
            // `jobEnded` is expected for a failed job as well as a successful one, so the spy's
            // size reaches 1 after the refusal and 2 after the second save.
            QSignalSpy ended(&driver, &UploadDriver::jobEnded);
            driver.resumeItems(501);
            driver.enqueue(make(QStringLiteral("09:30:07")));
            QVERIFY(QTest::qWaitFor([&] { return ended.size() == 1; }, 10000));
            // The row count is polled rather than read once, as the signal alone doesn't promise
            // that the table has already been written. The same goes for the count after the
            // second save.
            QTRY_COMPARE(storedJobs(), 1);
            refuse = false;
            // `make` builds a new job object, so the failed row has to be found by what the record
            // says and not by the job's identity. If 09:30:41 weren't matched with the stored
            // 09:30:07, the first row would outlive the second save and the count would stay at 1.
            driver.enqueue(make(QStringLiteral("09:30:") + retrySeconds));
            QVERIFY(QTest::qWaitFor([&] { return ended.size() == 2; }, 10000));
            QTRY_COMPARE(storedJobs(), 0);
        }
        QCOMPARE(posts, 2);
        // A start with no job of its own proves the point from the teacher's side: with the row
        // gone, no question is asked and the total stays at 2 posts.
        QVERIFY(start(w, handOff, mode, nullptr, prompt));
        QCOMPARE(prompt.asked, 0);
        QCOMPARE(posts, 2);
    }

    // A save that fails with no care screen open (the teacher left it) is told in the main
    // screen's popup the module's hand-off is given, once, and no other popup; the queue goes
    // on only once the teacher has closed it.
    template <class W, class Module>
    void failureToldFromTheMainScreen(const QString& action, const BackgroundProcessPtr& job)
    {
        W w;
        QVERIFY(w.start());
        w.server.on(action, TestResponse::failure(QStringLiteral("The day is closed")));
        QStringList informed;
        std::function<void()> close;
        QObject owner;
        // The module is a temporary that is destroyed at the end of this statement, so the jobs it
        // describes must stay usable without it.
        const std::optional<ModuleJobs> jobs = Module().jobs();
        QVERIFY(jobs);
        // The popup function records the text and keeps `closed` instead of calling it. The popup
        // thus counts as open until the test itself calls `close`.
        const HandOffHost host{w.injector(),
                               [&](const QString&, const QString& text, std::function<void()> closed) {
                                   informed << text;
                                   close = std::move(closed);
                               },
                               {},
                               &owner};
        UploadHandOff* handOff = jobs->makeHandOff(host);
        QStringList popups;
        // Listens on the other route by which a failure could be shown, so that a message told
        // twice, once by each route, is caught. The word `template` is needed because the type of
        // `w` depends on a template parameter.
        w.bus().template listen<MessagePopUpEvent>(MessagePopUpEvent::FAILED, &owner,
                                                   [&](const MessagePopUpEvent& e) { popups << e.data.toString(); });
        BackgroundProcessModel model;
        UploadStore store;
        UploadDriver driver(w.bus(), model, store);
        // No prompt is set here, since no stored jobs are taken up and so none has to be offered.
        driver.setHandOff(jobs->queue, handOff);
        bool idle = false;
        connect(&driver, &UploadDriver::idle, &owner, [&idle] { idle = true; });
        driver.enqueue(job);
        QVERIFY(QTest::qWaitFor([&] { return !informed.isEmpty(); }, 10000));
        QCOMPARE(informed, QStringList{QStringLiteral("The day is closed")});
        QVERIFY(popups.isEmpty());
        // Gives the event loop time to run on. A queue that didn't wait for the popup would go
        // idle in this time, and the next check would catch it.
        QTest::qWait(100);
        QVERIFY(!idle);
        QVERIFY(model.busy(jobs->queue));
        // Plays the teacher closing the popup. `close` was filled in the same callback as
        // `informed`, so it is set once the wait above has succeeded.
        close();
        QVERIFY(QTest::qWaitFor([&] { return idle; }, 10000));
        QCOMPARE(informed.size(), 1);
        QVERIFY(popups.isEmpty());
        // Closing the popup lets the queue go on but doesn't send the failed save again.
        QCOMPARE(w.server.requests(action).size(), 1);
    }

private slots:
    void routineFailureToldFromTheMainScreen()
    {
        Routine r;
        r.type = MyConstants::NOTES;
        r.remarks = QStringLiteral("Slept well");
        r.time = QStringLiteral("09:30:00");
        // The job is for child 21 in class 12; the class number comes back as `selectedClassId` in
        // the job's `otherParams`.
        failureToldFromTheMainScreen<routinetest::RoutineWiring, RoutineCareModule>(
            QStringLiteral("addRoutine"), RoutineCareJob::make(r, {21}, 12, QStringLiteral("D1")));
    }
    void infantFailureToldFromTheMainScreen()
    {
        InfantCare r;
        r.category = MyConstants::NOTES_INFANT;
        r.remarks = QStringLiteral("Slept well");
        r.time = QStringLiteral("09:30:00");
        // The infant job is made by the shared `CareJob::make`, which takes the module's mode and
        // the record in a QVariant, whereas `RoutineCareJob::make` takes the record itself.
        failureToldFromTheMainScreen<infanttest::InfantWiring, InfantCareModule>(
            QStringLiteral("addinfantcare"),
            CareJob::make(MyConstants::MOD_INFANTCARE, QVariant::fromValue(r), QString(), {3}, 12, QStringLiteral("D1")));
    }
    static void retrySeconds()
    {
        QTest::addColumn<QString>("retrySeconds");
        // The first save is at 09:30:07, so "07" gives an equal record and "41" one that differs
        // in its text, while both come to 09:30 once the seconds are cut.
        QTest::newRow("the same second") << QStringLiteral("07");
        QTest::newRow("another second") << QStringLiteral("41");
    }
    // Qt Test pairs a `_data` slot with its test by name, so each module's test needs its own,
    // though both use the same rows.
    void resavedRoutineRecordLeavesNoJob_data() { retrySeconds(); }
    void resavedRoutineRecordLeavesNoJob()
    {
        resavedRecordLeavesNoJob<routinetest::RoutineWiring, RoutineCareSaveHandOff>(
            MyConstants::MOD_ROUTINECARE, QStringLiteral("addRoutine"),
            [](const QString& time) {
                Routine r;
                r.type = MyConstants::NOTES;
                r.remarks = QStringLiteral("Slept well");
                r.time = time;
                return RoutineCareJob::make(r, {21}, 12, QStringLiteral("D1"));
            },
            routinetest::saved(QJsonArray{routinetest::record(700, 21)}));
    }
    void resavedInfantRecordLeavesNoJob_data() { retrySeconds(); }
    void resavedInfantRecordLeavesNoJob()
    {
        // The server's reply names child 3, the child the job below is made for.
        const QJsonObject saved{{"id", 800}, {"childId", 3}, {"category", MyConstants::NOTES_INFANT}, {"remarks", "Slept well"}};
        resavedRecordLeavesNoJob<infanttest::InfantWiring, InfantCareSaveHandOff>(
            MyConstants::MOD_INFANTCARE, QStringLiteral("addinfantcare"),
            [](const QString& time) {
                InfantCare r;
                r.category = MyConstants::NOTES_INFANT;
                r.remarks = QStringLiteral("Slept well");
                r.time = time;
                // The picked time stands in two fields here, so the row with other seconds passes
                // only if neither field keeps the two records apart.
                r.timeFrom = time;
                return CareJob::make(MyConstants::MOD_INFANTCARE, QVariant::fromValue(r), QString(), {3}, 12,
                                     QStringLiteral("D1"));
            },
            TestResponse::ok({{"infantCareInfo", saved}}));
    }

    // A record's writing: only a picked time ("HH:NN:SS") loses its seconds, in the record
    // and at the top; a date-time, a time without seconds and other text stay as they are.
    void writingCountsPickedTimesToTheMinute_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QJsonValue>("writing");
        QTest::newRow("picked time") << QJsonValue("09:30:41") << QJsonValue("09:30");
        QTest::newRow("date-time") << QJsonValue("2026-12-31 09:30:41") << QJsonValue("2026-12-31 09:30:41");
        QTest::newRow("time to the minute") << QJsonValue("09:30") << QJsonValue("09:30");
        // It has the length and colons of a picked time but ends in a letter, so a check of length
        // or colons alone would wrongly cut it.
        QTest::newRow("remarks like a time") << QJsonValue("09:30:4x") << QJsonValue("09:30:4x");
        QTest::newRow("number") << QJsonValue(93041) << QJsonValue(93041);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null);
    }
    void writingCountsPickedTimesToTheMinute()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QJsonValue, writing);
        // The same value is put inside the record and at the top level, so one row checks both
        // places. `id` and `isNew` show that other values pass through unchanged.
        const QJsonObject form =
            CareJob::writingForm({{"record", QJsonObject{{"time", value}, {"id", 0}}}, {"isNew", true}, {"at", value}});
        QCOMPARE(form.value("record").toObject().value("time"), writing);
        QCOMPARE(form.value("at"), writing);
        QCOMPARE(form.value("record").toObject().value("id"), QJsonValue(0));
        QCOMPARE(form.value("isNew"), QJsonValue(true));
    }

    // The teacher's question about a care job names the record: its time and its remarks
    // (cut after 40 characters), or what of them it has.
    void careJobIsNamed_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("name");
        // The two spaces in the remarks become one in the name, and the time loses its seconds.
        QTest::newRow("time and remarks") << "09:30:00"
                                          << "Slept  well"
                                          << "09:30 Slept well";
        QTest::newRow("no remarks") << "14:05:00"
                                    << ""
                                    << "14:05";
        // The name has no space in front when the time is missing, just as the row above has none
        // at its end.
        QTest::newRow("no time") << ""
                                 << "Ate all"
                                 << "Ate all";
        // The limit counts the remarks alone: of 50 letters 40 stay, and with "08:00 " before and
        // "..." after, the name is 49 characters long.
        QTest::newRow("long remarks") << "08:00:00" << QString(50, QLatin1Char('a'))
                                      << "08:00 " + QString(40, QLatin1Char('a')) + "...";
    }
    void careJobIsNamed()
    {
        QFETCH(QString, time);
        QFETCH(QString, remarks);
        QFETCH(QString, name);
        EventBus bus;
        Routine r;
        r.type = MyConstants::NOTES;
        r.time = time;
        r.remarks = remarks;
        RoutineCareSaveHandOff routine(bus);
        // The job is a temporary that lives until the end of the whole statement, long enough for
        // `itemName` to read it.
        QCOMPARE(routine.itemName(*RoutineCareJob::make(r, {21}, 12, QStringLiteral("D1"))), name);
        InfantCare i;
        i.category = MyConstants::NOTES_INFANT;
        i.time = time;
        i.remarks = remarks;
        InfantCareSaveHandOff infant(bus);
        QCOMPARE(infant.itemName(*CareJob::make(MyConstants::MOD_INFANTCARE, QVariant::fromValue(i), QString(), {3}, 12,
                                                QStringLiteral("D1"))),
                 name);
    }

    void routineRecordReadsBack_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("timeTo");
        QTest::addColumn<QList<int>>("children");
        QTest::addColumn<bool>("kept");
        QTest::newRow("texts with quotes") << QStringLiteral("Ate it all, 'really' \"all\" \u00e9") << QStringLiteral("10:30:00")
                                           << QList<int>{21, 22} << true;
        // `QString()` is null while `QStringLiteral("")` is empty but not null, so this row holds
        // one of each.
        QTest::newRow("unset and empty texts") << QString() << QStringLiteral("") << QList<int>{21} << true;
        // A job without children must not come back. `throughStore` gives false whether the
        // hand-off refuses to store it or to restore it, so the test allows either.
        QTest::newRow("no children left") << QStringLiteral("x") << QString() << QList<int>{} << false;
    }
    void routineRecordReadsBack()
    {
        QFETCH(QString, remarks);
        QFETCH(QString, timeTo);
        QFETCH(QList<int>, children);
        QFETCH(bool, kept);
        EventBus bus;
        RoutineCareSaveHandOff handOff(bus);
        Routine r;
        r.type = MyConstants::NAPPING;
        r.time = QStringLiteral("09:30:00");
        r.timeTo = timeTo;
        r.remarks = remarks;
        r.menu = QStringLiteral("week1");
        r.isNew = true;
        const BackgroundProcessPtr job = RoutineCareJob::make(r, children, 12, QStringLiteral("D1"));
        bool restored = false;
        const BackgroundProcessPtr back = throughStore(handOff, *job, &restored);
        QCOMPARE(restored, kept);
        // `back` may be null when the job wasn't kept, so nothing after this point may run for
        // that row.
        if (!kept)
            return;
        const Routine got = back->data.value<Routine>();
        QCOMPARE(got.toRow(), r.toRow());
        // QString treats null and empty as equal, so comparing the rows above would not notice one
        // turned into the other; null has to be checked by itself.
        QCOMPARE(got.remarks.isNull(), remarks.isNull());
        QCOMPARE(got.timeTo.isNull(), timeTo.isNull());
        QCOMPARE(got.isNew, true);
        // The children and the class belong to the job and not to the record, so equal records say
        // nothing about them.
        QCOMPARE(CareJob::saveVars(*back).value("childIds"), CareJob::saveVars(*job).value("childIds"));
        QCOMPARE(back->otherParams.selectedClassId, 12);
    }

    void infantRecordReadsBack_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("amountGiven");
        QTest::addColumn<bool>("isNew");
        // The line break and the character outside Latin-1 have to survive the JSON text, along
        // with the quotes.
        QTest::newRow("texts with quotes, new")
            << QStringLiteral("Drank 'most' of it\n\u4e2d") << QStringLiteral("120ml") << true;
        QTest::newRow("unset and empty texts") << QString() << QStringLiteral("") << false;
    }
    void infantRecordReadsBack()
    {
        QFETCH(QString, remarks);
        QFETCH(QString, amountGiven);
        QFETCH(bool, isNew);
        EventBus bus;
        InfantCareSaveHandOff handOff(bus);
        InfantCare r;
        r.category = MyConstants::NOTES_INFANT;
        r.time = QStringLiteral("09:30:00");
        r.remarks = remarks;
        r.amountGiven = amountGiven;
        r.isNew = isNew;
        const BackgroundProcessPtr job =
            CareJob::make(MyConstants::MOD_INFANTCARE, QVariant::fromValue(r), QString(), {31}, 12, QStringLiteral("D1"));
        bool restored = false;
        const BackgroundProcessPtr back = throughStore(handOff, *job, &restored);
        // Stops the test here if the job wasn't restored, as `back` is dereferenced next.
        QVERIFY(restored);
        const InfantCare got = back->data.value<InfantCare>();
        // What the save sends is what was queued.
        QCOMPARE(got.toData(), r.toData());
        QCOMPARE(CareJob::childIdsOf(*back), QList<int>{31});
    }

    void unreadableFormIsNotTakenUp_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::newRow("no record") << QJsonObject{{"isNew", true}};
        QTest::newRow("record not an object") << QJsonObject{{"record", QJsonArray{1}}};
        // One field of the wrong type makes the whole record unreadable; it isn't restored with
        // that field left blank.
        QTest::newRow("a field of the wrong shape") << QJsonObject{{"record", QJsonObject{{"remarks", QJsonArray{}}}}};
    }
    void unreadableFormIsNotTakenUp()
    {
        QFETCH(QJsonObject, item);
        EventBus bus;
        RoutineCareSaveHandOff handOff(bus);
        // The job itself is well formed, with a child and a class, so a refusal can come from the
        // item alone.
        const BackgroundProcessPtr job = RoutineCareJob::make(Routine(), {21}, 12, QStringLiteral("D1"));
        QVERIFY(!handOff.restoreItem(item, *job));
    }

    void failedRoutineSaveResumes()
    {
        Routine r;
        r.type = MyConstants::NOTES;
        r.remarks = QStringLiteral("Slept well");
        r.time = QStringLiteral("09:30:00");
        // The accepted reply holds one saved record, number 700 for child 21, matching the one
        // child of the job.
        failedSaveResumes<routinetest::RoutineWiring, RoutineCareSaveHandOff>(
            MyConstants::MOD_ROUTINECARE, QStringLiteral("addRoutine"), RoutineCareJob::make(r, {21}, 12, QStringLiteral("D1")),
            routinetest::saved(QJsonArray{routinetest::record(700, 21)}));
    }
    void failedInfantSaveResumes()
    {
        InfantCare r;
        r.category = MyConstants::NOTES_INFANT;
        r.remarks = QStringLiteral("Slept well");
        r.time = QStringLiteral("09:30:00");
        const QJsonObject saved{{"id", 800}, {"childId", 3}, {"category", MyConstants::NOTES_INFANT}, {"remarks", "Slept well"}};
        failedSaveResumes<infanttest::InfantWiring, InfantCareSaveHandOff>(
            MyConstants::MOD_INFANTCARE, QStringLiteral("addinfantcare"),
            CareJob::make(MyConstants::MOD_INFANTCARE, QVariant::fromValue(r), QString(), {3}, 12, QStringLiteral("D1")),
            TestResponse::ok({{"infantCareInfo", saved}}));
    }
};

// As the class with Q_OBJECT is defined in a .cpp, its generated moc code has to be included here,
// after the class, or the test wouldn't link.
LINTRA_TEST_MAIN(TestCareJobStore)
#include "TestCareJobStore.moc"
