// Routine care's records, cache and requests against the real schema and the test server: the
// record's forms, a child's day and its mirror, the notes of several children, the class's
// unread marks, the save for the children of its job (never a later pick) with a reply taken
// as it comes, the delete of a grouped record, and the one ending of every request whatever
// goes wrong, with nothing held changed by a failure.

#include "RoutineCareTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "picking/PickedFiles.h"
#include "routinecare/RoutineCareJob.h"
#include "upload/BackgroundProcess.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QFile>

#include <QJsonDocument>
#include <QtTest>

using namespace routinetest;
using moduletest::careFailureRows;

namespace {
// Made on first use: the library names it copies may not be made yet when this file's globals are.
const moduletest::CareActions& ACTIONS()
{
    static const moduletest::CareActions v = {
        {"getRoutineCare", "getRoutineCareNotes", "getRoutineClassNotes"},
        "addRoutine",
        "deleteRoutine",
        "routineCareList",
        "routineCareInfo",
        {RoutineCareEvent::GET_LIST_FAILED, RoutineCareEvent::GET_LIST_FAILED, RoutineCareEvent::GET_CLASS_NOTES_FAILED,
         RoutineCareEvent::SUBMIT_ROUTINE_FAILED, RoutineCareEvent::DELETE_ROUTINE_FAILED}};
    return v;
}
}  // namespace

class TestRoutineCareLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<RoutineWiring> w;
    RoutineCareModel& model() { return w->model(); }

private slots:
    void init()
    {
        w = std::make_unique<RoutineWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // Ids as numbers or digit texts (anything else 0); a key left out stays unset, an empty
    // one is an empty text.
    void recordIsRead_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << QJsonValue(42) << 42;
        QTest::newRow("digit text") << QJsonValue("42") << 42;
        QTest::newRow("words") << QJsonValue("forty") << 0;
        QTest::newRow("fraction") << QJsonValue(4.5) << 0;
        QTest::newRow("object") << QJsonValue(QJsonObject{}) << 0;
    }
    void recordIsRead()
    {
        QFETCH(QJsonValue, id);
        QFETCH(int, expected);
        QJsonObject o = record(1, 21);
        o["id"] = id;
        o.remove("timeTo");
        const Routine r = Routine::parseJSON(o);
        QCOMPARE(r.id, expected);
        QVERIFY(r.timeTo.isNull());
        QVERIFY(!r.thumbUrl.isNull());
        QVERIFY(r.thumbUrl.isEmpty());
        QCOMPARE(r.remarks, QStringLiteral("Remark 1"));
    }

    // A day is mirrored into the cache and read back among the reply's ids only, with the
    // class's unread flags, latest time first; apostrophes come back as typed.
    void dayIsStoredAndReadBack()
    {
        w->choose({21});
        model().currentSelectedDate = QDate::currentDate();
        sql(QStringLiteral("INSERT INTO routine_care (id, child_id, type, time, created_date) VALUES (9, 21, 'notes', "
                           "'23:00:00', '%1')")
                .arg(today()));
        unread(2, 12);
        unread(3, 7);  // another class's row
        QJsonObject quoted = record(3, 21, "feeding", 501, "12:00:00");
        quoted["remarks"] = QStringLiteral("It's Ben’s");
        w->server.on("getRoutineCare",
                     list({record(1, 21, "notes", 501, "09:00:00"), quoted, record(2, 21, "napping", 21, "11:00:00")}));
        QCOMPARE(w->loadDay(), RoutineCareEvent::GET_LIST_COMPLETE);
        QCOMPARE(idsOf(model().routines), (QList<int>{3, 2, 1}));
        QCOMPARE(storedIds(), (QList<int>{1, 2, 3}));  // the row of no reply went
        QVERIFY(model().routines->at(1).isNew);
        QVERIFY(!model().routines->at(0).isNew);
        QCOMPARE(model().routines->at(0).remarks, QStringLiteral("It's Ben's"));
        const auto asked = w->server.requests("getRoutineCare").last();
        QCOMPARE(asked.field("childId"), QStringLiteral("21"));
        QCOMPARE(asked.field("date"), today());
    }

    // A record is stored as its job keeps it: a text with an apostrophe doubled, an unset
    // one NULL, an empty one empty; a record without an id is not stored; a delete takes its
    // row alone; a whole reply leaves only its own rows, an empty one none.
    void recordIsStoredAsKept()
    {
        Routine r = Routine::parseJSON(record(5, 21, "napping"));
        r.remarks = QStringLiteral("It's Ben's nap");
        r.timeTo = QString();
        r.thumbUrl = QLatin1String("");
        RoutineCareDBManager::saveNewRoutine(r);
        Routine none = r;
        none.id = 0;
        RoutineCareDBManager::saveNewRoutine(none);
        QCOMPARE(moduletest::storedRowDiffers(RoutineCareDBManager::table(), r, "remarks", "timeTo", "thumbUrl"), QString());
        QCOMPARE(storedIds(), QList<int>{5});

        RoutineCareDBManager::saveSummary({Routine::parseJSON(record(6, 21)), Routine::parseJSON(record(7, 22)), none});
        QCOMPARE(storedIds(), (QList<int>{6, 7}));
        RoutineCareDBManager::deleteRoutineItem(6);
        QCOMPARE(storedIds(), QList<int>{7});
        RoutineCareDBManager::saveSummary({});
        QCOMPARE(storedIds(), QList<int>{});
    }

    // An empty day empties the model's day and leaves the cache.
    void emptyDayLeavesTheCache()
    {
        w->choose({21});
        w->server.queue("getRoutineCare", list({record(1, 21)}));
        QCOMPARE(w->loadDay(), RoutineCareEvent::GET_LIST_COMPLETE);
        w->server.on("getRoutineCare", list({}));
        QCOMPARE(w->loadDay(), RoutineCareEvent::GET_LIST_COMPLETE);
        QVERIFY(!model().routines);
        QCOMPARE(storedIds(), (QList<int>{1}));
    }

    // Notes of two children: sent as a JSON array; an empty reply shows today's notes the
    // cache holds for them (not another child's, not another day's), latest change first.
    void notesOfSeveralChildren()
    {
        w->choose({21, 22});
        w->server.queue("getRoutineCareNotes",
                        list({record(1, 21, "notes", 21, "08:00:00", today() + " 08:00:00"),
                              record(2, 22, "notes", 501, "07:00:00", today() + " 12:00:00"),
                              record(3, 23, "notes", 501, "07:00:00", today() + " 13:00:00"),
                              record(4, 21, "feeding", 501, "07:00:00", today() + " 14:00:00"),
                              record(5, 21, "notes", 501, "07:00:00", "2024-01-01 10:00:00", "2024-01-01")}));
        QCOMPARE(w->loadNotes(), RoutineCareEvent::GET_LIST_COMPLETE);
        QCOMPARE(idsOf(model().notes), (QList<int>{2, 1}));
        QCOMPARE(w->server.requests("getRoutineCareNotes").last().field("childId"), QStringLiteral("[21,22]"));
        w->server.on("getRoutineCareNotes", list({}));
        model().notes.reset();
        QCOMPARE(w->loadNotes(), RoutineCareEvent::GET_LIST_COMPLETE);
        QCOMPARE(idsOf(model().notes), (QList<int>{2, 1}));
    }

    // The picker's marks: today's records the class has not read, of any type; an empty reply
    // keeps the marks held.
    void classNotesMarkUnread()
    {
        unread(1, 12);
        unread(2, 12);
        unread(3, 7);
        w->server.queue("getRoutineClassNotes", list({record(1, 21, "notes", 21), record(2, 22, "feeding", 22),
                                                      record(3, 23, "notes", 23), record(4, 24, "notes", 24)}));
        QCOMPARE(w->loadClassNotes(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        QList<int> ids = idsOf(model().unreadNotes);
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{1, 2}));
        const auto asked = w->server.requests("getRoutineClassNotes").last();
        QCOMPARE(asked.field("classId"), QStringLiteral("12"));
        QCOMPARE(asked.field("date"), today());
        w->server.on("getRoutineClassNotes", list({}));
        QCOMPARE(w->loadClassNotes(), RoutineCareEvent::GET_CLASS_NOTES_SUCCESS);
        QCOMPARE(idsOf(model().unreadNotes).size(), 2);
    }

    // One child's feeding: every field sent, an unset one as empty text, imageId 0 without a
    // photo; the child's day is read again with the new record.
    void saveForOneChildReadsTheDay()
    {
        w->choose({21});
        w->server.queue("getRoutineCare", list({record(1, 21, "notes", 501, "08:00:00")}));
        QCOMPARE(w->loadDay(), RoutineCareEvent::GET_LIST_COMPLETE);
        Routine r;
        r.type = MyConstants::FEEDING;
        r.menu = "week2";
        r.meals = "lunch";
        r.consumption = "fully consumed";
        r.time = "11:00:05";
        r.remarks = "ate well";
        w->server.on("addRoutine", saved({record(7, 21, "feeding", 501, "11:00:05")}));
        QCOMPARE(w->submit(r, {21}), RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE);
        QCOMPARE(idsOf(model().routines), (QList<int>{7, 1}));
        const auto asked = w->server.requests("addRoutine").last();
        QCOMPARE(asked.field("childId"), QStringLiteral("[{\"childId\":21}]"));
        QCOMPARE(asked.field("teacherId"), QStringLiteral("501"));
        QCOMPARE(asked.field("menu"), QStringLiteral("week2"));
        QCOMPARE(asked.field("timeTo"), QStringLiteral(""));
        QCOMPARE(asked.field("imageId"), QStringLiteral("0"));
        QCOMPARE(w->server.requests("addRoutine").size(), 1);
    }

    // A note for three children: one grouped record with the three ids, three notes carrying
    // them; its delete names the three ids and takes all three notes and rows away.
    void groupedNoteAndItsDelete()
    {
        w->choose({21, 22, 23});
        Routine r;
        r.type = MyConstants::NOTES;
        r.remarks = "Outing tomorrow";
        r.time = "09:00:00";
        w->server.on("addRoutine", saved({record(31, 21), record(32, 22), record(33, 23)}));
        QCOMPARE(w->submit(r, {21, 22, 23}), RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE);
        QCOMPARE(w->server.requests("addRoutine").last().field("childId"),
                 QStringLiteral("[{\"childId\":21},{\"childId\":22},{\"childId\":23}]"));
        QVERIFY(model().routines);
        QCOMPARE(model().routines->size(), 1);
        QCOMPARE(model().routines->first().routineIds, (QList<int>{31, 32, 33}));
        QCOMPARE(model().notes->size(), 3);
        for (const Routine& n : *model().notes)
            QCOMPARE(n.routineIds, (QList<int>{31, 32, 33}));
        QCOMPARE(storedIds(), (QList<int>{31, 32, 33}));

        w->server.on("deleteRoutine", TestResponse::ok());
        QCOMPARE(w->remove(model().routines->first()), RoutineCareEvent::DELETE_ROUTINE_COMPLETE);
        QCOMPARE(w->server.requests("deleteRoutine").last().field("routineId"), QStringLiteral("31,32,33"));
        QVERIFY(model().routines->isEmpty());
        QVERIFY(model().notes->isEmpty());
        QVERIFY(storedIds().isEmpty());
    }

    // A save names the children of its job. When another choice is shown by the time the
    // reply comes, the rows are stored but the lists shown stay those of the new choice.
    void saveGoesToTheJobsChildren()
    {
        w->choose({23});
        model().routines = QList<Routine>();
        Routine r;
        r.type = MyConstants::NOTES;
        r.remarks = "x";
        w->server.on("addRoutine", saved({record(41, 21), record(42, 22)}));
        QCOMPARE(w->submit(r, {21, 22}), RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE);
        QCOMPARE(w->server.requests("addRoutine").last().field("childId"), QStringLiteral("[{\"childId\":21},{\"childId\":22}]"));
        QVERIFY(model().routines->isEmpty());
        QVERIFY(!model().notes);
        QCOMPARE(storedIds(), (QList<int>{41, 42}));
        // The screen left meanwhile: nothing chosen, still stored and ended once.
        model().selectedChildRecipients.reset();
        w->server.on("addRoutine", saved({record(43, 21), record(44, 22)}));
        QCOMPARE(w->submit(r, {21, 22}), RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE);
        QCOMPARE(storedIds(), (QList<int>{41, 42, 43, 44}));
    }

    // A reply with fewer records than children sent is taken as it is.
    void shorterReplyIsTaken()
    {
        w->choose({21, 22, 23});
        Routine r;
        r.type = MyConstants::NOTES;
        r.remarks = "x";
        w->server.on("addRoutine", saved({record(51, 21), record(52, 22)}));
        QCOMPARE(w->submit(r, {21, 22, 23}), RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE);
        QCOMPARE(model().routines->first().routineIds, (QList<int>{51, 52}));
        QCOMPARE(model().notes->size(), 2);
        QCOMPARE(storedIds(), (QList<int>{51, 52}));
    }

    // Every way out of each request ends once with its text and no indicator left up; a
    // failure keeps what the model held.
    void failuresEndOnce_data()
    {
        const QJsonArray one{record(5, 21)};
        careFailureRows(ACTIONS(), list(one), saved(one));
        QTest::newRow("addRoutine no record") << "addRoutine" << saved({}) << true << "" << msgkey::sys::Text11.toString();
    }
    void failuresEndOnce()
    {
        moduletest::careFailureEndsOnce(*w, ACTIONS(), Routine::parseJSON(record(3, 21)), model().routines, 21, "routine_care",
                                        "INSERT INTO routine_care (id, child_id, type) VALUES (3, 21, 'notes')");
    }

    // The queue's hand-off: the record goes to the children its job was made for, with the
    // registered photo's id and address and without the device file, whatever is chosen by
    // then; the save's one ending finishes the job.
    void handOffSendsTheJobsChildren()
    {
        const QString folder = PickedFiles::temporaryFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString capture = folder + "/photoCapture_5.jpg";
        QFile f(capture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
        f.close();
        Routine r;
        r.type = MyConstants::FEEDING;
        r.meals = "milk";
        r.consumption = "120";
        r.imageFile = capture;
        const BackgroundProcessPtr job = RoutineCareJob::make(r, {21, 22}, 12, "D1");
        QCOMPARE(job->mode, MyConstants::MOD_ROUTINECARE);
        QCOMPARE(job->uploadLists.size(), 1);
        QVERIFY(job->uploadLists[0].markRegistered(77, "https://demo.lintra.test/centre/D1/p.jpg", "p.jpg"));
        w->choose({24});  // a later pick
        w->server.on("addRoutine", saved({record(61, 21, "feeding"), record(62, 22, "feeding")}));
        RoutineCareSaveHandOff handOff(w->bus());
        std::optional<bool> outcome;
        handOff.save(job, [&outcome](bool ok, const QString&) { outcome = ok; });
        QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        QVERIFY(*outcome);
        const auto asked = w->server.requests("addRoutine").last();
        QCOMPARE(asked.field("childId"), QStringLiteral("[{\"childId\":21},{\"childId\":22}]"));
        QCOMPARE(asked.field("imageId"), QStringLiteral("77"));
        QCOMPARE(asked.field("consumption"), QStringLiteral("120"));
        QVERIFY(!model().routines);  // the lists shown are the later pick's
    }

    // Reading a picture from the device: only the capture this device made for the record,
    // inside the capture folder; a path from the server is never read.
    void localPicturesOnlyFromOurCaptures()
    {
        const QString folder = PickedFiles::temporaryFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString ours = folder + "/photoCapture_1.jpg";
        QFile f(ours);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        const QString outside = QDir::temp().filePath("routine-outside.jpg");
        QFile g(outside);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        Routine fromServer = Routine::parseJSON(record(1, 21));
        fromServer.thumbUrl = ours;
        QVERIFY(!fromServer.mayReadLocally(ours));
        Routine captured;
        captured.imageFile = ours;
        QVERIFY(captured.mayReadLocally(ours));
        captured.imageFile = folder + "/../../routine-outside.jpg";
        QVERIFY(!captured.mayReadLocally(captured.imageFile));
        captured.imageFile = outside;
        QVERIFY(!captured.mayReadLocally(outside));
    }
};

LINTRA_TEST_MAIN(TestRoutineCareLoads)
#include "TestRoutineCareLoads.moc"
