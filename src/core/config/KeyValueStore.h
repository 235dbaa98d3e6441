#pragma once

#include <QString>
#include <QVariant>

// A small persistent store of settings, one file per store name ("language",
// "versionCheck"). A missing key reads as a null QVariant.
class KeyValueStore {
public:
    explicit KeyValueStore(const QString& name);

    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);  // a null value removes the key
    void remove(const QString& key);
    bool flush();  // writes at once; false when the file cannot be written
    QString fileName() const;

private:
    QString name_;
};
