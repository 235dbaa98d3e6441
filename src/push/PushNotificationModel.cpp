#include "push/PushNotificationModel.h"

#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "push/PushNotificationEvent.h"

PushNotificationModel::PushNotificationModel(Injector& injector) : bus_(injector.get<EventBus>())
{
    // Reads answer in call order, each once: every answer ends the oldest waiting getToken().
    db_.listen<SQLDataEvent>(SQLDataEvent::GET_DATA_COMPLETE, this, [this](const SQLDataEvent& e) {
        if (e.data.canConvert<PushNotification>() && !e.data.value<PushNotification>().token.isEmpty())
            pushNotification_ = e.data.value<PushNotification>();
        else
            pushNotification_.reset();
        bus_.dispatch(PushNotificationEvent(PushNotificationEvent::GET_TOKEN_COMPLETE));
    });
}

PushNotificationModel::~PushNotificationModel() = default;

void PushNotificationModel::saveToken(const QString& token) { db_.saveToken(token); }

void PushNotificationModel::getToken() { db_.getToken(); }
