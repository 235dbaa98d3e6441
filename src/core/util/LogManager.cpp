#include "core/util/LogManager.h"

#include "core/config/MyConstants.h"
#include "core/util/Clock.h"
#include "core/util/Paths.h"
#include "core/util/PrivateFiles.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {
QString g_logFile;
// Lines come from workers too (a reply read, a list parsed on the database worker): one at a time.
QMutex g_logMutex;

// A log line ends only where log() ends it, so outside text cannot start a line of its own.
bool breaksLines(QChar c) { return c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029); }

QString escapeLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!breaksLines(c))
            out += c;
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}
}  // namespace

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
        .arg(escapeLineBreaks(text));
}

namespace {
// The log file's path; g_logMutex is held.
QString lockedLogFilePath()
{
    if (g_logFile.isEmpty()) {
        QDir docs(Paths::documents());
        docs.mkpath(QStringLiteral("."));
        // The product folder is the user's alone (where the platform has such modes).
        docs.mkdir(MyConstants::LINTRA, PrivateFiles::FOLDER_MODE);
        g_logFile = docs.filePath(MyConstants::LINTRA + QStringLiteral("/log.txt"));
    }
    return g_logFile;
}
}  // namespace

QString LogManager::logFilePath()
{
    const QMutexLocker lock(&g_logMutex);
    return lockedLogFilePath();
}

void LogManager::log(const QString& text)
{
    if (text.isNull())
        return;
    qDebug().noquote() << escapeLineBreaks(text);
    const QString line = formatLine(Clock::now(), text);
    const QMutexLocker lock(&g_logMutex);
    QFile f(lockedLogFilePath());
    // A log that cannot be written must never stop the caller.
    // Created owner-only: the log holds what the teacher did, in the teacher's folder.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append, PrivateFiles::FILE_MODE)) {
        f.write(line.toUtf8());
        f.write("\n");
    }
}

QString LogManager::shorten(const QString& text, int maxChars)
{
    const QString t = escapeLineBreaks(text);
    if (t.size() <= maxChars)
        return t;
    int cut = qMax(0, maxChars);
    if (cut > 0 && t.at(cut - 1).isHighSurrogate())
        --cut;  // never half a character
    return t.left(cut) + QStringLiteral("...");
}

void LogManager::reset()
{
    const QMutexLocker lock(&g_logMutex);
    g_logFile.clear();
}
