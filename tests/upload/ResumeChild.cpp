// The uploading process of the gallery fault-injection test: started in the test's sandbox
// (its home, its settings pointing at the test server), it resumes the stored gallery
// uploads like the main screen does and ends with 0 once nothing is left to do, 1 when it
// could not start. The test kills it at random moments and starts it again.

#include "attachments/UploadAttachment.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/net/InternetConnManager.h"
#include "core/util/Paths.h"
#include "framework/AppContext.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"
#include "support/fakes/FakeUrlMonitor.h"
#include "upload/BackgroundProcess.h"
#include "upload/UploadDriver.h"

#include <QApplication>
#include <QJsonObject>
#include <QTimer>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The test's own names, so that the data folders are the test's.
    if (argc < 4)
        return 1;
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[2]));
    // Where the test wrote the settings that point at its server.
    Paths::setApplicationFolder(QString::fromLocal8Bit(argv[3]));
    if (!AppConfig::loadNow())
        return 1;
    FakeUrlMonitor monitor(true);
    InternetConnManager::setUrlMonitor(&monitor);
    BackgroundProcess::setRetryPauseMs(0);

    AppContext context;
    FakeBusyIndicatorPresenter presenter;
    Injector& in = context.injector();
    in.instance<BusyIndicatorPresenter>(&presenter);
    in.singleton<TeacherModel>();
    in.get<TeacherModel>().init(QJsonObject{{"id", "501"}, {"name", "T"}}, {}, {});
    context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);

    BackgroundProcessModel model;
    UploadStore store;
    UploadDriver driver(context.bus(), model, store);
    QObject::connect(&driver, &UploadDriver::idle, &app, [] { QCoreApplication::exit(0); });

    QObject ctx;
    DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx, [&](const DatabaseEvent&) {
        driver.resumeGallery();
    });
    DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::FAILED, &ctx, [](const DatabaseEvent&) {
        QCoreApplication::exit(3);
    });
    DBConnection::connect();
    // Bounded: a run that cannot finish ends with its own code.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(2); });
    const int code = app.exec();
    InternetConnManager::setUrlMonitor(nullptr);
    return code;
}
