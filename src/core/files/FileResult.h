#pragma once

#include <QString>

// What a file write, copy or deletion came to: done (with the file it made, where it names
// one), or failed with the reason.
struct FileResult {
    bool ok = false;
    QString path;   // the file written, when the call makes one
    QString error;  // why it failed; empty when ok

    explicit operator bool() const { return ok; }

    static FileResult done(const QString& path = QString()) { return {true, path, QString()}; }
    static FileResult failed(const QString& why)
    {
        return {false, QString(), why.isEmpty() ? QStringLiteral("The file could not be written.") : why};
    }
};
