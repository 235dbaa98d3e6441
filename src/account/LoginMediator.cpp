#include "account/LoginMediator.h"

#include "account/ForgotPasswordView.h"
#include "account/LoginEvent.h"
#include "account/LoginModel.h"
#include "account/LoginShell.h"
#include "account/LoginView.h"
#include "core/config/AppConfig.h"
#include "core/database/CredentialCipher.h"
#include "core/util/LogManager.h"
#include "framework/ScreenHost.h"
#include "view/ui/custom/base/AfterFirstPaint.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

LoginMediator::LoginMediator(LoginView* view, Injector& injector)
    : Mediator(view, injector), loginModel_(injector.get<LoginModel>())
{
}

LoginShell* LoginMediator::shell()
{
    if (injector().has<LoginShell>())
        return &injector().get<LoginShell>();
    LogManager::log(QStringLiteral("LoginMediator: no shell to go on to the main screen"));
    return nullptr;
}

void LoginMediator::onRegister()
{
    if (auto* v = view<LoginView>()) {
        // The user name kept from the last sign-in, also where the password could not be kept.
        if (!loginModel_.username.isEmpty())
            v->setUserName(loginModel_.username);
        // The stored row is read without waiting for the key store, and the store is asked
        // only once the screen has painted (its client libraries load on that first use):
        // whether the password can be remembered is told when it has answered.
        AfterFirstPaint::run(v, this, [this] { CredentialCipher::instance().whenReady(this, [this] { tellPasswordNotice(); }); });
    }

    viewEvents().listen<LoginEvent>(LoginEvent::LOGIN, this, [this](const LoginEvent& e) {
        ++loginsPending_;
        dispatch(LoginEvent(LoginEvent::LOGIN, e.username, e.password));
    });

    viewEvents().listen<LoginEvent>(LoginEvent::FORGOT_PASSWORD, this, [this](const LoginEvent& e) { onForgotPassword(e); });

    bus().listen<LoginEvent>(LoginEvent::FAILED, this, [this](const LoginEvent& e) { onLoginFailed(e); });
    bus().listen<LoginEvent>(LoginEvent::COMPLETE, this, [this](const LoginEvent& e) { onLoginComplete(e); });

    if (LoginShell* s = shell())
        s->listenNotificationsLoad(
            this, [this] { onInboxLoaded(); }, [this](const QString& message) { onInboxFailed(message); });
}

void LoginMediator::tellPasswordNotice()
{
    auto* shown = view<LoginView>();
    const QString reason = shown ? loginModel_.takePasswordNotice() : QString();
    if (reason.isEmpty())
        return;
    LogManager::log(QStringLiteral("LoginMediator: the password cannot be remembered: ") + LogManager::shorten(reason));
    shown->setNotice(AppConfig::sys(msgkey::sys::PasswordNotRemembered));
}

// The forgotten-password screen lies over this one on the application's root; going back
// removes it and uncovers this screen as it was.
void LoginMediator::onForgotPassword(const LoginEvent&)
{
    if (auto* host = qobject_cast<ScreenHost*>(viewWidget()->parentWidget()))
        host->add(new ForgotPasswordView);
    else
        LogManager::log(QStringLiteral("LoginMediator: no screen host for the forgotten-password screen"));
}

void LoginMediator::onLoginFailed(const LoginEvent& e)
{
    if (loginsPending_ == 0)
        return;
    --loginsPending_;
    if (auto* v = view<LoginView>())
        v->setMessage(e.message);
}

void LoginMediator::onLoginComplete(const LoginEvent& e)
{
    if (loginsPending_ == 0)
        return;
    --loginsPending_;
    // Stored only now that the server has accepted it: a mistyped password never
    // replaces a working stored one (a failed or offline sign-in stores nothing).
    loginModel_.rememberForSession(e.password);
    loginModel_.saveLogin(e.username, e.password, [](const QString& failure) {
        if (!failure.isEmpty())
            LogManager::log(QStringLiteral("LoginMediator: the sign-in is not remembered: ") + LogManager::shorten(failure));
    });
    if (LoginShell* s = shell()) {
        loadingInbox_ = true;
        s->loadNotifications(e.classId, e.userId);
    }
}

void LoginMediator::onInboxLoaded()
{
    if (!loadingInbox_)
        return;
    loadingInbox_ = false;
    if (LoginShell* sh = shell())
        sh->showMainView(viewWidget());
}

void LoginMediator::onInboxFailed(const QString& message)
{
    if (!loadingInbox_)
        return;
    loadingInbox_ = false;
    // The teacher is signed in: the main screen comes, as it does at start-up,
    // with the tiles' counts as far as they arrived, and its information popup
    // shows why the rest is missing. Keeping the login screen would leave a
    // signed-in teacher outside the app.
    EventBus& events = bus();
    const QString text = message;
    if (LoginShell* sh = shell())
        sh->showMainView(viewWidget());  // this mediator may be gone from here on
    events.dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, text));
}

void LoginMediator::onRemove()
{
    viewEvents().removeListeners(this);
    bus().removeListeners(this);
}
