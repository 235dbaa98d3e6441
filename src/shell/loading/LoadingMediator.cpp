#include "shell/loading/LoadingMediator.h"

#include "account/LoginEvent.h"
#include "account/LoginModel.h"
#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/database/DBConnection.h"
#include "core/database/DatabaseEvent.h"
#include "core/database/LoginDBConnection.h"
#include "core/graphics/AssetEvent.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "inbox/InboxEvent.h"
#include "view/ui/custom/base/AfterFirstPaint.h"
#include "shell/ShellText.h"
#include "shell/loading/LoadingEvent.h"
#include "shell/loading/LoadingView.h"
#include "shell/loading/StoragePermission.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace {
QString loadName(LoadingMediator::Load load)
{
    switch (load) {
    case LoadingMediator::Load::LoginDatabase:
        return QStringLiteral("credential database");
    case LoadingMediator::Load::CacheDatabase:
        return QStringLiteral("cache database");
    case LoadingMediator::Load::Configuration:
        return QStringLiteral("configuration");
    case LoadingMediator::Load::GraphicsSheet:
        return QStringLiteral("graphics sheet");
    }
    return {};
}
}  // namespace

LoadingMediator::LoadingMediator(LoadingView* view, Injector& injector)
    : Mediator(view, injector), loginModel_(injector.get<LoginModel>())
{
}

void LoadingMediator::onRegister()
{
    bus().listen<LoginEvent>(LoginEvent::COMPLETE, this, [this](const LoginEvent& e) { onLoginComplete(e); });
    bus().listen<LoginEvent>(LoginEvent::FAILED, this, [this](const LoginEvent& e) { onLoginFailed(e); });
    bus().listen<InboxEvent>(InboxEvent::LOAD_COMPLETE, this, [this](const InboxEvent&) { onInboxEnded(); });
    bus().listen<InboxEvent>(InboxEvent::LOAD_FAILED, this, [this](const InboxEvent&) { onInboxEnded(); });
    connect(view<LoadingView>(), &LoadingView::retryClicked, this, &LoadingMediator::retry);

    // The faces are registered and the graphics sheet is read at once, each off this thread:
    // they take the longest and ask nothing of it until they end. The other loads start once
    // the loading screen has painted, as their work here would hold back the app's first
    // picture. The screen shows no text before the faces are there.
    TextManager::loadFontsInBackground(this, [this](bool) {
        fontsReady_ = true;
        if (!pendingError_.isEmpty())
            showError(std::exchange(pendingError_, QString()));
        if (loadCount_ == MAX_LOAD_COUNT)
            askStoragePermission();
    });
    startLoad(Load::GraphicsSheet);
    AfterFirstPaint::run(view<LoadingView>(), this, [this] {
        for (Load load : {Load::LoginDatabase, Load::CacheDatabase, Load::Configuration})
            startLoad(load);
    });
}

void LoadingMediator::onRemove()
{
    for (Load load : watches_.keys())
        detach(load);
    bus().removeListeners(this);
    if (auto* v = view<LoadingView>())
        v->cleanUp();
}

template <class E>
void LoadingMediator::watch(Load load, EventDispatcher& dispatcher, const QString& done, const QString& failed,
                            QString (*reason)(const E&))
{
    Watch w;
    w.dispatcher = &dispatcher;
    w.done = dispatcher.listen<E>(done, this, [this, load](const E&) { loadFinished(load); });
    w.failed = dispatcher.listen<E>(failed, this, [this, load, reason](const E& e) { loadFailed(load, reason(e)); });
    watches_.insert(load, w);
}

void LoadingMediator::startLoad(Load load)
{
    // Each listener is attached before its load starts: a load may report at once.
    switch (load) {
    case Load::LoginDatabase:
        watch<DatabaseEvent>(
            load, LoginDBConnection::eventDispatcher(), DatabaseEvent::COMPLETE, DatabaseEvent::FAILED,
            +[](const DatabaseEvent& e) { return e.data.toString(); });
        LoginDBConnection::connect();
        break;
    case Load::CacheDatabase:
        watch<DatabaseEvent>(
            load, DBConnection::eventDispatcher(), DatabaseEvent::COMPLETE, DatabaseEvent::FAILED,
            +[](const DatabaseEvent& e) { return e.data.toString(); });
        DBConnection::connect();
        break;
    case Load::Configuration:
        watch<AppConfigEvent>(
            load, AppConfig::eventDispatcher(), AppConfigEvent::COMPLETE, AppConfigEvent::IO_ERROR,
            +[](const AppConfigEvent& e) { return e.data.toString(); });
        AppConfig::load();
        break;
    case Load::GraphicsSheet:
        watch<AssetEvent>(
            load, UIAtlas::assetBase(), AssetEvent::COMPLETE, AssetEvent::ERROR, +[](const AssetEvent& e) { return e.name; });
        UIAtlas::load();
        break;
    }
}

void LoadingMediator::detach(Load load)
{
    const Watch w = watches_.take(load);
    if (!w.dispatcher)
        return;
    w.dispatcher->removeListener(w.done);
    w.dispatcher->removeListener(w.failed);
}

void LoadingMediator::noteSetAside(Load load)
{
    // Each pass of a database file tells only of itself: a pass that set the damaged file
    // aside may have failed afterwards, and the retry that opens the fresh file says nothing.
    if ((load == Load::LoginDatabase && !LoginDBConnection::file().setAsidePath().isEmpty()) ||
        (load == Load::CacheDatabase && !DBConnection::file().setAsidePath().isEmpty()))
        storageReset_ = true;
}

void LoadingMediator::loadFinished(Load load)
{
    detach(load);
    noteSetAside(load);
    ++loadCount_;
    if (loadCount_ == MAX_LOAD_COUNT && fontsReady_)
        askStoragePermission();
}

void LoadingMediator::loadFailed(Load load, const QString& reason)
{
    detach(load);
    noteSetAside(load);
    LogManager::log(QStringLiteral("Start-up: the %1 did not load: %2").arg(loadName(load), LogManager::shorten(reason)));
    failures_.insert(load, reason);
    // The texts may be the ones that failed: the screen falls back to built-in wording.
    QString text = ShellText::sys(ShellText::STARTUP_FAILED);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + LogManager::shorten(reason, 160);
    if (fontsReady_)
        showError(text);
    else
        pendingError_ = text;  // shown in the screens' face, once it is registered
}

void LoadingMediator::showError(const QString& text) { view<LoadingView>()->showError(text, ShellText::ui(ShellText::RETRY)); }

void LoadingMediator::retry()
{
    view<LoadingView>()->hideError();
    pendingError_.clear();
    const auto failed = failures_.keys();
    failures_.clear();
    for (Load load : failed)
        startLoad(load);
}

void LoadingMediator::askStoragePermission()
{
    state_ = State::Permission;
    StoragePermission* permission = StoragePermission::service();
    if (!ScreenManager::isAndroid() || !permission) {
        readCredentials();
        return;
    }
    // Only the native permission calls are guarded: one that throws means going on without
    // the permission. The credentials are read outside the guard, once, whatever happened.
    QPointer<LoadingMediator> self(this);
    bool goOn = false;
    try {
        goOn = permission->isGranted();
        if (!goOn)
            permission->request([self] {
                if (self && self->state_ == State::Permission)
                    self->readCredentials();
            });
    } catch (const std::exception& e) {
        LogManager::log(QStringLiteral("Start-up: storage permission: %1").arg(LogManager::shorten(QString::fromUtf8(e.what()))));
        goOn = true;
    }
    if (goOn && state_ == State::Permission)
        readCredentials();
}

void LoadingMediator::readCredentials()
{
    state_ = State::Credentials;
    auto id = std::make_shared<EventDispatcher::ListenerId>(0);
    *id = bus().listen<LoginEvent>(LoginEvent::GET_LOGIN_INFO_COMPLETE, this, [this, id](const LoginEvent&) {
        bus().removeListener(*id);
        if (state_ != State::Credentials)
            return;
        // A damaged database was set aside and started afresh: what the app held is gone from
        // view, so the teacher signs in again, knowing why.
        if (storageReset_) {
            proceedToLogin(AppConfig::sys(msgkey::sys::StorageDamaged));
            return;
        }
        if (!loginModel_.username.isNull() && !loginModel_.password.isNull()) {
            state_ = State::LoggingIn;
            LoginEvent login(LoginEvent::LOGIN);
            login.username = loginModel_.username;
            login.password = loginModel_.password;
            dispatch(login);
        } else {
            proceedToLogin(QString());
        }
    });
    loginModel_.getLoginInfo();
}

void LoadingMediator::onLoginComplete(const LoginEvent& event)
{
    if (state_ != State::LoggingIn)
        return;
    state_ = State::LoadingInbox;
    dispatch(InboxEvent(InboxEvent::LOAD_NOTIFICATIONS, event.classId, event.userId));
}

void LoadingMediator::onLoginFailed(const LoginEvent& event)
{
    if (state_ == State::LoggingIn)
        proceedToLogin(event.message);
}

void LoadingMediator::onInboxEnded()
{
    // A failed inbox load is not shown here: the main screen follows all the same.
    if (state_ == State::LoadingInbox)
        proceedToMain();
}

void LoadingMediator::proceedToLogin(const QString& message)
{
    state_ = State::Done;
    dispatch(LoadingEvent(LoadingEvent::PROCEED_LOGIN_VIEW, message));
}

void LoadingMediator::proceedToMain()
{
    state_ = State::Done;
    dispatch(LoadingEvent(LoadingEvent::PROCEED_MAIN_VIEW));
}
