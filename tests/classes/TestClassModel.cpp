#include "classes/ClassEvent.h"
#include "classes/ClassTestSupport.h"
#include "core/util/DateTimeManager.h"
#include "support/TestMain.h"

using namespace classtest;

namespace {
QList<int> ids(const TeacherClassList& list)
{
    QList<int> out;
    for (const TeacherClassPtr& c : list)
        out << c->id;
    return out;
}

void addAttendance(int child, const QString& classIds, int mode, const QString& day)
{
    runSql(DBConnection::conn(),
           QStringLiteral("INSERT INTO attendance (child_id, classIds, mode, date) VALUES (@c, @ids, @m, @d)"),
           {{QStringLiteral("c"), child}, {QStringLiteral("ids"), classIds}, {QStringLiteral("m"), mode}, {QStringLiteral("d"), day}});
}

void addInbox(const QString& src, int item, int classId, int isNew)
{
    runSql(DBConnection::conn(),
           QStringLiteral("INSERT INTO inbox (src, src_id, class_id, is_new) VALUES (@s, @i, @c, @n)"),
           {{QStringLiteral("s"), src}, {QStringLiteral("i"), item}, {QStringLiteral("c"), classId}, {QStringLiteral("n"), isNew}});
}

QString today() { return DateTimeManager::currentDateTimeString(QStringLiteral("DD MMMM YYYY")); }
}  // namespace

class TestClassModel : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        clearTables();
    }
    void cleanup() { w.reset(); }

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
                         child(3, QStringLiteral("C"), QStringLiteral(" ")), child(4, QStringLiteral("D"), QStringLiteral("http://x/d.png"))});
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
        m.changeCurrentClass(7);
        m.initClassList({child(70, QStringLiteral("Seven"))});

        const auto classes = rows(QStringLiteral("SELECT * FROM class ORDER BY id"));
        QCOMPARE(classes.size(), 3);
        QCOMPARE(classes[0].value(QStringLiteral("name")).toString(), QStringLiteral("Children''s Corner"));
        QCOMPARE(classes[0].value(QStringLiteral("isPhonicsEnabled")).toInt(), 1);
        QCOMPARE(classes[0].value(QStringLiteral("isInfantCareEnabled")).toInt(), 0);
        QCOMPARE(m.classes.last()->name, QStringLiteral("Children's Corner"));  // memory keeps one apostrophe

        const auto children = rows(QStringLiteral("SELECT * FROM child"));
        QCOMPARE(children.size(), 1);
        QCOMPARE(children[0].value(QStringLiteral("id")).toInt(), 70);
        QCOMPARE(children[0].value(QStringLiteral("class_id")).toInt(), 0);
        QCOMPARE(children[0].value(QStringLiteral("img")).toString(), Child::defaultAvatar());
        QVERIFY(!children[0].value(QStringLiteral("created")).toString().isEmpty());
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
        t.updateProfile(*t.teacher);
        r = rows(QStringLiteral("SELECT * FROM teacher"));
        QCOMPARE(r[0].value(QStringLiteral("name")).toString(), QStringLiteral("Grace O''Neil-Tan"));
        QCOMPARE(r[0].value(QStringLiteral("email")).toString(), QStringLiteral("new@centre.test"));
        QCOMPARE(r[0].value(QStringLiteral("img")).toString(), QStringLiteral("http://x/new.png"));
        QCOMPARE(r[0].value(QStringLiteral("created")).toString(), created);
        QCOMPARE(t.teacher->name, QStringLiteral("Grace O'Neil-Tan"));
    }

    void attendanceCountMatchesTheClassBetweenBars()
    {
        ClassModel& m = w->classes();
        m.init(classList({12}));
        addAttendance(1, QStringLiteral("|12|,|15|"), -1, today());
        addAttendance(2, QStringLiteral("|12|"), -1, today());
        addAttendance(3, QStringLiteral("|112|"), -1, today());
        addAttendance(4, QStringLiteral("|1|,|2|"), -1, today());
        addAttendance(5, QStringLiteral("|12|"), 1, today());
        addAttendance(6, QStringLiteral("|12|"), -1, QStringLiteral("01 January 2001"));
        TeacherClass& c = *m.selectedClass;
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
        int countsWhenHeard = -1;
        w->bus().listen<ClassEvent>(ClassEvent::GET_TOTAL_UNREAD_COMPLETE, &heard.ctx, [&](const ClassEvent&) {
            countsWhenHeard = m.classes[0]->itemCount + m.classes[1]->itemCount * 10 + m.classes[2]->itemCount * 100;
        });
        m.checkUnread(QStringLiteral("announcement"));
        QVERIFY(heard.waitForCount(1));
        drain(DBConnection::conn());  // every count has answered
        QCOMPARE(heard.events.size(), 1);
        QCOMPARE(countsWhenHeard, 0 + 20 + 100);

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
