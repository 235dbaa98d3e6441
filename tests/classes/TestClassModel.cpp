/*
 * Checks the class and teacher models against the tables they write and the counts they read back.
 * The cases feed JSON to the models, then compare the records in memory or the rows read by SQL
 * with what is expected. The storing tests go further: they snapshot the table with tableRows(),
 * rebuild it from scratch with replacedWhole() and expect the same rows, so the snapshot has to be
 * taken before the rebuild. The count tests listen first, then call checkUnread() and wait for the
 * event.
 */
#include "classes/ChildDbManager.h"
#include "classes/ClassDbManager.h"
#include "classes/ClassEvent.h"
#include "classes/ClassTestSupport.h"
#include "classes/StoredRow.h"
#include "core/util/DateTimeManager.h"
#include "support/SuiteMain.h"

using namespace classtest;

namespace {
QList<int> ids(const TeacherClassList& list)
{
    QList<int> out;
    for (const TeacherClassPtr& c : list)
        out << c->id;
    return out;
}

// classIds is a list of ids, each between bars, such as |12|,|15|. Rows with mode -1 and today's
// date are the ones the count test expects to be counted.
void addAttendance(int child, const QString& classIds, int mode, const QString& day)
{
    runSql(DBConnection::conn(),
           QStringLiteral("INSERT INTO attendance (child_id, classIds, mode, date) VALUES (@c, @ids, @m, @d)"),
           {{QStringLiteral("c"), child},
            {QStringLiteral("ids"), classIds},
            {QStringLiteral("m"), mode},
            {QStringLiteral("d"), day}});
}

void addInbox(const QString& src, int item, int classId, int isNew)
{
    runSql(
        DBConnection::conn(), QStringLiteral("INSERT INTO inbox (src, src_id, class_id, is_new) VALUES (@s, @i, @c, @n)"),
        {{QStringLiteral("s"), src}, {QStringLiteral("i"), item}, {QStringLiteral("c"), classId}, {QStringLiteral("n"), isNew}});
}

QString today() { return DateTimeManager::currentDateTimeString(QStringLiteral("DD MMMM YYYY")); }

// A table's rows as text, in id order, without the stamp of when each was written and the
// digest of what was.
QStringList tableRows(const QString& table)
{
    QStringList out;
    for (QVariantMap row : rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY id").arg(table))) {
        row.remove(QStringLiteral("created"));
        row.remove(QStringLiteral("row_digest"));
        QStringList values;
        // QVariantMap iterates by key, so the order of columns in the table has no effect. NULL is
        // spelled out because toString() would give the same empty text for a null and an empty
        // value.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            values << it.key() + QLatin1Char('=') + (it.value().isNull() ? QStringLiteral("NULL") : it.value().toString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// The table as a replace of every row leaves it: all deleted, then each row inserted.
void replacedWhole(const QString& table, const QList<QVariantMap>& stored, bool stampCreated)
{
    StoredRow::deleteAll(DBConnection::conn(), table);
    for (const QVariantMap& row : stored)
        StoredRow::insert(DBConnection::conn(), table, row, stampCreated);
    runSql(DBConnection::conn(), QStringLiteral("SELECT 1"));
}

// Odd ids get a picture address and even ids an empty text, so a roster of 1 and 2 has one child
// with its own picture and one that will get the avatar.
QJsonArray roster(const QList<int>& ids, const QString& suffix)
{
    QJsonArray list;
    for (int id : ids)
        list.append(child(id, QStringLiteral("Child %1%2").arg(id).arg(suffix),
                          id % 2 ? QStringLiteral("http://x/%1.png").arg(id) : QString()));
    return list;
}
}  // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each case
// gets its own Wiring.
class TestClassModel : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        // start() opens the databases, so it comes before clearTables(); if it fails, QVERIFY
        // leaves init() and nothing is cleared.
        QVERIFY(w->start());
        clearTables();
    }
    void cleanup() { w.reset(); }

    // The list keeps the order it came in, its first entry becomes the selection, and
    // remainingClasses() sorts by id without the selected one: 12, 3, 7 leaves 3 and 7, and after
    // choosing 7 it leaves 3 and 12.
    void firstClassIsSelectedAndTheOthersAreSortedById()
    {
        ClassModel& m = w->classes();
        m.init(classList({12, 3, 7}));
        QCOMPARE(ids(m.classes), (QList<int>{12, 3, 7}));
        QCOMPARE(m.selectedClass->id, 12);
        QCOMPARE(ids(m.remainingClasses()), (QList<int>{3, 7}));
        m.changeCurrentClass(7);
        QCOMPARE(m.selectedClass->id, 7);
        QCOMPARE(ids(m.remainingClasses()), (QList<int>{3, 12}));
        m.changeCurrentClass(99);
        QCOMPARE(m.selectedClass->id, 7);
    }

    void anEmptyListKeepsTheSelection()
    {
        ClassModel& m = w->classes();
        m.init(classList({12}));
        const TeacherClassPtr before = m.selectedClass;
        // The list is emptied but the selected record stays, so selectedClass can point to a class
        // that classes no longer holds.
        m.init(QJsonArray());
        QCOMPARE(m.selectedClass, before);
        QVERIFY(m.classes.isEmpty());
        QCOMPARE(ids(m.remainingClasses()), QList<int>());
    }

    void updateKeepsTheSelectedRecordAndItsRoster()
    {
        ClassModel& m = w->classes();
        m.init(classList({12, 3, 7}));
        m.changeCurrentClass(3);
        const TeacherClassPtr three = m.selectedClass;
        m.initClassList({child(31, QStringLiteral("Ann"), QStringLiteral("http://x/a.png"))});
        m.init(classList({12, 7}), true);  // the new list lacks class 3
        // Compares the pointers, so it is the very record from before, with its roster, and not a
        // new one with the same id.
        QCOMPARE(m.selectedClass, three);
        QCOMPARE(m.selectedClass->children->size(), 1);
        QCOMPARE(ids(m.remainingClasses()), (QList<int>{7, 12}));
        m.changeCurrentClass(7);
        QVERIFY(!m.selectedClass->children.has_value());  // a new record, not loaded yet
    }

    void rosterGetsTheAvatarForAMissingPicture()
    {
        ClassModel& m = w->classes();
        m.init(classList({12}));
        m.initClassList({child(1, QStringLiteral("A")), child(2, QStringLiteral("B"), QStringLiteral("")),
                         child(3, QStringLiteral("C"), QStringLiteral(" ")),
                         child(4, QStringLiteral("D"), QStringLiteral("http://x/d.png"))});
        const ChildList& r = *m.selectedClass->children;
        QCOMPARE(r.size(), 4);
        QCOMPARE(r[0]->img, Child::defaultAvatar());
        QCOMPARE(r[1]->img, Child::defaultAvatar());
        QCOMPARE(r[2]->img, QStringLiteral(" "));
        QCOMPARE(r[3]->img, QStringLiteral("http://x/d.png"));
        QCOMPARE(r[3]->id, 4);
    }

    void tablesHoldTheLastSetWritten()
    {
        ClassModel& m = w->classes();
        QJsonArray list = classList({12, 7});
        QJsonObject corner = classObject(5, QStringLiteral("Children's Corner"), 1);
        list.append(corner);
        m.init(list);
        m.initClassList({child(1, QStringLiteral("O'Brien")), child(2, QStringLiteral("Bo"))});
        // The second roster takes the place of the first in the child table, so of the three
        // children stored in this test child 70 is left, while class 12 stays in the class table.
        m.changeCurrentClass(7);
        m.initClassList({child(70, QStringLiteral("Seven"))});

        const auto classes = rows(QStringLiteral("SELECT * FROM class ORDER BY id"));
        QCOMPARE(classes.size(), 3);
        // The stored text has the apostrophe doubled, and readers of the table have to expect
        // that.
        QCOMPARE(classes[0].value(QStringLiteral("name")).toString(), QStringLiteral("Children''s Corner"));
        QCOMPARE(classes[0].value(QStringLiteral("isPhonicsEnabled")).toInt(), 1);
        QCOMPARE(classes[0].value(QStringLiteral("isInfantCareEnabled")).toInt(), 0);
        QCOMPARE(m.classes.last()->name, QStringLiteral("Children's Corner"));  // memory keeps one apostrophe

        const auto children = rows(QStringLiteral("SELECT * FROM child"));
        QCOMPARE(children.size(), 1);
        QCOMPARE(children[0].value(QStringLiteral("id")).toInt(), 70);
        // class_id is 0 although class 7 is selected, so the table does not tell whose roster it
        // holds.
        QCOMPARE(children[0].value(QStringLiteral("class_id")).toInt(), 0);
        QCOMPARE(children[0].value(QStringLiteral("img")).toString(), Child::defaultAvatar());
        QVERIFY(!children[0].value(QStringLiteral("created")).toString().isEmpty());
    }

    // Loading a roster over another stores what a replace of the whole table would: the
    // children no longer listed gone, the changed ones updated, the new ones added; a child
    // stored as listed is not written again (its stamp stays).
    void rosterStoredOverAnotherIsAsIfReplaced_data()
    {
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<QList<int>>("renamed");  // of the second, listed under another name
        QTest::newRow("same class again") << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4} << QList<int>{};
        // Here 1, 3 and 5 go, 2 keeps its row, 4 is updated, and 6 and 7 are added, so just row 2
        // keeps the old stamp.
        QTest::newRow("some gone, some new, one renamed") << QList<int>{1, 2, 3, 4, 5} << QList<int>{2, 4, 6, 7} << QList<int>{4};
        QTest::newRow("another class") << QList<int>{1, 2, 3} << QList<int>{10, 11} << QList<int>{};
        QTest::newRow("emptied") << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{};
        QTest::newRow("into an empty table") << QList<int>{} << QList<int>{5, 6} << QList<int>{};
    }
    void rosterStoredOverAnotherIsAsIfReplaced()
    {
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QList<int>, renamed);
        ClassModel& m = w->classes();
        m.init(classList({12, 7}));
        m.initClassList(roster(first, QString()));
        // A stamp long past, so a row that still has it afterwards was not stamped again.
        runSql(DBConnection::conn(), QStringLiteral("UPDATE child SET created = '2000-01-01 00:00:00'"));
        QJsonArray next = roster(second, QString());
        for (qsizetype i = 0; i < next.size(); ++i)
            if (renamed.contains(second.at(i)))
                next[i] = child(second.at(i), QStringLiteral("Renamed %1").arg(second.at(i)));
        m.initClassList(next);
        const QStringList upserted = tableRows(QStringLiteral("child"));
        QCOMPARE(upserted.size(), second.size());
        for (const QVariantMap& row : rows(QStringLiteral("SELECT id, created FROM child"))) {
            const int id = row.value(QStringLiteral("id")).toInt();
            // New ids and renamed ones must have a fresh stamp, the rest the old one; the
            // comparison checks both directions.
            const bool kept = first.contains(id) && !renamed.contains(id);
            QCOMPARE(row.value(QStringLiteral("created")).toString() == QStringLiteral("2000-01-01 00:00:00"), kept);
        }
        replacedWhole(QStringLiteral("child"), ChildDbManager::rowsOf(m.readRoster(next, true).children), true);
        QCOMPARE(upserted, tableRows(QStringLiteral("child")));
    }

    // Child rows of a file from before their digest was kept (a null digest), or whose digest
    // is not that of their values, are written once more with the digest of what they hold:
    // a row whose values are those listed keeps them and its stamp, a renamed one takes the
    // new name and stamp. The roster stored after that writes nothing.
    void rosterRowsWithoutTheirDigestAreWrittenOnce_data()
    {
        // A piece of SQL put into the UPDATE as it stands, not a bound value: hence NULL without
        // quotes, 'text' with them, and a subquery.
        QTest::addColumn<QString>("digest");  // what the stored rows' digest is made
        QTest::addColumn<QList<int>>("renamed");
        QTest::newRow("none, the same roster") << "NULL" << QList<int>{};
        QTest::newRow("none, one renamed") << "NULL" << QList<int>{2};
        QTest::newRow("another row's") << "(SELECT row_digest FROM child WHERE id = 1)" << QList<int>{};
        // Child 3 is odd, so renaming it also drops its picture and the row gets the avatar.
        QTest::newRow("not a digest") << "'text'" << QList<int>{3};
    }
    void rosterRowsWithoutTheirDigestAreWrittenOnce()
    {
        QFETCH(QString, digest);
        QFETCH(QList<int>, renamed);
        ClassModel& m = w->classes();
        m.init(classList({12, 7}));
        m.initClassList(roster({1, 2, 3, 4}, QString()));
        const QStringList before = tableRows(QStringLiteral("child"));
        // Child 1 is left with its digest and its recent stamp, which gives the third case a
        // digest to copy and is why the stamp check below skips it.
        runSql(DBConnection::conn(),
               QStringLiteral("UPDATE child SET created = '2000-01-01 00:00:00', row_digest = %1 WHERE id > 1").arg(digest));
        QJsonArray next = roster({1, 2, 3, 4}, QString());
        for (qsizetype i = 0; i < next.size(); ++i)
            if (renamed.contains(i + 1))
                next[i] = child(int(i + 1), QStringLiteral("Renamed %1").arg(i + 1));
        m.initClassList(next);
        for (const QVariantMap& row : rows(QStringLiteral("SELECT id, created, row_digest FROM child"))) {
            const int id = row.value(QStringLiteral("id")).toInt();
            // Every row, child 1 included, must hold a digest of 16 bytes, so a null and the
            // four-letter text would both fail here.
            QCOMPARE(row.value(QStringLiteral("row_digest")).toByteArray().size(), 16);
            if (id > 1)
                QCOMPARE(row.value(QStringLiteral("created")).toString() == QStringLiteral("2000-01-01 00:00:00"),
                         !renamed.contains(id));
        }
        const QStringList after = tableRows(QStringLiteral("child"));
        if (renamed.isEmpty())
            QCOMPARE(after, before);
        replacedWhole(QStringLiteral("child"), ChildDbManager::rowsOf(m.readRoster(next, true).children), true);
        QCOMPARE(after, tableRows(QStringLiteral("child")));
        // Stored once more (the table as the store left it): not a row written.
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM child"));
        // With the table emptied this call inserts all four children, digests included; the count
        // is taken after it, so it covers just the second call.
        m.initClassList(next);
        // total_changes() counts the rows inserted, updated and deleted on this connection since
        // it was opened, so an equal number means the second call wrote nothing.
        const int changes = rows(QStringLiteral("SELECT total_changes() AS n")).first().value(QStringLiteral("n")).toInt();
        m.initClassList(next);
        QCOMPARE(rows(QStringLiteral("SELECT total_changes() AS n")).first().value(QStringLiteral("n")).toInt(), changes);
        QCOMPARE(tableRows(QStringLiteral("child")), after);
    }

    // The class list likewise.
    void classesStoredOverOthersAreAsIfReplaced()
    {
        ClassModel& m = w->classes();
        m.init(classList({12, 7, 3}));
        // Against the stored 12, 7 and 3 this drops 12, leaves 7 as it is, changes 3 in name and
        // phonics flag, and adds 20.
        QJsonArray next = classList({7, 3, 20});
        next[1] = classObject(3, QStringLiteral("Children's Corner"), 1);
        m.init(next);
        const QStringList upserted = tableRows(QStringLiteral("class"));
        QCOMPARE(upserted.size(), 3);
        replacedWhole(QStringLiteral("class"), ClassDbManager::rowsOf(ClassModel::readClasses(next).classes), false);
        QCOMPARE(upserted, tableRows(QStringLiteral("class")));
    }

    void teacherRowIsReplacedAndFollowsAProfileSave()
    {
        TeacherModel& t = w->teachers();
        const QJsonObject app = teacherApp({});
        t.init(app[QStringLiteral("user")].toObject(), app[QStringLiteral("distribution")].toObject(),
               app[QStringLiteral("centre")].toObject());
        QJsonObject other = app[QStringLiteral("user")].toObject();
        other.insert(QStringLiteral("id"), 502);
        other.remove(QStringLiteral("image"));  // an empty text still gives a row
        t.init(other, app[QStringLiteral("distribution")].toObject(), app[QStringLiteral("centre")].toObject());
        auto r = rows(QStringLiteral("SELECT * FROM teacher"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].value(QStringLiteral("id")).toInt(), 502);
        QCOMPARE(r[0].value(QStringLiteral("name")).toString(), QStringLiteral("Grace O''Neil"));
        QCOMPARE(r[0].value(QStringLiteral("center_name")).toString(), QStringLiteral("Sunny Days"));
        QCOMPARE(r[0].value(QStringLiteral("dcode_id")).toString(), QStringLiteral("DEMO01"));
        QCOMPARE(r[0].value(QStringLiteral("distribution_id")).toString(), QStringLiteral("88"));
        QCOMPARE(r[0].value(QStringLiteral("role_id")).toInt(), 3);
        const QString created = r[0].value(QStringLiteral("created")).toString();
        QVERIFY(!created.isEmpty());

        t.teacher->name = QStringLiteral("Grace O'Neil-Tan");
        t.teacher->email = QStringLiteral("new@centre.test");
        t.teacher->img = QStringLiteral("http://x/new.png");
        // The argument is the model's own record, changed in place beforehand, so updateProfile()
        // has to work when both are the same object.
        t.updateProfile(*t.teacher);
        r = rows(QStringLiteral("SELECT * FROM teacher"));
        QCOMPARE(r[0].value(QStringLiteral("name")).toString(), QStringLiteral("Grace O''Neil-Tan"));
        QCOMPARE(r[0].value(QStringLiteral("email")).toString(), QStringLiteral("new@centre.test"));
        QCOMPARE(r[0].value(QStringLiteral("img")).toString(), QStringLiteral("http://x/new.png"));
        // The save updates the row and must not stamp it anew.
        QCOMPARE(r[0].value(QStringLiteral("created")).toString(), created);
        QCOMPARE(t.teacher->name, QStringLiteral("Grace O'Neil-Tan"));
    }

    void attendanceCountMatchesTheClassBetweenBars()
    {
        ClassModel& m = w->classes();
        m.init(classList({12}));
        // Children 1 and 2 count. The others each miss one condition: |112| merely contains the
        // digits 12, |1|,|2| has them apart, child 5 has another mode and child 6 another day.
        addAttendance(1, QStringLiteral("|12|,|15|"), -1, today());
        addAttendance(2, QStringLiteral("|12|"), -1, today());
        addAttendance(3, QStringLiteral("|112|"), -1, today());
        addAttendance(4, QStringLiteral("|1|,|2|"), -1, today());
        addAttendance(5, QStringLiteral("|12|"), 1, today());
        addAttendance(6, QStringLiteral("|12|"), -1, QStringLiteral("01 January 2001"));
        TeacherClass& c = *m.selectedClass;
        // A wrong start value shows that the count is set, not added: 2, not 11.
        c.itemCount = 9;
        Heard<ClassEvent> heard(c, {ClassEvent::GET_TOTAL_UNREAD_COMPLETE});
        c.checkUnread(QStringLiteral("attendance"));
        QVERIFY(heard.waitForCount(1));
        QCOMPARE(c.itemCount, 2);
    }

    void inboxCountsAndOtherModules()
    {
        ClassModel& m = w->classes();
        m.init(classList({12}));
        // For class 12 and classNews just item 1 counts: item 2 is not new, item 3 belongs to
        // class 7 and item 4 to another src.
        addInbox(QStringLiteral("classNews"), 1, 12, 1);
        addInbox(QStringLiteral("classNews"), 2, 12, 0);
        addInbox(QStringLiteral("classNews"), 3, 7, 1);
        addInbox(QStringLiteral("event"), 4, 12, 1);
        TeacherClass& c = *m.selectedClass;
        Heard<ClassEvent> heard(c, {ClassEvent::GET_TOTAL_UNREAD_COMPLETE});
        c.checkUnread(QStringLiteral("classNews"));
        QVERIFY(heard.waitForCount(1));
        QCOMPARE(c.itemCount, 1);

        c.itemCount = 5;
        // No count is expected for gallery, so neither the number of events nor the 5 may change.
        // Absence cannot be waited for, hence the drain before checking.
        c.checkUnread(QStringLiteral("gallery"));
        drain(DBConnection::conn());  // a count would have answered by now
        QCOMPARE(heard.events.size(), 1);
        QCOMPARE(c.itemCount, 5);
    }

    void modelCountRaisesOneBusEventAfterTheLastClass()
    {
        ClassModel& m = w->classes();
        m.init(classList({12, 3, 7}));
        addInbox(QStringLiteral("announcement"), 1, 3, 1);
        addInbox(QStringLiteral("announcement"), 2, 3, 1);
        addInbox(QStringLiteral("announcement"), 3, 7, 1);
        Heard<ClassEvent> heard(w->bus(), {ClassEvent::GET_TOTAL_UNREAD_COMPLETE});
        // Taken inside the listener, since reading after the wait would not show whether the event
        // came too early. The weights 1, 10 and 100 keep the three classes apart: 0 for class 12,
        // 2 for class 3 and 1 for class 7 give 120.
        int countsWhenHeard = -1;
        w->bus().listen<ClassEvent>(ClassEvent::GET_TOTAL_UNREAD_COMPLETE, &heard.ctx, [&](const ClassEvent&) {
            countsWhenHeard = m.classes[0]->itemCount + m.classes[1]->itemCount * 10 + m.classes[2]->itemCount * 100;
        });
        m.checkUnread(QStringLiteral("announcement"));
        QVERIFY(heard.waitForCount(1));
        // Three classes are counted, yet the bus must hear one event; the drain gives a surplus
        // one time to arrive.
        drain(DBConnection::conn());  // every count has answered
        QCOMPARE(heard.events.size(), 1);
        QCOMPARE(countsWhenHeard, 0 + 20 + 100);

        // The counts are 0 right after the call, with no wait in between.
        m.refreshClassesItemCount();
        QCOMPARE(m.classes[1]->itemCount, 0);

        m.init(QJsonArray());
        m.checkUnread(QStringLiteral("announcement"));
        drain(DBConnection::conn());
        QCOMPARE(heard.events.size(), 1);  // no classes: nothing
    }
};

LINTRA_TEST_MAIN(TestClassModel)
#include "TestClassModel.moc"
