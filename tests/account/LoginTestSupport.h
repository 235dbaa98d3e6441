#pragma once

#include "account/LoginEvent.h"
#include "account/LoginModel.h"
#include "classes/ClassTestSupport.h"

#include <QPair>

namespace classtest {

// The stored pair as LoginModel reads it at a start, or "no answer".
inline QPair<QString, QString> storedPair(Wiring& w)
{
    LoginModel& model = w.injector().get<LoginModel>();
    Heard<LoginEvent> heard(w.bus(), {LoginEvent::GET_LOGIN_INFO_COMPLETE});
    model.getLoginInfo();
    if (!heard.waitForCount(1))
        return {QStringLiteral("no answer"), QString()};
    return {model.username, model.password};
}

}  // namespace classtest
