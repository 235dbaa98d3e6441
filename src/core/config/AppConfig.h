#pragma once

#include "core/config/MessageKeys.h"
#include "core/config/MessageList.h"
#include "core/util/LoadResult.h"
#include "framework/EventDispatcher.h"

#include <QString>
#include <QStringList>

// The app's settings (Application.xml) and the texts of the selected language. Static:
// read once at start-up, the texts again on a language switch.
class AppConfig {
public:
    static const QString ENGLISH_LANGUAGE;
    static const QString CHINESE_LANGUAGE;

    // Starts reading Application.xml and then the message file on another thread. Returns at
    // once; the configuration changes and the outcome (AppConfigEvent COMPLETE or IO_ERROR)
    // arrives on eventDispatcher(), both on the application's thread.
    static void load();
    // Switches to another language. The new file is read first; only when it reads well do
    // the texts, selectedLanguage and the stored choice change. Same language: no event.
    static void changeLanguage(const QString& language);
    static EventDispatcher& eventDispatcher();

    static const QString& requestURL();
    static const QString& centrePath();
    static const QString& domain();
    static const QString& ogpPath();
    static const QString& oneSignalAppId();
    static const QString& gcmProjectNumber();
    static const QString& phonicsPdfResourceUrl();
    static const QString& mvtrPdfResourceUrl();
    static const QString& language();          // configured default, lower-cased
    static const QString& selectedLanguage();  // "english" or "chinese" (or what the store held)
    static bool isEnglish() { return selectedLanguage() == ENGLISH_LANGUAGE; }

    static const MessageList& sysMsg();
    static const MessageList& uiMsg();
    static const MessageList& visualCheck();
    static const MessageList& acknowledgement();
    static const MessageList& meals();
    static const MessageList& consumption();
    static const MessageList& routineCareMode();
    static const MessageList& menu();
    static const MessageList& milk();
    static const MessageList& diaperChange();
    static const MessageList& texture();
    static const MessageList& phonicsChecklist();
    static const MessageList& sections();
    static const MessageList& dailyLog();
    // Any list of the message file by its element name. A list the file lacks reads as
    // empty, and a key looked up in it is noted as missing.
    static const MessageList& list(const QString& element);

    // A text by its key: AppConfig::sys(msgkey::sys::Text1), AppConfig::ui(msgkey::ui::Label41),
    // AppConfig::text(msgkey::acknowledgement::Ack7) (the keys of core/config/MessageKeys.h). A
    // name that comes from outside (a server's code) is read by text from its list:
    // AppConfig::sysMsg().text(code).
    static QString sys(SysKey key) { return sysMsg().text(key.name()); }
    static QString ui(UiKey key) { return uiMsg().text(key.name()); }
    template <class List>
    static QString text(MessageKey<List> key)
    {
        return list(List::element()).text(key.name());
    }

    static const QString& appType();
    static void setAppType(const QString& type);

    // Edition test on the application id (case-sensitive).
    static bool isPellan();
    static QString applicationId();
    static void setApplicationId(const QString& id);
    static bool isAttendanceApp() { return false; }

    // The settings file read instead of Application.xml in the application folder (empty:
    // that one). Set before the first load.
    static void setSettingsFile(const QString& path);
    static QString settingsFile();

    // True once Application.xml and a message file have been read.
    static bool isLoaded();

    // Reads synchronously; used by load() and by tests and tools that need no event loop.
    // A failure carries its reason (also logged); what was read before stays.
    static LoadResult loadNow();

    // Replaces a first occurrence of a marker ("*", "^", "[count]") by a value.
    static QString replaceMarker(const QString& text, const QString& marker, const QString& value);

    // Every "list.key" (or "list#index") looked up that the selected language's file lacked
    // at the time, once each, in lookup order, since the start (or reset) or the last clear;
    // each is also logged once. Only lookups while a message file is read count. The tests
    // fail on any.
    static QStringList missingKeys();
    static void clearMissingKeys();
    // Called by MessageList on a lookup it cannot answer.
    static void noteMissingKey(const QString& list, const QString& key);

    // Tests: forget everything read, and the missing keys.
    static void reset();
};
