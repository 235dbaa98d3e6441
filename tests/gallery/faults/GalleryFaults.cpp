// Fault injection of the gallery uploads: a driver starts the app's gallery upload core (the
// gallery model, the upload store, the queue driver, the registration command and the upload
// flow; no screens) as a child process against the test server. The core picks the
// teacher's pictures a few at a time, in two categories, and drops the ones the server keeps
// refusing (the teacher declining them); the driver kills it with SIGKILL at random moments
// (sending, registering, with the server dropping its connections, between picks), many
// times, after one run that ends between storing a pick and noting it; then it starts it
// until nothing is left. The server stores some uploads and registrations and then drops the
// connection before it answers, and drops some of the gallery list reads with which the core
// looks up a file whose registration may have arrived. The server merges no repeat: every
// registration request it takes is a gallery item of its own, counted as it arrives. At the
// end the server holds each picture exactly once (a registration that arrived twice or never
// fails the run), byte for byte, no declined picture was registered, no upload row is left
// and the cache passes PRAGMA integrity_check.
//
//     gallery_faults [--kills N] [--seed S]       the driver (ctest runs it)
//     gallery_faults --core [--finish]            the core, started by the driver
//     gallery_faults --core --unnoted             ends as if killed between a pick's store and its note
//     gallery_faults --core --settle              picks nothing, runs the stored groups to their end

#include "attachments/CommMediaEvent.h"
#include "attachments/FindUpload.h"
#include "attachments/UploadAttachment.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/net/InternetConnManager.h"
#include "core/net/NetworkAccess.h"
#include "core/util/Paths.h"
#include "framework/AppContext.h"
#include "gallery/GalleryModel.h"
#include "gallery/GalleryUploads.h"
#include "http/UploadRegistry.h"
#include "support/FaultRuns.h"
#include "support/Sandbox.h"
#include "support/LoopbackServer.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"
#include "support/fakes/FakeUrlMonitor.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessModel.h"
#include "upload/UploadDriver.h"
#include "upload/UploadStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int PICTURES = 20;
constexpr int DECLINED = 2;
constexpr int TEACHER = 501;

using faultruns::runUntil;
using faultruns::say;

QString pictureName(int i) { return QStringLiteral("IMG_%1.jpg").arg(i, 2, 10, QLatin1Char('0')); }
QString declinedName(int i) { return QStringLiteral("DECLINED_%1.jpg").arg(i); }
bool isDeclined(const QString& name) { return name.startsWith(QLatin1String("DECLINED")); }

// ---- the core (child process)

int runCore(bool finish)
{
    const QStringList args = QCoreApplication::arguments();
    const bool unnoted = args.contains(QStringLiteral("--unnoted"));
    const bool settle = args.contains(QStringLiteral("--settle"));
    Paths::setApplicationFolder(qEnvironmentVariable("LINTRA_FAULTS_APP"));
    if (!AppConfig::loadNow())
        return 3;
    FakeUrlMonitor monitor(true);
    InternetConnManager::setUrlMonitor(&monitor);
    BackgroundProcess::setRetryPauseMs(0);
    bool open = false;
    QObject ctx;
    DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx,
                                                          [&](const DatabaseEvent&) { open = true; });
    DBConnection::connect();
    if (!runUntil([&] { return open; }, 20000))
        return 4;

    AppContext context;
    FakeBusyIndicatorPresenter presenter;
    Injector& in = context.injector();
    in.instance<BusyIndicatorPresenter>(&presenter);
    in.singleton<TeacherModel>();
    in.get<TeacherModel>().init(QJsonObject{{"id", QString::number(TEACHER)}, {"name", "Grace"}}, {}, {});
    context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
    context.commands().map<CommMediaEvent, FindUpload>(CommMediaEvent::FIND_UPLOAD);
    BackgroundProcessModel queues;
    UploadStore store;
    UploadDriver driver(context.bus(), queues, store);
    driver.setTeacher(TEACHER);
    GalleryModel model(in);
    GalleryUploads uploads(context.bus(), queues, store, driver, model);

    // The teacher's pictures and what was picked of them already: noted once stored, and
    // whatever a stored row names (a run killed between the store and the note).
    const QDir pictures(qEnvironmentVariable("LINTRA_FAULTS_PICTURES"));
    QFile notes(qEnvironmentVariable("LINTRA_FAULTS_PICKED"));
    if (!notes.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return 8;
    QSet<QString> picked;
    notes.seek(0);
    for (const QByteArray& line : notes.readAll().split('\n'))
        if (!line.isEmpty())
            picked.insert(QString::fromUtf8(line));
    QStringList all;
    for (int i = 1; i <= PICTURES; ++i)
        all << pictures.filePath(pictureName(i));
    for (int i = 1; i <= DECLINED; ++i)
        all << pictures.filePath(declinedName(i));

    // The teacher drops what the server keeps refusing, once its job gave up on it.
    QObject::connect(&driver, &UploadDriver::fileGivenUp, &ctx, [&](int id) {
        for (const Media& m : model.galleryList)
            if (m.id == id && isDeclined(QFileInfo(m.file).fileName()))
                uploads.drop(id);
    });
    // Stored items of earlier runs show in the list as the gallery shows a resumed job. The
    // teacher saw them picked: a run killed between the store and the note leaves them
    // unnoted, and once this run registered them no row would remind a later run of them.
    bool read = false;
    store.getTeacherGroups(TEACHER, [&](std::optional<QList<UploadGroup>> groups) {
        QByteArray unnoted;
        for (const UploadGroup& g : groups.value_or(QList<UploadGroup>()))
            for (const Attachment& a : g.items) {
                Media m;
                m.id = a.id;
                m.file = a.file;
                m.url = a.url;
                model.galleryList.append(m);
                const QString name = QFileInfo(a.file).fileName();
                if (!picked.contains(name))
                    unnoted += name.toUtf8() + '\n';
                picked.insert(name);
            }
        notes.write(unnoted);
        read = true;
    });
    if (!runUntil([&] { return read; }, 20000))
        return 9;
    bool resumeChecked = false;
    driver.resumeGallery([&](bool) { resumeChecked = true; });

    QRandomGenerator random{quint32(QCoreApplication::applicationPid())};
    bool picking = false;
    const auto pickSome = [&](int most) {
        QStringList next;
        for (const QString& path : all)
            if (!picked.contains(QFileInfo(path).fileName()) && next.size() < most)
                next << path;
        if (next.isEmpty() || picking)
            return;
        picking = true;
        const int category = 1 + int(random.bounded(2));
        const GalleryUploads::Target target{12, category, QDateTime(QDate::currentDate(), QTime(9, 0)), QStringLiteral("D1"),
                                            TEACHER};
        uploads.addFiles(next, target, [&, next](const GalleryUploads::Picked& p) {
            picking = false;
            if (!p.queued)
                return;
            if (unnoted)
                std::_Exit(0);  // stored, not noted: as a kill at this moment
            QByteArray lines;
            for (const QString& path : next) {
                picked.insert(QFileInfo(path).fileName());
                lines += QFileInfo(path).fileName().toUtf8() + '\n';
            }
            notes.write(lines);
        });
    };

    if (finish || settle) {
        // Every picture picked, every job run to its end; a declined one dropped. Whatever is
        // still stored waits for the next start (each group goes once a run).
        for (int round = 0; finish && round < 20; ++round) {
            pickSome(PICTURES + DECLINED);
            if (!runUntil([&] { return !picking; }, 20000))
                return 5;
            const bool allPicked =
                std::all_of(all.cbegin(), all.cend(), [&](const QString& p) { return picked.contains(QFileInfo(p).fileName()); });
            if (allPicked)
                break;
        }
        const auto settled = [&] {
            return resumeChecked && !picking && !queues.busy(MyConstants::MOD_GALLERY) &&
                   !queues.current(MyConstants::MOD_GALLERY);
        };
        if (!runUntil(settled, 60000))
            return 6;
        // The drops' deletes have run once a read after them answers.
        std::optional<int> left;
        store.getUploadGroups([&](std::optional<QList<UploadGroup>> g) {
            int n = 0;
            for (const UploadGroup& group : g.value_or(QList<UploadGroup>()))
                n += int(group.items.size());
            left = g ? n : -1;
        });
        if (!runUntil([&] { return left.has_value(); }, 20000))
            return 7;
        driver.disconnect();
        NetworkAccess::release();
        DBConnection::conn().close();
        InternetConnManager::setUrlMonitor(nullptr);
        return *left == 0 ? 0 : 10;
    }

    // Picks until killed.
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { pickSome(1 + int(random.bounded(3))); });
    ticks.start(40);
    return QCoreApplication::exec();
}

// ---- the driver

struct ServerBook {
    QHash<QString, QByteArray> bytes;  // uploaded server name -> the file as it arrived
    int uploads = 0;
    int registrations = 0;
    int refusals = 0;
    int drops = 0;  // stored, then the connection dropped
    int registrationRefusals = 0;
    int registrationDrops = 0;  // registered, the answer lost
    int lookups = 0;
    int lookupDrops = 0;
};

void serve(TestServer& server, UploadRegistry& registry, ServerBook& book, QRandomGenerator& random, const bool& calm)
{
    server.on(QStringLiteral("uploadProcess"), [&](const HttpRequest& r) {
        ++book.uploads;
        if (r.field(QStringLiteral("fileName")).startsWith(QLatin1String("DECLINED")))
            return TestResponse::failure(QStringLiteral("Not this one"));
        // Until an answer was lost, the first upload of the faulty runs loses its own: a run
        // whose random rolls lose none would leave that window untried.
        const quint32 roll = calm ? 99 : book.drops == 0 ? 14 : random.bounded(100);
        if (roll < 8) {
            ++book.refusals;
            return TestResponse::failure(QStringLiteral("Busy"));
        }
        if (roll < 14)
            return TestResponse::dropConnection();  // offline: nothing arrived
        const QJsonObject answer = registry.answer(r).value_or(QJsonObject{{"result", -1}});
        if (const HttpPart* part = r.part(QStringLiteral("file")); part && answer.value("result").toInt() == 1)
            book.bytes.insert(r.field(QStringLiteral("fileName")), part->data);
        if (roll < 22) {
            ++book.drops;
            return TestResponse::dropConnection();
        }
        TestResponse reply = TestResponse::talvenor(answer);
        if (roll < 50)
            reply.delayed(int(random.bounded(20, 150)));
        return reply;
    });
    server.on(QStringLiteral("uploadAttachment"), [&](const HttpRequest& r) {
        ++book.registrations;
        const quint32 roll = calm ? 99 : random.bounded(100);
        if (roll < 8) {
            ++book.refusals;
            ++book.registrationRefusals;
            return TestResponse::failure(QStringLiteral("Later"));
        }
        const QJsonObject answer = registry.answer(r).value_or(QJsonObject{{"result", -1}});
        if (roll < 18) {
            ++book.drops;
            ++book.registrationDrops;
            return TestResponse::dropConnection();  // registered, the answer lost
        }
        TestResponse reply = TestResponse::talvenor(answer);
        if (roll < 50)
            reply.delayed(int(random.bounded(20, 150)));
        return reply;
    });
    // The core's lookup of a file whose registration may have arrived.
    server.on(QStringLiteral("getGalleryList"), [&](const HttpRequest& r) {
        ++book.lookups;
        if (!calm && random.bounded(100) < 15) {
            ++book.lookupDrops;
            return TestResponse::dropConnection();
        }
        return TestResponse::talvenor(registry.galleryList(r));
    });
}

int runDriver(int kills, quint32 seed)
{
    QRandomGenerator random(seed);
    say(QStringLiteral("gallery faults: %1 kills, seed %2").arg(kills).arg(seed));
    Sandbox box;
    TestServer server;
    if (!server.start())
        return 10;
    const QString app = box.makeApplicationFolder(server.baseUrl());
    UploadRegistry registry(server.baseUrl() + QStringLiteral("media/D1/"));
    // A server that merges no repeat: a picture registered twice is held twice.
    server.setDeduplicate(false);
    registry.setDeduplicate(server.deduplicates());
    ServerBook book;
    bool calm = false;
    serve(server, registry, book, random, calm);

    // The teacher's pictures, each of its own bytes.
    const QString folder = box.path(QStringLiteral("camera"));
    QDir().mkpath(folder);
    QHash<QString, QByteArray> originals;
    const auto write = [&](const QString& name) {
        QByteArray bytes(4096 + int(random.bounded(60000)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
        originals.insert(name, bytes);
        return true;
    };
    for (int i = 1; i <= PICTURES; ++i)
        if (!write(pictureName(i)))
            return 14;
    for (int i = 1; i <= DECLINED; ++i)
        if (!write(declinedName(i)))
            return 14;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LINTRA_FAULTS_APP"), app);
    env.insert(QStringLiteral("LINTRA_FAULTS_PICTURES"), folder);
    env.insert(QStringLiteral("LINTRA_FAULTS_PICKED"), box.path(QStringLiteral("picked.txt")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString self = QCoreApplication::applicationFilePath();
    // A core run to its end: its exit code (-1 when it crashed), none when it did not end.
    const auto runToEnd = [&](const QStringList& args) -> std::optional<int> {
        QProcess core;
        core.setProcessEnvironment(env);
        core.setStandardOutputFile(QProcess::nullDevice());
        core.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        core.start(self, args);
        if (!core.waitForStarted(10000) || !runUntil([&] { return core.state() == QProcess::NotRunning; }, 120000)) {
            core.kill();
            core.waitForFinished(5000);
            return std::nullopt;
        }
        return core.exitStatus() == QProcess::NormalExit ? core.exitCode() : -1;
    };

    // First, every time, a kill that a random moment seldom hits: a run ends between storing
    // its first pick and noting it, and the next one registers that pick without having
    // picked it. No later run may pick those pictures again.
    calm = true;
    if (runToEnd({QStringLiteral("--core"), QStringLiteral("--unnoted")}) != 0 ||
        runToEnd({QStringLiteral("--core"), QStringLiteral("--settle")}) != 0 || registry.registrations().isEmpty()) {
        say(QStringLiteral("the unnoted pick was not stored and registered"));
        return 15;
    }
    calm = false;

    int killed = 0;
    int starts = 0;
    for (int i = 0; killed < kills && i < kills * 3; ++i) {
        QProcess core;
        core.setProcessEnvironment(env);
        core.setStandardOutputFile(QProcess::nullDevice());
        core.setStandardErrorFile(QProcess::nullDevice());
        core.start(self, {QStringLiteral("--core")});
        ++starts;
        if (!core.waitForStarted(10000))
            return 11;
        const int at = int(random.bounded(30, 700));
        runUntil([&] { return core.state() == QProcess::NotRunning; }, at);
        if (core.state() != QProcess::NotRunning) {
            core.kill();  // SIGKILL
            ++killed;
        }
        core.waitForFinished(10000);
    }

    // The last runs: the server without faults, started until nothing is left.
    calm = true;
    int finishRuns = 0;
    int code = -1;
    while (code != 0 && finishRuns < 10) {
        ++finishRuns;
        const std::optional<int> ended = runToEnd({QStringLiteral("--core"), QStringLiteral("--finish")});
        if (!ended) {
            say(QStringLiteral("a last run did not end"));
            return 12;
        }
        code = *ended;
        if (code != 0 && code != 10) {
            say(QStringLiteral("a last run failed with %1").arg(code));
            return 13;
        }
    }

    int failures = 0;
    const auto check = [&failures](bool ok, const QString& what) {
        if (!ok) {
            ++failures;
            say(QStringLiteral("FAIL: ") + what);
        }
    };
    check(code == 0, QStringLiteral("the last runs left uploads stored after %1 run(s)").arg(finishRuns));
    check(killed >= kills, QStringLiteral("%1 of %2 runs killed").arg(killed).arg(kills));

    // Each picture registered once, its upload byte for byte the picture; no declined one.
    QHash<QString, int> registered;
    QHash<QString, QStringList> names;
    for (const UploadRegistry::Registration& r : registry.registrations()) {
        ++registered[r.fileTitle];
        names[r.fileTitle] << r.fileName;
    }
    for (int i = 1; i <= PICTURES; ++i) {
        const QString name = pictureName(i);
        check(registered.value(name) == 1, QStringLiteral("%1 registered %2 time(s) (%3)")
                                               .arg(name)
                                               .arg(registered.value(name))
                                               .arg(names.value(name).join(QStringLiteral(", "))));
    }
    for (int i = 1; i <= DECLINED; ++i)
        check(!registered.contains(declinedName(i)), declinedName(i) + QStringLiteral(" was published"));
    check(registered.size() == PICTURES, QStringLiteral("%1 files registered").arg(registered.size()));
    for (const UploadRegistry::Registration& r : registry.registrations()) {
        const auto it = book.bytes.constFind(r.fileName);
        check(it != book.bytes.constEnd() && *it == originals.value(r.fileTitle),
              QStringLiteral("the server's %1 is byte for byte %2").arg(r.fileName, r.fileTitle));
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("faults"));
    Paths::setApplicationFolder(app);
    db.setDatabaseName(DBConnection::filePath());
    check(db.open(), QStringLiteral("the cache opens"));
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA integrity_check"));
        check(q.next() && q.value(0).toString() == QLatin1String("ok"), QStringLiteral("PRAGMA integrity_check says ok"));
        const bool counted =
            q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM uploads), (SELECT COUNT(*) FROM upload_group)")) && q.next();
        check(counted, QStringLiteral("the upload rows can be counted"));
        const int rows = counted ? q.value(0).toInt() : -1;
        const int groups = counted ? q.value(1).toInt() : -1;
        check(rows == 0 && groups == 0, QStringLiteral("%1 upload row(s) and %2 group(s) left").arg(rows).arg(groups));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("faults"));
    check(book.drops > 0, QStringLiteral("the server dropped a stored answer"));

    int lost = 0;
    int doubled = 0;
    for (int i = 1; i <= PICTURES; ++i) {
        lost += registered.value(pictureName(i)) == 0 ? 1 : 0;
        doubled += registered.value(pictureName(i)) > 1 ? 1 : 0;
    }
    say(QStringLiteral("gallery faults: %1 of %2 starts killed, %3 last run(s); pictures: %4 saved (and %5 declined), %6 "
                       "registration requests on the wire (%7 uploads; of the registrations %8 refused, %9 stored and their "
                       "answers dropped), %10 lookups (%11 dropped); %12 items stored, %13 lost, %14 doubled")
            .arg(killed)
            .arg(starts)
            .arg(finishRuns)
            .arg(PICTURES)
            .arg(DECLINED)
            .arg(server.arrivals(QStringLiteral("uploadAttachment")))
            .arg(server.arrivals(QStringLiteral("uploadProcess")))
            .arg(book.registrationRefusals)
            .arg(book.registrationDrops)
            .arg(book.lookups)
            .arg(book.lookupDrops)
            .arg(registry.registrations().size())
            .arg(lost)
            .arg(doubled));
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const faultruns::Args args = faultruns::args(50);
    if (args.core)
        return runCore(args.finish);
    return runDriver(args.kills, args.seed);
}
