#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading fields of server replies whose types vary: ids come as numbers or numeric texts,
// texts sometimes as numbers.
namespace JsonFields {

// A text as it is, a number as its text (whole numbers without a fraction), anything else
// (missing, null, object, list) empty: ReplyFields::text.
QString text(const QJsonValue& value);
inline QString text(const QJsonObject& object, const QString& key) { return text(object.value(key)); }

// A number that is not an id (ids are read with ReplyFields::id, so an id is never 0):
// a whole number or a digit text within the int range (ReplyFields::integer); anything else,
// fractions and numbers out of range included, 0.
int integer(const QJsonValue& value);
inline int integer(const QJsonObject& object, const QString& key) { return integer(object.value(key)); }

}  // namespace JsonFields
