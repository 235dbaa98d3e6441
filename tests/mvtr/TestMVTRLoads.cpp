// The nine MVTR commands against the real schema and the test server: the fields each sends
// (the score's case table), what each stores and reads back, the one answer of every way out
// (the model and the cache as they were after a failure), score saves recorded for their own
// item while the teacher steps on, the child statistics dropped at each reading save and
// never shown for another checklist, empty score lists that delete their kind, the saves and
// sends that are never sent twice, and the comment that changes only once it was saved.

#include "MVTRTestSupport.h"
#include "core/config/AppConfig.h"
#include "core/net/CustomCommand.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace mvtrtest;

namespace {
using checklisttest::count;
using checklisttest::sql;
QString doneOf(const QString& type) { return type + "Done"; }
QString failedOf(const QString& type) { return type + "Failed"; }
const MVTRScore* scoreOf(const MVTRModel& m, int child, int item, int mode)
{
    if (m.classScores)
        for (const MVTRScore& s : *m.classScores)
            if (s.childId == child && s.itemKey().second == item && s.mode == mode)
                return &s;
    return nullptr;
}
}  // namespace

class TestMVTRLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<MVTRWiring> w;
    MVTRModel& model() { return w->model(); }

    void openChecklist61(const QJsonObject& data = classData({}))
    {
        w->server.on("getmvtrchecklists", TestResponse::ok({{"lists", tree()}}));
        QCOMPARE(w->loadTree(), MVTREvent::GET_CHECK_LISTS_DONE);
        QVERIFY(w->pick(61, 1, 611));
        w->server.on("getmvtrclasschecklistsdata", TestResponse::ok(data));
        QCOMPARE(w->loadClassData(), MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE);
    }
    MVTREvent childStatisticsEvent() { return MVTREvent(MVTREvent::GET_CHILD_CHECKLIST_STATISTICS); }
    void loadChildStatistics()
    {
        w->server.on(
            "getmvtrcheckliststatisticsbychild",
            TestResponse::ok(
                {{"data", QJsonObject{{"rateOne", QJsonArray{QJsonObject{{"id", 611}, {"type", "word"}, {"mode", 1}}}}}}}));
        QCOMPARE(w->ask(childStatisticsEvent(), MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE,
                        MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_FAILED),
                 MVTREvent::GET_CHILD_CHECKLIST_STATISTICS_DONE);
        QVERIFY(model().selectedChildStatistics);
    }

private slots:
    void init()
    {
        w = std::make_unique<MVTRWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // The tree is stored under the class and read back by id; the request names the class
    // and the teacher; a refresh replaces it.
    void treeIsStoredAndReadBack()
    {
        w->server.on("getmvtrchecklists", TestResponse::ok({{"lists", QJsonArray{tree()[1], tree()[0]}}}));
        QCOMPARE(w->loadTree(), MVTREvent::GET_CHECK_LISTS_DONE);
        QCOMPARE(model().checkLists->size(), 2);
        QCOMPARE(model().checkLists->at(0).id, 61);
        QCOMPARE(model().checkLists->at(0).sectionList().size(), 4);
        QCOMPARE(model().checkLists->at(0).itemCount(), 6);
        const auto asked = w->server.requests("getmvtrchecklists").last();
        QCOMPARE(asked.field("classId"), QStringLiteral("12"));
        QCOMPARE(asked.field("teacherId"), QStringLiteral("501"));
        w->server.on("getmvtrchecklists", TestResponse::ok({{"lists", QJsonArray{tree()[1]}}}));
        QCOMPARE(w->loadTree(), MVTREvent::GET_CHECK_LISTS_DONE);
        QCOMPARE(model().checkLists->size(), 1);
        QCOMPARE(count("mvtr", "checklist_id = 61"), 0);
    }

    // A tree far beyond any class's (its lists repeated past the replies' cap) fails as it
    // comes in, with the load's text and the tree held as it was; the next load is answered.
    void aTreeFarBeyondAnyClassIsRefused()
    {
        w->server.on("getmvtrchecklists", TestResponse::ok({{"lists", tree()}}));
        QCOMPARE(w->loadTree(), MVTREvent::GET_CHECK_LISTS_DONE);
        const auto held = model().checkLists;
        const QByteArray one = QJsonDocument(tree()).toJson(QJsonDocument::Compact);
        const qsizetype copies = CustomCommand::MAX_REPLY_BYTES / (one.size() - 2) + 1;
        QByteArray body = "{\"talvenor\":{\"result\":1,\"lists\":[";
        body.reserve(one.size() * copies + 64);
        for (qsizetype i = 0; i < copies; ++i) {
            body += one.mid(1, one.size() - 2);
            if (i + 1 < copies)
                body += ',';
        }
        body += "]}}";
        QVERIFY(body.size() > CustomCommand::MAX_REPLY_BYTES);
        w->server.on("getmvtrchecklists", TestResponse::raw(body, 200, "application/json"));
        QString message;
        QCOMPARE(w->loadTree(&message), MVTREvent::GET_CHECK_LISTS_FAILED);
        QCOMPARE(message, AppConfig::sys(msgkey::sys::Text11));
        QCOMPARE(model().checkLists->size(), held->size());
        QCOMPARE(w->server.requests("getmvtrchecklists").size(), 2);  // not sent again
        w->server.on("getmvtrchecklists", TestResponse::ok({{"lists", QJsonArray{tree()[1]}}}));
        QCOMPARE(w->loadTree(), MVTREvent::GET_CHECK_LISTS_DONE);
        QCOMPARE(model().checkLists->size(), 1);
    }

    // Each request sends its own fields: checkListId (capital L) but checklistId in the two
    // statistics requests.
    void fieldsOfEachRequest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("class data") << MVTREvent::GET_CLASS_CHECK_LIST_DATA << "getmvtrclasschecklistsdata"
                                    << QVariantMap{{"classId", "12"}, {"checkListId", "61"}} << QStringList{"checklistId"};
        QTest::newRow("comment") << MVTREvent::SAVE_COMMENT << "savemvtrchecklistcomment"
                                 << QVariantMap{{"childId", "22"},
                                                {"checkListId", "61"},
                                                {"teacherId", "501"},
                                                {"comment", "1+1 & a=b"},
                                                {"commentId", "0"}}
                                 << QStringList{};
        QTest::newRow("send") << MVTREvent::SEND_CHECKLIST << "sendmvtrpdf"
                              << QVariantMap{{"classId", "12"}, {"dcodeId", "DEMO01"}, {"childId", "22"}, {"checkListId", "61"}}
                              << QStringList{};
        QTest::newRow("class statistics") << MVTREvent::GET_CHECK_LISTS_STATISTICS << "getmvtrcheckliststatistics"
                                          << QVariantMap{{"checklistId", "61"}, {"classId", "12"}} << QStringList{"checkListId"};
        QTest::newRow("child statistics") << MVTREvent::GET_CHILD_CHECKLIST_STATISTICS << "getmvtrcheckliststatisticsbychild"
                                          << QVariantMap{{"checklistId", "61"}, {"childId", "22"}} << QStringList{"checkListId"};
        QTest::newRow("review") << MVTREvent::GET_REVIEW_LIST << "getmvtrreviewlists"
                                << QVariantMap{{"childId", "22"},         {"type", "61"},
                                               {"numKeywordRead", "5"},   {"numKeyPhraseRead", "10"},
                                               {"numFreqWordRead", "15"}, {"numFreqPhraseRead", "20"}}
                                << QStringList{};
    }
    void fieldsOfEachRequest()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, absent);
        openChecklist61();
        w->classes().selectedClass->child = w->childOf(22);
        model().reviewType = "61";
        model().totalReviewKeyWords = 5;
        model().totalReviewKeyPhrases = 10;
        model().totalHighFreqWords = 15;
        model().totalHighFreqPhrases = 20;
        auto c = std::make_shared<MVTRChecklistComment>();
        c->comment = "1+1 & a=b";
        QString ending, message;
        QCOMPARE(w->fieldsSent(MVTREvent(type, {}, {}, {}, c), action, doneOf(type), failedOf(type), fields, absent, &ending,
                               &message),
                 QString());
        QCOMPARE(ending, failedOf(type));
        QCOMPARE(message, QStringLiteral("stop here"));
    }

    // The score's cases: the ids and the mode sent by item type, section and review flag, and
    // the record kept in the class scores and the cache with that mode.
    void scoreCases_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("tapMode");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("checklist");
        QTest::newRow("reading word") << false << 1 << 611 << 0 << "wordId" << 1 << 61;
        QTest::newRow("writing word") << false << 3 << 611 << 2 << "wordId" << 2 << 61;
        QTest::newRow("phrase") << false << 2 << 621 << 0 << "phraseId" << 1 << 61;
        QTest::newRow("rhyme stars") << false << 6 << 661 << 1 << "rhymeStoryId" << 1 << 61;
        QTest::newRow("rhyme hearts") << false << 6 << 661 << 2 << "rhymeStoryId" << 2 << 61;
        QTest::newRow("rhyme from the statistics") << false << 6 << 661 << 0 << "rhymeStoryId" << 1 << 61;
        QTest::newRow("story") << false << 6 << 662 << 2 << "rhymeStoryId" << 1 << 61;
        QTest::newRow("review word of another checklist") << true << 1 << 631 << 0 << "wordId" << 1 << 62;
    }
    void scoreCases()
    {
        QFETCH(bool, review);
        QFETCH(int, section);
        QFETCH(int, item);
        QFETCH(int, tapMode);
        QFETCH(QString, idField);
        QFETCH(int, mode);
        QFETCH(int, checklist);
        openChecklist61();
        if (review) {
            MVTR r = MVTR::parse(mvtrtest::item(item, "word"));
            r.checklistId = checklist;
            r.category = MVTRCategory::HIGH_FREQ_WORDS;
            model().reviewHighFreqWords = QList<MVTR>{r};
            model().selectedItem = r;
            model().isReview = true;
        } else {
            QVERIFY(w->pick(61, section, item));
        }
        w->server.on("savemvtrscore", TestResponse::ok({{"scoreId", 90}, {"updated_at", "2024-06-01 09:00:00"}}));
        QCOMPARE(w->saveScore(3, tapMode), MVTREvent::SAVE_SCORE_DONE);
        const auto asked = w->server.requests("savemvtrscore").last();
        QCOMPARE(asked.field("checkListId"), QString::number(checklist));
        QCOMPARE(asked.field("mode"), QString::number(mode));
        QCOMPARE(asked.field("childId"), QStringLiteral("21"));
        QCOMPARE(asked.field("score"), QStringLiteral("3"));
        for (const QString f : {"wordId", "phraseId", "rhymeStoryId"})
            QCOMPARE(asked.field(f), f == idField ? QString::number(item) : QStringLiteral("0"));
        QCOMPARE(
            count("mvtr_score", QStringLiteral("score_id = 90 AND mode = %1 AND checklist_id = %2").arg(mode).arg(checklist)), 1);
        if (review) {
            // Not an item of the checklist whose class scores are held; the review list shows it.
            QVERIFY(!scoreOf(model(), 21, item, mode));
            QCOMPARE(model().reviewHighFreqWords->at(0).score, 3);
        } else {
            QVERIFY(scoreOf(model(), 21, item, mode));
            QCOMPARE(scoreOf(model(), 21, item, mode)->id, 90);
        }
    }

    // A score kept by a run that stopped before its answer is looked up in the class data the
    // server sends next for its checklist, by item, child and mode: held there, nothing goes
    // out and the row goes; else it is sent once for its own slot, whatever is selected.
    void keptScoreIsLookedUpBeforeItIsSentAgain_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<int>("sent");
        QTest::newRow("the server has it") << classData({score(7, "word", 611, 22, 1, 2)}) << 0;
        QTest::newRow("only in the other mode") << classData({score(7, "word", 611, 22, 1, 1)}) << 1;
        QTest::newRow("nothing of it") << classData({score(8, "word", 612, 22, 1, 2)}, {score(9, "phrase", 621, 22, 1, 2)}) << 1;
    }
    void keptScoreIsLookedUpBeforeItIsSentAgain()
    {
        QFETCH(QJsonObject, data);
        QFETCH(int, sent);
        sql("INSERT INTO checklist_score_job (module, teacher_id, class_id, checklist_id, child_id, item_kind, item_id, mode, score) "
            "VALUES ('MVTR', 501, 12, 61, 22, 1, 611, 2, 1), ('MVTR', 77, 12, 61, 22, 1, 612, 1, 1)");
        w->server.on("savemvtrscore", TestResponse::ok({{"scoreId", 97}, {"updated_at", "t"}}));
        openChecklist61(data);
        QTRY_COMPARE(count("checklist_score_job", "teacher_id = 501"), 0);
        QCOMPARE(w->server.requests("savemvtrscore").size(), sent);
        if (sent) {
            QCOMPARE(checklisttest::fieldsWrong(w->server, "savemvtrscore",
                                                {{"childId", 22},
                                                 {"checkListId", 61},
                                                 {"mode", 2},
                                                 {"wordId", 611},
                                                 {"phraseId", 0},
                                                 {"rhymeStoryId", 0},
                                                 {"score", 1}},
                                                {}),
                     QString());
            QTRY_VERIFY(scoreOf(model(), 22, 611, 2));
            QCOMPARE(scoreOf(model(), 22, 611, 2)->id, 97);
        }
        QCOMPARE(count("checklist_score_job"), 1);  // another teacher's
    }

    // A writing score on a word with a reading score adds a record; a new reading score
    // updates the reading one; taps in flight each record their own item, whatever is shown
    // when the answers arrive.
    void savesRecordTheirOwnItem()
    {
        openChecklist61(classData({score(1, "word", 611, 21, 1)}));
        QVERIFY(w->pick(61, 3, 611));
        w->server.on("savemvtrscore", TestResponse::ok({{"scoreId", 91}, {"updated_at", "t"}}));
        QCOMPARE(w->saveScore(2), MVTREvent::SAVE_SCORE_DONE);
        QCOMPARE(scoreOf(model(), 21, 611, 1)->score, 1);
        QCOMPARE(scoreOf(model(), 21, 611, 2)->score, 2);
        QVERIFY(w->pick(61, 1, 611));
        w->server.on("savemvtrscore", TestResponse::ok({{"scoreId", 92}, {"updated_at", "t"}}).delayed(200));
        EndsOnce<MVTREvent> ends(w->bus(), {MVTREvent::SAVE_SCORE_DONE}, {MVTREvent::SAVE_SCORE_FAILED});
        auto s = std::make_shared<MVTRScore>();
        s->score = 3;
        w->bus().dispatch(MVTREvent(MVTREvent::SAVE_SCORE, {}, {}, {}, {}, s));
        QVERIFY(w->pick(61, 1, 612));  // the teacher stepped on
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QCOMPARE(scoreOf(model(), 21, 611, 1)->score, 3);
        QVERIFY(!scoreOf(model(), 21, 612, 1));
        QCOMPARE(model().classScores->size(), 2);
        // The tap's record was not touched: the command keeps its own.
        QCOMPARE(s->id, 0);
    }

    // Every successful reading save drops the child's statistics (a writing one does not);
    // statistics are never given for another checklist; clean drops them.
    void childStatisticsAreNeverStale()
    {
        openChecklist61();
        loadChildStatistics();
        QVERIFY(model().heldChildStatistics(21, 61));
        QVERIFY(!model().heldChildStatistics(21, 62));
        QVERIFY(w->pick(61, 3, 611));
        w->server.on("savemvtrscore", TestResponse::ok({{"scoreId", 93}, {"updated_at", "t"}}));
        QCOMPARE(w->saveScore(2), MVTREvent::SAVE_SCORE_DONE);
        QVERIFY(model().selectedChildStatistics);
        QVERIFY(w->pick(61, 6, 662));  // a story: a reading score
        QCOMPARE(w->saveScore(2), MVTREvent::SAVE_SCORE_DONE);
        QVERIFY(!model().selectedChildStatistics);
        loadChildStatistics();
        model().clean();
        QVERIFY(!model().selectedChildStatistics);
    }

    // The class data: the latest copies come back; a present but empty list deletes the
    // class's scores of its kind; a reply without any score list keeps the cached scores.
    void emptyScoreListsDeleteTheirKind()
    {
        openChecklist61(classData({score(1, "word", 611, 21, 2)}, {score(2, "phrase", 621, 21, 3)}));
        QCOMPARE(model().classScores->size(), 2);
        w->server.on("getmvtrclasschecklistsdata", TestResponse::ok(QJsonObject{{"comments", QJsonArray()}}));
        QCOMPARE(w->loadClassData(), MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE);
        QCOMPARE(model().classScores->size(), 2);
        w->server.on("getmvtrclasschecklistsdata", TestResponse::ok(classData({score(1, "word", 611, 21, 2)}, {})));
        QCOMPARE(w->loadClassData(), MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE);
        QCOMPARE(model().classScores->size(), 1);
        w->server.on("getmvtrclasschecklistsdata", TestResponse::ok(classData({})));
        QCOMPARE(w->loadClassData(), MVTREvent::GET_CLASS_CHECK_LIST_DATA_DONE);
        QCOMPARE(model().classScores->size(), 0);
        QCOMPARE(count("mvtr_score"), 0);
    }

    // Every way out of the class data ends once with its text and leaves the model and the
    // cache as they were.
    void failuresChangeNothing_data()
    {
        checklisttest::sharedFailureRows();
        const QJsonObject good = classData({score(9, "word", 612, 21, 3)});
        QTest::newRow("a score list of the wrong shape")
            << TestResponse::ok({{"scoresWords", "x"}}) << true << "" << msgkey::sys::Text11.toString();
        QTest::newRow("write fails") << TestResponse::ok(good) << true << "mvtr_score" << msgkey::sys::Text11.toString();
        QTest::newRow("read fails") << TestResponse::ok(good) << true << "mvtr_comment" << msgkey::sys::Text11.toString();
    }
    void failuresChangeNothing()
    {
        const checklisttest::FailureRow row = checklisttest::failureRow();
        openChecklist61(classData({score(1, "word", 611, 21, 2)}, {}, {}, {comment(5, 21, "Good")}));
        const auto scores = model().classScores;
        QString message;
        QCOMPARE(w->failedBy(row, "getmvtrclasschecklistsdata", "mvtr_score", [&] { return w->loadClassData(&message); }),
                 MVTREvent::GET_CLASS_CHECK_LIST_DATA_FAILED);
        QCOMPARE(message, row.text);
        QCOMPARE(model().classScores, scores);
        QCOMPARE(model().classComments->size(), 1);
        QCOMPARE(count("mvtr_score"), 1);
    }

    // Each of the nine ends once on a refusal, with the server's reason; a lost connection is
    // tried again for the fetches but never for a change the parents could get twice; without
    // a child the ones that need one fail at once with no request.
    void everyCommandEndsOnce_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("needsChild");
        QTest::addColumn<bool>("sentOnce");
        QTest::newRow("checklists") << MVTREvent::GET_CHECK_LISTS << "getmvtrchecklists" << false << false;
        QTest::newRow("class data") << MVTREvent::GET_CLASS_CHECK_LIST_DATA << "getmvtrclasschecklistsdata" << false << false;
        QTest::newRow("score") << MVTREvent::SAVE_SCORE << "savemvtrscore" << true << true;
        QTest::newRow("comment") << MVTREvent::SAVE_COMMENT << "savemvtrchecklistcomment" << true << true;
        QTest::newRow("delete (the same again harms nothing)")
            << MVTREvent::DELETE_COMMENT << "deletemvtrchecklistcomment" << false << false;
        QTest::newRow("send") << MVTREvent::SEND_CHECKLIST << "sendmvtrpdf" << true << true;
        QTest::newRow("statistics") << MVTREvent::GET_CHECK_LISTS_STATISTICS << "getmvtrcheckliststatistics" << false << false;
        QTest::newRow("child statistics") << MVTREvent::GET_CHILD_CHECKLIST_STATISTICS << "getmvtrcheckliststatisticsbychild"
                                          << true << false;
        QTest::newRow("review") << MVTREvent::GET_REVIEW_LIST << "getmvtrreviewlists" << true << false;
    }
    void everyCommandEndsOnce()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(bool, needsChild);
        QFETCH(bool, sentOnce);
        openChecklist61();
        auto s = std::make_shared<MVTRScore>();
        s->score = 1;
        auto c = std::make_shared<MVTRChecklistComment>();
        c->id = 5;
        c->comment = "x";
        const MVTREvent e(type, {}, {}, {}, c, s);
        w->server.clearRequests();
        w->server.on(action, TestResponse::failure("No"));
        QString message;
        QCOMPARE(w->ask(e, doneOf(type), failedOf(type), &message), failedOf(type));
        QCOMPARE(message, QStringLiteral("No"));
        w->server.clearRequests();
        w->server.on(action, TestResponse::dropConnection());
        QCOMPARE(w->ask(e, doneOf(type), failedOf(type)), failedOf(type));
        if (sentOnce)
            QCOMPARE(w->server.requests(action).size(), 1);
        else
            QVERIFY(w->server.requests(action).size() > 1);
        if (!needsChild)
            return;
        w->classes().selectedClass->child.reset();
        w->server.clearRequests();
        QCOMPARE(w->ask(e, doneOf(type), failedOf(type), &message), failedOf(type));
        QCOMPARE(message, AppConfig::sys(msgkey::sys::Text11));
        QCOMPARE(w->server.requests(action).size(), 0);
    }

    // An edited comment takes the text only once saved: a failed save leaves the held one as
    // it was; a new one joins the class comments with the teacher as its author.
    void commentChangesOnlyWhenSaved()
    {
        openChecklist61(classData({}, {}, {}, {comment(5, 21, "Old")}));
        auto edit = std::make_shared<MVTRChecklistComment>(*model().getChildComment(21));
        edit->comment = "New";
        w->server.on("savemvtrchecklistcomment", TestResponse::failure("Nope"));
        const MVTREvent e(MVTREvent::SAVE_COMMENT, {}, {}, {}, edit);
        QCOMPARE(w->ask(e, MVTREvent::SAVE_COMMENT_DONE, MVTREvent::SAVE_COMMENT_FAILED), MVTREvent::SAVE_COMMENT_FAILED);
        QCOMPARE(model().getChildComment(21)->comment, QStringLiteral("Old"));
        w->server.on("savemvtrchecklistcomment", TestResponse::ok({{"commentId", 5}}));
        QCOMPARE(w->ask(e, MVTREvent::SAVE_COMMENT_DONE, MVTREvent::SAVE_COMMENT_FAILED), MVTREvent::SAVE_COMMENT_DONE);
        QCOMPARE(model().getChildComment(21)->comment, QStringLiteral("New"));
        QCOMPARE(model().getChildComment(21)->owner, QStringLiteral("Ms Tan"));
        QCOMPARE(w->server.requests("savemvtrchecklistcomment").last().field("commentId"), QStringLiteral("5"));
        w->classes().selectedClass->child = w->childOf(22);
        auto fresh = std::make_shared<MVTRChecklistComment>();
        fresh->comment = "Hello";
        w->server.on("savemvtrchecklistcomment", TestResponse::ok({{"commentId", 77}}));
        QCOMPARE(w->ask(MVTREvent(MVTREvent::SAVE_COMMENT, {}, {}, {}, fresh), MVTREvent::SAVE_COMMENT_DONE,
                        MVTREvent::SAVE_COMMENT_FAILED),
                 MVTREvent::SAVE_COMMENT_DONE);
        QCOMPARE(model().getChildComment(22)->id, 77);
        QCOMPARE(model().getChildComment(22)->owner, QStringLiteral("Grace O'Neil"));
        // Deleting removes it from the model only.
        w->server.on("deletemvtrchecklistcomment", TestResponse::ok({}));
        QCOMPARE(w->ask(MVTREvent(MVTREvent::DELETE_COMMENT, {}, {}, {}, fresh), MVTREvent::DELETE_COMMENT_DONE,
                        MVTREvent::DELETE_COMMENT_FAILED),
                 MVTREvent::DELETE_COMMENT_DONE);
        QVERIFY(!model().getChildComment(22));
    }

    // A send records the report (the same id again updates it) and the sent list holds it for
    // the child on this checklist only.
    void sendRecordsTheReport()
    {
        openChecklist61(classData({}, {}, {}, {}, {sent(70, 21, 62)}));
        QVERIFY(model().getChildSentChecklistDate(21).isEmpty());
        w->server.on("sendmvtrpdf",
                     TestResponse::ok({{"dateSentId", 80}, {"dateSent", "2024-06-01 10:00:00"}, {"pdfURL", "a.pdf"}}));
        const MVTREvent e(MVTREvent::SEND_CHECKLIST);
        QCOMPARE(w->ask(e, MVTREvent::SEND_CHECKLIST_DONE, MVTREvent::SEND_CHECKLIST_FAILED), MVTREvent::SEND_CHECKLIST_DONE);
        w->server.on("sendmvtrpdf",
                     TestResponse::ok({{"dateSentId", 80}, {"dateSent", "2024-06-02 10:00:00"}, {"pdfURL", "b.pdf"}}));
        QCOMPARE(w->ask(e, MVTREvent::SEND_CHECKLIST_DONE, MVTREvent::SEND_CHECKLIST_FAILED), MVTREvent::SEND_CHECKLIST_DONE);
        QCOMPARE(model().sentList->size(), 2);
        QCOMPARE(model().getChildSentChecklistDate(21), QStringLiteral("2024-06-02 10:00:00"));
        QCOMPARE(model().getChildSentChecklistFilename(21), QStringLiteral("b.pdf"));
        QCOMPARE(count("sent_pdf", "id = 80 AND type = 'mvtr' AND filename = 'b.pdf'"), 1);
    }

    // The class statistics land on the checklist's items (an empty list still reads the
    // sections back); the review divides by category, weakest first, dropping unknown ones.
    void statisticsAndReview()
    {
        openChecklist61();
        const QJsonObject level{{"percentage", 0.125}, {"childList", QJsonArray{QJsonObject{{"id", 21}, {"name", "Ann"}}}}};
        w->server.on(
            "getmvtrcheckliststatistics",
            TestResponse::ok(
                {{"data", QJsonArray{QJsonObject{
                              {"id", 1},
                              {"items", QJsonArray{QJsonObject{{"id", 611}, {"data", QJsonObject{{"scoreTwo", level}}}}}}}}}}));
        const MVTREvent stats(MVTREvent::GET_CHECK_LISTS_STATISTICS);
        QCOMPARE(w->ask(stats, MVTREvent::GET_CHECK_LISTS_STATISTICS_DONE, MVTREvent::GET_CHECK_LISTS_STATISTICS_FAILED),
                 MVTREvent::GET_CHECK_LISTS_STATISTICS_DONE);
        const MVTR first = model().selectedCheckList->sectionList().at(0).itemList().at(0);
        QVERIFY(first.statistics);
        QCOMPARE(first.statistics->scoreTwo.percentage, 0.125);
        w->server.on("getmvtrcheckliststatistics", TestResponse::ok({{"data", QJsonArray()}}));
        QCOMPARE(w->ask(stats, MVTREvent::GET_CHECK_LISTS_STATISTICS_DONE, MVTREvent::GET_CHECK_LISTS_STATISTICS_FAILED),
                 MVTREvent::GET_CHECK_LISTS_STATISTICS_DONE);
        QVERIFY(model().selectedCheckList->sectionList().at(0).itemList().at(0).statistics);

        QJsonObject a = item(612, "word"), b = item(611, "word"), p = item(621, "phrase");
        a.insert("score", 2);
        b.insert("score", 0);
        p.insert("score", 1);
        for (QJsonObject* o : {&a, &b, &p})
            o->insert("checklist_id", 61);
        w->server.on("getmvtrreviewlists",
                     TestResponse::ok(
                         {{"keywordRead", QJsonArray{a, b}}, {"keyPhraseRead", QJsonArray{p}}, {"freqWordRead", QJsonArray()}}));
        QCOMPARE(
            w->ask(MVTREvent(MVTREvent::GET_REVIEW_LIST), MVTREvent::GET_REVIEW_LIST_DONE, MVTREvent::GET_REVIEW_LIST_FAILED),
            MVTREvent::GET_REVIEW_LIST_DONE);
        QCOMPARE(model().reviewKeyWords->size(), 2);
        QCOMPARE(model().reviewKeyWords->at(0).id, 611);
        QCOMPARE(model().reviewKeyPhrases->size(), 1);
        QCOMPARE(model().reviewKeyPhrases->at(0).checklistId, 61);
        QVERIFY(model().reviewHighFreqWords->isEmpty());
        QVERIFY(model().reviewHighFreqPhrases->isEmpty());
    }

    // A class switch while the tree is on its way: nothing of it is held or stored.
    void classSwitchMidLoadKeepsNothing()
    {
        w->server.on("getmvtrchecklists", TestResponse::ok({{"lists", tree()}}).delayed(300));
        EndsOnce<MVTREvent> ends(w->bus(), {MVTREvent::GET_CHECK_LISTS_DONE}, {MVTREvent::GET_CHECK_LISTS_FAILED});
        w->bus().dispatch(MVTREvent(MVTREvent::GET_CHECK_LISTS));
        QTRY_COMPARE(w->server.requests("getmvtrchecklists").size(), 1);
        w->classes().changeCurrentClass(7);
        model().clean();
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QVERIFY(ends.ending().generation != model().generation());
        QVERIFY(!model().checkLists);
        QCOMPARE(count("mvtr_checklist"), 0);
    }
};

LINTRA_TEST_MAIN(TestMVTRLoads)
#include "TestMVTRLoads.moc"
