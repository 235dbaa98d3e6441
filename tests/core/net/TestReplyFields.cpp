// Reading server replies: the one checked conversion of numbers and the shape of containers.

#include "core/net/CustomCommand.h"
#include "core/net/ReplyFields.h"
#include "support/SuiteMain.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
template <class T>
QString shown(const std::optional<T>& v)
{
    return v ? QString::number(*v) : QStringLiteral("none");
}

// The value of {"v": ...} as the JSON parser gives it.
QJsonValue parsed(const QByteArray& json) { return QJsonDocument::fromJson("{\"v\":" + json + "}").object().value("v"); }
}  // namespace

class TestReplyFields : public QObject {
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("asInt64");
        QTest::addColumn<QString>("asInt");
        QTest::addColumn<QString>("asId");
        QTest::newRow("1") << QByteArray("1") << "1"
                           << "1"
                           << "1";
        QTest::newRow("1.0 is whole") << QByteArray("1.0") << "1"
                                      << "1"
                                      << "1";
        QTest::newRow("text 12") << QByteArray("\"12\"") << "12"
                                 << "12"
                                 << "12";
        QTest::newRow("text with blanks") << QByteArray("\" 12 \"") << "12"
                                          << "12"
                                          << "12";
        QTest::newRow("text +7") << QByteArray("\"+7\"") << "7"
                                 << "7"
                                 << "7";
        QTest::newRow("0") << QByteArray("0") << "0"
                           << "0"
                           << "none";
        QTest::newRow("-2") << QByteArray("-2") << "-2"
                            << "-2"
                            << "none";
        QTest::newRow("text -2") << QByteArray("\"-2\"") << "-2"
                                 << "-2"
                                 << "none";
        QTest::newRow("largest int") << QByteArray("2147483647") << "2147483647"
                                     << "2147483647"
                                     << "2147483647";
        QTest::newRow("text largest int") << QByteArray("\"2147483647\"") << "2147483647"
                                          << "2147483647"
                                          << "2147483647";
        QTest::newRow("beyond int") << QByteArray("2147483648") << "2147483648"
                                    << "none"
                                    << "none";
        QTest::newRow("text beyond int") << QByteArray("\"4294967297\"") << "4294967297"
                                         << "none"
                                         << "none";
        QTest::newRow("below int") << QByteArray("-2147483649") << "-2147483649"
                                   << "none"
                                   << "none";
        QTest::newRow("largest 64-bit, exact") << QByteArray("9223372036854775807") << "9223372036854775807"
                                               << "none"
                                               << "none";
        QTest::newRow("text largest 64-bit") << QByteArray("\"9223372036854775807\"") << "9223372036854775807"
                                             << "none"
                                             << "none";
        QTest::newRow("text beyond 64 bits") << QByteArray("\"9223372036854775808\"") << "none"
                                             << "none"
                                             << "none";
        QTest::newRow("beyond 64 bits") << QByteArray("1e19") << "none"
                                        << "none"
                                        << "none";
        QTest::newRow("huge") << QByteArray("1e300") << "none"
                              << "none"
                              << "none";
        QTest::newRow("fraction") << QByteArray("1.9") << "none"
                                  << "none"
                                  << "none";
        QTest::newRow("negative fraction") << QByteArray("-0.5") << "none"
                                           << "none"
                                           << "none";
        QTest::newRow("text fraction") << QByteArray("\"1.0\"") << "none"
                                       << "none"
                                       << "none";
        QTest::newRow("text exponent") << QByteArray("\"1e3\"") << "none"
                                       << "none"
                                       << "none";
        QTest::newRow("text hex") << QByteArray("\"0x10\"") << "none"
                                  << "none"
                                  << "none";
        QTest::newRow("text with a word") << QByteArray("\"12abc\"") << "none"
                                          << "none"
                                          << "none";
        QTest::newRow("text inner blank") << QByteArray("\"1 2\"") << "none"
                                          << "none"
                                          << "none";
        QTest::newRow("empty text") << QByteArray("\"\"") << "none"
                                    << "none"
                                    << "none";
        QTest::newRow("sign only") << QByteArray("\"-\"") << "none"
                                   << "none"
                                   << "none";
        QTest::newRow("true") << QByteArray("true") << "none"
                              << "none"
                              << "none";
        QTest::newRow("null") << QByteArray("null") << "none"
                              << "none"
                              << "none";
        QTest::newRow("list") << QByteArray("[1]") << "none"
                              << "none"
                              << "none";
        QTest::newRow("object") << QByteArray("{\"id\":1}") << "none"
                                << "none"
                                << "none";
    }
    void numbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, asInt64);
        QFETCH(QString, asInt);
        QFETCH(QString, asId);
        const QJsonValue v = parsed(json);
        QVERIFY2(!v.isUndefined(), "the row's JSON does not parse");
        QCOMPARE(shown(ReplyFields::int64(v)), asInt64);
        QCOMPARE(shown(ReplyFields::integer(v)), asInt);
        QCOMPARE(shown(ReplyFields::id(v)), asId);
        // The request base reads `result` the same way; what cannot be read is no result.
        QCOMPARE(CustomCommand::resultOf(QJsonObject{{"result", v}}), asInt == "none" ? 0 : asInt.toInt());
    }

    void missingValueIsNoNumber()
    {
        QVERIFY(!ReplyFields::int64(QJsonObject().value("v")));
        QCOMPARE(CustomCommand::resultOf(QJsonObject()), 0);
    }

    // A container of lists: a key left out or null is the empty list, any other type makes
    // the whole container unreadable.
    void containers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("aSize");
        QTest::newRow("both lists") << QByteArray(R"({"a":[1,2],"b":[]})") << true << 2;
        QTest::newRow("a left out") << QByteArray(R"({"b":[]})") << true << 0;
        QTest::newRow("a null") << QByteArray(R"({"a":null})") << true << 0;
        QTest::newRow("nothing") << QByteArray(R"({})") << true << 0;
        QTest::newRow("a an object") << QByteArray(R"({"a":{"x":1}})") << false << 0;
        QTest::newRow("b a text") << QByteArray(R"({"a":[],"b":"[]"})") << false << 0;
        QTest::newRow("b a number") << QByteArray(R"({"b":0})") << false << 0;
    }
    void containers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(int, aSize);
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        const auto lists = ReplyFields::lists(o, {"a", "b"});
        QCOMPARE(lists.has_value(), readable);
        if (lists) {
            QCOMPARE(lists->value("a").size(), aSize);
            QCOMPARE(lists->size(), 2);
        }
    }

    void requiredContainers()
    {
        const QJsonObject o = QJsonDocument::fromJson(R"({"l":[1],"o":{"k":1},"n":null,"t":"x"})").object();
        QCOMPARE(ReplyFields::list(o, "l")->size(), 1);
        QVERIFY(!ReplyFields::list(o, "o"));
        QVERIFY(!ReplyFields::list(o, "n"));
        QVERIFY(!ReplyFields::list(o, "missing"));
        QCOMPARE(ReplyFields::object(o, "o")->value("k").toInt(), 1);
        QVERIFY(!ReplyFields::object(o, "l"));
        QVERIFY(!ReplyFields::object(o, "t"));
        QVERIFY(!ReplyFields::object(o, "missing"));
    }

    // A list whose absence means "not known": missing or null is not sent, a list is sent,
    // anything else is a reply of the wrong shape.
    void sentList_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("size");
        QTest::newRow("a list") << QByteArray(R"({"l":[1,2]})") << true << true << 2;
        QTest::newRow("an empty list") << QByteArray(R"({"l":[]})") << true << true << 0;
        QTest::newRow("missing") << QByteArray(R"({})") << true << false << 0;
        QTest::newRow("null") << QByteArray(R"({"l":null})") << true << false << 0;
        QTest::newRow("an object") << QByteArray(R"({"l":{"id":1}})") << false << false << 0;
        QTest::newRow("a text") << QByteArray(R"({"l":"[]"})") << false << false << 0;
        QTest::newRow("a number") << QByteArray(R"({"l":0})") << false << false << 0;
    }
    void sentList()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(bool, sent);
        QFETCH(int, size);
        const auto got = ReplyFields::sentList(QJsonDocument::fromJson(json).object(), "l");
        QCOMPARE(got.has_value(), readable);
        if (got) {
            QCOMPARE(got->sent, sent);
            QCOMPARE(got->list.size(), size);
        }
    }

    // The reason of a refusal, read one way whatever its type; the fallback when there is none.
    void reason_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a text") << QByteArray(R"({"result":-1,"reason":"<b>Closed</b>"})") << "<b>Closed</b>";
        QTest::newRow("a whole number") << QByteArray(R"({"result":-1,"reason":404})") << "404";
        QTest::newRow("a digit text") << QByteArray(R"({"result":-1,"reason":"404"})") << "404";
        QTest::newRow("a fraction") << QByteArray(R"({"result":-1,"reason":1.5})") << "1.5";
        QTest::newRow("missing") << QByteArray(R"({"result":-1})") << "fallback";
        QTest::newRow("null") << QByteArray(R"({"result":-1,"reason":null})") << "fallback";
        QTest::newRow("empty") << QByteArray(R"({"result":-1,"reason":""})") << "fallback";
        QTest::newRow("blanks") << QByteArray(R"({"result":-1,"reason":" \n "})") << "fallback";
        QTest::newRow("an object") << QByteArray(R"({"result":-1,"reason":{"text":"x"}})") << "fallback";
    }
    void reason()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        QCOMPARE(ReplyFields::reason(QJsonDocument::fromJson(json).object(), "fallback"), shown);
    }

    // Entries without a usable id under every key are left out, in order otherwise.
    void entriesWithIds()
    {
        const QJsonArray list = QJsonDocument::fromJson(R"([{"id":3,"c":1},{"id":0,"c":1},"x",{"id":"4","c":"2"},
            {"id":5},{"id":2147483648,"c":1},{"id":6,"c":1.5},{"id":7,"c":9}])")
                                    .array();
        QList<int> kept;
        for (const QJsonObject& o : ReplyFields::entriesWithIds(list, {"id", "c"}, "TestReplyFields"))
            kept << *ReplyFields::id(o.value("id"));
        QCOMPARE(kept, (QList<int>{3, 4, 7}));
        QCOMPARE(ReplyFields::entriesWithIds(list, {"id"}, "TestReplyFields").size(), 5);
    }

    // Every form an id value comes in: a piece that is no id (a blank one too, as a trailing
    // comma leaves) is dropped and marks the list incomplete, so that no prune is built on it;
    // a value that is missing, null, of another type or nothing but junk names no ids at all.
    void idList_data()
    {
        QTest::addColumn<QByteArray>("json");  // {"ids": ...}; "{}" for a missing value
        QTest::addColumn<bool>("read");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<bool>("complete");
        const QList<qint64> none;
        QTest::newRow("three") << QByteArray(R"({"ids":"4,5,6"})") << true << QList<qint64>{4, 5, 6} << true;
        QTest::newRow("blanks around parts") << QByteArray(R"({"ids":" 4 , 5"})") << true << QList<qint64>{4, 5} << true;
        QTest::newRow("one number") << QByteArray(R"({"ids":7})") << true << QList<qint64>{7} << true;
        QTest::newRow("one id as text") << QByteArray(R"({"ids":"7"})") << true << QList<qint64>{7} << true;
        QTest::newRow("a list") << QByteArray(R"({"ids":[1,"2"]})") << true << QList<qint64>{1, 2} << true;
        QTest::newRow("empty text") << QByteArray(R"({"ids":""})") << true << none << true;
        QTest::newRow("only blanks") << QByteArray(R"({"ids":"  "})") << true << none << true;
        QTest::newRow("empty list") << QByteArray(R"({"ids":[]})") << true << none << true;
        QTest::newRow("trailing comma") << QByteArray(R"({"ids":"4,5,"})") << true << QList<qint64>{4, 5} << false;
        QTest::newRow("leading comma") << QByteArray(R"({"ids":",4"})") << true << QList<qint64>{4} << false;
        QTest::newRow("one bad part") << QByteArray(R"({"ids":"1,x,3"})") << true << QList<qint64>{1, 3} << false;
        QTest::newRow("an empty part") << QByteArray(R"({"ids":" 4, ,5,"})") << true << QList<qint64>{4, 5} << false;
        QTest::newRow("zero") << QByteArray(R"({"ids":"1,0"})") << true << QList<qint64>{1} << false;
        QTest::newRow("a fraction among ids") << QByteArray(R"({"ids":"2,1.5"})") << true << QList<qint64>{2} << false;
        QTest::newRow("beyond int among ids") << QByteArray(R"({"ids":"2,2147483648"})") << true << QList<qint64>{2} << false;
        QTest::newRow("a list with junk") << QByteArray(R"({"ids":[1,"a",null,{}]})") << true << QList<qint64>{1} << false;
        QTest::newRow("a letter") << QByteArray(R"({"ids":"x"})") << false << none << false;
        QTest::newRow("letters") << QByteArray(R"({"ids":"abc,def"})") << false << none << false;
        QTest::newRow("only commas") << QByteArray(R"({"ids":",,"})") << false << none << false;
        QTest::newRow("negative") << QByteArray(R"({"ids":"-1"})") << false << none << false;
        QTest::newRow("2^63") << QByteArray(R"({"ids":"9223372036854775808"})") << false << none << false;
        QTest::newRow("beyond int") << QByteArray(R"({"ids":"2147483648"})") << false << none << false;
        QTest::newRow("a fraction") << QByteArray(R"({"ids":1.5})") << false << none << false;
        QTest::newRow("a list of junk") << QByteArray(R"({"ids":["a",0]})") << false << none << false;
        QTest::newRow("missing") << QByteArray(R"({})") << false << none << false;
        QTest::newRow("null") << QByteArray(R"({"ids":null})") << false << none << false;
        QTest::newRow("object") << QByteArray(R"({"ids":{}})") << false << none << false;
        QTest::newRow("flag") << QByteArray(R"({"ids":true})") << false << none << false;
    }
    void idList()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, complete);
        const auto got = ReplyFields::idList(QJsonDocument::fromJson(json).object().value("ids"));
        QCOMPARE(got.has_value(), read);
        if (got) {
            QCOMPARE(got->ids, ids);
            QCOMPARE(got->complete, complete);
        }
    }

    // A list that is a load's whole answer: its entries with ids, or nothing when it is not
    // sent as a list or when it has entries and none of them is usable.
    void usableList_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kept");  // -1: nothing
        QTest::newRow("usable and junk") << QByteArray(R"({"l":[{"id":1},{"id":"x"},"y",{"id":2}]})") << 2;
        QTest::newRow("sent empty") << QByteArray(R"({"l":[]})") << 0;
        QTest::newRow("missing") << QByteArray(R"({})") << -1;
        QTest::newRow("null") << QByteArray(R"({"l":null})") << -1;
        QTest::newRow("an object") << QByteArray(R"({"l":{"id":1}})") << -1;
        QTest::newRow("a text") << QByteArray(R"({"l":"[]"})") << -1;
        QTest::newRow("only junk") << QByteArray(R"({"l":[{"id":9223372036854775808},{"id":-1},{"id":"abc"},3,null]})") << -1;
    }
    void usableList()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kept);
        const auto got = ReplyFields::usableList(QJsonDocument::fromJson(json).object(), "l", {"id"}, "TestReplyFields");
        QCOMPARE(got ? int(got->size()) : -1, kept);
        if (got)
            for (const QJsonValue& v : *got)
                QVERIFY(ReplyFields::id(v.toObject().value("id")));
    }
};

LINTRA_TEST_MAIN(TestReplyFields)
#include "TestReplyFields.moc"
