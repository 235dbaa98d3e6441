/*
 * Tests how DatabaseFile opens an SQLite file and brings it to its schema, both for the app's
 * cache behind DBConnection and for small files with schemas of their own. The expected cache
 * layout is kept as text, parsed into Table and Column records and compared with what SQLite
 * reports about the created file. The tests start a pass with connect() through connectAndWait,
 * then look at the event, the rows, the bytes on disk or the file modes. They share one cache
 * folder, which several of them delete, so a test prepares the file it depends on before using it.
 */
#include "DbTestSupport.h"

#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/util/Clock.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// The cache schema as the app must create it: table | key | columns in order. The key is
// "key c" (c INTEGER PRIMARY KEY NOT NULL UNIQUE), "auto id" (id INTEGER PRIMARY KEY
// AUTOINCREMENT), "pk (a, b)" (a composite primary key) or "none". A key column is listed bare.
const char* const kExpected = R"(
inbox | none | src VARCHAR NOT NULL, src_id INTEGER NOT NULL, class_id INTEGER, child_id INTEGER, last_updated VARCHAR, last_openned VARCHAR, last_sender_id INTEGER, ack_required INTEGER, ack_status INTEGER, cutOffDate VARCHAR, posted_date VARCHAR, type VARCHAR, is_new INTEGER
child | key id | id, name VARCHAR NOT NULL, email VARCHAR, password VARCHAR, img VARCHAR NOT NULL, level VARCHAR, created VARCHAR NOT NULL, class_id INTEGER NOT NULL, isRoutineCareEnabled INTEGER NOT NULL, isELearningEProjectEnabled INTEGER NOT NULL, isEPortfolioEnabled INTEGER NOT NULL, isInfantCareEnabled INTEGER NOT NULL, secondaryEmail VARCHAR, dcode_id VARCHAR, center_logo VARCHAR, center_referral_url VARCHAR, modules VARCHAR, center_name VARCHAR, center_id VARCHAR, eprojects INTEGER, eportfolio INTEGER, elearning INTEGER, useQRCode INTEGER, username VARCHAR, useIDToBC VARCHAR, row_digest BLOB
child_class | key id | id, child_id INTEGER, type_id INTEGER, name VARCHAR, image VARCHAR, teacherInfo VARCHAR
announcement | key id | id, title VARCHAR, content VARCHAR, media VARCHAR, acknowledgement VARCHAR, ack_required INTEGER, last_updated VARCHAR, acknowledgement_type VARCHAR, cutOffDate VARCHAR, postedDate VARCHAR
news | key id | id, title VARCHAR, content VARCHAR, media VARCHAR, classList VARCHAR, ack_required INTEGER, approve INTEGER, newsDate VARCHAR, last_updated VARCHAR, acknowledgementType VARCHAR, user_id INT, creator_name VARCHAR, cutOffDate VARCHAR
communication | key id | id, class_id INTEGER, class_name VARCHAR, class_img TEXT, child_id INTEGER, child_name VARCHAR, child_img TEXT, theme VARCHAR, creator_id INTEGER, creator_name VARCHAR, creator_img TEXT, creator_type VARCHAR, last_sender_name VARCHAR, last_sender_image TEXT, last_message VARCHAR, last_updated VARCHAR, last_sender_id INTEGER, teacher_name VARCHAR, is_edit INTEGER
conversation | none | id INTEGER, MessageId INTEGER, SenderId INTEGER, SenderName VARCHAR, Content TEXT, LastUpdated VARCHAR, Approval INTEGER, mdaArr TEXT
schedule | key id | id, category_id INTEGER, title VARCHAR, content TEXT, media TEXT, date_time VARCHAR, last_updated VARCHAR, created_date VARCHAR, attachment_display_type VARCHAR, img VARCHAR
authorisation | key id | id, child_id INTEGER, name VARCHAR, img VARCHAR, nric VARCHAR, relation VARCHAR, mobile VARCHAR, priority INTEGER, country_code INTEGER
routine_care | key id | id, child_id INTEGER, user_id INTEGER, users_name TEXT, type VARCHAR, menu VARCHAR, meals VARCHAR, consumption VARCHAR, time VARCHAR, timeTo VARCHAR, remarks TEXT, thumbUrl VARCHAR, imageUrl VARCHAR, created_date VARCHAR, last_updated VARCHAR
noticeboard | key id | id, category_id INTEGER, title VARCHAR, url VARCHAR, created_date VARCHAR, last_updated VARCHAR
media | key id | id, teacherId INTEGER, teacherName VARCHAR, class_id INTEGER, child_id INTEGER, thumbnail_path VARCHAR, file_path VARCHAR, file_type VARCHAR, title VARCHAR, description TEXT, shared INTEGER, student_tags TEXT, created_date VARCHAR, last_updated VARCHAR, monthYear VARCHAR, rotation INTEGER, approve INTEGER, liked INTEGER, likes INTEGER, shares INTEGER, can_rotate INTEGER, category_id INTEGER
push_notification | none | token VARCHAR
attendance_log | auto id | id, attlog_id INTEGER, child_id INTEGER, teacher_id INTEGER, teacherName VARCHAR, session INTEGER, remark VARCHAR, date VARCHAR, time VARCHAR, action VARCHAR, status INTEGER, referenceCode VARCHAR, datetime VARCHAR, authWithId INTEGER, authWith VARCHAR, authWithImage VARCHAR
attendance_log_sent | key log_id | log_id
attendance | auto id | id, child_id INTEGER, classIds VARCHAR, childName VARCHAR, img VARCHAR, mode INTEGER, visualcheck VARCHAR, tempcheck VARCHAR, student_session INTEGER, date VARCHAR, last_updated VARCHAR, remark VARCHAR, visualCheckItems VARCHAR, is_new INTEGER, cardNumber VARCHAR, previousTemp VARCHAR
infant_care | key id | id, class_id INTEGER, childId INTEGER, childIds VARCHAR, userId INTEGER, userName VARCHAR, userType VARCHAR, category VARCHAR, remarks VARCHAR, timeFrom VARCHAR, timeTo VARCHAR, type VARCHAR, texture VARCHAR, amountGiven VARCHAR, amountConsumed VARCHAR, menu VARCHAR, meal VARCHAR, consumption VARCHAR, lastFeed VARCHAR, wakeUp VARCHAR, lastDiaperChange VARCHAR, time VARCHAR, thumbUrl VARCHAR, imageUrl VARCHAR, createdDate VARCHAR
class | key id | id, name VARCHAR NOT NULL, img VARCHAR NOT NULL, isRoutineCareEnabled INTEGER NOT NULL, isInfantCareEnabled INTEGER NOT NULL, isPhonicsEnabled INTEGER NOT NULL, isMVTREnabled INTEGER NOT NULL
teacher | key id | id, name VARCHAR NOT NULL, img VARCHAR NOT NULL, role_id INTEGER, mobile VARCHAR NOT NULL, email VARCHAR NOT NULL, distribution_id VARCHAR NOT NULL, center_id VARCHAR NOT NULL, center_name VARCHAR NOT NULL, center_logo VARCHAR NOT NULL, dcode_id VARCHAR NOT NULL, created VARCHAR NOT NULL, modules VARCHAR NOT NULL, country_code INTEGER
announcement_class | none | announcement_id INTEGER, class_id INTEGER, ack_status INTEGER, viewedDate VARCHAR
news_class | none | news_id INTEGER, class_id INTEGER, last_openned VARCHAR, ack_status INTEGER, viewedDate VARCHAR
upload_group | key group_id | group_id, class_id INTEGER, dcode_id VARCHAR, month_year VARCHAR, category_id INTEGER, teacher_id INTEGER
upload_seq | pk (name) | name VARCHAR NOT NULL, value INTEGER NOT NULL
uploads | key id | id, group_id INTEGER, url VARCHAR, file_type VARCHAR, registering VARCHAR
upload_job | key job_key | job_key, teacher_id INTEGER, mode VARCHAR, state INTEGER, body TEXT
phonic_month | key id | id, title VARCHAR
phonic_checklist | key id | id, month_id INTEGER, class_id INTEGER, title VARCHAR
phonics | pk (id, checklist_id) | id INTEGER, checklist_id INTEGER, title VARCHAR, type VARCHAR, sound_url VARCHAR
phonic_score | key id | id, checklist_id INTEGER, phonic_id INTEGER, child_id INTEGER, class_id INTEGER, score INTEGER, updated_date VARCHAR
phonic_comment | key id | id, checklist_id INTEGER, child_id INTEGER, class_id INTEGER, owner VARCHAR, comment VARCHAR, created_date VARCHAR
phonics_statistics | pk (id, checklist_id) | id INTEGER, checklist_id INTEGER, class_id INTEGER, rate_one VARCHAR, rate_two VARCHAR, rate_three VARCHAR
phonics_child_statistics | pk (child_id, checklist_id) | child_id INTEGER, checklist_id INTEGER, rate_one VARCHAR, rate_two VARCHAR, rate_three VARCHAR
phonics_review | pk (id, child_id, checklist_id) | id INTEGER, child_id INTEGER, checklist_id INTEGER, title VARCHAR, type VARCHAR, sound_url VARCHAR, score INTEGER
mvtr_score | key id | id, score_id INTEGER, checklist_id INTEGER, word_id INTEGER, phrase_id INTEGER, rhyme_id INTEGER, child_id INTEGER, class_id INTEGER, score INTEGER, mode INTEGER, updated_date VARCHAR
mvtr_comment | key id | id, checklist_id INTEGER, child_id INTEGER, class_id INTEGER, owner VARCHAR, comment VARCHAR, created_date VARCHAR
mvtr_checklist | key id | id, class_id INTEGER, title VARCHAR
mvtr_section | pk (id, checklist_id) | id INTEGER, mode INTEGER, checklist_id INTEGER
mvtr | key id | id, mvtr_id INTEGER, section_id INTEGER, checklist_id INTEGER, title VARCHAR, text VARCHAR, type VARCHAR, texttype INTEGER, video_example VARCHAR, pinyin_actual VARCHAR, audio_example VARCHAR, pinyin VARCHAR, pinyin_audio VARCHAR, statistics VARCHAR
mvtr_child_statistics | pk (child_id, checklist_id) | child_id INTEGER, checklist_id INTEGER, rate_one VARCHAR, rate_two VARCHAR, rate_three VARCHAR
mvtr_review | key id | id, mvtr_id INTEGER, child_id INTEGER, checklist_id INTEGER, title VARCHAR, text VARCHAR, type VARCHAR, texttype INTEGER, video_example VARCHAR, pinyin_actual VARCHAR, audio_example VARCHAR, pinyin VARCHAR, pinyin_audio VARCHAR, statistics VARCHAR, category VARCHAR, score INTEGER
checklist_score_job | key job_key | job_key, module VARCHAR, teacher_id INTEGER, class_id INTEGER, checklist_id INTEGER, child_id INTEGER, item_kind INTEGER, item_id INTEGER, mode INTEGER, score INTEGER
sent_pdf | key id | id, type VARCHAR, child_id INTEGER, class_id INTEGER, checklist_id INTEGER, date_published VARCHAR, filename VARCHAR
daily_log | key id | id, content VARCHAR NOT NULL, type INTEGER, typeName VARCHAR NOT NULL, postedDateTime VARCHAR NOT NULL, postedDateTimeFormatted VARCHAR NOT NULL, lastUpdated VARCHAR NOT NULL, teacherId INTEGER, teacherName VARCHAR NOT NULL, teacherImg VARCHAR NOT NULL, isPublished INTEGER, classes VARCHAR NOT NULL, attachments VARCHAR NOT NULL, updates VARCHAR NOT NULL, tagged VARCHAR NOT NULL, date VARCHAR NOT NULL, status INTEGER
)";

struct Column {
    QString name;
    QString type;
    bool notNull = false;
};

// One line of kExpected. The key keeps its text, such as "pk (id, checklist_id)", and
// columnsAndKeys decides by its first word which checks apply. The columns stay in their written
// order, which the test compares by position.
struct Table {
    QString name;
    QString key;
    QList<Column> columns;
};

// Parses the constant text anew at each call, so the order is the same every time.
// columnsAndKeys_data relies on that when it passes on an index instead of a table.
QList<Table> expectedTables()
{
    QList<Table> tables;
    // The raw string starts and ends with a line break; skipping empty parts keeps those from
    // becoming lines without the three fields read below.
    for (const QString& line : QString::fromLatin1(kExpected).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QStringLiteral(" | "));
        Table t{parts.at(0), parts.at(1), {}};
        // The commas inside a composite key do no harm here, as the key has already been split off
        // as the second part.
        for (const QString& c : parts.at(2).split(QStringLiteral(", "))) {
            const QStringList w = c.split(QLatin1Char(' '));
            // The type is the second word alone, so a type of several words would be cut short. A
            // bare name such as log_id has no second word and counts as INTEGER.
            Column col{w.at(0), w.size() > 1 ? w.at(1) : QStringLiteral("INTEGER"), c.endsWith(QStringLiteral("NOT NULL"))};
            // A bare column under "key c" is declared NOT NULL, though its entry doesn't say so.
            // Under "auto id" the flag stays false, because that form has no NOT NULL and SQLite
            // reports notnull as 0 for it.
            if (w.size() == 1 && t.key.startsWith(QStringLiteral("key ")))
                col.notNull = true;
            t.columns << col;
        }
        tables << t;
    }
    return tables;
}

// Runs one connect() and gives back the event's name with its data. FAILED is waited for as well
// as COMPLETE, so that a test can tell a reported failure from no answer within ms. The optional
// has to be checked before it is read where no answer is possible.
std::optional<std::pair<QString, QVariant>> connectAndWait(DatabaseFile& f, int ms = 10000)
{
    return callAndWait<DatabaseEvent>(
        f.eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED}, [&f] { f.connect(); }, ms);
}

// Worked out at each call and not created here, so a test can delete the folder and then see
// whether connect() makes it again.
QString cacheFolder() { return QDir(Paths::applicationStorage()).filePath(DatabaseFile::FOLDER); }

// The cache as a start leaves it, whether or not an earlier test function opened it.
bool cacheReady()
{
    // An open cache is used as it stands; connecting again would only repeat the pass before each
    // of the table rows.
    if (DBConnection::isReady())
        return true;
    const auto got = connectAndWait(DBConnection::file());
    return got && got->first == DatabaseEvent::COMPLETE;
}

}  // namespace

// Qt Test runs the slots in the order of their declaration, and one with a matching _data slot
// once per row. A failed QVERIFY or QCOMPARE returns from the slot at once, which is why checks
// such as QVERIFY(got) stand before the lines that read the value.
class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesFolderFileAndEveryTableInOrder()
    {
        // A first start: no cache folder yet, whatever ran before.
        DBConnection::file().close();
        // removeRecursively() also returns true when the folder does not exist, so this holds on a
        // machine where no cache was ever made.
        QVERIFY(QDir(cacheFolder()).removeRecursively());
        // Proves the starting point: the folder found after the connect must then have been made
        // by it.
        QVERIFY(!QFileInfo::exists(cacheFolder()));
        const auto got = connectAndWait(DBConnection::file());
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
        QVERIFY(DBConnection::isReady());
        QCOMPARE(QFileInfo(DBConnection::filePath()).fileName(), QStringLiteral("cache_07022020.sqlite"));
        QVERIFY(QFileInfo(DBConnection::filePath()).isFile());
        // Both sides are made absolute, so the comparison does not depend on how either path was
        // written.
        QCOMPARE(QFileInfo(DBConnection::filePath()).absolutePath(), QFileInfo(cacheFolder()).absoluteFilePath());

        // The name filter leaves out SQLite's own tables, such as the sqlite_sequence that
        // AUTOINCREMENT brings with it. In a newly made file the rowid order of sqlite_master is
        // the order in which the tables were created.
        const SqlOutcome names = runSql(
            DBConnection::conn(),
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
        QStringList created;
        for (const auto& row : names.result.rows)
            created << row.value(QStringLiteral("name")).toString();
        QStringList expected;
        for (const Table& t : expectedTables())
            expected << t.name;
        // Fixes the number of parsed lines too, so that a table dropped from both the text and the
        // schema still shows up. A new table needs a line in kExpected, at its place in the
        // creation order, and a higher number here.
        QCOMPARE(expected.size(), 43);
        QCOMPARE(created, expected);
    }

    void columnsAndKeys_data()
    {
        QTest::addColumn<int>("index");
        const QList<Table> tables = expectedTables();
        // One row per table, named after it, so that a failure tells which table differs.
        for (int i = 0; i < tables.size(); ++i)
            QTest::newRow(qPrintable(tables.at(i).name)) << i;
    }

    void columnsAndKeys()
    {
        QFETCH(int, index);
        const Table t = expectedTables().at(index);
        QVERIFY(cacheReady());
        SqlConnection& c = DBConnection::conn();
        const SqlOutcome info = runSql(c, QStringLiteral("PRAGMA table_info(\"%1\")").arg(t.name));
        QVERIFY(info.ok);
        // Has to come before the loop below, which reads both lists with the same index.
        QCOMPARE(info.result.rows.size(), t.columns.size());

        QStringList pkColumns;  // in key order
        // For "pk (id, checklist_id)", mid(4) drops "pk (" and the closing bracket is removed,
        // which leaves id and checklist_id. For "key id" and "auto id" the text after the first
        // space is the one key column. With "none" the list stays empty.
        if (t.key.startsWith(QStringLiteral("pk ")))
            pkColumns = t.key.mid(4).remove(QLatin1Char('(')).remove(QLatin1Char(')')).split(QStringLiteral(", "));
        else if (t.key != QStringLiteral("none"))
            pkColumns << t.key.section(QLatin1Char(' '), 1);

        for (int i = 0; i < t.columns.size(); ++i) {
            const QVariantMap row = info.result.rows.at(i);
            const Column& want = t.columns.at(i);
            QCOMPARE(row.value("name").toString(), want.name);
            QCOMPARE(row.value("type").toString(), want.type);
            QCOMPARE(row.value("notnull").toInt() == 1, want.notNull);
            // SQLite numbers the key's columns from 1 and gives 0 to the others. indexOf() returns
            // -1 for a column outside the key, so adding 1 fits both: in phonics, id gives 1,
            // checklist_id gives 2 and title gives 0.
            QCOMPARE(row.value("pk").toInt(), int(pkColumns.indexOf(want.name) + 1));
        }

        // The origin tells where an index comes from: "u" for a UNIQUE constraint, "pk" for a
        // primary key, "c" for CREATE INDEX. Only unique ones are collected, so an ordinary index
        // added for speed would not disturb the checks below.
        const SqlOutcome indexes = runSql(c, QStringLiteral("PRAGMA index_list(\"%1\")").arg(t.name));
        QStringList origins;
        for (const auto& row : indexes.result.rows)
            if (row.value("unique").toInt() == 1)
                origins << row.value("origin").toString();
        // The stored CREATE text is read because table_info does not tell whether a key is
        // AUTOINCREMENT.
        const QString sql = runSql(c, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = @n"), {{"n", t.name}})
                                .result.first()
                                .value("sql")
                                .toString();
        if (t.key == QStringLiteral("none")) {
            QVERIFY(origins.isEmpty());
        } else if (t.key.startsWith(QStringLiteral("key "))) {
            // An INTEGER PRIMARY KEY is the table's rowid and gets no index of its own, so an
            // origin of "u" can only come from a UNIQUE constraint.
            QVERIFY2(origins.contains(QStringLiteral("u")), "the key column is declared UNIQUE");
        } else if (t.key.startsWith(QStringLiteral("auto "))) {
            QVERIFY(sql.contains(QStringLiteral("AUTOINCREMENT")));
            // The id is again the rowid, and this form has no UNIQUE, so no unique index may
            // exist.
            QVERIFY(origins.isEmpty());
        } else {
            // These keys are not a rowid, so SQLite backs them with one automatic index. That
            // holds for upload_seq too, whose key is a single VARCHAR column. Comparing the whole
            // list also rules out a further unique index.
            QCOMPARE(origins, QStringList{QStringLiteral("pk")});
        }
    }

    void laterStartKeepsRowsAndLeavesOtherFilesAlone()
    {
        QVERIFY(cacheReady());
        SqlConnection& c = DBConnection::conn();
        // OR REPLACE lets the insert succeed when a row 7 is still there from an earlier run.
        QVERIFY(runSql(c, QStringLiteral("INSERT OR REPLACE INTO news (id, title) VALUES (7, 'kept')")).ok);
        // Another dated name in the same folder. The content is plain text and not a database, so
        // an attempt to open or convert it would not go unnoticed in the byte comparison below if
        // it wrote anything.
        const QString older = QDir(cacheFolder()).filePath(QStringLiteral("cache_01012019.sqlite"));
        QFile f(older);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("an earlier schema's file");
        f.close();

        // The next start: the file is opened again.
        DBConnection::file().close();
        auto got = connectAndWait(DBConnection::file());
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
        // c was taken before the close and is used again here, so the connection object has to
        // stay the same one across close() and connect().
        QCOMPARE(runSql(c, QStringLiteral("SELECT title FROM news WHERE id = 7")).result.first().value("title").toString(),
                 QStringLiteral("kept"));
        QCOMPARE(fileBytes(older), QByteArray("an earlier schema's file"));

        // connect() on the open connection runs the pass again and reports again.
        got = connectAndWait(DBConnection::file());
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
    }

    void aFileAtTheSchemasVersionSkipsThePass()
    {
        // A CREATE without IF NOT EXISTS fails when it runs on a file that has the table: the
        // second start reports complete only when it leaves the pass out.
        const QString name = QStringLiteral("versioned.sqlite");
        // The CREATE below has no IF NOT EXISTS, so a file left by an earlier run could make even
        // the first connect fail.
        QFile::remove(QDir(cacheFolder()).filePath(name));
        DatabaseFile first(QStringLiteral("versioned"), name, {QStringLiteral("CREATE TABLE a (x)")});
        QCOMPARE(connectAndWait(first)->first, DatabaseEvent::COMPLETE);
        // A finished pass leaves the schema's version in the file's user_version, the number
        // SQLite sets aside for the application. The second start below depends on finding it
        // there.
        QCOMPARE(runSql(first.conn(), QStringLiteral("PRAGMA user_version")).result.first().value("user_version").toInt(),
                 first.schemaVersion());
        QVERIFY(runSql(first.conn(), QStringLiteral("INSERT INTO a (x) VALUES (1)")).ok);
        first.close();

        // A second object for the same file and connection name, made after the first has closed,
        // plays the part of the next start of the app.
        DatabaseFile again(QStringLiteral("versioned"), name, {QStringLiteral("CREATE TABLE a (x)")});
        const auto got = connectAndWait(again);
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
        QVERIFY(again.isReady());
        // One row shows that the file was left as it was; a file made afresh would also report
        // complete, but with a count of 0.
        QCOMPARE(runSql(again.conn(), QStringLiteral("SELECT count(*) AS n FROM a")).result.first().value("n").toInt(), 1);
        again.close();
    }

    void aFileOfAnotherVersionGetsThePass()
    {
        const QString name = QStringLiteral("older.sqlite");
        QFile::remove(QDir(cacheFolder()).filePath(name));
        DatabaseFile older(QStringLiteral("older"), name, {QStringLiteral("CREATE TABLE IF NOT EXISTS a (x)")});
        QCOMPARE(connectAndWait(older)->first, DatabaseEvent::COMPLETE);
        QVERIFY(runSql(older.conn(), QStringLiteral("INSERT INTO a (x) VALUES (1)")).ok);
        older.close();

        // The first statement runs again on a file that already has table a, so it needs IF NOT
        // EXISTS to pass. Table b is what the older file lacks.
        const QStringList schema{QStringLiteral("CREATE TABLE IF NOT EXISTS a (x)"),
                                 QStringLiteral("CREATE TABLE IF NOT EXISTS b (y)")};
        DatabaseFile newer(QStringLiteral("older"), name, schema);
        // The two objects have the same name and file and differ only in their statements, so the
        // version has to change with the schema. With equal numbers the pass would be left out and
        // b would not be created.
        QVERIFY(newer.schemaVersion() != older.schemaVersion());
        QCOMPARE(connectAndWait(newer)->first, DatabaseEvent::COMPLETE);
        QVERIFY(runSql(newer.conn(), QStringLiteral("SELECT y FROM b")).ok);
        QCOMPARE(runSql(newer.conn(), QStringLiteral("SELECT count(*) AS n FROM a")).result.first().value("n").toInt(), 1);
        QCOMPARE(runSql(newer.conn(), QStringLiteral("PRAGMA user_version")).result.first().value("user_version").toInt(),
                 newer.schemaVersion());
        newer.close();
    }

    // A column added to a table reaches a file whose table stands without it (its rows
    // kept, the column empty); a new file gets it from its CREATE and the ALTER is left out.
    void anAddedColumnReachesAnOlderTable()
    {
        const QString name = QStringLiteral("column.sqlite");
        QFile::remove(QDir(cacheFolder()).filePath(name));
        DatabaseFile older(QStringLiteral("column"), name, {QStringLiteral("CREATE TABLE IF NOT EXISTS g (id INTEGER)")});
        QCOMPARE(connectAndWait(older)->first, DatabaseEvent::COMPLETE);
        QVERIFY(runSql(older.conn(), QStringLiteral("INSERT INTO g (id) VALUES (4)")).ok);
        older.close();

        // The column stands in both statements on purpose. On the older file the CREATE does
        // nothing, as g exists, and the ALTER adds t. On a new file the CREATE already makes t,
        // and running the ALTER would fail with a duplicate column.
        const QStringList schema{QStringLiteral("CREATE TABLE IF NOT EXISTS g (id INTEGER, t INTEGER)"),
                                 QStringLiteral("ALTER TABLE g ADD COLUMN t INTEGER")};
        DatabaseFile newer(QStringLiteral("column"), name, schema);
        QCOMPARE(connectAndWait(newer)->first, DatabaseEvent::COMPLETE);
        const SqlOutcome row = runSql(newer.conn(), QStringLiteral("SELECT id, t FROM g"));
        QVERIFY(row.ok);
        QCOMPARE(row.result.first().value("id").toInt(), 4);
        // ADD COLUMN without a DEFAULT gives the rows already there NULL, not 0.
        QVERIFY(row.result.first().value("t").isNull());
        newer.close();

        const QString fresh = QStringLiteral("column-fresh.sqlite");
        QFile::remove(QDir(cacheFolder()).filePath(fresh));
        // Takes the other way through the same schema: no file yet, so the CREATE brings the
        // column and the connect must still report complete.
        DatabaseFile made(QStringLiteral("fresh"), fresh, schema);
        QCOMPARE(connectAndWait(made)->first, DatabaseEvent::COMPLETE);
        QVERIFY(runSql(made.conn(), QStringLiteral("SELECT t FROM g")).ok);
        made.close();
    }

    void failedCreateReportsFailureAndKeepsNoTable()
    {
        // The second statement lacks its closing bracket and stands between two good ones. Table a
        // can thus be created before the error, which lets the test see whether it is taken back.
        DatabaseFile f(QStringLiteral("badschema"), QStringLiteral("badschema.sqlite"),
                       {QStringLiteral("CREATE TABLE IF NOT EXISTS a (x)"), QStringLiteral("CREATE TABLE IF NOT EXISTS b (x"),
                        QStringLiteral("CREATE TABLE IF NOT EXISTS c (x)")});
        const auto got = connectAndWait(f);
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::FAILED);
        QVERIFY(!got->second.toString().isEmpty());
        QCOMPARE(f.state(), DatabaseFile::State::Failed);
        // The failed pass must end its own transaction; one left open would make the next begin on
        // this connection fail.
        QVERIFY(!f.conn().inTransaction());
        const SqlOutcome tables = runSql(f.conn(), QStringLiteral("SELECT count(*) AS n FROM sqlite_master"));
        // sqlite_master is empty, so neither a, created before the error, nor c, listed after it,
        // is left in the file.
        QCOMPARE(tables.result.first().value("n").toInt(), 0);
        QVERIFY(fileBytes(LogManager::logFilePath()).contains("onDatabaseFailed: "));
    }

    void failedBeginReportsFailureAndARetryRecovers()
    {
        DatabaseFile f(QStringLiteral("busy"), QStringLiteral("busy.sqlite"),
                       {QStringLiteral("CREATE TABLE IF NOT EXISTS a (x)")});
        QCOMPARE(connectAndWait(f)->first, DatabaseEvent::COMPLETE);
        // A transaction the connection does not know of is open in the file: the pass's
        // begin fails.
        QVERIFY(runSql(f.conn(), QStringLiteral("BEGIN")).ok);
        // SQLite refuses a BEGIN inside an open transaction. The one above was sent as plain SQL,
        // so the connection object does not count it as its own and the pass runs into the
        // refusal.
        auto got = connectAndWait(f);
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::FAILED);
        QVERIFY(!got->second.toString().isEmpty());
        // A begin that failed must not be recorded as a running transaction.
        QVERIFY(!f.conn().inTransaction());
        // Ends the transaction the way it was started, as plain SQL. The retry then runs on the
        // same object, with no close() between.
        QVERIFY(runSql(f.conn(), QStringLiteral("ROLLBACK")).ok);
        got = connectAndWait(f);
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
    }

    void cacheFileAndFoldersAreOwnerOnly()
    {
        DBConnection::file().close();
        QVERIFY(QDir(cacheFolder()).removeRecursively());
        QCOMPARE(connectAndWait(DBConnection::file())->first, DatabaseEvent::COMPLETE);
        // The modes are octal: 0600 lets the owner read and write, and 0700 lets the owner also
        // enter the folder. The storage folder above the cache is held to the same rule.
        QCOMPARE(unixMode(DBConnection::filePath()), 0600);
        QCOMPARE(unixMode(cacheFolder()), 0700);
        QCOMPARE(unixMode(Paths::applicationStorage()), 0700);

        // Left readable by an earlier version: closed at the next start, its rows kept.
        QVERIFY(runSql(DBConnection::conn(), QStringLiteral("INSERT OR REPLACE INTO news (id, title) VALUES (8, 'kept')")).ok);
        DBConnection::file().close();
        // Adds up to 0644. With the three execute flags added below, the folder gets 0755. Both
        // are set while the file is closed, so it is the next connect that has to narrow them
        // again.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(DBConnection::filePath(), open));
        QVERIFY(
            QFile::setPermissions(cacheFolder(), open | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        QCOMPARE(connectAndWait(DBConnection::file())->first, DatabaseEvent::COMPLETE);
        QCOMPARE(unixMode(DBConnection::filePath()), 0600);
        QCOMPARE(unixMode(cacheFolder()), 0700);
        QCOMPARE(runSql(DBConnection::conn(), QStringLiteral("SELECT title FROM news WHERE id = 8"))
                     .result.first()
                     .value("title")
                     .toString(),
                 QStringLiteral("kept"));
    }

    // A damaged file is kept beside under a dated name, just as it was (it may hold
    // attendance never sent), and a fresh one takes its place; once only.
    void damagedFileIsKeptAsideAndMadeAfresh_data()
    {
        // The text selects the kind of damage in damageFile(), and "folder" also changes how the
        // test checks what was kept.
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated to 1,000 bytes") << "1000";
        QTest::newRow("truncated to half") << "half";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("text") << "text";
        QTest::newRow("a folder in its place") << "folder";
    }
    void damagedFileIsKeptAsideAndMadeAfresh()
    {
        QFETCH(QString, damage);
        // Fixes the time so that the kept file's name can be foretold: 4 March 2026, 09:15:07
        // becomes the ending 20260304-091507.
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 15, 7)));
        // Runs on each way out of the test, a failed check included, so the fixed time does not
        // reach the tests after it.
        const auto resetClock = qScopeGuard([] { Clock::setNow({}); });
        DatabaseFile f(QStringLiteral("damaged"), QStringLiteral("damaged.sqlite"), DBConnection::schema());
        // The rows of this test use the same file name and the same fixed time. Without a cleared
        // folder, a file kept by the row before would already have the expected name, and the
        // count of one at the end could not hold.
        QDir(cacheFolder()).removeRecursively();
        // A cache in use: the schema and attendance not sent yet.
        QCOMPARE(connectAndWait(f)->first, DatabaseEvent::COMPLETE);
        // The recursive query counts from 1 to 300 and writes one row for each number, with a
        // remark of 200 characters. That is 60,000 characters of remarks, well over the size
        // checked below.
        QVERIFY(runSql(f.conn(),
                       QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                      "INSERT INTO attendance_log (child_id, remark, status) "
                                      "SELECT i, @r, 0 FROM n"),
                       {{"r", QString(200, QLatin1Char('x'))}})
                    .ok);
        f.close();
        // Makes sure that both truncations really cut data off: half of the file is then still
        // more than 4,096 bytes, and 1,000 bytes is far less than the whole.
        QVERIFY(fileBytes(f.filePath()).size() > 8192);
        // Gives back the content as it is after the damage, which the file set aside must match
        // byte for byte.
        const std::optional<QByteArray> bytes = damageFile(f.filePath(), damage);
        QVERIFY(bytes);

        const auto got = connectAndWait(f);
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::COMPLETE);
        QVERIFY(f.isReady());
        const QString kept = f.setAsidePath();
        QCOMPARE(kept, f.filePath() + QStringLiteral(".damaged-20260304-091507"));
        // A folder has no bytes of its own to compare, so the file inside it shows that it was
        // moved with its content.
        if (damage == "folder")
            QCOMPARE(fileBytes(QDir(kept).filePath(QStringLiteral("notes.txt"))), QByteArray("kept"));
        else
            QCOMPARE(fileBytes(kept), *bytes);
        // The fresh file has the schema and nothing of the old one.
        QVERIFY(QFileInfo(f.filePath()).isFile());
        const SqlOutcome rows = runSql(f.conn(), QStringLiteral("SELECT count(*) AS n FROM attendance_log"));
        QVERIFY(rows.ok);
        // Zero in place of the 300 rows written above: the table exists, but nothing was carried
        // over.
        QCOMPARE(rows.result.first().value("n").toInt(), 0);
        QVERIFY(fileBytes(LogManager::logFilePath()).contains("was kept as damaged.sqlite.damaged-20260304-091507"));

        // The next pass finds nothing damaged and moves nothing.
        f.close();
        QCOMPARE(connectAndWait(f)->first, DatabaseEvent::COMPLETE);
        // The path belongs to the latest pass, so it must be empty again after one that moved
        // nothing.
        QVERIFY(f.setAsidePath().isEmpty());
        // AllEntries takes in folders as well as files, which the "folder" row needs, since what
        // it kept is a folder.
        QCOMPARE(QDir(cacheFolder()).entryList({QStringLiteral("damaged.sqlite.damaged-*")}, QDir::AllEntries).size(), 1);
        f.close();
    }

    // A file that another connection holds locked is not damaged: the pass fails as before and
    // the file stays where it is, untouched.
    void lockedFileFailsAndStaysInPlace()
    {
        DatabaseFile f(QStringLiteral("locked"), QStringLiteral("locked.sqlite"),
                       {QStringLiteral("CREATE TABLE IF NOT EXISTS a (x)")});
        QDir(cacheFolder()).removeRecursively();
        QCOMPARE(connectAndWait(f)->first, DatabaseEvent::COMPLETE);
        QVERIFY(runSql(f.conn(), QStringLiteral("INSERT INTO a VALUES (1)")).ok);
        f.close();
        // Read after the close, when the connection no longer holds the file, as the state to
        // compare with at the end.
        const QByteArray before = fileBytes(f.filePath());
        SqlConnection other(QStringLiteral("other"));
        bool opened = false;
        QObject ctx;
        // The open reports through a callback, so opened and ctx are declared before the call and
        // have to live until it has run.
        other.open(f.filePath(), {}, &ctx, [&] { opened = true; }, {});
        // qWaitFor() keeps the event loop running, which lets the callback arrive; a plain loop on
        // the flag would block it.
        QVERIFY(QTest::qWaitFor([&] { return opened; }, 5000));
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
        // write and leave the file free until then.
        QVERIFY(runSql(other, QStringLiteral("BEGIN EXCLUSIVE")).ok);

        // Waits longer than the usual 10 seconds, to leave room for the time SQLite may spend on a
        // busy file before giving up.
        const auto got = connectAndWait(f, 30000);
        QVERIFY(got);
        QCOMPARE(got->first, DatabaseEvent::FAILED);
        QVERIFY(f.setAsidePath().isEmpty());
        QCOMPARE(QDir(cacheFolder()).entryList({QStringLiteral("locked.sqlite.damaged-*")}, QDir::AllEntries).size(), 0);
        QVERIFY(runSql(other, QStringLiteral("ROLLBACK")).ok);
        other.close();
        // Compared once the lock is gone and the other connection is closed. The other transaction
        // wrote nothing, so a difference would come from the failed pass.
        QCOMPARE(fileBytes(f.filePath()), before);
        // Once the lock is gone, a retry opens the same file with its row.
        QCOMPARE(connectAndWait(f)->first, DatabaseEvent::COMPLETE);
        QCOMPARE(runSql(f.conn(), QStringLiteral("SELECT count(*) AS n FROM a")).result.first().value("n").toInt(), 1);
        f.close();
    }
};

// The Q_OBJECT class is declared in a .cpp file, so the code moc generates for it is included
// after the class, at the very end.
LINTRA_TEST_MAIN(TestSchema)
#include "TestSchema.moc"
