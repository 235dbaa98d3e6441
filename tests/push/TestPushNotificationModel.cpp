/*
 * Saves and reads push tokens through PushNotificationModel and checks what the model holds and
 * what the table push_notification contains. A read answers by an event on the bus, so the
 * getToken() helper listens, asks and then waits. Before a test, init() builds a new Wiring and
 * empties the table.
 */
#include "classes/ClassTestSupport.h"
#include "push/PushNotificationEvent.h"
#include "push/PushNotificationModel.h"
#include "support/SuiteMain.h"

using namespace classtest;

class TestPushNotificationModel : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

    // Runs getToken() and waits for its one answer on the bus; the number of answers heard.
    int getToken(PushNotificationModel& m)
    {
        // Listening starts before the request, so the answer cannot slip by unheard.
        Heard<PushNotificationEvent> heard(w->bus(), {PushNotificationEvent::GET_TOKEN_COMPLETE});
        m.getToken();
        if (!heard.waitForCount(1))
            return 0;
        // Lets outstanding work and events finish before counting, so that a surplus second answer
        // would show up as 2.
        drain(DBConnection::conn());
        QCoreApplication::processEvents();
        return int(heard.events.size());
    }

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        w->injector().singleton<PushNotificationModel>();
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM push_notification"));
    }
    void cleanup() { w.reset(); }

    void theLastSavedTokenIsReadBack()
    {
        auto& m = w->injector().get<PushNotificationModel>();
        QCOMPARE(getToken(m), 1);
        QVERIFY(!m.pushNotification().has_value());

        m.saveToken(QStringLiteral("first-token"));
        m.saveToken(QStringLiteral("second-token"));
        QCOMPARE(getToken(m), 1);
        QVERIFY(m.pushNotification().has_value());
        QCOMPARE(m.pushNotification()->token, QStringLiteral("second-token"));
        // Two saves leave one row: the later token takes the place of the earlier.
        QCOMPARE(rows(QStringLiteral("SELECT token FROM push_notification")).size(), 1);
    }

    // The logout waits for this answer: a read that fails answers too, and forgets the token
    // read before.
    void aFailedReadStillAnswersWithoutAToken()
    {
        auto& m = w->injector().get<PushNotificationModel>();
        m.saveToken(QStringLiteral("kept"));
        QCOMPARE(getToken(m), 1);
        QVERIFY(m.pushNotification().has_value());

        // Without its table the next read must fail, while the model still holds "kept" from the
        // read before.
        QVERIFY(runSql(DBConnection::conn(), QStringLiteral("DROP TABLE push_notification")).ok);
        QCOMPARE(getToken(m), 1);
        QVERIFY(!m.pushNotification().has_value());
    }
};

LINTRA_TEST_MAIN(TestPushNotificationModel)
#include "TestPushNotificationModel.moc"
