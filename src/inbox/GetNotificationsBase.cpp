#include "inbox/GetNotificationsBase.h"

#include "core/config/AppConfig.h"
#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"

#include <QTimer>

int GetNotificationsBase::countTimeoutMs = DEFAULT_COUNT_TIMEOUT_MS;

void GetNotificationsBase::execute()
{
    processAPI(AppConfig::requestURL(), getParams(requestFields()), true, true, true, AppConfig::sys(msgkey::sys::Text9), false);
}

void GetNotificationsBase::onAPIResult(const QJsonObject& reply)
{
    if (resultOf(reply) != SUCCESS) {
        fail(ReplyFields::reason(reply, AppConfig::sys(msgkey::sys::Text11)));
        return;
    }
    // Read whole before anything is stored: a reply of the wrong shape changes nothing.
    const auto notification = ReplyFields::object(reply, QStringLiteral("notification"));
    const auto lists = notification ? ReplyFields::lists(*notification, listTypes) : std::nullopt;
    if (!lists) {
        fail(AppConfig::sys(msgkey::sys::Text11), QStringLiteral("the reply holds no notification lists"));
        return;
    }
    DBConnection::conn().transaction(
        this, [this, lists = *lists] { storeModules(lists); }, [this] { beginCounts(); },
        [this](const SqlError& e) { fail(e.text); });
}

void GetNotificationsBase::beginCounts()
{
    DBConnection::conn().transaction(
        this,
        [this] {
            // Every count is its own pending work: the command stays until each has answered
            // or the wait has ended.
            for (int i = 0; i < expectedAnswers(); ++i)
                hold();
            timer_ = new QTimer(this);
            timer_->setSingleShot(true);
            connect(timer_, &QTimer::timeout, this, &GetNotificationsBase::countsTimedOut);
            requestCounts();
        },
        [this] {
            if (!ended_)
                timer_->start(countTimeoutMs);
        },
        [this](const SqlError& e) { fail(e.text); });
}

void GetNotificationsBase::countArrived(const QString& type, const QVariant& count)
{
    if (ended_ || answered_.contains(type))
        return;
    answered_.insert(type);
    applyCount(type, count.isValid() ? count.toInt() : 0);
    release();
    if (answers() >= expectedAnswers())
        complete();
}

void GetNotificationsBase::countsTimedOut()
{
    for (const QString& type : countTypes) {
        if (answered_.contains(type))
            continue;
        LogManager::log(QStringLiteral("GetNotifications: no count of %1, counted as 0").arg(type));
        countArrived(type, 0);
    }
}

void GetNotificationsBase::complete()
{
    ended_ = true;
    if (timer_)
        timer_->stop();
    removeStatusSpinner();
    onLoadComplete();
}

void GetNotificationsBase::onAPIFailed(bool isConnected, const QString& message)
{
    fail(isConnected ? AppConfig::sys(msgkey::sys::Text11) : NO_CONNECTION_MESSAGE);
}

void GetNotificationsBase::fail(const QString& message, const QString& why)
{
    if (ended_)
        return;
    ended_ = true;
    if (timer_)
        timer_->stop();
    // Counts asked for and not answered are no longer waited for.
    for (int i = answers(); timer_ && i < expectedAnswers(); ++i)
        release();
    removeStatusSpinner();
    LogManager::log(QStringLiteral("GetNotifications: ") + (why.isEmpty() ? LogManager::shorten(message) : why));
    onLoadFailed(message);
}
