#include "shell/ShellText.h"

#include "core/config/AppConfig.h"

const QString ShellText::STARTUP_FAILED = QStringLiteral("Text120");
const QString ShellText::RETRY = QStringLiteral("Label240");

namespace {
QString fallback(const QString& key)
{
    if (key == ShellText::STARTUP_FAILED)
        return QStringLiteral("Lintra could not finish starting. Please try again.");
    if (key == ShellText::RETRY)
        return QStringLiteral("Retry");
    return {};
}
}  // namespace

QString ShellText::sys(const QString& key)
{
    const QString text = AppConfig::sys(key);
    return text.isEmpty() ? fallback(key) : text;
}

QString ShellText::ui(const QString& key)
{
    const QString text = AppConfig::ui(key);
    return text.isEmpty() ? fallback(key) : text;
}
