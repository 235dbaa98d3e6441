// The pieces of the module base that stand alone: the acknowledgement texts, the option an
// item sends and keeps, the merge of a held list and the model's rules for its open item. (The
// reading of a list reply's ids is ReplyFields::idList, tested with it.)

#include "FakeRecord.h"

#include "core/config/AppConfig.h"
#include "framework/Injector.h"
#include "modules/AcknowledgementOption.h"
#include "modules/HeldList.h"
#include "modules/ModuleTraits.h"
#include "support/Sandbox.h"
#include "support/SuiteMain.h"

#include <QtTest>

namespace {
struct Item {
    int id = 0;
    QString text;
    bool operator==(const Item&) const = default;
};
using Items = QList<Item>;
QString ack(int n) { return AppConfig::acknowledgement().text(QStringLiteral("Ack%1").arg(n)); }

// A model whose open item is a plain record, id 0 when none (as the messages' thread).
class PlainModel : public ModuleModel<fake::Record, fake::Record> {
public:
    PlainModel() : ModuleModel<fake::Record, fake::Record>(fake::traits(), fake::table()) {}

protected:
    void writeRecords(const QJsonArray&, int) override {}
};

fake::Record record(int id, const QString& title)
{
    fake::Record r;
    r.id = id;
    r.title = title;
    return r;
}
}  // namespace

class TestModuleBase : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void init()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
    }

    void optionTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("1 none") << 1 << "Ack1"
                                << ""
                                << "";
        QTest::newRow("2 one answer") << 2 << "Ack2"
                                      << "Ack2"
                                      << "Ack2";
        for (int id = 3; id <= 8; ++id) {
            const int p = 2 * id - 3;
            QTest::addRow("%d two answers", id) << id << QStringLiteral("Ack%1 / Ack%2").arg(p).arg(p + 1)
                                                << QStringLiteral("Ack%1").arg(p) << QStringLiteral("Ack%1").arg(p + 1);
        }
        QTest::newRow("0 outside") << 0 << ""
                                   << ""
                                   << "";
        QTest::newRow("10 outside") << 10 << ""
                                    << ""
                                    << "";
    }
    void optionTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, option);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        // Keys in the table stand for their texts.
        const auto texts = [](QString s) {
            for (int n = 15; n >= 1; --n)
                s.replace(QStringLiteral("Ack%1").arg(n), ack(n));
            return s;
        };
        QCOMPARE(AcknowledgementOption::optionText(id, "Class News"), texts(option));
        QCOMPARE(AcknowledgementOption::answerText(id, true, "Class News"), texts(yes));
        QCOMPARE(AcknowledgementOption::answerText(id, false, "Class News"), texts(no));
        QVERIFY(id < 1 || id > 8 || !texts(option).isEmpty());
    }

    // Option 9 names the kind of item in place of the first "*" only; both answers are the
    // option text.
    void kindWordReplacesTheFirstStar()
    {
        QString text = ack(15);
        QVERIFY(text.contains('*'));
        text.replace(text.indexOf('*'), 1, "News*");
        QCOMPARE(AcknowledgementOption::optionText(9, "News*"), text);
        QCOMPARE(AcknowledgementOption::answerText(9, false, "News*"), text);
        QCOMPARE(AcknowledgementOption::answerText(9, true, "News*"), text);
    }

    void parseAnOption_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("desc");
        QTest::newRow("both") << QJsonObject{{"id", 5}, {"desc", "Yes/No"}} << 5 << "Yes/No";
        QTest::newRow("id only") << QJsonObject{{"id", "3"}} << 3 << "";
        QTest::newRow("no id") << QJsonObject{{"desc", "x"}} << 1 << "x";
        QTest::newRow("id not a number") << QJsonObject{{"id", "two"}} << 1 << "";
    }
    void parseAnOption()
    {
        QFETCH(QJsonObject, object);
        QFETCH(int, id);
        QFETCH(QString, desc);
        const AcknowledgementOption o = AcknowledgementOption::parse(object);
        QCOMPARE(o.id, id);
        QCOMPARE(o.desc, desc);
        QVERIFY(o.cutOffDate.isEmpty());
    }

    // The option an item sends and the text it is kept as, read back from that text.
    void sentOptionAndItsKeptText_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("an option") << QJsonObject{{"ackRequired", QJsonObject{{"id", 4}, {"desc", "Yes/No"}}}} << true << 4
                                   << R"({"desc":"Yes/No","id":4})";
        QTest::newRow("an object without id") << QJsonObject{{"ackRequired", QJsonObject{}}} << true << 1 << "{}";
        QTest::newRow("an id alone, no object") << QJsonObject{{"ackRequired", 4}} << false << 0 << "";
        QTest::newRow("null") << QJsonObject{{"ackRequired", QJsonValue::Null}} << false << 0 << "";
        QTest::newRow("left out") << QJsonObject{{"title", "x"}} << false << 0 << "";
    }
    void sentOptionAndItsKeptText()
    {
        QFETCH(QJsonObject, item);
        QFETCH(bool, sent);
        QFETCH(int, id);
        QFETCH(QString, text);
        const std::optional<AcknowledgementOption::Sent> s = AcknowledgementOption::sentIn(item);
        QCOMPARE(s.has_value(), sent);
        if (!sent)
            return;
        QCOMPARE(s->option.id, id);
        QCOMPARE(s->text, text);
        const std::optional<AcknowledgementOption> kept = AcknowledgementOption::fromStored(s->text);
        QVERIFY(kept);
        QCOMPARE(*kept, s->option);
    }

    void keptTextThatHoldsNoOption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("null") << "null";
        QTest::newRow("a list") << R"([{"id":4}])";
        QTest::newRow("a number") << "4";
        QTest::newRow("not JSON") << "{id:4";
    }
    void keptTextThatHoldsNoOption()
    {
        QFETCH(QString, text);
        QVERIFY(!AcknowledgementOption::fromStored(text));
    }

    void heldListMergesById()
    {
        HeldList<Item> held;
        held.merge({{3, "c"}, {1, "a"}});
        held.merge({{1, "A"}, {4, "d"}, {4, "D"}});
        QCOMPARE(held.items, (QList<Item>{{3, "c"}, {1, "A"}, {4, "D"}}));
        QVERIFY(held.replaceHeld({3, "C"}));
        QVERIFY(!held.replaceHeld({9, "x"}));
        QCOMPARE(held.items.size(), 3);
        QCOMPARE(held.find(3)->text, QStringLiteral("C"));
        QVERIFY(!held.find(9));
        held.total = 5;
        held.lastPageSize = 2;
        held.clean();
        QVERIFY(held.items.isEmpty());
        QCOMPARE(held.total, 0);
        QCOMPARE(held.lastPageSize, -1);
    }

    // How a read joins the held list [3, 1]: by id, by id then ordered by the module's key (an
    // item without a text first, then by text), or as the whole list.
    void mergePolicies_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<Items>("expected");
        QTest::newRow("by id") << int(MergePolicy::ById) << Items{{3, "c"}, {1, "A"}, {5, ""}};
        QTest::newRow("by id, sorted") << int(MergePolicy::ByIdThenSorted) << Items{{5, ""}, {1, "A"}, {3, "c"}};
        QTest::newRow("whole") << int(MergePolicy::ReplaceWhole) << Items{{1, "A"}, {5, ""}};
    }
    void mergePolicies()
    {
        QFETCH(int, policy);
        QFETCH(Items, expected);
        ModuleTraits<Item> traits;
        traits.merge = MergePolicy(policy);
        traits.sortBefore = [](const Item& a, const Item& b) {
            if (a.text.isEmpty() != b.text.isEmpty())
                return a.text.isEmpty();
            return a.text < b.text;
        };
        HeldList<Item> held;
        held.items = {{3, "c"}, {1, "a"}};
        held.take({{1, "A"}, {5, ""}}, traits);
        QCOMPARE(held.items, expected);
    }

    // An edit of the open item applies only while the item it names is the open one: a late
    // edit of an item left since, or one when nothing is open, changes nothing. Open: -1 none,
    // else the open item's id.
    void openItemEditsNameTheirItem_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("edited");
        QTest::addColumn<bool>("applied");
        QTest::newRow("the open item") << 5 << 5 << true;
        QTest::newRow("an item left since") << 5 << 6 << false;
        QTest::newRow("nothing open") << -1 << 5 << false;
        QTest::newRow("nothing open, the new item's id") << -1 << 0 << false;
        QTest::newRow("a new item being written") << 0 << 0 << true;
    }
    void openItemEditsNameTheirItem()
    {
        QFETCH(int, open);
        QFETCH(int, edited);
        QFETCH(bool, applied);
        Injector injector;
        fake::Model model(injector);
        if (open >= 0)
            model.openAs(record(open, "as opened"));
        QCOMPARE(model.editOpen(edited, [](fake::Record& r) { r.title = QStringLiteral("edited"); }), applied);
        QCOMPARE(model.takeOpen(record(edited, "taken")), applied);
        if (open < 0) {
            QVERIFY(!model.selected());
            return;
        }
        QCOMPARE(model.selectedId(), open);
        QCOMPARE(model.selected()->title, applied ? QStringLiteral("taken") : QStringLiteral("as opened"));
    }

    // With a plain record the empty one is the item being written: an edit of id 0 reaches
    // it, an edit of a stored item does not.
    void aPlainOpenItemIsTheNewOneWhenNoneIsOpen()
    {
        PlainModel model;
        QVERIFY(model.editOpen(0, [](fake::Record& r) { r.title = QStringLiteral("written"); }));
        QCOMPARE(model.selected().title, QStringLiteral("written"));
        QVERIFY(!model.takeOpen(record(4, "stored")));
        QCOMPARE(model.selectedId(), 0);
        model.openAs(record(4, "stored"));
        QVERIFY(!model.editOpen(0, [](fake::Record& r) { r.title = QStringLiteral("late"); }));
        QCOMPARE(model.selected().title, QStringLiteral("stored"));
        model.close();
        QCOMPARE(model.selectedId(), 0);
        QVERIFY(model.selected().title.isEmpty());
    }

    // open takes the held copy and marks it read; openAs takes the record as given and leaves
    // the held copy alone; close leaves nothing open.
    void openingTakesTheHeldCopyOpeningAsGivenDoesNot()
    {
        Injector injector;
        fake::Model model(injector);
        fake::Record held = record(3, "held");
        held.isNew = true;
        model.list.items = {held};
        model.openAs(record(3, "as given"));
        QCOMPARE(model.selected()->title, QStringLiteral("as given"));
        QVERIFY(model.list.find(3)->isNew);
        model.open(record(3, "stub"));
        QCOMPARE(model.selected()->title, QStringLiteral("held"));
        QVERIFY(!model.list.find(3)->isNew);
        model.open(record(8, "stub"));
        QCOMPARE(model.selected()->title, QStringLiteral("stub"));
        model.close();
        QVERIFY(!model.selected());
        QVERIFY(!model.isOpen(8));
    }

    void heldListRemovesById()
    {
        HeldList<Item> held;
        held.items = {{3, "c"}, {1, "a"}, {3, "again"}};
        QVERIFY(held.remove(3));
        QCOMPARE(held.items, (Items{{1, "a"}}));
        QVERIFY(!held.remove(9));
        QCOMPARE(held.items.size(), 1);
    }
};

LINTRA_TEST_MAIN(TestModuleBase)
#include "TestModuleBase.moc"
