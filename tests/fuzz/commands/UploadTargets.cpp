// The upload answers read outside the commands: a job's upload of a picked file (the name the
// file is registered under comes of it) and a composer's new video through its upload, the
// server's conversion and the fetch of the converted file. The input is the server's answer;
// the same answer comes to every attempt.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "attachments/rows/VideoPipeline.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/net/CustomCommand.h"
#include "core/net/ReplyFields.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/UploadNames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CommandHarness {
namespace {

// Every ending comes well inside the fuzzer's limit for one input.
constexpr int kEndingMs = 20000;

QString pickedFile(const QString& name)
{
    const QString dir = QDir::home().filePath(QStringLiteral("fuzz-picked"));
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("picked bytes") != 12)
        return {};
    return f.fileName();
}

// The answer as the uploads read it: an object under "talvenor" with `result` 1.
std::optional<QJsonObject> accepted(const QByteArray& reply)
{
    const CustomCommand::Unwrapped u = CustomCommand::unwrap(reply.trimmed());
    if (!u.talvenor || CustomCommand::resultOf(*u.talvenor) != CustomCommand::SUCCESS)
        return std::nullopt;
    return u.talvenor;
}

bool plainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..");
}

void waitFor(const std::function<bool()>& ended, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!ended() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}
}  // namespace

// A job of one picked file (odd length: a HEIC picture, which the server may convert): the
// upload ends once, registered under the name it was sent with (the converted picture's when
// the server made one), or given up after its attempts; a refused answer is never taken.
QString backgroundUpload(const QByteArray& reply)
{
    Fixture& f = fixture();
    if (!f.ready)
        return QStringLiteral("the harness could not start (server, configuration or databases)");
    const bool heic = reply.size() % 2;
    const QString file = pickedFile(heic ? QStringLiteral("IMG 0001.HEIC") : QStringLiteral("outing.jpg"));
    if (file.isEmpty())
        return QStringLiteral("the picked file cannot be written");
    BackgroundProcess::setRetryPauseMs(0);
    f.server.clearRequests();
    f.server.on(QStringLiteral("uploadProcess"), TestResponse::raw(reply, 200, "application/json"));
    QStringList endings;
    QJsonObject registered;
    {
        BackgroundProcess job(MyConstants::MOD_CLASSNEWS);
        job.uploadLists = {Attachment::fromDeviceFile(-1, QFileInfo(file))};
        job.otherParams.selectedClassId = 12;
        job.otherParams.dcodeId = QStringLiteral("D1");
        QObject ctx;
        for (const QString& t :
             {BackgroundProcessEvent::UPLOAD_DONE, BackgroundProcessEvent::PROCESS_DONE, BackgroundProcessEvent::PROCESS_FAILED})
            job.listen<BackgroundProcessEvent>(t, &ctx, [&](const BackgroundProcessEvent& e) {
                endings << e.type();
                if (e.type() == BackgroundProcessEvent::UPLOAD_DONE)
                    registered = e.objectVar;
            });
        job.initiate();
        waitFor([&] { return !endings.isEmpty(); }, kEndingMs);
        QCoreApplication::processEvents();
        if (job.uploading())
            endings << QStringLiteral("still uploading");
        job.stop();
    }
    BackgroundProcess::setRetryPauseMs(-1);
    f.server.on(QStringLiteral("uploadProcess"), TestServer::Handler());
    const QList<HttpRequest> sent = f.server.requests(QStringLiteral("uploadProcess"));
    if (endings.size() != 1)
        return QStringLiteral("the upload ended %1 times: %2").arg(endings.size()).arg(endings.join(QLatin1Char(',')));
    const std::optional<QJsonObject> answer = accepted(reply);
    const auto data = answer ? ReplyFields::object(*answer, QStringLiteral("data")) : std::nullopt;
    const bool taken =
        answer &&
        !(data && ReplyFields::text(data->value(QStringLiteral("message"))).toLower().contains(QStringLiteral("failed")));
    if (endings.first() == BackgroundProcessEvent::PROCESS_FAILED) {
        if (taken)
            return QStringLiteral("an accepted upload was given up");
        if (sent.size() != BackgroundProcess::MAX_RETRIES + 1)
            return QStringLiteral("given up after %1 attempts").arg(sent.size());
        return {};
    }
    if (endings.first() != BackgroundProcessEvent::UPLOAD_DONE)
        return QStringLiteral("the upload ended with ") + endings.first();
    if (!taken)
        return QStringLiteral("a refused upload was taken");
    if (sent.isEmpty())
        return QStringLiteral("taken without an upload");
    const QString name = registered.value(QStringLiteral("fileName")).toString();
    const QString asSent = sent.last().field(QStringLiteral("fileName"));
    if (name != UploadNames::registeredName(asSent, data.has_value()))
        return QStringLiteral("registered as %1 after it was sent as %2").arg(name, asSent);
    if (!plainName(name))
        return QStringLiteral("registered under a name that is no plain file name: ") + name;
    if (heic && data && !name.endsWith(QStringLiteral(".jpg")))
        return QStringLiteral("a converted picture registered as ") + name;
    return {};
}

// A new video (odd length: the input answers the conversion, the upload accepted; even: the
// upload, the conversion accepted): it ends once, with the converted file fetched into the
// device folder under the name the server keeps, or given up with the failed stage's text.
QString videoPipeline(const QByteArray& reply)
{
    Fixture& f = fixture();
    if (!f.ready)
        return QStringLiteral("the harness could not start (server, configuration or databases)");
    const bool conversion = reply.size() % 2;
    const QString file = pickedFile(QStringLiteral("Class Trip #1.final.MOV"));
    if (file.isEmpty())
        return QStringLiteral("the picked file cannot be written");
    const TestResponse answer = TestResponse::raw(reply, 200, "application/json");
    f.server.clearRequests();
    f.server.on(QStringLiteral("uploadProcess"), conversion ? TestResponse::ok() : answer);
    f.server.on(QStringLiteral("convertVideo"), [&f, answer, conversion](const HttpRequest& r) {
        const QString name = VideoPipeline::convertedName(r.field(QStringLiteral("fileName")));
        f.server.serveFile(AppConfig::centrePath() + QStringLiteral("D1/") + name, QByteArray("converted video"), 200,
                           "video/mp4");
        return conversion ? answer : TestResponse::ok();
    });
    VideoPipeline::setGateIntervalMs(1);
    Attachment video = Attachment::fromDeviceFile(-4, QFileInfo(file));
    video.mode = MyConstants::MOD_CLASSNEWS;
    video.dcodeId = QStringLiteral("D1");
    QStringList endings;
    Attachment made;
    QString serverName;
    {
        VideoPipeline pipeline(video);
        QObject::connect(&pipeline, &VideoPipeline::finished, [&](const Attachment& a) {
            endings << QStringLiteral("finished");
            made = a;
        });
        QObject::connect(&pipeline, &VideoPipeline::gaveUp, [&](const QString& text) { endings << text; });
        pipeline.start(file);
        waitFor([&] { return !endings.isEmpty(); }, kEndingMs);
        // A second ending would come on the next turns.
        waitFor([] { return false; }, 20);
        serverName = pipeline.serverName();
    }
    VideoPipeline::setGateIntervalMs(0);
    f.server.on(QStringLiteral("uploadProcess"), TestServer::Handler());
    f.server.on(QStringLiteral("convertVideo"), TestServer::Handler());
    if (endings.size() != 1)
        return QStringLiteral("the video ended %1 times: %2").arg(endings.size()).arg(endings.join(QLatin1Char(',')));
    const bool taken = accepted(reply).has_value();
    if (endings.first() != QLatin1String("finished")) {
        if (taken)
            return QStringLiteral("an accepted answer was given up: ") + endings.first();
        const QString expected = conversion ? VideoPipeline::CONVERSION_ERROR : VideoPipeline::UPLOAD_ERROR;
        if (endings.first() != expected)
            return QStringLiteral("given up with %1, not %2").arg(endings.first(), expected);
        return {};
    }
    if (!taken)
        return QStringLiteral("a refused answer was taken");
    if (made.name != VideoPipeline::convertedName(serverName) || !plainName(made.name))
        return QStringLiteral("the converted video is named ") + made.name;
    if (made.id != -4 || made.isProcessing || !made.converted)
        return QStringLiteral("the converted video lost its id or is still processing");
    return {};
}

}  // namespace CommandHarness
