#include "core/config/AppConfig.h"

#include "core/config/AppConfigEvent.h"
#include "core/config/AppType.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

const QString AppConfig::ENGLISH_LANGUAGE = QStringLiteral("english");
const QString AppConfig::CHINESE_LANGUAGE = QStringLiteral("chinese");

namespace {

struct Settings {
    QString requestURL, centrePath, domain, ogpPath, oneSignalAppId, gcmProjectNumber, language;
};

struct State {
    Settings settings;
    bool settingsRead = false;
    bool textsRead = false;
    QString selectedLanguage;
    QHash<QString, MessageList> lists;
    QString appType = AppType::TEACHER;
    QString applicationId;
    QString settingsFile;  // read only before a load starts, so the load's thread may read it
    // Lists the file lacks, made on their first lookup; node-based so references stay valid.
    std::map<QString, MessageList> absentLists;
    QStringList missingKeys;
    EventDispatcher* dispatcher = nullptr;
};

State& state()
{
    static State s;
    return s;
}

// Why a file could not be read; turns into the failed Read of any kind.
struct Failure {
    QString why;
};

// What a file held, or why it could not be read.
template <class T>
struct Read {
    Read(T v) : value(std::move(v)) {}
    Read(Failure f) : failure(std::move(f.why)) {}
    std::optional<T> value;
    QString failure;
};

Read<QByteArray> readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("cannot read %1: %2").arg(QDir::toNativeSeparators(path), f.errorString())};
    return f.readAll();
}

QString xmlError(const QString& path, const QXmlStreamReader& xml)
{
    return QStringLiteral("%1 is not well-formed XML (line %2: %3)")
        .arg(QDir::toNativeSeparators(path))
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// Reads Application.xml: each setting is the text of one element; absent reads as empty.
Read<Settings> parseSettings(const QString& path)
{
    const Read<QByteArray> bytes = readFile(path);
    if (!bytes.value)
        return Failure{bytes.failure};
    QXmlStreamReader xml(*bytes.value);
    QHash<QString, QString> values;  // "server/reqPath" -> text
    QStringList stack;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (stack.isEmpty()) {
                sawRoot = true;
                if (xml.name() != QLatin1String("talvenor")) {
                    return Failure{QStringLiteral("%1: root element is <%2>, expected <talvenor>")
                                       .arg(QDir::toNativeSeparators(path), xml.name().toString())};
                }
            }
            stack << xml.name().toString();
        } else if (xml.isEndElement()) {
            stack.removeLast();
        } else if (xml.isCharacters() && stack.size() >= 2) {
            const QString key = QStringList(stack.mid(1)).join(QLatin1Char('/'));
            values[key] += xml.text().toString();
        }
    }
    if (xml.hasError()) {
        return Failure{xmlError(path, xml)};
    }
    if (!sawRoot) {
        return Failure{QStringLiteral("%1 is empty").arg(QDir::toNativeSeparators(path))};
    }
    Settings out;
    auto v = [&](const char* k) { return values.value(QString::fromLatin1(k)).trimmed(); };
    out.language = v("language").toLower();
    out.requestURL = v("server/reqPath") + v("server/reqFile");
    out.centrePath = v("server/centrePath");
    out.domain = v("server/domain");
    out.ogpPath = v("server/ogpPath");
    out.oneSignalAppId = v("pushNotification/oneSignalAppId");
    out.gcmProjectNumber = v("pushNotification/gcmProjectNumber");
    return out;
}

// Reads a message file: every child of the root is one list of (name, text) pairs.
Read<QHash<QString, MessageList>> parseMessages(const QString& path)
{
    const Read<QByteArray> bytes = readFile(path);
    if (!bytes.value)
        return Failure{bytes.failure};
    QXmlStreamReader xml(*bytes.value);
    QHash<QString, MessageList> lists;
    int depth = 0;
    QString listName, itemName, itemText;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 1)
                sawRoot = true;
            else if (depth == 2) {
                listName = xml.name().toString();
                lists.insert(listName, MessageList(listName));
            } else if (depth == 3) {
                itemName = xml.name().toString();
                itemText.clear();
            }
        } else if (xml.isEndElement()) {
            if (depth == 3)
                lists[listName].append(itemName, itemText);
            --depth;
        } else if (xml.isCharacters() && depth >= 3) {
            itemText += xml.text().toString();
        }
    }
    if (xml.hasError()) {
        return Failure{xmlError(path, xml)};
    }
    if (!sawRoot) {
        return Failure{QStringLiteral("%1 is empty").arg(QDir::toNativeSeparators(path))};
    }
    return lists;
}

QString messageFileFor(const QString& language)
{
    const QString rel = language == AppConfig::ENGLISH_LANGUAGE ? QStringLiteral("config/Message_ENG.xml")
                                                                : QStringLiteral("config/Message_CHI.xml");
    return QDir(Paths::applicationFolder()).filePath(rel);
}

void report(const QString& type, const QString& error = QString())
{
    AppConfigEvent e(type, error);
    AppConfig::eventDispatcher().dispatch(e);
}

// Dispatches from the event loop, so load() and changeLanguage() return before listeners run.
void reportLater(const QString& type, const QString& error = QString())
{
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [type, error] { report(type, error); });
    else
        report(type, error);
}

// Qt's own texts (the file dialog, its buttons) in the chosen language; English needs none.
void useQtTexts(const QString& language)
{
    static std::vector<std::unique_ptr<QTranslator>> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    for (const auto& t : installed)
        QCoreApplication::removeTranslator(t.get());
    installed.clear();
    if (language != AppConfig::CHINESE_LANGUAGE)
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_zh_CN", "qtmultimedia_zh_CN"}) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(QLatin1String(catalogue), folder) && QCoreApplication::installTranslator(t.get()))
            installed.push_back(std::move(t));
        else
            LogManager::log(QStringLiteral("AppConfig: no Qt texts ") + QLatin1String(catalogue) + QStringLiteral(" in ") +
                            folder);
    }
}

QString storedLanguage()
{
    const QVariant v = KeyValueStore(MyConstants::LANGUAGE_SO).value(QStringLiteral("languageSelected"));
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

namespace {

// What a load read: the settings, and the texts of the language chosen, or why either failed.
struct Loaded {
    std::optional<Settings> settings;
    QString language;
    std::optional<QHash<QString, MessageList>> lists;
    QString failure;
};

// Reads the files, and on a first start stores the configured language as the choice. Touches
// no shared state, so it runs on any thread.
Loaded readConfiguration()
{
    Loaded out;
    const Read<Settings> read = parseSettings(AppConfig::settingsFile());
    if (!read.value) {
        out.failure = read.failure;
        return out;
    }
    out.settings = read.value;

    // The user's stored choice wins; without one the configured default is used and stored.
    QString lang = storedLanguage();
    const bool hadChoice = !lang.isEmpty();
    if (!hadChoice)
        lang = read.value->language;
    Read<QHash<QString, MessageList>> lists = parseMessages(messageFileFor(lang));
    if (!lists.value) {
        out.failure = lists.failure;
        return out;
    }
    if (!hadChoice) {
        KeyValueStore store(MyConstants::LANGUAGE_SO);
        store.setValue(QStringLiteral("languageSelected"), lang);
    }
    out.language = lang;
    out.lists = std::move(lists.value);
    return out;
}

// Takes what was read into the configuration; on the application's thread.
LoadResult apply(const Loaded& loaded)
{
    State& s = state();
    if (loaded.settings) {
        s.settings = *loaded.settings;
        s.settingsRead = true;
    }
    if (!loaded.lists) {
        LogManager::log(QStringLiteral("AppConfig: ") + loaded.failure);
        return LoadResult::failed(loaded.failure);
    }
    s.selectedLanguage = loaded.language;
    s.lists = *loaded.lists;
    s.textsRead = true;
    useQtTexts(s.selectedLanguage);
    return LoadResult::done();
}

void reportLoad(const LoadResult& result)
{
    if (result)
        report(AppConfigEvent::COMPLETE);
    else
        report(AppConfigEvent::IO_ERROR, result.reason);
}

}  // namespace

LoadResult AppConfig::loadNow() { return apply(readConfiguration()); }

void AppConfig::load()
{
    if (!QCoreApplication::instance()) {
        reportLoad(loadNow());
        return;
    }
    // The files are read and a first start's choice stored off this thread: the durable write
    // would hold up the screen. The configuration changes and the event comes on this thread.
    // Quitting meanwhile waits for the pool; the outcome then has no application to go to.
    QThreadPool::globalInstance()->start([] {
        Loaded loaded = readConfiguration();
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [loaded = std::move(loaded)] { reportLoad(apply(loaded)); }, Qt::QueuedConnection);
    });
}

void AppConfig::changeLanguage(const QString& language)
{
    State& s = state();
    if (language == s.selectedLanguage)
        return;
    const Read<QHash<QString, MessageList>> lists = parseMessages(messageFileFor(language));
    if (!lists.value) {
        // The previous texts and the stored choice stay: the next start reads a file that works.
        LogManager::log(QStringLiteral("AppConfig: ") + lists.failure);
        reportLater(AppConfigEvent::IO_ERROR, lists.failure);
        return;
    }
    KeyValueStore store(MyConstants::LANGUAGE_SO);
    store.setValue(QStringLiteral("languageSelected"), language);
    store.flush();
    s.selectedLanguage = language;
    s.lists = *lists.value;
    useQtTexts(language);
    reportLater(AppConfigEvent::COMPLETE);
}

EventDispatcher& AppConfig::eventDispatcher()
{
    State& s = state();
    if (!s.dispatcher)
        s.dispatcher = new EventDispatcher();  // lives for the process
    return *s.dispatcher;
}

const QString& AppConfig::requestURL() { return state().settings.requestURL; }
const QString& AppConfig::centrePath() { return state().settings.centrePath; }
const QString& AppConfig::domain() { return state().settings.domain; }
const QString& AppConfig::ogpPath() { return state().settings.ogpPath; }
const QString& AppConfig::oneSignalAppId() { return state().settings.oneSignalAppId; }
const QString& AppConfig::gcmProjectNumber() { return state().settings.gcmProjectNumber; }
const QString& AppConfig::language() { return state().settings.language; }
const QString& AppConfig::selectedLanguage() { return state().selectedLanguage; }

const QString& AppConfig::phonicsPdfResourceUrl()
{
    static const QString url = QStringLiteral("https://reports.lintra.example/phonics/");
    return url;
}

const QString& AppConfig::mvtrPdfResourceUrl()
{
    static const QString url = QStringLiteral("https://reports.lintra.example/mvtr/");
    return url;
}

const MessageList& AppConfig::list(const QString& element)
{
    State& s = state();
    auto it = s.lists.constFind(element);
    if (it != s.lists.constEnd())
        return it.value();
    return s.absentLists.try_emplace(element, element).first->second;
}

const MessageList& AppConfig::sysMsg() { return list(QStringLiteral("sysMsg")); }
const MessageList& AppConfig::uiMsg() { return list(QStringLiteral("uiMsg")); }
const MessageList& AppConfig::visualCheck() { return list(QStringLiteral("VisualCheck")); }
const MessageList& AppConfig::acknowledgement() { return list(QStringLiteral("Acknowledgement")); }
const MessageList& AppConfig::meals() { return list(QStringLiteral("Meals")); }
const MessageList& AppConfig::consumption() { return list(QStringLiteral("Consumption")); }
const MessageList& AppConfig::routineCareMode() { return list(QStringLiteral("RoutineCareMode")); }
const MessageList& AppConfig::menu() { return list(QStringLiteral("Menu")); }
const MessageList& AppConfig::milk() { return list(QStringLiteral("Milk")); }
const MessageList& AppConfig::diaperChange() { return list(QStringLiteral("DiaperChange")); }
const MessageList& AppConfig::texture() { return list(QStringLiteral("Texture")); }
const MessageList& AppConfig::phonicsChecklist() { return list(QStringLiteral("phonicsChecklist")); }
const MessageList& AppConfig::sections() { return list(QStringLiteral("sections")); }
const MessageList& AppConfig::dailyLog() { return list(QStringLiteral("DailyLog")); }

const QString& AppConfig::appType() { return state().appType; }
void AppConfig::setAppType(const QString& type) { state().appType = type; }

QString AppConfig::applicationId()
{
    const State& s = state();
    if (!s.applicationId.isEmpty())
        return s.applicationId;
    return QCoreApplication::instance()
               ? QCoreApplication::organizationDomain() + QLatin1Char('.') + QCoreApplication::applicationName()
               : QString();
}

void AppConfig::setApplicationId(const QString& id) { state().applicationId = id; }

bool AppConfig::isPellan() { return applicationId().contains(QLatin1String("Pellan")); }

void AppConfig::setSettingsFile(const QString& path) { state().settingsFile = path; }

QString AppConfig::settingsFile()
{
    const QString& set = state().settingsFile;
    return set.isEmpty() ? QDir(Paths::applicationFolder()).filePath(QStringLiteral("Application.xml")) : set;
}

bool AppConfig::isLoaded() { return state().settingsRead && state().textsRead; }

QStringList AppConfig::missingKeys() { return state().missingKeys; }

void AppConfig::clearMissingKeys() { state().missingKeys.clear(); }

void AppConfig::noteMissingKey(const QString& list, const QString& key)
{
    State& s = state();
    if (!s.textsRead)
        return;  // nothing read yet: no file to lack the key
    const QString name = key.startsWith(QLatin1Char('#')) ? list + key : list + QLatin1Char('.') + key;
    if (s.missingKeys.contains(name))
        return;
    s.missingKeys.append(name);
    LogManager::log(QStringLiteral("AppConfig: no text %1 in the %2 message file").arg(name, s.selectedLanguage));
}

QString AppConfig::replaceMarker(const QString& text, const QString& marker, const QString& value)
{
    QString out = text;
    const int i = out.indexOf(marker);
    if (i >= 0)
        out.replace(i, marker.size(), value);
    return out;
}

void AppConfig::reset()
{
    State& s = state();
    EventDispatcher* d = s.dispatcher;
    s = State();
    s.dispatcher = d;
}
