#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>

namespace {

const char* kSettings = R"(<?xml version="1.0"?>
<talvenor>
  <language>English</language>
  <server>
    <reqPath>https://svc.example/vadu/teacherApp/</reqPath>
    <reqFile>teacherAppRequest.php</reqFile>
    <centrePath>https://media.example/public/assets/media/centre/</centrePath>
    <domain>svc.example</domain>
  </server>
  <pushNotification><oneSignalAppId>11111111-2222-3333-4444-555555555555</oneSignalAppId></pushNotification>
</talvenor>)";

const char* kEnglish = R"(<?xml version="1.0"?>
<messages>
  <sysMsg><Text1>offline</Text1><Text77>At most [count] files</Text77></sysMsg>
  <uiMsg><Label41>Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec</Label41><Label210>* of ^ done</Label210></uiMsg>
  <VisualCheck><VC1>Rash</VC1><VC2>Cough</VC2><VC3>Fever</VC3></VisualCheck>
  <DailyLog><a>Meal</a><b>Nap</b></DailyLog>
  <Acknowledgement><Ack15>Reply by *</Ack15></Acknowledgement>
</messages>)";

const char* kChinese = R"(<?xml version="1.0"?>
<messages>
  <sysMsg><Text1>离线</Text1></sysMsg>
  <uiMsg><Label41>一月,二月,三月,四月,五月,六月,七月,八月,九月,十月,十一月,十二月</Label41></uiMsg>
</messages>)";

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString storedChoice()
{
    const QVariant v = KeyValueStore(MyConstants::LANGUAGE_SO).value(QStringLiteral("languageSelected"));
    return v.isNull() ? QStringLiteral("<none>") : v.toString();
}

// Waits for the next outcome of load()/changeLanguage().
QString awaitOutcome(std::function<void()> start)
{
    QObject owner;
    QString got;
    AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &owner, [&](const AppConfigEvent& e) { got = e.type(); });
    AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::IO_ERROR, &owner, [&](const AppConfigEvent& e) { got = e.type(); });
    start();
    if (!got.isEmpty())
        return QStringLiteral("reported inside the call");
    // The outcome is queued on the event loop; a short wait is enough to see it or its absence.
    (void)QTest::qWaitFor([&] { return !got.isEmpty(); }, 500);
    return got.isEmpty() ? QStringLiteral("<no event>") : got;
}

}  // namespace

class TestAppConfig : public QObject {
    Q_OBJECT
    QString app_;

private Q_SLOTS:
    void init()
    {
        app_ = QDir::temp().filePath(QStringLiteral("lintra-appconfig-") + QString::number(QCoreApplication::applicationPid()));
        QDir(app_).removeRecursively();
        write(app_ + "/Application.xml", kSettings);
        write(app_ + "/config/Message_ENG.xml", kEnglish);
        write(app_ + "/config/Message_CHI.xml", kChinese);
        Paths::setApplicationFolder(app_);
        KeyValueStore(MyConstants::LANGUAGE_SO).remove(QStringLiteral("languageSelected"));
        AppConfig::reset();
    }
    void cleanup() { QDir(app_).removeRecursively(); }

    void readsSettingsAndDefaultLanguage()
    {
        QCOMPARE(awaitOutcome([] { AppConfig::load(); }), AppConfigEvent::COMPLETE);
        QCOMPARE(AppConfig::requestURL(), QStringLiteral("https://svc.example/vadu/teacherApp/teacherAppRequest.php"));
        QCOMPARE(AppConfig::centrePath(), QStringLiteral("https://media.example/public/assets/media/centre/"));
        QCOMPARE(AppConfig::domain(), QStringLiteral("svc.example"));
        QCOMPARE(AppConfig::ogpPath(), QString());  // absent element reads as empty
        QCOMPARE(AppConfig::gcmProjectNumber(), QString());
        QCOMPARE(AppConfig::oneSignalAppId(), QStringLiteral("11111111-2222-3333-4444-555555555555"));
        QCOMPARE(AppConfig::language(), QStringLiteral("english"));
        QCOMPARE(AppConfig::selectedLanguage(), QStringLiteral("english"));
        QCOMPARE(storedChoice(), QStringLiteral("english"));  // the default becomes the stored choice
        QCOMPARE(AppConfig::sys("Text1"), QStringLiteral("offline"));
    }

    void storedChoiceSelectsFile_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text1");
        QTest::newRow("chinese") << "chinese" << QStringLiteral("离线");
        QTest::newRow("any other value") << "klingon" << QStringLiteral("离线");
        QTest::newRow("english") << "english" << QStringLiteral("offline");
    }
    void storedChoiceSelectsFile()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text1);
        KeyValueStore(MyConstants::LANGUAGE_SO).setValue(QStringLiteral("languageSelected"), stored);
        QVERIFY2(AppConfig::loadNow(), qPrintable(AppConfig::lastError()));
        QCOMPARE(AppConfig::selectedLanguage(), stored);
        QCOMPARE(AppConfig::sys("Text1"), text1);
    }

    void keyLookupAndLists()
    {
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(AppConfig::sys("Text999"), QString());  // missing key: empty, no failure
        QCOMPARE(AppConfig::list(QStringLiteral("NoSuchList")).size(), 0);
        const MessageList& vc = AppConfig::visualCheck();
        QCOMPARE(vc.size(), 3);
        QCOMPARE(vc.nameAt(1), QStringLiteral("VC2"));  // by position: code and title
        QCOMPARE(vc.at(1), QStringLiteral("Cough"));
        QCOMPARE(vc.text(QStringLiteral("VC3")), QStringLiteral("Fever"));  // by name
        QCOMPARE(AppConfig::dailyLog().at(1), QStringLiteral("Nap"));
        QCOMPARE(AppConfig::dailyLog().at(7), QString());
        const QStringList months = AppConfig::ui("Label41").split(QLatin1Char(','));
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.first(), QStringLiteral("Jan"));
        QCOMPARE(months.last(), QStringLiteral("Dec"));
    }

    void markers()
    {
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(AppConfig::replaceMarker(AppConfig::sys("Text77"), "[count]", QString::number(MyConstants::MAX_ATTACHMENT_LIMIT)),
                 QStringLiteral("At most 9 files"));
        QString t = AppConfig::replaceMarker(AppConfig::ui("Label210"), "*", "3");
        t = AppConfig::replaceMarker(t, "^", "5");
        QCOMPARE(t, QStringLiteral("3 of 5 done"));
        // Only the first occurrence is replaced.
        QCOMPARE(AppConfig::replaceMarker("* and *", "*", "x"), QStringLiteral("x and *"));
        QCOMPARE(AppConfig::replaceMarker(AppConfig::acknowledgement().text("Ack15"), "*", "1 May"), QStringLiteral("Reply by 1 May"));
    }

    void changeLanguage()
    {
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(awaitOutcome([] { AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE); }), AppConfigEvent::COMPLETE);
        QCOMPARE(AppConfig::selectedLanguage(), QStringLiteral("chinese"));
        QCOMPARE(storedChoice(), QStringLiteral("chinese"));
        QCOMPARE(AppConfig::sys("Text1"), QStringLiteral("离线"));
        QCOMPARE(AppConfig::requestURL(), QStringLiteral("https://svc.example/vadu/teacherApp/teacherAppRequest.php"));
        // Same language again: nothing happens, no event.
        QCOMPARE(awaitOutcome([] { AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE); }), QStringLiteral("<no event>"));
    }

    void failedSwitchKeepsPreviousLanguage()
    {
        QVERIFY(AppConfig::loadNow());
        QFile::remove(app_ + "/config/Message_CHI.xml");
        QCOMPARE(awaitOutcome([] { AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE); }), AppConfigEvent::IO_ERROR);
        QCOMPARE(AppConfig::selectedLanguage(), QStringLiteral("english"));
        QCOMPARE(storedChoice(), QStringLiteral("english"));
        QCOMPARE(AppConfig::sys("Text1"), QStringLiteral("offline"));
    }

    void badFilesGiveAClearError_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");  // empty: file removed
        QTest::addColumn<QString>("mentions");
        QTest::newRow("settings missing") << "Application.xml" << QByteArray() << "Application.xml";
        QTest::newRow("settings malformed") << "Application.xml" << QByteArray("<talvenor><server>") << "not well-formed";
        QTest::newRow("settings wrong root") << "Application.xml" << QByteArray("<config/>") << "talvenor";
        QTest::newRow("messages missing") << "config/Message_ENG.xml" << QByteArray() << "Message_ENG.xml";
        QTest::newRow("messages malformed") << "config/Message_ENG.xml" << QByteArray("<m><sysMsg><Text1>x</sysMsg></m>") << "not well-formed";
    }
    void badFilesGiveAClearError()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, mentions);
        if (content.isEmpty())
            QFile::remove(app_ + "/" + file);
        else
            write(app_ + "/" + file, content);
        QCOMPARE(awaitOutcome([] { AppConfig::load(); }), AppConfigEvent::IO_ERROR);
        QVERIFY2(AppConfig::lastError().contains(mentions), qPrintable(AppConfig::lastError()));
        QVERIFY(!AppConfig::isLoaded());
        QCOMPARE(AppConfig::sys("Text1"), QString());  // lists keep their previous (empty) content
        QFile log(LogManager::logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(mentions.toUtf8()));
    }

    void shippedFilesHaveTheSameKeys()
    {
        // The shipped layout: Application.xml with config/ beside it.
        QDir src(QStringLiteral(LINTRA_SOURCE_DIR));
        write(app_ + "/Application.xml", [&] { QFile f(src.filePath("config/Application.xml")); f.open(QIODevice::ReadOnly); return f.readAll(); }());
        for (const char* n : {"Message_ENG.xml", "Message_CHI.xml"}) {
            QFile f(src.filePath(QStringLiteral("config/") + n));
            QVERIFY(f.open(QIODevice::ReadOnly));
            write(app_ + "/config/" + n, f.readAll());
        }
        Paths::setApplicationFolder(app_);
        QVERIFY2(AppConfig::loadNow(), qPrintable(AppConfig::lastError()));
        QVERIFY(AppConfig::requestURL().startsWith(QLatin1String("http://127.0.0.1:")));
        QHash<QString, QStringList> english;
        for (const char* list : {"sysMsg", "uiMsg", "VisualCheck", "Acknowledgement", "DailyLog", "Meals"})
            english[QString::fromLatin1(list)] = AppConfig::list(QString::fromLatin1(list)).names();
        AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE);
        QTRY_COMPARE(AppConfig::selectedLanguage(), QStringLiteral("chinese"));
        for (auto it = english.begin(); it != english.end(); ++it) {
            QStringList en = it.value(), zh = AppConfig::list(it.key()).names();
            QCOMPARE(zh, en);
            for (const QString& k : zh)
                QVERIFY2(!AppConfig::list(it.key()).text(k).trimmed().isEmpty(), qPrintable(it.key() + "." + k));
        }
    }
};

LINTRA_TEST_MAIN(TestAppConfig)
#include "TestAppConfig.moc"
