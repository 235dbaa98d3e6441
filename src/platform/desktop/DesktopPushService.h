#pragma once

#include "platform/PushService.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <optional>

class QNetworkReply;

// Push on the desktop, served by the app's own server over HTTP: the device's state (token,
// subscription, tags) is posted to <origin>/push/device, and while subscribed a long poll of
// <origin>/push/poll?token=... brings the notifications. The origin is that of the request
// URL of the configuration unless setOrigin() named another.
//
// A notification that arrives while the application is in the background is held; when the
// application comes forward it is handed over as opened from the device's list (appActive
// false). Only the latest one is held, as the app presents only one.
class DesktopPushService : public PushService {
    Q_OBJECT
public:
    // How long one poll may stay open; the server answers well before.
    static constexpr int POLL_LIMIT_MS = 40000;
    // The pause before the next poll after a failed one, doubled after each failure in a row.
    static constexpr int RETRY_MS = 3000;
    static constexpr int MAX_RETRY_MS = 60000;

    explicit DesktopPushService(QObject* parent = nullptr);
    ~DesktopPushService() override;

    bool isSupported() const override { return true; }
    bool isInitialised() const override { return initialised_; }
    void configure(bool autoRegister, bool inAppAlerts, bool logging) override;
    void initialise(const QString& appId) override;
    void registerDevice() override;
    void requestIds() override;
    void setSubscription(bool on) override;
    void sendTags(const QMap<QString, QString>& tags) override;

    void setOrigin(const QUrl& origin) { origin_ = origin; }
    // The application's state, as QGuiApplication reports it (called by the service itself).
    void applicationStateChanged(Qt::ApplicationState state);

    const QString& deviceId() const { return deviceId_; }
    const QString& token() const { return token_; }
    bool subscribed() const { return subscribed_; }
    const QMap<QString, QString>& tags() const { return tags_; }
    bool holdsNotification() const { return held_.has_value(); }

    // The notifications of one poll answer, {"notifications": [{"text": ..., "data": {...}}]};
    // nothing for an answer of another shape.
    static std::optional<QList<ReceivedPush>> parsePoll(const QByteArray& body);

private:
    QUrl url(const QString& path) const;
    void postDevice();
    void poll();
    void deliver(ReceivedPush push);

    bool initialised_ = false;
    bool registered_ = false;
    bool subscribed_ = false;
    bool foreground_ = false;
    // Set when an unknown-device answer made the state be sent again, until a poll succeeds.
    bool reRegistering_ = false;
    bool posting_ = false;
    bool postAgain_ = false;
    QString appId_;
    QString deviceId_;
    QString token_;
    QMap<QString, QString> tags_;
    QUrl origin_;
    QPointer<QNetworkReply> pollReply_;
    QTimer retry_;
    std::optional<ReceivedPush> held_;
};
