// The cache of unsent compositions: one entry per id, value copies, and a removal that drops
// only the entry it names.

#include "modules/DraftCache.h"
#include "support/SuiteMain.h"

#include <QtTest>

namespace {
// The defaulted equality compares id, title and files, so comparing whole lists below also catches
// a stale title or attachment.
struct Draft {
    int id = 0;
    QString title;
    QStringList files;
    bool operator==(const Draft&) const = default;
};
using Drafts = QList<Draft>;
}  // namespace

class TestDraftCache : public QObject {
    Q_OBJECT

private slots:
    void keepReplacesTheEntryOfTheSameId()
    {
        DraftCache<Draft> cache;
        cache.keep({0, "new", {"a.jpg"}});
        cache.keep({7, "seven", {}});
        cache.keep({0, "new again", {}});
        cache.keep({9, "nine", {}});
        cache.keep({7, "seven again", {"b.pdf"}});
        // Ids 0 and 7 were each kept twice, yet five calls leave three entries, each with its
        // latest title and files. The order 0, 7, 9 is both first-kept and ascending by id, so
        // this check does not tell the two apart.
        QCOMPARE(cache.entries(), (Drafts{{0, "new again", {}}, {7, "seven again", {"b.pdf"}}, {9, "nine", {}}}));
    }

    void removeDropsOnlyItsOwnEntry_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<Drafts>("left");
        // These must equal the drafts the test body keeps, since the expected remainder is
        // compared field by field.
        const Draft n{0, "new", {}}, a{4, "four", {}}, b{5, "five", {}};
        QTest::newRow("the new item") << 0 << true << Drafts{a, b};
        QTest::newRow("a stored item") << 5 << true << Drafts{n, a};
        QTest::newRow("an id never kept") << 6 << false << Drafts{n, a, b};
    }
    void removeDropsOnlyItsOwnEntry()
    {
        QFETCH(int, id);
        QFETCH(bool, found);
        QFETCH(Drafts, left);
        DraftCache<Draft> cache;
        cache.keep({0, "new", {}});
        cache.keep({4, "four", {}});
        cache.keep({5, "five", {}});
        QCOMPARE(cache.remove(id), found);
        QCOMPARE(cache.entries(), left);
        // Holds for the id 6 row too, where nothing was removed.
        QVERIFY(!cache.contains(id));
    }

    void findGivesACopyTheComposerCannotChange()
    {
        DraftCache<Draft> cache;
        Draft editing{0, "first", {"a.jpg"}};
        cache.keep(editing);
        // Edits made after keep() must not reach the entry, neither the title nor the list of
        // files.
        editing.title = "changed after going back";
        editing.files.append("b.jpg");
        std::optional<Draft> kept = cache.find(0);
        // Id 0 is a valid key, so a miss shows as an empty optional, not as a zero id.
        QVERIFY(kept);
        QCOMPARE(*kept, (Draft{0, "first", {"a.jpg"}}));
        kept->title = "changed in the copy";
        QCOMPARE(cache.find(0)->title, QStringLiteral("first"));
        QVERIFY(!cache.find(1));
    }

    void clearEmptiesEverything()
    {
        DraftCache<Draft> cache;
        cache.keep({0, "new", {}});
        cache.keep({3, "three", {}});
        QCOMPARE(cache.size(), 2);
        cache.clear();
        QVERIFY(cache.isEmpty());
        QVERIFY(!cache.find(0));
        // Id 3 was held before clear(), so false here shows its entry is gone.
        QVERIFY(!cache.remove(3));
    }
};

LINTRA_TEST_MAIN(TestDraftCache)
#include "TestDraftCache.moc"
