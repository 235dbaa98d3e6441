#include "classes/JsonFields.h"

#include "core/net/ReplyFields.h"

namespace JsonFields {

QString text(const QJsonValue& value) { return ReplyFields::text(value); }

int integer(const QJsonValue& value) { return ReplyFields::integer(value).value_or(0); }

}  // namespace JsonFields
