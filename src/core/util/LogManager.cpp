#include "core/util/LogManager.h"

#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/Paths.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace {
QString g_logFile;
}

QString LogManager::formatLine(const QDateTime& when, const QString& text)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6: %7")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(text);
}

QString LogManager::logFilePath()
{
    if (g_logFile.isEmpty()) {
        QDir docs(Paths::documents());
        docs.mkpath(QStringLiteral("."));
        // The product folder is the user's alone (where the platform has such modes).
        docs.mkdir(MyConstants::LINTRA, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        g_logFile = docs.filePath(MyConstants::LINTRA + QStringLiteral("/log.txt"));
    }
    return g_logFile;
}

void LogManager::log(const QString& text)
{
    if (text.isNull())
        return;
    qDebug().noquote() << text;
    QFile f(logFilePath());
    // A log that cannot be written must never stop the caller.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write(formatLine(Clock::now(), text).toUtf8());
        f.write("\n");
    }
}

QString LogManager::shorten(const QString& text, int maxChars)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (t.size() > maxChars)
        t = t.left(maxChars) + QStringLiteral("...");
    return t;
}

void LogManager::reset() { g_logFile.clear(); }
