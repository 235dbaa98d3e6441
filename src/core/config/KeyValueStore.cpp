#include "core/config/KeyValueStore.h"

#include "core/util/Paths.h"

#include <QDir>
#include <QSettings>

namespace {
QString storeFile(const QString& name)
{
    QDir dir(Paths::applicationStorage());
    dir.mkpath(QStringLiteral("settings"));
    return dir.filePath(QStringLiteral("settings/") + name + QStringLiteral(".ini"));
}
}

KeyValueStore::KeyValueStore(const QString& name) : name_(name) {}

QString KeyValueStore::fileName() const { return storeFile(name_); }

QVariant KeyValueStore::value(const QString& key) const
{
    QSettings s(storeFile(name_), QSettings::IniFormat);
    return s.value(key);
}

void KeyValueStore::setValue(const QString& key, const QVariant& value)
{
    QSettings s(storeFile(name_), QSettings::IniFormat);
    if (value.isNull())
        s.remove(key);
    else
        s.setValue(key, value);
    s.sync();
}

void KeyValueStore::remove(const QString& key) { setValue(key, QVariant()); }

bool KeyValueStore::flush()
{
    QSettings s(storeFile(name_), QSettings::IniFormat);
    s.sync();
    return s.status() == QSettings::NoError;
}
