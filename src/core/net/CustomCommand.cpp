#include "core/net/CustomCommand.h"

#include "core/config/AppConfig.h"
#include "core/net/BusyIndicatorPresenter.h"
#include "core/net/InternetConnManager.h"
#include "core/net/NetworkAccess.h"
#include "core/net/ReplyFields.h"
#include "core/net/UrlMonitor.h"
#include "core/util/LogManager.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <deque>
#include <exception>
#include <optional>

const QString CustomCommand::IO_ERROR = QStringLiteral("IO Error");
const QString CustomCommand::SECURITY_ERROR = QStringLiteral("Security Error");
const QString CustomCommand::RESULT_ERROR = QStringLiteral("Result");

namespace {
bool isSecurityError(QNetworkReply::NetworkError e) { return e == QNetworkReply::SslHandshakeFailedError; }

// How many redirects one attempt follows before it gives up.
constexpr int kMaxRedirects = 5;

bool isRedirect(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(-1) == b.port(-1);
}

// What the log and the failure handler learn of a reply: its status and length, never its
// body, which may hold the teacher's own data.
QString replyFacts(QNetworkReply* reply, qint64 length)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return QStringLiteral(" (status %1, %2 bytes)")
        .arg(status.isValid() ? status.toString() : QStringLiteral("none"))
        .arg(length);
}
}  // namespace

// A reply's turn: the replies of a thread's commands are handled in the order they arrived,
// however long each one's read takes, as when they were read in place. A small reply read
// first must not overtake a large one that came before it: its handler may store what the
// earlier reply's handler then overwrites or deletes by an older view of the server.
struct CustomCommand::ReplyTurn {
    std::function<void()> handle;  // set once the reply is read
    bool gone = false;             // its command went first: the turn is skipped
};

CustomCommand::CustomCommand(Injector& injector) : Command(injector), NO_CONNECTION_MESSAGE(AppConfig::sys(msgkey::sys::Text1)) {}

CustomCommand::~CustomCommand()
{
    if (turn_ && !turn_->gone) {
        // The replies after this one's go on, on the next turn of the event loop rather than
        // inside a destructor.
        turn_->gone = true;
        turn_->handle = {};
        if (QCoreApplication::instance())
            QTimer::singleShot(0, [] { takeTurns(); });
    }
    if (kept_) {
        readOfReply_.reset();
        QThreadPool* pool = runningReplyReaders();
        if (pool)
            pool->start([doomed = std::move(kept_)]() mutable { doomed.reset(); });
    }
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    // The command is gone, so nobody is left to take its indicator down.
    if (indicator_)
        removeStatusSpinner();
}

CustomCommand::Unwrapped CustomCommand::unwrap(const QByteArray& text)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("reply is not JSON (%1)").arg(parseError.errorString())};
    if (!doc.isObject() || !doc.object().contains(QStringLiteral("talvenor")))
        return {std::nullopt, QStringLiteral("reply has no root member talvenor")};
    const QJsonValue root = doc.object().value(QStringLiteral("talvenor"));
    if (!root.isObject())
        return {std::nullopt, QStringLiteral("reply member talvenor is not an object")};
    return {root.toObject(), {}};
}

namespace {
QPointer<QThreadPool> g_replyReaders;
}  // namespace

QThreadPool* CustomCommand::runningReplyReaders()
{
    // None once the application object is going: what is left is freed where it is.
    return QCoreApplication::closingDown() ? nullptr : g_replyReaders.data();
}

QThreadPool& CustomCommand::replyReaders()
{
    // Made with the first reply; destroyed with the application object, which waits for the
    // reads under way (each owns only its bytes and its reader's captures). Without an
    // application object (a tool reading one reply) the pool is kept to the end.
    QPointer<QThreadPool>& pool = g_replyReaders;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
        pool->setObjectName(QStringLiteral("reply readers"));
    }
    return *pool;
}

std::deque<std::shared_ptr<CustomCommand::ReplyTurn>>& CustomCommand::turns()
{
    thread_local std::deque<std::shared_ptr<ReplyTurn>> queue;
    return queue;
}

void CustomCommand::takeTurns()
{
    auto& queue = turns();
    while (!queue.empty()) {
        const std::shared_ptr<ReplyTurn> turn = queue.front();
        if (!turn->gone && !turn->handle)
            return;         // still being read
        queue.pop_front();  // first: a handler that spins an event loop lets the next ones go
        if (!turn->gone)
            std::exchange(turn->handle, {})();
    }
}

struct CustomCommand::ReadReply {
    Unwrapped unwrapped;
    std::any read;
    QString readerProblem;  // the reader raised this
};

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
    redirectCount_ = 0;
    post(QUrl(url_));
}

void CustomCommand::post(const QUrl& url)
{
    QNetworkRequest request{url};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Redirects are followed here, not by Qt: its own following of a 307 re-sends the first
    // request on the kept-alive connection as well and may end the reply with an error after
    // the answer came, which a retry would then post again.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A change the server may have stored before the connection dropped is not sent again by
    // the HTTP stack behind the command's back; a read may be.
    QNetworkReply* reply = changesData || !retry_ ? NetworkAccess::postOnce(request, vars_.encoded())
                                                  : NetworkAccess::manager().post(request, vars_.encoded());
    reply_ = reply;
    NetworkAccess::watchIdle(reply, NetworkAccess::idleLimit());
    NetworkAccess::capReply(reply, maxReplyBytes);
    // TLS errors are never ignored: the reply then ends with a handshake failure.
    auto security = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::sslErrors, this, [security](const QList<QSslError>&) { *security = true; });
    connect(reply, &QNetworkReply::finished, this, [this, reply, security] { onReplyFinished(reply, *security); });
}

void CustomCommand::onReplyFinished(QNetworkReply* reply, bool securityError)
{
    reply->deleteLater();
    reply_.clear();
    const QByteArray text = reply->isOpen() ? reply->readAll() : QByteArray();  // an aborted reply is closed
    if (NetworkAccess::wentOversize(reply)) {
        // The same request would bring the same answer: not sent again.
        fail(RESULT_ERROR, QStringLiteral("reply over %1 bytes refused").arg(maxReplyBytes) + replyFacts(reply, text.size()));
        return;
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError && isRedirect(reply)) {
        followRedirect(reply, replyFacts(reply, text.size()));
        return;
    }
    // Qt may end a reply whose connection closed mid-body as a success, with fewer bytes than
    // the server announced: that answer never arrived whole.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (error == QNetworkReply::NoError && announced.isValid() && text.size() < announced.toLongLong()) {
        onError(IO_ERROR, QStringLiteral("reply cut off") + replyFacts(reply, text.size()));
        return;
    }
    if (error == QNetworkReply::NoError) {
        handleReply(text, replyFacts(reply, text.size()));
        return;
    }
    const QString facts = replyFacts(reply, text.size());
    if (NetworkAccess::wentIdle(reply)) {
        onError(IO_ERROR, QStringLiteral("no bytes moved for %1 ms").arg(NetworkAccess::idleLimit()) + facts);
    } else if (error == QNetworkReply::ContentReSendError) {
        // (Qt's text for it is "Unknown error".)
        onError(IO_ERROR, QStringLiteral("the connection closed before an answer") + facts);
    } else {
        const bool security = securityError || isSecurityError(error);
        onError(security ? SECURITY_ERROR : IO_ERROR, LogManager::shorten(reply->errorString()) + facts);
    }
}

void CustomCommand::followRedirect(QNetworkReply* reply, const QString& facts)
{
    const QUrl target = reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
    // An answer arrived, so the form is not sent again after a refusal; where the redirect
    // pointed is not ours to log.
    if (!target.isValid() || !sameOrigin(target, reply->url())) {
        fail(SECURITY_ERROR, QStringLiteral("redirect to another server refused") + facts);
        return;
    }
    if (redirectCount_ >= kMaxRedirects) {
        fail(IO_ERROR, QStringLiteral("too many redirects") + facts);
        return;
    }
    ++redirectCount_;
    post(target);
}

void CustomCommand::handleReply(const QByteArray& text, const QString& facts)
{
    if (autoClose_)
        removeStatusSpinner();
    // The watcher is the command's child: a command destroyed while its reply is read takes
    // the watcher with it, and the read's result reaches no one.
    auto* watcher = new QFutureWatcher<ReadReply>(this);
    auto turn = std::make_shared<ReplyTurn>();
    turns().push_back(turn);
    turn_ = turn;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, facts, turn] {
        // The future's copy goes with the watcher: the command's copy (kept_) is the one let
        // go of last.
        auto read = std::make_shared<const ReadReply>(watcher->result());
        watcher->deleteLater();
        turn->handle = [this, read, facts, mine = turn.get()] {
            if (turn_.get() == mine)
                turn_.reset();
            applyReply(*read, facts);
        };
        takeTurns();
    });
    watcher->setFuture(QtConcurrent::run(&replyReaders(), [text, reader = replyReader()] {
        ReadReply out{unwrap(text), {}, {}};
        if (!out.unwrapped.talvenor || !reader)
            return out;
        try {
            out.read = reader(*out.unwrapped.talvenor);
        } catch (const std::exception& e) {
            out.readerProblem = QStringLiteral("the reply reader raised ") + LogManager::shorten(QString::fromUtf8(e.what()));
        } catch (...) {
            out.readerProblem = QStringLiteral("the reply reader raised an unknown error");
        }
        return out;
    }));
}

void CustomCommand::applyReply(const ReadReply& read, const QString& facts)
{
    if (!read.unwrapped.talvenor) {
        onError(RESULT_ERROR, read.unwrapped.problem + facts);
        return;
    }
    if (!read.readerProblem.isEmpty()) {
        onError(RESULT_ERROR, read.readerProblem + facts);
        return;
    }
    readOfReply_ = read.read;
    // A large reply's JSON and records are freed on a reply reader when the command goes,
    // after its handler's copies (the UI thread would wait milliseconds for it).
    kept_ = std::make_shared<ReadReply>(read);
    // A handler that throws (a library below it) still ends the command, as a failure.
    try {
        onAPIResult(*read.unwrapped.talvenor);
    } catch (const std::exception& e) {
        readOfReply_.reset();
        onError(RESULT_ERROR,
                QStringLiteral("the reply handler raised ") + LogManager::shorten(QString::fromUtf8(e.what())) + facts);
        return;
    } catch (...) {
        readOfReply_.reset();
        onError(RESULT_ERROR, QStringLiteral("the reply handler raised an unknown error") + facts);
        return;
    }
    readOfReply_.reset();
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
    fail(kind, detail);
}

void CustomCommand::fail(const QString& kind, const QString& detail)
{
    failureMessage_ = currentAction_ + QLatin1Char(' ') + kind + QStringLiteral(": ") + detail;
    finalFailure();
}

void CustomCommand::finalFailure()
{
    removeStatusSpinner();
    probing_ = true;
    // The action, the kind and facts of the reply: never a form field or the reply's body.
    LogManager::log(LogManager::shorten(failureMessage_, 300));
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    connect(&monitor, &UrlMonitor::status, this, &CustomCommand::onReachability, Qt::SingleShotConnection);
    monitor.start();
}

void CustomCommand::onReachability()
{
    UrlMonitor& monitor = InternetConnManager::urlMonitor();
    monitor.stop();
    probing_ = false;
    if (cancelled_) {
        finish();  // its ending was reported when it was left
        return;
    }
    const bool connected = monitor.available();
    try {
        onAPIFailed(connected, failureMessage_);
    } catch (const std::exception& e) {
        LogManager::log(QStringLiteral("%1: failure handler raised %2")
                            .arg(currentAction_, LogManager::shorten(QString::fromUtf8(e.what()))));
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

void CustomCommand::cancelRequest()
{
    if (!inFlight_ || cancelled_)
        return;
    cancelled_ = true;
    LogManager::log(currentAction_ + QStringLiteral(": left by the user"));
    if (reply_) {
        QNetworkReply* reply = reply_.data();
        reply_.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (turn_ && !turn_->gone) {
        // A reply being read is not handled; the replies after it go on, on the next turn.
        turn_->gone = true;
        turn_->handle = {};
        turn_.reset();
        QTimer::singleShot(0, [] { takeTurns(); });
    }
    removeStatusSpinner();
    try {
        onCancelled();
    } catch (...) {
        LogManager::log(currentAction_ + QStringLiteral(": the cancel handler raised an error"));
    }
    // A probe under way ends the command when it answers.
    if (!probing_)
        finish();
}

void CustomCommand::showStatusSpinner(const QString& text, bool modal)
{
    if (!injector().has<BusyIndicatorPresenter>())
        return;
    if (indicator_)
        removeStatusSpinner();  // one indicator per command
    BusyIndicatorPresenter& presenter = injector().get<BusyIndicatorPresenter>();
    if (cancellable) {
        QPointer<CustomCommand> self(this);
        indicator_ = presenter.showCancellable(text, modal, [self] {
            if (self)
                self->cancelRequest();
        });
    } else {
        indicator_ = presenter.show(text, modal);
    }
}

void CustomCommand::removeStatusSpinner()
{
    // Only the indicator this command showed: one it never showed, or one already gone, may
    // belong to another command that is still waiting.
    if (!indicator_ || !injector().has<BusyIndicatorPresenter>())
        return;
    QObject* own = indicator_.data();
    indicator_.clear();
    injector().get<BusyIndicatorPresenter>().remove(own);
}
