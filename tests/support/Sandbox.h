#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <utility>

// Points HOME and the XDG folders into a fresh temporary folder, so the documents folder,
// application storage, settings and caches of a test are its own and disposable. Destroyed,
// it puts the variables back as they were. The test main makes one for every test function.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Makes a fresh application folder inside the sandbox with the shipped config files
    // (Application.xml with its request base replaced when requestBase is given) and makes
    // it the application folder. Returns its path.
    QString makeApplicationFolder(const QString& requestBase = QString());

private:
    QTemporaryDir dir_;
    QList<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Folder under the build tree where tests leave pictures to look at.
QString testOutputFolder();
