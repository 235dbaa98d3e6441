// The module base by itself, on a module of three fields (FakeRecord.h) against the real cache
// and the test server: each list load's one ending and the model put back after a failed
// store, the prune and merge policies, the empty-list rule, the unread count and its opt-out,
// a details reply that reaches the open item only while it is still open, and an item's own
// rows in a table without a key.

#include "FakeRecord.h"
#include "core/config/MessageKeys.h"
#include "classes/ClassTestSupport.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"

#include <QtTest>

Q_DECLARE_METATYPE(TestResponse)
Q_DECLARE_METATYPE(PrunePolicy)

namespace {
QList<QVariantMap> rows(const QString& sql) { return classtest::rows(sql); }
void sql(const QString& text) { runSql(DBConnection::conn(), text); }
QList<int> storedIds()
{
    QList<int> out;
    for (const QVariantMap& r : rows("SELECT id FROM fake_item ORDER BY id"))
        out << r.value("id").toInt();
    return out;
}
// The items that have notes, each once.
QList<int> noteOwners()
{
    QList<int> out;
    for (const QVariantMap& r : rows("SELECT DISTINCT item_id FROM fake_note ORDER BY item_id"))
        out << r.value("item_id").toInt();
    return out;
}
// Rows 1 and 2 of class 12, 3 of class 12 with a file, 4 of class 7 with a file; a note of
// each.
void seedRows()
{
    sql("INSERT INTO fake_item (id, title, class_id, file, last_updated) VALUES (1, 'one', 12, '', '2024-05-01'), "
        "(2, 'two', 12, '', '2024-05-02'), (3, 'three', 12, 'three.pdf', '2024-05-03'), (4, 'four', 7, 'four.pdf', "
        "'2024-05-04')");
    sql("INSERT INTO fake_note (id, item_id, text) VALUES (10, 1, 'a'), (20, 2, 'b'), (30, 3, 'c'), (40, 4, 'd')");
}
// An item's notes as the table reads them, and how many times the read answered.
struct NotesRead {
    int answers = 0;
    std::optional<QList<fake::Note>> notes;
};
NotesRead readNotes(int item)
{
    NotesRead out;
    QObject context;
    fake::notes().readOwned(item, &context, [&out](std::optional<QList<fake::Note>> notes) {
        ++out.answers;
        out.notes = std::move(notes);
    });
    if (QTest::qWaitFor([&out] { return out.answers > 0; }, 10000))
        drain(DBConnection::conn());  // a second answer would come by now
    return out;
}
}  // namespace

class TestModuleLoads : public QObject {
    Q_OBJECT
    std::unique_ptr<classtest::Wiring> w;

    fake::Model& model() { return w->injector().get<fake::Model>(); }
    QList<int> heldIds()
    {
        QList<int> out;
        for (const fake::Record& r : model().list.items)
            out << r.id;
        return out;
    }
    int tile() { return w->injector().get<InboxModel>().getInbox(InboxType::NEWS)->unread; }

    // Raises the event and waits for its one ending; the ending's type or why there was not one.
    QString run(const fake::Event& event, const QStringList& done, const QStringList& failed, QString* message = nullptr)
    {
        EndsOnce<fake::Event> ends(w->bus(), done, failed);
        ends.indicators(w->presenter);
        w->bus().dispatch(event);
        if (!ends.wait(20000))
            return QStringLiteral("not one ending: ") + ends.why();
        if (message)
            *message = ends.ending().message;
        return ends.ending().type();
    }
    QString loadPage(QString* message = nullptr)
    {
        return run(fake::Event(fake::Event::GET_LIST, std::nullopt, {{"offset", 0}}), {fake::Event::GET_LIST_COMPLETE},
                   {fake::Event::GET_LIST_FAILED}, message);
    }

private slots:
    void init()
    {
        fake::traits() = fake::defaultTraits();
        fake::released().clear();
        w = std::make_unique<classtest::Wiring>();
        QVERIFY(w->start());
        w->injector().singleton<InboxModel>();
        w->injector().singleton<fake::Model>();
        mapModuleLoads<fake::Module>(w->context.commands(), fake::Event::GET_DETAILS);
        w->classes().init(QJsonArray{classtest::classObject(12, "Class A"), classtest::classObject(7, "Class B")});
        w->classes().changeCurrentClass(12);
        w->injector().get<InboxModel>().init(QStringLiteral("CN"), false, false, false, false);
        for (const QString& s : fake::schema())
            sql(s);
        sql("DELETE FROM inbox");
    }
    void cleanup() { w.reset(); }

    // Every way out of a page ends once, with the text to show and no indicator left up; a
    // failure leaves the held list and the cache as they were.
    void listLoadEndings_data()
    {
        QTest::addColumn<TestResponse>("reply");
        QTest::addColumn<QString>("dropTable");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("text");
        const QString text11 = msgkey::sys::Text11.toString();  // the key: the texts are loaded by init()
        QTest::newRow("stored") << TestResponse::ok(fake::listReply({fake::entry(5, "five")})) << ""
                                << fake::Event::GET_LIST_COMPLETE << "";
        QTest::newRow("refused") << TestResponse::failure("Not today") << "" << fake::Event::GET_LIST_FAILED << "Not today";
        QTest::newRow("no list") << TestResponse::ok({{"ids", "5"}}) << "" << fake::Event::GET_LIST_FAILED << text11;
        QTest::newRow("no ids") << TestResponse::ok({{"list", QJsonArray{fake::entry(5, "five")}}}) << ""
                                << fake::Event::GET_LIST_FAILED << text11;
        QTest::newRow("not JSON") << TestResponse::notJson() << "" << fake::Event::GET_LIST_FAILED << text11;
        QTest::newRow("write fails") << TestResponse::ok(fake::listReply({fake::entry(5, "five")})) << "fake_item"
                                     << fake::Event::GET_LIST_FAILED << text11;
        // The page is written and read back into the held list before the count fails.
        QTest::newRow("count fails") << TestResponse::ok(fake::listReply({fake::entry(5, "five")})) << "attendance"
                                     << fake::Event::GET_LIST_FAILED << text11;
    }
    void listLoadEndings()
    {
        QFETCH(TestResponse, reply);
        QFETCH(QString, dropTable);
        QFETCH(QString, ending);
        QFETCH(QString, text);
        fake::Record held;
        held.id = 1;
        held.title = "held";
        model().list.items = {held};
        model().list.total = 1;
        if (dropTable == "attendance")
            fake::traits().inboxType = InboxType::ATTENDANCE;  // whose count reads that table
        if (!dropTable.isEmpty())
            sql("DROP TABLE " + dropTable);
        w->server.on("fakeList", reply);
        QString message;
        QCOMPARE(loadPage(&message), ending);
        QCOMPARE(message, text == msgkey::sys::Text11.name() ? AppConfig::sys(msgkey::sys::Text11) : text);
        if (ending == fake::Event::GET_LIST_COMPLETE) {
            QCOMPARE(heldIds(), (QList<int>{1, 5}));
            QCOMPARE(model().list.total, 1);
            return;
        }
        QCOMPARE(heldIds(), QList<int>{1});
        QCOMPARE(model().list.total, 1);
        QCOMPARE(model().list.lastPageSize, -1);
        if (dropTable.isEmpty())
            QVERIFY(storedIds().isEmpty());
    }

    // A commit that fails (a deferred constraint the page's rows break, so every statement
    // ran and the read-back merged): the load fails once with Text11, the held list and its
    // total are put back, nothing stays stored, no stored file is let go, the tile keeps its
    // count.
    void failedCommitPutsEverythingBack()
    {
        fake::traits().prune = PrunePolicy::ByIdText;
        seedRows();
        fake::Record held;
        held.id = 1;
        held.title = "held";
        model().list.items = {held};
        model().list.total = 1;
        w->injector().get<InboxModel>().updateUnreadInbox(InboxType::NEWS, 3);
        sql("PRAGMA foreign_keys = ON");
        sql("CREATE TABLE fk_parent (id INTEGER PRIMARY KEY)");
        sql("CREATE TABLE fk_child (parent INTEGER REFERENCES fk_parent(id) DEFERRABLE INITIALLY DEFERRED)");
        sql("CREATE TRIGGER fake_item_breaks AFTER INSERT ON fake_item BEGIN INSERT INTO fk_child (parent) VALUES (999); END");
        w->server.on("fakeList", TestResponse::ok(fake::listReply({fake::entry(5, "five")}, "5")));
        QString message;
        QCOMPARE(loadPage(&message), fake::Event::GET_LIST_FAILED);
        QCOMPARE(message, AppConfig::sys(msgkey::sys::Text11));
        QCOMPARE(heldIds(), QList<int>{1});
        QCOMPARE(model().list.total, 1);
        QCOMPARE(storedIds(), (QList<int>{1, 2, 3, 4}));
        QVERIFY(fake::released().isEmpty());
        QCOMPARE(tile(), 3);
        sql("DROP TRIGGER fake_item_breaks");
        sql("PRAGMA foreign_keys = OFF");
    }

    // What a page with ids "1,2" deletes: nothing, the class's rows it does not name, every
    // row it does not name, or those with their stored files let go. An update never prunes
    // unless the module says so.
    void prunePolicies_data()
    {
        QTest::addColumn<PrunePolicy>("policy");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("none") << PrunePolicy::None << false << QList<int>{1, 2, 3, 4} << QStringList{} << false;
        QTest::newRow("class scoped") << PrunePolicy::ClassScoped << false << QList<int>{1, 2, 4} << QStringList{} << false;
        QTest::newRow("all rows") << PrunePolicy::AllRows << false << QList<int>{1, 2} << QStringList{} << false;
        QTest::newRow("by id text") << PrunePolicy::ByIdText << false << QList<int>{1, 2} << QStringList{"three.pdf", "four.pdf"}
                                    << false;
        QTest::newRow("update keeps") << PrunePolicy::AllRows << true << QList<int>{1, 2, 3, 4} << QStringList{} << false;
        // A store rolled back keeps its rows, and so their files.
        QTest::newRow("by id text, store fails")
            << PrunePolicy::ByIdText << false << QList<int>{1, 2, 3, 4} << QStringList{} << true;
    }
    void prunePolicies()
    {
        QFETCH(PrunePolicy, policy);
        QFETCH(bool, update);
        QFETCH(QList<int>, kept);
        QFETCH(QStringList, files);
        QFETCH(bool, storeFails);
        fake::traits().prune = policy;
        seedRows();
        if (storeFails) {
            fake::traits().inboxType = InboxType::ATTENDANCE;  // whose count reads that table
            sql("DROP TABLE attendance");
        }
        const QJsonObject reply = fake::listReply({fake::entry(1, "one again")}, "1,2");
        if (update) {
            w->server.on("fakeUpdate", TestResponse::ok(reply));
            QCOMPARE(run(fake::Event(fake::Event::GET_LIST_UPDATE, std::nullopt, {{"lastUpdate", "2024-05-01"}}),
                         {fake::Event::GET_LIST_UPDATE_COMPLETE}, {fake::Event::GET_LIST_UPDATE_FAILED}),
                     fake::Event::GET_LIST_UPDATE_COMPLETE);
        } else {
            w->server.on("fakeList", TestResponse::ok(reply));
            QCOMPARE(loadPage(), storeFails ? fake::Event::GET_LIST_FAILED : fake::Event::GET_LIST_COMPLETE);
        }
        QCOMPARE(storedIds(), kept);
        QCOMPARE(noteOwners(), kept);  // a pruned item's own rows go with it
        fake::released().sort();
        files.sort();
        QCOMPARE(fake::released(), files);
        QCOMPARE(rows("SELECT title FROM fake_item WHERE id = 1").value(0).value("title").toString(),
                 storeFails ? QStringLiteral("one") : QStringLiteral("one again"));
    }

    // Ids with pieces that are no ids: the page is stored and shown, the bad pieces are
    // dropped from the total and nothing is pruned, whatever the prune; ids that are nothing
    // but junk (or missing) fail the load and touch nothing.
    void badIdPiecesPruneNothing_data()
    {
        QTest::addColumn<PrunePolicy>("policy");
        QTest::addColumn<QJsonValue>("ids");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("total");
        for (const auto& [name, policy] :
             {std::pair{"class scoped", PrunePolicy::ClassScoped}, std::pair{"all rows", PrunePolicy::AllRows},
              std::pair{"by id text", PrunePolicy::ByIdText}}) {
            const QByteArray n(name);
            QTest::newRow(n + ", trailing comma") << policy << QJsonValue("1,") << false << 1;
            QTest::newRow(n + ", a blank piece") << policy << QJsonValue("1, ,5") << false << 2;
            QTest::newRow(n + ", a letter") << policy << QJsonValue("1,x") << false << 1;
            QTest::newRow(n + ", a list with junk") << policy << QJsonValue(QJsonArray{1, "a"}) << false << 1;
            QTest::newRow(n + ", only junk") << policy << QJsonValue("x,") << true << 0;
            QTest::newRow(n + ", null") << policy << QJsonValue(QJsonValue::Null) << true << 0;
        }
    }
    void badIdPiecesPruneNothing()
    {
        QFETCH(PrunePolicy, policy);
        QFETCH(QJsonValue, ids);
        QFETCH(bool, fails);
        QFETCH(int, total);
        fake::traits().prune = policy;
        seedRows();
        model().list.total = 7;
        QJsonObject reply = fake::listReply({fake::entry(1, "one again")});
        reply.insert("ids", ids);
        w->server.on("fakeList", TestResponse::ok(reply));
        QCOMPARE(loadPage(), fails ? fake::Event::GET_LIST_FAILED : fake::Event::GET_LIST_COMPLETE);
        QCOMPARE(storedIds(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(noteOwners(), (QList<int>{1, 2, 3, 4}));
        QVERIFY(fake::released().isEmpty());
        QCOMPARE(rows("SELECT title FROM fake_item WHERE id = 1").value(0).value("title").toString(),
                 fails ? QStringLiteral("one") : QStringLiteral("one again"));
        QCOMPARE(heldIds(), fails ? QList<int>{} : QList<int>{1});
        QCOMPARE(model().list.total, fails ? 7 : total);
    }

    // An empty list ends at once and stores nothing, unless the module's empty list prunes: a
    // whole list that came empty then deletes what its prune says and empties the held list.
    void emptyListRule_data()
    {
        QTest::addColumn<bool>("emptyPrunes");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<QList<int>>("held");
        QTest::newRow("ends at once") << false << QList<int>{1, 2, 3, 4} << QList<int>{1};
        QTest::newRow("prunes") << true << QList<int>{} << QList<int>{};
    }
    void emptyListRule()
    {
        QFETCH(bool, emptyPrunes);
        QFETCH(QList<int>, kept);
        QFETCH(QList<int>, held);
        fake::traits().prune = PrunePolicy::AllRows;
        fake::traits().pageSize = 0;
        fake::traits().merge = MergePolicy::ReplaceWhole;
        fake::traits().emptyListPrunes = emptyPrunes;
        seedRows();
        fake::Record one;
        one.id = 1;
        model().list.items = {one};
        w->server.on("fakeList", TestResponse::ok(fake::listReply({}, "")));
        QCOMPARE(loadPage(), fake::Event::GET_LIST_COMPLETE);
        QCOMPARE(storedIds(), kept);
        QCOMPARE(heldIds(), held);
        QCOMPARE(model().list.lastPageSize, 0);
        // A whole list asks without offset or limit.
        const auto asked = w->server.requests("fakeList");
        QVERIFY(!asked.isEmpty());
        QVERIFY(!asked.last().hasField("offset"));
        QVERIFY(!asked.last().hasField("limit"));
    }

    // A list held whole takes every stored row back after an update, which names only the
    // items it changed; the others stay held (not only the update's own).
    void wholeListUpdateKeepsTheOthers()
    {
        fake::traits().pageSize = 0;
        fake::traits().merge = MergePolicy::ReplaceWhole;
        seedRows();
        w->server.on("fakeUpdate", TestResponse::ok(fake::listReply({fake::entry(2, "two again")})));
        QCOMPARE(run(fake::Event(fake::Event::GET_LIST_UPDATE, std::nullopt, {{"lastUpdate", "2024-05-01"}}),
                     {fake::Event::GET_LIST_UPDATE_COMPLETE}, {fake::Event::GET_LIST_UPDATE_FAILED}),
                 fake::Event::GET_LIST_UPDATE_COMPLETE);
        QList<int> held = heldIds();
        std::sort(held.begin(), held.end());
        QCOMPARE(held, (QList<int>{1, 2, 3}));  // the class's rows, not class 7's
        QCOMPARE(model().list.find(2)->title, QStringLiteral("two again"));
    }

    // An update whose reply leaves its ids key out: malformed unless the module says its
    // updates may (then it is stored and the total stays); ids with a piece that is no id are
    // still ids, ids of nothing but junk stay malformed.
    void updateWithoutIds_data()
    {
        QTest::addColumn<bool>("namesIds");
        QTest::addColumn<QJsonValue>("ids");
        QTest::addColumn<QString>("ending");
        QTest::newRow("ids required") << true << QJsonValue(QJsonValue::Undefined) << fake::Event::GET_LIST_UPDATE_FAILED;
        QTest::newRow("ids may be left out")
            << false << QJsonValue(QJsonValue::Undefined) << fake::Event::GET_LIST_UPDATE_COMPLETE;
        QTest::newRow("a piece that is no id") << false << QJsonValue("5,x") << fake::Event::GET_LIST_UPDATE_COMPLETE;
        QTest::newRow("ids of the wrong shape") << false << QJsonValue("x") << fake::Event::GET_LIST_UPDATE_FAILED;
    }
    void updateWithoutIds()
    {
        QFETCH(bool, namesIds);
        QFETCH(QJsonValue, ids);
        QFETCH(QString, ending);
        fake::traits().updateNamesIds = namesIds;
        model().list.total = 9;
        QJsonObject reply{{"list", QJsonArray{fake::entry(5, "five")}}};
        if (!ids.isUndefined())
            reply.insert("ids", ids);
        w->server.on("fakeUpdate", TestResponse::ok(reply));
        QCOMPARE(run(fake::Event(fake::Event::GET_LIST_UPDATE, std::nullopt, {{"lastUpdate", "2024-05-01"}}),
                     {fake::Event::GET_LIST_UPDATE_COMPLETE}, {fake::Event::GET_LIST_UPDATE_FAILED}),
                 ending);
        const bool stored = ending == fake::Event::GET_LIST_UPDATE_COMPLETE;
        QCOMPARE(storedIds(), stored ? QList<int>{5} : QList<int>{});
        QCOMPARE(model().list.total, 9);
    }

    // The load counts the class's unread items for the home tile, unless the module opts out
    // or keeps no unread state.
    void unreadCountAndItsOptOut_data()
    {
        QTest::addColumn<bool>("counts");
        QTest::addColumn<QString>("inboxType");
        QTest::addColumn<int>("tile");
        QTest::newRow("counts") << true << QString(InboxType::NEWS) << 1;
        QTest::newRow("opts out") << false << QString(InboxType::NEWS) << 0;
        QTest::newRow("no inbox") << true << QString() << 0;
    }
    void unreadCountAndItsOptOut()
    {
        QFETCH(bool, counts);
        QFETCH(QString, inboxType);
        QFETCH(int, tile);
        fake::traits().countsUnread = counts;
        fake::traits().inboxType = inboxType;
        sql("INSERT INTO inbox (src, src_id, class_id, is_new) VALUES ('classNews', 5, 12, 1)");
        model().inboxUnread = 0;
        w->server.on("fakeList", TestResponse::ok(fake::listReply({fake::entry(5, "five")})));
        QCOMPARE(loadPage(), fake::Event::GET_LIST_COMPLETE);
        QCOMPARE(this->tile(), tile);
        QCOMPARE(model().inboxUnread, tile);
    }

    // A details reply is stored and held whatever is open; it becomes the open item only while
    // the teacher still has that item open.
    void detailsReachTheOpenItemOnlyWhileOpen_data()
    {
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("still open") << true;
        QTest::newRow("another opened") << false;
    }
    void detailsReachTheOpenItemOnlyWhileOpen()
    {
        QFETCH(bool, stillOpen);
        w->server.on("fakeList", TestResponse::ok(fake::listReply({fake::entry(1, "one"), fake::entry(2, "two")})));
        QCOMPARE(loadPage(), fake::Event::GET_LIST_COMPLETE);
        w->server.on("fakeDetails", TestResponse::ok({{"item", fake::entry(1, "one in full")}}).delayed(200));
        fake::Record asked;
        asked.id = 1;
        EndsOnce<fake::Event> ends(w->bus(), {fake::Event::GET_DETAILS_DONE}, {fake::Event::GET_DETAILS_FAILED});
        w->bus().dispatch(fake::Event(fake::Event::GET_DETAILS, asked));
        QCOMPARE(model().selectedId(), 1);
        if (!stillOpen)
            model().select(2);
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), fake::Event::GET_DETAILS_DONE);
        QCOMPARE(model().selected()->title, stillOpen ? QStringLiteral("one in full") : QStringLiteral("two"));
        QCOMPARE(model().list.find(1)->title, QStringLiteral("one in full"));
        QCOMPARE(rows("SELECT title FROM fake_item WHERE id = 1").value(0).value("title").toString(),
                 QStringLiteral("one in full"));
    }

    // A details store whose commit fails puts back the item it made open, but only while
    // that item is still open: one the teacher opened while the commit ran stays open.
    void failedDetailsStoreKeepsAnItemOpenedSince_data()
    {
        QTest::addColumn<bool>("openAnother");
        QTest::addColumn<QString>("openTitle");
        QTest::newRow("still open") << false << "one";
        QTest::newRow("another opened") << true << "two";
    }
    void failedDetailsStoreKeepsAnItemOpenedSince()
    {
        QFETCH(bool, openAnother);
        QFETCH(QString, openTitle);
        w->server.on("fakeList", TestResponse::ok(fake::listReply({fake::entry(1, "one"), fake::entry(2, "two")})));
        QCOMPARE(loadPage(), fake::Event::GET_LIST_COMPLETE);
        // The commit fails on a deferred constraint, after a pause long enough to open another item.
        sql("CREATE TABLE slow (x INTEGER)");
        sql("INSERT INTO slow WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) SELECT i FROM n");
        sql("PRAGMA foreign_keys = ON");
        sql("CREATE TABLE fk_parent (id INTEGER PRIMARY KEY)");
        sql("CREATE TABLE fk_child (parent INTEGER REFERENCES fk_parent(id) DEFERRABLE INITIALLY DEFERRED)");
        for (const char* on : {"INSERT", "UPDATE"})
            sql(QStringLiteral("CREATE TRIGGER fake_item_breaks_%1 AFTER %1 ON fake_item BEGIN "
                               "SELECT count(*) FROM slow a, slow b; INSERT INTO fk_child (parent) VALUES (999); END")
                    .arg(QLatin1String(on)));
        w->server.on("fakeDetails", TestResponse::ok({{"item", fake::entry(1, "one in full")}}));
        fake::Record asked;
        asked.id = 1;
        EndsOnce<fake::Event> ends(w->bus(), {fake::Event::GET_DETAILS_DONE}, {fake::Event::GET_DETAILS_FAILED});
        w->bus().dispatch(fake::Event(fake::Event::GET_DETAILS, asked));
        QTRY_COMPARE_WITH_TIMEOUT(model().selected() ? model().selected()->title : QString(), QStringLiteral("one in full"),
                                  20000);
        QVERIFY2(ends.events().isEmpty(), "the commit ended before another item could be opened");
        if (openAnother)
            model().select(2);
        QVERIFY2(ends.wait(20000), qPrintable(ends.why()));
        QCOMPARE(ends.ending().type(), fake::Event::GET_DETAILS_FAILED);
        QVERIFY(model().selected());
        QCOMPARE(model().selected()->title, openTitle);
        QCOMPARE(model().list.find(1)->title, QStringLiteral("one"));
        sql("DROP TRIGGER fake_item_breaks_INSERT");
        sql("DROP TRIGGER fake_item_breaks_UPDATE");
        sql("PRAGMA foreign_keys = OFF");
    }

    // A details write fills only its own columns of an existing row when the table says so
    // (the list's columns stay); otherwise it replaces the row whole. A new item gets its row
    // either way.
    void detailsRowUpsert_data()
    {
        QTest::addColumn<bool>("upserts");
        QTest::newRow("upserts") << true;
        QTest::newRow("replaces") << false;
    }
    void detailsRowUpsert()
    {
        QFETCH(bool, upserts);
        seedRows();
        RecordTable<fake::Record> t = fake::table();
        t.rowUpserts = upserts;
        for (RecordColumn<fake::Record>& c : t.columns)
            if (c.name == "file")
                c.use = ColumnUse::ListRow | ColumnUse::PageRead;
        fake::Record r;
        r.id = 3;
        r.title = "three in full";
        r.classId = 12;
        r.lastUpdated = "2024-05-09";
        t.saveRow(r, 12);
        r.id = 8;
        t.saveRow(r, 12);
        drain(DBConnection::conn());
        const QVariantMap three = rows("SELECT * FROM fake_item WHERE id = 3").value(0);
        QCOMPARE(three.value("title").toString(), QStringLiteral("three in full"));
        QCOMPARE(three.value("file").toString(), upserts ? QStringLiteral("three.pdf") : QString());
        QCOMPARE(rows("SELECT title FROM fake_item WHERE id = 8").value(0).value("title").toString(),
                 QStringLiteral("three in full"));
    }

    // A record's stored values by column name, of the use's columns only: a doubled column's
    // apostrophes doubled, and an optional text's unset value (invalid, stored as NULL) kept
    // apart from an empty text.
    void valuesByColumnName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("stored");
        QTest::newRow("unset") << QString() << false << QString();
        QTest::newRow("empty") << QStringLiteral("") << true << QStringLiteral("");
        QTest::newRow("apostrophe") << QStringLiteral("Ben's.pdf") << true << QStringLiteral("Ben''s.pdf");
    }
    void valuesByColumnName()
    {
        QFETCH(QString, file);
        QFETCH(bool, valid);
        QFETCH(QString, stored);
        RecordTable<fake::Record> t = fake::table();
        t.columns << RecordColumn<fake::Record>::optionalText("kept_file", &fake::Record::file, Apostrophes::Doubled);
        for (RecordColumn<fake::Record>& c : t.columns)
            if (c.name == "last_updated")
                c.use = ColumnUse::ListRow;
        fake::Record r;
        r.id = 3;
        r.title = "It's three";
        r.file = file;
        r.lastUpdated = "2024-05-09";
        const QVariantMap all = t.values(r);
        QCOMPARE(all.value("id").toInt(), 3);
        QCOMPARE(all.value("title").toString(), QStringLiteral("It''s three"));
        QCOMPARE(all.value("kept_file").isValid(), valid);
        QCOMPARE(all.value("kept_file").toString(), stored);
        QCOMPARE(all.value("file").toString(), file);  // as is
        QCOMPARE(all.value("last_updated").toString(), QStringLiteral("2024-05-09"));
        QVERIFY(!t.values(r, ColumnUse::Row).contains("last_updated"));
        QCOMPARE(t.values(r, ColumnUse::Row).size(), all.size() - 1);
    }

    // An update reply that names only its own entries (no ids of the whole list) is used, the
    // total kept; a read-back that re-reads the held items keeps a whole list replaced by its
    // read whole, the change among it.
    void anUpdateWithoutIdsRereadsTheHeld()
    {
        fake::traits().updateNamesIds = false;
        fake::traits().readsHeld = true;
        fake::traits().merge = MergePolicy::ReplaceWhole;
        w->server.on("fakeList",
                     TestResponse::ok(fake::listReply({fake::entry(3, "three", "2024-05-03"), fake::entry(2, "two", "2024-05-02"),
                                                       fake::entry(1, "one", "2024-05-01")},
                                                      "1,2,3,9")));
        QCOMPARE(loadPage(), fake::Event::GET_LIST_COMPLETE);
        QCOMPARE(model().list.total, 4);
        w->server.on("fakeUpdate", TestResponse::ok({{"list", QJsonArray{fake::entry(1, "one again", "2024-05-08")}}}));
        QCOMPARE(run(fake::Event(fake::Event::GET_LIST_UPDATE, std::nullopt, {{"lastUpdate", "2024-05-03"}}),
                     {fake::Event::GET_LIST_UPDATE_COMPLETE}, {fake::Event::GET_LIST_UPDATE_FAILED}),
                 fake::Event::GET_LIST_UPDATE_COMPLETE);
        QCOMPARE(heldIds(), (QList<int>{1, 3, 2}));
        QCOMPARE(model().list.find(1)->title, QStringLiteral("one again"));
        QCOMPARE(model().list.total, 4);
    }

    // An item's own rows, in a table without a key, keep one row per id: a later write of an
    // id replaces its row, whichever item it names now. An item's rows read back in the
    // declared order (not the order written) with their text as typed; deleted ids go; a
    // failed read answers once, with nothing.
    void ownedRowsOnePerId()
    {
        using Owned = RecordTable<fake::Note>::Owned;
        fake::notes().saveOwned([] {
            return QList<Owned>{{1, {13, "last", "2024-05-04"}},
                                {1, {10, "moves", "2024-05-02"}},
                                {1, {11, "It's", "2024-05-01"}},
                                {2, {20, "two", "2024-05-01"}}};
        });
        fake::notes().saveOwned([] {
            return QList<Owned>{{2, {10, "moved", "2024-05-03"}}, {1, {12, "same day", "2024-05-01"}}};
        });
        drain(DBConnection::conn());
        QCOMPARE(rows("SELECT COUNT(*) AS n FROM fake_note WHERE id = 10").value(0).value("n").toInt(), 1);
        QCOMPARE(rows("SELECT text FROM fake_note WHERE id = 11").value(0).value("text").toString(), QStringLiteral("It''s"));

        NotesRead one = readNotes(1);
        QCOMPARE(one.answers, 1);
        QVERIFY(one.notes);
        QCOMPARE(*one.notes,
                 (QList<fake::Note>{{11, "It's", "2024-05-01"}, {12, "same day", "2024-05-01"}, {13, "last", "2024-05-04"}}));
        QCOMPARE(readNotes(2).notes.value_or(QList<fake::Note>{}),
                 (QList<fake::Note>{{20, "two", "2024-05-01"}, {10, "moved", "2024-05-03"}}));
        QVERIFY(readNotes(3).notes.value_or(QList<fake::Note>{{0, "no answer", ""}}).isEmpty());

        fake::notes().deleteRows({11, 20});
        QCOMPARE(readNotes(1).notes.value_or(QList<fake::Note>{}),
                 (QList<fake::Note>{{12, "same day", "2024-05-01"}, {13, "last", "2024-05-04"}}));
        QCOMPARE(readNotes(2).notes.value_or(QList<fake::Note>{}), (QList<fake::Note>{{10, "moved", "2024-05-03"}}));

        sql("DROP TABLE fake_note");
        const NotesRead failed = readNotes(1);
        QCOMPARE(failed.answers, 1);
        QVERIFY(!failed.notes);
    }

    // The stored form doubles apostrophes in the declared columns only and reads them back
    // as typed; every value is bound.
    void apostrophesPerColumn()
    {
        w->server.on("fakeList", TestResponse::ok(fake::listReply({fake::entry(1, "It's ''Tom''", "2024-05-01", "it's.pdf")})));
        QCOMPARE(loadPage(), fake::Event::GET_LIST_COMPLETE);
        const QVariantMap stored = rows("SELECT title, file FROM fake_item WHERE id = 1").value(0);
        QCOMPARE(stored.value("title").toString(), QStringLiteral("It''s ''''Tom''''"));
        QCOMPARE(stored.value("file").toString(), QStringLiteral("it's.pdf"));
        QCOMPARE(model().list.find(1)->title, QStringLiteral("It's ''Tom''"));
    }
};

LINTRA_TEST_MAIN(TestModuleLoads)
#include "TestModuleLoads.moc"
