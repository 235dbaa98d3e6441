/*
 * Carries a logout through a chain of asynchronous steps, each started from the callback of the
 * one before. Unless the event was confirmed, unsent work is counted first, and what is found
 * either stops the run with a warning or lets it go on. Then the push id is dropped at the server,
 * and only after that does clearDevice() remove local data, so an earlier failure leaves the
 * sign-in intact. Each wait is bracketed by hold() and release(), and a callback starts the next
 * step before it releases, so the holds overlap.
 */
#include "account/LogoutBase.h"

#include "account/LoginModel.h"
#include "attendance/AttendanceEvent.h"
#include "attendance/AttendanceModel.h"
#include "core/config/AppConfig.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/database/CredentialCipher.h"
#include "core/database/DBConnection.h"
#include "core/database/SqlConnection.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "inbox/DataEvent.h"
#include "platform/DeviceServices.h"
#include "platform/PushService.h"
#include "push/PushNotificationEvent.h"
#include "push/PushNotificationModel.h"
#include "upload/BackgroundProcessModel.h"

#include <QTimer>
#include <QUrl>

// Copies the flag out of the event, which need not outlive the constructor. The attendance and
// upload models are looked up later, behind has(), because a logout must also work where they are
// not registered.
LogoutBase::LogoutBase(const LogoutEvent& event, Injector& injector)
    : CustomCommand(injector), loginModel_(injector.get<LoginModel>()), pushModel_(injector.get<PushNotificationModel>()),
      confirmed_(event.confirmed)
{
}

void LogoutBase::execute()
{
    // A confirmed logout skips the counting and also the extra attempt to send.
    if (confirmed_)
        unregisterDevice();
    else
        checkPendingWork();
}

// ---- the teacher's unsent work

void LogoutBase::checkPendingWork()
{
    if (!injector().has<AttendanceModel>()) {
        warnOrGoOn(0);
        return;
    }
    hold();
    injector().get<AttendanceModel>().store().pendingCount(this, [this](std::optional<int> pending) {
        // Three outcomes: 4 pending starts a send, 0 goes on as nothing pending, and a failed
        // count (no value) is passed on as -1, so that it leads to a warning and not to a silent
        // loss.
        if (pending.value_or(0) > 0)
            sendPendingAttendance();
        else
            warnOrGoOn(pending ? 0 : -1);
        release();
    });
}

// The main screen's sync sends them (or the batch already on its way ends); its end, or a
// bounded wait when no sync answers, leads to the count of what is left.
void LogoutBase::sendPendingAttendance()
{
    // This hold is given back in `answered`, whichever of the two events or the timer gets there
    // first.
    hold();
    showStatusSpinner(QString(), false);
    const auto answered = [this] {
        // The lambda is copied into two listeners and a timer, so the flag is a member they all
        // share. The timer still fires after an event has answered; without the flag it would
        // count, and perhaps warn, a second time.
        if (sendAnswered_)
            return;
        sendAnswered_ = true;
        bus().removeListeners(this);
        countRemaining();
        release();
    };
    // Success and failure are treated alike: the recount of the store, not the event, decides what
    // is left.
    bus().listen<AttendanceEvent>(AttendanceEvent::SAVE_ATTENDANCE_LOGS_DONE, this,
                                  [answered](const AttendanceEvent&) { answered(); });
    bus().listen<AttendanceEvent>(AttendanceEvent::SAVE_ATTENDANCE_LOGS_FAILED, this,
                                  [answered](const AttendanceEvent&) { answered(); });
    QTimer::singleShot(PENDING_SEND_WAIT_MS, this, answered);
    // Sent last, so that an answer given during the dispatch already finds its listeners.
    dispatch(AttendanceEvent(AttendanceEvent::PROCESS_PENDING_LOG_ITEMS));
}

void LogoutBase::countRemaining()
{
    hold();
    injector().get<AttendanceModel>().store().pendingCount(this, [this](std::optional<int> pending) {
        removeStatusSpinner();
        warnOrGoOn(pending ? *pending : -1);
        release();
    });
}

// attendance: the pending changes left, -1 when they could not be counted.
void LogoutBase::warnOrGoOn(int attendance)
{
    // Without the upload model there are no queued uploads to lose.
    const int uploads = injector().has<BackgroundProcessModel>() ? injector().get<BackgroundProcessModel>().jobsLostByClean() : 0;
    // Only an exact 0 passes: -1 (unknown) also ends in the warning.
    if (attendance == 0 && uploads == 0) {
        unregisterDevice();
        return;
    }
    LogManager::log(QStringLiteral("Logout: waits for the teacher, %1 attendance change(s) unsent, %2 upload(s) queued")
                        .arg(attendance)
                        .arg(uploads));
    // One paragraph per kind of loss, then the closing question. With 3 changes and no uploads the
    // text has two paragraphs: the attendance line with 3, and the question.
    QStringList parts;
    if (attendance > 0)
        parts << AppConfig::sys(msgkey::sys::LogoutPendingAttendance).arg(attendance);
    else if (attendance < 0)
        parts << AppConfig::sys(msgkey::sys::LogoutPendingAttendanceUnknown);
    if (uploads > 0)
        parts << AppConfig::sys(msgkey::sys::LogoutPendingUploads).arg(uploads);
    parts << AppConfig::sys(msgkey::sys::LogoutAnyway);
    dispatch(LogoutEvent(LogoutEvent::PENDING_WORK, parts.join(QStringLiteral("\n\n"))));
}

// ---- signing out

void LogoutBase::unregisterDevice()
{
    PushService* push = DeviceServices::get<PushService>();
    if (!push || !push->isSupported()) {
        clearDevice();
        return;
    }
    // Noted in subscriptionOff_ so that failed() can undo it; a device without push never sets the
    // flag and is left alone.
    push->setSubscription(false);
    subscriptionOff_ = true;
    hold();
    // Listens before asking, since the token may be announced within getToken() itself.
    bus().listen<PushNotificationEvent>(PushNotificationEvent::GET_TOKEN_COMPLETE, this, [this](const PushNotificationEvent&) {
        bus().removeListeners(this);
        onToken();
        release();
    });
    pushModel_.getToken();
}

void LogoutBase::onToken()
{
    // The token is read from the model, not from the event. With no record or an empty token there
    // is no id to send, so the server step is skipped.
    const auto& record = pushModel_.pushNotification();
    if (!record || record->token.isEmpty()) {
        clearDevice();
        return;
    }
    FormFields vars;
    vars.set(QStringLiteral("action"), QStringLiteral("logoutDevice"));
    vars.set(QStringLiteral("token"), record->token);
    changesData = true;  // retried, but never sent again by the transport
    processAPI(AppConfig::requestURL(), vars, true, true, false, QString());
}

void LogoutBase::onAPIResult(const QJsonObject& reply)
{
    // Any result other than SUCCESS counts as a failure, and nothing stored has been touched by
    // then.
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
    dispatch(LogoutEvent(LogoutEvent::FAILED, AppConfig::sys(msgkey::sys::LogoutFailed)));
}

void LogoutBase::finishClearing(const std::optional<QStringList>& keep)
{
    // No value and an empty list differ: an empty list clears the folders with nothing spared, no
    // value skips the clearing.
    if (keep)
        FileManager::deleteLintraFolders(*keep);
    // The models are told to empty before COMPLETE is announced, so the end of the logout comes
    // last.
    dispatch(DataEvent(DataEvent::CLEAN_MODELS));
    dispatch(LogoutEvent(LogoutEvent::COMPLETE));
    release();
}

void LogoutBase::clearDevice()
{
    // One hold spans the three nested waits below; it is released in the failure branch here or at
    // the end of finishClearing().
    hold();
    loginModel_.clearLogin([this](const QString& failure) {
        if (!failure.isEmpty()) {
            // The pair is still stored: the teacher stays signed in and may try again.
            failed(QStringLiteral("the stored sign-in could not be removed: ") + LogManager::shorten(failure));
            release();
            return;
        }
        // The key goes after the pair it protects: the other way round, a failed removal of the
        // pair would leave a stored password that can't be read. A key that stays is only logged,
        // as the pair is already gone.
        CredentialCipher::instance().removeKey(this, [this](const QString& keyFailure) {
            if (!keyFailure.isEmpty())
                LogManager::log(QStringLiteral("Logout: the credential key is not deleted: ") + LogManager::shorten(keyFailure));
            // The next start takes the configuration's language; the texts in use stay.
            KeyValueStore(MyConstants::LANGUAGE_SO).setValue(QStringLiteral("languageSelected"), QVariant());
            // The gallery's stored uploads go on at the next sign-in of their teacher: the
            // files they name stay.
            DBConnection::conn().execute(
                SqlStatement(QStringLiteral("SELECT url FROM uploads")), this,
                [this](const SqlResult& r) {
                    QStringList keep;
                    for (const QVariantMap& row : r.rows)
                        if (const QUrl u(row.value(QStringLiteral("url")).toString()); u.isLocalFile())
                            keep << u.toLocalFile();
                    finishClearing(keep);
                },
                [this](const SqlError& e) {
                    // Not knowing which files are needed, none of the folders is cleared.
                    LogManager::log(QStringLiteral("Logout: the stored uploads could not be read, the folders stay: ") +
                                    LogManager::shorten(e.text));
                    finishClearing(std::nullopt);
                });
        });
    });
}
