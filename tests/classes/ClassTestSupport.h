/*
 * Builds the surroundings a class or account test runs in and the JSON it feeds to the models. A
 * test makes a Wiring and calls start(), which brings up the server, the configuration, the
 * injector and the databases in that order, then takes the models from it. The databases and the
 * url monitor are process-wide, so clearTables() empties the former and the Wiring destructor
 * unsets the latter. Heard records events and has to exist before the call that raises them.
 */
#pragma once

// Shared by the class and account tests: the sandbox's databases, an injector wired like the
// app's, and the server replies of a demo teacher.

#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/CredentialCipher.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/LoginDBConnection.h"
#include "core/database/DbTestSupport.h"
#include "core/net/InternetConnManager.h"
#include "framework/AppContext.h"
#include "support/Sandbox.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"
#include "support/fakes/FakeUrlMonitor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace classtest {

// The application folder's sandbox; the test main gives every test function its own home.
inline Sandbox& sandbox()
{
    static Sandbox box;
    return box;
}

// Opens the cache and the credential database (process-wide; the test main closes them after
// every test function), with the credential key kept in memory.
inline bool openDatabases()
{
    if (DBConnection::isReady() && LoginDBConnection::isReady())
        return true;
    bool opened = false;
    // Static, so the same store, with any key put in it, serves every later opening in this
    // process.
    static auto keys = std::make_shared<MemoryKeyStore>();
    CredentialCipher::instance().setKeyStore(keys);
    bool cache = false;
    bool login = false;
    QObject ctx;
    // The listeners are in place before connect() so that a COMPLETE raised during the call is not
    // missed. They write to locals by reference, and ctx, declared after those flags, is destroyed
    // before them.
    DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx,
                                                          [&](const DatabaseEvent&) { cache = true; });
    LoginDBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx,
                                                               [&](const DatabaseEvent&) { login = true; });
    DBConnection::connect();
    LoginDBConnection::connect();
    opened = QTest::qWaitFor([&] { return cache && login; }, 15000);
    return opened;
}

inline QList<QVariantMap> rows(const QString& sql, SqlConnection& c = DBConnection::conn()) { return runSql(c, sql).result.rows; }

inline void clearTables()
{
    // Table names cannot be bound as parameters, so they are put into the text as quoted
    // identifiers. The login table lives in the other database and needs its own connection.
    for (const char* t : {"teacher", "class", "child", "attendance", "inbox"})
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t)));
    runSql(LoginDBConnection::conn(), QStringLiteral("DELETE FROM login"));
}

// Flags go in as texts, "1", "0" and "true", while phonics takes any JSON value, so a test can
// send the number 1 instead.
inline QJsonObject classObject(int id, const QString& name, const QJsonValue& phonics = QStringLiteral("0"))
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("iconPath"), QStringLiteral("http://127.0.0.1/c%1.png").arg(id)},
            {QStringLiteral("isRoutineCareEnabled"), QStringLiteral("1")},
            {QStringLiteral("isInfantCareEnabled"), QStringLiteral("0")},
            {QStringLiteral("isPhonicsEnabled"), phonics},
            {QStringLiteral("isMVTREnabled"), QStringLiteral("true")}};
}

inline QJsonArray classList(const QList<int>& ids)
{
    QJsonArray list;
    for (int id : ids)
        list.append(classObject(id, QStringLiteral("Class %1").arg(id)));
    return list;
}

// Undefined leaves the img key out altogether, whereas an empty or blank text is sent as it is, so
// a test can tell a missing picture from an empty one.
inline QJsonObject child(int id, const QString& name, const QJsonValue& img = QJsonValue::Undefined)
{
    QJsonObject o{{QStringLiteral("childId"), id}, {QStringLiteral("childName"), name}};
    if (!img.isUndefined())
        o.insert(QStringLiteral("img"), img);
    return o;
}

inline QJsonObject teacherApp(const QJsonArray& classes)
{
    return {{QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), QStringLiteral("501")},
                                                 {QStringLiteral("name"), QStringLiteral("Grace O'Neil")},
                                                 {QStringLiteral("image"), QStringLiteral("http://127.0.0.1/t501.png")},
                                                 {QStringLiteral("role_id"), 3},
                                                 {QStringLiteral("mobile"), 91234567},
                                                 {QStringLiteral("country_code"), QStringLiteral("65")},
                                                 {QStringLiteral("email_account"), QStringLiteral("grace@centre.test")}}},
            {QStringLiteral("distribution"), QJsonObject{{QStringLiteral("id"), 88}}},
            {QStringLiteral("centre"), QJsonObject{{QStringLiteral("id"), 31},
                                                   {QStringLiteral("dcode_id"), QStringLiteral("DEMO01")},
                                                   {QStringLiteral("name"), QStringLiteral("Sunny Days")},
                                                   {QStringLiteral("logo"), QStringLiteral("http://127.0.0.1/logo.png")},
                                                   {QStringLiteral("modules"), QStringLiteral("AT,CN,GL")}}},
            {QStringLiteral("classInfo"), classes}};
}

// The app's wiring for one test: bus and injector of a context, the fakes for the busy
// indicator and the reachability probe, the configuration pointed at the test server.
struct Wiring {
    TestServer server;
    AppContext context;
    FakeBusyIndicatorPresenter presenter;
    FakeUrlMonitor monitor{true};

    // Stops at the first step that fails. The server has to run before the application folder is
    // made, as its base URL goes in there, and the folder has to exist before AppConfig loads.
    bool start()
    {
        if (!server.start())
            return false;
        sandbox().makeApplicationFolder(server.baseUrl());
        if (!AppConfig::loadNow())
            return false;
        Injector& in = context.injector();
        // The presenter stays owned by this Wiring and the injector gets its address; the models
        // are registered by type as singletons, so teachers() and classes() return the same object
        // on every call.
        in.instance<BusyIndicatorPresenter>(&presenter);
        in.singleton<TeacherModel>();
        in.singleton<ClassModel>();
        InternetConnManager::setUrlMonitor(&monitor);
        return openDatabases();
    }
    // Runs before the members are destroyed, so the manager lets go of the monitor while it still
    // exists.
    ~Wiring() { InternetConnManager::setUrlMonitor(nullptr); }

    EventBus& bus() { return context.bus(); }
    Injector& injector() { return context.injector(); }
    TeacherModel& teachers() { return injector().get<TeacherModel>(); }
    ClassModel& classes() { return injector().get<ClassModel>(); }
};

// Collects the events of one class and some types from a dispatcher.
template <class E>
struct Heard {
    // The listener captures this, so a Heard must stay where it was built; its QObject member
    // already rules out copying.
    Heard(EventDispatcher& d, const QStringList& types)
    {
        for (const QString& t : types)
            d.listen<E>(t, &ctx, [this](const E& e) { events.append(e); });
    }
    bool waitForCount(int n, int ms = 10000)
    {
        // Returns as soon as n events are in, so a test that wants exactly n checks events.size()
        // again once further work is done.
        return QTest::qWaitFor([&] { return events.size() >= n; }, ms);
    }
    QStringList types() const
    {
        QStringList out;
        for (const E& e : events)
            out << e.type();
        return out;
    }
    QObject ctx;
    QList<E> events;
};

}  // namespace classtest
