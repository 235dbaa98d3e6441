// The account requests' reply handling: the password reset, the profile save and the logout.

#include "fuzz/CommandFeed.h"
#include "fuzz/CommandHarness.h"

#include "account/LoginModel.h"
#include "account/LogoutBase.h"
#include "account/PasswordEvent.h"
#include "account/ResetPassword.h"
#include "account/SaveProfile.h"
#include "push/PushNotificationModel.h"
#include "support/fakes/FakePushService.h"

namespace CommandHarness {

// Starts from a context that is not signed in here, unlike the other two requests in this
// namespace: the event itself carries the address to reset.
QString resetPassword(const QByteArray& reply)
{
    using E = PasswordEvent;
    // The braces are positional: the request's name, the event type for success, the one for
    // failure, then the function that builds the event to start with.
    return feed<E, ResetPassword>({QStringLiteral("resetPwd"),
                                   {E::RESET_PASSWORD_COMPLETE},
                                   {E::RESET_PASSWORD_FAILED},
                                   [](AppContext&) { return E(E::RESET_PASSWORD, QStringLiteral("grace@centre.test")); }},
                                  reply);
}

// The profile to be saved travels inside the event, so each call builds a complete set of changes
// and only the reply varies.
QString saveProfile(const QByteArray& reply)
{
    using E = ProfileEvent;
    return feed<E, SaveProfile>({QStringLiteral("saveTeacherProfile"),
                                 {E::SAVE_DONE},
                                 {E::SAVE_FAILED},
                                 [](AppContext& context) {
                                     // The sign-in is done on the context before the event is
                                     // built and handed back.
                                     signedIn(context);
                                     E e(E::SAVE);
                                     e.changes.teacherId = 501;
                                     e.changes.name = QStringLiteral("Grace O'Neil");
                                     e.changes.email = QStringLiteral("grace@centre.test");
                                     e.changes.mobile = QStringLiteral("91234567");
                                     // The country code is a field of its own, without a plus
                                     // sign: 65 here, with 91234567 as the mobile number.
                                     e.changes.countryCode = QStringLiteral("65");
                                     e.changes.newPassword = QStringLiteral("Sunflower#2025");
                                     return e;
                                 }},
                                reply);
}

// Confirmed, so it goes straight to the server with the device's push id; the stored pair is
// there to be removed.
QString logout(const QByteArray& reply)
{
    // Static, so it is built on the first call, before feed() runs, and the same object stays in
    // place for later replies in the process.
    static FakePushService push;
    using E = LogoutEvent;
    return feed<E, LogoutBase>({QStringLiteral("logoutDevice"),
                                {E::COMPLETE},
                                {E::FAILED},
                                [](AppContext& context) {
                                    signedIn(context);
                                    // Taken by reference, so the login and the token go into the
                                    // models that this context's own injector hands out.
                                    Injector& in = context.injector();
                                    // Stored again whenever this function runs, so an earlier
                                    // logout that removed the pair does not leave the next one
                                    // with nothing to remove.
                                    in.get<LoginModel>().saveLogin(QStringLiteral("grace@centre.test"), QStringLiteral("secret"));
                                    // The token has to be saved before the event is returned,
                                    // because the logout request carries it as the push id.
                                    in.get<PushNotificationModel>().saveToken(QStringLiteral("tok-123"));
                                    E e(E::LOGOUT);
                                    e.confirmed = true;
                                    return e;
                                }},
                               reply);
}

}  // namespace CommandHarness
