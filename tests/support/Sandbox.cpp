#include "support/Sandbox.h"

#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
void setEnv(const char* name, const QString& value) { qputenv(name, value.toUtf8()); }
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"};
}

Sandbox::Sandbox()
{
    for (const char* name : kVariables)
        saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
    QDir root(dir_.path());
    for (const char* d : {"home", "home/.config", "home/.local/share", "home/.cache", "home/Documents", "app"})
        root.mkpath(QString::fromLatin1(d));
    setEnv("HOME", root.filePath("home"));
    setEnv("XDG_CONFIG_HOME", root.filePath("home/.config"));
    setEnv("XDG_DATA_HOME", root.filePath("home/.local/share"));
    setEnv("XDG_CACHE_HOME", root.filePath("home/.cache"));
    setEnv("XDG_DOCUMENTS_DIR", root.filePath("home/Documents"));
    LogManager::reset();
}

Sandbox::~Sandbox()
{
    // Back to the folders of the sandbox (or home) around this one.
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    LogManager::reset();
}

QString Sandbox::makeApplicationFolder(const QString& requestBase)
{
    QDir app(dir_.filePath(QStringLiteral("app")));
    app.mkpath(QStringLiteral("config"));
    const QString src = QStringLiteral(LINTRA_SOURCE_DIR "/config/");
    for (const char* f : {"Message_ENG.xml", "Message_CHI.xml"}) {
        const QString name = QString::fromLatin1(f);
        QFile::remove(app.filePath(QStringLiteral("config/") + name));
        QFile::copy(src + name, app.filePath(QStringLiteral("config/") + name));
    }
    QFile in(src + QStringLiteral("Application.xml"));
    in.open(QIODevice::ReadOnly);
    QString xml = QString::fromUtf8(in.readAll());
    if (!requestBase.isEmpty()) {
        QString base = requestBase;
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        static const QRegularExpression host(QStringLiteral("http://127\\.0\\.0\\.1:8765/"));
        xml.replace(host, base);
    }
    QFile out(app.filePath(QStringLiteral("Application.xml")));
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(xml.toUtf8());
    out.close();
    Paths::setApplicationFolder(app.path());
    return app.path();
}

QString testOutputFolder()
{
    QString p = qEnvironmentVariable("LINTRA_TEST_OUTPUT");
    if (p.isEmpty())
        p = QStringLiteral(LINTRA_BUILD_DIR "/test-output");
    QDir().mkpath(p);
    return p;
}
