#pragma once

#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "framework/Injector.h"
#include "modules/ModuleLoad.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>

// What the care modules' tables share: a read answers once, with the records of its rows
// (Rec::fromRow), or nothing when it failed (logged under `logName`), and only while
// `context` lives.
namespace CareTable {
template <class Rec>
using Rows = std::function<void(std::optional<QList<Rec>>)>;

template <class Rec>
void read(const SqlStatement& s, const QString& logName, QObject* context, Rows<Rec> done)
{
    DBConnection::conn().execute(
        s, context,
        [done](const SqlResult& r) {
            QList<Rec> list;
            list.reserve(r.rows.size());
            for (const QVariantMap& row : r.rows)
                list << Rec::fromRow(row);
            done(list);
        },
        [done, logName](const SqlError& e) {
            LogManager::log(logName + LogManager::shorten(e.text));
            done(std::nullopt);
        });
}
// No rows to read; still an answer after the statements before it, in order.
template <class Rec>
void readNothing(QObject* context, Rows<Rec> done)
{
    read<Rec>(SqlStatement(QStringLiteral("SELECT 1 WHERE 0")), {}, context, std::move(done));
}
// The ids above 0, for an IN list.
QList<qint64> positiveIds(const QList<int>& ids);
// A record's id field from the server: a number or a digit text; anything else 0.
int idOf(const QJsonValue& v);
// A record's text field from the server: left unset when the key is missing or null, else
// its text (an empty one when it reads as none).
void takeText(const QJsonObject& o, const char* key, QString& field);
}  // namespace CareTable

// What a care module's requests share: the module's model, the event that started the
// request, the records of a reply list (only entries with an id) and the one ending on the bus.
// Each ends once: its success type, or its failure type with the reply's reason, Text11 (a
// reply of the wrong shape, a failed store or read, a failed request while connected) or the
// no-connection text. E is built as E(type, std::optional<Rec>, QVariantMap vars, QString message).
template <class Rec, class E, class Model>
class CareRequest : public ModuleLoad {
public:
    using Rows = CareTable::Rows<Rec>;

    // doneType / failedType: its two endings; a failure carries its text unless `failureText` is false.
    CareRequest(const E& asked, Injector& injector, const QString& inboxType, QString logName, QString doneType,
                QString failedType, bool failureText = true)
        : ModuleLoad(injector, inboxType, std::move(logName), false), asked_(asked), model_(injector.get<Model>()),
          doneType_(std::move(doneType)), failedType_(std::move(failedType)), failureText_(failureText)
    {
    }

    // The records of a reply's list, or nothing when the list is there but is no list; a
    // list left out is empty.
    static std::optional<QList<Rec>> records(const QJsonObject& reply, const QString& key)
    {
        const std::optional<QJsonArray> list = ReplyFields::optionalList(reply, key);
        if (!list)
            return std::nullopt;
        QList<Rec> out;
        for (const QJsonObject& o : ReplyFields::entriesWithIds(*list, {QStringLiteral("id")}, key))
            out << Rec::parseJSON(o);
        return out;
    }
    static QList<int> idsOf(const QList<Rec>& list)
    {
        QList<int> ids;
        for (const Rec& r : list)
            ids << r.id;
        return ids;
    }

protected:
    void onLoaded() override { dispatch(E(doneType_, endRecord(), endVars())); }
    void onLoadFailed(const QString& message) override
    {
        dispatch(E(failedType_, endRecord(), endVars(), failureText_ ? message : QString()));
    }
    // What both endings carry.
    virtual QVariantMap endVars() const { return {}; }
    virtual std::optional<Rec> endRecord() const { return std::nullopt; }

    // The records of a success reply's list; nothing when the request has ended instead (a
    // refusal, a list of the wrong shape).
    std::optional<QList<Rec>> acceptedList(const QJsonObject& reply, const QString& key)
    {
        if (!accepted(reply))
            return std::nullopt;
        std::optional<QList<Rec>> list = records(reply, key);
        if (!list)
            malformed(key + QStringLiteral(" is not a list"));
        return list;
    }
    // A read-back into one of the model's lists (none for no row, unless kept empty), then `done`.
    static Rows into(std::optional<QList<Rec>>& target, std::function<void(bool)> done, bool noneWhenEmpty = true)
    {
        return [&target, done, noneWhenEmpty](std::optional<QList<Rec>> rows) {
            if (rows) {
                if (rows->isEmpty() && noneWhenEmpty)
                    target.reset();
                else
                    target = *rows;
            }
            done(rows.has_value());
        };
    }

    const E asked_;
    Model& model_;

private:
    const QString doneType_;
    const QString failedType_;
    const bool failureText_;
};
