#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The payload of a notification or a link: its `source` and the keys that source reads.
// Every id comes as a number or a numeric text and must be a whole number from 1 up.
namespace PushPayload {

// The payload's `source` when it is one of the known sources; none otherwise.
std::optional<QString> source(const QJsonObject& payload);
// The sources whose items open in this app; the others (eProject, ePortfolio, attendance)
// open nothing.
bool opensItem(const QString& source);

// A positive whole number (number or text of digits); none otherwise.
std::optional<int> id(const QJsonValue& value);
// The class ids of a daily-log payload ("12|15"); none when one of them is not an id.
std::optional<QList<int>> classIds(const QJsonValue& value);
// The last day of that month (1 to 12) of that year; none for another month or year.
std::optional<QDate> lastDayOfMonth(const QJsonValue& year, const QJsonValue& month);
// The day of a daily-log payload; none when it is not a date.
std::optional<QDate> day(const QJsonValue& year, const QJsonValue& month, const QJsonValue& date);

// Why a payload cannot be opened (a key its source needs is missing or not valid), or an
// empty text when it can be.
QString problem(const QJsonObject& payload);

}  // namespace PushPayload

// A deep link: "zovazadudozurirezad://" + the configured domain + "?" + the payload as JSON,
// with blanks, apostrophes, double quotes and vertical bars as %20, %27, %22 and %7C, and the
// outer braces as %7B and %7D.
namespace DeepLink {

extern const QString SCHEME;
constexpr int MAX_LENGTH = 2048;

struct Parsed {
    std::optional<QJsonObject> payload;
    QString failure;  // for the log, when there is no payload
};

// The payload of a link, or why it is not taken: the link must start with the exact prefix,
// be at most MAX_LENGTH long, hold no control character, no other percent escape, no second
// scheme and no "..", parse as one flat JSON object, and carry a payload that can be opened.
Parsed parse(const QString& link, const QString& domain);

}  // namespace DeepLink
