/*
 * Exercises the application's configuration end to end: settings, message lists, language choice,
 * event reporting and the record of missed keys. Before each test a private application folder is
 * filled with small XML files and the stored language is removed, so every test begins as a first
 * start. AppConfig is reached through static calls, so settings made in one test can outlive it,
 * and some tests put them back by hand. Asynchronous calls go through awaitOutcome(), which turns
 * the posted event into a type and reason to compare. The last two tests leave the small files and
 * check the message files and sources in the source tree.
 */
#include "core/config/AppConfig.h"
#include "core/config/AppConfigEvent.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "support/SuiteMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>

namespace {

// There is no element for the ogp path or the gcm project number, which is what lets the first
// test check that an absent element reads as empty.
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

// The tests rely on what is absent here as much as on what is present: there is no Meals list, no
// Label9 and no VC9. DailyLog has just two entries, so position 7 lies past its end.
const char* kEnglish = R"(<?xml version="1.0"?>
<messages>
  <sysMsg><Text1>offline</Text1><Text77>At most [count] files</Text77></sysMsg>
  <uiMsg><Label41>Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec</Label41><Label210>* of ^ done</Label210></uiMsg>
  <VisualCheck><VC1>Rash</VC1><VC2>Cough</VC2><VC3>Fever</VC3></VisualCheck>
  <DailyLog><a>Meal</a><b>Nap</b></DailyLog>
  <Acknowledgement><Ack15>Reply by *</Ack15></Acknowledgement>
</messages>)";

// This one is kept smaller than the English file. Label210 in particular must stay out, because
// the missed-key test expects that text to be lost on the switch to Chinese.
const char* kChinese = R"(<?xml version="1.0"?>
<messages>
  <sysMsg><Text1>离线</Text1></sysMsg>
  <uiMsg><Label41>一月,二月,三月,四月,五月,六月,七月,八月,九月,十月,十一月,十二月</Label41></uiMsg>
</messages>)";

void write(const QString& path, const QByteArray& bytes)
{
    // The folder is made first because opening a file for writing does not create missing parents,
    // and both config/ and other/ start out absent.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // QVERIFY returns from this helper only. A failed open marks the running test as failed, but
    // the caller still goes on to its next statement.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString storedChoice()
{
    // The value is read through a new store object instead of through AppConfig, so a test sees
    // what was really stored and not what the configuration holds in memory.
    const QVariant v = KeyValueStore(MyConstants::LANGUAGE_SO).value(QStringLiteral("languageSelected"));
    return v.isNull() ? QStringLiteral("<none>") : v.toString();
}

// The outcome of load()/changeLanguage(): its event type and reason.
struct Reported {
    // Holds an AppConfigEvent type, or a sentence or bracketed marker from awaitOutcome() when
    // there was not exactly one event. A marker equals no event type, so a comparison with
    // COMPLETE fails and prints what went wrong.
    QString type;
    QString reason;
};

// Runs `start` and waits until the event queue it may have used is drained: the outcome is
// posted to the application object, so a marker posted after it runs after it. With
// `fromThread` the outcome is posted from another thread: it is waited for first (a bounded
// wait), then the queue is drained behind it.
Reported awaitOutcome(std::function<void()> start, bool fromThread = false)
{
    QObject owner;
    Reported got;
    int events = 0;
    // Both event types share one counter, so a COMPLETE followed by an IO_ERROR counts as two
    // events and is not mistaken for a single outcome.
    auto take = [&](const AppConfigEvent& e) {
        ++events;
        got = {e.type(), e.data.toString()};
    };
    AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &owner, take);
    AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::IO_ERROR, &owner, take);
    start();
    // No event loop has run since start() was called, so an event counted here was delivered
    // inside the call. Callers are promised that this never happens.
    if (events)
        return {QStringLiteral("reported inside the call"), {}};
    // With another thread at work, draining at once could finish before the outcome has even been
    // posted. Waiting for the first event puts the marker below behind it.
    if (fromThread && !QTest::qWaitFor([&] { return events > 0; }))
        return {QStringLiteral("<no event>"), {}};
    bool drained = false;
    // Qt delivers events posted to one receiver in the order they were posted, at equal priority.
    // Once this marker has run, an outcome posted earlier to the application object has run too,
    // and so has a second one posted before the marker.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { drained = true; }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return drained; }))
        return {QStringLiteral("<queue not drained>"), {}};
    if (events > 1)
        return {QStringLiteral("<%1 events>").arg(events), {}};
    // Hearing nothing is a proper result and not a timeout: the test that chooses the same
    // language twice expects this marker.
    return events ? got : Reported{QStringLiteral("<no event>"), {}};
}

// The lists of a message file and the names in each, in file order.
QList<QPair<QString, QStringList>> keysOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<QString, QStringList>> lists;
    QXmlStreamReader xml(&f);
    // Counts the open elements: the root is 1, a list is 2, a text is 3. In the English sample,
    // messages makes it 1, sysMsg makes it 2 and starts a new entry, and Text1 makes it 3 and is
    // added to that entry. Deeper elements would be counted but not recorded.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 2)
                lists.append({xml.name().toString(), {}});
            else if (depth == 3)
                lists.last().second.append(xml.name().toString());
        } else if (xml.isEndElement()) {
            // The reader also reports an end for a self-closed element, so the depth stays
            // balanced for empty texts.
            --depth;
        }
    }
    // A parse error discards the lists gathered so far, so a half-read file cannot pass for a
    // short one. Callers see the same empty result as for a file that cannot be opened, and have
    // to check for it.
    return xml.hasError() ? QList<QPair<QString, QStringList>>() : lists;
}

}  // namespace

class TestAppConfig : public QObject {
    Q_OBJECT
    QString app_;

private Q_SLOTS:
    void init()
    {
        // The process id keeps the folders of two runs at the same time apart. An id can come
        // round again, so leftovers under that name are removed before the files are written.
        app_ = QDir::temp().filePath(QStringLiteral("lintra-appconfig-") + QString::number(QCoreApplication::applicationPid()));
        QDir(app_).removeRecursively();
        write(app_ + "/Application.xml", kSettings);
        write(app_ + "/config/Message_ENG.xml", kEnglish);
        write(app_ + "/config/Message_CHI.xml", kChinese);
        Paths::setApplicationFolder(app_);
        // The stored choice lives outside the folder and would survive its removal. Without this
        // line a test that ended in Chinese would make the next one start in Chinese.
        KeyValueStore(MyConstants::LANGUAGE_SO).remove(QStringLiteral("languageSelected"));
    }
    void cleanup() { QDir(app_).removeRecursively(); }

    void readsSettingsAndDefaultLanguage()
    {
        // load() reads on another thread, hence the true: awaitOutcome() has to wait for the event
        // before it drains the queue.
        QCOMPARE(awaitOutcome([] { AppConfig::load(); }, true).type, AppConfigEvent::COMPLETE);
        // The request address is reqPath and reqFile joined as they stand, so the slash at the end
        // of reqPath matters.
        QCOMPARE(AppConfig::requestURL(), QStringLiteral("https://svc.example/vadu/teacherApp/teacherAppRequest.php"));
        QCOMPARE(AppConfig::centrePath(), QStringLiteral("https://media.example/public/assets/media/centre/"));
        QCOMPARE(AppConfig::domain(), QStringLiteral("svc.example"));
        QCOMPARE(AppConfig::ogpPath(), QString());  // absent element reads as empty
        QCOMPARE(AppConfig::gcmProjectNumber(), QString());
        QCOMPARE(AppConfig::oneSignalAppId(), QStringLiteral("11111111-2222-3333-4444-555555555555"));
        QCOMPARE(AppConfig::language(), QStringLiteral("english"));
        QCOMPARE(AppConfig::selectedLanguage(), QStringLiteral("english"));
        QCOMPARE(storedChoice(), QStringLiteral("english"));  // the default becomes the stored choice
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), QStringLiteral("offline"));
    }

    // A settings file given for one run is read instead of the one beside the program, which
    // stays as it was.
    void settingsFileForOneRun()
    {
        QByteArray other = kSettings;
        // Only reqPath begins with this text. The centre path has another host and the domain
        // element has no scheme, so both stay as they were.
        other.replace("https://svc.example/", "http://127.0.0.1:9001/");
        write(app_ + "/other/Run.xml", other);
        AppConfig::setSettingsFile(app_ + "/other/Run.xml");
        const LoadResult read = AppConfig::loadNow();
        // The override is taken back before the result is checked. QVERIFY2 returns on failure,
        // and an override still in place would redirect the tests that follow.
        AppConfig::setSettingsFile(QString());
        QVERIFY2(read, qPrintable(read.reason));
        QCOMPARE(AppConfig::requestURL(), QStringLiteral("http://127.0.0.1:9001/vadu/teacherApp/teacherAppRequest.php"));
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(AppConfig::requestURL(), QStringLiteral("https://svc.example/vadu/teacherApp/teacherAppRequest.php"));
    }

    // The files are read (and a first start's choice stored) off the application's thread; the
    // configuration changes on it, before its listeners hear of it, never inside the call.
    void loadAppliesOnTheApplicationThreadBeforeReporting()
    {
        // Clears what earlier tests loaded. Otherwise isLoaded() could already be true, and the
        // check straight after load() would prove nothing.
        AppConfig::reset();
        QObject owner;
        bool heardLoaded = false;
        QThread* heardOn = nullptr;
        QString choiceWhenHeard;
        AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &owner, [&](const AppConfigEvent&) {
            heardLoaded = AppConfig::isLoaded() && AppConfig::sys(msgkey::sys::Text1) == QStringLiteral("offline");
            // Doubles as the sign that the event has arrived. The wait tests it between events on
            // the same thread, so the listener has run to its end, and choiceWhenHeard is set, by
            // the time the wait returns.
            heardOn = QThread::currentThread();
            choiceWhenHeard = storedChoice();
        });
        AppConfig::load();
        // Events have not been processed since load() was called, so a change that is applied
        // through the application's queue cannot show yet.
        QVERIFY(!AppConfig::isLoaded());
        QVERIFY(QTest::qWaitFor([&] { return heardOn != nullptr; }));
        QCOMPARE(heardOn, QCoreApplication::instance()->thread());
        QVERIFY(heardLoaded);
        QCOMPARE(choiceWhenHeard, QStringLiteral("english"));
    }

    void storedChoiceSelectsFile_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text1");
        QTest::newRow("chinese") << "chinese" << QStringLiteral("离线");
        // Only the stored word "english" picks the English file. An unknown word falls to the
        // Chinese one, not to the default language of the settings.
        QTest::newRow("any other value") << "klingon" << QStringLiteral("离线");
        QTest::newRow("english") << "english" << QStringLiteral("offline");
    }
    void storedChoiceSelectsFile()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text1);
        KeyValueStore(MyConstants::LANGUAGE_SO).setValue(QStringLiteral("languageSelected"), stored);
        const LoadResult read = AppConfig::loadNow();
        QVERIFY2(read, qPrintable(read.reason));
        // The stored word comes back unchanged even when it names no known language: for "klingon"
        // the selected language is "klingon" while the texts are Chinese.
        QCOMPARE(AppConfig::selectedLanguage(), stored);
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), text1);
    }

    void keyLookupAndLists()
    {
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(AppConfig::sysMsg().text("Text999"), QString());  // missing key: empty, no failure
        // Asking an absent list for its size is not recorded as a miss. Only the text lookup on
        // the next line adds an entry.
        QCOMPARE(AppConfig::list(QStringLiteral("NoSuchList")).size(), 0);
        QCOMPARE(AppConfig::list(QStringLiteral("NoSuchList")).text(QStringLiteral("A")), QString());
        const MessageList& vc = AppConfig::visualCheck();
        QCOMPARE(vc.size(), 3);
        QCOMPARE(vc.nameAt(1), QStringLiteral("VC2"));  // by position: code and title
        QCOMPARE(vc.at(1), QStringLiteral("Cough"));
        QCOMPARE(vc.text(QStringLiteral("VC3")), QStringLiteral("Fever"));  // by name
        QCOMPARE(AppConfig::dailyLog().at(1), QStringLiteral("Nap"));
        // The list has positions 0 and 1, so 7 is out of range and gives an empty text. A miss by
        // position is recorded with a hash sign and a miss by name with a dot, as the comparison
        // below shows.
        QCOMPARE(AppConfig::dailyLog().at(7), QString());
        const QStringList months = AppConfig::ui(msgkey::ui::Label41).split(QLatin1Char(','));
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.first(), QStringLiteral("Jan"));
        QCOMPARE(months.last(), QStringLiteral("Dec"));
        // The misses above were on purpose.
        QCOMPARE(AppConfig::missingKeys(), QStringList({"sysMsg.Text999", "NoSuchList.A", "DailyLog#7"}));
        // The record is shared by all tests in this process, and the next test begins by requiring
        // it to be empty.
        AppConfig::clearMissingKeys();
    }

    void recordsKeysTheSelectedFileLacks()
    {
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), QString());  // nothing read yet: no file to lack it
        QVERIFY(AppConfig::missingKeys().isEmpty());
        QVERIFY(AppConfig::loadNow());
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), QStringLiteral("offline"));
        QVERIFY(AppConfig::visualCheck().contains(QStringLiteral("VC9")) == false);  // asking is not reading
        QCOMPARE(AppConfig::visualCheck().indexOf(QStringLiteral("VC9")), -1);
        QCOMPARE(AppConfig::ui(msgkey::ui::Label210), QStringLiteral("* of ^ done"));
        QVERIFY(AppConfig::missingKeys().isEmpty());

        QCOMPARE(AppConfig::uiMsg().text("Label9"), QString());
        QCOMPARE(AppConfig::uiMsg().text("Label9"), QString());   // noted once
        // Here the whole list is absent, not just the key. The miss is recorded in the same form,
        // under the name the list has in the file.
        QCOMPARE(AppConfig::text(msgkey::meals::M1), QString());  // a list the file lacks
        QCOMPARE(AppConfig::missingKeys(), QStringList({"uiMsg.Label9", "Meals.M1"}));
        QFile log(LogManager::logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Counts over the whole log, so the number holds only while no other test writing to this
        // log looks up Label9 in English.
        QCOMPARE(log.readAll().count("no text uiMsg.Label9 in the english message file"), 1);  // logged once

        // Chinese lacks a text that English has: the same lookup is now a miss, and what was
        // noted before stays noted.
        QCOMPARE(awaitOutcome([] { AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE); }).type, AppConfigEvent::COMPLETE);
        // The key constant still compiles and worked a moment ago in English; whether a lookup is
        // a miss depends on the file selected now.
        QCOMPARE(AppConfig::ui(msgkey::ui::Label210), QString());
        QCOMPARE(AppConfig::missingKeys(), QStringList({"uiMsg.Label9", "Meals.M1", "uiMsg.Label210"}));
        AppConfig::clearMissingKeys();
        QVERIFY(AppConfig::missingKeys().isEmpty());
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), QStringLiteral("离线"));
        QVERIFY(AppConfig::missingKeys().isEmpty());

        // A hand-made list is no file's: its misses are not noted.
        MessageList own;
        // The list has one entry, so the name "z" and position 3 both miss.
        own.append(QStringLiteral("a"), QStringLiteral("b"));
        QCOMPARE(own.text(QStringLiteral("z")), QString());
        QCOMPARE(own.at(3), QString());
        QVERIFY(AppConfig::missingKeys().isEmpty());
    }

    void markers()
    {
        QVERIFY(AppConfig::loadNow());
        // Ties the limit constant to the text: raising MAX_ATTACHMENT_LIMIT changes the sentence,
        // and the expected 9 below has to follow.
        QCOMPARE(AppConfig::replaceMarker(AppConfig::sys(msgkey::sys::Text77), "[count]",
                                          QString::number(MyConstants::MAX_ATTACHMENT_LIMIT)),
                 QStringLiteral("At most 9 files"));
        // Two markers take two passes: "* of ^ done" becomes "3 of ^ done" and then "3 of 5 done".
        // The result of the first pass has to be the input of the second.
        QString t = AppConfig::replaceMarker(AppConfig::ui(msgkey::ui::Label210), "*", "3");
        t = AppConfig::replaceMarker(t, "^", "5");
        QCOMPARE(t, QStringLiteral("3 of 5 done"));
        // Only the first occurrence is replaced.
        QCOMPARE(AppConfig::replaceMarker("* and *", "*", "x"), QStringLiteral("x and *"));
        QCOMPARE(AppConfig::replaceMarker(AppConfig::text(msgkey::acknowledgement::Ack15), "*", "1 May"),
                 QStringLiteral("Reply by 1 May"));
    }

    void changeLanguage()
    {
        QVERIFY(AppConfig::loadNow());
        // No second argument is needed here, unlike for load(): the outcome is posted during the
        // call itself, so draining the queue is enough to hear it.
        QCOMPARE(awaitOutcome([] { AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE); }).type, AppConfigEvent::COMPLETE);
        QCOMPARE(AppConfig::selectedLanguage(), QStringLiteral("chinese"));
        QCOMPARE(storedChoice(), QStringLiteral("chinese"));
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), QStringLiteral("离线"));
        // A switch replaces the texts and leaves the settings read at the start alone.
        QCOMPARE(AppConfig::requestURL(), QStringLiteral("https://svc.example/vadu/teacherApp/teacherAppRequest.php"));
        // Qt's own texts (the file dialog and its buttons) follow the choice.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("打开"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
        // Same language again: nothing happens, no event.
        QCOMPARE(awaitOutcome([] { AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE); }).type, QStringLiteral("<no event>"));
        QCOMPARE(awaitOutcome([] { AppConfig::changeLanguage(AppConfig::ENGLISH_LANGUAGE); }).type, AppConfigEvent::COMPLETE);
        // Going back must also withdraw the Chinese texts given to Qt, so that its own English
        // source text shows again.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Open"));
    }

    void failedSwitchKeepsPreviousLanguage()
    {
        QVERIFY(AppConfig::loadNow());
        // Removed only after the English load, so the failure comes from the switch itself and
        // there is a working language to fall back on.
        QFile::remove(app_ + "/config/Message_CHI.xml");
        const Reported failed = awaitOutcome([] { AppConfig::changeLanguage(AppConfig::CHINESE_LANGUAGE); });
        QCOMPARE(failed.type, AppConfigEvent::IO_ERROR);
        QVERIFY2(failed.reason.contains(QStringLiteral("Message_CHI.xml")), qPrintable(failed.reason));
        QCOMPARE(AppConfig::selectedLanguage(), QStringLiteral("english"));
        // The stored choice must not move before the new file has been read; otherwise the next
        // start would ask for the language that just failed.
        QCOMPARE(storedChoice(), QStringLiteral("english"));
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), QStringLiteral("offline"));
    }

    void badFilesGiveAClearError_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");  // empty: file removed
        QTest::addColumn<QString>("mentions");
        QTest::newRow("settings missing") << "Application.xml" << QByteArray() << "Application.xml";
        QTest::newRow("settings malformed") << "Application.xml" << QByteArray("<talvenor><server>") << "not well-formed";
        // This content is well-formed XML, so it gets past the parser and fails on the root's
        // name. The reason has to name the root that was expected.
        QTest::newRow("settings wrong root") << "Application.xml" << QByteArray("<config/>") << "talvenor";
        QTest::newRow("messages missing") << "config/Message_ENG.xml" << QByteArray() << "Message_ENG.xml";
        QTest::newRow("messages malformed") << "config/Message_ENG.xml" << QByteArray("<m><sysMsg><Text1>x</sysMsg></m>")
                                            << "not well-formed";
    }
    void badFilesGiveAClearError()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, mentions);
        // An empty array stands for a file that is absent, so these rows cannot express a file
        // that exists with no bytes in it.
        if (content.isEmpty())
            QFile::remove(app_ + "/" + file);
        else
            write(app_ + "/" + file, content);
        const Reported failed = awaitOutcome([] { AppConfig::load(); }, true);
        QCOMPARE(failed.type, AppConfigEvent::IO_ERROR);
        QVERIFY2(failed.reason.contains(mentions), qPrintable(failed.reason));
        QVERIFY(!AppConfig::isLoaded());
        QCOMPARE(AppConfig::sys(msgkey::sys::Text1), QString());  // lists keep their previous (empty) content
        const LoadResult again = AppConfig::loadNow();            // the same reason from the synchronous read
        QVERIFY(!again);
        QCOMPARE(again.reason, failed.reason);
        QFile log(LogManager::logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains(mentions.toUtf8()));
    }

    void shippedFilesHaveTheSameKeys()
    {
        // Every list of both shipped files, with the same names in the same order.
        const QString config = QStringLiteral(LINTRA_SOURCE_DIR "/config/");
        const auto english = keysOf(config + QStringLiteral("Message_ENG.xml"));
        const auto chinese = keysOf(config + QStringLiteral("Message_CHI.xml"));
        // keysOf() returns an empty list on failure, and two empty lists would compare as equal
        // below. This bound stops two unreadable files from passing.
        QVERIFY(english.size() > 5);
        QStringList englishLists, chineseLists;
        for (const auto& l : english)
            englishLists << l.first;
        for (const auto& l : chinese)
            chineseLists << l.first;
        // Comparing the list names first also proves that both files have equally many lists,
        // which keeps chinese.at(i) in range in the loop below.
        QCOMPARE(chineseLists, englishLists);
        for (qsizetype i = 0; i < english.size(); ++i)
            QCOMPARE(chinese.at(i).second, english.at(i).second);

        // The shipped layout reads, and every text is there in both languages.
        QDir src(QStringLiteral(LINTRA_SOURCE_DIR));
        // The shipped files are copied over the small ones in the temporary folder, so loading and
        // cleanup never touch the source tree.
        write(app_ + "/Application.xml", [&] {
            QFile f(src.filePath("config/Application.xml"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        for (const char* n : {"Message_ENG.xml", "Message_CHI.xml"}) {
            QFile f(src.filePath(QStringLiteral("config/") + n));
            QVERIFY(f.open(QIODevice::ReadOnly));
            write(app_ + "/config/" + n, f.readAll());
        }
        Paths::setApplicationFolder(app_);
        const LoadResult read = AppConfig::loadNow();
        QVERIFY2(read, qPrintable(read.reason));
        // The shipped settings point at the local machine. The check stops before the port, so the
        // port can change freely.
        QVERIFY(AppConfig::requestURL().startsWith(QLatin1String("http://127.0.0.1:")));
        for (const QString& language : {AppConfig::ENGLISH_LANGUAGE, AppConfig::CHINESE_LANGUAGE}) {
            AppConfig::changeLanguage(language);
            // Read straight after the call with no event loop between, so the new texts are
            // already in place when changeLanguage() returns; only the report of it comes later.
            QCOMPARE(AppConfig::selectedLanguage(), language);
            // The English names serve for both languages because the two files were just shown to
            // have the same ones. Trimming makes a text of blanks count as missing.
            for (const auto& [list, names] : english)
                for (const QString& k : names)
                    QVERIFY2(!AppConfig::list(list).text(k).trimmed().isEmpty(), qPrintable(language + ": " + list + "." + k));
        }
    }

    // Every text the code asks for by a key written in it is in both shipped files: the key
    // constants (msgkey::sys::Text19), the keys named as "TextN" (sysMsg) or "LabelN" (uiMsg)
    // anywhere in src/, and those given as text to sys(), ui(), sysText() or a named list's
    // text(). A key no file holds shows nothing.
    void everyKeyTheCodeReadsIsShipped()
    {
        const QString config = QStringLiteral(LINTRA_SOURCE_DIR "/config/");
        QHash<QString, QSet<QString>> english, chinese;
        // List names are lower-cased because code names a list by its accessor, such as
        // visualCheck, while the file writes VisualCheck. Key names keep their case, so a key
        // written in the wrong case is reported.
        for (const auto& [list, names] : keysOf(config + QStringLiteral("Message_ENG.xml")))
            english[list.toLower()] = QSet<QString>(names.cbegin(), names.cend());
        for (const auto& [list, names] : keysOf(config + QStringLiteral("Message_CHI.xml")))
            chinese[list.toLower()] = QSet<QString>(names.cbegin(), names.cend());
        QVERIFY(english.contains("sysmsg") && chinese.contains("sysmsg"));

        // The quotes are part of the match, so only a complete literal counts. Group 1 is the
        // whole key and group 2 its word: "Text19" gives Text19 and Text.
        const QRegularExpression numbered(QStringLiteral(R"re("((Text|Label)\d+[a-z]?)")re"));
        // A whole key as the call's one argument (a key built from a literal and more is not
        // one of these).
        const QRegularExpression byCall(QStringLiteral(
            R"re(\b(sys|ui|sysText)\((?:QStringLiteral\("([A-Za-z][A-Za-z0-9]*)"\)|"([A-Za-z][A-Za-z0-9]*)")\))re"));
        // A key constant of core/config/MessageKeys.h (its namespace is the list's accessor):
        // the English file holds it, or the build would have failed; this also asks the Chinese.
        const QRegularExpression byConstant(QStringLiteral(R"re(\bmsgkey::(\w+)::([A-Za-z_]\w*)\b)re"));
        // Two forms in one pattern: an accessor fills groups 1 and 2, and a list asked for by name
        // fills groups 3 and 4. The loop below uses group 1 to tell them apart.
        const QRegularExpression byList(QStringLiteral(
            R"re(AppConfig::(\w+)\(\)\.text\(QStringLiteral\("([A-Za-z][A-Za-z0-9]*)"\)\)|AppConfig::list\(QStringLiteral\("(\w+)"\)\)\.text\(QStringLiteral\("([A-Za-z][A-Za-z0-9]*)"\)\))re"));
        QMap<QString, QString> read;  // "list.key" -> where it is read first
        QDirIterator it(QStringLiteral(LINTRA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            // Cuts the source folder and the slash after it from the path, which leaves a place
            // such as src/core/x.cpp for the report.
            const QString where = path.mid(int(qstrlen(LINTRA_SOURCE_DIR)) + 1);
            const auto note = [&](const QString& list, const QString& key) {
                const QString name = list.toLower() + QLatin1Char('.') + key;
                // The same key may be found by several patterns and in many files. The first place
                // is kept, so each missing key is reported once per language.
                if (!read.contains(name))
                    read.insert(name, where);
            };
            for (const auto& m : numbered.globalMatch(text))
                note(m.captured(2) == QLatin1String("Text") ? QStringLiteral("sysMsg") : QStringLiteral("uiMsg"), m.captured(1));
            // sys and sysText both read sysMsg, so anything other than ui goes there. The key is
            // in group 2 when it was wrapped in QStringLiteral and in group 3 when it was a bare
            // literal.
            for (const auto& m : byCall.globalMatch(text))
                note(m.captured(1) == QLatin1String("ui") ? QStringLiteral("uiMsg") : QStringLiteral("sysMsg"),
                     m.hasCaptured(2) ? m.captured(2) : m.captured(3));
            for (const auto& m : byConstant.globalMatch(text)) {
                const QString ns = m.captured(1);
                // The lists namespace and the Key type match the pattern without being text keys.
                // For the rest the namespace is the list's name, so msgkey::meals::M1 becomes
                // meals.M1; only sys and ui differ from their element names and are mapped.
                if (ns != QLatin1String("lists") && m.captured(2) != QLatin1String("Key"))
                    note(ns == QLatin1String("sys")  ? QStringLiteral("sysMsg")
                         : ns == QLatin1String("ui") ? QStringLiteral("uiMsg")
                                                     : ns,
                         m.captured(2));
            }
            for (const auto& m : byList.globalMatch(text))
                if (m.hasCaptured(1))
                    note(m.captured(1), m.captured(2));
                else
                    note(m.captured(3), m.captured(4));
        }
        // The scan sees the code's forms (a key read only through a list's accessor among them).
        QVERIFY2(read.size() > 250, qPrintable(QString::number(read.size())));
        // These lookups use the lower-cased list name that note() stores; "sysMsg.Text19" would
        // not be found.
        QVERIFY(read.contains(QStringLiteral("sysmsg.Text19")));
        QVERIFY(read.contains(QStringLiteral("uimsg.Label41")));
        QVERIFY(read.contains(QStringLiteral("acknowledgement.Ack7")));

        // Misses are gathered and shown together, in key order because the map is sorted, so one
        // run lists everything that has to be added.
        QStringList missing;
        for (auto r = read.cbegin(); r != read.cend(); ++r) {
            const QString list = r.key().section(QLatin1Char('.'), 0, 0);
            const QString key = r.key().section(QLatin1Char('.'), 1);
            // value() gives an empty set for a list the file does not have, so an absent list
            // shows up as a missing key for each of its reads.
            if (!english.value(list).contains(key))
                missing << QStringLiteral("Message_ENG.xml lacks %1 (read in %2)").arg(r.key(), r.value());
            if (!chinese.value(list).contains(key))
                missing << QStringLiteral("Message_CHI.xml lacks %1 (read in %2)").arg(r.key(), r.value());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp needs its
// generated code compiled in the same unit.
LINTRA_TEST_MAIN(TestAppConfig)
#include "TestAppConfig.moc"
