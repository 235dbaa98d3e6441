/*
 * Reads and writes small settings through a QSettings object that is opened on the store's ini
 * file for one call and then dropped, so the object itself holds only the name. Single writes and
 * removals go through setValues, which prepares the file, applies the changes and forces them to
 * disk.
 */
#include "core/config/KeyValueStore.h"

#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/PrivateFiles.h"

#include <QDir>
#include <QSettings>

namespace {

// The name becomes part of the path: "language" gives settings/language.ini below the storage
// folder.
QString storeFile(const QString& name)
{
    return QDir(Paths::applicationStorage()).filePath(QStringLiteral("settings/") + name + QStringLiteral(".ini"));
}

// The folder and the file exist owner-only before QSettings writes: it replaces the file
// through a temporary one that takes the existing file's mode.
bool prepare(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    return PrivateFiles::makeFolder(Paths::applicationStorage()) && PrivateFiles::makeFolder(folder) &&
           PrivateFiles::makeFile(file);
}

bool written(QSettings& s)
{
    // Without sync the data would be written later, by the destructor, and a failure could no
    // longer be returned.
    s.sync();
    if (s.status() == QSettings::NoError)
        return true;
    LogManager::log(QStringLiteral("KeyValueStore: cannot write ") + LogManager::shorten(QFileInfo(s.fileName()).fileName()));
    return false;
}

}  // namespace

KeyValueStore::KeyValueStore(const QString& name) : name_(name) {}

QString KeyValueStore::fileName() const { return storeFile(name_); }

QVariant KeyValueStore::value(const QString& key) const
{
    QSettings s(storeFile(name_), QSettings::IniFormat);
    return s.value(key);
}

bool KeyValueStore::setValue(const QString& key, const QVariant& value) { return setValues({{key, value}}); }

bool KeyValueStore::setValues(const QVariantMap& values)
{
    const QString file = storeFile(name_);
    // A failed preparation does not stop the write; it only turns the result to false.
    const bool ready = prepare(file);
    QSettings s(file, QSettings::IniFormat);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.value().isNull())
            s.remove(it.key());
        else
            s.setValue(it.key(), it.value());
    }
    // written comes first so that the sync runs even when ready is false.
    return written(s) && ready;
}

bool KeyValueStore::remove(const QString& key) { return setValue(key, QVariant()); }

bool KeyValueStore::flush()
{
    const QString file = storeFile(name_);
    const bool ready = prepare(file);
    QSettings s(file, QSettings::IniFormat);
    return written(s) && ready;
}
