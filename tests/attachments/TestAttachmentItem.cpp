#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentTestSupport.h"
#include "attachments/rows/AttachmentItem.h"
#include "attachments/rows/VideoPipeline.h"
#include "core/config/AppConfig.h"
#include "core/files/FileManager.h"
#include "core/util/Clock.h"
#include "support/SuiteMain.h"

#include <QAbstractButton>

using namespace attachmenttest;

Q_DECLARE_METATYPE(TestResponse)

namespace {
constexpr qint64 T = 1767225600;  // whole seconds

// A row under a host widget, with what it raised on itself and what bubbled to the host.
struct Row {
    QWidget host;
    AttachmentItem* item;
    QObject ctx;
    QList<AttachmentEvent> checks;
    QList<AttachmentEvent> opened;
    QList<AttachmentEvent> deletes;

    explicit Row(const QString& display = AttachmentDisplayType::LIST) : item(new AttachmentItem(display, true, &host))
    {
        EventDispatcher::of(item)->listen<AttachmentEvent>(AttachmentEvent::UPDATE_ATTACHMENT_CHECKING_PROCESS, &ctx,
                                                           [this](const AttachmentEvent& e) { checks << e; });
        EventDispatcher::of(&host)->listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, &ctx,
                                                            [this](const AttachmentEvent& e) { opened << e; });
        EventDispatcher::of(&host)->listen<AttachmentEvent>(AttachmentEvent::DELETE_ATTACHMENT, &ctx,
                                                            [this](const AttachmentEvent& e) { deletes << e; });
    }
    bool waitUntilSettled(int ms = 10000)
    {
        return QTest::qWaitFor([&] { return !item->isProcessing(); }, ms);
    }
};

Attachment newVideo(const QString& name, const QByteArray& bytes, const QString& mode = QStringLiteral("classNews"))
{
    Attachment a = Attachment::fromDeviceFile(-1, QFileInfo(deviceFile(name, bytes)));
    a.mode = mode;
    a.dcodeId = QStringLiteral("D1");
    return a;
}

QString centreFile(const QString& name) { return QStringLiteral("public/assets/media/centre/D1/") + name; }
}  // namespace

class TestAttachmentItem : public QObject {
    Q_OBJECT
    std::unique_ptr<RowWiring> w;

    // The server converts whatever was uploaded: it serves the upload's bytes back under the
    // converted name.
    void convertingServer()
    {
        w->server.on(QStringLiteral("convertVideo"), [this](const HttpRequest& r) {
            const QString name = r.field(QStringLiteral("fileName"));
            w->server.serveFile(centreFile(VideoPipeline::convertedName(name)), QByteArray("converted:") + name.toUtf8(), 200,
                                "video/mp4");
            return TestResponse::ok();
        });
    }

private slots:
    void init()
    {
        w = std::make_unique<RowWiring>();
        QVERIFY(w->start());
    }
    void cleanup() { w.reset(); }

    void serverNames_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("converted");
        QTest::newRow("the trip") << "Class Trip #1.final.MOV"
                                  << "classNews"
                                  << "ClassTrip1_classNews_1767225600.MOV"
                                  << "ClassTrip1_classNews_1767225600.mp4";
        QTest::newRow("every unsafe character") << "a~b%c&d\\e;f:g\"h'i,j<k>l?m#n\to p.mp4"
                                                << "message"
                                                << "abcdefghijklmnop_message_1767225600.mp4"
                                                << "abcdefghijklmnop_message_1767225600.mp4";
        QTest::newRow("a folder is not part of it") << "/home/x/My Clip.3GP"
                                                    << "dailylog"
                                                    << "MyClip_dailylog_1767225600.3GP"
                                                    << "MyClip_dailylog_1767225600.mp4";
    }
    void serverNames()
    {
        QFETCH(QString, device);
        QFETCH(QString, mode);
        QFETCH(QString, server);
        QFETCH(QString, converted);
        QCOMPARE(VideoPipeline::serverFileName(device, mode, T), server);
        QCOMPARE(VideoPipeline::convertedName(server), converted);
    }

    // The whole way: the name of the upload is made from the clock (rounded to the second),
    // the conversion asks for that name, the converted file is fetched from the centre's
    // folder and becomes the attachment, its id kept.
    void theWholeWay_data()
    {
        QTest::addColumn<int>("extraMs");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("T + 0.4 s") << 400 << T;
        QTest::newRow("T + 0.6 s") << 600 << T + 1;
    }
    void theWholeWay()
    {
        QFETCH(int, extraMs);
        QFETCH(qint64, seconds);
        Clock::setNow(QDateTime::fromMSecsSinceEpoch(T * 1000 + extraMs));
        convertingServer();
        Row row;
        Attachment video = newVideo("Class Trip #1.final.MOV", "original bytes");
        video.id = -4;
        row.item->setAttachment(video);
        QVERIFY(row.item->isProcessing());
        QVERIFY(row.item->spinnerShown());
        QCOMPARE(row.checks.size(), 1);
        QVERIFY(row.waitUntilSettled());

        const QString server = QStringLiteral("ClassTrip1_classNews_%1.MOV").arg(seconds);
        const QList<HttpRequest> uploads = w->server.requests(QStringLiteral("uploadProcess"));
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads[0].field("fileName"), server);
        QCOMPARE(uploads[0].field("dcodeId"), QStringLiteral("D1"));
        QCOMPARE(uploads[0].part("file")->data, QByteArray("original bytes"));
        const QList<HttpRequest> conversions = w->server.requests(QStringLiteral("convertVideo"));
        QCOMPARE(conversions.size(), 1);
        QCOMPARE(conversions[0].field("fileName"), server);
        QCOMPARE(conversions[0].field("dcodeId"), QStringLiteral("D1"));

        const QString converted = QStringLiteral("ClassTrip1_classNews_%1.mp4").arg(seconds);
        QCOMPARE(w->server.hits(centreFile(converted)), 1);
        const Attachment done = row.item->attachment();
        QCOMPARE(done.id, -4);
        QCOMPARE(done.type, QStringLiteral("Video"));
        QCOMPARE(done.name, converted);
        // The server's name is the file's; the item is still called what the teacher picked.
        QCOMPARE(done.title, QStringLiteral("Class Trip #1.final.MOV"));
        QCOMPARE(done.mode, QStringLiteral("classNews"));
        QVERIFY(!done.isProcessing);
        QVERIFY(done.converted);
        QVERIFY(done.isLocal());
        QFile file(done.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("converted:") + server.toUtf8());
        QCOMPARE(QUrl(done.url).toLocalFile(), done.file);
        // The label keeps what it showed.
        QCOMPARE(row.item->labelText(), QStringLiteral("Class Trip #1.final.MOV"));
        QCOMPARE(row.item->iconName(), QStringLiteral("Video_attachment"));
        QVERIFY(!row.item->spinnerShown());
        QVERIFY(!row.item->errorAttachment());
        QCOMPARE(row.checks.size(), 2);
        QCOMPARE(row.item->stage(), QString());
    }

    // Offline: the row spins and sends nothing, counting no failure, until the endpoint
    // answers; then it uploads.
    void offlineWaitsWithoutCounting()
    {
        convertingServer();
        w->monitor.setAvailable(false);
        Row row;
        row.item->setAttachment(newVideo("clip.mp4", "bytes"));
        QVERIFY(QTest::qWaitFor([&] { return w->monitor.starts() >= 5; }, 5000));
        QVERIFY(w->server.requests(QStringLiteral("uploadProcess")).isEmpty());
        QCOMPARE(row.item->stage(), QStringLiteral("uploading"));
        QVERIFY(row.item->pipeline()->waitingForGate());
        QCOMPARE(row.item->pipeline()->retries(VideoPipeline::Stage::Uploading), 0);
        QVERIFY(row.item->spinnerShown());
        // Each probe is stopped once answered.
        QVERIFY(w->monitor.stops() >= w->monitor.starts() - 1);
        w->monitor.setAvailable(true);
        QVERIFY(row.waitUntilSettled());
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 1);
        QVERIFY(!row.item->errorAttachment());
    }

    // Three retries per stage, then the stage's text; a stage that succeeds on its fourth
    // attempt goes on.
    void retriesThenTheStagesText_data()
    {
        QTest::addColumn<QString>("action");  // the request that fails, or "download"
        QTest::addColumn<QList<TestResponse>>("failures");
        QTest::addColumn<QString>("text");  // empty: it goes through
        const QList<TestResponse> four500(4, TestResponse::httpError(500));
        QTest::newRow("upload 4 x 500") << "uploadProcess" << four500 << VideoPipeline::UPLOAD_ERROR;
        QTest::newRow("upload cut off") << "uploadProcess" << QList<TestResponse>(4, TestResponse::cutOffAnswer())
                                        << VideoPipeline::UPLOAD_ERROR;
        QTest::newRow("upload refused") << "uploadProcess" << QList<TestResponse>(4, TestResponse::failure("The file is empty."))
                                        << VideoPipeline::UPLOAD_ERROR;
        QTest::newRow("upload answered with a page")
            << "uploadProcess" << QList<TestResponse>(4, TestResponse::notJson()) << VideoPipeline::UPLOAD_ERROR;
        QTest::newRow("upload 3 x 500 then accepted")
            << "uploadProcess" << QList<TestResponse>(3, TestResponse::httpError(500)) << QString();
        QTest::newRow("conversion refused 4 x")
            << "convertVideo" << QList<TestResponse>(4, TestResponse::failure("busy", 0)) << VideoPipeline::CONVERSION_ERROR;
        QTest::newRow("conversion 3 x 0 then 1")
            << "convertVideo" << QList<TestResponse>(3, TestResponse::failure("busy", 0)) << QString();
        QTest::newRow("conversion not JSON")
            << "convertVideo" << QList<TestResponse>(4, TestResponse::notJson()) << VideoPipeline::CONVERSION_ERROR;
        QTest::newRow("conversion without root key")
            << "convertVideo" << QList<TestResponse>(4, TestResponse::raw("{\"result\":1}", 200, "application/json"))
            << VideoPipeline::CONVERSION_ERROR;
        QTest::newRow("conversion result as text 'yes'")
            << "convertVideo" << QList<TestResponse>(4, TestResponse::talvenor({{"result", "yes"}}))
            << VideoPipeline::CONVERSION_ERROR;
        QTest::newRow("conversion 500") << "convertVideo" << four500 << VideoPipeline::CONVERSION_ERROR;
        QTest::newRow("download 404") << "download" << QList<TestResponse>(4, TestResponse::httpError(404))
                                      << VideoPipeline::DOWNLOAD_ERROR;
        QTest::newRow("download cut off") << "download" << QList<TestResponse>(4, TestResponse::cutOffAnswer())
                                          << VideoPipeline::DOWNLOAD_ERROR;
        QTest::newRow("download cut off once") << "download" << QList<TestResponse>{TestResponse::cutOffAnswer()} << QString();
    }
    void retriesThenTheStagesText()
    {
        QFETCH(QString, action);
        QFETCH(QList<TestResponse>, failures);
        QFETCH(QString, text);
        Clock::setNow(QDateTime::fromMSecsSinceEpoch(T * 1000));
        const QString converted = QStringLiteral("clip_message_%1.mp4").arg(T);
        int downloads = 0;
        const QByteArray body = "the whole converted file";
        w->server.on(QStringLiteral("convertVideo"), TestResponse::ok());
        const bool download = action == QLatin1String("download");
        w->server.serveFile(centreFile(converted), body, 200, "video/mp4");
        if (download) {
            // The n-th fetch of the file gets the n-th failure, then the whole file.
            QObject::connect(&w->server, &TestServer::requestReceived, &w->server, [&](const HttpRequest& r) {
                if (!r.path.endsWith(converted))
                    return;
                w->server.serveFile(centreFile(converted), downloads < failures.size()
                                                               ? failures.at(downloads)
                                                               : TestResponse::raw(body, 200, "video/mp4"));
                ++downloads;
            });
        } else {
            for (const TestResponse& f : failures)
                w->server.queue(action, f);
        }
        Row row;
        row.item->setAttachment(newVideo("clip.mp4", "original", QStringLiteral("message")));
        QVERIFY(row.waitUntilSettled(20000));
        QCOMPARE(row.checks.size(), 2);
        QVERIFY(!row.item->spinnerShown());
        if (text.isEmpty()) {
            QVERIFY(!row.item->errorAttachment());
            QCOMPARE(row.item->attachment().name, converted);
            QFile file(row.item->attachment().file);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), body);
            QCOMPARE(row.item->labelText(), QStringLiteral("clip.mp4"));
            return;
        }
        QVERIFY(row.item->errorAttachment());
        QCOMPARE(row.item->labelText(), text);
        const int attempts = download ? downloads : int(w->server.requests(action).size());
        QCOMPARE(attempts, 4);
        // The row still points at the picked video, can be deleted and opens it.
        QVERIFY(row.item->attachment().file.endsWith(QStringLiteral("clip.mp4")));
        QVERIFY(row.item->hasDeleteButton());
        row.item->tap();
        QCOMPARE(row.opened.size(), 1);
        QVERIFY(row.opened.first().attachment->file.endsWith(QStringLiteral("clip.mp4")));
        // Nothing half-fetched is left where the converted copy would lie.
        if (download)
            QVERIFY(!QFileInfo::exists(FileManager::getLocalFilePath(AppConfig::centrePath() + "D1/" + converted)));
    }

    // A cancelled pipeline starts nothing more: the upload under way is stopped and a gate
    // that opens later does nothing; the row's mark stays.
    void cancelStopsWhatIsUnderWay()
    {
        w->server.on(QStringLiteral("uploadProcess"), TestResponse::silence());
        Row row;
        row.item->setAttachment(newVideo("clip.mp4", "bytes"));
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests(QStringLiteral("uploadProcess")).size() == 1; }, 5000));
        row.item->cancelProcessingAttachment();
        QVERIFY(row.item->isProcessing());
        QVERIFY(row.item->spinnerShown());
        QVERIFY(!row.item->pipeline()->waitingForGate());
        QVERIFY(row.item->pipeline()->cancelled());
        const int probes = w->monitor.starts();
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 1);
        QVERIFY(w->server.requests(QStringLiteral("convertVideo")).isEmpty());
        QCOMPARE(row.checks.size(), 1);

        // Cancelled while its probe is out: the answer, reachable, starts nothing.
        w->monitor.setAutoReport(false);
        Row waiting;
        waiting.item->setAttachment(newVideo("other.mp4", "bytes"));
        QVERIFY(QTest::qWaitFor([&] { return w->monitor.starts() > probes; }, 5000));
        QCOMPARE(w->monitor.listeners(), 1);
        waiting.item->cancelProcessingAttachment();
        QVERIFY(!waiting.item->pipeline()->waitingForGate());
        QCOMPARE(w->monitor.listeners(), 0);
        w->monitor.report();
        QCOMPARE(w->server.requests(QStringLiteral("uploadProcess")).size(), 1);
        QVERIFY(waiting.item->isProcessing());
    }

    // Which rows start the pipeline: a new local video, or a copy still marked processing;
    // never a stored video or a local draft not processing, nor a copy the pipeline converted
    // shown again. Whether it was converted is the pipeline's mark, never its name's shape: a
    // phone camera's name looks like a converted one.
    void whoStarts_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("draft");
        QTest::addColumn<bool>("processing");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("starts");
        QTest::newRow("new") << false << false << false << false << "clip.mp4" << true;
        QTest::newRow("local draft") << false << true << false << false << "clip.mp4" << false;
        QTest::newRow("local draft still processing") << false << true << true << false << "clip.mp4" << true;
        QTest::newRow("stored") << true << false << false << false << "clip.mp4" << false;
        QTest::newRow("stored draft") << true << true << false << false << "clip.mp4" << false;
        QTest::newRow("converted copy shown again")
            << false << false << false << true << "clip_classNews_1767225600.mp4" << false;
        QTest::newRow("phone camera name") << false << false << false << false << "VID_20241228_101500.mp4" << true;
        QTest::newRow("server-shaped name, never converted")
            << false << false << false << false << "clip_classNews_1767225600.mp4" << true;
    }
    void whoStarts()
    {
        QFETCH(bool, stored);
        QFETCH(bool, draft);
        QFETCH(bool, processing);
        QFETCH(bool, converted);
        QFETCH(QString, name);
        QFETCH(bool, starts);
        w->monitor.setAvailable(false);
        Attachment a =
            stored ? Attachment::fromServer({{"id", 3}, {"url", "http://127.0.0.1:1/media/D1/" + name}, {"fileType", "Video"}})
                   : newVideo(name, "x");
        a.isDraft = draft;
        a.isProcessing = processing;
        a.converted = converted;
        Row row;
        row.item->setAttachment(a);
        QCOMPARE(row.item->isProcessing(), starts);
        QCOMPARE(row.checks.size(), starts ? 1 : 0);
        QCOMPARE(row.item->pipeline() != nullptr, starts);
    }

    // A tap opens the attachment (bubbling, as it is: draft flag and all); a processing row
    // ignores it.
    void tapsOpen()
    {
        Row row;
        Attachment a = Attachment::fromServer({{"id", 12}, {"url", "http://127.0.0.1:1/x/song.mp3"}, {"fileType", "Audio"}});
        a.isDraft = true;
        row.item->setAttachment(a);
        row.item->tap();
        QCOMPARE(row.opened.size(), 1);
        QCOMPARE(row.opened[0].attachment->id, 12);
        QVERIFY(row.opened[0].attachment->isDraft);
        QVERIFY(row.opened[0].bubbles);

        w->monitor.setAvailable(false);
        Row video;
        video.item->setAttachment(newVideo("clip.mp4", "x"));
        video.item->tap();
        QVERIFY(video.opened.isEmpty());
    }

    // A stored PDF without a device copy is fetched first, then opened; a failed fetch opens
    // nothing and a further tap tries again.
    void aPdfIsFetchedBeforeItOpens()
    {
        const QString url = w->server.baseUrl() + "files/Report.pdf";
        w->server.serveFile("files/Report.pdf", TestResponse::httpError(404));
        Row row;
        row.item->setAttachment(Attachment::fromServer({{"id", 5}, {"url", url}, {"fileType", "PDF"}, {"fileTitle", "Report"}}));
        QCOMPARE(row.item->iconName(), QStringLiteral("PDF_attachment"));
        row.item->tap();
        QVERIFY(row.item->spinnerShown());
        QVERIFY(QTest::qWaitFor([&] { return !row.item->spinnerShown(); }, 5000));
        QVERIFY(row.opened.isEmpty());

        w->server.serveFile("files/Report.pdf", QByteArray("%PDF-1.4 body"), 200, "application/pdf");
        row.item->tap();
        QVERIFY(QTest::qWaitFor([&] { return row.opened.size() == 1; }, 5000));
        QVERIFY(!row.item->spinnerShown());
        QFile file(row.opened[0].attachment->file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 body"));
    }

    // The icon of a row by its address; the delete button by where it lies and isEdit.
    void iconsAndDeleteButton_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("deletable");
        QTest::newRow("pdf") << "http://h/a/Scan.PDF"
                             << "PDF" << false << "PDF_attachment" << false;
        QTest::newRow("others ending in pdf") << "http://h/get?name=xpdf"
                                              << "Others" << true << "PDF_attachment" << true;
        QTest::newRow("document") << "http://h/a/notes.docx"
                                  << "Document" << false << "Document_attachment" << false;
        QTest::newRow("no type") << "http://h/a/notes.txt"
                                 << "" << true << "Document_attachment" << true;
        QTest::newRow("audio") << "http://h/a/song.m4a"
                               << "Audio" << false << "Audio_attachment" << false;
    }
    void iconsAndDeleteButton()
    {
        QFETCH(QString, url);
        QFETCH(QString, type);
        QFETCH(bool, edit);
        QFETCH(QString, icon);
        QFETCH(bool, deletable);
        Row row;
        row.item->setIsEdit(edit);
        row.item->setAttachment(Attachment::fromServer({{"id", 1}, {"url", url}, {"fileType", type}, {"fileTitle", "T"}}));
        QCOMPARE(row.item->iconName(), icon);
        QCOMPARE(row.item->hasDeleteButton(), deletable);
        QCOMPARE(row.item->labelText(), QStringLiteral("T"));

        // A local file always offers deletion.
        Row local;
        local.item->setAttachment(Attachment::fromDeviceFile(-1, QFileInfo(deviceFile("f.docx", "x"))));
        QVERIFY(local.item->hasDeleteButton());
        local.item->deleteButton()->click();
        QCOMPARE(local.deletes.size(), 1);
        QCOMPARE(local.deletes[0].attachment->id, -1);
    }

    // A picture turned by 90 degrees is fitted into the box by its turned size: a wide
    // picture stands tall.
    void aTurnedPictureFitsByItsTurnedSize()
    {
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        const QString path = QDir::home().filePath("wide.png");
        QVERIFY(wide.save(path));
        for (int rotation : {0, 90}) {
            Row row;
            Attachment a = Attachment::fromDeviceFile(-1, QFileInfo(path));
            a.rotation = rotation;
            row.item->setAttachment(a);
            QVERIFY(QTest::qWaitFor([&] { return !row.item->thumbnail().isNull(); }, 5000));
            row.host.resize(600, 200);
            row.item->resize(600, 200);
            const QImage shot = row.item->grab().toImage();
            // The red area's bounds.
            QRect red;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                        red = red.united(QRect(x, y, 1, 1));
                }
            QVERIFY(!red.isEmpty());
            if (rotation == 0)
                QVERIFY2(red.width() > red.height() * 3 / 2,
                         qPrintable(QStringLiteral("%1x%2").arg(red.width()).arg(red.height())));
            else
                QVERIFY2(red.height() > red.width() * 3 / 2,
                         qPrintable(QStringLiteral("%1x%2").arg(red.width()).arg(red.height())));
        }
    }
};

LINTRA_TEST_MAIN(TestAttachmentItem)
#include "TestAttachmentItem.moc"
