#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reading server replies: the one checked conversion of their numbers and the shape checks of
// their containers. Numbers come as JSON numbers or as digit texts; a value that is not what
// is asked for reads as nothing, never as 0 or as an empty list, so a reply of the wrong shape
// can be refused before anything stored is touched.
namespace ReplyFields {

// A whole number: a JSON number without a fraction, or a text of digits with an optional sign
// (blanks around it allowed). A fraction, a number beyond the 64-bit range, any other text or
// type: nothing.
std::optional<qint64> int64(const QJsonValue& value);
// The same within the int range.
std::optional<int> integer(const QJsonValue& value);
// An id: a whole number from 1 to the largest int.
std::optional<int> id(const QJsonValue& value);

// A text as it is, a number as its text (whole numbers without a fraction), a flag as
// "true"/"false"; anything else (missing, null, object, list) empty.
QString text(const QJsonValue& value);
// The failure text of a refusing reply: its `reason` read as text(), or `fallback` when the
// reply gives none (missing, empty or only blanks), so a refusal never shows an empty text.
QString reason(const QJsonObject& reply, const QString& fallback);

// The object or the list under `key`: nothing when it is missing, null or of another type.
std::optional<QJsonObject> object(const QJsonObject& container, const QString& key);
std::optional<QJsonArray> list(const QJsonObject& container, const QString& key);
// A list that may be left out: missing or null reads as the empty list, anything else that
// is not a list as nothing.
std::optional<QJsonArray> optionalList(const QJsonObject& container, const QString& key);
// A list whose absence means "not known": `sent` is false when it is missing or null (the
// list then empty), nothing when it has another type.
struct SentList {
    bool sent = false;
    QJsonArray list;
};
std::optional<SentList> sentList(const QJsonObject& container, const QString& key);
// The lists of a container, one per key, each read as optionalList; nothing as soon as one
// of them has another type.
std::optional<QHash<QString, QJsonArray>> lists(const QJsonObject& container, const QStringList& keys);

// The entries of `list` that are objects holding an id (see id()) under every one of
// `idKeys`, in order; every other entry is skipped with a log line that starts with
// `context`.
QList<QJsonObject> entriesWithIds(const QJsonArray& list, const QStringList& idKeys, const QString& context);

// A list a load stores or shows as the whole answer: the entries of the list under `key` that
// hold ids (entriesWithIds), in order. Nothing when the list is missing, null or of another
// type, or when it has entries and not one of them is usable: such a reply would show or store
// an empty list where the server meant one with items. A list sent empty is the empty list.
std::optional<QJsonArray> usableList(const QJsonObject& container, const QString& key, const QStringList& idKeys,
                                     const QString& context);

// The ids an id value names: a text of ids separated by commas (blanks around each allowed; a
// text that is empty or only blanks names none), one id as a number, or a list of ids. A part
// that is not an id (an empty part included, as a trailing comma leaves) is dropped and the
// list marked incomplete: the ids read still count, but which stored rows the reply keeps is
// not known, so nothing may be pruned on it. Nothing for a value with parts none of which is
// an id, and for any other value, missing or null.
struct IdList {
    QList<qint64> ids;
    bool complete = true;  // every part was an id
};
std::optional<IdList> idList(const QJsonValue& ids);

}  // namespace ReplyFields
