/*
 * Sends authorisation list requests over the event bus to a loopback server and checks what ends
 * up in the database table, in the model and in the closing event. A load runs from the request
 * event through the mapped command to the server, then into the table and the model, and ends in a
 * done or a failed event that carries the child's id. Each test starts with new wiring and an
 * emptied table, so the rows and request counts it checks are its own. The last tests leave the
 * bus aside and parse single persons directly.
 */
#include "authorisation/Authorisation.h"
#include "core/config/MessageKeys.h"
#include "authorisation/AuthorisationEvent.h"
#include "authorisation/AuthorisationModel.h"
#include "authorisation/GetAuthorisationList.h"
#include "classes/ClassTestSupport.h"
#include "inbox/DataEvent.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"

using namespace classtest;

// Needed so that a whole server response can be a column in the table of failures.
Q_DECLARE_METATYPE(TestResponse)

namespace {
// Builds one person as the server sends it. The defaults give a valid person, so a test spells out
// only what it varies. The country code is a QJsonValue because it can arrive as text, as a number
// or as null.
QJsonObject person(int id, int priority, const QString& name = QStringLiteral("P"), const QJsonValue& code = QStringLiteral("65"),
                   const QString& mobile = QStringLiteral("91234567"))
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("photo"), QJsonValue::Null},
            {QStringLiteral("nric"), QStringLiteral("S1234567A")},
            {QStringLiteral("relation"), QStringLiteral("Aunt")},
            {QStringLiteral("contactNo"), mobile},
            {QStringLiteral("priority"), priority},
            {QStringLiteral("countryCode"), code}};
}

// No list held and an empty list both give an empty result here, so a test that must tell them
// apart looks at the optional itself.
QList<int> ids(const std::optional<AuthorisationContacts>& list)
{
    QList<int> out;
    if (list)
        for (const AuthorisationPtr& a : *list)
            out << a->id;
    return out;
}
}  // namespace

// A child's authorised persons: the request against the loopback server, the table and the
// model, and the numbers shown and dialled.
class TestAuthorisation : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

    // Looked up on each call because init() builds new wiring for every test; a reference kept
    // from one test would dangle in the next.
    AuthorisationModel& model() { return w->injector().get<AuthorisationModel>(); }

    // Runs one load to its end and returns the closing event. If no proper ending comes, it fills
    // "why" and returns an event of type "none", so the caller's check of the type fails with the
    // reason at hand.
    AuthorisationEvent load(int childId, QString* why)
    {
        // The watcher is built before the dispatch, so an ending raised while the dispatch is
        // still running is caught as well.
        EndsOnce<AuthorisationEvent> ends(w->bus(), {AuthorisationEvent::GET_AUTHORISATION_LIST_DONE},
                                          {AuthorisationEvent::GET_AUTHORISATION_LIST_FAILED});
        ends.indicators(w->presenter);
        w->bus().dispatch(AuthorisationEvent(AuthorisationEvent::GET_AUTHORISATION_LIST, {}, childId));
        if (!ends.wait()) {
            *why = ends.why();
            return AuthorisationEvent(QStringLiteral("none"));
        }
        return ends.ending();
    }

    // Sets what the server answers for each child id. A child not in the hash gets an empty list
    // and not an error. A later call takes the place of the earlier one, which is how a test
    // changes the server's mind between two loads.
    void answer(const QHash<int, QJsonArray>& byChild)
    {
        w->server.on(QStringLiteral("getAuthorisationList"), [byChild](const HttpRequest& r) {
            return TestResponse::ok(
                {{QStringLiteral("authorisationList"), byChild.value(r.field(QStringLiteral("childId")).toInt())}});
        });
    }

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        // Comes after start(), which the test needs to succeed before it uses the database
        // connection. Rows left by an earlier test would upset the row counts.
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM authorisation"));
        // The model must be a singleton: the command fills it and model() reads it, and both have
        // to reach the same object.
        w->injector().singleton<AuthorisationModel>();
        w->context.commands().map<AuthorisationEvent, GetAuthorisationList>(AuthorisationEvent::GET_AUTHORISATION_LIST);
    }
    void cleanup() { w.reset(); }

    void listComesBackInPriorityOrder()
    {
        // Sent in the order 3, 1, 2, with each priority equal to the id, so the sorted result
        // reads 1, 2, 3.
        answer({{5, QJsonArray{person(3, 3), person(1, 1, QStringLiteral("Li O'Brien")),
                               person(2, 2, QStringLiteral("Ann ‘Bee’"))}}});
        QString why;
        const AuthorisationEvent e = load(5, &why);
        QVERIFY2(e.type() == AuthorisationEvent::GET_AUTHORISATION_LIST_DONE, qPrintable(why));
        QCOMPARE(e.childId, 5);
        QCOMPARE(ids(model().contacts), QList<int>({1, 2, 3}));
        QCOMPARE(model().contactsChildId, 5);
        // Stored doubled, read back as sent (typographic quotes become plain ones).
        QCOMPARE(model().contacts->at(0)->name, QStringLiteral("Li O'Brien"));
        QCOMPARE(model().contacts->at(1)->name, QStringLiteral("Ann 'Bee'"));
        // The doubled apostrophe is in the stored text itself, not just in the SQL that wrote it.
        // Code that reads this column directly has to undo the doubling.
        QCOMPARE(rows(QStringLiteral("SELECT name FROM authorisation WHERE id = 1"))[0].value(QStringLiteral("name")).toString(),
                 QStringLiteral("Li O''Brien"));
        const auto sent = w->server.requests(QStringLiteral("getAuthorisationList"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].field(QStringLiteral("childId")), QStringLiteral("5"));
        // The load is expected to leave the busy indicator to its caller.
        QCOMPARE(w->presenter.shows, 0);  // no indicator of its own
    }

    void aLoadRemovesOnlyItsOwnChildsRows()
    {
        // After both loads the table holds persons 1 and 2 for child 5 and person 7 for child 6.
        answer({{5, QJsonArray{person(1, 1), person(2, 2)}}, {6, QJsonArray{person(7, 1)}}});
        QString why;
        QCOMPARE(load(5, &why).type(), AuthorisationEvent::GET_AUTHORISATION_LIST_DONE);
        QCOMPARE(load(6, &why).type(), AuthorisationEvent::GET_AUTHORISATION_LIST_DONE);
        // Child 5 no longer lists person 2; child 6 lists person 1 now too (one row, moved).
        answer({{5, QJsonArray{person(1, 1)}}, {6, QJsonArray{person(7, 1), person(1, 2)}}});
        QCOMPARE(load(5, &why).type(), AuthorisationEvent::GET_AUTHORISATION_LIST_DONE);
        QCOMPARE(ids(model().contacts), QList<int>({1}));
        // Person 2 has gone with child 5's new list, while child 6 still has its one row, person
        // 7, because its own load has not run again yet.
        QCOMPARE(rows(QStringLiteral("SELECT id FROM authorisation WHERE child_id = 6")).size(), 1);
        QCOMPARE(load(6, &why).type(), AuthorisationEvent::GET_AUTHORISATION_LIST_DONE);
        QCOMPARE(ids(model().contacts), QList<int>({7, 1}));
        // Person 1 has moved from child 5 to child 6 and was not copied: persons 7 and 1 are all
        // that is left.
        QCOMPARE(rows(QStringLiteral("SELECT id FROM authorisation")).size(), 2);
        // An empty list deletes the child's rows and holds nothing.
        answer({{6, QJsonArray{}}});
        QCOMPARE(load(6, &why).type(), AuthorisationEvent::GET_AUTHORISATION_LIST_DONE);
        // After an empty list the model holds no list at all, rather than a list with nothing in
        // it.
        QVERIFY(!model().contacts);
        QCOMPARE(rows(QStringLiteral("SELECT id FROM authorisation WHERE child_id = 6")).size(), 0);
    }

    // Two loads in flight: each ends with its own child's list.
    void overlappingLoadsAreMatchedByChild()
    {
        // Each child gets one person with ten times its id. Child 5 is asked for first but
        // answered 300 ms late, so the answers arrive in the opposite order to the requests.
        w->server.on(QStringLiteral("getAuthorisationList"), [](const HttpRequest& r) {
            const int child = r.field(QStringLiteral("childId")).toInt();
            TestResponse t = TestResponse::ok({{QStringLiteral("authorisationList"), QJsonArray{person(child * 10, 1)}}});
            return child == 5 ? t.delayed(300) : t;
        });
        Heard<AuthorisationEvent> heard(w->bus(), {AuthorisationEvent::GET_AUTHORISATION_LIST_DONE});
        QObject ctx;
        QList<QPair<int, QList<int>>> seen;
        // The model is read inside the listener because it holds one list at a time: after both
        // loads only the last one would be left. This also requires the model to be filled before
        // the done event goes out.
        w->bus().listen<AuthorisationEvent>(AuthorisationEvent::GET_AUTHORISATION_LIST_DONE, &ctx,
                                            [&](const AuthorisationEvent& e) {
                                                seen.append({e.childId, ids(model().contacts)});
                                            });
        w->bus().dispatch(AuthorisationEvent(AuthorisationEvent::GET_AUTHORISATION_LIST, {}, 5));
        w->bus().dispatch(AuthorisationEvent(AuthorisationEvent::GET_AUTHORISATION_LIST, {}, 6));
        QVERIFY(heard.waitForCount(2));
        QCOMPARE(seen.size(), 2);
        // The quick answer for child 6 comes first with person 60, then child 5 with person 50. A
        // load that took its child from a shared "current" value would mix these pairs up.
        QCOMPARE(seen[0], qMakePair(6, QList<int>({60})));
        QCOMPARE(seen[1], qMakePair(5, QList<int>({50})));
    }

    void failuresLeaveModelAndTable_data()
    {
        QTest::addColumn<TestResponse>("response");
        // What the network monitor reports during the failing load.
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("text");  // a message key, or the reason itself
        QTest::newRow("refused") << TestResponse::failure(QStringLiteral("Not <i>your</i> child")) << true
                                 << QStringLiteral("Not <i>your</i> child");
        QTest::newRow("refused, no reason") << TestResponse::talvenor({{QStringLiteral("result"), 0}}) << true
                                            << msgkey::sys::Text11.toString();
        QTest::newRow("list not a list") << TestResponse::ok({{QStringLiteral("authorisationList"), QStringLiteral("x")}}) << true
                                         << msgkey::sys::Text11.toString();
        // Only a list sent empty says "no authorised persons": one missing, null or of junk
        // alone must not empty the child's list at a pick-up check.
        QTest::newRow("list missing") << TestResponse::ok() << true << msgkey::sys::Text11.toString();
        QTest::newRow("list null") << TestResponse::ok({{QStringLiteral("authorisationList"), QJsonValue::Null}}) << true
                                   << msgkey::sys::Text11.toString();
        // Nothing in this list is usable: id 0, a word as id, an id that becomes 2^63 as a double
        // and so is one too large for a signed 64-bit integer, a negative id, and two entries that
        // are not objects. Six bad entries count as a failure, not as an empty list.
        QTest::newRow("list only junk")
            << TestResponse::ok({{QStringLiteral("authorisationList"),
                                  QJsonArray{person(0, 1), QJsonObject{{QStringLiteral("id"), QStringLiteral("abc")}},
                                             QJsonObject{{QStringLiteral("id"), 9223372036854775807.0}},
                                             QJsonObject{{QStringLiteral("id"), -1}}, QStringLiteral("x"), 3}}})
            << true << msgkey::sys::Text11.toString();
        // The answer is valid JSON with status 200 and a good result, but without the talvenor
        // part it still counts as a failure.
        QTest::newRow("no talvenor") << TestResponse::raw("{\"result\":1}", 200, "application/json") << true
                                     << msgkey::sys::Text11.toString();
        QTest::newRow("not JSON") << TestResponse::notJson() << true << msgkey::sys::Text11.toString();
        // The only row with the network reported as down, and the only one that expects Text1 in
        // place of Text11.
        QTest::newRow("offline") << TestResponse::cutOffAnswer() << false << msgkey::sys::Text1.toString();
    }
    void failuresLeaveModelAndTable()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(QString, text);
        answer({{5, QJsonArray{person(1, 1)}}});
        QString why;
        // A good load comes first, so there is a list and a row which the failure must leave
        // untouched.
        QCOMPARE(load(5, &why).type(), AuthorisationEvent::GET_AUTHORISATION_LIST_DONE);
        // Set only now, because the first load needs the network.
        w->monitor.setAvailable(reachable);
        // Queued responses are used ahead of the answer set above. There are more than one, so a
        // repeated request would meet the same failure and show up in the count at the end.
        for (int i = 0; i < 4; ++i)  // a dropped answer could be sent again
            w->server.queue(QStringLiteral("getAuthorisationList"), response);
        const AuthorisationEvent e = load(5, &why);
        QVERIFY2(e.type() == AuthorisationEvent::GET_AUTHORISATION_LIST_FAILED, qPrintable(why));
        // A text that begins with "Text" is looked up as a message key, anything else is compared
        // as it stands. A server reason in a new row must therefore not begin with that word.
        QCOMPARE(e.message, text.startsWith(QLatin1String("Text")) ? AppConfig::sysMsg().text(text) : text);
        QCOMPARE(e.childId, 5);
        QCOMPARE(ids(model().contacts), QList<int>({1}));
        QCOMPARE(rows(QStringLiteral("SELECT id FROM authorisation")).size(), 1);
        // One request for the good load and one for the failed load.
        QCOMPARE(w->server.requests(QStringLiteral("getAuthorisationList")).size(), 2);  // never sent again
    }

    void aTransactionThatCannotBeginFails()
    {
        answer({{5, QJsonArray{person(1, 1)}}});
        // An open transaction on the shared connection makes the load's own attempt to begin one
        // fail, although the server's answer is good.
        QVERIFY(runSql(DBConnection::conn(), QStringLiteral("BEGIN")).ok);
        QString why;
        const AuthorisationEvent e = load(5, &why);
        // Rolled back before the load's result is checked: a failed check returns at once and
        // would leave the transaction open.
        QVERIFY(runSql(DBConnection::conn(), QStringLiteral("ROLLBACK")).ok);
        QVERIFY2(e.type() == AuthorisationEvent::GET_AUTHORISATION_LIST_FAILED, qPrintable(why));
        QCOMPARE(e.message, AppConfig::sys(msgkey::sys::Text11));
    }

    void classSwitchEmptiesTheModel()
    {
        answer({{5, QJsonArray{person(1, 1)}}});
        QString why;
        QCOMPARE(load(5, &why).type(), AuthorisationEvent::GET_AUTHORISATION_LIST_DONE);
        // Calls clean() directly; afterwards the optional must be unset, so that no child's
        // persons remain held.
        model().clean();
        QVERIFY(!model().contacts);
    }

    // The shown number keeps the mobile text as sent, while the dialled one is cut down to digits
    // with at most a leading plus. A country code of 0, as text or number, or of null adds no
    // prefix to either.
    void numbers_data()
    {
        QTest::addColumn<QJsonValue>("code");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("dialled");
        QTest::newRow("65 text") << QJsonValue(QStringLiteral("65")) << QStringLiteral("123") << QStringLiteral("+65 123")
                                 << QStringLiteral("+65123");
        QTest::newRow("65 number") << QJsonValue(65) << QStringLiteral("91234567") << QStringLiteral("+65 91234567")
                                   << QStringLiteral("+6591234567");
        QTest::newRow("code 0: bare") << QJsonValue(QStringLiteral("0")) << QStringLiteral("61234567")
                                      << QStringLiteral("61234567") << QStringLiteral("61234567");
        QTest::newRow("code 0 number") << QJsonValue(0) << QStringLiteral("61234567") << QStringLiteral("61234567")
                                       << QStringLiteral("61234567");
        QTest::newRow("no code") << QJsonValue(QJsonValue::Null) << QStringLiteral("61234567") << QStringLiteral("61234567")
                                 << QStringLiteral("61234567");
        // Server text reaches the tel:/sms: target only as "+" and digits.
        QTest::newRow("hostile mobile") << QJsonValue(QStringLiteral("65")) << QStringLiteral("9123 4567;body=hi&x#*")
                                        << QStringLiteral("+65 9123 4567;body=hi&x#*") << QStringLiteral("+6591234567");
        // The code is reduced to its digits in both forms: 6?5 becomes 65, so mobile 1 shows as
        // +65 1 and dials as +651.
        QTest::newRow("hostile code") << QJsonValue(QStringLiteral("6?5")) << QStringLiteral("1") << QStringLiteral("+65 1")
                                      << QStringLiteral("+651");
        // Without a country code, a plus at the start of the mobile itself survives: " +44 20
        // 7946" is dialled as +44207946, although a space stands before the plus.
        QTest::newRow("own plus, no code") << QJsonValue(QStringLiteral("0")) << QStringLiteral(" +44 20 7946")
                                           << QStringLiteral(" +44 20 7946") << QStringLiteral("+44207946");
    }
    void numbers()
    {
        QFETCH(QJsonValue, code);
        QFETCH(QString, mobile);
        QFETCH(QString, shown);
        QFETCH(QString, dialled);
        // Goes through the parser and not through set fields, so the JSON type of the country code
        // is tested along with its value.
        const auto a = Authorisation::parseJSON(person(4, 1, QStringLiteral("P"), code, mobile));
        QVERIFY(a);
        QCOMPARE(a->displayNumber(), shown);
        QCOMPARE(a->dialNumber(), dialled);
    }

    void aPersonWithoutAnIdIsSkipped()
    {
        // An id of 0 is treated like a missing one: the parser returns nothing, and the caller has
        // to skip the entry.
        QVERIFY(!Authorisation::parseJSON(person(0, 1)));
        QJsonObject noId = person(1, 1);
        noId.remove(QStringLiteral("id"));
        QVERIFY(!Authorisation::parseJSON(noId));
    }
};

LINTRA_TEST_MAIN(TestAuthorisation)
#include "TestAuthorisation.moc"
