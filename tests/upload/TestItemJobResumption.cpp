#include "core/config/MyConstants.h"
#include "core/database/DbTestSupport.h"
#include "core/util/Paths.h"
#include "core/files/FileManager.h"
#include "support/SuiteMain.h"
#include "upload/ThrottledProxy.h"
#include "upload/UploadTestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>

#include <csignal>

using namespace uploadtest;

namespace {
// A save as the server's list gives it back (the fields the app reads to find it); its author
// the signed-in teacher, as the server knows her by her sign-in.
QJsonObject listEntry(const QString& kind, const HttpRequest& r, int id)
{
    constexpr int teacher = 501;
    if (kind == QLatin1String("news"))
        return {{"newsId", 9000 + id},
                {"title", r.field(QStringLiteral("subject"))},
                {"content", r.field(QStringLiteral("content"))},
                {"userId", teacher},
                {"approve", 1}};
    if (kind == QLatin1String("dailylog")) {
        QJsonArray tagged;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.field(QStringLiteral("tagged")).toUtf8()).array())
            tagged.append(QJsonObject{{"id", v.toInt()}, {"name", "T"}, {"role", 1}});
        return {{"DailyLogId", 8000 + id},
                {"Content", r.field(QStringLiteral("content"))},
                {"Type", r.field(QStringLiteral("type")).toInt()},
                {"TeacherId", teacher},
                {"PostedDateTime", r.field(QStringLiteral("datetime"))},
                {"Tagged", tagged},
                {"Classes", QJsonArray{QJsonObject{{"id", 12}, {"name", "K1 Sun"}}}}};
    }
    if (kind == QLatin1String("routinecare"))
        return {{"id", 6000 + id},
                {"childId", 7},
                {"userId", teacher},
                {"type", r.field(QStringLiteral("type"))},
                {"time", r.field(QStringLiteral("time"))},
                {"remarks", r.field(QStringLiteral("remarks"))}};
    if (kind == QLatin1String("infantcare")) {
        const QJsonObject data = QJsonDocument::fromJson(r.field(QStringLiteral("data")).toUtf8()).object();
        return {{"id", 6000 + id},
                {"childId", 7},
                {"userId", teacher},
                {"category", data.value("category")},
                {"time", data.value("time")},
                {"remarks", data.value("remarks")}};
    }
    return {{"CommId", 700 + id},
            {"ChildId", 7},
            {"CommTheme", r.field(QStringLiteral("subject"))},
            {"LastSenderId", teacher},
            {"LastMessage", r.field(QStringLiteral("message"))}};
}

int storedJobs()
{
    return runSql(DBConnection::conn(), QStringLiteral("SELECT COUNT(*) AS n FROM upload_job")).result.first().value("n").toInt();
}

// What one start of the child printed.
struct Start {
    int exitCode = -1;  // -1: killed
    bool reported = false;
    int queued = 0;
    int offered = 0;
    int asked = 0;      // the questions the child was asked
    QStringList other;  // questions about files, notices
};
}  // namespace

// A sent news item, a message, a published daily log and a routine and an infant-care record,
// each with one large file (a care record's photo), whose uploading process is killed
// with SIGKILL over and over: during the upload (the client's bytes throttled on loopback), when the server has taken the save but not yet
// answered, and just after it answered. After each start the job must have been taken up or
// offered, unless the server already has the item; in the end the server has each item once.
// (The case is a 100 MB file; here 2 MiB let through at 4 MiB/s on loopback takes
// half a second to upload, long enough to be cut at any point, and keeps the test quick.)
// A start looks the item of a save that may have gone out up in the server's list (the test
// server lists what it took) and is never asked about it, except when the test refuses that
// list (one start in four): then the test answers Yes only while the server does not have the
// item. Every save is counted as it arrives, before anything else looks at it, and the test
// fails at once when one arrives twice. LINTRA_ITEM_KILLS sets the kills per kind (30 by
// default), LINTRA_KILL_SEED repeats one run.
class TestItemJobResumption : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

    // The saves the server took of each subject, counted as they arrive.
    QHash<QString, int> posts_;
    // What the server lists, in the form of its list replies: one entry per save taken.
    QList<QJsonObject> listed_;
    int nextThread_ = 700;

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        // As a server that promises no merging of repeats: a save sent twice is held twice.
        w->server.setDeduplicate(false);
        runSql(DBConnection::conn(), QStringLiteral("DELETE FROM upload_job"));
        posts_.clear();
        listed_.clear();
    }
    void cleanup() { w.reset(); }

    void killedAndRestarted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sent news item") << QStringLiteral("news");
        QTest::newRow("message") << QStringLiteral("message");
        QTest::newRow("published daily log") << QStringLiteral("dailylog");
        QTest::newRow("routine-care record") << QStringLiteral("routinecare");
        QTest::newRow("infant-care record") << QStringLiteral("infantcare");
    }
    void killedAndRestarted()
    {
        QFETCH(QString, kind);
        const int wanted =
            qEnvironmentVariableIsSet("LINTRA_ITEM_KILLS") ? qEnvironmentVariableIntValue("LINTRA_ITEM_KILLS") : 30;
        const quint32 seed = qEnvironmentVariableIsSet("LINTRA_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("LINTRA_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("kill seed %u, %d kills", seed, wanted);
        QRandomGenerator random(seed);
        const QString child = QStringLiteral(LINTRA_BUILD_DIR "/tests/bin/item_job_child");
        QVERIFY(QFile::exists(child));

        constexpr qint64 fileBytes = 2 * 1024 * 1024;
        ThrottledProxy proxy(w->server.port(), 4 * 1024 * 1024);
        QVERIFY(proxy.start());
        const QString appFolder = classtest::sandbox().makeApplicationFolder(proxy.baseUrl());

        // The kill of this start at the save: 0 none, 1 before the answer, 2 just after it.
        int killAtSave = 0;
        int photoless = 0;
        qint64 childPid = 0;
        const auto killChild = [&childPid] {
            if (childPid > 0)
                ::kill(pid_t(childPid), SIGKILL);
        };
        const bool dailyLog = kind == QLatin1String("dailylog");
        const bool routineCare = kind == QLatin1String("routinecare");
        const bool infantCare = kind == QLatin1String("infantcare");
        const QString saveAction = kind == QLatin1String("news") ? QStringLiteral("saveNews")
                                   : dailyLog                    ? QStringLiteral("saveDailyLog")
                                   : routineCare                 ? QStringLiteral("addRoutine")
                                   : infantCare                  ? QStringLiteral("addinfantcare")
                                                                 : QStringLiteral("sendMessage");
        w->server.on(saveAction, [&](const HttpRequest& r) {
            QString subject = r.field(dailyLog      ? QStringLiteral("content")
                                      : routineCare ? QStringLiteral("remarks")
                                                    : QStringLiteral("subject"));
            int imageId = r.field(QStringLiteral("imageId")).toInt();
            if (infantCare) {
                const QJsonObject data = QJsonDocument::fromJson(r.field(QStringLiteral("data")).toUtf8()).object();
                subject = data.value(QStringLiteral("remarks")).toString();
                imageId = data.value(QStringLiteral("imageId")).toInt();
            }
            // A care record is saved with its photo as the server registered it.
            if ((routineCare || infantCare) && imageId <= 0)
                ++photoless;
            ++posts_[subject];
            listed_.append(listEntry(kind, r, int(listed_.size()) + 1));
            if (killAtSave == 1)
                killChild();
            else if (killAtSave == 2)
                QTimer::singleShot(int(random.bounded(4)), this, killChild);
            if (kind == QLatin1String("news"))
                return TestResponse::ok({{"classNewsId", 9000 + int(posts_.size())}});
            if (dailyLog)
                return TestResponse::ok({{"DailyLogId", 8000 + int(posts_.size())}, {"UpdatedId", 0}});
            // The saved record names the registered photo: the save went out after its upload.
            const QJsonObject record{
                {"id", 6000 + int(posts_.size())}, {"childId", 7}, {"remarks", subject}, {"imageId", imageId}};
            if (routineCare)
                return TestResponse::ok({{"routineCareInfo", QJsonArray{record}}});
            if (infantCare)
                return TestResponse::ok({{"infantCareInfo", record}});
            const QJsonObject thread{
                {"CommId", ++nextThread_}, {"ChildId", 7}, {"CommTheme", subject}, {"Content", QJsonArray()}};
            return TestResponse::ok({{"conversationList", QJsonArray{thread}}});
        });

        // The server's list of the kind: what it took, or a refusal in a start that tests the
        // question asked when the look-up fails.
        bool refuseList = false;
        int lookups = 0;
        const QString listAction = kind == QLatin1String("news") ? QStringLiteral("searchClassNewsList")
                                   : dailyLog                    ? QStringLiteral("getDailyLogLists")
                                   : routineCare                 ? QStringLiteral("getRoutineCare")
                                   : infantCare                  ? QStringLiteral("getinfantcare")
                                                                 : QStringLiteral("searchCommunicationList");
        const QString listKey = kind == QLatin1String("news") ? QStringLiteral("classNewsList")
                                : dailyLog                    ? QStringLiteral("lists")
                                : routineCare                 ? QStringLiteral("routineCareList")
                                : infantCare                  ? QStringLiteral("infantCareList")
                                                              : QStringLiteral("communicationList");
        w->server.on(listAction, [&](const HttpRequest&) {
            ++lookups;
            if (refuseList)
                return TestResponse::failure(QStringLiteral("not now"));
            QJsonArray list;
            for (const QJsonObject& o : listed_)
                list.append(o);
            return TestResponse::ok({{listKey, list}});
        });

        int kills = 0;
        int killsAt[3] = {0, 0, 0};  // in the upload, at the save before its answer, after it
        int offers = 0;
        int asked = 0;  // questions asked because a look-up was refused
        int rounds = 0;
        for (int round = 0; kills < wanted; ++round) {
            ++rounds;
            QVERIFY2(round < 40, "too few kills landed");
            const QString subject = QStringLiteral("%1 %2").arg(kind).arg(round);
            // In the product's temporary folder, like a turned picture: the start-up clean-up
            // must leave it while the job needs it.
            const QString folder = FileManager::folder({MyConstants::HIDDEN_TMP_FOLDER}) + QStringLiteral("/pick-%1").arg(round);
            QVERIFY(QDir().mkpath(folder));
            const std::optional<QString> slot = folder + QStringLiteral("/IMG_%1.jpg").arg(round);
            {
                QFile f(*slot);
                QVERIFY(f.open(QIODevice::WriteOnly));
                QVERIFY(f.write(QByteArray(fileBytes, char('a' + round % 26))) == fileBytes);
            }
            const int toKill = 1 + int(random.bounded(5));
            for (int start = 0;; ++start) {
                QVERIFY2(start <= 12, qPrintable(QStringLiteral("%1 did not finish (seed %2)").arg(subject).arg(seed)));
                const bool kill = start < toKill;
                // Most kills land in the upload, the others at the save; the first start of
                // the second and third rounds is killed at the save, before and after the
                // answer, so that every run sees both.
                int where = kill ? int(random.bounded(5)) : -1;
                if (start == 0 && (round == 1 || round == 2))
                    where = round + 2;
                killAtSave = where == 3 ? 1 : where == 4 ? 2 : 0;
                const qint64 killAfterBytes = where >= 0 && where < 3 ? qint64(random.bounded(quint32(fileBytes))) : -1;
                const bool answerYes = posts_.value(subject) == 0;
                refuseList = start > 0 && random.bounded(4) == 0;

                QProcess process;
                process.setProgram(child);
                process.setArguments({QCoreApplication::applicationName(), QCoreApplication::organizationName(), appFolder, kind,
                                      subject, *slot, start == 0 ? QStringLiteral("create") : QStringLiteral("resume"),
                                      answerYes ? QStringLiteral("yes") : QStringLiteral("no")});
                process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                const qint64 base = proxy.forwarded();
                proxy.onMoved = [&](qint64 total) {
                    if (killAfterBytes >= 0 && total - base > killAfterBytes)
                        killChild();
                };
                process.start();
                QVERIFY(process.waitForStarted(10000));
                childPid = process.processId();
                QVERIFY(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
                childPid = 0;
                proxy.onMoved = {};
                Start seen;
                seen.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
                for (const QString& line :
                     QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                    if (line.startsWith(QStringLiteral("stored "))) {
                        seen.reported = true;
                        seen.queued = line.section(QLatin1Char(' '), 1, 1).toInt();
                        seen.offered = line.section(QLatin1Char(' '), 2, 2).toInt();
                    } else if (line == QLatin1String("offered")) {
                        ++seen.asked;
                    } else {
                        seen.other << line;
                    }
                }
                const QString where_ = QStringLiteral("%1, start %2 (seed %3)").arg(subject).arg(start).arg(seed);
                QVERIFY2(seen.exitCode == 0 || seen.exitCode == -1,
                         qPrintable(where_ + QStringLiteral(": ended with %1").arg(seen.exitCode)));
                QVERIFY2(seen.other.isEmpty(), qPrintable(where_ + QStringLiteral(": ") + seen.other.join(QStringLiteral("; "))));
                QVERIFY2(posts_.value(subject) <= 1,
                         qPrintable(where_ + QStringLiteral(": posted %1 times").arg(posts_.value(subject))));
                // Until the server has registered it, the job needs its file.
                bool registered = false;
                for (const auto& r : w->uploads->registry.registrations())
                    registered = registered || r.fileTitle == QFileInfo(*slot).fileName();
                if (seen.exitCode == -1 && !registered)
                    QVERIFY2(QFileInfo::exists(*slot), qPrintable(where_ + QStringLiteral(": the job's file was removed")));
                if (seen.exitCode == -1) {
                    ++kills;
                    ++killsAt[std::max(0, where - 2)];
                }
                offers += seen.offered;
                asked += seen.asked;
                // The teacher is asked only when the look-up failed.
                if (!refuseList)
                    QVERIFY2(seen.asked == 0, qPrintable(where_ + QStringLiteral(": asked although the look-up answered")));
                if (start > 0 && seen.reported) {
                    // Taken up or offered, unless the server has it already; never both.
                    QVERIFY2(seen.queued + seen.offered <= 1, qPrintable(where_));
                    if (posts_.value(subject) == 0 && seen.reported)
                        QVERIFY2(seen.queued + seen.offered == 1, qPrintable(where_ + QStringLiteral(": the item was lost")));
                }
                if (seen.exitCode == 0)
                    break;
            }
            QVERIFY2(
                posts_.value(subject) == 1,
                qPrintable(QStringLiteral("%1 (seed %2): posted %3 times").arg(subject).arg(seed).arg(posts_.value(subject))));
            QCOMPARE(storedJobs(), 0);
        }
        int requests = 0;
        int stored = 0;
        int lost = 0;
        int doubled = 0;
        for (int n : std::as_const(posts_)) {
            requests += n;
            stored += n > 0 ? 1 : 0;
            doubled += n > 1 ? 1 : 0;
        }
        lost = rounds - stored;
        // The server's own count of arrivals agrees with the harness's.
        QCOMPARE(w->server.arrivals(saveAction), requests);
        const int registrations = w->server.arrivals(QStringLiteral("uploadAttachment"));
        qInfo(
            "%s: %d kills (%d in the upload, %d at the save before its answer, %d after it), %d saves made, "
            "%d save requests on the wire, %d items stored, %d lost, %d doubled; %d file registrations on the wire; "
            "%d stored jobs checked, %d look-ups, %d questions",
            qPrintable(kind), kills, killsAt[0], killsAt[1], killsAt[2], rounds, requests, stored, lost, doubled, registrations,
            offers, lookups, asked);
        QVERIFY(killsAt[1] > 0 && killsAt[2] > 0);
        QCOMPARE(photoless, 0);
        QCOMPARE(lost, 0);
        QCOMPARE(doubled, 0);
        QCOMPARE(requests, rounds);
        // A save the server took but never answered was checked at the next start.
        QVERIFY(offers > 0);
        QVERIFY(lookups > 0);
    }
};

LINTRA_TEST_MAIN(TestItemJobResumption)
#include "TestItemJobResumption.moc"
