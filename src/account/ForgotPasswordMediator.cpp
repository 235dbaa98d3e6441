#include "account/ForgotPasswordMediator.h"

#include "account/ForgotPasswordView.h"
#include "account/PasswordEvent.h"
#include "framework/ScreenHost.h"

ForgotPasswordMediator::ForgotPasswordMediator(ForgotPasswordView* view, Injector& injector) : Mediator(view, injector) {}

void ForgotPasswordMediator::onRegister()
{
    viewEvents().listen<PasswordEvent>(PasswordEvent::RESET_PASSWORD, this, [this](const PasswordEvent& e) {
        ++pending_;
        dispatch(PasswordEvent(PasswordEvent::RESET_PASSWORD, e.username));
    });
    viewEvents().listen<PasswordEvent>(PasswordEvent::BACK_TO_LOGIN, this, [this](const PasswordEvent&) {
        if (auto* host = qobject_cast<ScreenHost*>(viewWidget()->parentWidget()))
            host->remove(viewWidget());  // this mediator goes with the screen
    });
    auto outcome = [this](const PasswordEvent& e) {
        if (pending_ == 0)
            return;
        --pending_;
        if (auto* v = view<ForgotPasswordView>())
            v->setMessage(e.message);
    };
    bus().listen<PasswordEvent>(PasswordEvent::RESET_PASSWORD_COMPLETE, this, outcome);
    bus().listen<PasswordEvent>(PasswordEvent::RESET_PASSWORD_FAILED, this, outcome);
}

void ForgotPasswordMediator::onRemove()
{
    viewEvents().removeListeners(this);
    bus().removeListeners(this);
}
