#include "core/util/SystemLibrary.h"

#include "core/util/LogManager.h"

SystemLibrary::SystemLibrary(const QString& name, const QString& version) : library_(name, version)
{
    // Every symbol resolved now, so that a library missing one of its own dependencies is
    // refused here instead of stopping the process at its first call.
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    ok_ = library_.load();
    if (!ok_)
        error_ = library_.errorString();
}

void SystemLibrary::missing(const char* symbol)
{
    if (ok_)
        error_ = QStringLiteral("no ") + QLatin1String(symbol) + QStringLiteral(" in ") + library_.fileName();
    ok_ = false;
}

bool SystemLibrary::finish(const QString& user)
{
    if (!ok_)
        LogManager::log(user + QStringLiteral(": ") + library_.fileName() + QStringLiteral(" cannot be used: ") +
                        LogManager::shorten(error_));
    return ok_;
}
