#pragma once

#include "attachments/FindUpload.h"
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
#include "upload/SavedLookup.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTimer>

#include <functional>

// What the upload tests' killed child processes share: the test's names and application
// folder from their first three arguments (so the data folders and the settings pointing at
// the test's server are the test's), the configuration read, a reachability probe that always
// answers, no pause between attempts, and a context with a busy indicator, signed-in teacher
// 501 (of `centre`) and the registration of uploaded files (and its lookup) mapped.
struct ChildSetup {
    FakeUrlMonitor monitor{true};
    AppContext context;
    FakeBusyIndicatorPresenter presenter;
    bool ready = false;

    ChildSetup(int argc, char** argv, const QJsonObject& centre = {})
    {
        if (argc < 4)
            return;
        QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
        QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[2]));
        Paths::setApplicationFolder(QString::fromLocal8Bit(argv[3]));
        if (!AppConfig::loadNow())
            return;
        InternetConnManager::setUrlMonitor(&monitor);
        BackgroundProcess::setRetryPauseMs(0);
        Injector& in = context.injector();
        in.instance<BusyIndicatorPresenter>(&presenter);
        in.singleton<TeacherModel>();
        in.get<TeacherModel>().init(QJsonObject{{"id", "501"}, {"name", "T"}}, {}, centre);
        context.commands().map<CommMediaEvent, UploadAttachment>(CommMediaEvent::PROCESS_UPLOAD);
        context.commands().map<CommMediaEvent, FindUpload>(CommMediaEvent::FIND_UPLOAD);
        context.commands().map<SavedLookupEvent, LookUpSaved>(SavedLookupEvent::LOOK_UP);
        ready = true;
    }
    ~ChildSetup() { InternetConnManager::setUrlMonitor(nullptr); }

    // Opens the cache database, runs `opened` once it is ready and the event loop until the
    // process exits; 3 when the database fails, 2 when a minute was not enough.
    int run(std::function<void()> opened)
    {
        QObject ctx;
        DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::COMPLETE, &ctx,
                                                              [opened](const DatabaseEvent&) { opened(); });
        DBConnection::eventDispatcher().listen<DatabaseEvent>(DatabaseEvent::FAILED, &ctx,
                                                              [](const DatabaseEvent&) { QCoreApplication::exit(3); });
        DBConnection::connect();
        QTimer::singleShot(60000, &ctx, [] { QCoreApplication::exit(2); });
        return QCoreApplication::exec();
    }
};
