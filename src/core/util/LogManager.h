#pragma once

#include <QDateTime>
#include <QString>

// Diagnostic lines to the debug output and to Lintra/log.txt in the documents folder.
// Never pass passwords, form fields or whole reply bodies: use shorten() for outside text.
class LogManager {
public:
    static void log(const QString& text);
    // The line as written to the file (without the newline), for a given local time.
    static QString formatLine(const QDateTime& when, const QString& text);
    static QString logFilePath();
    // Cuts outside text (a reply, an error string) to a loggable length.
    static QString shorten(const QString& text, int maxChars = 200);
    static void reset();  // tests: resolve the folder again on the next line
};
