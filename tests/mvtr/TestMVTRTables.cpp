// The MVTR cache tables and records on the real schema: the tree stored whole (every section
// and item of every class replaced, items in reply order), scores added under local ids and
// read back as the latest copy per item, child and mode, pruning by kind, superseded copies
// removed, item statistics written onto the items and gone with the next tree, the child
// statistics of other children dropped, the review read weakest first (none for no row), and
// the records' readers.

#include "MVTRTestSupport.h"
#include "mvtr/MVTRDBManager.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace mvtrtest;

namespace {
using checklisttest::count;
using checklisttest::sql;
QList<MVTRCheckList> lists(const QJsonArray& a) { return checklisttest::readAll<MVTRCheckList>(a, &MVTRCheckList::parse); }
QList<MVTRScore> scores(const QJsonArray& a) { return checklisttest::readAll<MVTRScore>(a, &MVTRScore::parseJSON); }
using checklisttest::readNow;
MVTRDBManager::ClassData classData(int classId = 12, int checklistId = 61)
{
    return readNow<MVTRDBManager::ClassData>(
        [=](QObject* c, auto done) { MVTRDBManager::getClassCheckListData(classId, checklistId, c, done); });
}
// (kind, item, child, mode) -> score of a read.
QMap<QString, int> byKey(const QList<MVTRScore>& list)
{
    QMap<QString, int> out;
    for (const MVTRScore& s : list)
        out.insert(QStringLiteral("%1/%2/%3/%4").arg(s.itemKey().first).arg(s.itemKey().second).arg(s.childId).arg(s.mode),
                   s.score);
    return out;
}
const MVTRDBManager::ScoreKinds ALL{true, true, true};
}  // namespace

class TestMVTRTables : public QObject {
    Q_OBJECT
    std::unique_ptr<MVTRWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<MVTRWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    void recordReaders()
    {
        QJsonObject noText = item(1, "word");
        noText.remove("text");
        const MVTR m = MVTR::parse(noText);
        QVERIFY(m.text.isNull());
        QCOMPARE(m.checklistId, 0);
        QCOMPARE(m.score, 0);
        QCOMPARE(m.pinyinAudio, QStringLiteral("https://sounds.lintra.test/1.mp3"));
        for (const QJsonValue& items : {QJsonValue(), QJsonValue(QJsonValue::Null), QJsonValue(QJsonArray())}) {
            QJsonObject o{{"id", 1}, {"mode", 2}};
            if (!items.isUndefined())
                o.insert("items", items);
            QVERIFY(!MVTRSection::parse(o).items);
        }
        QVERIFY(!MVTRCheckList::parse({{"id", 3}, {"sections", QJsonArray()}}).sections);
        QCOMPARE(MVTRScore::parseJSON(score(1, "word", 2, 3, 1, QJsonValue::Undefined)).mode, 1);
        QCOMPARE(MVTRScore::parseJSON(score(1, "word", 2, 3, 1, "2")).mode, 2);
        for (const QString& text : {QString(), QStringLiteral("null"), QStringLiteral(" \t\n"), QStringLiteral("{oops")})
            QVERIFY2(!MVTR::parseData({{"mvtr_id", 1}, {"statistics", text}}).statistics, qPrintable(text));
        const MVTRChildStatistics cs = MVTRChildStatistics::parseDB({{"child_id", 4},
                                                                     {"rate_one", "[{\"id\":1,\"type\":\"word\",\"mode\":1}]"},
                                                                     {"rate_two", QVariant()},
                                                                     {"rate_three", "null"}});
        QCOMPARE(cs.rate(1)->size(), 1);
        QVERIFY(!cs.rate(2));
        QVERIFY(!cs.rate(3));
        QCOMPARE(MVTRSection::nameOf(6), QStringLiteral("Rhymes and stories"));
    }

    // Which records colour which item: a word by its section's mode, a phrase in any mode, a
    // rhyme only with texttype 5 (either mode), a story only by a reading score.
    void colourRules_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("texttype");
        QTest::addColumn<int>("sectionMode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("matches");
        QTest::newRow("word, reading score, reading section") << "word" << 1 << 1 << "word" << 1 << true;
        QTest::newRow("word, reading score, writing section") << "word" << 1 << 2 << "word" << 1 << false;
        QTest::newRow("word, writing score, writing section") << "word" << 1 << 2 << "word" << 2 << true;
        QTest::newRow("word, phrase record of the same id") << "word" << 1 << 1 << "phrase" << 1 << false;
        QTest::newRow("phrase, writing score, reading section") << "phrase" << 1 << 1 << "phrase" << 2 << true;
        QTest::newRow("rhyme texttype 5, writing") << "rhyme" << 5 << 1 << "rhyme" << 2 << true;
        QTest::newRow("rhyme of another texttype") << "rhyme" << 2 << 1 << "rhyme" << 1 << false;
        QTest::newRow("story, reading") << "story" << 1 << 1 << "rhyme" << 1 << true;
        QTest::newRow("story, writing") << "story" << 1 << 1 << "rhyme" << 2 << false;
    }
    void colourRules()
    {
        QFETCH(QString, type);
        QFETCH(int, texttype);
        QFETCH(int, sectionMode);
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(bool, matches);
        const MVTR it = MVTR::parse(item(5, type, {}, texttype));
        QCOMPARE(MVTRScore::parseJSON(score(1, kind, 5, 21, 2, mode)).matches(it, sectionMode), matches);
    }

    // The pie counts distinct items scored in reading: a re-score, a writing score and another
    // child's scores add nothing.
    void readingItemsCountedOnce()
    {
        const QList<MVTRScore> s =
            scores({score(1, "word", 611, 21, 1), score(2, "word", 611, 21, 3), score(3, "word", 611, 21, 2, 2),
                    score(4, "phrase", 611, 21, 2), score(5, "rhyme", 661, 21, 1), score(6, "word", 612, 22, 1)});
        QCOMPARE(readingItemsScored(s, 21), 3);
        QCOMPARE(readingItemsScored(s, 22), 1);
        QCOMPARE(readingItemsScored(s, 23), 0);
    }

    // Storing one class's tree replaces every section and item of every class (with their
    // statistics) and checklists it does not name; storing twice keeps one row per item, in
    // reply order.
    void treeStoredWhole()
    {
        MVTRDBManager::saveSummary(lists({checklist(70, "B", {section(1, 1, {item(701, "word")})})}), 7, nullptr);
        sql("UPDATE mvtr SET statistics = '{\"scoreOne\":{}}'");
        const QJsonArray reversed{checklist(61, "我的家", {section(1, 1, {item(612, "word"), item(611, "word")})})};
        MVTRDBManager::saveSummary(lists(reversed), 12, nullptr);
        MVTRDBManager::saveSummary(lists(reversed), 12, nullptr);
        bool ok = false;
        const auto tree12 =
            readNow<QList<MVTRCheckList>>([](QObject* c, auto done) { MVTRDBManager::getSummary(12, c, done); }, &ok);
        QVERIFY(ok);
        QCOMPARE(tree12.size(), 1);
        const QList<MVTR> items = tree12[0].sectionList().at(0).itemList();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].id, 612);
        QCOMPARE(items[1].id, 611);
        QCOMPARE(items[0].checklistId, 61);
        QCOMPARE(count("mvtr"), 2);
        QCOMPARE(count("mvtr_checklist", "class_id = 7"), 0);
        QCOMPARE(count("mvtr", "statistics IS NOT NULL"), 0);
        // Texts are kept as typed, apostrophes too.
        MVTRDBManager::saveSummary(lists({checklist(61, "Ann's 'list'", {})}), 12, nullptr);
        const auto again = readNow<QList<MVTRCheckList>>([](QObject* c, auto done) { MVTRDBManager::getSummary(12, c, done); });
        QCOMPARE(again.value(0).title, QStringLiteral("Ann's 'list'"));
        QVERIFY(again.value(0).sectionList().isEmpty());
    }

    // Stored twice, the class data reads one score per item, child and mode: the copy stored
    // last; a score saved afterwards replaces it; a word and a phrase of one server id are two.
    void latestCopyPerItemChildAndMode()
    {
        const QJsonArray first{score(1, "word", 611, 21, 1), score(1, "phrase", 621, 21, 2), score(2, "word", 611, 21, 2, 2)};
        MVTRDBManager::saveScores(scores(first), ALL, 12, 61, nullptr);
        const QJsonArray second{score(1, "word", 611, 21, 3), score(1, "phrase", 621, 21, 2), score(2, "word", 611, 21, 2, 2)};
        MVTRDBManager::saveScores(scores(second), ALL, 12, 61, nullptr);
        QMap<QString, int> got = byKey(classData().scores);
        QCOMPARE(got.size(), 3);
        QCOMPARE(got.value("1/611/21/1"), 3);
        QCOMPARE(got.value("2/621/21/1"), 2);
        QCOMPARE(got.value("1/611/21/2"), 2);
        MVTRScore saved = MVTRScore::parseJSON(score(50, "word", 611, 21, 1));
        MVTRDBManager::saveScore(saved, 12, 61, nullptr);
        got = byKey(classData().scores);
        QCOMPARE(got.value("1/611/21/1"), 1);
        QCOMPARE(got.size(), 3);
        // Superseded copies are gone: the table holds one row per item, child and mode.
        QCOMPARE(count("mvtr_score"), 3);
        // Another class's scores are not read.
        QVERIFY(classData(7).scores.isEmpty());
    }

    // Pruning works by kind: a list without phrase scores deletes the phrase rows only of its
    // own kind; a present but empty list deletes that kind's rows of the class and checklist;
    // a kind that was not sent keeps its rows.
    void pruningByKind()
    {
        MVTRDBManager::saveScores(
            scores({score(1, "word", 611, 21, 1), score(1, "phrase", 621, 21, 2), score(5, "rhyme", 661, 21, 3)}), ALL, 12, 61,
            nullptr);
        // Class 12 again, words only sent (phrases and rhymes absent).
        MVTRDBManager::saveScores(scores({score(1, "word", 611, 21, 2)}), {true, false, false}, 12, 61, nullptr);
        QCOMPARE(byKey(classData().scores).size(), 3);
        MVTRDBManager::saveScore(MVTRScore::parseJSON(score(9, "phrase", 621, 22, 2)), 7, 61, nullptr);
        // Phrases present but empty: class 12's phrase rows go, class 7's stay.
        MVTRDBManager::saveScores({}, {false, true, false}, 12, 61, nullptr);
        QMap<QString, int> got = byKey(classData().scores);
        QCOMPARE(got.size(), 2);
        QVERIFY(!got.contains("2/621/21/1"));
        QCOMPARE(classData(7).scores.size(), 1);
    }

    // Item statistics are written onto the items and read with the sections; the next tree
    // store leaves every item without them.
    void itemStatistics()
    {
        MVTRDBManager::saveSummary(lists(tree()), 12, nullptr);
        MVTRStatistics st = MVTRStatistics::fromReply(QJsonObject{
            {"scoreOne", QJsonObject{{"percentage", 0.5}, {"childList", QJsonArray{QJsonObject{{"id", 21}, {"name", "Ann"}}}}}},
            {"scoreTwo", QJsonObject{{"percentage", "x"}}}});
        MVTRDBManager::updateMVTRData({{611, 1, st.toText()}}, 61, nullptr);
        auto sections =
            readNow<QList<MVTRSection>>([](QObject* c, auto done) { MVTRDBManager::getChecklistSections(61, c, done); });
        QCOMPARE(sections.size(), 4);
        const QList<MVTR> first = sections[0].itemList();
        QVERIFY(first[0].statistics);
        QCOMPARE(first[0].statistics->scoreOne.percentage, 0.5);
        QCOMPARE(first[0].statistics->scoreOne.childList.value(0).name, QStringLiteral("Ann"));
        QCOMPARE(first[0].statistics->scoreTwo.percentage, 0.0);
        QVERIFY(!first[1].statistics);
        // The same word in the writing section is another row: untouched.
        QVERIFY(!sections[2].itemList()[0].statistics);
        MVTRDBManager::saveSummary(lists(tree()), 12, nullptr);
        sections = readNow<QList<MVTRSection>>([](QObject* c, auto done) { MVTRDBManager::getChecklistSections(61, c, done); });
        QVERIFY(!sections[0].itemList()[0].statistics);
    }

    // Reading a child's statistics drops every other child's rows, even when it finds none.
    void childStatisticsOfOneChild()
    {
        const QJsonObject data{{"rateOne", QJsonArray{QJsonObject{{"id", 611}, {"type", "word"}, {"mode", 1}}}},
                               {"rateTwo", QJsonValue()}};
        MVTRDBManager::saveChildStatistics(MVTRChildStatistics::parse(data, 21), 61, nullptr);
        MVTRDBManager::saveChildStatistics(MVTRChildStatistics::parse(data, 22), 61, nullptr);
        bool ok = false;
        const auto none = readNow<std::optional<MVTRChildStatistics>>(
            [](QObject* c, auto done) { MVTRDBManager::getChildStatistics(61, 23, c, done); }, &ok);
        QVERIFY(ok);
        QVERIFY(!none);
        QCOMPARE(count("mvtr_child_statistics"), 0);
        MVTRDBManager::saveChildStatistics(MVTRChildStatistics::parse(data, 21), 61, nullptr);
        const auto got = readNow<std::optional<MVTRChildStatistics>>(
            [](QObject* c, auto done) { MVTRDBManager::getChildStatistics(61, 21, c, done); });
        QVERIFY(got);
        QCOMPARE(got->rate(1)->size(), 1);
        QVERIFY(!got->rate(2));
        QVERIFY(!got->rate(3));
    }

    // The review is replaced for every child and read weakest first; none for no row; an item
    // in two categories is stored twice.
    void reviewWeakestFirst()
    {
        QList<MVTR> items;
        for (const auto& [id, score, category] : QList<std::tuple<int, int, QString>>{
                 {611, 3, MVTRCategory::KEY_WORDS}, {612, 0, MVTRCategory::KEY_WORDS}, {611, 1, MVTRCategory::HIGH_FREQ_WORDS}}) {
            MVTR m = MVTR::parse(item(id, "word"));
            m.score = score;
            m.category = category;
            m.checklistId = 61;
            items << m;
        }
        MVTRDBManager::saveMVTRReview(items, 22, nullptr);
        MVTRDBManager::saveMVTRReview(items, 21, nullptr);
        const auto none =
            readNow<std::optional<QList<MVTR>>>([](QObject* c, auto done) { MVTRDBManager::getMVTRReview(22, c, done); });
        QVERIFY(!none);
        const auto got =
            readNow<std::optional<QList<MVTR>>>([](QObject* c, auto done) { MVTRDBManager::getMVTRReview(21, c, done); });
        QVERIFY(got);
        QCOMPARE(got->size(), 3);
        QCOMPARE(got->at(0).id, 612);
        QCOMPARE(got->at(1).category, MVTRCategory::HIGH_FREQ_WORDS);
        QCOMPARE(got->at(2).score, 3);
        QCOMPARE(got->at(2).checklistId, 61);
    }

    // A failed read answers once, with ok false.
    void failedReadAnswersOnce()
    {
        sql("DROP TABLE mvtr_comment");
        int answers = 0;
        bool ok = true;
        QObject ctx;
        MVTRDBManager::getClassCheckListData(12, 61, &ctx, [&](bool good, const MVTRDBManager::ClassData&) {
            ++answers;
            ok = good;
        });
        QTRY_COMPARE(answers, 1);
        QVERIFY(!ok);
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }
};

LINTRA_TEST_MAIN(TestMVTRTables)
#include "TestMVTRTables.moc"
