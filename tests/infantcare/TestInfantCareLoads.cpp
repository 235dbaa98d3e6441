// Infant care's records, cache and requests against the real schema and the test server: the
// record's three forms (the save's `data` checked whole), which records concern a child, the
// home summaries of several children, a day and its mirror, the class's unread marks by the
// created date, the save for the children of its job (sent once, never a later pick), the
// delete, and the one ending of every request whatever goes wrong.

#include "InfantCareTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "infantcare/InfantCareJob.h"
#include "upload/BackgroundProcess.h"
#include "support/SuiteMain.h"

#include <QJsonDocument>
#include <QtTest>

using namespace infanttest;
using moduletest::careFailureRows;

namespace {
// Made on first use: the library names it copies may not be made yet when this file's globals are.
const moduletest::CareActions& ACTIONS()
{
    static const moduletest::CareActions v = {{"getinfantcare", "getInfantCareNotes", "getClassNotes"},
                                              "addinfantcare",
                                              "deleteinfantcare",
                                              "infantCareList",
                                              "infantCareInfo",
                                              {InfantCareEvent::GET_INFANT_CARE_FAILED, InfantCareEvent::GET_INFANT_CARE_FAILED,
                                               InfantCareEvent::GET_CLASS_NOTES_FAILED, InfantCareEvent::PROCESS_SUBMIT_FAILED,
                                               InfantCareEvent::PROCESS_DELETE_FAILED}};
    return v;
}
}  // namespace

class TestInfantCareLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<InfantWiring> w;
    InfantCareModel& model() { return w->model(); }

private slots:
    void init()
    {
        w = std::make_unique<InfantWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // A server record: ids as numbers or digit texts, keys left out stay unset, the remark's
    // typographic quote and doubled apostrophe read as one apostrophe; never unread. The short
    // form keeps only its six fields.
    void recordForms()
    {
        QJsonObject o = record(7, 4);
        o["id"] = "7";
        o["remarks"] = "Ben’s nap, it''s fine";
        o.remove("userType");
        const InfantCare r = InfantCare::parseJSON(o);
        QCOMPARE(r.id, 7);
        QVERIFY(r.userType.isNull());
        QVERIFY(r.childIds.isNull());
        QVERIFY(r.thumbUrl.isNull());
        QCOMPARE(r.remarks, QStringLiteral("Ben's nap, it's fine"));
        QVERIFY(!r.isNew);
        o["id"] = "seven";
        QCOMPARE(InfantCare::parseJSON(o).id, 0);

        const InfantCare brief = InfantCare::parseJSON(grouped(8, "3,4"), true);
        QCOMPARE(brief.childIds, QStringLiteral("3,4"));
        QCOMPARE(brief.category, QStringLiteral("notesInfant"));
        QVERIFY(brief.remarks.isNull());
        QVERIFY(brief.time.isNull());
        QVERIFY(brief.userName.isNull());
    }

    // The `data` of a new bath record without a photo, key by key; a photo goes as its
    // registered id and address, the device file and the pictures never.
    void dataJsonOfANewRecord()
    {
        InfantCare bath;
        bath.userId = 501;
        bath.category = MyConstants::BATH_INFANT;
        bath.time = "10:15:30";
        bath.remarks = "";
        bath.imageFile = "/home/teacher/photoCapture_1.jpg";
        const QJsonObject expected = QJsonDocument::fromJson(R"({
            "id": 0, "childId": 0, "childIds": null, "userId": 501, "userName": null, "userType": null,
            "category": "bathInfant", "time": "10:15:30", "remarks": "", "timeFrom": null, "timeTo": null,
            "type": null, "texture": null, "amountGiven": null, "amountConsumed": null, "menu": null,
            "meal": null, "consumption": null, "lastFeed": null, "wakeUp": null, "lastDiaperChange": null,
            "createdDate": null, "imageId": 0, "thumbUrl": null, "thumb": null, "imageUrl": null,
            "image": null, "imageFile": null, "notes": null, "isNew": false})")
                                         .object();
        QCOMPARE(bath.toData(), expected);

        InfantCare poop = bath;
        poop.category = MyConstants::PEEPOOP_INFANT;
        poop.imageUrl = "/home/teacher/photoCapture_1.jpg";  // an upload that did not go through
        QVERIFY(poop.toData().value("imageUrl").isNull());
        poop.imageId = 77;
        poop.imageUrl = "https://demo.lintra.test/p.jpg";
        QCOMPARE(poop.toData().value("imageId").toInt(), 77);
        QCOMPARE(poop.toData().value("imageUrl").toString(), QStringLiteral("https://demo.lintra.test/p.jpg"));
        QVERIFY(poop.toData().value("imageFile").isNull());
    }

    // A record concerns a child by its own childId, or by the child's whole id in childIds.
    void concernsAChild_data()
    {
        QTest::addColumn<int>("childId");
        QTest::addColumn<QString>("childIds");
        QTest::addColumn<bool>("forFour");
        QTest::newRow("own") << 4 << QString() << true;
        QTest::newRow("other child") << 14 << QString() << false;
        QTest::newRow("listed") << 0 << "3,4" << true;
        QTest::newRow("fourteen") << 0 << "14" << false;
        QTest::newRow("forty and three") << 0 << "40,3" << false;
        QTest::newRow("nobody") << 0 << QString() << false;
    }
    void concernsAChild()
    {
        QFETCH(int, childId);
        QFETCH(QString, childIds);
        QFETCH(bool, forFour);
        InfantCare r;
        r.childId = childId;
        r.childIds = childIds;
        QCOMPARE(r.concerns(4), forFour);
    }

    // A record is stored as its job keeps it: a text with an apostrophe doubled, an unset
    // one NULL, an empty one empty; a record without an id is not stored; a delete takes its
    // row alone; a whole reply leaves only its own rows, an empty one none.
    void recordIsStoredAsKept()
    {
        InfantCare r = InfantCare::parseJSON(record(5, 21));
        r.remarks = QStringLiteral("It's Ben's nap");
        r.texture = QString();
        r.menu = QLatin1String("");
        InfantCareDBManager::saveNewInfantCare(r);
        InfantCare none = r;
        none.id = 0;
        InfantCareDBManager::saveNewInfantCare(none);
        QCOMPARE(moduletest::storedRowDiffers(InfantCareDBManager::table(), r, "remarks", "texture", "menu"), QString());
        QCOMPARE(storedIds(), QList<int>{5});

        InfantCareDBManager::saveSummary({InfantCare::parseJSON(record(6, 21)), InfantCare::parseJSON(record(7, 22)), none});
        QCOMPARE(storedIds(), (QList<int>{6, 7}));
        InfantCareDBManager::deleteInfantCareItem(6);
        QCOMPARE(storedIds(), QList<int>{7});
        InfantCareDBManager::saveSummary({});
        QCOMPARE(storedIds(), QList<int>{});
    }

    // A day is mirrored (rows of other days and children go) and read back among the reply's
    // ids, for the child only, with the class's unread flags, latest time first.
    void dayIsStoredAndReadBack()
    {
        w->choose({4});
        model().currentSelectedDate = QDate::currentDate();
        sql("INSERT INTO infant_care (id, childId, category, time, createdDate) VALUES (90, 5, 'bathInfant', '09:00:00', "
            "'2024-01-01')");
        unread(2, 12);
        unread(3, 7);  // another class's row
        w->server.on("getinfantcare", list({record(1, 4, "notesInfant", 501, "09:00:00"), grouped(2, "3,4"), grouped(3, "40,14"),
                                            record(5, 4, "homeInfant", 4, "11:00:00")}));
        QCOMPARE(w->loadDay(), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        QCOMPARE(idsOf(model().infantCares), (QList<int>{5, 2, 1}));
        QCOMPARE(storedIds(), (QList<int>{1, 2, 3, 5}));
        QVERIFY(model().infantCares->at(1).isNew);
        QVERIFY(!model().infantCares->at(0).isNew);
        const auto asked = w->server.requests("getinfantcare").last();
        QCOMPARE(asked.field("childId"), QStringLiteral("4"));
        QCOMPARE(asked.field("date"), today());
        // An empty day leaves the cache and the model as they were.
        w->server.on("getinfantcare", list({}));
        QCOMPARE(w->loadDay(), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        QCOMPARE(storedIds(), (QList<int>{1, 2, 3, 5}));
        QCOMPARE(idsOf(model().infantCares), (QList<int>{5, 2, 1}));
    }

    // Notes of two children, asked as a JSON array: each child's home summary (an empty one
    // made for the child without), holding its notes, a note for both in both; an empty reply
    // shows what the cache holds for that day.
    void homeSummariesOfSeveralChildren()
    {
        w->choose({3, 5});
        w->server.queue("getInfantCareNotes", list({home(1, 3), record(2, 5, "notesInfant", 501, "09:30:00"), grouped(3, "3,5"),
                                                    record(4, 14, "notesInfant"), record(6, 3, "milkInfant")}));
        QCOMPARE(w->loadNotes(), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        QCOMPARE(w->server.requests("getInfantCareNotes").last().field("childId"), QStringLiteral("[3,5]"));
        const std::optional<InfantCare> amy = model().homeOf(3);
        const std::optional<InfantCare> cai = model().homeOf(5);
        QVERIFY(amy && cai);
        QCOMPARE(amy->id, 1);
        QCOMPARE(amy->lastFeed, QStringLiteral("06:30"));
        QCOMPARE(cai->id, 0);  // made here: no home note came
        QVERIFY(cai->lastFeed.isNull());
        QCOMPARE(idsOf(amy->notes), QList<int>{3});
        QCOMPARE(idsOf(cai->notes), (QList<int>{3, 2}));
        QVERIFY(!model().homeOf(14));

        model().notes.reset();
        w->server.on("getInfantCareNotes", list({}));
        QCOMPARE(w->loadNotes(), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        QCOMPARE(model().homeOf(3)->id, 1);
        QCOMPARE(idsOf(model().homeOf(5)->notes), (QList<int>{3, 2}));
    }

    // Today's unread records of the class become the picker's marks; an empty reply keeps
    // the marks held. A record of another day that is unread stays out of them.
    void classNotesMarkUnread()
    {
        w->server.queue("getClassNotes", list({record(1, 4, "notesInfant", 4), record(2, 5, "bathInfant", 5),
                                               record(3, 4, "notesInfant", 4, "08:00:00", "2024-01-01")}));
        unread(1, 12);
        unread(3, 12);
        QCOMPARE(w->loadClassNotes(), InfantCareEvent::GET_CLASS_NOTES_SUCCESS);
        QCOMPARE(idsOf(model().unreadNotes), QList<int>{1});
        const auto asked = w->server.requests("getClassNotes").last();
        QCOMPARE(asked.field("classId"), QStringLiteral("12"));
        QCOMPARE(asked.field("date"), today());
        w->server.on("getClassNotes", list({}));
        QCOMPARE(w->loadClassNotes(), InfantCareEvent::GET_CLASS_NOTES_SUCCESS);
        QCOMPARE(idsOf(model().unreadNotes), QList<int>{1});
    }

    // One child: the day is read again with the new record; sent once with its `data` and the
    // child as a JSON array.
    void saveForOneChildReadsTheDay()
    {
        w->choose({4});
        w->server.queue("getinfantcare", list({record(1, 4, "notesInfant", 501, "08:00:00")}));
        QCOMPARE(w->loadDay(), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        InfantCare r;
        r.userId = 501;
        r.category = MyConstants::MILK_INFANT;
        r.type = "formulaMilk";
        r.amountGiven = "120";
        r.amountConsumed = ".";
        r.time = "11:00:05";
        r.remarks = "";
        w->server.on("addinfantcare", saved(record(7, 4, "milkInfant", 501, "11:00:05")));
        QCOMPARE(w->submit(r, {4}), InfantCareEvent::PROCESS_SUBMIT_SUCCESS);
        QCOMPARE(idsOf(model().infantCares), (QList<int>{7, 1}));
        const auto asked = w->server.requests("addinfantcare");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.last().field("childId"), QStringLiteral("[4]"));
        const QJsonObject data = QJsonDocument::fromJson(asked.last().field("data").toUtf8()).object();
        QCOMPARE(data.value("amountConsumed").toString(), QStringLiteral("."));
        QCOMPARE(data.value("category").toString(), QStringLiteral("milkInfant"));
        QVERIFY(data.value("texture").isNull());
    }

    // Three children, a note: one request naming the three in their order; the saved record
    // joins the visit's list by time and the notes summary is dropped for a fresh load.
    void saveForSeveralChildren()
    {
        w->choose({5, 3, 4});
        model().infantCares = QList<InfantCare>{InfantCare::parseJSON(grouped(1, "5,3,4", "bathInfant"))};
        model().infantCares->first().time = "08:00:00";
        model().notes = QList<InfantCare>{};
        InfantCare note;
        note.category = MyConstants::NOTES_INFANT;
        note.remarks = "Outing tomorrow";
        note.time = "09:00:00";
        QJsonObject reply = grouped(31, "5,3,4");
        reply["time"] = "09:00:00";
        w->server.on("addinfantcare", saved(reply));
        QCOMPARE(w->submit(note, {5, 3, 4}), InfantCareEvent::PROCESS_SUBMIT_SUCCESS);
        QCOMPARE(w->server.requests("addinfantcare").last().field("childId"), QStringLiteral("[5,3,4]"));
        QCOMPARE(idsOf(model().infantCares), (QList<int>{31, 1}));
        QVERIFY(!model().notes);
        QCOMPARE(storedIds(), QList<int>{31});
    }

    // A save names the children of its job. With another choice shown when the reply comes,
    // the row is stored and the lists shown stay the new choice's.
    void saveGoesToTheJobsChildren()
    {
        w->choose({14});
        model().infantCares = QList<InfantCare>();
        InfantCare r;
        r.category = MyConstants::BATH_INFANT;
        r.time = "10:00:00";
        w->server.on("addinfantcare", saved(grouped(41, "3,4", "bathInfant")));
        QCOMPARE(w->submit(r, {3, 4}), InfantCareEvent::PROCESS_SUBMIT_SUCCESS);
        QCOMPARE(w->server.requests("addinfantcare").last().field("childId"), QStringLiteral("[3,4]"));
        QVERIFY(model().infantCares->isEmpty());
        QCOMPARE(storedIds(), QList<int>{41});
        model().selectedChildRecipients.reset();  // the screen left meanwhile
        w->server.on("addinfantcare", saved(grouped(42, "3,4", "bathInfant")));
        QCOMPARE(w->submit(r, {3, 4}), InfantCareEvent::PROCESS_SUBMIT_SUCCESS);
        QCOMPARE(storedIds(), (QList<int>{41, 42}));
    }

    void deleteTakesTheRecordAway()
    {
        w->choose({4});
        w->server.queue("getinfantcare", list({record(1, 4), record(2, 4, "bathInfant", 501, "09:00:00")}));
        QCOMPARE(w->loadDay(), InfantCareEvent::GET_INFANT_CARE_SUCCESS);
        w->server.on("deleteinfantcare", TestResponse::ok());
        QCOMPARE(w->remove(model().infantCares->at(1)), InfantCareEvent::PROCESS_DELETE_SUCCESS);
        QCOMPARE(w->server.requests("deleteinfantcare").last().field("infantcareid"), QStringLiteral("2"));
        QCOMPARE(idsOf(model().infantCares), QList<int>{1});
        QCOMPARE(storedIds(), QList<int>{1});
        // A record the day does not hold: its row goes, the list stays.
        sql("INSERT INTO infant_care (id, childId, category) VALUES (9, 5, 'bathInfant')");
        QCOMPARE(w->remove(InfantCare::parseJSON(record(9, 5))), InfantCareEvent::PROCESS_DELETE_SUCCESS);
        QCOMPARE(idsOf(model().infantCares), QList<int>{1});
        QCOMPARE(storedIds(), QList<int>{1});
    }

    // Every way out of each request ends once with its text; a failure keeps what the model
    // and the cache held; a save is never sent twice.
    void failuresEndOnce_data()
    {
        careFailureRows(ACTIONS(), list({record(5, 4)}), saved(record(5, 4)));
        QTest::newRow("addinfantcare no record")
            << "addinfantcare" << TestResponse::ok() << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("addinfantcare record without id")
            << "addinfantcare" << saved(QJsonObject{{"time", "10:00:00"}}) << true << "" << msgkey::sys::Text11.toString();
    }
    void failuresEndOnce()
    {
        moduletest::careFailureEndsOnce(*w, ACTIONS(), InfantCare::parseJSON(record(3, 4)), model().infantCares, 4, "infant_care",
                                        "INSERT INTO infant_care (id, childId, category) VALUES (3, 4, 'notesInfant')");
    }

    // The queue's hand-off: the record goes to its job's children with the registered photo's
    // id and address and no device path, whatever is chosen by then.
    void handOffSendsTheJobsChildren()
    {
        InfantCare r;
        r.userId = 501;
        r.category = MyConstants::FEEDING_INFANT;
        r.imageFile = QDir::temp().filePath("photoCapture_9.jpg");
        QFile f(r.imageFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
        f.close();
        const BackgroundProcessPtr job =
            CareJob::make(MyConstants::MOD_INFANTCARE, QVariant::fromValue(r), r.imageFile, {3, 4}, 12, "D1");
        QCOMPARE(job->mode, MyConstants::MOD_INFANTCARE);
        QCOMPARE(job->uploadLists.size(), 1);
        QVERIFY(job->uploadLists[0].markRegistered(77, "https://demo.lintra.test/centre/D1/p.jpg", "p.jpg"));
        w->choose({14});
        w->server.on("addinfantcare", saved(grouped(61, "3,4", "feedingInfant")));
        InfantCareSaveHandOff handOff(w->bus());
        std::optional<bool> outcome;
        handOff.save(job, [&outcome](bool ok, const QString&) { outcome = ok; });
        QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        QVERIFY(*outcome);
        const auto asked = w->server.requests("addinfantcare").last();
        QCOMPARE(asked.field("childId"), QStringLiteral("[3,4]"));
        const QJsonObject data = QJsonDocument::fromJson(asked.field("data").toUtf8()).object();
        QCOMPARE(data.value("imageId").toInt(), 77);
        QCOMPARE(data.value("imageUrl").toString(), QStringLiteral("https://demo.lintra.test/centre/D1/p.jpg"));
        QVERIFY(data.value("imageFile").isNull());
        QVERIFY(!asked.field("data").contains(r.imageFile));
    }
};

LINTRA_TEST_MAIN(TestInfantCareLoads)
#include "TestInfantCareLoads.moc"
