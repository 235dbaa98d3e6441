#pragma once

#include <QDateTime>
#include <QString>

// Diagnostic lines to the debug output and to Lintra/log.txt in the documents folder.
// Never pass passwords, form fields or reply bodies: outside text (a server's reason, an
// error string, a name or address from a reply) goes through shorten() first.
class LogManager {
public:
    // One call writes one line: line breaks in the text are escaped as well.
    static void log(const QString& text);
    // The line as written to the file (without the newline), for a given local time.
    static QString formatLine(const QDateTime& when, const QString& text);
    static QString logFilePath();
    // Outside text made fit for one log line: line breaks and other control characters
    // escapes ("\n", "\u2028"), then cut to maxChars with "..." after a cut.
    static QString shorten(const QString& text, int maxChars = 200);
    static void reset();  // tests: resolve the folder again on the next line
};
