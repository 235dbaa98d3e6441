#pragma once

// The command harness's shared half (see CommandHarness.h): the fixture that stays from one
// input to the next, and feed(), which answers the command's request with the input and
// checks its ending and, for a refused reply, the store.

#include "account/FakeLoginShell.h"
#include "core/database/SqlConnection.h"
#include "framework/AppContext.h"
#include "support/EndsOnce.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"
#include "support/fakes/FakeUrlMonitor.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace CommandHarness {

// What stays from one input to the next: the server, the databases, the reachability fake,
// the shell the login reports to and the window popups open over.
struct Fixture {
    TestServer server;
    FakeUrlMonitor monitor{true};
    FakeLoginShell shell;
    QWidget root;
    bool ready = false;
};

// The fixture, with the configuration pointed at its server and the databases open; ready is
// false when that could not be done.
Fixture& fixture();

// Runs one statement on the cache and waits for its result; nothing when it failed.
std::optional<SqlResult> cacheSql(const QString& text, const QVariantMap& values = {});

// Every row of every table of the cache and of the credential database, as text; nothing when
// a read failed.
std::optional<QString> storeSnapshot();
// The first table of `before` whose rows `after` does not hold as they were.
QString changedTable(const QString& before, const QString& after);

// The models the commands inject, registered on the context; the teacher of the fixture with
// two classes, the first selected, as after a sign-in.
void registerModels(AppContext& context);
void signedIn(AppContext& context);

// Closes the popups an input opened, so none is left for the next.
void closePopups();

// One command's run on one input.
template <class E>
struct Run {
    QString action;  // the request the input answers
    QStringList completions;
    QStringList failures;
    std::function<E(AppContext&)> event;
    // Other requests the command makes on its way, with their answers.
    QList<QPair<QString, TestResponse>> others = {};
    // The store may change on a failure (a step before the request that stays whatever the
    // reply says): false skips that check.
    bool storeKept = true;
};

// Feeds the reply to the command C mapped to the event made by run.event, waits for its one
// ending and, when it failed after its request had been answered, compares the store with
// what it was when the request came.
template <class E, class C>
QString feed(const Run<E>& run, const QByteArray& reply)
{
    Fixture& f = fixture();
    if (!f.ready)
        return QStringLiteral("the harness could not start (server, configuration or databases)");
    struct Asked {
        bool once = false;
        bool unread = false;
        std::optional<QString> before;
    };
    const auto asked = std::make_shared<Asked>();
    f.server.on(run.action, [asked, reply, keep = run.storeKept](const HttpRequest&) {
        if (!asked->once && keep) {
            asked->before = storeSnapshot();
            asked->unread = !asked->before;
        }
        asked->once = true;
        return TestResponse::raw(reply, 200, "application/json");
    });
    for (const auto& [action, answer] : run.others)
        f.server.on(action, answer);
    AppContext context;
    FakeBusyIndicatorPresenter presenter;
    Injector& in = context.injector();
    in.instance<BusyIndicatorPresenter>(&presenter);
    in.instance<LoginShell>(&f.shell);
    registerModels(context);
    const E e = run.event(context);
    context.commands().map<E, C>(e.type());
    EndsOnce<E> ends(context.bus(), run.completions, run.failures);
    ends.indicators(presenter);
    context.bus().dispatch(e);
    const bool ended = ends.wait();
    f.server.on(run.action, TestServer::Handler());
    closePopups();
    if (!ended)
        return run.action + QStringLiteral(": ") + ends.why();
    if (asked->unread)
        return run.action + QStringLiteral(": the store could not be read when the request came");
    if (const std::optional<QString>& before = asked->before; before && ends.failed()) {
        const std::optional<QString> after = storeSnapshot();
        if (!after)
            return run.action + QStringLiteral(": the store could not be read after the failure");
        if (*after != *before)
            return run.action + QStringLiteral(": a refused reply changed the stored ") + changedTable(*before, *after);
    }
    return {};
}

template <class E, class C>
QString feed(const QString& action, const QByteArray& reply, const QStringList& completions, const QStringList& failures,
             const std::function<E(AppContext&)>& event)
{
    return feed<E, C>(Run<E>{action, completions, failures, event}, reply);
}

}  // namespace CommandHarness
