#pragma once

#include "core/config/MessageKeys.h"

#include <QString>

// Texts of the shell that must show even when the message file itself could not be read
// (a failed start-up): the message file's text when it has one, else built-in English.
class ShellText {
public:
    ShellText() = delete;

    static constexpr SysKey STARTUP_FAILED = msgkey::sys::Text120;
    static constexpr UiKey RETRY = msgkey::ui::Label240;

    static QString sys(SysKey key);
    static QString ui(UiKey key);
};
