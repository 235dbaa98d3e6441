#pragma once

#include <QStringList>

#include <optional>

#include "account/LogoutEvent.h"
#include "core/net/CustomCommand.h"

class LoginModel;
class PushNotificationModel;

// Signs the teacher out (LogoutEvent::LOGOUT). First the teacher's unsent work: pending
// attendance changes are sent once more; when some are still unsent, or item uploads are
// queued, it ends with PENDING_WORK (the warning naming how many) and nothing else happens,
// unless the LOGOUT was `confirmed`. Then it switches the push subscription off and has the
// server forget the device's push id; only then removes the stored credentials and their
// protection key, forgets the language choice, deletes the device folders and empties the
// models. Ends with COMPLETE, or FAILED with the text to show, the teacher still signed in
// with nothing removed and the subscription on again.
class LogoutBase : public CustomCommand {
    Q_OBJECT
public:
    LogoutBase(const LogoutEvent& event, Injector& injector);

    void execute() override;

protected:
    void onAPIResult(const QJsonObject& reply) override;
    void onAPIFailed(bool isConnected, const QString& message) override;

private:
    // The longest wait for the attendance sync to answer a send of the pending changes.
    static constexpr int PENDING_SEND_WAIT_MS = 60000;

    void checkPendingWork();
    void sendPendingAttendance();
    void countRemaining();
    void warnOrGoOn(int attendance);
    void unregisterDevice();
    void onToken();
    void clearDevice();
    // The folders cleared but for `keep` (none: left as they are), then the logout ends.
    void finishClearing(const std::optional<QStringList>& keep);
    void failed(const QString& why);

    LoginModel& loginModel_;
    PushNotificationModel& pushModel_;
    const bool confirmed_;
    bool subscriptionOff_ = false;
    bool sendAnswered_ = false;
};
