#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A small persistent store of settings, one file per store name ("language",
// "versionCheck"), readable by this user only. A missing key reads as a null QVariant.
class KeyValueStore {
public:
    explicit KeyValueStore(const QString& name);

    QVariant value(const QString& key) const;
    // Writes at once; a null value removes the key. False when the file could not be written:
    // the caller then reports the change as not made.
    bool setValue(const QString& key, const QVariant& value);
    // Several keys in one write.
    bool setValues(const QVariantMap& values);
    bool remove(const QString& key);
    bool flush();  // writes at once; false when the file cannot be written
    QString fileName() const;

private:
    QString name_;
};
