#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The ordered fields of one form post. Setting a field again replaces its value in place.
class FormFields {
public:
    FormFields& set(const QString& name, const QString& value);
    FormFields& set(const QString& name, const char* value) { return set(name, QString::fromUtf8(value)); }
    FormFields& set(const QString& name, int value) { return set(name, QString::number(value)); }
    FormFields& set(const QString& name, qint64 value) { return set(name, QString::number(value)); }
    // Flags travel as 1 or 0.
    FormFields& setFlag(const QString& name, bool value) { return set(name, value ? 1 : 0); }
    // Lists travel as the compact JSON text of the array.
    FormFields& set(const QString& name, const QJsonArray& value);
    FormFields& set(const QString& name, const QJsonObject& value);

    bool contains(const QString& name) const;
    QString value(const QString& name) const;  // null when absent
    void remove(const QString& name);
    const QList<QPair<QString, QString>>& fields() const { return fields_; }
    bool isEmpty() const { return fields_.isEmpty(); }

    // application/x-www-form-urlencoded, UTF-8, every byte but the unreserved ones escaped.
    QByteArray encoded() const;

private:
    QList<QPair<QString, QString>> fields_;
};
