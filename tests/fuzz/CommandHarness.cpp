#include "fuzz/CommandHarness.h"

#include "account/FakeLoginShell.h"
#include "account/Login.h"
#include "account/LoginEvent.h"
#include "account/LoginModel.h"
#include "account/ProcessVersionCheck.h"
#include "account/VersionCheckerEvent.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ClassRequest.h"
#include "classes/ClassTestSupport.h"
#include "classes/GetClassNotification.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "core/net/InternetConnManager.h"
#include "core/util/ScreenManager.h"
#include "framework/AppContext.h"
#include "inbox/GetNotifications.h"
#include "inbox/InboxEvent.h"
#include "inbox/InboxModel.h"
#include "inbox/InboxType.h"
#include "news/NewsEvent.h"
#include "news/NewsLoads.h"
#include "noticeboard/NoticeboardLoads.h"
#include "news/NewsModel.h"
#include "support/EndsOnce.h"
#include "support/TestServer.h"
#include "support/fakes/FakeBusyIndicatorPresenter.h"
#include "support/fakes/FakeUrlMonitor.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

namespace CommandHarness {
namespace {

// What stays from one input to the next: the server, the databases, the reachability fake,
// the shell the login reports to and the window popups open over.
struct Fixture {
    TestServer server;
    FakeUrlMonitor monitor{true};
    FakeLoginShell shell;
    QWidget root;
    bool configLoaded = false;
    bool ready = false;
};

bool configNeeded = true;
Fixture* made = nullptr;

Fixture& fixture()
{
    static Fixture* f = [] {
        made = new Fixture;  // lives until tearDown(), as the databases do
        ScreenManager::init(960, 640, 960, 640);
        Assets::setProvider([](const QString&, double) {
            QPixmap p(8, 8);
            p.fill(Qt::darkGray);
            return p;
        });
        made->ready = made->server.start();
        made->root.resize(640, 960);
        made->root.show();
        QApplication::setActiveWindow(&made->root);
        InternetConnManager::setUrlMonitor(&made->monitor);
        return made;
    }();
    if (f->ready && configNeeded) {
        classtest::sandbox().makeApplicationFolder(f->server.baseUrl());
        AppConfig::reset();
        f->ready = AppConfig::loadNow() && classtest::openDatabases();
        configNeeded = false;
    }
    return *f;
}

// Feeds the reply to the command mapped to the event made by `event` and waits for its one
// ending.
template <class E, class C>
QString feed(const QString& action, const QByteArray& reply, const QStringList& completions,
             const QStringList& failures, const std::function<E(AppContext&)>& event)
{
    Fixture& f = fixture();
    if (!f.ready)
        return QStringLiteral("the harness could not start (server, configuration or databases)");
    f.server.on(action, TestResponse::raw(reply, 200, "application/json"));
    AppContext context;
    FakeBusyIndicatorPresenter presenter;
    Injector& in = context.injector();
    in.instance<BusyIndicatorPresenter>(&presenter);
    in.instance<LoginShell>(&f.shell);
    in.singleton<TeacherModel>();
    in.singleton<ClassModel>();
    in.singleton<InboxModel>();
    in.singleton<LoginModel>();
    in.singleton<NewsModel>();
    in.singleton<NoticeboardModel>();
    const E e = event(context);
    context.commands().map<E, C>(e.type());
    EndsOnce<E> ends(context.bus(), completions, failures);
    ends.indicators(presenter);
    context.bus().dispatch(e);
    const bool ended = ends.wait();
    for (MessagePopUp* p : f.root.findChildren<MessagePopUp*>())
        delete p;
    return ended ? QString() : action + QStringLiteral(": ") + ends.why();
}

// A teacher with two classes, the first selected, as after a sign-in.
void signedIn(AppContext& context)
{
    Injector& in = context.injector();
    in.get<ClassModel>().init(classtest::classList({12, 7}));
    const QJsonObject app = classtest::teacherApp({});
    in.get<TeacherModel>().init(app[QStringLiteral("user")].toObject(), {}, {});
}

}  // namespace

void configChanged() { configNeeded = true; }

void tearDown()
{
    if (!made)
        return;
    InternetConnManager::setUrlMonitor(nullptr);
    delete made;
    made = nullptr;
}

QString login(const QByteArray& reply)
{
    return feed<LoginEvent, Login>(QStringLiteral("login"), reply, {LoginEvent::COMPLETE}, {LoginEvent::FAILED},
                                   [](AppContext&) {
                                       return LoginEvent(LoginEvent::LOGIN, QStringLiteral("grace@centre.test"),
                                                         QStringLiteral("Sunflower#2024"));
                                   });
}

QString versionCheck(const QByteArray& reply)
{
    // Not checked yet today, so the request is made.
    KeyValueStore store(MyConstants::VERSION_CHECK_SO);
    store.remove(QStringLiteral("dateChecked"));
    store.flush();
    return feed<VersionCheckerEvent, ProcessVersionCheck>(
        QStringLiteral("getapplatestversion"), reply, {VersionCheckerEvent::CHECK_SUCCESS}, {VersionCheckerEvent::CHECK_ERROR},
        [](AppContext&) { return VersionCheckerEvent(VersionCheckerEvent::PROCESS_VERSION_CHECK); });
}

QString getNotifications(const QByteArray& reply)
{
    return feed<InboxEvent, GetNotifications>(QStringLiteral("getInbox"), reply, {InboxEvent::LOAD_COMPLETE},
                                              {InboxEvent::LOAD_FAILED}, [](AppContext& context) {
                                                  signedIn(context);
                                                  return InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, 12, 501);
                                              });
}

QString getClassNotification(const QByteArray& reply)
{
    return feed<ClassEvent, GetClassNotification>(
        QStringLiteral("getNotificationForSpecificModule"), reply, {ClassEvent::SHOW_CLASS_SELECTION_DONE},
        {ClassEvent::SHOW_CLASS_SELECTION_FAILED}, [](AppContext& context) {
            signedIn(context);
            context.injector().get<InboxModel>().selectedInboxType = InboxType::NEWS;
            return ClassEvent(ClassEvent::SHOW_CLASS_SELECTION);
        });
}

QString getAllChildByClass(const QByteArray& reply)
{
    return feed<ClassEvent, GetAllChildByClass>(QStringLiteral("getAllChildByClass"), reply, {ClassEvent::CLASS_LIST_LOADED},
                                                {ClassEvent::CLASS_LIST_NOT_LOADED}, [](AppContext& context) {
                                                    signedIn(context);
                                                    return ClassEvent(ClassEvent::GET_CLASS_LIST);
                                                });
}

QString getClassesListUpdate(const QByteArray& reply)
{
    return feed<ClassEvent, GetClassesListUpdate>(QStringLiteral("getAllUserClasses"), reply,
                                                  {ClassEvent::GET_CLASS_LIST_UPDATE_DONE},
                                                  {ClassEvent::GET_CLASS_LIST_UPDATE_FAILED}, [](AppContext& context) {
                                                      signedIn(context);
                                                      return ClassEvent(ClassEvent::GET_CLASS_LIST_UPDATE);
                                                  });
}

QString getStudentList(const QByteArray& reply)
{
    return feed<ClassEvent, GetStudentList>(QStringLiteral("getAllChildByClass"), reply, {ClassEvent::STUDENT_LIST_LOADED},
                                            {ClassEvent::STUDENT_LIST_NOT_LOADED}, [](AppContext& context) {
                                                signedIn(context);
                                                return ClassEvent(ClassEvent::GET_STUDENT_LIST,
                                                                  context.injector().get<ClassModel>().classes[1]);
                                            });
}

QString getNewsList(const QByteArray& reply)
{
    return feed<NewsEvent, GetNewsList>(QStringLiteral("searchClassNewsList"), reply, {NewsEvent::GET_LIST_COMPLETE},
                                        {NewsEvent::GET_LIST_FAILED}, [](AppContext& context) {
                                            signedIn(context);
                                            return NewsEvent(NewsEvent::GET_LIST, std::nullopt,
                                                             {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 20}});
                                        });
}

QString getNewsListUpdate(const QByteArray& reply)
{
    return feed<NewsEvent, GetNewsListUpdate>(
        QStringLiteral("getclassnewslistupdate"), reply, {NewsEvent::GET_LIST_UPDATE_COMPLETE},
        {NewsEvent::GET_LIST_UPDATE_FAILED}, [](AppContext& context) {
            signedIn(context);
            return NewsEvent(NewsEvent::GET_LIST_UPDATE, std::nullopt,
                             {{QStringLiteral("lastUpdate"), QStringLiteral("2024-05-01 10:00:00")}});
        });
}

QString getNoticeboard(const QByteArray& reply)
{
    return feed<NoticeboardEvent, GetNoticeboard>(QStringLiteral("getNoticeboard"), reply,
                                                  {NoticeboardEvent::GET_LIST_COMPLETE}, {NoticeboardEvent::GET_LIST_FAILED},
                                                  [](AppContext& context) {
                                                      signedIn(context);
                                                      return NoticeboardEvent(NoticeboardEvent::GET_LIST);
                                                  });
}

QString getNews(const QByteArray& reply)
{
    return feed<NewsEvent, GetNews>(QStringLiteral("getNews"), reply, {NewsEvent::GET_NEWS_INFO_DONE},
                                    {NewsEvent::GET_NEWS_INFO_FAILED}, [](AppContext& context) {
                                        signedIn(context);
                                        News stub;
                                        stub.id = 7001;
                                        context.injector().get<NewsModel>().selectedNews = stub;
                                        return NewsEvent(NewsEvent::GET_NEWS_INFO);
                                    });
}

}  // namespace CommandHarness
