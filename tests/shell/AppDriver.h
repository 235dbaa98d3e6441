#pragma once

// The whole app against the loopback server for the class-switch and push tests: a teacher
// of three classes (12 selected at sign-in, with routine care; 7 and 15 without) signs in on
// the login screen.

#include "account/LoginView.h"
#include "classes/ClassModel.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/database/CredentialCipher.h"
#include "core/database/KeyStore.h"
#include "core/database/DBConnection.h"
#include "core/database/DbTestSupport.h"
#include "core/database/LoginDBConnection.h"
#include "core/util/Clock.h"
#include "framework/Command.h"
#include "framework/EventBus.h"
#include "framework/ScreenHost.h"
#include "inbox/InboxModel.h"
#include "shell/TeacherAppContext.h"
#include "shell/TeacherAppQV.h"
#include "shell/home/HomeView.h"
#include "shell/home/InboxView.h"
#include "shell/main/MainView.h"
#include "support/Sandbox.h"
#include "support/LoopbackServer.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace shelltest {

inline const QString USER = QStringLiteral("teacher@lintra.demo");
inline const QString PASSWORD = QStringLiteral("Sunflower#2024");
constexpr int TEACHER_ID = 501;

// The pictures of the classes, when a server serves them (scriptServer).
inline QString& iconBase()
{
    static QString base;
    return base;
}

inline QJsonObject classObject(int id, const QString& name, bool routineCare)
{
    return {{"id", id},
            {"name", name},
            {"iconPath", iconBase().isEmpty() ? QString() : iconBase() + QStringLiteral("class%1.png").arg(id)},
            {"isRoutineCareEnabled", routineCare ? "1" : "0"},
            {"isInfantCareEnabled", "0"},
            {"isPhonicsEnabled", "0"},
            {"isMVTREnabled", "0"}};
}

inline QJsonArray classes()
{
    return {classObject(12, "Sunflower K1", true), classObject(7, "Children's Corner", false),
            classObject(15, "Rainbow N2", false)};
}

inline QJsonObject loginReply()
{
    QJsonObject user{{"id", TEACHER_ID}, {"name", "Grace O'Neil"}, {"image", ""}, {"role_id", 3}, {"email_account", USER}};
    QJsonObject centre{{"id", "31"},
                       {"dcode_id", "DEMO01"},
                       {"name", "Lintra Demo Centre"},
                       {"logo", ""},
                       {"modules", "AT,AN,CN,MG,EV,NB,GL,AL,DL,RC"}};
    return {
        {"teacherApp",
         QJsonObject{{"user", user}, {"distribution", QJsonObject{{"id", "88"}}}, {"centre", centre}, {"classInfo", classes()}}}};
}

// The usual replies: sign-in, an empty unread state, the class list, a roster, today's version.
inline void scriptServer(TestServer& server)
{
    iconBase() = server.baseUrl();
    const QList<std::pair<int, QColor>> pictures{{12, QColor(0xF4B400)}, {7, QColor(0x0F9D58)}, {15, QColor(0xDB4437)}};
    for (const auto& [id, colour] : pictures) {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        server.serveFile(QStringLiteral("class%1.png").arg(id), png, 200, "image/png");
    }
    server.on("login", TestResponse::ok(loginReply()));
    server.on("getInbox", TestResponse::ok({{"notification", QJsonObject{}}}));
    server.on("getAllUserClasses", TestResponse::ok({{"classInfo", classes()}}));
    server.on("getAllChildByClass",
              TestResponse::ok({{"childList", QJsonArray{QJsonObject{{"childId", 1201}, {"childName", "Ada"}}}}}));
    server.on("getapplatestversion", TestResponse::ok({{"version", "1.0.0"}, {"url", "https://www.lintra.demo/app"}}));
    KeyValueStore store(MyConstants::VERSION_CHECK_SO);
    store.setValue(QStringLiteral("dateChecked"), Clock::now().date().toString(Qt::ISODate));
    store.flush();
}

// The process-wide start of a test program: the version the server answers, windows that may
// close, the credential key in memory, the server and the application folder pointing at it.
inline bool startSuite(Sandbox& box, TestServer& server, const std::shared_ptr<MemoryKeyStore>& keys)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setQuitOnLastWindowClosed(false);
    CredentialCipher::instance().setKeyStore(keys);
    if (!server.start())
        return false;
    box.makeApplicationFolder(server.baseUrl());
    return true;
}

struct AppDriver {
    std::unique_ptr<TeacherAppQV> app;

    void stop()
    {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* screen() const { return app ? app->screens().top() : nullptr; }
    MainView* main() const { return qobject_cast<MainView*>(screen()); }
    Injector& injector() { return app->teacherAppContext()->injector(); }
    EventBus& bus() { return app->teacherAppContext()->bus(); }
    ClassModel& classModel() { return injector().get<ClassModel>(); }
    InboxModel& inbox() { return injector().get<InboxModel>(); }
    ViewNavigator* nav() const { return main() ? main()->viewNav() : nullptr; }
    HomeView* home() const { return nav() ? qobject_cast<HomeView*>(nav()->activeView()) : nullptr; }

    // Every command has ended and every statement issued so far has run.
    static bool settle()
    {
        if (!QTest::qWaitFor([] { return Command::liveCount() == 0; }, 20000))
            return false;
        for (SqlConnection* c : {&DBConnection::conn(), &LoginDBConnection::conn()})
            if (c->isOpen())
                drain(*c);
        QCoreApplication::sendPostedEvents();
        return true;
    }

    // Starts the app (`beforeStart` runs on the new context first), signs in on the login
    // screen when it shows, and waits for home with its tiles.
    bool signIn(const std::function<void(Injector&)>& beforeStart = {})
    {
        stop();
        app = std::make_unique<TeacherAppQV>(QSize(640, 960));
        if (beforeStart)
            beforeStart(injector());
        app->show();
        if (!QTest::qWaitForWindowExposed(app.get()))
            return false;
        (void)QTest::qWaitFor([this] { return qobject_cast<LoginView*>(screen()) || main(); }, 20000);
        if (auto* login = qobject_cast<LoginView*>(screen())) {
            QApplication::setActiveWindow(app.get());
            for (auto [field, text] : {std::pair{login->userNameField(), USER}, std::pair{login->passwordField(), PASSWORD}}) {
                field->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                QTest::keyClicks(field, text);
            }
            QWidget* button = login->loginButton()->button();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
        if (!QTest::qWaitFor([this] { return home() && home()->inboxView() && !home()->inboxView()->items().isEmpty(); }, 20000))
            return false;
        return settle();
    }
};

}  // namespace shelltest
