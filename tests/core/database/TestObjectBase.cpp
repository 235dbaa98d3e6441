/*
 * Exercises records derived from ObjectBase: their empty defaults, copying and comparison,
 * apostrophe doubling through DbManagerBase, and storage in QList and QVariant. TitledItem stands
 * in for a posted item, and sample() builds it anew at each call, so a test can hold one copy,
 * change another and compare with a fresh one. The texts contain apostrophes because the doubling
 * and stripping tests need something to change. No state passes from one test to the next.
 */
#include "core/database/DbManagerBase.h"
#include "core/util/ObjectBase.h"
#include "support/SuiteMain.h"

#include <QList>
#include <QVariant>

namespace {

// The smallest posted item: the base's fields and a title of its own.
struct TitledItem : ObjectBase {
    QString title;
    bool operator==(const TitledItem&) const = default;
    // Hides the base's template of the same name, so it has to call that one itself. A text field
    // left out here would not be visited.
    template <class F>
    void forEachText(F&& f)
    {
        // f is handed on as an lvalue, not forwarded, because it is called again for title.
        ObjectBase::forEachText(f);
        f(title);
    }
};

TitledItem sample()
{
    TitledItem item;
    item.id = 41;
    item.lastUpdated = QStringLiteral("2021-02-03 08:00:00");
    item.isNew = true;
    item.ackStatus = 2;
    item.ackRequired = 3;
    item.lastOpenned = QStringLiteral("Ann's device");  // any text field takes part
    item.title = QStringLiteral("O'Brien's picnic");
    return item;
}

}  // namespace

// The macro specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(TitledItem)

class TestObjectBase : public QObject {
    Q_OBJECT

private slots:
    void newItemIsEmpty()
    {
        const ObjectBase made;
        QCOMPARE(made.id, 0);
        QVERIFY(made.lastUpdated.isEmpty() && made.lastOpenned.isEmpty());
        QVERIFY(!made.isNew);
        QCOMPARE(made.ackStatus, 0);
        QCOMPARE(made.ackRequired, 0);
    }

    void copiesAndComparesByEveryField_data()
    {
        QTest::addColumn<int>("field");  // which field the copy changes
        // Rows 0 to 6 match the cases of the switch in the test. A row without a case would leave
        // the copy equal to the original and fail there.
        for (int f = 0; f < 7; ++f)
            QTest::newRow(qPrintable(QStringLiteral("field %1").arg(f))) << f;
    }
    void copiesAndComparesByEveryField()
    {
        QFETCH(int, field);
        const TitledItem original = sample();
        TitledItem copy = original;
        QCOMPARE(copy, original);
        switch (field) {
        case 0:
            copy.id = 42;
            break;
        case 1:
            copy.lastUpdated += QLatin1Char('x');
            break;
        case 2:
            copy.isNew = false;
            break;
        case 3:
            copy.ackStatus = 0;
            break;
        case 4:
            copy.ackRequired = 0;
            break;
        case 5:
            copy.lastOpenned.clear();
            break;
        case 6:
            copy.title += QLatin1Char('!');
            break;
        }
        QVERIFY(!(copy == original));
        QCOMPARE(original, sample());  // the copy is its own
    }

    void storedFormDoublesEveryTextFieldOfACopy()
    {
        const TitledItem item = sample();
        const TitledItem stored = DbManagerBase::addSlashesInClass(item);
        QCOMPARE(stored.title, QStringLiteral("O''Brien''s picnic"));
        QCOMPARE(stored.lastOpenned, QStringLiteral("Ann''s device"));  // the base's text fields too
        // This text has no apostrophe, so doubling must leave it as it was.
        QCOMPARE(stored.lastUpdated, item.lastUpdated);
        QCOMPARE(stored.id, 41);
        QCOMPARE(stored.ackRequired, 3);
        QCOMPARE(item, sample());  // the caller's record keeps what the server sent
        const TitledItem back = DbManagerBase::stripSlashesInClass(stored);
        QCOMPARE(back, item);
        QCOMPARE(stored.title, QStringLiteral("O''Brien''s picnic"));  // stripping made a copy too
    }

    void goesIntoListsAndVariants()
    {
        QList<TitledItem> list{sample(), sample()};
        list[1].id = 7;
        list[1].title = QStringLiteral("second");
        QList<TitledItem> other = list;
        QCOMPARE(other, list);
        // QList shares its data until a write; this write must detach other and leave list alone.
        other[0].title.clear();
        QVERIFY(other != list);
        QCOMPARE(list.at(0).title, sample().title);
        // The ids come back in list order: 41 from sample(), then the 7 set above.
        QCOMPARE(DbManagerBase::filterIDs(list), (QList<qint64>{41, 7}));

        const QVariant v = QVariant::fromValue(list.at(1));
        QVERIFY(v.canConvert<TitledItem>());
        QCOMPARE(v.value<TitledItem>(), list.at(1));
        QCOMPARE(v, QVariant::fromValue(list.at(1)));  // equal by the record's own comparison
        QVERIFY(v != QVariant::fromValue(list.at(0)));
        const QVariant all = QVariant::fromValue(list);
        QCOMPARE(all.value<QList<TitledItem>>(), list);
    }
};

LINTRA_TEST_MAIN(TestObjectBase)
#include "TestObjectBase.moc"
