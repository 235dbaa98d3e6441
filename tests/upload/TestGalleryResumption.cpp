#include "core/config/MyConstants.h"
#include "core/database/DbTestSupport.h"
#include "core/util/Paths.h"
#include "framework/Command.h"
#include "support/SuiteMain.h"
#include "upload/UploadTestSupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <csignal>

using namespace uploadtest;

namespace {
UploadGroup groupOf(const QList<Attachment>& items, qint64 id = 1772414100000)
{
    UploadGroup g;
    g.groupId = id;
    g.classId = 12;
    g.dcodeId = QStringLiteral("D1");
    g.monthYear = QStringLiteral("2026-03-01 00:00:00");
    g.categoryId = 4;
    g.items = items;
    return g;
}

int storedRows()
{
    return runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM uploads")).result.first().value("n").toInt();
}

bool save(UploadStore& store, const UploadGroup& g)
{
    bool done = false;
    bool ok = false;
    store.saveUploadGroup(g, [&](bool k, const QString&) {
        done = true;
        ok = k;
    });
    return QTest::qWaitFor([&] { return done; }, 10000) && ok;
}
}  // namespace

class TestGalleryResumption : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM uploads"));
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM upload_group"));
    }
    void cleanup() { w.reset(); }

    // Two stored groups: the first is resumed, then the second; every file is registered for
    // its group's class, category and month, and each row goes once its file is registered.
    void groupsResumedInTurn()
    {
        QVERIFY(save(*w->store, groupOf({picked(1, "a.jpg"), picked(2, "b.jpg")}, 100)));
        UploadGroup second = groupOf({picked(3, "c.jpg")}, 200);
        second.classId = 13;
        QVERIFY(save(*w->store, second));
        QCOMPARE(storedRows(), 3);
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeGallery();
        QVERIFY(idle.wait(20000));
        const auto& regs = w->uploads->registry.registrations();
        QCOMPARE(regs.size(), 3);
        QMap<QString, int> classes;
        for (const auto& r : regs) {
            classes[r.fileTitle] = r.classId;
            QCOMPARE(r.category, 5);
            QCOMPARE(r.fields.value("categoryId"), QStringLiteral("4"));
            QCOMPARE(r.fields.value("currentMonthYear"), QStringLiteral("2026-03-01 00:00:00"));
        }
        QCOMPARE(classes, (QMap<QString, int>{{"a.jpg", 12}, {"b.jpg", 12}, {"c.jpg", 13}}));
        QCOMPARE(storedRows(), 0);
        QCOMPARE(runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM upload_group"))
                     .result.first()
                     .value("n")
                     .toInt(),
                 0);
    }

    // A file whose registration never succeeds keeps its row (and the others go); the next
    // start uploads it again and it is registered then.
    void unregisteredFileKeepsItsRow()
    {
        QVERIFY(save(*w->store, groupOf({picked(1, "a.jpg"), picked(2, "b.jpg")})));
        bool refuse = true;
        w->server.on(QStringLiteral("uploadAttachment"), [&](const HttpRequest& r) {
            if (refuse && r.field("fileTitle") == QStringLiteral("a.jpg"))
                return TestResponse::failure("later");
            return TestResponse::talvenor(*w->uploads->registry.answer(r));
        });
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeGallery();
        QVERIFY(idle.wait(20000));
        QCOMPARE(storedRows(), 1);
        QCOMPARE(w->uploads->registry.registrations().size(), 1);

        // The next start, the server taking it now.
        refuse = false;
        w->driver = std::make_unique<UploadDriver>(w->bus(), w->model, *w->store);
        QSignalSpy again(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeGallery();
        QVERIFY(again.wait(20000));
        QCOMPARE(storedRows(), 0);
        QCOMPARE(w->uploads->registry.registrations().size(), 2);
    }

    // A file that cannot go out in this run does not hold back the group stored after it. One
    // the server refuses keeps its row for the next start; one that left the device can never
    // go out: its row goes and the teacher is told which file it was.
    void aStuckFileDoesNotHoldBackLaterGroups_data()
    {
        QTest::addColumn<bool>("vanished");
        QTest::newRow("refused by the server") << false;
        QTest::newRow("gone from the device") << true;
    }
    void aStuckFileDoesNotHoldBackLaterGroups()
    {
        QFETCH(bool, vanished);
        const Attachment stuck = picked(1, "stuck.jpg");
        QVERIFY(save(*w->store, groupOf({stuck, picked(2, "b.jpg")}, 100)));
        UploadGroup second = groupOf({picked(3, "c.jpg")}, 200);
        second.classId = 13;
        QVERIFY(save(*w->store, second));
        if (vanished)
            QVERIFY(QFile::remove(stuck.file));
        w->server.on(QStringLiteral("uploadProcess"), [&](const HttpRequest& r) {
            if (r.field("fileName").startsWith(QStringLiteral("stuck")))
                return TestResponse::failure("Not today");
            return TestResponse::talvenor(*w->uploads->registry.answer(r));
        });
        FakePrompt prompt;
        w->driver->setPrompt(&prompt);
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeGallery();
        QVERIFY(idle.wait(20000));
        QStringList titles;
        for (const auto& r : w->uploads->registry.registrations())
            titles << r.fileTitle;
        titles.sort();
        QCOMPARE(titles, (QStringList{"b.jpg", "c.jpg"}));
        QCOMPARE(storedRows(), vanished ? 0 : 1);
        QVERIFY(!w->model.queue(MyConstants::MOD_GALLERY));
        QCOMPARE(prompt.told.size(), vanished ? 1 : 0);
        if (vanished)
            QVERIFY(prompt.told.first().contains(QStringLiteral("stuck.jpg")));
        QVERIFY(prompt.asked.isEmpty());
        w->driver->setPrompt(nullptr);
    }

    // Each file has its own count of refused registrations: two refusals of the first take
    // nothing from the second, which is registered after three.
    void registrationFailuresAreCountedPerFile()
    {
        QVERIFY(save(*w->store, groupOf({picked(1, "a.jpg"), picked(2, "b.jpg")})));
        QHash<QString, int> refusals{{"a.jpg", 2}, {"b.jpg", 3}};
        w->server.on(QStringLiteral("uploadAttachment"), [&](const HttpRequest& r) {
            int& left = refusals[r.field("fileTitle")];
            if (left > 0) {
                --left;
                return TestResponse::failure("later");
            }
            return TestResponse::talvenor(*w->uploads->registry.answer(r));
        });
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeGallery();
        QVERIFY(idle.wait(20000));
        QCOMPARE(w->uploads->registry.registrations().size(), 2);
        QCOMPARE(storedRows(), 0);
    }

    // A group is resumed once a run: its refused file waits for the next start (with its row)
    // instead of going out again whenever a gallery job ends.
    void aGroupIsResumedOnceARun()
    {
        QVERIFY(save(*w->store, groupOf({picked(1, "stuck.jpg"), picked(2, "fine.jpg")})));
        w->server.on(QStringLiteral("uploadProcess"), [&](const HttpRequest& r) {
            if (r.field("fileName").startsWith(QStringLiteral("stuck")))
                return TestResponse::failure("Not today");
            return TestResponse::talvenor(*w->uploads->registry.answer(r));
        });
        const auto stuckSent = [&] {
            int n = 0;
            for (const HttpRequest& r : w->server.requests(QStringLiteral("uploadProcess")))
                n += r.field("fileName").startsWith(QStringLiteral("stuck")) ? 1 : 0;
            return n;
        };
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeGallery();
        QVERIFY(idle.wait(20000));
        QCOMPARE(stuckSent(), 4);  // its four attempts, once
        std::optional<bool> queued;
        w->driver->resumeGallery([&](bool q) { queued = q; });
        QVERIFY(QTest::qWaitFor([&] { return queued.has_value(); }, 10000));
        QVERIFY(!*queued);
        QCOMPARE(stuckSent(), 4);
        QCOMPARE(storedRows(), 1);
        QCOMPARE(w->uploads->registry.registrations().size(), 1);
    }

    // A registration that may have reached the server (its connection dropped before the
    // answer, or the run ended first) is looked up in the class's gallery before the file is
    // registered again: held there, it is not sent again and its row goes (with the server's
    // record when the page holds it); absent, it is registered once more; a lookup that fails
    // registers nothing, and the file keeps its row for a later attempt. The server merges no
    // repeat, so a second registration would be a second picture.
    void aRegistrationThatMayHaveArrivedIsLookedUpFirst_data()
    {
        QTest::addColumn<bool>("taken");    // the server stored the first registration
        QTest::addColumn<bool>("restart");  // the run ended before its answer (else the answer was lost)
        QTest::addColumn<bool>("listed");   // the lookup's page holds the server's record
        QTest::addColumn<bool>("lookupFails");
        QTest::addColumn<int>("arrivals");  // registrations on the wire
        QTest::addColumn<int>("rows");      // upload rows left
        QTest::newRow("answer lost, held") << true << false << true << false << 1 << 0;
        QTest::newRow("answer lost, held beyond the page") << true << false << false << false << 1 << 0;
        QTest::newRow("answer lost, not held") << false << false << true << false << 2 << 0;
        QTest::newRow("run ended, held") << true << true << true << false << 1 << 0;
        QTest::newRow("answer lost, lookup fails") << true << false << true << true << 1 << 1;
    }
    void aRegistrationThatMayHaveArrivedIsLookedUpFirst()
    {
        QFETCH(bool, taken);
        QFETCH(bool, restart);
        QFETCH(bool, listed);
        QFETCH(bool, lookupFails);
        QFETCH(int, arrivals);
        QFETCH(int, rows);
        w->server.setDeduplicate(false);
        QVERIFY(save(*w->store, groupOf({picked(1, "a.jpg")})));
        int registrations = 0;
        w->server.on(QStringLiteral("uploadAttachment"), [&](const HttpRequest& r) {
            if (++registrations > 1)
                return TestResponse::talvenor(*w->uploads->registry.answer(r));
            const std::optional<QJsonObject> answer = taken ? w->uploads->registry.answer(r) : std::nullopt;
            // The run ends before this answer comes; or the connection drops without one.
            return restart ? TestResponse::talvenor(answer.value_or(QJsonObject())).delayed(1500)
                           : TestResponse::dropConnection();
        });
        w->server.on(QStringLiteral("getGalleryList"), [&](const HttpRequest& r) {
            if (lookupFails)
                return TestResponse::httpError(500);
            QJsonObject list = w->uploads->registry.galleryList(r);
            if (!listed)
                list.insert(QStringLiteral("GalleryList"), QJsonArray());
            return TestResponse::talvenor(list);
        });
        std::unique_ptr<QSignalSpy> registered, found, givenUp, idle;
        const auto watch = [&] {
            registered = std::make_unique<QSignalSpy>(w->driver.get(), &UploadDriver::fileRegistered);
            found = std::make_unique<QSignalSpy>(w->driver.get(), &UploadDriver::fileFoundRegistered);
            givenUp = std::make_unique<QSignalSpy>(w->driver.get(), &UploadDriver::fileGivenUp);
            idle = std::make_unique<QSignalSpy>(w->driver.get(), &UploadDriver::idle);
        };
        watch();
        w->driver->resumeGallery();
        if (restart) {
            // As a kill: the driver goes while the registration waits for its answer.
            QVERIFY(QTest::qWaitFor([&] { return registrations == 1; }, 20000));
            w->driver = std::make_unique<UploadDriver>(w->bus(), w->model, *w->store);
            watch();
            w->driver->resumeGallery();
        }
        QVERIFY(idle->wait(20000));
        QCOMPARE(w->server.arrivals(QStringLiteral("uploadAttachment")), arrivals);
        QCOMPARE(w->uploads->registry.registrations().size(), 1);
        QCOMPARE(storedRows(), rows);
        QVERIFY(w->server.arrivals(QStringLiteral("getGalleryList")) > 0);
        if (lookupFails) {
            QCOMPARE(givenUp->size(), 1);
        } else if (taken && !listed) {
            QCOMPARE(found->size(), 1);
        } else {
            QCOMPARE(registered->size(), 1);
            QCOMPARE(registered->first().at(1).value<Attachment>().id, w->uploads->registry.registrations().begin()->mediaId);
        }
        // The answer the ended run never heard comes to no one.
        QVERIFY(QTest::qWaitFor([] { return Command::liveCount() == 0; }, 10000));
        QCOMPARE(storedRows(), rows);
    }

    // Only the signed-in teacher's groups are resumed; another teacher's stay stored.
    void anotherTeachersGroupsStay()
    {
        UploadGroup mine = groupOf({picked(1, "mine.jpg")}, 100);
        mine.teacherId = 501;
        UploadGroup theirs = groupOf({picked(2, "theirs.jpg")}, 200);
        theirs.teacherId = 502;
        QVERIFY(save(*w->store, mine));
        QVERIFY(save(*w->store, theirs));
        w->driver->setTeacher(501);
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeGallery();
        QVERIFY(idle.wait(20000));
        QStringList titles;
        for (const auto& r : w->uploads->registry.registrations())
            titles << r.fileTitle;
        QCOMPARE(titles, QStringList{"mine.jpg"});
        QCOMPARE(storedRows(), 1);
    }

    // The uploading process killed with SIGKILL at random moments and started again: in the
    // end every picked file is registered exactly once and no row is left. LINTRA_KILL_RUNS
    // sets the number of runs (a few dozen by default); LINTRA_KILL_SEED repeats one.
    void killedAndRestarted()
    {
        const int runs = qEnvironmentVariableIsSet("LINTRA_KILL_RUNS") ? qEnvironmentVariableIntValue("LINTRA_KILL_RUNS") : 24;
        const quint32 seed = qEnvironmentVariableIsSet("LINTRA_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("LINTRA_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("kill seed %u, %d runs", seed, runs);
        QRandomGenerator random(seed);
        const QString child = QStringLiteral(LINTRA_BUILD_DIR "/tests/bin/upload_resume_child");
        QVERIFY(QFile::exists(child));

        // A server that merges no repeat: a file registered twice is held twice and fails the run.
        w->server.setDeduplicate(false);
        int registrationRequests = 0;
        int kills = 0;
        int saves = 0;
        for (int run = 0; run < runs; ++run) {
            w->uploads = std::make_unique<TestUploads>(w->server);
            w->uploads->serveGalleryList();
            w->server.clearRequests();
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM uploads"));
            runSql(DBConnection::conn(), QStringLiteral("DELETE FROM upload_group"));
            const int files = 1 + int(random.bounded(4));
            QList<Attachment> items;
            for (int i = 0; i < files; ++i)
                items << picked(i + 1, QStringLiteral("IMG %1.jpg").arg(i), QByteArray(1000 + i * 7, char('a' + i)));
            QVERIFY(save(*w->store, groupOf(items, 1772414100000 + run)));

            int starts = 0;
            int exitCode = -1;
            while (exitCode != 0) {
                QVERIFY2(++starts <= 40, qPrintable(QStringLiteral("run %1 did not finish (seed %2)").arg(run).arg(seed)));
                QProcess process;
                process.setProgram(child);
                process.setArguments(
                    {QCoreApplication::applicationName(), QCoreApplication::organizationName(), Paths::applicationFolder()});
                process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                // Killed when the server has seen a random number of requests (right then, or
                // a moment later), unless this start is left to finish.
                const bool kill = starts < 8 && random.bounded(5) != 0;
                const int killAt = 1 + int(random.bounded(2 * files + 1));
                const int delayMs = int(random.bounded(3)) * int(random.bounded(15));
                int seen = 0;
                QMetaObject::Connection c = connect(&w->server, &TestServer::requestReceived, &process, [&](const HttpRequest&) {
                    if (!kill || ++seen != killAt)
                        return;
                    const auto pid = process.processId();
                    QTimer::singleShot(delayMs, &process, [pid] { ::kill(pid_t(pid), SIGKILL); });
                });
                process.start();
                QVERIFY(process.waitForStarted(10000));
                QVERIFY(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
                disconnect(c);
                exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
                kills += exitCode == -1 ? 1 : 0;
                QVERIFY2(exitCode == 0 || exitCode == -1, qPrintable(QStringLiteral("child ended with %1").arg(exitCode)));
            }
            QStringList seenUploads;
            for (auto it = w->uploads->registry.uploads().cbegin(); it != w->uploads->registry.uploads().cend(); ++it)
                seenUploads << it.key();
            QVERIFY2(storedRows() == 0, qPrintable(QStringLiteral("run %1 (seed %2): %3 rows left after %4 starts; uploads %5")
                                                       .arg(run)
                                                       .arg(seed)
                                                       .arg(storedRows())
                                                       .arg(starts)
                                                       .arg(seenUploads.join(", "))));
            const auto& regs = w->uploads->registry.registrations();
            QStringList titles;
            for (const auto& r : regs)
                titles << r.fileTitle;
            titles.sort();
            QStringList expected;
            for (const Attachment& a : items)
                expected << a.title;
            QVERIFY2(titles == expected,
                     qPrintable(QStringLiteral("run %1 (seed %2): %3").arg(run).arg(seed).arg(titles.join(", "))));
            // Counted as they arrived: a registration that reached the server was never sent again.
            const int arrived = w->server.arrivals(QStringLiteral("uploadAttachment"));
            QVERIFY2(arrived == files, qPrintable(QStringLiteral("run %1 (seed %2): %3 registrations arrived for %4 files")
                                                      .arg(run)
                                                      .arg(seed)
                                                      .arg(arrived)
                                                      .arg(files)));
            registrationRequests += arrived;
            saves += files;
        }
        qInfo("%d kills; %d pictures saved, %d registration requests on the wire, each picture stored once", kills, saves,
              registrationRequests);
    }
};

LINTRA_TEST_MAIN(TestGalleryResumption)
#include "TestGalleryResumption.moc"
