#pragma once

// What the tests of both checklist modules share on top of a module's wiring: a roster of
// children, the child of an id, asking the bus for one answer and for the fields a request
// sends, the ways out every load shares, a table broken for one case, and reading the cache
// at once.

#include "classes/Child.h"
#include "core/config/AppConfig.h"
#include "classes/ClassEvent.h"
#include "classes/ClassRequest.h"
#include "framework/CommandMap.h"
#include "support/modules/ModuleWiring.h"

#include <QObject>
#include <QtTest>

#include <functional>
#include <optional>

Q_DECLARE_METATYPE(TestResponse)

namespace checklisttest {

inline void sql(const QString& text) { runSql(DBConnection::conn(), text); }
inline int count(const QString& table, const QString& where = "1")
{
    return classtest::rows(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where)).value(0).value("n").toInt();
}

// What the one request of the action sent that it should not have: a field of `fields` with
// another value, a field of `absent` that is there, or not one request; empty when all is right.
inline QString fieldsWrong(const TestServer& server, const QString& action, const QVariantMap& fields, const QStringList& absent)
{
    const auto requests = server.requests(action);
    if (requests.size() != 1)
        return QStringLiteral("%1 requests").arg(requests.size());
    QStringList wrong;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (requests.first().field(it.key()) != it.value().toString())
            wrong << it.key() + QLatin1Char('=') + requests.first().field(it.key());
    for (const QString& name : absent)
        if (!requests.first().field(name).isNull())
            wrong << name;
    return wrong.join(QLatin1Char(' '));
}

// The columns (reply, reachable, dropTable, text) of a load's ways out, with the rows every
// load shares: refused with and without a reason, a broken or refused connection, an
// unreachable network, a silent server, a reply that is no JSON. The test adds its own rows
// after them; a text starting with "Text" names a message.
inline void sharedFailureRows()
{
    QTest::addColumn<TestResponse>("reply");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("dropTable");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << TestResponse::failure("Closed for today") << true << ""
                             << "Closed for today";
    QTest::newRow("refused without reason") << TestResponse::failure("") << true << "" << msgkey::sys::Text11.toString();
    QTest::newRow("transport failure") << TestResponse::dropConnection() << true << "" << msgkey::sys::Text11.toString();
    QTest::newRow("unreachable") << TestResponse::dropConnection() << false << "" << msgkey::sys::Text1.toString();
    QTest::newRow("silent server") << TestResponse::silence() << true << "" << msgkey::sys::Text11.toString();
    QTest::newRow("not JSON") << TestResponse::notJson() << true << "" << msgkey::sys::Text11.toString();
}

// The current row of sharedFailureRows' columns; a text naming a message is read as it.
struct FailureRow {
    TestResponse reply;
    bool reachable = true;
    QString dropTable;
    QString text;
};
inline FailureRow failureRow()
{
    QFETCH(TestResponse, reply);
    QFETCH(bool, reachable);
    QFETCH(QString, dropTable);
    QFETCH(QString, text);
    return {reply, reachable, dropTable, text.startsWith(QLatin1String("Text")) ? AppConfig::sysMsg().text(text) : text};
}

// While it lives, the table a failure row names is broken: inserts into `writeTable` fail
// when that is the one named, any other named table is gone; none named: nothing.
struct BrokenTable {
    BrokenTable(const QString& named, const QString& writeTable)
    {
        if (named == writeTable)
            sql(QStringLiteral("CREATE TRIGGER no_writes BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'full'); END").arg(named));
        else if (!named.isEmpty())
            sql(QStringLiteral("DROP TABLE %1").arg(named));
    }
    ~BrokenTable() { sql(QStringLiteral("DROP TRIGGER IF EXISTS no_writes")); }
    BrokenTable(const BrokenTable&) = delete;
    BrokenTable& operator=(const BrokenTable&) = delete;
};

// Every object of a reply's list read as a record.
template <class T>
QList<T> readAll(const QJsonArray& list, const std::function<T(const QJsonObject&)>& read)
{
    QList<T> out;
    for (const QJsonValue& v : list)
        out << read(v.toObject());
    return out;
}

// A cache read's answer, waited for (the value, and `ok` when asked).
template <class T>
T readNow(const std::function<void(QObject*, std::function<void(bool, T)>)>& read, bool* ok = nullptr)
{
    QObject ctx;
    std::optional<std::pair<bool, T>> got;
    read(&ctx, [&](bool good, T value) { got = std::make_pair(good, value); });
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 10000))
        return T();
    if (ok)
        *ok = got->first;
    return got->second;
}

// Base: the module's ModuleWiring.
template <class Base>
struct ChecklistWiring : Base {
    using Event = typename Base::EventType;

    // The module wired as the app wires it (with the roster request), a signed-in teacher of
    // a centre, and when asked the roster Ann (21), Ben (22) and Cai (23), Ann chosen.
    bool startChecklistModule(const moduletest::ModuleSetup& setup, const std::function<void()>& wireModule, int classId,
                              bool roster)
    {
        const auto wire = [this, wireModule] {
            this->context.commands().template map<ClassEvent, GetAllChildByClass>(ClassEvent::GET_CLASS_LIST);
            wireModule();
        };
        if (!this->startModule(setup, wire, classId, 501, 1))
            return false;
        this->teachers().teacher->name = QStringLiteral("Grace O'Neil");
        this->teachers().teacher->centre->dcodeId = QStringLiteral("DEMO01");
        if (roster)
            setRoster({{21, "Ann"}, {22, "Ben"}, {23, "Cai"}});
        return true;
    }

    void setRoster(const QList<QPair<int, QString>>& kids)
    {
        ChildList list;
        for (const auto& [id, name] : kids) {
            auto c = std::make_shared<Child>();
            c->id = id;
            c->name = name;
            list << c;
        }
        this->classes().selectedClass->children = list;
        this->classes().selectedClass->child = list.isEmpty() ? ChildPtr() : list.first();
    }
    ChildPtr childOf(int id)
    {
        for (const ChildPtr& c : this->classes().selectedClass->children.value_or(ChildList()))
            if (c->id == id)
                return c;
        return {};
    }
    // Raises the event on the bus; the one answer's type, or why there was not one.
    QString ask(const Event& e, const QString& done, const QString& failed, QString* message = nullptr, int* generation = nullptr)
    {
        EndsOnce<Event> ends(this->bus(), {done}, {failed});
        ends.indicators(this->presenter);
        this->bus().dispatch(e);
        if (!ends.wait(20000))
            return QStringLiteral("not one ending: ") + ends.why();
        if (message)
            *message = ends.ending().message();
        if (generation)
            *generation = ends.ending().generation;
        return ends.ending().type();
    }
    // The load run against the row's way out: its reply to `action`, its network, its table
    // broken (BrokenTable, inserts into `writeTable` failing); the load's ending.
    QString failedBy(const FailureRow& row, const QString& action, const QString& writeTable,
                     const std::function<QString()>& load)
    {
        IdleLimitForTest idle(300);
        this->monitor.setAvailable(row.reachable);
        this->server.on(action, row.reply);
        const BrokenTable broken(row.dropTable, writeTable);
        return load();
    }
    // What is wrong with the fields of the one request `action` the event sends (see
    // fieldsWrong), the request refused with "stop here"; the answer's type and text when asked.
    QString fieldsSent(const Event& e, const QString& action, const QString& done, const QString& failed,
                       const QVariantMap& fields, const QStringList& absent, QString* ending = nullptr,
                       QString* message = nullptr)
    {
        this->server.clearRequests();
        this->server.on(action, TestResponse::failure(QStringLiteral("stop here")));
        const QString type = ask(e, done, failed, message);
        if (ending)
            *ending = type;
        return fieldsWrong(this->server, action, fields, absent);
    }
};

}  // namespace checklisttest
