// The nine phonics commands against the real schema and the test server: the fields each
// sends, what each stores and reads back, the one answer of every way out (the model and
// the cache as they were after a failure), the class switch while a load runs, the saves and
// sends that are never sent twice, and the comment that changes only once it was saved.

#include "PhonicsTestSupport.h"
#include "core/config/AppConfig.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace phonicstest;

namespace {
using checklisttest::count;
using checklisttest::sql;
// The answer types of a request type.
QString doneOf(const QString& type)
{
    return type == PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS ? PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_DONE
                                                                : type + "Done";
}
QString failedOf(const QString& type)
{
    return type == PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS ? PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED
                                                                : type + "Failed";
}
QList<int> ids(const QList<PhonicScore>& l)
{
    QList<int> out;
    for (const auto& s : l)
        out << s.id;
    return out;
}
}  // namespace

class TestPhonicsLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<PhonicsWiring> w;
    PhonicsModel& model() { return w->model(); }

    void openChecklist40(const QJsonArray& scores = {}, const QJsonArray& comments = {}, const QJsonArray& sentList = {})
    {
        w->server.on("getchecklists", TestResponse::ok({{"lists", tree()}}));
        QCOMPARE(w->loadTree(), PhonicsEvent::GET_CHECK_LISTS_DONE);
        QVERIFY(w->pick(40, 401));
        w->server.on("getclasschecklistsdata",
                     TestResponse::ok({{"scores", scores}, {"comments", comments}, {"sendPDFLists", sentList}}));
        QCOMPARE(w->loadClassData(), PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE);
    }

private slots:
    void init()
    {
        w = std::make_unique<PhonicsWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // The tree is stored under the class and read back in id order; the month number may
    // come as text; the request names the class and the teacher.
    void treeIsStoredAndReadBack()
    {
        w->server.on("getchecklists", TestResponse::ok({{"lists", QJsonArray{tree()[1], tree()[0]}}}));
        QCOMPARE(w->loadTree(), PhonicsEvent::GET_CHECK_LISTS_DONE);
        QVERIFY(model().monthList);
        QCOMPARE(model().monthList->size(), 2);
        QCOMPARE(model().monthList->at(0).id, 4);
        QCOMPARE(model().monthList->at(1).id, 5);
        QCOMPARE(model().monthList->at(0).checkLists.at(0).phonicsList.size(), 3);
        QCOMPARE(model().monthList->at(0).checkLists.at(0).sounds().size(), 2);
        QCOMPARE(model().monthList->at(0).checkLists.at(0).words().size(), 1);
        QCOMPARE(count("phonic_checklist", "class_id = 12"), 2);
        const auto asked = w->server.requests("getchecklists").last();
        QCOMPARE(asked.field("classId"), QStringLiteral("12"));
        QCOMPARE(asked.field("teacherId"), QStringLiteral("501"));
    }

    // A refresh replaces the tree: a checklist the server no longer sends is gone from the
    // cache and the model.
    void refreshReplacesTheTree()
    {
        w->server.on("getchecklists", TestResponse::ok({{"lists", tree()}}));
        QCOMPARE(w->loadTree(), PhonicsEvent::GET_CHECK_LISTS_DONE);
        w->server.on("getchecklists", TestResponse::ok({{"lists", QJsonArray{tree()[0]}}}));
        QCOMPARE(w->loadTree(), PhonicsEvent::GET_CHECK_LISTS_DONE);
        QCOMPARE(model().monthList->size(), 1);
        QCOMPARE(count("phonic_checklist"), 1);
        QCOMPARE(count("phonics", "id = 501"), 0);
    }

    // A success that leaves the months out (or sends null) holds none: the tree is emptied and
    // the month list shows its empty text; months of another shape fail and keep the tree.
    void absentMonthsAreNoMonths_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<bool>("done");
        QTest::newRow("left out") << TestResponse::ok() << true;
        QTest::newRow("null") << TestResponse::ok({{"lists", QJsonValue::Null}}) << true;
        QTest::newRow("sent empty") << TestResponse::ok({{"lists", QJsonArray{}}}) << true;
        QTest::newRow("a text") << TestResponse::ok({{"lists", "x"}}) << false;
        QTest::newRow("an object") << TestResponse::ok({{"lists", QJsonObject{}}}) << false;
    }
    void absentMonthsAreNoMonths()
    {
        QFETCH(TestResponse, reply);
        QFETCH(bool, done);
        w->server.on("getchecklists", TestResponse::ok({{"lists", tree()}}));
        QCOMPARE(w->loadTree(), PhonicsEvent::GET_CHECK_LISTS_DONE);
        QCOMPARE(count("phonic_checklist"), 2);
        w->server.on("getchecklists", reply);
        QCOMPARE(w->loadTree(), done ? PhonicsEvent::GET_CHECK_LISTS_DONE : PhonicsEvent::GET_CHECK_LISTS_FAILED);
        QVERIFY(model().monthList);
        QCOMPARE(model().monthList->size(), done ? 0 : 2);
        QCOMPARE(count("phonic_checklist"), done ? 0 : 2);
    }

    // A class switch while the tree is on its way: the reply is for the class left, so
    // nothing of it is held or stored under the new class, and its answer carries the old
    // generation, which the new class's screens ignore.
    void classSwitchMidLoadKeepsNothing()
    {
        w->server.on("getchecklists", TestResponse::ok({{"lists", tree()}}).delayed(300));
        EndsOnce<PhonicsEvent> ends(w->bus(), {PhonicsEvent::GET_CHECK_LISTS_DONE}, {PhonicsEvent::GET_CHECK_LISTS_FAILED});
        const int before = model().generation();
        w->bus().dispatch(PhonicsEvent(PhonicsEvent::GET_CHECK_LISTS));
        QTRY_COMPARE(w->server.requests("getchecklists").size(), 1);
        w->classes().changeCurrentClass(7);
        model().clean();
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().generation, before);
        QVERIFY(ends.ending().generation != model().generation());
        QVERIFY(!model().monthList);
        QCOMPARE(count("phonic_checklist"), 0);
    }

    // Each request sends its own fields: checkListId (capital L) but checklistId in the two
    // statistics requests; review-mode scores name the review item and its checklist.
    void fieldsOfEachRequest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("class data") << PhonicsEvent::GET_CLASS_CHECK_LIST_DATA << "getclasschecklistsdata"
                                    << QVariantMap{{"classId", "12"}, {"checkListId", "40"}} << QStringList{"checklistId"};
        QTest::newRow("score") << PhonicsEvent::SAVE_SCORE << "savescore"
                               << QVariantMap{{"childId", "22"}, {"checkListId", "40"}, {"readId", "401"}, {"score", "2"}}
                               << QStringList{"checklistId"};
        QTest::newRow("send") << PhonicsEvent::SEND_CHECKLIST << "sendphonicspdf"
                              << QVariantMap{{"classId", "12"}, {"dcodeId", "DEMO01"}, {"childId", "22"}, {"checkListId", "40"}}
                              << QStringList{};
        QTest::newRow("class statistics") << PhonicsEvent::GET_CHECKLIST_STATISTICS << "getcheckliststatistics"
                                          << QVariantMap{{"checklistId", "40"}, {"classId", "12"}} << QStringList{"checkListId"};
        QTest::newRow("child statistics") << PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS << "getcheckliststatisticsbychild"
                                          << QVariantMap{{"checklistId", "40"}, {"childId", "22"}} << QStringList{"checkListId"};
        QTest::newRow("review") << PhonicsEvent::GET_REVIEW_LIST << "getreviewlists"
                                << QVariantMap{{"childId", "22"}, {"type", "40"}, {"numSound", "10"}, {"numWord", "15"}}
                                << QStringList{};
    }
    void fieldsOfEachRequest()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, absent);
        openChecklist40();
        w->classes().selectedClass->child = w->childOf(22);
        model().reviewType = "40";
        model().totalReviewSounds = 10;
        model().totalReviewWords = 15;
        auto s = std::make_shared<PhonicScore>();
        s->score = 2;
        QCOMPARE(w->fieldsSent(PhonicsEvent(type, {}, {}, s), action, doneOf(type), failedOf(type), fields, absent), QString());
    }

    // Every way out ends once with its text and leaves the model and the cache as they were.
    void failuresChangeNothing_data()
    {
        checklisttest::sharedFailureRows();
        QTest::newRow("no scores list") << TestResponse::ok({{"scores", "x"}}) << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("write fails") << TestResponse::ok({{"scores", QJsonArray{score(9, 401, 21, 3)}}}) << true << "phonic_score"
                                     << msgkey::sys::Text11.toString();
        // Last: the rows of one function share their database.
        QTest::newRow("read fails") << TestResponse::ok({{"scores", QJsonArray{score(9, 401, 21, 3)}}}) << true << "sent_pdf"
                                    << msgkey::sys::Text11.toString();
    }
    void failuresChangeNothing()
    {
        const checklisttest::FailureRow row = checklisttest::failureRow();
        openChecklist40({score(1, 401, 21, 2)}, {comment(5, 21, "Good")});
        const auto scores = model().classScores;
        QString message;
        QCOMPARE(w->failedBy(row, "getclasschecklistsdata", "phonic_score", [&] { return w->loadClassData(&message); }),
                 PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_FAILED);
        QCOMPARE(message, row.text);
        QCOMPARE(model().classScores, scores);
        QCOMPARE(model().classComments->size(), 1);
        if (row.dropTable != "sent_pdf")
            QCOMPARE(count("phonic_score"), 1);
    }

    // The latest score per item and child comes back; another class's scores are not read.
    void classDataReadsTheLatestScores()
    {
        sql("INSERT INTO phonic_score (id, checklist_id, phonic_id, child_id, class_id, score, updated_date) "
            "VALUES (3, 40, 401, 21, 7, 1, 'x')");
        openChecklist40(
            {score(1, 401, 21, 1, "a"), score(8, 401, 21, 3, "b"), score(4, 402, 21, 2, "c"), score(5, 501, 21, 2, "d")},
            {comment(5, 21, "Good"), comment(2, 22, "Fine")}, {sent(70, 21, 40), sent(71, 22, 50)});
        QList<int> got = ids(*model().classScores);
        std::sort(got.begin(), got.end());
        QCOMPARE(got, (QList<int>{4, 8}));  // 501 is no item of checklist 40
        QCOMPARE(model().latestScore(21, 401), 3);
        QCOMPARE(model().classComments->size(), 2);
        QCOMPARE(model().classComments->at(0).id, 2);
        QCOMPARE(model().sentList->size(), 1);
        QCOMPARE(model().getChildSentChecklistDate(21), QStringLiteral("2019-03-07 09:30:00"));
        QCOMPARE(count("phonic_score"), 4);  // the other class's score was pruned: not in the reply
    }

    // A score is recorded for the child and item noted when it was sent, also when the
    // selection moved meanwhile; it is stored and joins the class scores.
    void scoreIsRecordedWhereItWasGiven()
    {
        openChecklist40();
        w->classes().selectedClass->child = w->childOf(22);
        w->server.on("savescore", TestResponse::ok({{"scoreId", 91}, {"updated_at", "2024-06-01 09:00:00"}}).delayed(200));
        EndsOnce<PhonicsEvent> ends(w->bus(), {PhonicsEvent::SAVE_SCORE_DONE}, {PhonicsEvent::SAVE_SCORE_FAILED});
        auto s = std::make_shared<PhonicScore>();
        s->score = 3;
        w->bus().dispatch(PhonicsEvent(PhonicsEvent::SAVE_SCORE, {}, {}, s));
        w->classes().selectedClass->child = w->childOf(23);
        QVERIFY(w->pick(40, 402));
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), PhonicsEvent::SAVE_SCORE_DONE);
        QCOMPARE(model().classScores->size(), 1);
        const PhonicScore got = model().classScores->at(0);
        QCOMPARE(got.id, 91);
        QCOMPARE(got.childId, 22);
        QCOMPARE(got.phonicId, 401);
        QCOMPARE(count("phonic_score", "id = 91 AND child_id = 22 AND phonic_id = 401 AND checklist_id = 40 AND class_id = 12"),
                 1);
    }

    // A review item's score goes to its own checklist: the class scores held for another
    // checklist do not take it; the review lists do.
    void reviewScoreGoesToItsOwnChecklist_data()
    {
        QTest::addColumn<int>("reviewChecklist");
        QTest::addColumn<int>("heldScores");
        QTest::newRow("another checklist") << 50 << 0;
        QTest::newRow("the checklist held") << 40 << 1;
    }
    void reviewScoreGoesToItsOwnChecklist()
    {
        QFETCH(int, reviewChecklist);
        QFETCH(int, heldScores);
        openChecklist40();
        Phonics r;
        r.id = reviewChecklist == 40 ? 403 : 501;
        r.type = "word";
        r.checklistId = reviewChecklist;
        model().reviewWords = QList<Phonics>{r};
        model().reviewSounds = QList<Phonics>{};
        model().selectedReviewPhonic = r;
        model().isReview = true;
        w->server.on("savescore", TestResponse::ok({{"scoreId", 92}, {"updated_at", "t"}}));
        QCOMPARE(w->saveScore(1), PhonicsEvent::SAVE_SCORE_DONE);
        const auto asked = w->server.requests("savescore").last();
        QCOMPARE(asked.field("checkListId"), QString::number(reviewChecklist));
        QCOMPARE(asked.field("readId"), QString::number(r.id));
        QCOMPARE(model().classScores->size(), heldScores);
        QCOMPARE(model().reviewWords->at(0).score, 1);
        QCOMPARE(count("phonic_score", QStringLiteral("checklist_id = %1").arg(reviewChecklist)), 1);
    }

    // The child statistics count the scores: a saved score drops them in the command, also
    // when no rating screen is left to hear its answer.
    void savedScoreDropsChildStatistics()
    {
        openChecklist40();
        PhonicsChildStatistics held;
        held.childId = 21;
        model().selectedChildStatistics = held;
        w->server.on("savescore", TestResponse::ok({{"scoreId", 93}, {"updated_at", "t"}}));
        QCOMPARE(w->saveScore(2), PhonicsEvent::SAVE_SCORE_DONE);
        QVERIFY(!model().selectedChildStatistics);
    }

    // A score is on the device before its request arrives and until the server took it: a
    // refusal or a request whose answer never came leaves the row for the next lookup.
    void scoreIsKeptUntilItsAnswer_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("kept");
        QTest::newRow("saved") << TestResponse::ok({{"scoreId", 94}, {"updated_at", "t"}}) << PhonicsEvent::SAVE_SCORE_DONE << 0;
        QTest::newRow("refused") << TestResponse::failure("Closed") << PhonicsEvent::SAVE_SCORE_FAILED << 1;
        QTest::newRow("no score id") << TestResponse::ok({{"updated_at", "t"}}) << PhonicsEvent::SAVE_SCORE_FAILED << 1;
        QTest::newRow("no answer") << TestResponse::dropConnection() << PhonicsEvent::SAVE_SCORE_FAILED << 1;
    }
    void scoreIsKeptUntilItsAnswer()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, ending);
        QFETCH(int, kept);
        openChecklist40();
        const QString row =
            "module = 'Phonics' AND teacher_id = 501 AND class_id = 12 AND checklist_id = 40 AND child_id = 21 "
            "AND item_id = 401 AND mode = 1 AND score = 3";
        w->server.on("savescore", reply.delayed(300));
        EndsOnce<PhonicsEvent> ends(w->bus(), {PhonicsEvent::SAVE_SCORE_DONE}, {PhonicsEvent::SAVE_SCORE_FAILED});
        auto s = std::make_shared<PhonicScore>();
        s->score = 3;
        w->bus().dispatch(PhonicsEvent(PhonicsEvent::SAVE_SCORE, {}, {}, s));
        QTRY_COMPARE(w->server.requests("savescore").size(), 1);
        QCOMPARE(count("checklist_score_job", row), 1);
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), ending);
        QTRY_COMPARE(count("checklist_score_job", row), kept);
        QCOMPARE(count("checklist_score_job"), kept);
    }

    // A score kept by a run that stopped before its answer is looked up in the class data the
    // server sends next for its checklist: held there (the latest score of its child and item
    // is its own), nothing goes out and the row goes; else it is sent once, for its own child
    // and item whatever is selected, and recorded. Another checklist's row waits for its own.
    void keptScoreIsLookedUpBeforeItIsSentAgain_data()
    {
        QTest::addColumn<QJsonArray>("scores");
        QTest::addColumn<int>("sent");
        QTest::newRow("the server has it") << QJsonArray{score(7, 402, 22, 1, "a"), score(9, 402, 22, 3, "b")} << 0;
        QTest::newRow("an older one of it") << QJsonArray{score(9, 402, 22, 3, "a"), score(12, 402, 22, 1, "b")} << 1;
        QTest::newRow("nothing of it") << QJsonArray{score(9, 401, 22, 3, "a"), score(10, 402, 21, 3, "b")} << 1;
    }
    void keptScoreIsLookedUpBeforeItIsSentAgain()
    {
        QFETCH(QJsonArray, scores);
        QFETCH(int, sent);
        sql("INSERT INTO checklist_score_job (module, teacher_id, class_id, checklist_id, child_id, item_kind, item_id, mode, score) "
            "VALUES ('Phonics', 501, 12, 40, 22, 0, 402, 1, 3), ('Phonics', 501, 12, 50, 22, 0, 501, 1, 2), "
            "('MVTR', 501, 12, 40, 22, 1, 402, 1, 1)");
        w->server.on("savescore", TestResponse::ok({{"scoreId", 95}, {"updated_at", "t"}}));
        openChecklist40(scores);
        QTRY_COMPARE(count("checklist_score_job", "module = 'Phonics' AND checklist_id = 40"), 0);
        QCOMPARE(w->server.requests("savescore").size(), sent);
        if (sent) {
            QCOMPARE(checklisttest::fieldsWrong(w->server, "savescore",
                                                {{"childId", 22}, {"checkListId", 40}, {"readId", 402}, {"score", 3}}, {}),
                     QString());
            QTRY_COMPARE(model().latestScore(22, 402), 3);
            QCOMPARE(count("phonic_score", "id = 95 AND child_id = 22 AND phonic_id = 402"), 1);
        }
        QCOMPARE(count("checklist_score_job"), 2);
    }

    // Saves and sends the parents could get twice go out once: a lost connection after the
    // request went out is a failure, not a second request. A fetch is retried.
    void changesAreNeverSentTwice_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("once");
        QTest::newRow("score") << PhonicsEvent::SAVE_SCORE << "savescore" << true;
        QTest::newRow("comment") << PhonicsEvent::SAVE_COMMENT << "savechecklistcomment" << true;
        QTest::newRow("report") << PhonicsEvent::SEND_CHECKLIST << "sendphonicspdf" << true;
        QTest::newRow("fetch") << PhonicsEvent::GET_CLASS_CHECK_LIST_DATA << "getclasschecklistsdata" << false;
    }
    void changesAreNeverSentTwice()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(bool, once);
        openChecklist40();
        w->server.clearRequests();
        w->server.on(action, TestResponse::dropConnection());
        auto s = std::make_shared<PhonicScore>();
        s->score = 2;
        auto c = std::make_shared<PhonicCheckListComment>();
        c->comment = "New";
        QString message;
        QCOMPARE(w->ask(PhonicsEvent(type, {}, c, s), type + "Done", type + "Failed", &message), type + "Failed");
        if (once)
            QCOMPARE(w->server.requests(action).size(), 1);
        else
            QVERIFY(w->server.requests(action).size() > 1);
    }

    // Form values arrive whole: "+", "&" and "=" are encoded.
    void commentTextArrivesWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plus") << "1+1";
        QTest::newRow("ampersand") << "a&b";
        QTest::newRow("equals and percent") << "x=1%20y";
        QTest::newRow("lines") << "first\nsecond ' \"";
    }
    void commentTextArrivesWhole()
    {
        QFETCH(QString, text);
        openChecklist40();
        w->server.on("savechecklistcomment", TestResponse::ok({{"commentId", 57}}));
        auto c = std::make_shared<PhonicCheckListComment>();
        c->comment = text;
        QCOMPARE(w->ask(PhonicsEvent(PhonicsEvent::SAVE_COMMENT, {}, c), PhonicsEvent::SAVE_COMMENT_DONE,
                        PhonicsEvent::SAVE_COMMENT_FAILED),
                 PhonicsEvent::SAVE_COMMENT_DONE);
        QCOMPARE(w->server.requests("savechecklistcomment").last().field("comment"), text);
        QCOMPARE(w->server.requests("savechecklistcomment").last().field("commentId"), QStringLiteral("0"));
        const auto held = model().getChildComment(21);
        QVERIFY(held);
        QCOMPARE(held->id, 57);
        QCOMPARE(held->owner, QStringLiteral("Grace O'Neil"));
        QCOMPARE(held->comment, text);
    }

    // An edit changes the held comment only once the server stored it: a failed edit
    // leaves its text and date as they were.
    void failedEditLeavesTheHeldComment_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused") << TestResponse::failure("No") << "Good";
        QTest::newRow("saved") << TestResponse::ok({{"commentId", 5}}) << "Better";
    }
    void failedEditLeavesTheHeldComment()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, expected);
        openChecklist40({}, {comment(5, 21, "Good")});
        w->server.on("savechecklistcomment", reply);
        auto edit = std::make_shared<PhonicCheckListComment>(*model().getChildComment(21));
        edit->comment = "Better";
        w->ask(PhonicsEvent(PhonicsEvent::SAVE_COMMENT, {}, edit), PhonicsEvent::SAVE_COMMENT_DONE,
               PhonicsEvent::SAVE_COMMENT_FAILED);
        QCOMPARE(w->server.requests("savechecklistcomment").last().field("commentId"), QStringLiteral("5"));
        QCOMPARE(model().classComments->size(), 1);
        QCOMPARE(model().classComments->at(0).comment, expected);
        QCOMPARE(model().classComments->at(0).owner, QStringLiteral("Ms Tan"));
        QCOMPARE(model().classComments->at(0).createdDate == "01-May-24 10:00", expected == "Good");
    }

    // A send already in the list updates its record; a new one is added; both are stored.
    void sendRecordsTheReport_data()
    {
        QTest::addColumn<int>("sentId");
        QTest::addColumn<int>("records");
        QTest::newRow("sent again") << 70 << 1;
        QTest::newRow("first send") << 75 << 2;
    }
    void sendRecordsTheReport()
    {
        QFETCH(int, sentId);
        QFETCH(int, records);
        openChecklist40({score(1, 401, 22, 2)}, {}, {sent(70, 21, 40)});
        w->classes().selectedClass->child = w->childOf(sentId == 70 ? 21 : 22);
        w->server.on("sendphonicspdf",
                     TestResponse::ok({{"dateSentId", sentId}, {"dateSent", "2024-06-02 08:00:00"}, {"pdfURL", "new.pdf"}}));
        QCOMPARE(w->ask(PhonicsEvent(PhonicsEvent::SEND_CHECKLIST), PhonicsEvent::SEND_CHECKLIST_DONE,
                        PhonicsEvent::SEND_CHECKLIST_FAILED),
                 PhonicsEvent::SEND_CHECKLIST_DONE);
        QCOMPARE(model().sentList->size(), records);
        QCOMPARE(count("sent_pdf", QStringLiteral("id = %1 AND filename = 'new.pdf' AND type = 'phonics'").arg(sentId)), 1);
    }

    // Without a chosen child nothing that needs one is asked: it fails at once.
    void noChildAsksNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::newRow("score") << PhonicsEvent::SAVE_SCORE << "savescore";
        QTest::newRow("comment") << PhonicsEvent::SAVE_COMMENT << "savechecklistcomment";
        QTest::newRow("send") << PhonicsEvent::SEND_CHECKLIST << "sendphonicspdf";
        QTest::newRow("child statistics") << PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS << "getcheckliststatisticsbychild";
        QTest::newRow("review") << PhonicsEvent::GET_REVIEW_LIST << "getreviewlists";
    }
    void noChildAsksNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        openChecklist40();
        w->setRoster({});
        w->server.on(action, TestResponse::ok());
        auto s = std::make_shared<PhonicScore>();
        s->score = 1;
        auto c = std::make_shared<PhonicCheckListComment>();
        QCOMPARE(w->ask(PhonicsEvent(type, {}, c, s), doneOf(type), failedOf(type)), failedOf(type));
        QCOMPARE(w->server.requests(action).size(), 0);
    }

    // Two reads under way at once each answer their own request.
    void overlappingReadsAnswerTheirOwn()
    {
        openChecklist40();
        w->server.on("getchecklists", TestResponse::ok({{"lists", tree()}}).delayed(100));
        w->server.on("getclasschecklistsdata", TestResponse::ok({{"scores", QJsonArray{score(3, 402, 21, 2)}}}));
        EndsOnce<PhonicsEvent> tree(w->bus(), {PhonicsEvent::GET_CHECK_LISTS_DONE}, {PhonicsEvent::GET_CHECK_LISTS_FAILED});
        EndsOnce<PhonicsEvent> data(w->bus(), {PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE},
                                    {PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_FAILED});
        w->bus().dispatch(PhonicsEvent(PhonicsEvent::GET_CHECK_LISTS));
        w->bus().dispatch(PhonicsEvent(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA));
        QVERIFY2(data.wait(), qPrintable(data.why()));
        QVERIFY2(tree.wait(), qPrintable(tree.why()));
        QCOMPARE(data.ending().type(), PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE);
        QCOMPARE(tree.ending().type(), PhonicsEvent::GET_CHECK_LISTS_DONE);
        QCOMPARE(ids(*model().classScores), QList<int>{3});
        QCOMPARE(model().monthList->size(), 2);
    }

    // The statistics are stored and read back; a level whose share is out of range or not a
    // number is clamped; the child statistics keep a null level null.
    void statisticsAreStoredAndReadBack()
    {
        openChecklist40();
        const QJsonObject level{{"childList", QJsonArray{QJsonObject{{"id", 21}, {"name", "Ann"}}}}, {"percentage", 1.7}};
        w->server.on(
            "getcheckliststatistics",
            TestResponse::ok(
                {{"data", QJsonArray{QJsonObject{
                              {"id", 401},
                              {"data", QJsonObject{{"scoreOne", level}, {"scoreTwo", QJsonObject{{"percentage", "x"}}}}}}}}}));
        QCOMPARE(w->ask(PhonicsEvent(PhonicsEvent::GET_CHECKLIST_STATISTICS), PhonicsEvent::GET_CHECKLIST_STATISTICS_DONE,
                        PhonicsEvent::GET_CHECKLIST_STATISTICS_FAILED),
                 PhonicsEvent::GET_CHECKLIST_STATISTICS_DONE);
        const auto s = model().getChecklistPhonicsStatistics();
        QVERIFY(s);
        QCOMPARE(s->rateOne.percentage, 1.0);
        QCOMPARE(s->rateOne.childList.size(), 1);
        QCOMPARE(s->rateTwo.percentage, 0.0);
        w->server.on("getcheckliststatisticsbychild",
                     TestResponse::ok({{"data", QJsonObject{{"rateOne", QJsonValue::Null},
                                                            {"rateTwo", QJsonArray{}},
                                                            {"rateThree", QJsonArray{QJsonObject{{"id", 401}}}}}}}));
        QCOMPARE(w->ask(PhonicsEvent(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS),
                        PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_DONE, PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED),
                 PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS_DONE);
        QVERIFY(model().selectedChildStatistics);
        QCOMPARE(model().selectedChildStatistics->childId, 21);
        QVERIFY(!model().selectedChildStatistics->rateOne);
        QCOMPARE(*model().selectedChildStatistics->rateTwo, QList<int>{});
        QCOMPARE(*model().selectedChildStatistics->rateThree, QList<int>{401});
    }

    // The review is read back weakest first and divided by type.
    void reviewIsReadBackWeakestFirst()
    {
        openChecklist40();
        QJsonObject a = item(401, "sound");
        a.insert("score", 2);
        a.insert("checklist_id", 40);
        QJsonObject b = item(402, "sound");
        b.insert("score", 0);
        b.insert("checklist_id", 40);
        QJsonObject c = item(501, "word");
        c.insert("score", 1);
        c.insert("checklist_id", 50);
        w->server.on("getreviewlists", TestResponse::ok({{"sound", QJsonArray{a, b}}, {"word", QJsonArray{c}}}));
        model().reviewType = "all";
        QCOMPARE(w->ask(PhonicsEvent(PhonicsEvent::GET_REVIEW_LIST), PhonicsEvent::GET_REVIEW_LIST_DONE,
                        PhonicsEvent::GET_REVIEW_LIST_FAILED),
                 PhonicsEvent::GET_REVIEW_LIST_DONE);
        QCOMPARE(model().reviewSounds->size(), 2);
        QCOMPARE(model().reviewSounds->at(0).id, 402);
        QCOMPARE(model().reviewWords->at(0).checklistId, 50);
    }

    // A review without its sounds or its words (left out or null) has none of them, as MVTR's
    // review takes it; a value that is not a list fails and keeps the held review.
    void reviewWithoutAListHasNoneOfIt_data()
    {
        QTest::addColumn<QJsonValue>("sound");  // undefined: left out
        QTest::addColumn<QJsonValue>("word");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("sounds");
        QTest::addColumn<int>("words");
        const QJsonValue out(QJsonValue::Undefined), null(QJsonValue::Null);
        const QJsonArray oneSound{item(401, "sound")}, oneWord{item(501, "word")};
        QTest::newRow("no sound") << out << QJsonValue(oneWord) << true << 0 << 1;
        QTest::newRow("no word") << QJsonValue(oneSound) << out << true << 1 << 0;
        QTest::newRow("neither") << out << out << true << 0 << 0;
        QTest::newRow("null words") << QJsonValue(oneSound) << null << true << 1 << 0;
        QTest::newRow("sound a text") << QJsonValue("x") << QJsonValue(oneWord) << false << 2 << 1;
    }
    void reviewWithoutAListHasNoneOfIt()
    {
        QFETCH(QJsonValue, sound);
        QFETCH(QJsonValue, word);
        QFETCH(bool, done);
        QFETCH(int, sounds);
        QFETCH(int, words);
        openChecklist40();
        model().reviewType = "all";
        const auto review = [&] {
            return w->ask(PhonicsEvent(PhonicsEvent::GET_REVIEW_LIST), PhonicsEvent::GET_REVIEW_LIST_DONE,
                          PhonicsEvent::GET_REVIEW_LIST_FAILED);
        };
        w->server.on("getreviewlists", TestResponse::ok({{"sound", QJsonArray{item(401, "sound"), item(402, "sound")}},
                                                         {"word", QJsonArray{item(501, "word")}}}));
        QCOMPARE(review(), PhonicsEvent::GET_REVIEW_LIST_DONE);
        QJsonObject reply;
        if (!sound.isUndefined())
            reply.insert("sound", sound);
        if (!word.isUndefined())
            reply.insert("word", word);
        w->server.on("getreviewlists", TestResponse::ok(reply));
        QCOMPARE(review(), done ? PhonicsEvent::GET_REVIEW_LIST_DONE : PhonicsEvent::GET_REVIEW_LIST_FAILED);
        QVERIFY(model().reviewSounds && model().reviewWords);
        QCOMPARE(model().reviewSounds->size(), sounds);
        QCOMPARE(model().reviewWords->size(), words);
    }
};

LINTRA_TEST_MAIN(TestPhonicsLoads)
#include "TestPhonicsLoads.moc"
