// The rules both checklist modules share: the report address that may be opened, the sent
// date, the confirmation's HTML, the sound addresses the player may get, the score colours,
// the shares and percentages of the pies, and how reply fields and lists are read.

#include "checklists/ChecklistFields.h"
#include "checklists/ChecklistScores.h"
#include "checklists/ChecklistStatistics.h"
#include "checklists/ReportLink.h"
#include "checklists/SentChecklist.h"
#include "support/SuiteMain.h"

#include <QtTest>

#include <limits>

class TestChecklistRules : public QObject {
    Q_OBJECT
private slots:
    // Only an https address with a host opens as it is; a bare file name opens under the
    // base, encoded; everything else opens nothing.
    void reportUrl_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("opened");
        const QString base = "https://reports.lintra.test/phonics/";
        QTest::newRow("bare name") << "report 7.pdf" << base << "https://reports.lintra.test/phonics/report%207.pdf";
        QTest::newRow("full https") << "https://cdn.lintra.test/r/7.pdf" << base << "https://cdn.lintra.test/r/7.pdf";
        QTest::newRow("http with https inside") << "http://x.test/?https://y" << base << "";
        QTest::newRow("javascript") << "javascript:alert(1)//https://x" << base << "";
        QTest::newRow("file") << "file:///etc/passwd" << base << "";
        QTest::newRow("https without host") << "https:///x.pdf" << base << "";
        QTest::newRow("path") << "../secret.pdf" << base << "";
        QTest::newRow("dot dot") << ".." << base << "";
        QTest::newRow("query") << "a.pdf?x=1" << base << "";
        QTest::newRow("fragment") << "a.pdf#x" << base << "";
        QTest::newRow("backslash") << "a\\b.pdf" << base << "";
        QTest::newRow("empty") << "" << base << "";
        QTest::newRow("base not https") << "a.pdf"
                                        << "http://reports.lintra.test/"
                                        << "";
        QTest::newRow("base without slash") << "a.pdf"
                                            << "https://reports.lintra.test/p"
                                            << "https://reports.lintra.test/p/a.pdf";
    }
    void reportUrl()
    {
        QFETCH(QString, filename);
        QFETCH(QString, base);
        QFETCH(QString, opened);
        const auto url = ReportLink::reportUrl(filename, base);
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), opened);
    }

    void soundUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("played");
        QTest::newRow("https") << "https://s.test/a.mp3" << true;
        QTest::newRow("http") << "http://s.test/a.mp3" << true;
        QTest::newRow("file") << "file:///tmp/a.mp3" << false;
        QTest::newRow("qrc") << "qrc:/a.mp3" << false;
        QTest::newRow("data") << "data:audio/mp3;base64,AAAA" << false;
        QTest::newRow("no host") << "http:///a.mp3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void soundUrl()
    {
        QFETCH(QString, address);
        QFETCH(bool, played);
        QCOMPARE(ReportLink::soundUrl(address).has_value(), played);
    }

    void sentDate_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with time") << "2019-03-07 16:45:00"
                                   << "07 Mar 19";
        QTest::newRow("date only") << "2021-03-05"
                                   << "05 Mar 21";
        QTest::newRow("not a day") << "2021-02-30"
                                   << "";
        QTest::newRow("junk") << "soon"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void sentDate()
    {
        QFETCH(QString, published);
        QFETCH(QString, shown);
        QCOMPARE(ReportLink::sentDateText(published), shown);
    }

    // The markers are replaced once each, the names escaped: a name cannot bring markup or
    // another marker.
    void confirmationHtml_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("html");
        QTest::newRow("plain") << "Send * for ^?"
                               << "Letters"
                               << "Ann"
                               << "Send <b>Letters</b> for <b>Ann</b>?";
        QTest::newRow("markup in names") << "* ^"
                                         << "<i>x</i>"
                                         << "A&B"
                                         << "<b>&lt;i&gt;x&lt;/i&gt;</b> <b>A&amp;B</b>";
        QTest::newRow("marker in title") << "* for ^"
                                         << "a^b"
                                         << "Ann"
                                         << "<b>a^b</b> for <b>Ann</b>";
        QTest::newRow("second markers stay") << "* * ^ ^"
                                             << "T"
                                             << "N"
                                             << "<b>T</b> * <b>N</b> ^";
        QTest::newRow("child first") << "^ in *"
                                     << "T"
                                     << "N"
                                     << "<b>N</b> in <b>T</b>";
    }
    void confirmationHtml()
    {
        QFETCH(QString, templ);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, html);
        QCOMPARE(ReportLink::confirmationHtml(templ, title, name), html);
    }

    // Shares are clamped to 0..1 and shown as share x 100 rounded half up in double.
    void percentages_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("text");
        QTest::newRow("eighth") << 0.125 << "13%";
        QTest::newRow("half") << 0.5 << "50%";
        QTest::newRow("third") << 1.0 / 3 << "33%";
        QTest::newRow("just below") << 0.285 << "28%";
        QTest::newRow("tiny") << 0.004 << "0%";
        QTest::newRow("above one") << 1.7 << "100%";
        QTest::newRow("negative") << -0.2 << "0%";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0%";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0%";
    }
    void percentages()
    {
        QFETCH(double, share);
        QFETCH(QString, text);
        QCOMPARE(ChecklistScores::percentText(share), text);
    }

    void sharesAreClamped()
    {
        QCOMPARE(ChecklistScores::share(3, 2), 1.0);
        QCOMPARE(ChecklistScores::share(1, 4), 0.25);
        QCOMPARE(ChecklistScores::share(1, 0), 0.0);
        QCOMPARE(ChecklistScores::colour(2), 0xFF9900u);
        QCOMPARE(ChecklistScores::colour(4), 0x000000u);
    }

    // A stored level that is no JSON reads as an empty level; a percentage text is read.
    void statisticsLevelText()
    {
        QCOMPARE(ChecklistStatisticsLevel::fromText("{not json"), ChecklistStatisticsLevel());
        QCOMPARE(ChecklistStatisticsLevel::fromText("[1,2]"), ChecklistStatisticsLevel());
        const auto l = ChecklistStatisticsLevel::fromJson(
            QJsonObject{{"percentage", "0.25"},
                        {"childList", QJsonArray{QJsonObject{{"id", 3}, {"name", "C"}}, QJsonObject{{"name", "no id"}}}}});
        QCOMPARE(l.percentage, 0.25);
        QCOMPARE(l.childList.size(), 1);
        QCOMPARE(ChecklistStatisticsLevel::fromText(l.toText()), l);
    }

    // A level's stored list: none is "null" and back; a list comes back as it was; a text that
    // is no JSON array (an object, broken JSON, empty) is none, never an empty list.
    void storedLevelList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("some");
        QTest::addColumn<int>("size");
        QTest::newRow("null") << "null" << false << 0;
        QTest::newRow("empty list") << "[]" << true << 0;
        QTest::newRow("entries") << R"([{"id":5,"type":"word","mode":1},7])" << true << 2;
        QTest::newRow("object") << R"({"id":5})" << false << 0;
        QTest::newRow("broken") << "[1," << false << 0;
        QTest::newRow("empty text") << "" << false << 0;
    }
    void storedLevelList()
    {
        QFETCH(QString, stored);
        QFETCH(bool, some);
        QFETCH(int, size);
        const std::optional<QJsonArray> list = ChecklistFields::listFromText(stored);
        QCOMPARE(list.has_value(), some);
        if (list) {
            QCOMPARE(int(list->size()), size);
            QCOMPARE(ChecklistFields::listFromText(ChecklistFields::listText(list)), list);
        }
        QCOMPARE(ChecklistFields::listText(std::nullopt), QStringLiteral("null"));
        QVERIFY(!ChecklistFields::listFromText(ChecklistFields::listText(std::nullopt)));
    }

    // A number only when sent: a key that is there (even null) is read, one left out keeps
    // what the record holds.
    void numberOnlyWhenSent_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<int>("read");
        QTest::newRow("a number") << QJsonObject{{"score", 3}} << 3;
        QTest::newRow("a number as text") << QJsonObject{{"score", "2"}} << 2;
        QTest::newRow("null") << QJsonObject{{"score", QJsonValue::Null}} << 0;
        QTest::newRow("left out") << QJsonObject{{"id", 4}} << -1;
    }
    void numberOnlyWhenSent()
    {
        QFETCH(QJsonObject, item);
        QFETCH(int, read);
        int score = -1;
        ChecklistFields::integerIfSent(item, "score", score);
        QCOMPARE(score, read);
    }

    // The objects of a reply's list, in order; anything else in it, or no list, gives nothing.
    void objectsOfAList()
    {
        const auto idOf = [](const QJsonObject& o) { return o.value("id").toInt(); };
        int (*read)(const QJsonObject&) = idOf;
        const QJsonObject reply{{"lists", QJsonArray{QJsonObject{{"id", 4}}, 7, "x", QJsonValue::Null, QJsonObject{{"id", 2}}}},
                                {"one", QJsonObject{{"id", 9}}}};
        QCOMPARE(ChecklistFields::objectsOf(reply, "lists", read), (QList<int>{4, 2}));
        QVERIFY(ChecklistFields::objectsOf(reply, "one", read).isEmpty());
        QVERIFY(ChecklistFields::objectsOf(reply, "absent", read).isEmpty());
    }

    // A reply's levels by score; one left out or of another type is an empty level. Numbers
    // that are no whole numbers read as 0.
    void replyLevels()
    {
        const QJsonObject data{
            {"scoreTwo", QJsonObject{{"percentage", 0.5}, {"childList", QJsonArray{QJsonObject{{"id", 4}, {"name", "D"}}}}}},
            {"scoreThree", "not a level"}};
        const auto levels = ChecklistFields::levelsOf(data);
        QCOMPARE(levels[0], ChecklistStatisticsLevel());
        QCOMPARE(levels[1].percentage, 0.5);
        QCOMPARE(levels[1].childList, (QList<StatisticsChild>{{4, "D"}}));
        QCOMPARE(levels[2], ChecklistStatisticsLevel());
        const QJsonObject o{{"a", "12"}, {"b", 1.5}, {"c", "x"}, {"d", 3}};
        QCOMPARE(ChecklistFields::integer(o, "a"), 12);
        QCOMPARE(ChecklistFields::integer(o, "b"), 0);
        QCOMPARE(ChecklistFields::integer(o, "c"), 0);
        QCOMPARE(ChecklistFields::text(o, "d"), QStringLiteral("3"));
        QCOMPARE(ChecklistFields::text(o, "missing"), QString());
    }

    // A send with an id already held changes that record; a new one is appended.
    void recordingASend()
    {
        SentChecklists list{{70, "phonics", 21, 40, "2019-03-07", "a.pdf"}};
        SentReports::record(list, {70, "phonics", 21, 40, "2024-01-01", "b.pdf"});
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].filename, QStringLiteral("b.pdf"));
        SentReports::record(list, {71, "phonics", 22, 40, "2024-01-01", "c.pdf"});
        QCOMPARE(list.size(), 2);
        QCOMPARE(SentReports::firstOf(list, 22)->id, 71);
        QVERIFY(!SentReports::firstOf(list, 21, 50));
    }
};

LINTRA_TEST_MAIN(TestChecklistRules)
#include "TestChecklistRules.moc"
