#include "account/LogoutBase.h"

#include "account/LoginModel.h"
#include "core/config/AppConfig.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/database/CredentialCipher.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "inbox/DataEvent.h"
#include "platform/DeviceServices.h"
#include "platform/PushService.h"
#include "push/PushNotificationEvent.h"
#include "push/PushNotificationModel.h"

LogoutBase::LogoutBase(const LogoutEvent&, Injector& injector)
    : CustomCommand(injector),
      loginModel_(injector.get<LoginModel>()),
      pushModel_(injector.get<PushNotificationModel>())
{
}

void LogoutBase::execute()
{
    PushService* push = DeviceServices::get<PushService>();
    if (!push || !push->isSupported()) {
        clearDevice();
        return;
    }
    push->setSubscription(false);
    subscriptionOff_ = true;
    hold();
    bus().listen<PushNotificationEvent>(PushNotificationEvent::GET_TOKEN_COMPLETE, this, [this](const PushNotificationEvent&) {
        bus().removeListeners(this);
        onToken();
        release();
    });
    pushModel_.getToken();
}

void LogoutBase::onToken()
{
    const auto& record = pushModel_.pushNotification();
    if (!record || record->token.isEmpty()) {
        clearDevice();
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("logoutDevice"));
    vars.set(QStringLiteral("token"), record->token);
    processAPI(AppConfig::requestURL(), vars, true, true, false, QString());
}

void LogoutBase::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) == SUCCESS)
        clearDevice();
    else
        failed(QStringLiteral("the server did not unregister the device"));
}

void LogoutBase::onAPIFailed(bool, const QString&) { failed(QStringLiteral("the server could not be reached")); }

void LogoutBase::failed(const QString& why)
{
    LogManager::log(QStringLiteral("Logout: ") + why);
    // Still signed in: notifications keep coming.
    if (subscriptionOff_)
        if (PushService* push = DeviceServices::get<PushService>())
            push->setSubscription(true);
    dispatch(LogoutEvent(LogoutEvent::FAILED, AppConfig::sys(QStringLiteral("LogoutFailed"))));
}

void LogoutBase::clearDevice()
{
    hold();
    loginModel_.clearLogin([this](const QString& failure) {
        if (!failure.isEmpty()) {
            // The pair is still stored: the teacher stays signed in and may try again.
            failed(QStringLiteral("the stored sign-in could not be removed: ") + LogManager::shorten(failure));
            release();
            return;
        }
        CredentialCipher::instance().removeKey(this, [this](const QString& keyFailure) {
            if (!keyFailure.isEmpty())
                LogManager::log(QStringLiteral("Logout: the credential key is not deleted: ") + LogManager::shorten(keyFailure));
            // The next start takes the configuration's language; the texts in use stay.
            KeyValueStore(MyConstants::LANGUAGE_SO).setValue(QStringLiteral("languageSelected"), QVariant());
            FileManager::deleteLintraFolders();
            dispatch(DataEvent(DataEvent::CLEAN_MODELS));
            dispatch(LogoutEvent(LogoutEvent::COMPLETE));
            release();
        });
    });
}
