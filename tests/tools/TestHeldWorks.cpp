#include "HeldWorks.h"
#include "support/SuiteMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {
QList<QJsonObject> entries(const char* json)
{
    QList<QJsonObject> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
        out << v.toObject();
    return out;
}
}  // namespace

// The player host's works across two fetches of a list: a work sent unchanged is the one held
// (its thumbnail kept), a changed one is read anew, and works without a readable id each keep
// their own content.
class TestHeldWorks : public QObject {
    Q_OBJECT

private slots:
    void secondFetch_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("pictures");  // of the second fetch's works, in order
        QTest::addColumn<QList<bool>>("held");      // each the very work of the first fetch
        QTest::newRow("unchanged") << R"([{"id":5,"type":"draw","img":"a.png"}])"
                                   << R"([{"id":5,"type":"draw","img":"a.png"}])" << QStringList{"a.png"} << QList<bool>{true};
        QTest::newRow("changed picture") << R"([{"id":5,"type":"draw","img":"a.png"}])"
                                         << R"([{"id":5,"type":"draw","img":"b.png"}])" << QStringList{"b.png"}
                                         << QList<bool>{false};
        QTest::newRow("changed work file") << R"([{"id":5,"type":"draw","img":"a.png","xmlfilename":"w1.xml"}])"
                                           << R"([{"id":5,"type":"draw","img":"a.png","xmlfilename":"w2.xml"}])"
                                           << QStringList{"a.png"} << QList<bool>{false};
        QTest::newRow("without ids") << R"([{"type":"draw","img":"a.png"},{"id":"x","type":"draw","img":"b.png"}])"
                                     << R"([{"id":"x","type":"draw","img":"b.png"},{"type":"draw","img":"c.png"}])"
                                     << QStringList{"b.png", "c.png"} << QList<bool>{false, false};
        QTest::newRow("one of two changed") << R"([{"id":5,"type":"draw","img":"a.png"},{"id":6,"type":"draw","img":"b.png"}])"
                                            << R"([{"id":6,"type":"draw","img":"b2.png"},{"id":5,"type":"draw","img":"a.png"}])"
                                            << QStringList{"b2.png", "a.png"} << QList<bool>{false, true};
    }
    void secondFetch()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, pictures);
        QFETCH(QList<bool>, held);
        HeldWorks works;
        const QList<EProjectPtr> before = works.take(entries(first.toUtf8().constData()));
        const QList<EProjectPtr> after = works.take(entries(second.toUtf8().constData()));
        QCOMPARE(after.size(), pictures.size());
        for (int i = 0; i < after.size(); ++i) {
            QVERIFY(after[i]);
            QCOMPARE(after[i]->img, pictures[i]);
            QCOMPARE(before.contains(after[i]), held[i]);
        }
    }

    // Works without a readable id in one reply are as many works, each its own.
    void worksWithoutIdsStayApart()
    {
        HeldWorks works;
        const QList<EProjectPtr> list = works.take(
            entries(R"([{"type":"draw","img":"a.png"},{"type":"draw","img":"b.png"},{"id":0,"type":"draw","img":"c.png"}])"));
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0]->img, QStringLiteral("a.png"));
        QCOMPARE(list[1]->img, QStringLiteral("b.png"));
        QCOMPARE(list[2]->img, QStringLiteral("c.png"));
        QVERIFY(list[0] != list[1] && list[1] != list[2]);
    }
};

LINTRA_TEST_MAIN(TestHeldWorks)
#include "TestHeldWorks.moc"
