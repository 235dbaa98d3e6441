/*
 * Keeps the fields in a list searched from the front, in the order their names were first set. The
 * JSON overloads turn their value into text and go through the string one, so no name occurs
 * twice.
 */
#include "core/net/FormFields.h"

#include <QJsonDocument>
#include <QUrl>

FormFields& FormFields::set(const QString& name, const QString& value)
{
    for (auto& f : fields_) {
        if (f.first == name) {
            f.second = value;
            return *this;
        }
    }
    fields_.append({name, value});
    return *this;
}

FormFields& FormFields::set(const QString& name, const QJsonArray& value)
{
    return set(name, QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
}

FormFields& FormFields::set(const QString& name, const QJsonObject& value)
{
    return set(name, QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
}

bool FormFields::contains(const QString& name) const
{
    for (const auto& f : fields_)
        if (f.first == name)
            return true;
    return false;
}

QString FormFields::value(const QString& name) const
{
    for (const auto& f : fields_)
        if (f.first == name)
            return f.second;
    return {};
}

void FormFields::remove(const QString& name)
{
    fields_.removeIf([&](const QPair<QString, QString>& f) { return f.first == name; });
}

QByteArray FormFields::encoded() const
{
    QByteArray out;
    for (const auto& f : fields_) {
        // Empty only before the first field, since even an empty name and value add '='.
        if (!out.isEmpty())
            out += '&';
        // Escaping both sides keeps the separators unambiguous: a = "x&y" and b = "1" give
        // a=x%26y&b=1.
        out += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    }
    return out;
}
