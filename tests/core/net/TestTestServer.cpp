#include "support/SuiteMain.h"
#include "support/LoopbackServer.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

// The loopback server that the request tests rely on: if it misreads a form or a part, those
// tests prove nothing.
class TestTestServer : public QObject {
    Q_OBJECT

    struct Result {
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray body;
        qint64 length = -1;  // the Content-Length the answer announced
        bool finished = false;
    };

    Result wait(QNetworkReply* reply)
    {
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(5000);
        Result r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(), reply->readAll(),
                 reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), reply->isFinished()};
        reply->deleteLater();
        return r;
    }

    Result postForm(const QByteArray& body)
    {
        QNetworkRequest req{QUrl(server.endpoint())};
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return wait(nam.post(req, body));
    }

    QNetworkAccessManager nam;
    TestServer server;

private slots:
    void init()
    {
        QVERIFY(server.start());
        server.clearRequests();
    }

    void formFieldsAreDecodedInOrder()
    {
        server.on(QStringLiteral("getInbox"), TestResponse::ok({{QStringLiteral("count"), 3}}));
        const Result r = postForm("action=getInbox&text=a+b%26c%3D%E4%B8%AD&empty=&flag");
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray(R"({"talvenor":{"count":3,"result":1}})"));
        QCOMPARE(server.requests(QStringLiteral("getInbox")).size(), 1);
        const HttpRequest req = server.requests().last();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, QLatin1Char('/') + TestServer::ENDPOINT_PATH);
        const QList<QPair<QString, QString>> expected{
            {"action", "getInbox"}, {"text", QString::fromUtf8("a b&c=\u4e2d")}, {"empty", ""}, {"flag", ""}};
        QCOMPARE(req.form, expected);
        QCOMPARE(req.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    }

    void multipartPartsKeepFileBytes()
    {
        server.on(QStringLiteral("uploadProcess"), TestResponse::ok());
        QByteArray bytes;
        for (int i = 0; i < 70000; ++i)
            bytes.append(char(i % 256));  // binary, holds CR LF and "--" runs
        auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        auto field = [&](const char* name, const QByteArray& value) {
            QHttpPart p;
            p.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(name)));
            p.setBody(value);
            multi->append(p);
        };
        field("action", "uploadProcess");
        field("fileName", "photo_gallery_17.jpg");
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
        file.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"file\"; filename=\"a;b.jpg\"");
        file.setBody(bytes);
        multi->append(file);
        QNetworkReply* reply = nam.post(QNetworkRequest(QUrl(server.endpoint())), multi);
        multi->setParent(reply);
        QCOMPARE(wait(reply).status, 200);

        QCOMPARE(server.requests(QStringLiteral("uploadProcess")).size(), 1);
        const HttpRequest req = server.requests().last();
        QCOMPARE(req.field(QStringLiteral("fileName")), QStringLiteral("photo_gallery_17.jpg"));
        QCOMPARE(req.parts.size(), 3);
        const HttpPart* part = req.part(QStringLiteral("file"));
        QVERIFY(part);
        QCOMPARE(part->fileName, QStringLiteral("a;b.jpg"));
        QCOMPARE(part->contentType, QByteArray("image/jpeg"));
        QCOMPARE(part->data, bytes);
        QVERIFY(!req.hasField(QStringLiteral("file")));
    }

    void oneShotAnswersGoFirstThenTheFixedOne()
    {
        server.on(QStringLiteral("save"), TestResponse::ok());
        server.queue(QStringLiteral("save"), TestResponse::failure(QStringLiteral("first")));
        server.queue(QStringLiteral("save"), TestResponse::httpError(503));
        QVERIFY(postForm("action=save").body.contains("first"));
        QCOMPARE(postForm("action=save").status, 503);
        QCOMPARE(postForm("action=save").body, QByteArray(R"({"talvenor":{"result":1}})"));
        QCOMPARE(postForm("action=save").status, 200);
        QCOMPARE(postForm("action=other").status, 404);
    }

    void handlerSeesTheRequest()
    {
        server.on(QStringLiteral("echo"), [](const HttpRequest& r) {
            return TestResponse::ok({{QStringLiteral("got"), r.field(QStringLiteral("classId"))}});
        });
        QVERIFY(postForm("action=echo&classId=42").body.contains(R"("got":"42")"));
    }

    void failureModes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("drop") << 0;
        QTest::newRow("http 500") << 1;
        QTest::newRow("not json") << 2;
        QTest::newRow("cut off") << 3;
    }
    void failureModes()
    {
        QFETCH(int, kind);
        const TestResponse r = kind == 0   ? TestResponse::dropConnection()
                               : kind == 1 ? TestResponse::httpError()
                               : kind == 2 ? TestResponse::notJson()
                                           : TestResponse::cutOffAnswer();
        server.on(QStringLiteral("bad"), r);
        const Result got = postForm("action=bad");
        QVERIFY(got.finished);
        if (kind == 0) {
            QCOMPARE(got.error, QNetworkReply::RemoteHostClosedError);
        } else if (kind == 3) {
            // The headers and the first half of the body, then the close. Qt reports that as a
            // closed connection, or, when it sees the close before the last read, as a finished
            // reply shorter than its Content-Length: both are an answer that never came whole.
            const QByteArray full = r.body;
            QVERIFY2(
                got.error == QNetworkReply::RemoteHostClosedError ||
                    (got.error == QNetworkReply::NoError && got.length == full.size() && got.body == full.left(full.size() / 2)),
                qPrintable(QStringLiteral("error %1, %2 of %3 bytes").arg(got.error).arg(got.body.size()).arg(got.length)));
        } else if (kind == 1) {
            QCOMPARE(got.status, 500);
        } else {
            QCOMPARE(got.status, 200);
            QVERIFY(got.body.startsWith("<html>"));
        }
        // Qt's client re-sends once on its own when the connection closes without an answer.
        QCOMPARE(server.requests(QStringLiteral("bad")).size(), kind == 0 ? 2 : 1);
    }

    // Told by order, not by a clock: an answer sent at once overtakes the delayed one, which
    // still comes.
    void delayHoldsTheAnswerBack()
    {
        server.on(QStringLiteral("slow"), TestResponse::ok({{QStringLiteral("which"), QStringLiteral("slow")}}).delayed(1500));
        server.on(QStringLiteral("fast"), TestResponse::ok());
        auto post = [this](const QByteArray& body) {
            QNetworkRequest req{QUrl(server.endpoint())};
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            return nam.post(req, body);
        };
        QNetworkReply* slow = post("action=slow");
        QTRY_COMPARE(server.requests(QStringLiteral("slow")).size(), 1);
        QCOMPARE(wait(post("action=fast")).status, 200);
        QVERIFY(!slow->isFinished());  // the slow answer is still held back
        const Result r = wait(slow);
        QCOMPARE(r.status, 200);
        QVERIFY(r.body.contains(R"("which":"slow")"));
    }

    void servedFilesCountHits()
    {
        server.serveFile(QStringLiteral("public/ogp/a b.png"), "PNGDATA", 200, "image/png");
        const QString url = server.baseUrl() + QStringLiteral("public/ogp/a%20b.png");
        Result r = wait(nam.get(QNetworkRequest(QUrl(url))));
        QCOMPARE(r.body, QByteArray("PNGDATA"));
        r = wait(nam.head(QNetworkRequest(QUrl(url))));
        QCOMPARE(r.status, 200);
        QVERIFY(r.body.isEmpty());
        QCOMPARE(server.hits(url), 2);
        QCOMPARE(server.hits(QStringLiteral("/public/ogp/a b.png")), 2);
        QCOMPARE(wait(nam.get(QNetworkRequest(QUrl(server.baseUrl() + "missing.png")))).status, 404);
        QCOMPARE(server.hits(QStringLiteral("missing.png")), 0);
    }
};

LINTRA_TEST_MAIN(TestTestServer)
#include "TestTestServer.moc"
