#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QUrl>

#include <memory>
#include <thread>

class QFile;

// One POST whose body is bytes, then the whole of an open file, then bytes again, sent by
// libcurl on a thread of its own and seen as an ordinary QNetworkReply on the thread that
// made it: progress, headers, the answer and one `finished` arrive there, queued.
//
// Qt's HTTP thread takes a body from the posting thread 16 KiB at a time with a round trip
// between the threads for each piece; here the transfer reads the file itself in large pieces
// and the posting thread hears of it a few times a second.
//
// As Qt's replies do: a same-origin redirect is followed (307 and 308 post the body again,
// the others turn into a GET), another origin ends the reply with InsecureRedirectError; the
// proxy is the one Qt would pick for the URL (the environment's on Linux); TLS is verified
// against the system's CAs; an HTTP status of 400 or more is an error with the answer still
// readable; abort() ends the reply at once with OperationCanceledError. Destroying the reply
// stops the transfer and waits for its thread, which no longer touches the reply after that.
class UploadReply : public QNetworkReply {
    Q_OBJECT
public:
    struct Body {
        QByteArray contentType;  // of the request
        QByteArray head;
        QFile* file = nullptr;  // open for reading; the reply takes it over
        QByteArray tail;
    };

    // backstopMs bounds the connection's opening and a stall in the transfer's own thread;
    // NetworkAccess::watchIdle is what gives a reply up on the reply's thread.
    UploadReply(const QUrl& url, Body body, int backstopMs, QObject* parent = nullptr);
    ~UploadReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;

    // How large the pieces are that the transfer reads from the file and hands to the socket.
    static constexpr long PIECE_BYTES = 256 * 1024;

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    struct Transfer;
    struct Outcome;

    void progressed(qint64 sent, qint64 received, qint64 receiveTotal);
    void followed(const QUrl& to);
    void done(const Outcome& outcome);
    void stopTransfer();

    std::shared_ptr<Transfer> transfer_;
    std::thread worker_;
    qint64 total_ = 0;
    qint64 shownSent_ = -1;
    qint64 shownReceived_ = -1;
    bool requestSentTold_ = false;
    QByteArray answer_;
    qint64 answerRead_ = 0;
};
