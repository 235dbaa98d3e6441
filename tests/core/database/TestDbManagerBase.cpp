/*
 * Exercises DbManagerBase through a small note manager on a database file: doubling and undoing
 * apostrophes, picking ids, list saves, reads and merging by id. Text is doubled on its way into
 * the table and undone when a record is built from a row, so SQL run directly on the table sees
 * Ann''s where the record holds Ann's. Saves are issued without a wait and then read back over the
 * same connection, so the tests rely on commands running in the order they were issued. Reads
 * answer by event, which is why they go through callAndWait.
 */
#include "DbTestSupport.h"

#include "core/database/DbManagerBase.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// An aggregate: the tests build it as {id, count, title, body}, so moving or inserting a field
// changes what those braces fill.
struct Note {
    qint64 id = 0;
    int count = 0;
    QString title;
    QString body;
    // Lists the text fields that the slash helpers rewrite. The count is no text and passes
    // through untouched; a new text field left out here would be stored without doubling.
    template <class F>
    void forEachText(F&& f)
    {
        f(title);
        f(body);
    }
    // Only id and title come from the row; count stays 0 and body stays null, as the note table
    // has no such columns. Stripping here undoes the doubling done by the save.
    static Note fromRow(const QVariantMap& row)
    {
        Note n{row.value("id").toLongLong(), 0, row.value("title").toString(), {}};
        return DbManagerBase::stripSlashesInClass(n);
    }
};

// Its forEachText hides the one in Note, so it has to call that one itself, or title and body
// would be skipped when a TaggedNote is processed.
struct TaggedNote : Note {
    QString tag;
    template <class F>
    void forEachText(F&& f)
    {
        // Passed on as an lvalue, without std::forward, because f is used once more for the tag.
        Note::forEachText(f);
        f(tag);
    }
};

// Opens the protected helpers to the test, on a connection of its own.
class NoteDBManager : public DbManagerBase {
public:
    // Keeps a reference, so the connection must outlive the manager. The tests hold to this by
    // making the manager a local while the fixture owns the connection.
    explicit NoteDBManager(SqlConnection& c) : c_(c) {}
    void saveNotes(const QList<Note>& notes, int classId)
    {
        QList<QVariantMap> rows;
        for (const Note& n : notes) {
            // Works on a doubled copy, so the caller's list keeps its plain text. The class id
            // comes from the argument, since a Note does not carry one.
            const Note stored = addSlashesInClass(n);
            rows << QVariantMap{{"id", stored.id}, {"class_id", classId}, {"title", stored.title}};
        }
        saveNotesRows(rows, classId);
    }
    void saveNotesRows(const QList<QVariantMap>& rows, int classId)
    {
        // The last argument is the scope: rows with this class_id that the new list lacks are
        // deleted, and other classes are left alone.
        saveList(c_, QStringLiteral("note"), rows, {{QStringLiteral("class_id"), classId}});
    }
    void write(const QVariantMap& row) { insertOrReplace(c_, QStringLiteral("note"), row); }
    // A reply's bytes saved as the app's list saves run: the parse and the rows on the worker.
    void saveReply(const QByteArray& reply, int classId, const QStringList& columns = {"id", "class_id", "title"})
    {
        // The lambda takes the bytes and the class id by value, since it runs on another thread
        // and must not lean on the caller's variables.
        saveList(
            c_, QStringLiteral("note"), columns,
            [reply, classId] {
                SqlRows rows;
                const QJsonValue list = QJsonDocument::fromJson(reply).object().value(QLatin1String("notes"));
                // Bytes that are not JSON, or an object without "notes", give an undefined value
                // here and so fail the save. An empty array passes and yields no rows, which
                // empties the scope; the two cases must stay apart.
                if (!list.isArray()) {
                    rows.failure = QStringLiteral("the reply is not a note list");
                    return rows;
                }
                for (const QJsonValue& v : list.toArray()) {
                    const QJsonObject o = v.toObject();
                    // The values are matched to the column names by position, so this order has to
                    // stay id, class_id, title. No Note is built on this path, hence the direct
                    // call to addSlashes.
                    rows.values.append(QVariantList{o.value("id").toInteger(), classId, addSlashes(o.value("title").toString())});
                }
                return rows;
            },
            {{QStringLiteral("class_id"), classId}});
    }
    void getList(const QString& sql, OnError onError = OnError::LogOnly)
    {
        readList<Note>(c_, SqlStatement(sql), SQLDataEvent::GET_LIST_COMPLETE, &Note::fromRow,
                       QStringLiteral("NoteDBManager.getList"), onError);
    }
    void count(int classId)
    {
        // The parameter is written @c in the SQL but keyed "c" in the map, and the name given to
        // readCount has to match the alias "total".
        readCount(c_, SqlStatement(QStringLiteral("SELECT count(*) AS total FROM note WHERE class_id = @c"), {{"c", classId}}),
                  SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE, QStringLiteral("total"), QStringLiteral("NoteDBManager.count"));
    }

private:
    SqlConnection& c_;
};

// A note list reply's bytes: {"notes": [{"id": .., "title": ..}, ...]}.
QByteArray noteReply(const QList<std::pair<int, QString>>& notes)
{
    QJsonArray list;
    for (const auto& [id, title] : notes)
        list.append(QJsonObject{{"id", id}, {"title", title}});
    return QJsonDocument(QJsonObject{{"notes", list}}).toJson(QJsonDocument::Compact);
}

// Sorted by id, so the expected lists do not depend on the order in which rows were written.
QList<qint64> idsOf(SqlConnection& c, int classId)
{
    QList<qint64> ids;
    for (const auto& row :
         runSql(c, QStringLiteral("SELECT id FROM note WHERE class_id = @c ORDER BY id"), {{"c", classId}}).result.rows)
        ids << row.value("id").toLongLong();
    return ids;
}

}  // namespace

class TestDbManagerBase : public QObject {
    Q_OBJECT

    std::unique_ptr<SqlConnection> conn_;

private slots:
    // Qt Test runs this before each test function and each data row, so every run starts with an
    // empty note table.
    void init()
    {
        const QString path = QDir(Paths::applicationStorage()).filePath(QStringLiteral("managers.sqlite"));
        // The old connection goes first, so that the file is no longer held open when it is
        // removed.
        conn_.reset();
        QFile::remove(path);
        conn_ = std::make_unique<SqlConnection>(QStringLiteral("managers"));
        conn_->open(path, {}, nullptr, {}, {});
        QVERIFY(runSql(*conn_, QStringLiteral(
                                   "CREATE TABLE note (id INTEGER PRIMARY KEY NOT NULL UNIQUE, class_id INTEGER, title VARCHAR)"))
                    .ok);
    }

    void slashes_data()
    {
        // The columns added and stripped are each worked out from text on its own; stripped is not
        // the result of undoing added.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("apostrophe between letters") << "Tom's"
                                                    << "Tom''s"
                                                    << "Tom's";
        QTest::newRow("doubled stored form") << "Tom''s"
                                             << "Tom''''s"
                                             << "Tom's";
        // Pairs are taken from the left: of three apostrophes the first two become one and the
        // third stays, which leaves two. Adding doubles each one, giving six.
        QTest::newRow("three in a row") << "a'''b"
                                        << "a''''''b"
                                        << "a''b";
        // Curly quotes are not doubled, but stripping turns them into plain apostrophes. Text with
        // curly quotes therefore does not come back from a round trip as it was typed.
        QTest::newRow("right single quote") << QString::fromUtf8("Tom\u2019s") << QString::fromUtf8("Tom\u2019s") << "Tom's";
        QTest::newRow("left single quote") << QString::fromUtf8("\u2018hi") << QString::fromUtf8("\u2018hi") << "'hi";
        QTest::newRow("no apostrophe") << "plain"
                                       << "plain"
                                       << "plain";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void slashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, added);
        QFETCH(QString, stripped);
        QCOMPARE(DbManagerBase::addSlashes(text), added);
        QCOMPARE(DbManagerBase::stripSlashes(text), stripped);
        QCOMPARE(DbManagerBase::stripSlashes(DbManagerBase::addSlashes(QStringLiteral("it's Ann's"))),
                 QStringLiteral("it's Ann's"));
    }

    void nullStaysNull()
    {
        // Checked with isNull because a null QString compares equal to an empty one, so QCOMPARE
        // would not notice a null turned into "".
        QVERIFY(DbManagerBase::addSlashes(QString()).isNull());
        QVERIFY(DbManagerBase::stripSlashes(QString()).isNull());
        QVERIFY(!DbManagerBase::addSlashes(QStringLiteral("")).isNull());
    }

    void addSlashesInClassDoublesACopyAndLeavesTheCallersRecord()
    {
        TaggedNote n;
        n.id = 5;
        n.count = 3;
        n.title = QStringLiteral("O'Brien");
        n.body = QString();
        n.tag = QStringLiteral("kids' play");
        const TaggedNote stored = DbManagerBase::addSlashesInClass(n);
        QCOMPARE(stored.title, QStringLiteral("O''Brien"));
        QCOMPARE(stored.tag, QStringLiteral("kids'' play"));  // inherited and own fields alike
        QVERIFY(stored.body.isNull());
        QCOMPARE(stored.count, 3);
        QCOMPARE(n.title, QStringLiteral("O'Brien"));  // the record in memory keeps what was typed
        QCOMPARE(n.tag, QStringLiteral("kids' play"));
        QCOMPARE(DbManagerBase::stripSlashesInClass(stored).title, QStringLiteral("O'Brien"));
    }

    void genericRowPassesUnchanged()
    {
        // Maps and JSON objects have no list of text fields to visit, so they come back as they
        // are. Code that saves such rows has to double the texts itself, as saveReply does.
        const QVariantMap row{{"title", "O''Brien"}, {"n", 2}};
        QCOMPARE(DbManagerBase::stripSlashesInClass(row), row);
        const QJsonObject obj{{"title", "O''Brien"}};
        QCOMPARE(DbManagerBase::addSlashesInClass(obj), obj);
    }

    void filterIDs_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("empty") << QByteArray("[]") << QList<qint64>{};
        // The order of the input is kept, not sorted.
        QTest::newRow("numbers in order") << QByteArray(R"([{"id":3},{"id":1},{"id":2}])") << QList<qint64>{3, 1, 2};
        // Spaces around the digits and a leading plus sign are accepted in texts.
        QTest::newRow("texts of digits") << QByteArray(R"([{"id":"12"},{"id":" 7 "},{"id":"+5"}])") << QList<qint64>{12, 7, 5};
        QTest::newRow("not ids: 0 and negative")
            << QByteArray(R"([{"id":0},{"id":"-4"},{"id":-1},{"id":"0"},{"id":6}])") << QList<qint64>{6};
        // 2147483647 is the largest 32-bit int. One more is dropped, as number and as text, even
        // though the result list holds qint64.
        QTest::newRow("beyond int") << QByteArray(R"([{"id":2147483648},{"id":"2147483648"},{"id":2147483647}])")
                                    << QList<qint64>{2147483647};
        // A text counts only when the whole of it is a number: the first entry begins with 1, yet
        // no 1 is taken from it. A true is not read as 1 either.
        QTest::newRow("not whole numbers are left out")
            << QByteArray(R"([{"id":"1) OR (1=1"},{"id":1.5},{"name":"x"},{"id":""},{"id":"9"},{"id":null},{"id":true}])")
            << QList<qint64>{9};
    }

    void filterIDs()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, ids);
        const QJsonArray array = QJsonDocument::fromJson(json).array();
        QCOMPARE(DbManagerBase::filterIDs(array), ids);
        // The same data as a QVariantList has to obey the same rules as the JSON array.
        QCOMPARE(DbManagerBase::filterIDs(array.toVariantList()), ids);
    }

    void filterIDsOfRecords()
    {
        QList<Note> notes{{4, 0, {}, {}}, {2, 0, {}, {}}};
        QCOMPARE(DbManagerBase::filterIDs(notes), (QList<qint64>{4, 2}));
        // A null pointer in the list is skipped, not dereferenced.
        QList<std::shared_ptr<Note>> shared{std::make_shared<Note>(Note{8, 0, {}, {}}), nullptr};
        QCOMPARE(DbManagerBase::filterIDs(shared), QList<qint64>{8});
        // Joining does not filter: -1 stays in the text. Leaving out bad ids is the work of
        // filterIDs.
        QCOMPARE(DbManagerBase::joinIds({4, 2, -1}), QStringLiteral("4,2,-1"));
        QCOMPARE(DbManagerBase::joinIds({}), QString());
    }

    void saveListPrunesOnlyItsScopeAndStoresDoubledText()
    {
        NoteDBManager m(*conn_);
        m.saveNotes({{1, 0, "a", {}}, {2, 0, "b", {}}, {3, 0, "c", {}}}, 1);
        m.saveNotes({{10, 0, "other class", {}}}, 2);
        QCOMPARE(idsOf(*conn_, 1), (QList<qint64>{1, 2, 3}));

        // Against the stored 1, 2, 3 this list drops 1 and 3, replaces 2 and adds 4.
        QList<Note> reply{{2, 0, "Ann's day", {}}, {4, 0, "d", {}}};
        m.saveNotes(reply, 1);
        QCOMPARE(idsOf(*conn_, 1), (QList<qint64>{2, 4}));
        QCOMPARE(idsOf(*conn_, 2), QList<qint64>{10});
        QCOMPARE(runSql(*conn_, "SELECT title FROM note WHERE id = 2").result.first().value("title").toString(),
                 QStringLiteral("Ann''s day"));
        QCOMPARE(reply.first().title, QStringLiteral("Ann's day"));

        m.saveNotes({}, 1);  // an empty list reply empties its scope
        QVERIFY(idsOf(*conn_, 1).isEmpty());
        QCOMPARE(idsOf(*conn_, 2), QList<qint64>{10});
    }

    void replySavedOnTheWorkerPrunesItsScopeAndStoresDoubledText()
    {
        NoteDBManager m(*conn_);
        m.saveReply(noteReply({{1, "a"}, {2, "b"}, {3, "c"}}), 1);
        m.saveReply(noteReply({{10, "other class"}}), 2);
        QCOMPARE(idsOf(*conn_, 1), (QList<qint64>{1, 2, 3}));

        // The same step as in the test above, but through the parsing lambda: both ways of saving
        // must leave the same rows.
        m.saveReply(noteReply({{2, "Ann's day"}, {4, "d"}}), 1);
        QCOMPARE(idsOf(*conn_, 1), (QList<qint64>{2, 4}));
        QCOMPARE(idsOf(*conn_, 2), QList<qint64>{10});
        QCOMPARE(runSql(*conn_, "SELECT title FROM note WHERE id = 2").result.first().value("title").toString(),
                 QStringLiteral("Ann''s day"));

        m.saveReply(noteReply({}), 1);  // an empty list reply empties its scope
        QVERIFY(idsOf(*conn_, 1).isEmpty());
        QCOMPARE(idsOf(*conn_, 2), QList<qint64>{10});
    }

    // Inside the command's transaction, a reply of the wrong shape fails it and deletes nothing.
    void replyOfTheWrongShapeDeletesNothing()
    {
        NoteDBManager m(*conn_);
        m.saveReply(noteReply({{1, "a"}, {2, "b"}}), 1);
        QObject ctx;
        int commits = 0;
        QStringList failures;
        // The callbacks write to locals by reference, so the test must not return before the
        // transaction has ended.
        conn_->transaction(
            &ctx, [&] { m.saveReply(QByteArray("{\"error\": \"busy\"}"), 1); }, [&] { ++commits; },
            [&](const SqlError& e) { failures << e.text; });
        QTRY_VERIFY(commits + failures.size() >= 1);
        // The wait above stops at the first outcome. Draining afterwards gives a second one the
        // chance to show, so the counts below prove exactly one failure and no commit.
        drain(*conn_);
        QCOMPARE(commits, 0);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(QStringLiteral("not a note list")), qPrintable(failures.first()));
        QCOMPARE(idsOf(*conn_, 1), (QList<qint64>{1, 2}));
    }

    void listSaveWithOutsideNamesIsRefused_data()
    {
        // The first row carries a quote inside a column name; the second has well-formed names but
        // note_id in place of id.
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("column name") << QStringList{"id", "class_id", "title\" = 'x"};
        QTest::newRow("no id column") << QStringList{"note_id", "class_id", "title"};
    }
    void listSaveWithOutsideNamesIsRefused()
    {
        QFETCH(QStringList, columns);
        NoteDBManager m(*conn_);
        // Saved with the default columns first, so that a refused save that still pruned would
        // show as a missing id 1.
        m.saveReply(noteReply({{1, "a"}}), 1);
        m.saveReply(noteReply({{2, "b"}}), 1, columns);
        QCOMPARE(idsOf(*conn_, 1), QList<qint64>{1});  // neither pruned nor written
        QVERIFY(fileBytes(LogManager::logFilePath()).contains("DbManagerBase: refused"));
    }

    // Rows of one reply with different columns are all stored, the scope pruned once.
    void listOfRowsWithDifferentColumns()
    {
        NoteDBManager m(*conn_);
        m.saveNotes({{1, 0, "a", {}}, {5, 0, "e", {}}}, 1);
        // Marks row 5, so that a save which merely updated it would leave 'old' behind and be told
        // apart from a full replace.
        runSql(*conn_, "UPDATE note SET title = 'old' WHERE id = 5");
        // Ids 2 and 4 come with a title, 3 and 5 without. Pruning again for each set of columns
        // would delete the rows just written for the other set. Id 1 is not in the list and goes.
        m.saveNotesRows({{{"id", 2}, {"class_id", 1}, {"title", "b"}},
                         {{"id", 3}, {"class_id", 1}},
                         {{"id", 4}, {"class_id", 1}, {"title", "d"}},
                         {{"id", 5}, {"class_id", 1}}},
                        1);
        QCOMPARE(idsOf(*conn_, 1), (QList<qint64>{2, 3, 4, 5}));
        const auto rows = runSql(*conn_, "SELECT id, title FROM note ORDER BY id").result.rows;
        QCOMPARE(rows.at(0).value("title").toString(), QStringLiteral("b"));
        QVERIFY(rows.at(1).value("title").isNull());
        QVERIFY(rows.at(3).value("title").isNull());  // replaced: a column the row lacks is not kept
    }

    void outsideColumnNamesAreRefused()
    {
        NoteDBManager m(*conn_);
        // A column name cannot be bound as a parameter the way a value can; it becomes part of the
        // SQL text, so a name like this has to be turned away before the statement is built.
        m.write({{"id", 1}, {"title) VALUES (1, 'x'); DROP TABLE note; --", "x"}});
        m.write({{"id", 2}, {"title", "fine"}});
        // One row shows both that the first write was dropped and that the table still takes the
        // next one.
        QCOMPARE(runSql(*conn_, "SELECT id FROM note").result.rows.size(), 1);
        QVERIFY(fileBytes(LogManager::logFilePath()).contains("DbManagerBase: refused column name"));
    }

    void readListReportsRecordsOrNull()
    {
        NoteDBManager m(*conn_);
        // The first title already holds two apostrophes in memory. Saving makes four and reading
        // halves them to two, so a second strip would show up as Ann's.
        m.saveNotes({{1, 0, "Ann''s", {}}, {2, 0, "b", {}}}, 1);
        auto got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_LIST_COMPLETE},
                                             [&] { m.getList(QStringLiteral("SELECT * FROM note ORDER BY id")); });
        QVERIFY(got);
        const auto notes = got->second.value<QList<Note>>();
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.first().title, QStringLiteral("Ann''s"));  // stored "Ann''''s", stripped once

        got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_LIST_COMPLETE},
                                        [&] { m.getList(QStringLiteral("SELECT * FROM note WHERE id > 100")); });
        QVERIFY(got);
        // No rows are reported as an invalid QVariant, not as an empty list, so a listener has to
        // test isValid before using the value.
        QVERIFY(!got->second.isValid());

        got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_LIST_COMPLETE}, [&] {
            // With RaiseNull a failed read still raises the event, with the same invalid value as
            // an empty result; a listener cannot tell the two apart.
            m.getList(QStringLiteral("SELECT * FROM nowhere"), DbManagerBase::OnError::RaiseNull);
        });
        QVERIFY(got);
        QVERIFY(!got->second.isValid());

        bool raised = false;
        QObject ctx;
        m.listen<SQLDataEvent>(SQLDataEvent::GET_LIST_COMPLETE, &ctx, [&](const SQLDataEvent&) { raised = true; });
        // The default is LogOnly: the failure goes to the log and no event is raised, so a caller
        // waiting for one would wait in vain.
        m.getList(QStringLiteral("SELECT * FROM nowhere"));
        drain(*conn_);
        // Delivers events that are still queued, so that raised staying false means none was sent.
        QCoreApplication::processEvents();
        QVERIFY(!raised);
        QVERIFY(fileBytes(LogManager::logFilePath()).contains("NoteDBManager.getList: "));
    }

    void readCountIsZeroWithoutRows()
    {
        NoteDBManager m(*conn_);
        // count(*) without GROUP BY returns one row even when nothing matches, so this 0 is read
        // from the column "total".
        auto got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE}, [&] { m.count(9); });
        QVERIFY(got);
        QCOMPARE(got->second.toInt(), 0);
        m.saveNotes({{1, 0, "a", {}}, {2, 0, "b", {}}}, 9);
        got = callAndWait<SQLDataEvent>(m, {SQLDataEvent::GET_TOTAL_UNREAD_COMPLETE}, [&] { m.count(9); });
        QCOMPARE(got->second.toInt(), 2);
    }

    void mergeByIdReplacesInPlaceAndAppends()
    {
        // Id 2 is replaced at its place, 5 is new and goes to the end, and 1 and 3 stay although
        // the fresh list lacks them. Unlike a list save, a merge removes nothing.
        QList<Note> model{{1, 0, "one", {}}, {2, 0, "two", {}}, {3, 0, "three", {}}};
        DbManagerBase::mergeById(model, QList<Note>{{2, 0, "TWO", {}}, {5, 0, "five", {}}});
        QStringList titles;
        for (const Note& n : model)
            titles << n.title;
        QCOMPARE(titles, (QStringList{"one", "TWO", "three", "five"}));
    }

    // Into an empty list (a list opened), the records read back are the list; an id read twice
    // still keeps one place, with its last record.
    void mergeByIdIntoAnEmptyList_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("distinct") << QList<int>{3, 1, 2} << QStringList{"t3", "t1", "t2"};
        // The first 3 takes place 0 and 1 takes place 1; the second 3 then overwrites place 0,
        // which leaves two records.
        QTest::newRow("an id twice") << QList<int>{3, 1, 3} << QStringList{"t3 again", "t1"};
    }
    void mergeByIdIntoAnEmptyList()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, titles);
        QList<Note> fresh;
        QSet<int> seen;
        for (int id : ids) {
            // A repeated id gets a different title, so the result shows which of its records was
            // kept.
            fresh.append({id, 0, seen.contains(id) ? QStringLiteral("t%1 again").arg(id) : QStringLiteral("t%1").arg(id), {}});
            seen.insert(id);
        }
        QList<Note> model;
        DbManagerBase::mergeById(model, fresh);
        QStringList got;
        for (const Note& n : model)
            got << n.title;
        QCOMPARE(got, titles);
    }
};

LINTRA_TEST_MAIN(TestDbManagerBase)
#include "TestDbManagerBase.moc"
