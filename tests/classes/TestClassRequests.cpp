/*
 * Drives the commands that fetch a class roster, another class's students and the class list, from
 * an event on the bus to the class model and the database. A test sets the server's reply,
 * dispatches the request event, and the mapped command ends in a completion or failure event.
 * raise checks that there is exactly one such ending, and run chooses the request by number for
 * the data-driven tests. Failure tests take a snapshot of the model and, in most cases, the tables
 * beforehand and compare afterwards, so setup that changes either must come before the snapshot.
 */
#include "classes/ClassEvent.h"
#include "core/config/MessageKeys.h"
#include "classes/ClassRequest.h"
#include "classes/ClassTestSupport.h"
#include "framework/Command.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"

#include <QThread>

using namespace classtest;

// Qt Test keeps column values in QVariant, which needs the type declared as a metatype. The macro
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(TestResponse)

namespace {
// Each command's completion and failure.
struct Outcomes {
    QString done;
    QString failed;
};
// Made on first use: the library names it copies may not be made yet when this file's globals are.
const Outcomes& rosterOutcomes()
{
    // The object lives until the program ends, which is what lets run hand out a pointer to it.
    static const Outcomes v{ClassEvent::CLASS_LIST_LOADED, ClassEvent::CLASS_LIST_NOT_LOADED};
    return v;
}
const Outcomes& studentOutcomes()
{
    static const Outcomes v{ClassEvent::STUDENT_LIST_LOADED, ClassEvent::STUDENT_LIST_NOT_LOADED};
    return v;
}
const Outcomes& updateOutcomes()
{
    static const Outcomes v{ClassEvent::GET_CLASS_LIST_UPDATE_DONE, ClassEvent::GET_CLASS_LIST_UPDATE_FAILED};
    return v;
}
// A separate event type lets the watched command be mapped beside the ordinary roster command
// instead of in its place.
const QString kWatchedRoster = QStringLiteral("watchedRoster");

// What a roster request's reply reader made, and on which thread.
struct RosterWatch {
    // These fields are filled on the reader's thread without a lock. That works because the test
    // looks at them only after the command has ended, by which time the reader has returned.
    QThread* thread = nullptr;
    ChildList children;
    int rows = 0;
};

// The roster request with its reply reader watched.
class WatchedRoster : public GetAllChildByClass {
public:
    WatchedRoster(const ClassEvent& event, Injector& injector) : GetAllChildByClass(event, injector) {}
    // Static because the command is constructed from just an event and an injector, which leaves
    // no way to pass the watch in. It has to be set before the event is dispatched.
    static inline std::shared_ptr<RosterWatch> watch;

protected:
    ReplyReader replyReader() override
    {
        // The base reader is fetched with a qualified call, since an unqualified one would call
        // this override again. It and the watch are captured by value, so the reader does not
        // touch the command object from another thread.
        return [read = GetAllChildByClass::replyReader(), watch = watch](const QJsonObject& reply) -> std::any {
            std::any made = read(reply);
            // A look at the roster handed over, which stays for the command to take.
            const auto* held = std::any_cast<std::shared_ptr<std::optional<Roster>>>(&made);
            // The layers are tested from the outside in: the any holds the expected type, the
            // shared pointer is set, the optional is filled, and the roster handle inside it is
            // not null. Only then is it followed to the roster itself.
            if (held && *held && **held && ***held) {
                const ClassModel::RosterRead& roster = ****held;
                watch->thread = QThread::currentThread();
                // This copies the list of shared pointers, not the children, so the test can later
                // compare which objects the model holds.
                watch->children = roster.children;
                watch->rows = int(roster.rows.size());
            }
            // The result goes on unchanged, so the command behaves as it would without the watch.
            return made;
        };
    }
};
}  // namespace

class TestClassRequests : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

    // Raises the event on the bus and gives the command's one ending; when it does not end
    // exactly once, with no busy indicator left up, an event whose type says why.
    ClassEvent raise(const ClassEvent& request, const Outcomes& outcomes)
    {
        // The watcher is set up before the dispatch, so an ending that comes during the dispatch
        // itself is heard as well.
        EndsOnce<ClassEvent> ends(w->bus(), {outcomes.done}, {outcomes.failed});
        ends.indicators(w->presenter);
        w->bus().dispatch(request);
        if (!ends.wait())
            return ClassEvent(QStringLiteral("not one ending: ") + ends.why());
        // When the wait fails, the event returned above has a type that matches no expected
        // outcome, so the caller's type comparison fails and prints the reason. QVERIFY cannot be
        // used here, because it returns without a value and this method must return an event.
        return ends.ending();
    }
    // 0 asks for the selected class's roster, 1 for the students of the second, unselected class,
    // and any other number for the class list. The optional pointer receives the matching pair of
    // outcome names, so the caller can check the ending without repeating the choice.
    ClassEvent run(int which, const Outcomes** outcomes = nullptr)
    {
        const Outcomes* o = which == 0 ? &rosterOutcomes() : which == 1 ? &studentOutcomes() : &updateOutcomes();
        if (outcomes)
            *outcomes = o;
        if (which == 0)
            return raise(ClassEvent(ClassEvent::GET_CLASS_LIST), *o);
        if (which == 1)
            return raise(ClassEvent(ClassEvent::GET_STUDENT_LIST, w->classes().classes[1]), *o);
        return raise(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE), *o);
    }

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        clearTables();
        // The wiring is new for each test, so the commands are mapped again each time.
        CommandMap& map = w->context.commands();
        map.map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);
        map.map<ClassEvent, GetClassesListUpdate>(ClassEvent::GET_CLASS_LIST_UPDATE);
        map.map<ClassEvent, GetStudentList>(ClassEvent::GET_STUDENT_LIST);
        // Classes 12 and 7 are set in this order: 12 becomes the selected class and 7 is
        // classes[1]. Both are stored as well, which the row counts further down rely on.
        w->classes().init(classList({12, 7}));
        // The class list request sends this teacher's id, 501, as its teacherId.
        const QJsonObject app = teacherApp({});
        w->teachers().init(app[QStringLiteral("user")].toObject(), {}, {});
    }
    void cleanup() { w.reset(); }

    // The result is sent as the text "1" here and still counts as success. The reply must land in
    // the selected class, and both children must be stored.
    void rosterOfTheSelectedClass()
    {
        w->server.on(QStringLiteral("getAllChildByClass"),
                     TestResponse::talvenor({{QStringLiteral("result"), QStringLiteral("1")},
                                             {QStringLiteral("childList"),
                                              QJsonArray{child(1, QStringLiteral("Zoe"), QStringLiteral("http://x/z.png")),
                                                         child(2, QStringLiteral("adam"))}}}));
        const ClassEvent e = raise(ClassEvent(ClassEvent::GET_CLASS_LIST), rosterOutcomes());
        QCOMPARE(e.type(), ClassEvent::CLASS_LIST_LOADED);
        const auto sent = w->server.requests(QStringLiteral("getAllChildByClass"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].field(QStringLiteral("classId")), QStringLiteral("12"));
        const ChildList& r = *w->classes().selectedClass->children;
        QCOMPARE(r.size(), 2);
        // Zoe stays before adam, so loading does not sort.
        QCOMPARE(r[0]->name, QStringLiteral("Zoe"));  // reply order
        // This child was sent without a picture, and this command fills in the default avatar.
        QCOMPARE(r[1]->img, Child::defaultAvatar());
        QCOMPARE(rows(QStringLiteral("SELECT id FROM child")).size(), 2);
    }

    // A long roster is made into its records and their rows on a reply reader: the class holds
    // the very records the reader made (none made again on the UI thread), which belong to the
    // application's thread; the rows are stored as they were made. One ending.
    void aLargeRosterIsMadeIntoRecordsOffTheUiThread()
    {
        QJsonArray list;
        // Odd ids get an empty picture and even ids an address of their own, so the first child
        // (1) must end with the default avatar and the last (3000) with its address.
        for (int id = 1; id <= 3000; ++id)
            list.append(child(id, QStringLiteral("Child %1").arg(id),
                              id % 2 ? QStringLiteral("") : QStringLiteral("http://x/%1.png").arg(id)));
        w->server.on(QStringLiteral("getAllChildByClass"), TestResponse::ok({{QStringLiteral("childList"), list}}));
        // The local copy keeps the watch readable after the static one is reset at the end of the
        // test.
        const auto watch = WatchedRoster::watch = std::make_shared<RosterWatch>();
        w->context.commands().map<ClassEvent, WatchedRoster>(kWatchedRoster);
        QCOMPARE(raise(ClassEvent(kWatchedRoster), rosterOutcomes()).type(), ClassEvent::CLASS_LIST_LOADED);

        // A set thread shows that the reader ran and that its result had the expected type; the
        // next check shows that it was not the application's thread.
        QVERIFY(watch->thread);
        QVERIFY(watch->thread != qApp->thread());
        const ChildList& roster = *w->classes().selectedClass->children;
        QCOMPARE(roster.size(), 3000);
        // The lists hold shared pointers, which compare by address, so equality means the same
        // objects and not equal copies.
        QVERIFY(roster == watch->children);
        // A QObject belongs to the thread that creates it unless it is moved, so records made by
        // the reader must have been handed to the application's thread before the model uses them.
        QCOMPARE(roster.last()->thread(), qApp->thread());
        QCOMPARE(roster.first()->img, Child::defaultAvatar());
        QCOMPARE(roster.last()->img, QStringLiteral("http://x/3000.png"));
        QCOMPARE(watch->rows, 3000);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM child")).size(), 3000);
        // Lets go of the watch, which would otherwise keep 3000 records alive through the static
        // member.
        WatchedRoster::watch.reset();
    }

    // A list sent empty is an empty roster; one left out is a reply of the wrong shape
    // (malformedReplies), which keeps the roster.
    void rosterWithAnEmptyList()
    {
        w->server.queue(QStringLiteral("getAllChildByClass"), TestResponse::ok({{QStringLiteral("childList"), QJsonArray()}}));
        QCOMPARE(raise(ClassEvent(ClassEvent::GET_CLASS_LIST), rosterOutcomes()).type(), ClassEvent::CLASS_LIST_LOADED);
        // The optional is checked first because reading through an unset one is undefined; a
        // failed QVERIFY leaves the test before the next line.
        QVERIFY(w->classes().selectedClass->children.has_value());
        QVERIFY(w->classes().selectedClass->children->isEmpty());
    }

    // Lists the ways a request can be refused or lost, for each of the three commands. An expected
    // text starting with "sysMsg:" names a message key, not the text itself: Qt Test calls this
    // function before init, so the key is looked up later, in the test.
    void failures_data()
    {
        QTest::addColumn<int>("which");  // 0 roster, 1 other class, 2 class list
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("text");
        const QList<std::pair<int, QString>> kinds{
            {0, QStringLiteral("roster")}, {1, QStringLiteral("student list")}, {2, QStringLiteral("class list")}};
        for (const auto& [which, name] : kinds) {
            // None of these results counts as success. The server's reason must reach the event
            // exactly as sent, markup included.
            for (int result : {0, -1, -2})
                QTest::newRow(qPrintable(QStringLiteral("%1 result %2").arg(name).arg(result)))
                    << which << TestResponse::failure(QStringLiteral("<b>Class closed</b>"), result) << true
                    << QStringLiteral("<b>Class closed</b>");
            // Without a reason the event carries a general message, while a numeric reason is used
            // as text: 404 becomes "404".
            QTest::newRow(qPrintable(name + QStringLiteral(" refusal without a reason")))
                << which << TestResponse::talvenor({{QStringLiteral("result"), -1}}) << true << QStringLiteral("sysMsg:Text11");
            QTest::newRow(qPrintable(name + QStringLiteral(" refusal with a numeric reason")))
                << which << TestResponse::talvenor({{QStringLiteral("result"), -1}, {QStringLiteral("reason"), 404}}) << true
                << QStringLiteral("404");
            QTest::newRow(qPrintable(name + QStringLiteral(" not JSON")))
                << which << TestResponse::notJson() << true << QStringLiteral("sysMsg:Text11");
            // The dropped connection is paired with a network monitor that reports unavailable,
            // and this pair leads to Text1 instead of Text11.
            QTest::newRow(qPrintable(name + QStringLiteral(" unreachable")))
                << which << TestResponse::dropConnection() << false << QStringLiteral("sysMsg:Text1");
        }
    }
    void failures()
    {
        QFETCH(int, which);
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(QString, text);
        w->monitor.setAvailable(reachable);
        const QString action = which == 2 ? QStringLiteral("getAllUserClasses") : QStringLiteral("getAllChildByClass");
        w->server.on(action, response);
        const TeacherClassPtr before = w->classes().selectedClass;
        const Outcomes* outcomes = nullptr;
        const ClassEvent e = run(which, &outcomes);
        QCOMPARE(e.type(), outcomes->failed);
        // The prefix is seven characters long, so mid(7) turns "sysMsg:Text11" into the key
        // "Text11".
        if (text.startsWith(QLatin1String("sysMsg:")))
            text = AppConfig::sysMsg().text(text.mid(7));
        QCOMPARE(e.message, text);
        // A key with no text would give an empty string on both sides above, and the comparison
        // would pass; this rules that out.
        QVERIFY(!text.isEmpty());
        // Compares pointers: the selected record must be the same object, not a replacement with
        // equal contents.
        QCOMPARE(w->classes().selectedClass, before);
        QVERIFY(!w->classes().classes[1]->children.has_value());
        // The id comes from the teacher set up in init, which ties the request to the signed-in
        // teacher.
        if (which == 2)
            QCOMPARE(w->server.requests(action).first().field(QStringLiteral("teacherId")), QStringLiteral("501"));
    }

    // A success reply whose list is missing where it is needed, or of the wrong shape, fails
    // with Text11 and changes nothing held or stored.
    void malformedReplies_data()
    {
        QTest::addColumn<int>("which");  // 0 roster, 1 other class, 2 class list
        QTest::addColumn<TestResponse>("response");
        // Wraps one key in a reply that reports success, so the shape of the list is the only
        // thing that can make it fail.
        const auto with = [](const QString& key, const QJsonValue& v) { return TestResponse::ok({{key, v}}); };
        const QString children = QStringLiteral("childList");
        const QString classes = QStringLiteral("classInfo");
        // Every entry refused: the server sent children, none of which can be shown.
        const QJsonArray junk{
            QJsonObject{{QStringLiteral("childId"), 9223372036854775808.0}, {QStringLiteral("childName"), QStringLiteral("Big")}},
            QJsonObject{{QStringLiteral("childId"), -1}, {QStringLiteral("childName"), QStringLiteral("Minus")}},
            QJsonObject{{QStringLiteral("childId"), QStringLiteral("abc")}, {QStringLiteral("childName"), QStringLiteral("Abc")}},
            QStringLiteral("x"), 4};
        QTest::newRow("roster: list an object") << 0 << with(children, QJsonObject{{QStringLiteral("childId"), 1}});
        // This is a text that merely looks like an empty array. It must fail, although a real
        // empty array is accepted as an empty roster.
        QTest::newRow("roster: list a text") << 0 << with(children, QStringLiteral("[]"));
        QTest::newRow("roster: none") << 0 << TestResponse::ok();
        QTest::newRow("roster: null") << 0 << with(children, QJsonValue::Null);
        // The junk entries hold 2 to the power 63, which is beyond a signed 64-bit number, a
        // negative id, a text id, and two items that are not objects. With no child left, the
        // reply fails instead of emptying the roster.
        QTest::newRow("roster: only junk") << 0 << with(children, junk);
        QTest::newRow("student list: none") << 1 << TestResponse::ok();
        QTest::newRow("student list: null") << 1 << with(children, QJsonValue::Null);
        QTest::newRow("student list: an object") << 1 << with(children, QJsonObject{});
        QTest::newRow("student list: only junk") << 1 << with(children, junk);
        QTest::newRow("class list: none") << 2 << TestResponse::ok();
        QTest::newRow("class list: null") << 2 << with(classes, QJsonValue::Null);
        QTest::newRow("class list: an object") << 2 << with(classes, classObject(3, QStringLiteral("Three")));
        // Unlike a roster, an empty class list is a failure: the classes already held are kept.
        QTest::newRow("class list: empty") << 2 << with(classes, QJsonArray{});
        // Ids of 0, "x" and 2147483648 (one above the int range) and an item that is no object
        // leave no class at all.
        QTest::newRow("class list: no usable id")
            << 2
            << with(classes,
                    QJsonArray{classObject(0, QStringLiteral("Zero")), QJsonObject{{QStringLiteral("id"), QStringLiteral("x")}},
                               QJsonObject{{QStringLiteral("id"), 2147483648.0}}, QStringLiteral("not a class")});
        // A result of 1.9 must not be cut down to 1 and taken as success. The list itself is good,
        // so it would be stored if that happened; as a refusal, the reply's own reason "Later" is
        // shown.
        QTest::newRow("class list: result 1.9") << 2
                                                << TestResponse::talvenor({{QStringLiteral("result"), 1.9},
                                                                           {QStringLiteral("reason"), QStringLiteral("Later")},
                                                                           {classes, classList({3})}});
    }
    void malformedReplies()
    {
        QFETCH(int, which);
        QFETCH(TestResponse, response);
        ClassModel& m = w->classes();
        // Gives the selected class one child, in memory and in storage, so that a failure that
        // cleared either would be noticed. It has to come before the snapshot.
        m.initClassList({child(1, QStringLiteral("Ann"))});
        const auto storedBefore = rows(QStringLiteral("SELECT id, name FROM class ORDER BY id")) +
                                  rows(QStringLiteral("SELECT id, name FROM child ORDER BY id"));
        // A copy of the list, not a reference, or the comparison at the end would compare the
        // model with itself.
        const TeacherClassList classesBefore = m.classes;
        const TeacherClassPtr selected = m.selectedClass;
        w->server.on(which == 2 ? QStringLiteral("getAllUserClasses") : QStringLiteral("getAllChildByClass"), response);
        const Outcomes* outcomes = nullptr;
        const ClassEvent e = run(which, &outcomes);
        QCOMPARE(e.type(), outcomes->failed);
        QCOMPARE(e.message, QString(QTest::currentDataTag()).contains(QLatin1String("1.9"))
                                ? QStringLiteral("Later")
                                : AppConfig::sys(msgkey::sys::Text11));
        // Waiting until no command is left before the tables are read means that a write made
        // after the failure event would be caught too.
        QTRY_COMPARE(Command::liveCount(), 0);
        QCOMPARE(rows(QStringLiteral("SELECT id, name FROM class ORDER BY id")) +
                     rows(QStringLiteral("SELECT id, name FROM child ORDER BY id")),
                 storedBefore);
        QCOMPARE(m.classes, classesBefore);
        QCOMPARE(m.selectedClass, selected);
        QCOMPARE(m.selectedClass->children->size(), 1);
        QVERIFY(!m.classes[1]->children.has_value());
    }

    // Each command ends once, with its completion or its failure, whatever the reply; the
    // class list and the roster also when they cannot be stored. (The student list of another
    // class is kept in memory only: it has no storage to fail.) A failure changes nothing
    // held or stored.
    void everyRequestEndsOnce_data()
    {
        QTest::addColumn<int>("which");  // 0 roster, 1 other class, 2 class list
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("completes");
        const QList<std::pair<int, QString>> kinds{
            {0, QStringLiteral("roster")}, {1, QStringLiteral("student list")}, {2, QStringLiteral("class list")}};
        for (const auto& [which, name] : kinds) {
            // The good reply must fit the command: class entries under "classInfo" for the class
            // list, children under "childList" for the other two.
            const QJsonObject good =
                which == 2 ? QJsonObject{{QStringLiteral("classInfo"), classList({3})}}
                           : QJsonObject{{QStringLiteral("childList"), QJsonArray{child(1, QStringLiteral("Ann"))}}};
            const QString listKey = which == 2 ? QStringLiteral("classInfo") : QStringLiteral("childList");
            // The last two values are storeFails and completes. Within this loop only the success
            // row completes, and storage works in every row.
            QTest::addRow("%s: %s", qPrintable(name), "success") << which << TestResponse::ok(good) << false << true;
            QTest::addRow("%s: %s", qPrintable(name), "refusal")
                << which << TestResponse::failure(QStringLiteral("No")) << false << false;
            QTest::addRow("%s: %s", qPrintable(name), "transport failure")
                << which << TestResponse::dropConnection() << false << false;
            QTest::addRow("%s: %s", qPrintable(name), "malformed: not JSON")
                << which << TestResponse::notJson() << false << false;
            // The list's key is right but holds an object, so the reply is refused for its shape
            // and not for a missing key.
            QTest::addRow("%s: %s", qPrintable(name), "malformed: list an object")
                << which << TestResponse::ok({{listKey, QJsonObject{}}}) << false << false;
        }
        // The reply is a good one, so the failing store is the only cause left. The class list row
        // below works the same way.
        QTest::newRow("roster: database failure")
            << 0 << TestResponse::ok({{QStringLiteral("childList"), QJsonArray{child(1, QStringLiteral("Ann"))}}}) << true
            << false;
        QTest::newRow("class list: database failure")
            << 2 << TestResponse::ok({{QStringLiteral("classInfo"), classList({3})}}) << true << false;
    }
    void everyRequestEndsOnce()
    {
        QFETCH(int, which);
        QFETCH(TestResponse, response);
        QFETCH(bool, storeFails);
        QFETCH(bool, completes);
        // Availability is taken from the row's name: a row counts as offline when its name
        // contains "transport", so renaming that row would change what it tests.
        w->monitor.setAvailable(!QString(QTest::currentDataTag()).contains(QLatin1String("transport")));
        ClassModel& m = w->classes();
        // The selected class starts with Ben while the good replies bring Ann, so a failed request
        // that still replaced the roster would show in the name.
        m.initClassList({child(2, QStringLiteral("Ben"))});
        const auto storedBefore = rows(QStringLiteral("SELECT id, name FROM class ORDER BY id")) +
                                  rows(QStringLiteral("SELECT id, name FROM child ORDER BY id"));
        const TeacherClassList classesBefore = m.classes;
        w->server.on(which == 2 ? QStringLiteral("getAllUserClasses") : QStringLiteral("getAllChildByClass"), response);
        // Picks the table the command writes to: the class list goes to "class", the roster to
        // "child".
        const QString table = which == 2 ? QStringLiteral("class") : QStringLiteral("child");
        // With its table renamed the command's write fails, while the stored rows stay intact for
        // the later comparison. One argument fills both places in the statement.
        if (storeFails)
            runSql(DBConnection::conn(), QStringLiteral("ALTER TABLE %1 RENAME TO %1_away").arg(table));
        const Outcomes* outcomes = nullptr;
        const ClassEvent e = run(which, &outcomes);
        // The name is put back before any check, because a failing check returns at once and the
        // comparison below reads this table.
        if (storeFails)
            runSql(DBConnection::conn(), QStringLiteral("ALTER TABLE %1_away RENAME TO %1").arg(table));
        QCOMPARE(e.type(), completes ? outcomes->done : outcomes->failed);
        // A completed request has replaced what was held, so the checks for unchanged data apply
        // only to failures.
        if (completes)
            return;
        QVERIFY(!e.message.isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT id, name FROM class ORDER BY id")) +
                     rows(QStringLiteral("SELECT id, name FROM child ORDER BY id")),
                 storedBefore);
        QCOMPARE(m.classes, classesBefore);
        QCOMPARE(m.selectedClass->children->size(), 1);
        QCOMPARE(m.selectedClass->children->first()->name, QStringLiteral("Ben"));
        QVERIFY(!m.classes[1]->children.has_value());
    }

    // An entry whose id is not an id is left out, never kept as 0 or as a cut-down number.
    void entriesWithoutAnIdAreSkipped()
    {
        ClassModel& m = w->classes();
        // 4294967297 is 2 to the power 32 plus 1; cut down to 32 bits it would turn into 1, a
        // believable id. Of the four entries only Five, with id 5, may remain.
        const QJsonArray roster{child(0, QStringLiteral("Zero")), QJsonObject{{QStringLiteral("childId"), QStringLiteral("5x")}},
                                QJsonObject{{QStringLiteral("childId"), 4294967297.0}}, child(5, QStringLiteral("Five"))};
        w->server.on(QStringLiteral("getAllChildByClass"), TestResponse::ok({{QStringLiteral("childList"), roster}}));
        QCOMPARE(raise(ClassEvent(ClassEvent::GET_CLASS_LIST), rosterOutcomes()).type(), ClassEvent::CLASS_LIST_LOADED);
        QCOMPARE(m.selectedClass->children->size(), 1);
        QCOMPARE(m.selectedClass->children->first()->id, 5);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM child")).size(), 1);
        // The same reply goes through the student list command, which must leave out the same
        // entries.
        QCOMPARE(raise(ClassEvent(ClassEvent::GET_STUDENT_LIST, m.classes[1]), studentOutcomes()).type(),
                 ClassEvent::STUDENT_LIST_LOADED);
        QCOMPARE(m.classes[1]->children->size(), 1);

        QJsonArray classes = classList({3});
        // The unusable classes stand on both sides of the good one, so a refused entry must
        // neither stop the reading nor drop what was already read. Only class 3 is left.
        classes.prepend(classObject(0, QStringLiteral("Zero")));
        classes.append(QJsonObject{{QStringLiteral("id"), 2147483648.0}, {QStringLiteral("name"), QStringLiteral("Big")}});
        w->server.on(QStringLiteral("getAllUserClasses"), TestResponse::ok({{QStringLiteral("classInfo"), classes}}));
        QCOMPARE(raise(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE), updateOutcomes()).type(),
                 ClassEvent::GET_CLASS_LIST_UPDATE_DONE);
        QCOMPARE(m.classes.size(), 1);
        QCOMPARE(m.classes.first()->id, 3);
        // The stored list is replaced, not added to: classes 12 and 7 are gone and one row
        // remains.
        QCOMPARE(rows(QStringLiteral("SELECT id FROM class")).size(), 1);
    }

    // A class list that cannot be stored fails and keeps the classes as they are stored.
    void aClassListThatCannotBeStoredFails()
    {
        ClassModel& m = w->classes();
        const TeacherClassList before = m.classes;
        runSql(DBConnection::conn(), QStringLiteral("ALTER TABLE class RENAME TO class_away"));
        w->server.on(QStringLiteral("getAllUserClasses"), TestResponse::ok({{QStringLiteral("classInfo"), classList({3})}}));
        const ClassEvent e = raise(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE), updateOutcomes());
        // The table is put back before the checks, because the last one counts its rows.
        runSql(DBConnection::conn(), QStringLiteral("ALTER TABLE class_away RENAME TO class"));
        QCOMPARE(e.type(), ClassEvent::GET_CLASS_LIST_UPDATE_FAILED);
        QCOMPARE(e.message, AppConfig::sys(msgkey::sys::Text11));
        QTRY_COMPARE(Command::liveCount(), 0);
        QCOMPARE(m.classes, before);
        // Still the two classes stored by init, 12 and 7.
        QCOMPARE(rows(QStringLiteral("SELECT id FROM class ORDER BY id")).size(), 2);
    }

    // The reply is matched to the class the request was sent for, not to the one selected when it
    // arrives. The delay of 200 leaves room to switch from class 12 to class 7 while the request
    // is under way.
    void rosterGoesToTheClassItWasAskedFor()
    {
        w->server.on(
            QStringLiteral("getAllChildByClass"),
            TestResponse::ok({{QStringLiteral("childList"), QJsonArray{child(1, QStringLiteral("Twelve"))}}}).delayed(200));
        // raise is not used here because it dispatches and waits in one call, and the class switch
        // has to happen between the two.
        EndsOnce<ClassEvent> ends(w->bus(), {rosterOutcomes().done}, {rosterOutcomes().failed});
        w->bus().dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
        w->classes().changeCurrentClass(7);  // a class switch while the request runs
        QVERIFY2(ends.wait(), qPrintable(ends.why()));
        QVERIFY(ends.completed());
        // Class 7 is selected now and must stay unloaded; the child went to class 12, found by its
        // id.
        QVERIFY(!w->classes().selectedClass->children.has_value());
        QCOMPARE(w->classes().findClass(12)->children->first()->name, QStringLiteral("Twelve"));
    }

    // The fresh list holds 3 and 12 but not the selected 7. The selection must survive all the
    // same, as the same object with its roster, although that class is no longer in the list.
    void classListUpdateKeepsTheSelection()
    {
        ClassModel& m = w->classes();
        m.changeCurrentClass(7);
        const TeacherClassPtr seven = m.selectedClass;
        // One blank child serves as a marker: if the selected record were replaced or its roster
        // cleared, the size check below would fail.
        seven->children = ChildList{std::make_shared<Child>()};
        QJsonArray fresh = classList({3, 12});
        w->server.on(QStringLiteral("getAllUserClasses"), TestResponse::ok({{QStringLiteral("classInfo"), fresh}}));
        // Starts at -1, a count no query can give, so a listener that was not called cannot pass
        // for an empty table.
        int classRowsAtDone = -1;
        QObject ctx;
        // Counts the rows inside the done event itself; a count taken after raise returns could
        // not tell whether the rows were written before or after the event. The listener is tied
        // to the local context object.
        w->bus().listen<ClassEvent>(ClassEvent::GET_CLASS_LIST_UPDATE_DONE, &ctx, [&](const ClassEvent&) {
            classRowsAtDone = rows(QStringLiteral("SELECT id FROM class")).size();
        });
        QCOMPARE(raise(ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE), updateOutcomes()).type(),
                 ClassEvent::GET_CLASS_LIST_UPDATE_DONE);
        QCOMPARE(m.selectedClass, seven);
        QCOMPARE(m.selectedClass->children->size(), 1);
        QCOMPARE(m.classes.size(), 2);
        QCOMPARE(classRowsAtDone, 2);  // written before the done event
        QCOMPARE(rows(QStringLiteral("SELECT id FROM class ORDER BY id")).first().value(QStringLiteral("id")).toInt(), 3);
    }

    // Loads students for a class other than the selected one. They are kept in memory only, and a
    // child without a picture keeps an empty one, where the roster command would fill in the
    // avatar.
    void studentListOfAnotherClass()
    {
        ClassModel& m = w->classes();
        w->server.on(
            QStringLiteral("getAllChildByClass"),
            TestResponse::ok({{QStringLiteral("childList"), QJsonArray{child(71, QStringLiteral("Ann")),
                                                                       child(72, QStringLiteral("Ben"), QStringLiteral(""))}}}));
        QCOMPARE(raise(ClassEvent(ClassEvent::GET_STUDENT_LIST, m.classes[1]), studentOutcomes()).type(),
                 ClassEvent::STUDENT_LIST_LOADED);
        QCOMPARE(w->server.requests(QStringLiteral("getAllChildByClass")).last().field(QStringLiteral("classId")),
                 QStringLiteral("7"));
        const ChildList& r = *m.classes[1]->children;
        QCOMPARE(r.size(), 2);
        QVERIFY(r[0]->img.isEmpty());  // no avatar here
        QVERIFY(r[1]->img.isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT id FROM child")).size(), 0);  // not stored

        // A class no longer in the list: the request goes out, nothing changes.
        auto gone = std::make_shared<TeacherClass>();
        // An id that is not in the model. The command still completes, but the children are not
        // put into the record carried by the event.
        gone->id = 99;
        QCOMPARE(raise(ClassEvent(ClassEvent::GET_STUDENT_LIST, gone), studentOutcomes()).type(),
                 ClassEvent::STUDENT_LIST_LOADED);
        QVERIFY(!gone->children.has_value());

        // From here on the reply reports success but has no list, so the command must fail and
        // leave the first class unloaded.
        w->server.on(QStringLiteral("getAllChildByClass"), TestResponse::ok());
        const ClassEvent e = raise(ClassEvent(ClassEvent::GET_STUDENT_LIST, m.classes[0]), studentOutcomes());
        QCOMPARE(e.type(), ClassEvent::STUDENT_LIST_NOT_LOADED);
        QCOMPARE(e.message, AppConfig::sys(msgkey::sys::Text11));
        QVERIFY(!m.classes[0]->children.has_value());
    }
};

LINTRA_TEST_MAIN(TestClassRequests)
#include "TestClassRequests.moc"
