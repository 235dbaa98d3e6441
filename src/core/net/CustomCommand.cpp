#include "core/net/CustomCommand.h"

#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "core/net/InternetConnManager.h"
#include "core/net/NetworkAccess.h"
#include "core/net/ReplyFields.h"
#include "core/net/UrlMonitor.h"
#include "core/util/LogManager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <exception>

namespace {
// The reply is not what every command relies on.
class BadReply : public std::exception {
public:
    explicit BadReply(QByteArray what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.constData(); }

private:
    QByteArray what_;
};

bool isSecurityError(QNetworkReply::NetworkError e)
{
    return e == QNetworkReply::SslHandshakeFailedError || e == QNetworkReply::InsecureRedirectError;
}
}  // namespace

CustomCommand::CustomCommand(Injector& injector)
    : Command(injector), NO_CONNECTION_MESSAGE(AppConfig::sys(QStringLiteral("Text1")))
{
}

CustomCommand::~CustomCommand()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    // The command is gone, so nobody is left to take its indicator down.
    if (indicator_)
        removeStatusSpinner();
}

int CustomCommand::resultOf(const QJsonObject& reply)
{
    // 0 is none of the known results, so anything unreadable counts as a failure.
    return ReplyFields::integer(reply.value(QStringLiteral("result"))).value_or(0);
}

void CustomCommand::processAPI(const QString& url, const FormFields& vars, bool retry, bool spinner, bool modal,
                               const QString& text, bool autoClose)
{
    Q_ASSERT(!inFlight_);
    url_ = url;
    vars_ = vars;
    retry_ = retry;
    retryCount_ = 0;
    inFlight_ = true;
    hold();  // released after onAPIResult returns or after onAPIFailed
    if (spinner) {
        autoClose_ = autoClose;
        showStatusSpinner(text, modal);
    }
    sendAttempt();
}

void CustomCommand::sendAttempt()
{
    currentAction_ = vars_.value(QStringLiteral("action"));
    QNetworkRequest request{QUrl(url_)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(MyConstants::IDLE_TIMEOUT);
    QNetworkReply* reply = NetworkAccess::manager().post(request, vars_.encoded());
    reply_ = reply;
    // TLS errors are never ignored: the reply then ends with a handshake failure.
    auto security = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::sslErrors, this, [security](const QList<QSslError>&) { *security = true; });
    connect(reply, &QNetworkReply::finished, this, [this, reply, security] { onReplyFinished(reply, *security); });
}

void CustomCommand::onReplyFinished(QNetworkReply* reply, bool securityError)
{
    reply->deleteLater();
    reply_.clear();
    if (reply->error() != QNetworkReply::NoError) {
        const bool security = securityError || isSecurityError(reply->error());
        onError(security ? SECURITY_ERROR : IO_ERROR, reply->errorString());
        return;
    }
    handleReply(reply->readAll());
}

void CustomCommand::handleReply(const QByteArray& text)
{
    if (autoClose_)
        removeStatusSpinner();
    try {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            throw BadReply("reply is not JSON (" + parseError.errorString().toUtf8() + ")");
        if (!doc.isObject() || !doc.object().contains(QStringLiteral("talvenor")))
            throw BadReply("reply has no root member talvenor");
        const QJsonValue root = doc.object().value(QStringLiteral("talvenor"));
        if (!root.isObject())
            throw BadReply("reply member talvenor is not an object");
        onAPIResult(root.toObject());
    } catch (const std::exception& e) {
        onError(RESULT_ERROR, QString::fromUtf8(e.what()) + QLatin1Char(':') + QString::fromUtf8(text));
        return;
    } catch (...) {
        onError(RESULT_ERROR, QStringLiteral("unknown error:") + QString::fromUtf8(text));
        return;
    }
    finish();
}

void CustomCommand::onError(const QString& kind, const QString& detail)
{
    // Only a request that got no reply is sent again.
    if (kind != RESULT_ERROR && retry_ && retryCount_ < maxRetryCount) {
        ++retryCount_;
        sendAttempt();
        return;
    }
    failureMessage_ = currentAction_ + QLatin1Char(' ') + kind + QStringLiteral(": ") + detail;
    finalFailure();
}

void CustomCommand::finalFailure()
{
    removeStatusSpinner();
    // The message may carry a whole reply: the log gets a short form, never the form fields.
    LogManager::log(LogManager::shorten(failureMessage_));
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    connect(&monitor, &UrlMonitor::status, this, &CustomCommand::onReachability, Qt::SingleShotConnection);
    monitor.start();
}

void CustomCommand::onReachability()
{
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    monitor.stop();
    const bool connected = monitor.available();
    try {
        onAPIFailed(connected, failureMessage_);
    } catch (const std::exception& e) {
        LogManager::log(QStringLiteral("%1: failure handler raised %2").arg(currentAction_, LogManager::shorten(QString::fromUtf8(e.what()))));
    } catch (...) {
        LogManager::log(QStringLiteral("%1: failure handler raised an unknown error").arg(currentAction_));
    }
    finish();
}

void CustomCommand::finish()
{
    inFlight_ = false;
    release();
}

void CustomCommand::showStatusSpinner(const QString& text, bool modal)
{
    if (!injector().has<BusyIndicatorPresenter>())
        return;
    if (indicator_)
        removeStatusSpinner();  // one indicator per command
    indicator_ = injector().get<BusyIndicatorPresenter>().show(text, modal);
    showedIndicator_ = true;
}

void CustomCommand::removeStatusSpinner()
{
    if (!injector().has<BusyIndicatorPresenter>())
        return;
    try {
        if (indicator_)
            injector().get<BusyIndicatorPresenter>().remove(indicator_.data());
        else if (!showedIndicator_)
            injector().get<BusyIndicatorPresenter>().remove(nullptr);
    } catch (const std::exception& e) {
        qDebug() << "removeStatusSpinner:" << e.what();
    } catch (...) {
        qDebug() << "removeStatusSpinner: unknown error";
    }
    indicator_.clear();
}
