#pragma once

#include "core/net/FormFields.h"
#include "framework/Command.h"

#include <QJsonObject>
#include <QPointer>

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;
class QThreadPool;
class QUrl;

// Base of every command that talks to the server: posts one form to the endpoint, reads the
// reply on a worker (the JSON, and whatever the command's replyReader makes of it) and hands
// the object under "talvenor" to onAPIResult on the command's own thread, re-sends after transport errors when asked, shows
// and removes a busy indicator, and after a final failure probes whether the server can be
// reached before it calls onAPIFailed. The command stays alive until that last report.
// A request with no bytes moving for NetworkAccess::idleLimit() is a transport error; a
// redirect to another server is refused (the form holds the sign-in); one on the same server
// is followed here, the form posted again to its target.
class CustomCommand : public Command {
    Q_OBJECT
public:
    static constexpr int SUCCESS = 1;
    static constexpr int FAILED = -1;
    static constexpr int EXPIRED = -2;

    explicit CustomCommand(Injector& injector);
    ~CustomCommand() override;

    // How many times a request made with the retry flag may be sent again.
    int maxRetryCount = 3;

    // The longest reply read. A class's largest answers (a roster, a gallery or message page,
    // a checklist tree) are well under 1 MiB, and the benchmarks' at 10 times a teacher's scale
    // under 8 MiB: a reply beyond this is no real one (a server gone wrong) and is refused as
    // it comes in, before it is read, as a failure that is not sent again.
    static constexpr qint64 MAX_REPLY_BYTES = 32LL * 1024 * 1024;
    // A command whose reply may legitimately be larger raises it for its own request.
    qint64 maxReplyBytes = MAX_REPLY_BYTES;
    // The no-connection text of the language selected when the command was made.
    const QString NO_CONNECTION_MESSAGE;

    // `result` of a reply as an integer (a whole number or a digit text within the int range,
    // read by ReplyFields); anything else, fractions and numbers out of range included, is 0.
    static int resultOf(const QJsonObject& reply);

    // The reply's "talvenor" object, or why the reply is not what every command relies on.
    struct Unwrapped {
        std::optional<QJsonObject> talvenor;
        QString problem;
    };
    static Unwrapped unwrap(const QByteArray& text);

    // The workers that read replies for every command: a pool of their own, so that a long job
    // on the global pool (a picture, a video) never holds a reply back; the application
    // object's child, so that quitting waits for a read under way.
    static QThreadPool& replyReaders();
    // The reply readers while they run (not before the first reply, nor once quitting).
    static QThreadPool* runningReplyReaders();

    // Failure kinds, the start of the failure message's detail part.
    static const QString IO_ERROR;
    static const QString SECURITY_ERROR;
    static const QString RESULT_ERROR;

protected:
    // The request changes data on the server (a save, a send, a delete). Each attempt of such
    // a request goes on the wire once: the HTTP stack's own resend after a lost connection is
    // stopped (NetworkAccess::postOnce), and only the retry flag sends it again. A request
    // made without the retry flag is taken as one, whatever this says.
    bool changesData = false;
    // The user may leave the wait: the busy indicator offers a way out (a cancel button, the
    // back key), which ends the command through cancelRequest(). Set before processAPI.
    bool cancellable = false;

    virtual FormFields getParams(FormFields vars) { return vars; }

    // Sends vars (holding `action`) to url. retry: re-send at once after transport errors, up
    // to maxRetryCount times. spinner: show a busy indicator with text, blocking the screen
    // when modal; autoClose removes it when the reply arrives, otherwise the command removes
    // it itself when its follow-up work has ended.
    void processAPI(const QString& url, const FormFields& vars, bool retry = false, bool spinner = false, bool modal = false,
                    const QString& text = QString(), bool autoClose = true);

    // A failed attempt: kind IO_ERROR, SECURITY_ERROR or RESULT_ERROR. detail is logged:
    // outside text in it goes through LogManager::shorten.
    void onError(const QString& kind, const QString& detail);

    void showStatusSpinner(const QString& text, bool modal);
    void removeStatusSpinner();

    // Leaves the request under way: the one in flight is aborted and not sent again, a reply
    // being read is not used, the indicator comes down, and onCancelled reports the command's
    // one ending in place of onAPIResult or onAPIFailed. Nothing once the request has ended.
    void cancelRequest();
    virtual void onCancelled() {}

    // The reply's "talvenor" object, read from the bytes on a worker; called on the command's
    // thread. A reply without one ends the request as failed (kind "Result") without calling
    // this; so does an exception escaping it or the command's reply reader.
    virtual void onAPIResult(const QJsonObject& reply) {}

    // What the command makes of its reply off the UI thread (its records, the checks of its
    // shape): asked for on the command's thread when the reply has arrived, then run on a
    // reply reader with the talvenor object before onAPIResult, whose readOfReply() holds
    // its result. It runs while the command may be destroyed (a quit), so it holds only what
    // it captured by value, never the command, a model or the injector. None by default.
    using ReplyReader = std::function<std::any(const QJsonObject& talvenor)>;
    virtual ReplyReader replyReader() { return {}; }
    // Inside onAPIResult: the reply reader's result for this reply (empty without a reader).
    const std::any& readOfReply() const { return readOfReply_; }
    // Once, when the request has finally failed.
    virtual void onAPIFailed(bool isConnected, const QString& message) {}

    virtual void initData(const QJsonObject& data = {}) {}
    virtual void updateData(const QJsonObject& data) {}
    virtual void onComplete(const QString& username = {}, const QString& password = {}) {}
    virtual void onFailed(const QString& message) {}
    virtual void onClearLoginData(const QString& username, const QString& password) {}

    QString currentAction() const { return currentAction_; }

private:
    void sendAttempt();
    void post(const QUrl& url);
    void onReplyFinished(QNetworkReply* reply, bool securityError);
    void followRedirect(QNetworkReply* reply, const QString& facts);
    // facts: the reply's status and length, for the failure message.
    // The bytes are read on the reply readers; the result comes back to this command on its
    // own thread, or to no one once the command is gone.
    void handleReply(const QByteArray& text, const QString& facts);
    struct ReadReply;
    struct ReplyTurn;
    // This thread's replies in the order they arrived, each waiting for its read and for the
    // ones before it; takeTurns handles those whose turn has come.
    static std::deque<std::shared_ptr<ReplyTurn>>& turns();
    static void takeTurns();
    // Handled once every reply that arrived before it on this thread has been.
    void applyReply(const ReadReply& read, const QString& facts);
    // The final failure, without another attempt.
    void fail(const QString& kind, const QString& detail);
    void finalFailure();
    void onReachability();
    void finish();

    QString currentAction_;
    // The indicator this command showed, the only one it ever removes.
    QPointer<QObject> indicator_;
    QString failureMessage_;
    int retryCount_ = 0;
    int redirectCount_ = 0;  // within the current attempt
    QString url_;
    FormFields vars_;
    bool retry_ = false;
    bool autoClose_ = false;
    bool inFlight_ = false;
    bool probing_ = false;    // after the last failure, waiting for the reachability probe
    bool cancelled_ = false;  // left by the user: nothing more is reported
    QPointer<QNetworkReply> reply_;
    std::any readOfReply_;
    std::shared_ptr<ReadReply> kept_;  // the last reply read, freed off this thread
    std::shared_ptr<ReplyTurn> turn_;  // this command's reply waiting for its turn
};
