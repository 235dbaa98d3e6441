#pragma once

#include "framework/Mediator.h"

class ForgotPasswordView;

// The forgotten-password screen's logic: passes the request to the bus, shows the outcome of
// its own requests in the message line, and takes the screen away on the back link, which
// uncovers the login screen as it was.
class ForgotPasswordMediator : public Mediator {
    Q_OBJECT
public:
    ForgotPasswordMediator(ForgotPasswordView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

private:
    int pending_ = 0;
};
