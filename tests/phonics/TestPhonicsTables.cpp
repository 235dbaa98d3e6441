// The phonics cache tables and records on the real schema: the tree's prune (no class
// condition, an empty tree deletes all), the stored texts read back as typed, the child
// statistics' JSON (null and text that is no JSON both read as none), the class statistics
// of a checklist replaced whole, the review replaced for every child, the sent reports of both
// modules pruned together, the records' readers, and the distinct items a pie counts.

#include "PhonicsTestSupport.h"
#include "checklists/SentChecklistDBManager.h"
#include "phonics/PhonicsDBManager.h"
#include "support/SuiteMain.h"

#include <QtTest>

using namespace phonicstest;

namespace {
using checklisttest::count;
using checklisttest::sql;
QList<PhonicsMonth> months(const QJsonArray& a) { return checklisttest::readAll<PhonicsMonth>(a, &PhonicsMonth::fromReply); }
using checklisttest::readNow;
}  // namespace

class TestPhonicsTables : public QObject {
    Q_OBJECT
    std::unique_ptr<PhonicsWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<PhonicsWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    void recordReaders()
    {
        const PhonicsMonth m = PhonicsMonth::fromReply(month("4", {checklist(1, "x", {}), QJsonObject{{"id", 2}}}));
        QCOMPARE(m.id, 4);
        QCOMPARE(m.checkLists.size(), 2);
        QVERIFY(m.checkLists[1].phonicsList.isEmpty());
        QVERIFY(m.checkLists[1].sounds().isEmpty());
        PhonicCheckList c = PhonicCheckList::parse(checklist(3, "y", {item(1, "sound"), item(2, "letter"), item(3, "word")}));
        QCOMPARE(c.phonicsList.size(), 3);
        QCOMPARE(c.sounds().size(), 1);
        QCOMPARE(c.words().size(), 1);
        QCOMPARE(c.phonicsList[0].checklistId, 0);
        QCOMPARE(c.phonicsList[0].score, 0);
        QCOMPARE(m.monthName(), QStringLiteral("April"));
    }

    // Storing class A's tree deletes class B's checklists it does not name; B's read then
    // finds the months without checklists. An empty tree deletes every row.
    void treePruneHasNoClassCondition()
    {
        PhonicsDBManager::saveSummary(months({month(6, {checklist(60, "B's", {item(601, "sound")})})}), 7, nullptr);
        PhonicsDBManager::saveSummary(months(tree()), 12, nullptr);
        bool ok = false;
        const auto b = readNow<QList<PhonicsMonth>>([](QObject* c, auto done) { PhonicsDBManager::getSummary(7, c, done); }, &ok);
        QVERIFY(ok);
        QCOMPARE(b.size(), 2);
        QVERIFY(b[0].checkLists.isEmpty() && b[1].checkLists.isEmpty());
        QCOMPARE(count("phonics", "id = 601"), 0);
        PhonicsDBManager::saveSummary({}, 12, nullptr);
        const auto none =
            readNow<QList<PhonicsMonth>>([](QObject* c, auto done) { PhonicsDBManager::getSummary(12, c, done); }, &ok);
        QVERIFY(ok);
        QVERIFY(none.isEmpty());
        QCOMPARE(count("phonics"), 0);
    }

    // Texts are stored as typed (no doubled apostrophes) and the tree reads in id order.
    void treeReadsInIdOrderAsTyped()
    {
        PhonicsDBManager::saveSummary(
            months({month(9, {checklist(92, "It's", {item(3, "word", "don't"), item(1, "sound")}), checklist(91, "A", {})}),
                    month(2, {})}),
            12, nullptr);
        const auto t = readNow<QList<PhonicsMonth>>([](QObject* c, auto done) { PhonicsDBManager::getSummary(12, c, done); });
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].id, 2);
        QCOMPARE(t[1].checkLists[0].id, 91);
        QCOMPARE(t[1].checkLists[1].title, QStringLiteral("It's"));
        QCOMPARE(t[1].checkLists[1].phonicsList[0].id, 1);
        QCOMPARE(t[1].checkLists[1].phonicsList[1].title, QStringLiteral("don't"));
        QCOMPARE(t[1].checkLists[1].phonicsList[1].checklistId, 92);
    }

    // Stored child statistics that are JSON null or no JSON at all read as none; reading
    // drops every other child's rows.
    void childStatisticsText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("present");
        QTest::newRow("list") << "[{\"id\":4},{\"id\":5}]" << true;
        QTest::newRow("ids") << "[4,5]" << true;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("no JSON") << "{[oops" << false;
        QTest::newRow("object") << "{\"id\":4}" << false;
        QTest::newRow("empty") << "" << false;
    }
    void childStatisticsText()
    {
        QFETCH(QString, stored);
        QFETCH(bool, present);
        runSql(DBConnection::conn(),
               "INSERT INTO phonics_child_statistics (child_id, checklist_id, rate_one, rate_two, rate_three) "
               "VALUES (21, 40, @one, 'null', '[]')",
               {{"one", stored}});
        sql("INSERT INTO phonics_child_statistics (child_id, checklist_id, rate_one, rate_two, rate_three) VALUES (22, 40, '[]', '[]', '[]')");
        bool ok = false;
        const auto s = readNow<std::optional<PhonicsChildStatistics>>(
            [](QObject* c, auto done) { PhonicsDBManager::getChildStatistics(40, 21, c, done); }, &ok);
        QVERIFY(ok);
        QVERIFY(s);
        QCOMPARE(s->rateOne.has_value(), present);
        if (present)
            QCOMPARE(*s->rateOne, (QList<int>{4, 5}));
        QVERIFY(!s->rateTwo);
        QCOMPARE(*s->rateThree, QList<int>{});
        QCOMPARE(count("phonics_child_statistics", "child_id = 22"), 0);
    }

    // The class statistics of a checklist are replaced whole for the class: an item the
    // reply no longer names goes; another class's rows of the same checklist stay, rows of
    // another checklist and class not named go.
    void classStatisticsReplaced()
    {
        const auto stat = [](int id, double p) {
            PhonicsStatistics s;
            s.phonicsId = id;
            s.rateOne.percentage = p;
            return s;
        };
        PhonicsDBManager::saveChecklistStatistics({stat(401, 0.5), stat(402, 0.25)}, 40, 12, nullptr);
        PhonicsDBManager::saveChecklistStatistics({stat(501, 1)}, 50, 7, nullptr);
        PhonicsDBManager::saveChecklistStatistics({stat(403, 1)}, 40, 7, nullptr);
        PhonicsDBManager::saveChecklistStatistics({stat(401, 0.75)}, 40, 12, nullptr);
        const auto got = readNow<QList<PhonicsStatistics>>(
            [](QObject* c, auto done) { PhonicsDBManager::getChecklistStatistics(40, 12, c, done); });
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].rateOne.percentage, 0.75);
        QCOMPARE(count("phonics_statistics", "checklist_id = 40 AND class_id = 7"), 1);  // same checklist: kept
        QCOMPARE(count("phonics_statistics", "checklist_id = 50"), 0);                   // neither: pruned
        sql("UPDATE phonics_statistics SET rate_two = 'garbage' WHERE id = 401");
        const auto bad = readNow<QList<PhonicsStatistics>>(
            [](QObject* c, auto done) { PhonicsDBManager::getChecklistStatistics(40, 12, c, done); });
        QCOMPARE(bad.size(), 1);
        QCOMPARE(bad[0].rateTwo, ChecklistStatisticsLevel());
    }

    // A review replaces every child's; a child without rows reads empty.
    void reviewReplacedForEveryChild()
    {
        Phonics a;
        a.id = 1;
        a.type = "sound";
        a.checklistId = 40;
        a.score = 2;
        Phonics b = a;
        b.id = 2;
        b.score = 1;
        PhonicsDBManager::savePhonicsReview({a}, 22, nullptr);
        PhonicsDBManager::savePhonicsReview({a, b}, 21, nullptr);
        const auto got = readNow<QList<Phonics>>([](QObject* c, auto done) { PhonicsDBManager::getPhonicsReview(21, c, done); });
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0].id, 2);
        const auto none = readNow<QList<Phonics>>([](QObject* c, auto done) { PhonicsDBManager::getPhonicsReview(22, c, done); });
        QVERIFY(none.isEmpty());
    }

    // A list of sent reports prunes every row it does not name, of either module and any
    // class; the read gives the checklist's, class's and module's in id order.
    void sentReportsPruneBothModules()
    {
        SentChecklistDBManager::saveSentInfo({5, "mvtr", 21, 40, "d", "m.pdf"}, 12);
        SentChecklistDBManager::saveSentInfo({6, "phonics", 21, 41, "d", "x.pdf"}, 7);
        SentChecklistDBManager::saveSummary({{9, "phonics", 22, 40, "d", "b.pdf"}, {8, "phonics", 21, 40, "d", "a.pdf"}}, 12);
        QCOMPARE(count("sent_pdf"), 2);
        QObject ctx;
        std::optional<SentChecklists> got;
        SentChecklistDBManager::getSummary(40, 12, "phonics", &ctx,
                                           [&](std::optional<SentChecklists> l) { got = l ? l : SentChecklists{}; });
        QTRY_VERIFY(got.has_value());
        QCOMPARE(got->size(), 2);
        QCOMPARE(got->at(0).id, 8);
        SentChecklistDBManager::saveSummary({}, 12);
        QCOMPARE(count("sent_pdf"), 0);
    }

    // A failed read answers once, with ok false.
    void failedReadAnswers()
    {
        sql("DROP TABLE phonic_comment");
        bool ok = true;
        readNow<PhonicsDBManager::ClassData>(
            [](QObject* c, auto done) { PhonicsDBManager::getClassCheckListData(12, 40, c, done); }, &ok);
        QVERIFY(!ok);
    }

    // A pie counts the distinct items of the checklist a child has a score on: scoring an
    // item again, or a score of another checklist's item, adds nothing.
    void pieCountsDistinctItems()
    {
        PhonicsModel& m = w->model();
        const PhonicCheckList c = PhonicCheckList::parse(checklist(40, "x", {item(401, "sound"), item(402, "sound")}));
        m.classScores = QList<PhonicScore>{
            {1, 401, 21, 2, ""}, {2, 401, 21, 3, ""}, {3, 402, 21, 1, ""}, {4, 999, 21, 3, ""}, {5, 402, 22, 1, ""}};
        QCOMPARE(m.scoredItems(21, c), 2);
        QCOMPARE(m.scoredItems(22, c), 1);
        QCOMPARE(m.latestScore(21, 401), 3);
    }
};

LINTRA_TEST_MAIN(TestPhonicsTables)
#include "TestPhonicsTables.moc"
