#pragma once

#include <QByteArray>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The one HTTP client of the app, made on first use and owned by the application object.
// Every server request, probe and download goes through it, so connections are shared.
class NetworkAccess {
public:
    static QNetworkAccessManager& manager();
    // Ends the client at quit, after everything that uses it: left to the application
    // object's own teardown, a request aborted just before leaves Qt's connection objects
    // behind in its HTTP thread. The next use would make a new one.
    static void release();

    // How long an ordinary request may go with no bytes moving before it is given up.
    static constexpr int IDLE_LIMIT_MS = 30000;
    static int idleLimit();
    // Tests lower it to see a silent server give up; 0 or less restores IDLE_LIMIT_MS.
    static void setIdleLimit(int ms);

    // Aborts the reply once no bytes have moved for ms: every byte sent or received starts
    // the wait again (and so do the opening of its connection and the sending of the
    // request), so a long upload or download that keeps moving is never cut.
    static void watchIdle(QNetworkReply* reply, int ms);
    // Whether watchIdle aborted the reply.
    static bool wentIdle(const QNetworkReply* reply);

    // Aborts the reply as soon as its answer is known to be longer than maxBytes: announced
    // so (Content-Length) or that many bytes received, before it is read whole, so that an
    // answer far beyond any real one never fills the memory or holds up the replies after it.
    static void capReply(QNetworkReply* reply, qint64 maxBytes);
    // Whether capReply aborted the reply.
    static bool wentOversize(const QNetworkReply* reply);

    // Posts body so that the HTTP stack puts it on the wire at most once. Left to itself, Qt's
    // client sends a request again when its connection closes before any byte of an answer,
    // on a fresh connection as on a kept-alive one, so a server that stored a change and then
    // lost the connection would store it twice. Here the body cannot be rewound: that resend
    // ends the reply with QNetworkReply::ContentReSendError instead. (A redirect that keeps
    // the body, 307 or 308, cannot be followed by Qt either: follow it by hand.)
    static QNetworkReply* postOnce(QNetworkRequest request, const QByteArray& body);
};
