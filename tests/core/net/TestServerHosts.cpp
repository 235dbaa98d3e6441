#include "core/config/AppConfig.h"
#include "core/net/ServerHosts.h"
#include "support/SuiteMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Pictures named by a reply are fetched by themselves only from the server's and the centre's
// scheme, host and port: an address elsewhere (another service on our host too), or one that
// hides its host behind user info, is refused.
class TestServerHosts : public QObject {
    Q_OBJECT
    Sandbox box_;

private slots:
    void init()
    {
        // The server and the centre on hosts of their own.
        const QString app = box_.makeApplicationFolder(QStringLiteral("http://api.lintra.example:8080/"));
        QFile file(app + QStringLiteral("/Application.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(file.readAll());
        file.close();
        xml.replace(QRegularExpression(QStringLiteral("<centrePath>[^<]*</centrePath>")),
                    QStringLiteral("<centrePath>https://media.centre.example/assets/centre/</centrePath>"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml.toUtf8());
        file.close();
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(AppConfig::requestURL(), QStringLiteral("http://api.lintra.example:8080/vadu/teacherApp/teacherAppRequest.php"));
        QCOMPARE(AppConfig::centrePath(), QStringLiteral("https://media.centre.example/assets/centre/"));
    }

    void onlyOurHostsWithoutUserInfo_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("server host") << "http://api.lintra.example:8080/public/a.png" << true;
        QTest::newRow("server host, its port written") << "HTTP://api.lintra.example:8080/x/../a.png" << true;
        QTest::newRow("server host, another port") << "http://api.lintra.example:8081/a.png" << false;
        QTest::newRow("server host, the scheme's own port") << "http://api.lintra.example/a.png" << false;
        QTest::newRow("server host, https") << "https://api.lintra.example:8080/a.png" << false;
        QTest::newRow("server host, another port, up the tree")
            << "http://api.lintra.example:9000/public/../../etc/passwd" << false;
        QTest::newRow("centre host, its port written") << "https://media.centre.example:443/a.png" << true;
        QTest::newRow("centre host, another port") << "https://media.centre.example:8443/a.png" << false;
        QTest::newRow("centre host, http") << "http://media.centre.example/a.png" << false;
        QTest::newRow("centre host, http on 443") << "http://media.centre.example:443/a.png" << false;
        QTest::newRow("centre host") << "https://media.centre.example/assets/centre/D1/child_3.png" << true;
        QTest::newRow("centre host, upper case") << "HTTPS://MEDIA.Centre.Example/a.png" << true;
        QTest::newRow("centre host, query") << "https://media.centre.example/a.png?date=1#x" << true;
        QTest::newRow("another host") << "http://outside.example/a.png" << false;
        QTest::newRow("our host as user info") << "http://api.lintra.example:8080@outside.example/a.png" << false;
        QTest::newRow("loopback as user info") << "http://127.0.0.1:8765@outside.example/a.png" << false;
        QTest::newRow("user info on our host") << "http://teacher:secret@media.centre.example/a.png" << false;
        QTest::newRow("user name on our host") << "https://teacher@media.centre.example/a.png" << false;
        QTest::newRow("backslash before @") << "http://outside.example\\@media.centre.example/a.png" << false;
        QTest::newRow("our host as a sub-domain") << "https://media.centre.example.outside.example/a.png" << false;
        QTest::newRow("our host as a suffix") << "https://evilmedia.centre.example/a.png" << false;
        QTest::newRow("our host in the path") << "http://outside.example/media.centre.example/a.png" << false;
        QTest::newRow("loopback address") << "http://127.0.0.1:8765/a.png" << false;
        QTest::newRow("no host") << "http:///a.png" << false;
        QTest::newRow("ftp on our host") << "ftp://media.centre.example/a.png" << false;
        QTest::newRow("file address") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
        QTest::newRow("absolute path") << "/home/teacher/a.png" << false;
        QTest::newRow("relative path") << "a.png" << false;
        QTest::newRow("host without scheme") << "//media.centre.example/a.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyOurHostsWithoutUserInfo()
    {
        QFETCH(QString, address);
        QFETCH(bool, fetched);
        QCOMPARE(ServerHosts::mayFetchByItself(address), fetched);
    }

    // Before any configuration is read there is no host of ours: nothing is fetched.
    void nothingWithoutAConfiguration()
    {
        AppConfig::reset();
        QVERIFY(!ServerHosts::mayFetchByItself(QStringLiteral("https://media.centre.example/a.png")));
    }
};

LINTRA_TEST_MAIN(TestServerHosts)
#include "TestServerHosts.moc"
