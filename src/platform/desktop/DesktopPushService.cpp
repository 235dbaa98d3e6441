/*
 * Keeps one device's push state, posts it as JSON to the server and long-polls for notifications.
 * The calls that change the state end in postDevice(); when a post finishes and no newer state
 * waits, poll() starts, and after a good answer poll() starts itself again. A failed poll goes
 * through the retry timer instead. The flags and pollReply_ hold this to one post and one poll at
 * a time. Nothing is sent until initialise() and then registerDevice() have made the ids.
 */
#include "platform/desktop/DesktopPushService.h"

#include "core/config/AppConfig.h"
#include "core/net/NetworkAccess.h"
#include "core/util/LogManager.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QUuid>

DesktopPushService::DesktopPushService(QObject* parent) : PushService(parent)
{
    retry_.setSingleShot(true);
    // Half the first pause, because a failure doubles the interval before waiting: 1500 becomes
    // 3000 ms at the first failure, then 6000, 12000, 24000, 48000 and at last 60000.
    retry_.setInterval(RETRY_MS / 2);
    connect(&retry_, &QTimer::timeout, this, &DesktopPushService::poll);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The signal tells only of changes, so the present state is read once here. Without a
        // QGuiApplication foreground_ stays false and notifications are held.
        foreground_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this, &DesktopPushService::applicationStateChanged);
    }
}

DesktopPushService::~DesktopPushService()
{
    if (pollReply_)
        pollReply_->abort();
}

void DesktopPushService::configure(bool autoRegister, bool inAppAlerts, bool logging)
{
    // The desktop service registers only when asked, shows no alerts of its own and logs
    // nothing but its failures, whatever is asked.
    Q_UNUSED(autoRegister);
    Q_UNUSED(inAppAlerts);
    Q_UNUSED(logging);
}

void DesktopPushService::initialise(const QString& appId)
{
    if (initialised_)
        return;
    initialised_ = true;
    appId_ = appId;
    // The id is made anew for each service object and is not stored; the guard above keeps a
    // second call from replacing it.
    deviceId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void DesktopPushService::registerDevice()
{
    // A call before initialise() leaves registered_ unset, so a later one still works.
    if (!initialised_ || registered_)
        return;
    registered_ = true;
    // A token of 32 random bytes: the server addresses the device by it.
    QByteArray bytes(32, Qt::Uninitialized);
    // The fill is in 32-bit words: 32 bytes are 8 of them, and the hex token has 64 characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    token_ = QString::fromLatin1(bytes.toHex());
    postDevice();
    // Reported at once, without waiting for the server's answer to the post.
    emit idsAvailable(deviceId_, token_);
}

void DesktopPushService::requestIds()
{
    // Without a device id there is nothing to report yet; registerDevice() reports.
    if (!deviceId_.isEmpty())
        emit idsAvailable(deviceId_, token_);
}

void DesktopPushService::setSubscription(bool on)
{
    if (subscribed_ == on)
        return;
    // Set before the abort below: the poll's finished handler sees subscribed_ false and leaves
    // without logging a failure or starting the retry timer.
    subscribed_ = on;
    postDevice();
    if (!on) {
        retry_.stop();
        if (pollReply_)
            pollReply_->abort();
    }
}

void DesktopPushService::sendTags(const QMap<QString, QString>& tags)
{
    // Merged into the tags already kept: a repeated key takes the new value, and keys not named
    // here stay.
    for (auto it = tags.begin(); it != tags.end(); ++it)
        tags_.insert(it.key(), it.value());
    postDevice();
}

void DesktopPushService::applicationStateChanged(Qt::ApplicationState state)
{
    foreground_ = state == Qt::ApplicationActive;
    if (foreground_ && held_) {
        // Copied out and cleared before the signal, so a slot that comes back here cannot hand the
        // same notification over twice.
        ReceivedPush push = *held_;
        held_.reset();
        push.appActive = false;
        emit notificationReceived(push);
    }
}

QUrl DesktopPushService::url(const QString& path) const
{
    QUrl base = origin_.isValid() ? origin_ : QUrl(AppConfig::requestURL());
    // The configured URL gives only the server; its own path, query and fragment are replaced or
    // dropped.
    base.setPath(path);
    base.setQuery(QString());
    base.setFragment(QString());
    return base;
}

void DesktopPushService::postDevice()
{
    // Before registration a change is only remembered; registerDevice() posts the whole state once
    // there is a token.
    if (token_.isEmpty())
        return;
    // One post at a time, so the server gets the states in the order they were made; a
    // change during a post is sent after it, as the state of then.
    if (posting_) {
        // A flag is enough, as each post carries the full state: three changes during one post
        // lead to a single further post with the last values.
        postAgain_ = true;
        return;
    }
    posting_ = true;
    postAgain_ = false;
    QJsonObject tags;
    for (auto it = tags_.begin(); it != tags_.end(); ++it)
        tags.insert(it.key(), it.value());
    const QJsonObject body{{QStringLiteral("token"), token_},
                           {QStringLiteral("deviceId"), deviceId_},
                           {QStringLiteral("appId"), appId_},
                           {QStringLiteral("subscribed"), subscribed_},
                           {QStringLiteral("tags"), tags}};
    QNetworkRequest request(url(QStringLiteral("/push/device")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = NetworkAccess::manager().post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    NetworkAccess::watchIdle(reply, NetworkAccess::idleLimit());
    // A failed post is logged and not repeated by itself; polling goes on, and a 404 there makes
    // the state be sent again.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        posting_ = false;
        if (reply->error() != QNetworkReply::NoError)
            LogManager::log(QStringLiteral("Push: device state not sent: %1").arg(LogManager::shorten(reply->errorString())));
        if (postAgain_)
            postDevice();
        else
            poll();  // the server knows the device now
    });
}

void DesktopPushService::poll()
{
    // Callers need not check anything first: this returns when unsubscribed or unregistered, when
    // a poll is open, when a post is under way (its end calls here) or when a retry pause runs
    // (its timeout calls here).
    if (!subscribed_ || token_.isEmpty() || pollReply_ || posting_ || retry_.isActive())
        return;
    QUrl target = url(QStringLiteral("/push/poll"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token"), token_);
    target.setQuery(query);
    QNetworkRequest request(target);
    request.setTransferTimeout(POLL_LIMIT_MS);
    QNetworkReply* reply = NetworkAccess::manager().get(request);
    pollReply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // Cleared before anything below, since poll() refuses to start while it is set; the
        // comparison leaves a newer poll's reply alone.
        if (pollReply_ == reply)
            pollReply_ = nullptr;
        if (!subscribed_)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // No value means a failed poll; an empty list is a good answer with nothing new.
        std::optional<QList<ReceivedPush>> pushes;
        if (reply->error() == QNetworkReply::NoError && status == 200)
            pushes = parsePoll(reply->readAll());
        // A second 404 in a row finds reRegistering_ set and falls through to the growing pause
        // below.
        if (!pushes && status == 404 && !reRegistering_) {
            // The server has forgotten this device (it was restarted): tell it again, then poll.
            // Only once until a poll succeeds, so a server without push is not asked in a loop.
            reRegistering_ = true;
            LogManager::log(QStringLiteral("Push: the server does not know this device; sending its state again"));
            postDevice();
            return;
        }
        if (!pushes) {
            LogManager::log(QStringLiteral("Push: poll failed: %1")
                                .arg(LogManager::shorten(reply->error() != QNetworkReply::NoError
                                                             ? reply->errorString()
                                                             : QStringLiteral("answer of another shape"))));
            // A server without push is asked less and less often.
            retry_.start(std::min(retry_.interval() * 2, MAX_RETRY_MS));
            return;
        }
        // A good answer brings the pause back to its start, so the next failure waits 3000 ms
        // again.
        retry_.setInterval(RETRY_MS / 2);
        reRegistering_ = false;
        for (const ReceivedPush& p : *pushes)
            deliver(p);
        // Asked again without a pause, as the server holds the request open. A slot that
        // unsubscribed during delivery ends the chain here.
        poll();
    });
}

void DesktopPushService::deliver(ReceivedPush push)
{
    if (foreground_) {
        push.appActive = true;
        emit notificationReceived(push);
    } else {
        // Replaces one already held, so of three that arrive in the background the third is kept.
        held_ = push;
    }
}

std::optional<QList<ReceivedPush>> DesktopPushService::parsePoll(const QByteArray& body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue list = doc.object().value(QStringLiteral("notifications"));
    if (!list.isArray())
        return std::nullopt;
    QList<ReceivedPush> out;
    for (const QJsonValue& v : list.toArray()) {
        const QJsonObject o = v.toObject();
        // One malformed entry rejects the whole answer, which poll() then treats as a failure.
        // toObject() gives an empty object for other kinds of value, so checking after it is
        // harmless.
        if (!v.isObject() || !o.value(QStringLiteral("text")).isString() || !o.value(QStringLiteral("data")).isObject())
            return std::nullopt;
        out.append({o.value(QStringLiteral("text")).toString(), false, o.value(QStringLiteral("data")).toObject()});
    }
    return out;
}
