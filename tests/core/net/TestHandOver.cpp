#include "core/net/HandOver.h"
#include "support/SuiteMain.h"

#include <QObject>
#include <QTest>

#include <memory>

// What a reply reader hands over reaches the command once, and the copy of the read kept
// elsewhere (the command lets go of it on a reply reader) holds none of it afterwards.
class TestHandOver : public QObject {
    Q_OBJECT

private slots:
    void takenOnceAndGoneFromEveryCopy()
    {
        auto record = std::make_shared<QObject>();
        std::any read = HandOver::of(QList<std::shared_ptr<QObject>>{record});
        const std::any kept = read;  // the copy let go of on a reply reader
        QCOMPARE(record.use_count(), 2);

        const std::optional<QList<std::shared_ptr<QObject>>> taken = HandOver::take<QList<std::shared_ptr<QObject>>>(read);
        QVERIFY(taken.has_value());
        QCOMPARE(taken->first(), record);
        QCOMPARE(record.use_count(), 2);  // here and in `taken` only: neither copy of the read holds it
        QVERIFY(!HandOver::take<QList<std::shared_ptr<QObject>>>(kept).has_value());
    }

    // A read that holds nothing handed over (no reader, or another kind of read) gives nothing.
    void nothingWithoutAHandOver()
    {
        QVERIFY(!HandOver::take<int>(std::any()).has_value());
        QVERIFY(!HandOver::take<int>(std::any(7)).has_value());
        QVERIFY(!HandOver::take<int>(HandOver::of(QString())).has_value());
        QCOMPARE(HandOver::take<int>(HandOver::of(7)).value_or(0), 7);
    }
};

LINTRA_TEST_MAIN(TestHandOver)
#include "TestHandOver.moc"
