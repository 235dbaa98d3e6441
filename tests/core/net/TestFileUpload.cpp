#include "core/net/FileUpload.h"
#include "core/net/NetworkAccess.h"
#include "core/net/UploadReply.h"
#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Threads of uploads still running in this process.
int uploadThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "lintra-upload")
            ++n;
    }
    return n;
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::home().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Bytes that look like the form's own lines, every byte value, and a length that is not a
// whole number of the transfer's pieces. (Over 1 MiB, curl would ask "Expect: 100-continue"
// unless told not to.)
QByteArray awkwardBytes(qint64 size)
{
    QByteArray out;
    out.reserve(size);
    const QByteArray trap("\r\n--boundary_.oOo._\r\n\r\n");
    for (int i = 0; out.size() < size; ++i) {
        out += trap;
        out += char(i & 0xFF);
    }
    out.truncate(size);
    return out;
}

QFile* openFile(const QString& path)
{
    auto* f = new QFile(path);
    if (!f->open(QIODevice::ReadOnly)) {
        delete f;
        return nullptr;
    }
    return f;
}

FormFields uploadFields()
{
    FormFields fields;
    fields.set(QStringLiteral("action"), QStringLiteral("uploadProcess"));
    fields.set(QStringLiteral("fileName"), QStringLiteral("na\u00efve \u65e5_1.jpg"));
    fields.set(QStringLiteral("dcodeId"), QStringLiteral("D1"));
    return fields;
}

// How a reply ended: every `finished` counted, the error as it was at the first.
struct Ending {
    explicit Ending(QNetworkReply* reply) : reply(reply)
    {
        QObject::connect(reply, &QNetworkReply::finished, &ctx, [this, reply] {
            if (++finished == 1) {
                error = reply->error();
                errorText = reply->errorString();
            }
        });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &ctx, [this](qint64 s, qint64 t) {
            sent << s;
            total = t;
        });
    }
    bool wait(int ms = 10000)
    {
        return QTest::qWaitFor([&] { return finished > 0; }, ms);
    }
    // Once the transfer's thread has gone and what it left queued has been delivered.
    bool settle()
    {
        if (!QTest::qWaitFor([] { return uploadThreads() == 0; }, 5000))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return true;
    }
    QPointer<QNetworkReply> reply;
    QObject ctx;
    int finished = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QList<qint64> sent;
    qint64 total = 0;
};

// A bare TCP server that reads what a connection sends at most `perTick` bytes every 10 ms,
// and nothing more once `readLimit` bytes are in: enough to hold an upload in its body.
class SlowSink : public QObject {
public:
    SlowSink(qint64 perTick, qint64 readLimit) : perTick_(perTick), readLimit_(readLimit)
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                s->setParent(this);
                s->setReadBufferSize(perTick_);
                peer_ = s;
                connect(s, &QTcpSocket::disconnected, this, [this] { closed = true; });
            }
        });
        tick_.setInterval(10);
        connect(&tick_, &QTimer::timeout, this, [this] {
            if (!peer_ || received >= readLimit_)
                return;
            received += peer_->read(std::min(perTick_, readLimit_ - received)).size();
            if (peer_->state() != QAbstractSocket::ConnectedState)
                closed = true;
        });
        tick_.start();
    }
    bool start() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/up.php").arg(server_.serverPort()); }
    bool connected() const { return peer_ != nullptr; }

    qint64 received = 0;
    bool closed = false;

private:
    qint64 perTick_;
    qint64 readLimit_;
    QTcpServer server_;
    QTimer tick_;
    QPointer<QTcpSocket> peer_;
};

// A TLS server on a certificate that no CA of the system signed (tls/self-signed.*, made for
// 127.0.0.1): counts the connections that reach it and the bytes it decrypts.
class TlsSink : public QTcpServer {
public:
    TlsSink()
    {
        QFile crt(QStringLiteral(LINTRA_SOURCE_DIR "/tests/core/net/tls/self-signed.crt"));
        QFile key(QStringLiteral(LINTRA_SOURCE_DIR "/tests/core/net/tls/self-signed.key"));
        if (crt.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            cert_ = QSslCertificate(crt.readAll());
            key_ = QSslKey(key.readAll(), QSsl::Ec);
        }
    }
    bool ready() const { return !cert_.isNull() && !key_.isNull(); }
    int connections = 0;
    qint64 received = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        ++connections;
        s->setLocalCertificate(cert_);
        s->setPrivateKey(key_);
        connect(s, &QSslSocket::readyRead, this, [this, s] { received += s->readAll().size(); });
        s->startServerEncryption();
    }

private:
    QSslCertificate cert_;
    QSslKey key_;
};

// More than the loopback's socket buffers hold, so that a sink that reads slowly keeps the
// upload in its body.
constexpr qint64 LARGE = 40 << 20;

}  // namespace

class TestFileUpload : public QObject {
    Q_OBJECT
    std::unique_ptr<TestServer> server;

    QByteArray answerOk() const { return R"({"talvenor":{"result":1}})"; }

    // Posts a large file to a slow sink and waits until part of the body has gone.
    QNetworkReply* midTransfer(SlowSink& sink, Ending*& ending, QPointer<QFile>& file)
    {
        const QString path = writeFile(QStringLiteral("large.bin"), awkwardBytes(LARGE));
        QFile* f = openFile(path);
        if (!f)
            return nullptr;
        file = f;
        QNetworkReply* reply = FileUpload::post(sink.url(), uploadFields(), f, 30000);
        ending = new Ending(reply);
        if (!QTest::qWaitFor([&] { return !ending->sent.isEmpty() && ending->sent.last() > 0; }, 5000))
            return nullptr;
        if (ending->sent.last() >= ending->total || ending->finished)
            return nullptr;
        return reply;
    }

private slots:
    void init()
    {
        server = std::make_unique<TestServer>();
        QVERIFY(server->start());
        server->on(QStringLiteral("uploadProcess"), TestResponse::ok());
    }
    void cleanup()
    {
        server.reset();
        QTRY_COMPARE_WITH_TIMEOUT(uploadThreads(), 0, 5000);
    }

    // The server gets the form Qt's own multipart post made, byte for byte apart from the
    // boundary: the fields in order, then the file under its name, whatever its bytes hold.
    void bodyIsTheFormQtMade_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::newRow("small") << QStringLiteral("photo 1.jpg") << qint64(700);
        QTest::newRow("several pieces") << QStringLiteral("clip.mov") << qint64(5 * UploadReply::PIECE_BYTES + 17);
        QTest::newRow("name not ASCII") << QStringLiteral("caf\u00e9.jpg") << qint64(40);
    }
    void bodyIsTheFormQtMade()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        const QByteArray bytes = awkwardBytes(size);
        const QString path = writeFile(name, bytes);
        QVERIFY(!path.isEmpty());
        const FormFields fields = uploadFields();

        QFile* file = openFile(path);
        QVERIFY(file);
        QNetworkReply* ours = FileUpload::post(server->endpoint(), fields, file, 30000);
        Ending ended(ours);
        QVERIFY(ended.wait());
        QCOMPARE(ended.error, QNetworkReply::NoError);
        QCOMPARE(ended.finished, 1);
        QCOMPARE(ours->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(ours->readAll(), answerOk());
        ours->deleteLater();

        // The same form through Qt's multipart post.
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [field, value] : fields.fields()) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(field));
            part.setBody(value.toUtf8());
            multipart->append(part);
        }
        QHttpPart filePart;
        filePart.setRawHeader("Content-Disposition", FileUpload::fileDisposition(name));
        filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        filePart.setBody(bytes);
        multipart->append(filePart);
        QNetworkAccessManager nam;
        QNetworkReply* qts = nam.post(QNetworkRequest(QUrl(server->endpoint())), multipart);
        multipart->setParent(qts);
        QSignalSpy qtDone(qts, &QNetworkReply::finished);
        QVERIFY(qtDone.wait(10000));
        qts->deleteLater();

        const QList<HttpRequest> seen = server->requests(QStringLiteral("uploadProcess"));
        QCOMPARE(seen.size(), 2);
        const auto canonical = [](const HttpRequest& r, QByteArray* contentType) {
            const QByteArray boundary = HttpRequestParser::headerParameter(r.header("Content-Type"), "boundary");
            *contentType = QByteArray(r.header("Content-Type")).replace(boundary, "B");
            return QByteArray(r.body).replace(boundary, "B");
        };
        QByteArray ourType;
        QByteArray qtType;
        const QByteArray ourBody = canonical(seen[0], &ourType);
        QCOMPARE(ourBody, canonical(seen[1], &qtType));
        QCOMPARE(ourType, qtType);
        QCOMPARE(ourType, QByteArray("multipart/form-data; boundary=\"B\""));
        QVERIFY(seen[0].header("Expect").isEmpty());
        QCOMPARE(seen[0].header("Content-Length").toLongLong(), seen[0].body.size());
        // And as the server reads it.
        QCOMPARE(seen[0].parts.size(), 4);
        QCOMPARE(seen[0].field("fileName"), QStringLiteral("na\u00efve \u65e5_1.jpg"));
        QCOMPARE(seen[0].part("file")->data, bytes);
        QCOMPARE(seen[0].part("file")->contentType, QByteArray("application/octet-stream"));
        QCOMPARE(ended.sent.last(), ended.total);
        QCOMPARE(ended.total, seen[0].body.size());
        for (qsizetype i = 1; i < ended.sent.size(); ++i)
            QVERIFY(ended.sent[i] > ended.sent[i - 1]);
    }

    // The reply takes the file over: it goes with the reply.
    void fileGoesWithTheReply()
    {
        QPointer<QFile> file = openFile(writeFile(QStringLiteral("a.jpg"), "abc"));
        QVERIFY(file);
        QNetworkReply* reply = FileUpload::post(server->endpoint(), uploadFields(), file, 30000);
        Ending ended(reply);
        QVERIFY(ended.wait());
        QVERIFY(file);
        delete reply;
        QVERIFY(!file);
    }

    // Aborted with part of the body sent: one ending at once, canceled, and the transfer
    // stops (its thread ends, its connection closes) before the body is through.
    void abortMidTransferEndsOnce()
    {
        SlowSink sink(64 * 1024, LARGE);
        QVERIFY(sink.start());
        Ending* ended = nullptr;
        QPointer<QFile> file;
        QNetworkReply* reply = midTransfer(sink, ended, file);
        QVERIFY(reply);
        std::unique_ptr<Ending> owned(ended);
        reply->abort();
        QCOMPARE(ended->finished, 1);
        QCOMPARE(ended->error, QNetworkReply::OperationCanceledError);
        QVERIFY(reply->isFinished());
        QVERIFY(!NetworkAccess::wentIdle(reply));
        QVERIFY(ended->settle());
        QTRY_VERIFY_WITH_TIMEOUT(sink.closed, 5000);
        QVERIFY(sink.received < LARGE);
        QCOMPARE(ended->finished, 1);
        reply->abort();  // again: nothing more
        QCOMPARE(ended->finished, 1);
        delete reply;
    }

    // Deleted in the middle, or the client released at quit with the upload in flight: the
    // transfer's thread is stopped and gone by the time the reply is, with the file, and no
    // call reaches the reply afterwards.
    void goneMidTransferIsClean_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("reply deleted") << false;
        QTest::newRow("client released at quit") << true;
    }
    void goneMidTransferIsClean()
    {
        QFETCH(bool, quit);
        SlowSink sink(64 * 1024, LARGE);
        QVERIFY(sink.start());
        Ending* ended = nullptr;
        QPointer<QFile> file;
        QPointer<QNetworkReply> reply = midTransfer(sink, ended, file);
        QVERIFY(reply);
        std::unique_ptr<Ending> owned(ended);
        QCOMPARE(uploadThreads(), 1);
        if (quit)
            NetworkAccess::release();
        else
            delete reply.data();
        QVERIFY(!reply);
        QVERIFY(!file);
        QCOMPARE(uploadThreads(), 0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(sink.closed, 5000);
        QVERIFY(sink.received < LARGE);
    }

    // No bytes moving for the idle limit, whether the server stops taking the body or takes
    // it and never answers: one ending, a transport failure the idle watch owns, soon after.
    void idleServerEnds_data()
    {
        QTest::addColumn<bool>("midBody");
        QTest::newRow("stops reading the body") << true;
        QTest::newRow("silent after the body") << false;
    }
    void idleServerEnds()
    {
        QFETCH(bool, midBody);
        constexpr int IDLE_MS = 300;
        SlowSink sink(1 << 20, 1 << 20);
        QVERIFY(sink.start());
        server->on(QStringLiteral("uploadProcess"), TestResponse::silence());
        const QString path = writeFile(QStringLiteral("a.bin"), awkwardBytes(midBody ? LARGE : 5000));
        QFile* file = openFile(path);
        QVERIFY(file);
        QElapsedTimer clock;
        clock.start();
        QNetworkReply* reply = FileUpload::post(midBody ? sink.url() : server->endpoint(), uploadFields(), file, IDLE_MS);
        Ending ended(reply);
        QVERIFY(ended.wait(10000));
        const qint64 took = clock.elapsed();
        QVERIFY(NetworkAccess::wentIdle(reply));
        QVERIFY(ended.error != QNetworkReply::NoError);
        // (The idle watch is a coarse timer, which may fire up to 5% early.)
        QVERIFY2(took >= IDLE_MS * 9 / 10 && took < IDLE_MS + 3000, qPrintable(QString::number(took)));
        if (midBody) {
            QVERIFY(!ended.sent.isEmpty());
            QVERIFY(ended.sent.last() < ended.total);
        } else {
            QCOMPARE(server->requests(QStringLiteral("uploadProcess")).size(), 1);
        }
        QVERIFY(ended.settle());
        QCOMPARE(ended.finished, 1);
        delete reply;
    }

    // Nothing listens: a refused connection, at once.
    void refusedConnection()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QFile* file = openFile(writeFile(QStringLiteral("a.jpg"), "abc"));
        QVERIFY(file);
        QNetworkReply* reply =
            FileUpload::post(QStringLiteral("http://127.0.0.1:%1/up.php").arg(port), uploadFields(), file, 30000);
        Ending ended(reply);
        QVERIFY(ended.wait(5000));
        QCOMPARE(ended.error, QNetworkReply::ConnectionRefusedError);
        QVERIFY(!ended.errorText.isEmpty());
        QVERIFY(!NetworkAccess::wentIdle(reply));
        QVERIFY(ended.settle());
        QCOMPARE(ended.finished, 1);
        delete reply;
    }

    // An HTTP error status is an error as Qt maps it, with the status, the reason and the
    // server's answer still there to read.
    void httpErrorsKeepTheAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        QTest::newRow("500") << 500 << int(QNetworkReply::InternalServerError);
        QTest::newRow("404") << 404 << int(QNetworkReply::ContentNotFoundError);
        QTest::newRow("503") << 503 << int(QNetworkReply::ServiceUnavailableError);
        QTest::newRow("502") << 502 << int(QNetworkReply::UnknownServerError);
        QTest::newRow("413") << 413 << int(QNetworkReply::UnknownContentError);
    }
    void httpErrorsKeepTheAnswer()
    {
        QFETCH(int, status);
        QFETCH(int, error);
        server->on(QStringLiteral("uploadProcess"), TestResponse::httpError(status));
        QFile* file = openFile(writeFile(QStringLiteral("a.jpg"), "abc"));
        QVERIFY(file);
        QNetworkReply* reply = FileUpload::post(server->endpoint(), uploadFields(), file, 30000);
        Ending ended(reply);
        QVERIFY(ended.wait());
        QCOMPARE(int(ended.error), error);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        const QByteArray reason = HttpConnections::reasonPhrase(status);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(), reason);
        QVERIFY2(ended.errorText.endsWith(QStringLiteral("server replied: ") + QString::fromLatin1(reason)),
                 qPrintable(ended.errorText));
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/plain"));
        QCOMPARE(reply->readAll(), QByteArray("Internal Server Error"));
        QVERIFY(ended.settle());
        QCOMPARE(ended.finished, 1);
        delete reply;
    }

    // A redirect on the same server is followed (307 and 308 post the form again, the others
    // fetch the new address); one to another server is refused and that server sees nothing.
    void redirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameServer");
        QTest::addColumn<QByteArray>("method");  // at the new address; empty: not followed
        QTest::newRow("307 same server") << 307 << true << QByteArray("POST");
        QTest::newRow("308 same server") << 308 << true << QByteArray("POST");
        QTest::newRow("302 same server") << 302 << true << QByteArray("GET");
        QTest::newRow("303 same server") << 303 << true << QByteArray("GET");
        QTest::newRow("307 other server") << 307 << false << QByteArray();
        QTest::newRow("302 other server") << 302 << false << QByteArray();
    }
    void redirects()
    {
        QFETCH(int, status);
        QFETCH(bool, sameServer);
        QFETCH(QByteArray, method);
        TestServer other;
        QVERIFY(other.start());
        const QByteArray moved = "moved to";
        for (TestServer* s : {server.get(), &other})
            s->serveFile(QStringLiteral("moved.php"), moved, 200, "text/plain");
        const QString target = (sameServer ? server->baseUrl() : other.baseUrl()) + QStringLiteral("moved.php");
        server->on(QStringLiteral("uploadProcess"), TestResponse::redirect(target, status));
        const QByteArray bytes = awkwardBytes(3000);
        QFile* file = openFile(writeFile(QStringLiteral("a.jpg"), bytes));
        QVERIFY(file);
        QNetworkReply* reply = FileUpload::post(server->endpoint(), uploadFields(), file, 30000);
        Ending ended(reply);
        QVERIFY(ended.wait());
        QCOMPARE(server->requests().first().path, QLatin1Char('/') + TestServer::ENDPOINT_PATH);
        if (method.isEmpty()) {
            QCOMPARE(ended.error, QNetworkReply::InsecureRedirectError);
            QCOMPARE(other.requests().size(), 0);
            QCOMPARE(server->requests().size(), 1);
        } else {
            QCOMPARE(ended.error, QNetworkReply::NoError);
            QCOMPARE(reply->url(), QUrl(target));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            QCOMPARE(reply->readAll(), moved);
            QCOMPARE(server->requests().size(), 2);
            const HttpRequest again = server->requests().last();
            QCOMPARE(again.path, QStringLiteral("/moved.php"));
            QCOMPARE(again.method, method);
            if (method == "POST")
                QCOMPARE(again.part("file")->data, bytes);
            else
                QVERIFY(again.body.isEmpty());
        }
        QVERIFY(ended.settle());
        QCOMPARE(ended.finished, 1);
        delete reply;
    }

    // TLS is verified: a server whose certificate the system does not trust gets no byte of
    // the form.
    void untrustedServerGetsNothing()
    {
        QVERIFY(QSslSocket::supportsSsl());
        TlsSink sink;
        QVERIFY(sink.ready());
        QVERIFY(sink.listen(QHostAddress::LocalHost, 0));
        QFile* file = openFile(writeFile(QStringLiteral("a.jpg"), "abc"));
        QVERIFY(file);
        QNetworkReply* reply =
            FileUpload::post(QStringLiteral("https://127.0.0.1:%1/up.php").arg(sink.serverPort()), uploadFields(), file, 30000);
        Ending ended(reply);
        QVERIFY(ended.wait());
        QCOMPARE(ended.error, QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(sink.connections, 1);
        QCOMPARE(sink.received, 0);
        QVERIFY(ended.settle());
        QCOMPARE(ended.finished, 1);
        delete reply;
    }

    // The proxy is the one Qt takes from the environment.
    void proxyFromTheEnvironment()
    {
        struct Env {
            QByteArray old = qgetenv("http_proxy");
            QByteArray oldNo = qgetenv("no_proxy");
            ~Env()
            {
                restore("http_proxy", old);
                restore("no_proxy", oldNo);
            }
            static void restore(const char* name, const QByteArray& value)
            {
                if (value.isNull())
                    qunsetenv(name);
                else
                    qputenv(name, value);
            }
        } env;
        qputenv("http_proxy", server->baseUrl().toUtf8());
        qunsetenv("no_proxy");
        QFile* file = openFile(writeFile(QStringLiteral("a.jpg"), "abc"));
        QVERIFY(file);
        const QString far = QStringLiteral("http://uploads.lintra.invalid/") + TestServer::ENDPOINT_PATH;
        QNetworkReply* reply = FileUpload::post(far, uploadFields(), file, 30000);
        Ending ended(reply);
        QVERIFY(ended.wait());
        QCOMPARE(ended.error, QNetworkReply::NoError);
        const QList<HttpRequest> seen = server->requests(QStringLiteral("uploadProcess"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].path, far);  // a proxy is asked for the whole address
        QCOMPARE(seen[0].header("Host"), QByteArray("uploads.lintra.invalid"));
        QCOMPARE(seen[0].part("file")->data, QByteArray("abc"));
        delete reply;
    }
};

LINTRA_TEST_MAIN(TestFileUpload)
#include "TestFileUpload.moc"
