#include "account/LoginMediator.h"

#include "account/LoginEvent.h"
#include "account/LoginShell.h"
#include "account/LoginView.h"
#include "classes/TeacherModel.h"
#include "core/util/LogManager.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

LoginMediator::LoginMediator(LoginView* view, Injector& injector)
    : Mediator(view, injector), teacherModel_(injector.get<TeacherModel>())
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
    viewEvents().listen<LoginEvent>(LoginEvent::LOGIN, this, [this](const LoginEvent& e) {
        // Stored before anything is sent, whatever the outcome.
        teacherModel_.saveLoginCache(e.username, e.password);
        ++loginsPending_;
        dispatch(LoginEvent(LoginEvent::LOGIN, e.username, e.password));
    });

    bus().listen<LoginEvent>(LoginEvent::FAILED, this, [this](const LoginEvent& e) {
        if (loginsPending_ == 0)
            return;
        --loginsPending_;
        if (auto* v = view<LoginView>())
            v->setMessage(e.message);
    });
    bus().listen<LoginEvent>(LoginEvent::COMPLETE, this, [this](const LoginEvent& e) {
        if (loginsPending_ == 0)
            return;
        --loginsPending_;
        if (LoginShell* s = shell()) {
            loadingInbox_ = true;
            s->loadNotifications(e.classId, e.userId);
        }
    });

    if (LoginShell* s = shell()) {
        s->listenNotificationsLoad(
            this,
            [this] {
                if (!loadingInbox_)
                    return;
                loadingInbox_ = false;
                if (LoginShell* sh = shell())
                    sh->showMainView(viewWidget());
            },
            [this](const QString& message) {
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
            });
    }
}

void LoginMediator::onRemove()
{
    viewEvents().removeListeners(this);
    bus().removeListeners(this);
}
