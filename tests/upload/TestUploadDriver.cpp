#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "inbox/DataEvent.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeUploadIndicator.h"
#include "upload/JobForm.h"
#include "upload/UploadTestSupport.h"

#include <QSignalSpy>

using namespace uploadtest;

namespace {
// A module's save, recorded; the test decides when and how it ends.
struct FakeModule : UploadHandOff {
    struct Call {
        BackgroundProcessPtr job;
        QList<Attachment> files;  // as the job handed them over
        Finished finished;
    };
    QList<Call> calls;
    std::function<void(Call&)> onSave;  // answers at once when set
    void save(const BackgroundProcessPtr& job, Finished finished) override
    {
        calls.append({job, job->uploadLists, std::move(finished)});
        if (onSave)
            onSave(calls.last());
    }
};
// A module that keeps its jobs on the device: the item is a number; from 100 on its save
// may be repeated.
struct KeepingModule : FakeModule {
    std::optional<QJsonObject> storedItem(const BackgroundProcess& job) const override
    {
        return QJsonObject{{QStringLiteral("n"), job.data.toInt()}};
    }
    bool restoreItem(const QJsonObject& o, BackgroundProcess& job) const override
    {
        job.data = o.value(QStringLiteral("n")).toInt();
        return true;
    }
    bool saveRepeatable(const BackgroundProcess& job) const override { return job.data.toInt() >= 100; }
};
// A keeping module whose items the server lists ("findItems", the list "items" of numbers),
// and whose writing is its item's number.
struct ListedModule : KeepingModule {
    std::optional<SavedLookup> savedLookup(const BackgroundProcess& job, int teacherId) const override
    {
        SavedLookup lookup;
        lookup.form.set(QStringLiteral("action"), QStringLiteral("findItems")).set(QStringLiteral("teacherId"), teacherId);
        const int n = job.data.toInt();
        lookup.holds = [n](const QJsonObject& reply) {
            return SavedLookup::inList(reply, QStringLiteral("items"), 0,
                                       [n](const QJsonObject& o) { return o.value(QStringLiteral("n")).toInt() == n; });
        };
        return lookup;
    }
    QString writingOf(const BackgroundProcess& job) const override { return QString::number(job.data.toInt()); }
};

// A keeping module that also takes back writings kept unsent (none when `words` is empty).
struct UnsentModule : KeepingModule {
    QString words;
    QList<std::pair<qint64, int>> taken;  // each row's key and item
    QString takeUnsent(qint64 key, const BackgroundProcess& job) override
    {
        taken.append({key, job.data.toInt()});
        return words.isEmpty() ? QString() : words.arg(job.data.toInt());
    }
};

QList<StoredJob> storedJobs(UploadStore& store)
{
    std::optional<QList<StoredJob>> rows;
    bool read = false;
    store.getJobs(0, [&](std::optional<QList<StoredJob>> r) {
        rows = r;
        read = true;
    });
    if (!QTest::qWaitFor([&] { return read; }, 10000))
        return {};
    return rows.value_or(QList<StoredJob>());
}
}  // namespace

class TestUploadDriver : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    FakeModule module;
    FakePrompt prompt;

private slots:
    // A stored file reads back with the state its upload goes by: a converted video is
    // registered, not uploaded again, after a restart.
    void aStoredFileKeepsItsUploadState_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("converted");
        QTest::newRow("device video, converted") << true << true;
        QTest::newRow("device video, not converted") << true << false;
        QTest::newRow("server file") << false << false;
    }
    void aStoredFileKeepsItsUploadState()
    {
        QFETCH(bool, local);
        QFETCH(bool, converted);
        Attachment a =
            local ? Attachment::fromDeviceFile(-2, QFileInfo(QStringLiteral("/tmp/VID_20241228_101500.mp4"))) : Attachment();
        if (!local) {
            a.id = 77;
            a.url = QStringLiteral("http://127.0.0.1/m/VID_1.mp4");
            a.name = QStringLiteral("VID_1.mp4");
        }
        a.type = QStringLiteral("Video");
        a.rotation = 90;
        a.converted = converted;
        const Attachment back = JobForm::attachment(JobForm::attachment(a));
        QCOMPARE(back.isLocal(), local);
        QCOMPARE(back.converted, converted);
        QCOMPARE(back.rotation, 90);
        QCOMPARE(back.id, a.id);
        QCOMPARE(back.name, a.name);
    }

    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        module = FakeModule();
        prompt = FakePrompt();
        for (const QString& m : {MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE, MyConstants::MOD_INFANTCARE,
                                 MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG})
            w->driver->setHandOff(m, &module);
        w->driver->setPrompt(&prompt);
    }
    void cleanup() { w.reset(); }

    // Every file is uploaded and registered before the module gets the item, which then holds
    // the registered ids, names and addresses; the queue's next job starts only after the
    // first one's save result.
    void filesRegisteredThenHandedOff()
    {
        auto first = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "a.jpg"), picked(-2, "b.mp3")});
        auto second = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "c.png")});
        w->driver->enqueue(first);
        w->driver->enqueue(second);
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 1; }, 15000));
        const QList<Attachment>& files = module.calls[0].files;
        QCOMPARE(files.size(), 2);
        const auto& regs = w->uploads->registry.registrations();
        QCOMPARE(regs.size(), 2);
        for (const Attachment& a : files) {
            QVERIFY(!a.isLocal());
            QVERIFY(regs.contains(a.name));
            QCOMPARE(a.id, regs.value(a.name).mediaId);
            QCOMPARE(a.url, QStringLiteral("http://127.0.0.1/media/D1/") + a.name);
            QCOMPARE(regs.value(a.name).category, 2);
            QCOMPARE(regs.value(a.name).classId, 12);
        }
        // The second job waits for the first one's result.
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 2);
        QVERIFY(w->model.busy(MyConstants::MOD_CLASSNEWS));
        module.calls[0].finished(true, QString());
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 2; }, 15000));
        QCOMPARE(module.calls[1].job, second);
        module.calls[1].finished(true, QString());
        QVERIFY(!w->model.current(MyConstants::MOD_CLASSNEWS));
        QVERIFY(!w->model.busy(MyConstants::MOD_CLASSNEWS));
    }

    // A kept job is on the device from its queueing on, marked as saving before its save goes
    // out; a save that succeeded drops it, one that failed leaves it for the next start.
    void keptJobStaysUntilSaved_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }
    void keptJobStaysUntilSaved()
    {
        QFETCH(bool, saved);
        KeepingModule keeping;
        w->driver->setHandOff(MyConstants::MOD_MESSAGE, &keeping);
        auto job = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")});
        job->data = 7;
        w->driver->enqueue(job);
        QVERIFY(QTest::qWaitFor([&] { return keeping.calls.size() == 1; }, 15000));
        QList<StoredJob> rows = storedJobs(*w->store);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].state, int(StoredJob::SAVING));
        QCOMPARE(rows[0].mode, MyConstants::MOD_MESSAGE);
        // The row holds the file as registered: a later run does not upload it again.
        const QList<Attachment> kept = JobForm::attachments(rows[0].body.value("uploadLists").toArray());
        QCOMPARE(kept.size(), 1);
        QVERIFY(!kept[0].isLocal());
        QCOMPARE(kept[0].id, keeping.calls[0].files[0].id);
        keeping.calls[0].finished(saved, QString());
        QTRY_VERIFY(!w->model.current(MyConstants::MOD_MESSAGE));
        QTRY_COMPARE(storedJobs(*w->store).size(), saved ? 0 : 1);
    }

    // The next start takes up the teacher's stored jobs: one whose save never went out runs,
    // one whose save may have gone out runs only when its save is repeatable, else the teacher
    // is asked (Yes sends it, No drops it); another teacher's job stays.
    void storedJobsTakenUpAtTheNextStart()
    {
        KeepingModule keeping;
        keeping.onSave = [](FakeModule::Call& c) { c.finished(true, QString()); };
        const auto row = [this](qint64 key, int teacher, int state, int n, const QList<Attachment>& files) {
            auto job = jobOf(MyConstants::MOD_MESSAGE, files);
            job->progressLabel = QStringLiteral("Item %1").arg(n);
            StoredJob r{key, teacher, MyConstants::MOD_MESSAGE, state, JobForm::job(*job, QJsonObject{{"n", n}})};
            bool saved = false;
            w->store->saveJob(r, [&saved](bool ok, const QString&) { saved = ok; });
            return QTest::qWaitFor([&saved] { return saved; }, 10000);
        };
        QVERIFY(row(10, 501, StoredJob::UPLOADING, 1, {picked(-1, "a.jpg")}));
        QVERIFY(row(11, 501, StoredJob::SAVING, 2, {}));
        QVERIFY(row(12, 501, StoredJob::SAVING, 300, {}));
        QVERIFY(row(13, 501, StoredJob::SAVING, 4, {}));
        QVERIFY(row(14, 777, StoredJob::UPLOADING, 5, {}));

        w->driver = std::make_unique<UploadDriver>(w->bus(), w->model, *w->store);
        w->driver->setHandOff(MyConstants::MOD_MESSAGE, &keeping);
        w->driver->setPrompt(&prompt);
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        int queued = -1;
        int offered = -1;
        w->driver->resumeItems(501, [&](int q, int o) {
            queued = q;
            offered = o;
        });
        QVERIFY(QTest::qWaitFor([&] { return prompt.asked.size() == 1; }, 15000));
        QCOMPARE(queued, 2);
        QCOMPARE(offered, 2);
        QVERIFY(prompt.asked[0].contains(QStringLiteral("Item 2")));
        prompt.answer(true);
        QVERIFY(QTest::qWaitFor([&] { return prompt.asked.size() == 2; }, 15000));
        QVERIFY(prompt.asked[1].contains(QStringLiteral("Item 4")));
        prompt.answer(false);
        QVERIFY(idle.wait(15000) || !idle.isEmpty());
        QTRY_COMPARE(storedJobs(*w->store).size(), 1);
        QList<int> sent;
        for (const FakeModule::Call& c : keeping.calls)
            sent << c.job->data.toInt();
        QCOMPARE(sent, (QList<int>{1, 300, 2}));
        QVERIFY(!keeping.calls[0].files[0].isLocal());
        const QList<StoredJob> left = storedJobs(*w->store);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].teacherId, 777);
    }

    // A writing kept unsent is never run at the next start: its module takes it back and the
    // teacher is told; a module that keeps no such writings lets its row go. Another
    // teacher's row stays either way.
    void unsentRowsAreToldNotRun_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("taken back") << "Item %1 was not posted" << QStringList{"Item 7 was not posted"} << 2;
        QTest::newRow("not kept by the module") << "" << QStringList{} << 1;
    }
    void unsentRowsAreToldNotRun()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, told);
        QFETCH(int, rowsLeft);
        UnsentModule keeping;
        keeping.words = words;
        keeping.onSave = [](FakeModule::Call& c) { c.finished(true, QString()); };
        const auto row = [this](qint64 key, int teacher, int n) {
            auto job = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "clip.mp4")});
            StoredJob r{key, teacher, MyConstants::MOD_CLASSNEWS, StoredJob::UNSENT, JobForm::job(*job, QJsonObject{{"n", n}})};
            bool saved = false;
            w->store->saveJob(r, [&saved](bool ok, const QString&) { saved = ok; });
            return QTest::qWaitFor([&saved] { return saved; }, 10000);
        };
        QVERIFY(row(-20, 501, 7));
        QVERIFY(row(-21, 777, 8));
        w->driver = std::make_unique<UploadDriver>(w->bus(), w->model, *w->store);
        w->driver->setHandOff(MyConstants::MOD_CLASSNEWS, &keeping);
        w->driver->setPrompt(&prompt);
        bool read = false;
        int queued = -1;
        int offered = -1;
        w->driver->resumeItems(501, [&](int q, int o) {
            queued = q;
            offered = o;
            read = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return read; }, 15000));
        QCOMPARE(queued, 0);
        QCOMPARE(offered, 0);
        QCOMPARE(prompt.told, told);
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(keeping.taken, (QList<std::pair<qint64, int>>{{-20, 7}}));
        QTest::qWait(200);
        QVERIFY(keeping.calls.isEmpty());
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 0);
        QTRY_COMPARE(storedJobs(*w->store).size(), rowsLeft);
        QCOMPARE(storedJobs(*w->store).last().key, qint64(-20) + (rowsLeft == 1 ? -1 : 0));
    }

    // A job queued from a writing kept unsent replaces that row in the transaction that first
    // writes the job: the writing is on the device once, as the job.
    void aQueuedJobReplacesItsUnsentRow()
    {
        KeepingModule keeping;
        w->driver->setHandOff(MyConstants::MOD_MESSAGE, &keeping);
        auto unsent = jobOf(MyConstants::MOD_MESSAGE, {});
        bool saved = false;
        w->store->saveJob({-30, 501, MyConstants::MOD_MESSAGE, StoredJob::UNSENT, JobForm::job(*unsent, QJsonObject{{"n", 7}})},
                          [&saved](bool ok, const QString&) { saved = ok; });
        QVERIFY(QTest::qWaitFor([&saved] { return saved; }, 10000));
        // Another writing's unsent row is not touched.
        saved = false;
        w->store->saveJob({-31, 501, MyConstants::MOD_MESSAGE, StoredJob::UNSENT, JobForm::job(*unsent, QJsonObject{{"n", 8}})},
                          [&saved](bool ok, const QString&) { saved = ok; });
        QVERIFY(QTest::qWaitFor([&saved] { return saved; }, 10000));
        auto job = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")});
        job->data = 7;
        job->vars.insert(UploadDriver::UNSENT_ROW, qint64(-30));
        w->driver->enqueue(job);
        QVERIFY(QTest::qWaitFor([&] { return keeping.calls.size() == 1; }, 15000));
        const QList<StoredJob> rows = storedJobs(*w->store);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].key, qint64(-31));
        QCOMPARE(rows[1].state, int(StoredJob::SAVING));
        QVERIFY(rows[1].key > 0);
        keeping.calls[0].finished(true, QString());
        QTRY_COMPARE(storedJobs(*w->store).size(), 1);
    }

    // A stored job whose save may have gone out (or failed) is looked up in the server's list
    // at the next start: there, its row goes without a word and nothing is sent; absent, it is
    // sent again without a question (a failed one is asked about, as the teacher was told it
    // failed); the list refused or unreadable, the teacher is asked, and the question names
    // how the save ended.
    void storedJobLookedUpAtTheNextStart_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("list");  // "there", "absent", "refused", "no list"
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("asked");  // the question's text key, or empty
        QTest::newRow("cut by a stop, on the server") << int(StoredJob::SAVING) << "there" << 0 << "";
        QTest::newRow("cut by a stop, not on the server") << int(StoredJob::SAVING) << "absent" << 1 << "";
        QTest::newRow("cut by a stop, list refused") << int(StoredJob::SAVING) << "refused" << 1 << "UploadJobMayBeSent";
        QTest::newRow("cut by a stop, no list in the reply") << int(StoredJob::SAVING) << "no list" << 1 << "UploadJobMayBeSent";
        QTest::newRow("failed, on the server") << int(StoredJob::FAILED) << "there" << 0 << "";
        QTest::newRow("failed, not on the server") << int(StoredJob::FAILED) << "absent" << 1 << "UploadJobFailed";
        QTest::newRow("failed, list refused") << int(StoredJob::FAILED) << "refused" << 1 << "UploadJobFailed";
        // A failed change of a stored item (repeatable): its item is listed either way.
        QTest::newRow("failed change, on the server") << int(StoredJob::FAILED) << "there" << 1 << "UploadJobFailed";
    }
    void storedJobLookedUpAtTheNextStart()
    {
        QFETCH(int, state);
        QFETCH(QString, list);
        QFETCH(int, sent);
        QFETCH(QString, asked);
        const bool change = QByteArray(QTest::currentDataTag()).startsWith("failed change");
        ListedModule listed;
        listed.onSave = [](FakeModule::Call& c) { c.finished(true, QString()); };
        auto job = jobOf(MyConstants::MOD_MESSAGE, {});
        job->progressLabel = QStringLiteral("Item 5");
        bool written = false;
        const int n = change ? 105 : 5;  // from 100 on a save is repeatable
        w->store->saveJob({20, 501, MyConstants::MOD_MESSAGE, state, JobForm::job(*job, QJsonObject{{"n", n}})},
                          [&written](bool ok, const QString&) { written = ok; });
        QVERIFY(QTest::qWaitFor([&] { return written; }, 10000));
        const QJsonArray items = list == QLatin1String("there") ? QJsonArray{QJsonObject{{"n", 4}}, QJsonObject{{"n", n}}}
                                                                : QJsonArray{QJsonObject{{"n", 4}}};
        w->server.queue(QStringLiteral("findItems"), list == QLatin1String("refused")   ? TestResponse::failure("not now")
                                                     : list == QLatin1String("no list") ? TestResponse::ok({{"other", items}})
                                                                                        : TestResponse::ok({{"items", items}}));
        w->driver = std::make_unique<UploadDriver>(w->bus(), w->model, *w->store);
        w->driver->setHandOff(MyConstants::MOD_MESSAGE, &listed);
        w->driver->setPrompt(&prompt);
        QSignalSpy idle(w->driver.get(), &UploadDriver::idle);
        w->driver->resumeItems(501);
        if (!asked.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return prompt.asked.size() == 1; }, 15000));
            QCOMPARE(prompt.asked[0],
                     MyConstants::MOD_MESSAGE + QLatin1Char(':') + AppConfig::sysMsg().text(asked).arg("Item 5"));
            prompt.answer(true);
        }
        QVERIFY(idle.wait(15000) || !idle.isEmpty());
        QCOMPARE(w->server.requests(QStringLiteral("findItems")).size(), change ? 0 : 1);
        if (!change)
            QCOMPARE(w->server.requests(QStringLiteral("findItems"))[0].field(QStringLiteral("teacherId")),
                     QStringLiteral("501"));
        QCOMPARE(int(listed.calls.size()), sent);
        if (asked.isEmpty())
            QVERIFY(prompt.asked.isEmpty());
        QTRY_COMPARE(storedJobs(*w->store).size(), 0);
    }

    // One writing has one kept job: a failed save leaves its row marked as failed, a new save
    // of the same writing takes that row over, and its success leaves none; another writing's
    // failed row stays.
    void failedSaveReplacedByTheWritingsNextSave()
    {
        ListedModule listed;
        w->driver->setHandOff(MyConstants::MOD_DAILYLOG, &listed);
        const auto save = [&](int n, bool ok) {
            auto job = jobOf(MyConstants::MOD_DAILYLOG, {});
            job->data = n;
            const qsizetype before = listed.calls.size();
            w->driver->enqueue(job);
            if (!QTest::qWaitFor([&] { return listed.calls.size() == before + 1; }, 15000))
                return false;
            listed.calls.last().finished(ok, ok ? QString() : QStringLiteral("connection lost"));
            return QTest::qWaitFor([&] { return !w->model.current(MyConstants::MOD_DAILYLOG); }, 15000);
        };
        QVERIFY(save(7, false));
        QTRY_COMPARE(storedJobs(*w->store).size(), 1);
        QTRY_COMPARE(storedJobs(*w->store).first().state, int(StoredJob::FAILED));
        QVERIFY(save(8, false));
        QTRY_COMPARE(storedJobs(*w->store).size(), 2);
        QVERIFY(save(7, false));
        QTRY_COMPARE(storedJobs(*w->store).size(), 2);
        QVERIFY(save(7, true));
        QTRY_COMPARE(storedJobs(*w->store).size(), 1);
        const QList<StoredJob> left = storedJobs(*w->store);
        QCOMPARE(JobForm::item(left[0].body).value("n").toInt(), 8);
        QCOMPARE(left[0].state, int(StoredJob::FAILED));
    }

    // Success or failure of the save, the queue moves on, for every module.
    void queueAdvancesAfterEveryResult_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("saved");
        for (const QString& m : {MyConstants::MOD_CLASSNEWS, MyConstants::MOD_MESSAGE, MyConstants::MOD_INFANTCARE,
                                 MyConstants::MOD_ROUTINECARE, MyConstants::MOD_DAILYLOG}) {
            QTest::addRow("%s saved", qPrintable(m)) << m << true;
            QTest::addRow("%s failed", qPrintable(m)) << m << false;
        }
    }
    void queueAdvancesAfterEveryResult()
    {
        QFETCH(QString, mode);
        QFETCH(bool, saved);
        module.onSave = [saved](FakeModule::Call& c) { c.finished(saved, saved ? QString() : QStringLiteral("refused")); };
        QSignalSpy ended(w->driver.get(), &UploadDriver::jobEnded);
        w->driver->enqueue(jobOf(mode, {picked(-1, "a.jpg")}));
        w->driver->enqueue(jobOf(mode, {}));
        w->driver->enqueue(jobOf(mode, {picked(-1, "b.jpg")}));
        QVERIFY(QTest::qWaitFor([&] { return ended.size() == 3; }, 15000));
        QCOMPARE(module.calls.size(), 3);
        QVERIFY(!w->model.busy(mode));
        QVERIFY(!w->model.current(mode));
        // The finishing callback answered twice changes nothing.
        module.calls[0].finished(true, QString());
        QCOMPARE(ended.size(), 3);
    }

    // An ended job names the device files it started with, although registration cleared
    // them from its list; a job without files names none.
    void endedJobReleasesItsDeviceFiles()
    {
        module.onSave = [](FakeModule::Call& c) { c.finished(true, QString()); };
        QSignalSpy released(w->driver.get(), &UploadDriver::jobFilesReleased);
        const Attachment a = picked(-1, "a.jpg");
        const Attachment b = picked(-2, "b.mp3");
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {a, b});
        w->driver->enqueue(job);
        w->driver->enqueue(jobOf(MyConstants::MOD_CLASSNEWS, {}));
        QVERIFY(QTest::qWaitFor([&] { return released.size() == 2; }, 15000));
        for (const Attachment& sent : job->uploadLists)
            QVERIFY(sent.file.isEmpty());
        QCOMPARE(released[0][0].toStringList(), (QStringList{a.file, b.file}));
        QCOMPARE(released[1][0].toStringList(), QStringList());
    }

    // Four failed registrations of one file: the teacher is asked with the registration's
    // text; No leaves the file out and the item goes to its module with the file still local.
    void registrationGivenUp()
    {
        for (int i = 0; i < 4; ++i)
            w->server.queue(QStringLiteral("uploadAttachment"), TestResponse::failure("Quota reached"));
        w->driver->enqueue(jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")}));
        QVERIFY(QTest::qWaitFor([&] { return !prompt.asked.isEmpty(); }, 15000));
        QCOMPARE(prompt.asked, QStringList{"message:Quota reached"});
        QCOMPARE(w->server.requests(QStringLiteral("uploadAttachment")).size(), 4);
        QCOMPARE(w->driver->registrationFailures(), 0);
        prompt.answer(false);
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 1; }, 15000));
        QVERIFY(module.calls[0].files[0].isLocal());
    }

    // A refused registration: the job is back at work at once, tells the teacher it tries
    // again, and uploads the file anew.
    void refusedRegistrationShowsTheRetry()
    {
        w->server.queue(QStringLiteral("uploadAttachment"), TestResponse::failure("Quota reached"));
        auto indicator = std::make_shared<FakeUploadIndicator>();
        w->driver->setIndicator(indicator);
        w->driver->enqueue(jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")}));
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 1; }, 15000));
        QStringList calls = indicator->callsOn(&indicator->first);
        calls.removeIf([](const QString& c) { return c.endsWith(QLatin1Char('%')); });
        QCOMPARE(calls, (QStringList{"busy: Processing...", "busy: Uploading a.jpg", "busy: Processing...",
                                     "busy: The upload failed. Do you want to try again?", "busy: Processing...",
                                     "busy: Uploading a.jpg", "busy: Processing...", "remove"}));
        QCOMPARE(w->uploads->registry.registrations().size(), 1);
    }

    // Yes uploads and registers the file again.
    void registrationRetriedOnYes()
    {
        for (int i = 0; i < 4; ++i)
            w->server.queue(QStringLiteral("uploadAttachment"), TestResponse::failure("Quota reached"));
        w->driver->enqueue(jobOf(MyConstants::MOD_DAILYLOG, {picked(-1, "a.jpg")}));
        QVERIFY(QTest::qWaitFor([&] { return !prompt.asked.isEmpty(); }, 15000));
        prompt.answer(true);
        // The job's own count stood at 3: it gives up at once and asks again, now saying that
        // the upload failed.
        QVERIFY(QTest::qWaitFor([&] { return prompt.asked.size() == 2; }, 15000));
        QCOMPARE(prompt.asked[1], QStringLiteral("dailylog:") + AppConfig::sys(msgkey::sys::Text88));
        prompt.answer(true);
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 1; }, 15000));
        QVERIFY(!module.calls[0].files[0].isLocal());
        QCOMPARE(w->uploads->registry.registrations().size(), 1);
    }

    // A file that vanished before its upload: the teacher is told why, the item goes on
    // without it, and the job queued behind it still runs.
    void vanishedFileLosesNoQueuedJob()
    {
        module.onSave = [](FakeModule::Call& c) { c.finished(true, QString()); };
        Attachment gone = picked(-1, "gone.jpg");
        QVERIFY(QFile::remove(gone.file));
        w->driver->enqueue(jobOf(MyConstants::MOD_CLASSNEWS, {gone, picked(-2, "kept.jpg")}));
        w->driver->enqueue(jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "next.jpg")}));
        QVERIFY(QTest::qWaitFor([&] { return !prompt.asked.isEmpty(); }, 15000));
        QVERIFY(prompt.asked[0].contains(QStringLiteral("gone.jpg")));
        prompt.answer(false);
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 2; }, 15000));
        QVERIFY(module.calls[0].files[0].isLocal());
        QVERIFY(!module.calls[0].files[1].isLocal());
        QVERIFY(!module.calls[1].files[0].isLocal());
        QCOMPARE(w->uploads->registry.registrations().size(), 2);
    }

    // A class switch keeps the queued and the running jobs; each still registers its files
    // for the class it was made in.
    void classSwitchKeepsJobs()
    {
        w->monitor.setAvailable(false);
        auto running = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")}, 12);
        auto queued = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "b.jpg")}, 12);
        w->driver->enqueue(running);
        w->driver->enqueue(queued);
        w->bus().dispatch(DataEvent(DataEvent::CLEAN_MODELS, true));
        QCOMPARE(w->model.queue(MyConstants::MOD_MESSAGE)->jobs.size(), 2);
        w->monitor.setAvailable(true);
        module.onSave = [](FakeModule::Call& c) { c.finished(true, QString()); };
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 2; }, 15000));
        for (const auto& reg : w->uploads->registry.registrations())
            QCOMPARE(reg.classId, 12);
    }

    // An answer for a job that is no longer current touches no other job: the registration
    // of an earlier job arriving late leaves the running one as it is.
    void staleRegistrationIgnored()
    {
        module.onSave = [](FakeModule::Call& c) { c.finished(true, QString()); };
        auto old = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")});
        w->driver->enqueue(old);
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 1; }, 15000));
        w->server.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        auto current = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "b.jpg")});
        w->driver->enqueue(current);
        QVERIFY(QTest::qWaitFor([&] { return current->uploading(); }, 5000));

        CommMediaEvent late(CommMediaEvent::PROCESS_UPLOAD_DONE, Attachment::fromServer({{"id", 99}, {"url", "http://h/x.jpg"}}),
                            {}, {}, 0, 12, MyConstants::MOD_MESSAGE, QStringLiteral("x.jpg"));
        late.jobId = old->id();
        w->bus().dispatch(late);
        CommMediaEvent lateFailure(CommMediaEvent::PROCESS_UPLOAD_FAILED, {}, {}, QStringLiteral("no"), 0, 12,
                                   MyConstants::MOD_MESSAGE);
        lateFailure.jobId = old->id();
        w->bus().dispatch(lateFailure);
        QVERIFY(current->uploadLists[0].isLocal());
        QCOMPARE(current->currentUploadIndex, 0);
        QCOMPARE(w->driver->registrationFailures(), 0);
        QCOMPARE(w->model.current(MyConstants::MOD_MESSAGE), current);
    }

    // A finished news item is saved under the saving text unless its job is hidden; the
    // other modules' saves show their own. Whatever the save's outcome, nothing of the job
    // stays up on its screen.
    void itemSavedUnderItsModulesText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("duringSave");
        QTest::newRow("news saved") << MyConstants::MOD_CLASSNEWS << false << true << "busy: Saving...";
        QTest::newRow("news refused") << MyConstants::MOD_CLASSNEWS << false << false << "busy: Saving...";
        QTest::newRow("hidden news") << MyConstants::MOD_CLASSNEWS << true << true << "";
        QTest::newRow("message") << MyConstants::MOD_MESSAGE << false << true << "";
        QTest::newRow("message refused") << MyConstants::MOD_MESSAGE << false << false << "";
        QTest::newRow("daily log") << MyConstants::MOD_DAILYLOG << false << true << "";
    }
    void itemSavedUnderItsModulesText()
    {
        QFETCH(QString, mode);
        QFETCH(bool, hidden);
        QFETCH(bool, saved);
        QFETCH(QString, duringSave);
        auto indicator = std::make_shared<FakeUploadIndicator>();
        w->driver->setIndicator(indicator);
        QString shownAtSave = QStringLiteral("not saved");
        module.onSave = [&](FakeModule::Call&) { shownAtSave = indicator->shown(&indicator->first); };
        auto job = jobOf(mode, {picked(-1, "a.jpg")});
        job->hideProcess = hidden;
        w->driver->enqueue(job);
        QVERIFY(QTest::qWaitFor([&] { return module.calls.size() == 1; }, 15000));
        QCOMPARE(shownAtSave, duringSave);
        if (!hidden)
            QVERIFY(indicator->callsOn(&indicator->first).contains(QStringLiteral("busy: Uploading a.jpg")));
        module.calls[0].finished(saved, saved ? QString() : QStringLiteral("refused"));
        QVERIFY(indicator->shown(&indicator->first).isEmpty());
        QVERIFY(!w->model.queue(mode));
    }

    // However a running job's run is cut short, its busy indicator comes down: a class switch
    // lets it go on in the progress bar, logout and the main screen's end stop it.
    void cutShortJobLeavesNothingUp_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("class switch") << 0;
        QTest::newRow("logout") << 1;
        QTest::newRow("main screen gone") << 2;
    }
    void cutShortJobLeavesNothingUp()
    {
        QFETCH(int, how);
        w->server.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        auto indicator = std::make_shared<FakeUploadIndicator>();
        w->driver->setIndicator(indicator);
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "a.jpg")});
        w->driver->enqueue(job);
        QVERIFY(QTest::qWaitFor([&] { return job->uploading(); }, 5000));
        QCOMPARE(indicator->shown(&indicator->first), QStringLiteral("busy: Uploading a.jpg"));
        if (how == 2)
            w->driver.reset();
        else
            w->bus().dispatch(DataEvent(DataEvent::CLEAN_MODELS, how == 0));
        QVERIFY(indicator->shown(&indicator->first).isEmpty());
        QCOMPARE(job->uploading(), how == 0);
        QCOMPARE(job->hideProcess, how == 0);
    }

    // Logout: the item queues go and their running job stops; the gallery's stays.
    void logoutDropsItemQueues()
    {
        w->monitor.setAvailable(false);
        auto message = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")});
        auto gallery = jobOf(MyConstants::MOD_GALLERY, {picked(4, "g.jpg")});
        w->driver->enqueue(message);
        w->driver->enqueue(gallery);
        w->bus().dispatch(DataEvent(DataEvent::CLEAN_MODELS, false));
        QVERIFY(!w->model.queue(MyConstants::MOD_MESSAGE));
        QCOMPARE(w->model.current(MyConstants::MOD_GALLERY), gallery);
        QVERIFY(w->model.busy(MyConstants::MOD_GALLERY));
        w->monitor.setAvailable(true);
        QVERIFY(QTest::qWaitFor([&] { return !w->model.current(MyConstants::MOD_GALLERY); }, 15000));
        QCOMPARE(w->uploads->registry.registrations().size(), 1);
        QVERIFY(module.calls.isEmpty());
    }
};

LINTRA_TEST_MAIN(TestUploadDriver)
#include "TestUploadDriver.moc"
