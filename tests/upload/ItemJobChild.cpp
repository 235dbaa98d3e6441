// The process of the item-job kill test: started in the test's sandbox (its home, settings
// pointing at the test's throttled server), it does what the main screen does at its start
// for signed-in teacher 501 (the clean-up of unused picked files, then the stored item jobs
// taken up), and, when asked to, queues one sent news item, message, daily log or routine or
// infant-care record with one large file as the composer does. It prints what it found ("stored QUEUED OFFERED", "offered"), answers an
// offer as told, and ends with 0 once nothing is left to do. The test kills it with SIGKILL.
//
// Arguments: application name, organisation name, application folder, "news", "message",
// "dailylog", "routinecare" or "infantcare", the item's subject (a care record's remarks), the large file, "create" or "resume", "yes" or "no" (the
// answer to an offer).

#include "classes/ClassModel.h"
#include "core/config/MyConstants.h"
#include "dailylog/DailyLogCommands.h"
#include "dailylog/DailyLogModel.h"
#include "inbox/InboxModel.h"
#include "infantcare/InfantCareCommands.h"
#include "infantcare/InfantCareJob.h"
#include "infantcare/InfantCareModel.h"
#include "messages/CommunicationEvent.h"
#include "messages/CommunicationModel.h"
#include "messages/MessageCommands.h"
#include "messages/MessageJob.h"
#include "news/NewsModel.h"
#include "news/NewsSave.h"
#include "news/NewsWriting.h"
#include "picking/PickedFiles.h"
#include "routinecare/RoutineCareCommands.h"
#include "routinecare/RoutineCareJob.h"
#include "routinecare/RoutineCareModel.h"
#include "templates/Template.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "upload/ChildSetup.h"
#include "upload/UploadDriver.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {
void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

struct AnsweringPrompt : UploadPrompt {
    bool yes = false;
    void askRetry(const QString&, const QString& message, std::function<void(bool)> answer) override
    {
        say(QStringLiteral("offered"));
        // A file question would mean the big file could not go: that is a failure of the test.
        if (!message.contains(QStringLiteral("may have reached")))
            say(QStringLiteral("asked: ") + message);
        QTimer::singleShot(0, [answer, y = yes] { answer(y); });
    }
    void tell(const QString& message) override { say(QStringLiteral("told: ") + message); }
};

BackgroundProcessPtr newsJob(const QString& subject, const Attachment& file)
{
    News item;
    item.title = subject;
    item.content = QStringLiteral("Dear parents, ") + subject;
    auto cls = std::make_shared<TeacherClass>();
    cls->parse(QJsonObject{{QStringLiteral("id"), 12}, {QStringLiteral("name"), QStringLiteral("K1 Sun")}});
    item.classList = {cls};
    item.attachments = {file};
    item.composition = 1;
    auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_CLASSNEWS);
    job->data = QVariant::fromValue(item);
    job->progressLabel = subject;
    job->vars.insert(NewsJob::MODE, NewsJob::SEND);
    job->vars.insert(NewsJob::TEMPLATE_ID, 0);
    job->uploadLists = item.attachments;
    job->vars.insert(NewsJob::FILES, NewsJob::filesOf(item.attachments));
    job->otherParams.selectedClassId = 12;
    job->otherParams.dcodeId = QStringLiteral("D1");
    return job;
}

BackgroundProcessPtr messageJob(const QString& subject, const Attachment& file)
{
    Communication thread;
    thread.theme = subject;
    thread.message.content = QStringLiteral("Hello, ") + subject;
    thread.message.attachments = {file};
    const QString ids = QStringLiteral("[{\"childId\":7}]");
    auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_MESSAGE);
    job->data = QVariant::fromValue(thread);
    job->progressLabel = subject;
    job->vars = {{QStringLiteral("mode"), MyConstants::SEND}};
    job->uploadLists = thread.message.attachments;
    job->otherParams.selectedClassId = 12;
    job->otherParams.dcodeId = QStringLiteral("D1");
    job->otherParams.extra = {{QStringLiteral("currentMessageIndex"), 0},
                              {QStringLiteral("isEditMode"), false},
                              {QStringLiteral("classId"), 12},
                              {QStringLiteral("childId"), ids},
                              {QStringLiteral("noOfRecepients"), 1}};
    return job;
}

BackgroundProcessPtr dailyLogJob(const QString& subject, const Attachment& file)
{
    DailyLog log;
    log.type = 3;
    log.content = subject;
    log.classes = {12};
    log.tagged = {501};
    log.datetime = QStringLiteral("2026-03-02 09:30:00");
    log.attachments = {file};
    log.writing = 1;
    auto job = std::make_shared<BackgroundProcess>(MyConstants::MOD_DAILYLOG);
    job->data = QVariant::fromValue(log);
    job->progressLabel = subject;
    job->vars.insert(QStringLiteral("mode"), QString());
    job->uploadLists = log.attachments;
    job->otherParams.selectedClassId = 12;
    job->otherParams.dcodeId = QStringLiteral("D1");
    return job;
}
// A care record as the care screen queues it: its photo the job's one file, for child 7.
BackgroundProcessPtr careJob(const QString& kind, const QString& subject, const Attachment& file)
{
    BackgroundProcessPtr job;
    if (kind == QLatin1String("routinecare")) {
        Routine r;
        r.type = MyConstants::NOTES;
        r.remarks = subject;
        r.time = QStringLiteral("09:30:00");
        r.imageFile = file.file;
        job = RoutineCareJob::make(r, {7}, 12, QStringLiteral("D1"));
    } else {
        InfantCare r;
        r.category = MyConstants::NOTES_INFANT;
        r.remarks = subject;
        r.time = QStringLiteral("09:30:00");
        r.imageFile = file.file;
        job = CareJob::make(MyConstants::MOD_INFANTCARE, QVariant::fromValue(r), r.imageFile, {7}, 12, QStringLiteral("D1"));
    }
    job->progressLabel = subject;
    return job;
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 9)
        return 1;
    ChildSetup setup(argc, argv, QJsonObject{{"id", 31}, {"dcode_id", "D1"}});
    if (!setup.ready)
        return 1;
    const QString kind = QString::fromLocal8Bit(argv[4]);
    const QString subject = QString::fromLocal8Bit(argv[5]);
    const QString bigFile = QString::fromLocal8Bit(argv[6]);
    const bool create = QByteArray(argv[7]) == "create";
    AppContext& context = setup.context;
    Injector& in = context.injector();
    in.singleton<ClassModel>();
    in.singleton<NewsModel>();
    in.singleton<TemplateModel>();
    in.singleton<CommunicationModel>();
    in.singleton<DailyLogModel>();
    in.singleton<InboxModel>();
    in.singleton<RoutineCareModel>();
    in.singleton<InfantCareModel>();
    BackgroundProcessModel model;
    in.instance<BackgroundProcessModel>(&model);
    context.commands().map<NewsEvent, SaveNews>(NewsEvent::SAVE_NEWS);
    context.commands().map<CommunicationEvent, SendMessage>(CommunicationEvent::SEND_MESSAGE);
    context.commands().map<DailyLogEvent, SaveDailyLog>(DailyLogEvent::SAVE_LOG);
    context.commands().map<RoutineCareEvent, SubmitRoutineCare>(RoutineCareEvent::SUBMIT_ROUTINE);
    context.commands().map<InfantCareEvent, SubmitInfantCare>(InfantCareEvent::PROCESS_SUBMIT);

    UploadStore store;
    UploadDriver driver(context.bus(), model, store);
    NewsSaveHandOff news(in);
    MessageSendHandOff messages(in, [] { return nullptr; }, {});
    driver.setHandOff(MyConstants::MOD_CLASSNEWS, &news);
    DailyLogSaveHandOff dailyLog(in);
    driver.setHandOff(MyConstants::MOD_MESSAGE, &messages);
    driver.setHandOff(MyConstants::MOD_DAILYLOG, &dailyLog);
    RoutineCareSaveHandOff routineCare(context.bus());
    InfantCareSaveHandOff infantCare(context.bus());
    driver.setHandOff(MyConstants::MOD_ROUTINECARE, &routineCare);
    driver.setHandOff(MyConstants::MOD_INFANTCARE, &infantCare);
    AnsweringPrompt prompt;
    prompt.yes = QByteArray(argv[8]) == "yes";
    driver.setPrompt(&prompt);

    bool resumed = false;
    QObject::connect(&driver, &UploadDriver::idle, &app, [&resumed] {
        if (resumed)
            QCoreApplication::exit(0);
    });
    return setup.run([&] {
        PickedFiles::removeUnused(model, store);
        driver.resumeItems(501, [&](int queued, int offered) {
            say(QStringLiteral("stored %1 %2").arg(queued).arg(offered));
            resumed = true;
            if (!create)
                return;
            const Attachment file = Attachment::fromDeviceFile(1, QFileInfo(bigFile));
            const BackgroundProcessPtr job = kind == QLatin1String("news")       ? newsJob(subject, file)
                                             : kind == QLatin1String("dailylog") ? dailyLogJob(subject, file)
                                             : kind == QLatin1String("message")  ? messageJob(subject, file)
                                                                                 : careJob(kind, subject, file);
            model.append(job);
            context.bus().dispatch(BackgroundProcessEvent(BackgroundProcessEvent::TRIGGER_PROCESS, job->mode));
        });
    });
}
