#pragma once

#include <QString>

// Texts of the shell that must show even when the message file itself could not be read
// (a failed start-up): the message file's text when it has one, else built-in English.
class ShellText {
public:
    ShellText() = delete;

    static const QString STARTUP_FAILED;  // sysMsg
    static const QString RETRY;          // uiMsg

    static QString sys(const QString& key);
    static QString ui(const QString& key);
};
