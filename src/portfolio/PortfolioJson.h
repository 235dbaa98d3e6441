#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// How the portfolio items read a server object: texts as sent (a number as its digits), ids
// as whole numbers (anything else is 0), flags as 1/true.
namespace PortfolioJson {

QString text(const QJsonObject& object, QStringView key);
qint64 wholeId(const QJsonValue& value);
bool flag(const QJsonValue& value);

}  // namespace PortfolioJson
