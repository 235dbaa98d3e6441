#include "core/files/FileManager.h"
#include "core/net/FileUpload.h"
#include "core/config/MyConstants.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeUploadIndicator.h"
#include "upload/UploadTestSupport.h"

using namespace uploadtest;

namespace {
const QRegularExpression PERCENT(QStringLiteral("^busy: Uploading \\d+%$"));

// The calls without the percentages, which come as often as the transfer reports; the last
// of them must say 100%.
QStringList withoutPercentages(QStringList calls, bool* reachedFull)
{
    QString last;
    for (const QString& c : calls)
        if (PERCENT.match(c).hasMatch())
            last = c;
    *reachedFull = last == QStringLiteral("busy: Uploading 100%");
    calls.removeIf([](const QString& c) { return PERCENT.match(c).hasMatch(); });
    return calls;
}
}  // namespace

class TestBackgroundProcess : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;

private slots:
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    // Two local files and one stored: the stored one is passed over, each local one is
    // posted as a multipart form with its bytes, and the job waits for its owner between them.
    void uploadsEachLocalFile()
    {
        const Attachment stored = Attachment::fromServer({{"id", 5}, {"url", "http://h/old.jpg"}});
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "a.jpg", "AAAA"), stored, picked(-3, "b.pdf", "%PDF-1")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 1);
        const HttpRequest first = w->server.requests(QStringLiteral("uploadProcess")).first();
        QCOMPARE(first.field("dcodeId"), QStringLiteral("D1"));
        QVERIFY(first.field("fileName").startsWith(QStringLiteral("a_classNews_")));
        QCOMPARE(first.part("file")->data, QByteArray("AAAA"));
        QCOMPARE(first.part("file")->fileName, QStringLiteral("a.jpg"));
        const BackgroundProcessEvent& done = events.last(BackgroundProcessEvent::UPLOAD_DONE);
        QCOMPARE(done.objectVar.value("fileName").toString(), first.field("fileName"));
        QCOMPARE(done.objectVar.value("fileTitle").toString(), QStringLiteral("a.jpg"));
        QCOMPARE(done.objectVar.value("category").toInt(), 2);
        QVERIFY(!done.objectVar.contains("currentMonthYear"));
        QCOMPARE(done.jobId, job->id());

        // Nothing more until the owner says so.
        QTRY_COMPARE(job->uploading(), false);
        QCOMPARE(events.count(BackgroundProcessEvent::UPLOAD_DONE), 1);
        job->setMediaData(Attachment::fromServer({{"id", 70}, {"url", "http://h/a.jpg"}}), QStringLiteral("a_classNews_1.jpg"));
        job->proceedToNextUpload();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE, 2));
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).last().part("file")->data, QByteArray("%PDF-1"));
        job->proceedToNextUpload();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_DONE));
        QCOMPARE(events.types(), (QStringList{"uploadDone", "uploadDone", "processDone"}));
        QCOMPARE(job->uploadLists[0].id, 70);
        QVERIFY(!job->uploadLists[0].isLocal());
        QVERIFY(job->uploadLists[2].isLocal());
        QVERIFY(events.count(BackgroundProcessEvent::UPLOAD_PROGRESS) >= 1);
        QCOMPARE(events.last(BackgroundProcessEvent::UPLOAD_PROGRESS).progress, 100);
    }

    // A large file is sent in thousands of blocks: the progress is told once per new whole
    // percent, rising, up to 100.
    void progressIsToldOncePerPercent()
    {
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "big.mov", QByteArray(16 << 20, 'v'))});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE, 1, 30000));
        QList<int> told;
        for (const BackgroundProcessEvent& e : events.events)
            if (e.type() == BackgroundProcessEvent::UPLOAD_PROGRESS)
                told << e.progress;
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last(), 100);
        for (qsizetype i = 1; i < told.size(); ++i)
            QVERIFY2(told[i] > told[i - 1], qPrintable(QStringLiteral("%1 after %2").arg(told[i]).arg(told[i - 1])));
    }

    void nothingToUploadEndsInsideTheCall()
    {
        auto empty = jobOf(MyConstants::MOD_ROUTINECARE, {});
        JobEvents events(*empty);
        empty->initiate();
        QCOMPARE(events.types(), QStringList{"processDone"});

        auto stored = jobOf(MyConstants::MOD_CLASSNEWS, {Attachment::fromServer({{"id", 5}, {"url", "http://h/a.jpg"}})});
        JobEvents more(*stored);
        stored->initiate();
        QCOMPARE(more.types(), QStringList{"processDone"});
        QVERIFY(w->server.requests().isEmpty());
    }

    // Every answer that is not a plain success is a failed attempt: the file goes again, and
    // the fourth failure ends the job with a text; the count then starts again.
    void failedAttempts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("refusal") << 0;
        QTest::newRow("not json") << 1;
        QTest::newRow("no root") << 2;
        QTest::newRow("message says FAILED") << 3;
        QTest::newRow("http 500") << 4;
        QTest::newRow("cut off") << 5;
        QTest::newRow("result 2") << 6;
    }
    void failedAttempts()
    {
        QFETCH(int, kind);
        const TestResponse answers[] = {TestResponse::failure("Disk full"),
                                        TestResponse::notJson(),
                                        TestResponse::raw("{\"result\":1}", 200, "application/json"),
                                        TestResponse::ok({{"data", QJsonObject{{"message", "Upload FAILED"}}}}),
                                        TestResponse::httpError(),
                                        TestResponse::cutOffAnswer(),
                                        TestResponse::talvenor({{"result", 2}})};
        for (int i = 0; i < 8; ++i)
            w->server.queue(QStringLiteral("uploadProcess"), answers[kind]);
        auto job = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_FAILED));
        QCOMPARE(events.count(BackgroundProcessEvent::UPLOAD_DONE), 0);
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 4);
        QVERIFY(!events.last(BackgroundProcessEvent::PROCESS_FAILED).message.isEmpty());
        QCOMPARE(job->retryCount(), 0);
        if (kind == 0)
            QCOMPARE(events.last(BackgroundProcessEvent::RETRY_UPLOAD).message, QStringLiteral("Disk full"));
        // Each attempt names the file anew.
        QStringList names;
        for (const HttpRequest& r : w->server.requests(QStringLiteral("uploadProcess")))
            names << r.field("fileName");
        names.removeDuplicates();
        QCOMPARE(names.size(), 4);
        // Retried afterwards: the retry itself counts, then three further attempts.
        job->retryUpload();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_FAILED, 2));
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 4 + 3);
    }

    // Each file has its own count of failed attempts: two failures of the first file take
    // nothing from the second, which also gets its three retries.
    void attemptsAreCountedPerFile_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("daily log") << MyConstants::MOD_DAILYLOG;
        QTest::newRow("gallery") << MyConstants::MOD_GALLERY;
    }
    void attemptsAreCountedPerFile()
    {
        QFETCH(QString, mode);
        w->server.queue(QStringLiteral("uploadProcess"), TestResponse::failure("busy"));
        w->server.queue(QStringLiteral("uploadProcess"), TestResponse::failure("busy"));
        auto job = jobOf(mode, {picked(-1, "a.jpg"), picked(-2, "b.jpg")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        QCOMPARE(job->retryCount(), 2);
        job->proceedToNextUpload();
        QCOMPARE(job->retryCount(), 0);
        for (int i = 0; i < 3; ++i)
            w->server.queue(QStringLiteral("uploadProcess"), TestResponse::failure("busy"));
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE, 2));
        QCOMPARE(events.count(BackgroundProcessEvent::PROCESS_FAILED), 0);
        QCOMPARE(job->currentObject()->title, QStringLiteral("b.jpg"));
    }

    void heicRegisteredAsJpeg()
    {
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "IMG 0001.HEIC")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        const QString uploaded = w->server.requests(QStringLiteral("uploadProcess")).last().field("fileName");
        QVERIFY(uploaded.startsWith(QStringLiteral("IMG_0001_classNews_")));
        QVERIFY(uploaded.endsWith(QStringLiteral(".HEIC")));
        const BackgroundProcessEvent& done = events.last(BackgroundProcessEvent::UPLOAD_DONE);
        QCOMPARE(done.objectVar.value("fileName").toString(), uploaded.chopped(5) + QStringLiteral(".jpg"));
        QCOMPARE(done.objectVar.value("fileTitle").toString(), QStringLiteral("IMG 0001.HEIC"));
    }

    // Without a connection nothing is sent; the job goes on by itself once the server answers.
    void waitsForTheConnection()
    {
        w->monitor.setAvailable(false);
        auto job = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(QTest::qWaitFor([&] { return w->monitor.starts() >= 2; }, 5000));
        QVERIFY(w->server.requests().isEmpty());
        w->monitor.setAvailable(true);
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 1);
        QCOMPARE(w->monitor.listeners(), 0);
    }

    // A file that went away, an empty one: the job gives up on it at once with the reason,
    // nothing is sent, and skipping it goes on with the next file.
    void unusableFiles_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("vanished") << false;
        QTest::newRow("zero bytes") << true;
    }
    void unusableFiles()
    {
        QFETCH(bool, empty);
        Attachment bad = picked(-1, "bad.jpg", empty ? QByteArray() : QByteArray("x"));
        if (!empty)
            QVERIFY(QFile::remove(bad.file));
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {bad, picked(-2, "good.jpg")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_FAILED));
        QVERIFY(events.last(BackgroundProcessEvent::PROCESS_FAILED).message.contains(QStringLiteral("bad.jpg")));
        QVERIFY(w->server.requests(QStringLiteral("uploadProcess")).isEmpty());
        job->proceedToNextUpload();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 1);
        QCOMPARE(job->uploadLists.size(), 2);
    }

    // A device file's name goes into the file part's header as a quoted text: a CR or LF in
    // it would end the header and put text before the file's bytes. Every byte the server
    // stores is the file's, its name there is printable ASCII, and the whole name goes in
    // filename* when the plain one is not it.
    void deviceNamesStayInTheirHeader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sentName");
        QTest::addColumn<QByteArray>("disposition");
        QTest::newRow("CR LF") << QStringLiteral("evil\r\n\r\nX-Injected: 1.jpg") << QStringLiteral("evil____X-Injected: 1.jpg")
                               << QByteArray("form-data; name=\"file\"; filename=\"evil____X-Injected: 1.jpg\"");
        QTest::newRow("not ASCII") << QStringLiteral("caf\u00e9 \u65e5.jpg") << QStringLiteral("caf_ _.jpg")
                                   << QByteArray(
                                          "form-data; name=\"file\"; filename=\"caf_ _.jpg\"; "
                                          "filename*=UTF-8''caf%C3%A9%20%E6%97%A5.jpg");
        QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\c.jpg") << QStringLiteral("a_b_c.jpg")
                                             << QByteArray(
                                                    "form-data; name=\"file\"; filename=\"a_b_c.jpg\"; "
                                                    "filename*=UTF-8''a%22b%5Cc.jpg");
    }
    void deviceNamesStayInTheirHeader()
    {
        QFETCH(QString, name);
        QFETCH(QString, sentName);
        QFETCH(QByteArray, disposition);
        QCOMPARE(FileUpload::fileDisposition(name), disposition);
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, name, "exact bytes")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        const QList<HttpRequest> sent = w->server.requests(QStringLiteral("uploadProcess"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().parts.size(), 4);
        QCOMPARE(sent.first().part("file")->data, QByteArray("exact bytes"));
        QCOMPARE(sent.first().part("file")->fileName, sentName);
        QCOMPARE(sent.first().field("dcodeId"), QStringLiteral("D1"));
    }

    // A composer's video the pipeline converted on the server already: registered at once
    // under the name the pipeline gave it. One it did not convert goes up like any file,
    // whatever its name looks like (a phone camera's name has the converted one's shape). A
    // gallery video is uploaded like any file.
    void composerVideoIsNotUploaded()
    {
        Attachment converted = picked(-1, "clip_message_1772414100.mp4");
        converted.converted = true;
        auto job = jobOf(MyConstants::MOD_MESSAGE, {converted});
        JobEvents events(*job);
        job->initiate();
        QCOMPARE(events.types(), QStringList{"uploadDone"});
        QCOMPARE(events.last(BackgroundProcessEvent::UPLOAD_DONE).objectVar.value("fileName").toString(),
                 QStringLiteral("clip_message_1772414100.mp4"));
        QVERIFY(w->server.requests().isEmpty());

        for (const char* name : {"VID_20241228_101500.mp4", "clip_message_1772414100.mp4"}) {
            w->server.clearRequests();
            auto phone = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, QString::fromLatin1(name), "camera bytes")});
            JobEvents p(*phone);
            phone->initiate();
            QVERIFY(p.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
            const QList<HttpRequest> sent = w->server.requests(QStringLiteral("uploadProcess"));
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().part("file")->data, QByteArray("camera bytes"));
            QCOMPARE(p.last(BackgroundProcessEvent::UPLOAD_DONE).objectVar.value("fileName").toString(),
                     sent.first().field("fileName"));
        }

        // The row's download keeps the converted file under its address's key; the server
        // knows it without.
        const QString copy = FileManager::localFileName(QStringLiteral("http://127.0.0.1/media/D1/clip_message_1772414101.mp4"));
        QVERIFY(copy != QStringLiteral("clip_message_1772414101.mp4"));
        Attachment fetched = picked(-2, copy);
        fetched.name = QStringLiteral("clip_message_1772414101.mp4");
        fetched.title = QStringLiteral("Sports day.MOV");  // the name it was picked under
        fetched.converted = true;
        auto downloaded = jobOf(MyConstants::MOD_MESSAGE, {fetched});
        JobEvents d(*downloaded);
        downloaded->initiate();
        QCOMPARE(d.last(BackgroundProcessEvent::UPLOAD_DONE).objectVar.value("fileName").toString(),
                 QStringLiteral("clip_message_1772414101.mp4"));
        QCOMPARE(d.last(BackgroundProcessEvent::UPLOAD_DONE).objectVar.value("fileTitle").toString(),
                 QStringLiteral("Sports day.MOV"));

        w->server.clearRequests();
        auto gallery = jobOf(MyConstants::MOD_GALLERY, {picked(3, "clip.mp4")});
        gallery->otherParams.currentMonthYear = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        JobEvents g(*gallery);
        gallery->initiate();
        QVERIFY(g.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        QCOMPARE(g.types().first(), QStringLiteral("uploadStart"));
        QCOMPARE(g.last(BackgroundProcessEvent::UPLOAD_DONE).objectVar.value("currentMonthYear").toString(),
                 QStringLiteral("2026-03-01 00:00:00"));
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 1);
    }

    // A gallery item given up stays local; a pass asked for afterwards uploads only the
    // items still local, once more at the end of the list.
    void extraPassUploadsWhatIsStillLocal()
    {
        for (int i = 0; i < 4; ++i)
            w->server.queue(QStringLiteral("uploadProcess"), TestResponse::failure("busy"));
        auto job = jobOf(MyConstants::MOD_GALLERY, {picked(1, "a.jpg"), picked(2, "b.jpg")});
        JobEvents events(*job);
        QObject ctx;
        job->listen<BackgroundProcessEvent>(BackgroundProcessEvent::PROCESS_FAILED, &ctx, [&](const BackgroundProcessEvent&) {
            job->addRetryCount();
            job->proceedToNextUpload();
        });
        job->listen<BackgroundProcessEvent>(BackgroundProcessEvent::UPLOAD_DONE, &ctx, [&](const BackgroundProcessEvent& e) {
            job->setMediaData(Attachment::fromServer({{"id", 50 + job->currentUploadIndex}, {"url", "http://h/x.jpg"}}),
                              e.objectVar.value("fileName").toString());
            job->proceedToNextUpload();
        });
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_DONE));
        QStringList titles;
        for (const HttpRequest& r : w->server.requests(QStringLiteral("uploadProcess")))
            titles << r.part("file")->fileName;
        QCOMPARE(titles, (QStringList{"a.jpg", "a.jpg", "a.jpg", "a.jpg", "b.jpg", "a.jpg"}));
        QVERIFY(!job->uploadLists[0].isLocal());
        QVERIFY(!job->uploadLists[1].isLocal());
    }

    // A silent server: the upload gives up once nothing has moved for the idle limit.
    void silentServerEnds()
    {
        BackgroundProcess::setIdleLimitMs(300);
        for (int i = 0; i < 4; ++i)
            w->server.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        auto job = jobOf(MyConstants::MOD_GALLERY, {picked(3, "a.jpg")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_FAILED, 1, 20000));
        QCOMPARE(events.count(BackgroundProcessEvent::IO_ERROR), 4);
    }

    // A job of an item module keeps the teacher told on the screen where it started, also
    // after the teacher has moved on, and takes its indicator down at the end; a gallery job
    // shows its progress in its cells, never here.
    void busyTextsOnTheStartingScreen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shows");
        QTest::newRow("news") << MyConstants::MOD_CLASSNEWS << true;
        QTest::newRow("message") << MyConstants::MOD_MESSAGE << true;
        QTest::newRow("daily log") << MyConstants::MOD_DAILYLOG << true;
        QTest::newRow("infant care") << MyConstants::MOD_INFANTCARE << true;
        QTest::newRow("routine care") << MyConstants::MOD_ROUTINECARE << true;
        QTest::newRow("gallery") << MyConstants::MOD_GALLERY << false;
    }
    void busyTextsOnTheStartingScreen()
    {
        QFETCH(QString, mode);
        QFETCH(bool, shows);
        auto indicator = std::make_shared<FakeUploadIndicator>();
        const Attachment stored = Attachment::fromServer({{"id", 5}, {"url", "http://h/old.jpg"}});
        auto job = jobOf(mode, {picked(1, "a.jpg", QByteArray(200000, 'x')), stored});
        JobEvents events(*job);
        job->initiate(indicator);
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        indicator->active = &indicator->second;
        job->proceedToNextUpload();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_DONE));

        QVERIFY(indicator->callsOn(&indicator->second).isEmpty());
        if (!shows) {
            QVERIFY2(indicator->calls.isEmpty(), qPrintable(indicator->calls.join(" | ")));
            return;
        }
        bool full = false;
        QCOMPARE(withoutPercentages(indicator->callsOn(&indicator->first), &full),
                 (QStringList{"busy: Processing...", "busy: Uploading a.jpg", "busy: Processing...", "remove"}));
        QVERIFY(full);
        QVERIFY(indicator->shown(&indicator->first).isEmpty());
    }

    // A hidden job shows only the progress bar, named after its item when it has a name.
    void hiddenJobShowsTheBar_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("bar");
        QTest::newRow("news") << MyConstants::MOD_CLASSNEWS << "Sports day"
                              << "bar: Sports day: Uploading 100%";
        QTest::newRow("message") << MyConstants::MOD_MESSAGE << "Lunch box"
                                 << "bar: Lunch box: Uploading 100%";
        QTest::newRow("no name") << MyConstants::MOD_DAILYLOG << ""
                                 << "bar: Uploading 100%";
    }
    void hiddenJobShowsTheBar()
    {
        QFETCH(QString, mode);
        QFETCH(QString, label);
        QFETCH(QString, bar);
        auto indicator = std::make_shared<FakeUploadIndicator>();
        auto job = jobOf(mode, {picked(1, "a.jpg"), picked(2, "b.jpg")});
        job->hideProcess = true;
        job->progressLabel = label;
        JobEvents events(*job);
        job->initiate(indicator);
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE));
        QCOMPARE(indicator->shown(&indicator->first), bar);
        job->proceedToNextUpload();
        QVERIFY(events.waitFor(BackgroundProcessEvent::UPLOAD_DONE, 2));
        job->proceedToNextUpload();
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_DONE));
        const QStringList calls = indicator->callsOn(&indicator->first);
        for (const QString& c : calls)
            QVERIFY2(c.startsWith(QStringLiteral("bar: ")) || c == QStringLiteral("remove"), qPrintable(c));
        QCOMPARE(calls.last(), QStringLiteral("remove"));
        QVERIFY(indicator->shown(&indicator->first).isEmpty());
    }

    // However the attempts fail, the teacher sees why while the job tries again, and nothing
    // stays up once it gives up.
    void failuresShowWhyAndEndWithNothingUp_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("refused, then a pause") << 0 << "busy: The upload failed. Do you want to try again?";
        QTest::newRow("transport") << 1 << "bar: Connection problem...";
        QTest::newRow("file gone") << 2 << "";
    }
    void failuresShowWhyAndEndWithNothingUp()
    {
        QFETCH(int, kind);
        QFETCH(QString, why);
        if (kind == 0)
            BackgroundProcess::setRetryPauseMs(20);
        for (int i = 0; i < 4; ++i)
            w->server.queue(QStringLiteral("uploadProcess"),
                            kind == 0 ? TestResponse::failure("Disk full") : TestResponse::httpError());
        const Attachment file = picked(-1, "a.jpg");
        if (kind == 2)
            QVERIFY(QFile::remove(file.file));
        auto indicator = std::make_shared<FakeUploadIndicator>();
        auto job = jobOf(MyConstants::MOD_MESSAGE, {file});
        JobEvents events(*job);
        job->initiate(indicator);
        QVERIFY(events.waitFor(BackgroundProcessEvent::PROCESS_FAILED));
        const QStringList calls = indicator->callsOn(&indicator->first);
        QCOMPARE(calls.last(), QStringLiteral("remove"));
        QVERIFY(indicator->shown(&indicator->first).isEmpty());
        if (why.isEmpty())
            return;
        const qsizetype at = calls.indexOf(why);
        QVERIFY2(at >= 0, qPrintable(calls.join(" | ")));
        // Back at work after the reason: processing, then the same file again.
        if (kind == 0)
            QCOMPARE(calls.value(at + 1), QStringLiteral("busy: Processing..."));
        QCOMPARE(calls.mid(at).count(QStringLiteral("busy: Uploading a.jpg")), 3);
    }

    // A job stopped or destroyed in the middle of an upload takes its indicator with it.
    void stoppedOrDestroyedJobTakesItDown_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("stopped") << false;
        QTest::newRow("destroyed") << true;
    }
    void stoppedOrDestroyedJobTakesItDown()
    {
        QFETCH(bool, destroy);
        w->server.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        auto indicator = std::make_shared<FakeUploadIndicator>();
        auto job = jobOf(MyConstants::MOD_CLASSNEWS, {picked(-1, "a.jpg")});
        job->initiate(indicator);
        QVERIFY(QTest::qWaitFor([&] { return job->uploading(); }, 5000));
        QVERIFY(indicator->shown(&indicator->first).startsWith(QStringLiteral("busy: Uploading")));
        if (destroy)
            job.reset();
        else
            job->stop();
        QVERIFY(indicator->shown(&indicator->first).isEmpty());
        QCOMPARE(indicator->calls.last(), QStringLiteral("first remove"));
    }

    // Stopping a job in flight: no event follows.
    void stopInFlight()
    {
        w->server.queue(QStringLiteral("uploadProcess"), TestResponse::silence());
        auto job = jobOf(MyConstants::MOD_MESSAGE, {picked(-1, "a.jpg")});
        JobEvents events(*job);
        job->initiate();
        QVERIFY(QTest::qWaitFor([&] { return job->uploading(); }, 5000));
        job->stop();
        QVERIFY(!job->uploading());
        QCoreApplication::processEvents();
        QVERIFY(events.events.isEmpty());
    }
};

LINTRA_TEST_MAIN(TestBackgroundProcess)
#include "TestBackgroundProcess.moc"
