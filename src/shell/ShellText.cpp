/*
 * Looks a text up in AppConfig and falls back to a built-in one when the result is empty; any key
 * other than STARTUP_FAILED and RETRY then gives an empty string.
 */
#include "shell/ShellText.h"

#include "core/config/AppConfig.h"

namespace {
QString fallback(SysKey key)
{
    return key == ShellText::STARTUP_FAILED ? QStringLiteral("Lintra could not finish starting. Please try again.") : QString();
}
QString fallback(UiKey key) { return key == ShellText::RETRY ? QStringLiteral("Retry") : QString(); }
}  // namespace

QString ShellText::sys(SysKey key)
{
    const QString text = AppConfig::sys(key);
    return text.isEmpty() ? fallback(key) : text;
}

QString ShellText::ui(UiKey key)
{
    const QString text = AppConfig::ui(key);
    return text.isEmpty() ? fallback(key) : text;
}
