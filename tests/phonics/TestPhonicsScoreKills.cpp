// A phonics score whose saving process is killed with SIGKILL over and over: when the server
// has taken the save but not yet answered, just after it answered, when its request was cut
// before the server stored it, and while a later start looks the kept score up in the class
// data. Every start of the child (score_job_child) loads
// the checklist's class data from the test server, which answers with the scores it holds;
// the first start of each round taps a star. The server counts every savescore as it
// arrives and keeps every one (it drops no repeat): in the end it must hold each round's
// score once and as the latest. LINTRA_SCORE_KILLS sets the kills (30 by default),
// LINTRA_KILL_SEED repeats one run.

#include "PhonicsTestSupport.h"
#include "support/SuiteMain.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include <csignal>

using namespace phonicstest;

class TestPhonicsScoreKills : public QObject {
    Q_OBJECT
    std::unique_ptr<PhonicsWiring> w;

private slots:
    void init()
    {
        w = std::make_unique<PhonicsWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    void killedAndRestarted()
    {
        const int wanted =
            qEnvironmentVariableIsSet("LINTRA_SCORE_KILLS") ? qEnvironmentVariableIntValue("LINTRA_SCORE_KILLS") : 30;
        const quint32 seed = qEnvironmentVariableIsSet("LINTRA_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("LINTRA_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("kill seed %u, %d kills", seed, wanted);
        QRandomGenerator random(seed);
        const QString child = QStringLiteral(LINTRA_BUILD_DIR "/tests/bin/score_job_child");
        QVERIFY(QFile::exists(child));
        const QString appFolder = classtest::sandbox().makeApplicationFolder(w->server.baseUrl());

        struct Held {
            int id;
            int score;
            int round;
        };
        QList<Held> held;  // what the server keeps, in arrival order
        int round = 0;
        int killAt = -1;  // this start: 0 at the save before its answer, 1 just after it, 2 at the
                          // class data, 3 at the save never stored
        qint64 childPid = 0;
        const auto killChild = [&childPid] {
            if (childPid > 0)
                ::kill(pid_t(childPid), SIGKILL);
        };
        w->server.on("getchecklists", TestResponse::ok({{"lists", tree()}}));
        w->server.on("getclasschecklistsdata", [&](const HttpRequest&) {
            if (killAt == 2)
                killChild();
            QJsonArray scores;
            for (const Held& h : held)
                scores.append(score(h.id, 401, 7, h.score));
            return TestResponse::ok({{"scores", scores}, {"comments", QJsonArray{}}, {"sendPDFLists", QJsonArray{}}});
        });
        int cutOnTheWay = 0;
        w->server.on("savescore", [&](const HttpRequest& r) {
            if (killAt == 3) {
                // The request never reaches the store: the look-up must find it missing.
                ++cutOnTheWay;
                killChild();
                return TestResponse::dropConnection();
            }
            held.append({int(held.size()) + 1, r.field("score").toInt(), round});
            if (killAt == 0)
                killChild();
            else if (killAt == 1)
                QTimer::singleShot(int(random.bounded(4)), this, killChild);
            return TestResponse::ok({{"scoreId", int(held.size())}, {"updated_at", "t"}});
        });

        int kills = 0, rounds = 0, killsAt[4] = {0, 0, 0, 0};
        for (round = 0; kills < wanted; ++round) {
            QVERIFY2(round < 60, "too few kills landed");
            const int value = 1 + round % 3;  // never the score held before it
            const int toKill = 1 + int(random.bounded(3));
            for (int start = 0;; ++start) {
                QVERIFY2(start <= 12, qPrintable(QStringLiteral("round %1 did not finish (seed %2)").arg(round).arg(seed)));
                const bool kill = start < toKill;
                const int at = int(random.bounded(3));
                killAt = !kill ? -1 : start == 0 ? (at == 2 ? 3 : at) : at == 0 ? 3 : at;
                QProcess process;
                process.setProgram(child);
                process.setArguments({QCoreApplication::applicationName(), QCoreApplication::organizationName(), appFolder,
                                      start == 0 ? QStringLiteral("create") : QStringLiteral("resume"), QString::number(value)});
                process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                process.start();
                QVERIFY(process.waitForStarted(10000));
                childPid = process.processId();
                QVERIFY(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
                childPid = 0;
                const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
                const QByteArray out = process.readAllStandardOutput();
                const QString where = QStringLiteral("round %1, start %2 (seed %3)").arg(round).arg(start).arg(seed);
                QVERIFY2(code == 0 || code == -1, qPrintable(where + QStringLiteral(": ended with %1").arg(code)));
                if (start == 0)
                    QVERIFY2(out.contains("tapped"), qPrintable(where + ": no star was tapped"));
                int arrived = 0;
                for (const Held& h : held)
                    arrived += h.round == round ? 1 : 0;
                QVERIFY2(arrived <= 1, qPrintable(where + QStringLiteral(": the score arrived %1 times").arg(arrived)));
                if (code == -1) {
                    ++kills;
                    ++killsAt[killAt];
                }
                if (code == 0)
                    break;
            }
            ++rounds;
            int arrived = 0;
            for (const Held& h : held)
                arrived += h.round == round ? 1 : 0;
            QVERIFY2(
                arrived == 1,
                qPrintable(QStringLiteral("round %1 (seed %2): the score arrived %3 times").arg(round).arg(seed).arg(arrived)));
            QCOMPARE(held.last().score, value);
        }
        int lost = 0, doubled = 0;
        for (int r = 0; r < rounds; ++r) {
            int n = 0;
            for (const Held& h : held)
                n += h.round == r ? 1 : 0;
            lost += n == 0 ? 1 : 0;
            doubled += n > 1 ? 1 : 0;
        }
        qInfo(
            "%d kills (%d at the save before its answer, %d after it, %d at the look-up, %d at a save never stored); %d "
            "scores saved, %d requests on the wire, %d stored, %d lost, %d doubled",
            kills, killsAt[0], killsAt[1], killsAt[2], killsAt[3], rounds, int(w->server.requests("savescore").size()),
            int(held.size()), lost, doubled);
        QCOMPARE(int(held.size()), rounds);
        QCOMPARE(int(w->server.requests("savescore").size()), rounds + cutOnTheWay);
        QCOMPARE(lost + doubled, 0);
        QVERIFY(killsAt[0] > 0 && killsAt[1] > 0 && killsAt[3] > 0);
    }
};

LINTRA_TEST_MAIN(TestPhonicsScoreKills)
#include "TestPhonicsScoreKills.moc"
