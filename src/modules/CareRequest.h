#pragma once

#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/LogManager.h"
#include "framework/Injector.h"
#include "modules/CareRecipients.h"
#include "modules/ModuleLoad.h"
#include "modules/RecordTable.h"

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
// Today as the care modules date their records: the device's local date, "YYYY-MM-DD".
QString today();
// A shown day as the requests send it: "YYYY-MM-DD", today when none (or no valid one) is set.
QString dayText(const std::optional<QDate>& day);
// Ids as a JSON list of numbers.
QJsonArray idArray(const QList<int>& ids);
// The ids above 0 of a list held in a QVariant (a job's "childIds").
QList<int> idsIn(const QVariant& list);

// Writes through a care table's declaration (no class column: the table holds the last
// reply's records). A record without an id is not stored.
template <class Rec>
void saveRecord(const RecordTable<Rec>& table, const Rec& record)
{
    if (record.id > 0)
        table.saveRow(record, 0);
}
// A whole reply: every row whose id the list does not hold goes (all of them for an empty
// list), then each record is written.
template <class Rec>
void saveAll(const RecordTable<Rec>& table, const QList<Rec>& list)
{
    QList<qint64> ids;
    for (const Rec& r : list)
        if (r.id > 0)
            ids << r.id;
    table.pruneRows(PrunePolicy::AllRows, ids, 0, nullptr);
    for (const Rec& r : list)
        saveRecord(table, r);
}
}  // namespace CareTable

// What a care module's requests share: the module's model, the event that started the
// request, the records of a reply list (only entries with an id) and the one ending on the bus.
// Each ends once: its success type, or its failure type with the reply's reason, Text11 (a
// reply of the wrong shape, a failed store or read, a failed request while connected) or the
// no-connection text. E is a CareEvent<Rec>.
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

    // What a reply with no records does.
    enum class WhenEmpty {
        Keep,       // ends at once: the cache and the model's list stay as they are
        Clear,      // ends at once with the model's list emptied; the cache stays
        ReadCache,  // stores nothing, reads the list from the cache (kept even when empty)
    };
    // A reply's list mirrored into the cache and one of the model's lists read back from it,
    // in one store; a failed store puts that list back as it was.
    struct ListRead {
        QString key;  // the reply's list
        WhenEmpty whenEmpty = WhenEmpty::Keep;
        int classId = 0;
        std::optional<QList<Rec>>* target = nullptr;
        std::function<void(const QList<Rec>&)> save;                 // the reply's records, never an empty list
        std::function<void(const QList<int>& ids, Rows done)> read;  // given the reply's ids
        std::function<void()> afterRead = {};                        // once a read has answered
    };
    void takeList(const QJsonObject& reply, const ListRead& r)
    {
        const std::optional<QList<Rec>> list = acceptedList(reply, r.key);
        if (!list)
            return;
        std::optional<QList<Rec>>& target = *r.target;
        if (list->isEmpty() && r.whenEmpty != WhenEmpty::ReadCache) {
            if (r.whenEmpty == WhenEmpty::Clear)
                target.reset();
            loaded();
            return;
        }
        const std::optional<QList<Rec>> before = target;
        const QList<int> ids = idsOf(*list);
        const bool keepEmpty = r.whenEmpty == WhenEmpty::ReadCache;
        store({r.classId,
               [list, save = r.save] {
                   if (!list->isEmpty())
                       save(*list);
               },
               [read = r.read, after = r.afterRead, ids, &target, keepEmpty](std::function<void(bool)> done) {
                   read(ids, into(
                                 target,
                                 [after, done](bool ok) {
                                     if (ok && after)
                                         after();
                                     done(ok);
                                 },
                                 !keepEmpty));
               },
               [&target, before] { target = before; }});
    }

    // A save's job: its children and class (searchVars "childIds", "classId"), never those
    // chosen since. False, with the request failed, when it has no record or no children.
    bool takeJob(bool hasRecord)
    {
        jobChildren_ = CareTable::idsIn(asked_.searchVars.value(QStringLiteral("childIds")));
        jobClass_ = asked_.searchVars.value(QStringLiteral("classId")).toInt();
        if (!hasRecord || jobChildren_.isEmpty()) {
            onAPIFailed(true, QString());
            return false;
        }
        return true;
    }
    // The store of a saved record. The screen's lists take it only while the job's children of
    // its class are still the chosen ones: then `whenShown` runs inside the store; for one child
    // the day is read again among its ids and the saved ids (`readDay`), for several the day
    // list gets `grouped`, latest time first. A failed store puts the day and the notes back.
    struct Saved {
        std::function<void()> write;
        std::function<void()> whenShown;
        QList<int> ids;
        Rec grouped;
        std::optional<QList<Rec>>* day = nullptr;
        std::optional<QList<Rec>>* notes = nullptr;
        std::function<void(int childId, const QList<int>& ids, Rows done)> readDay;
    };
    void storeSaved(const Saved& s)
    {
        const bool shown = model_.recipientIds() == jobChildren_ && selectedClassId(injector()) == jobClass_;
        const bool one = jobChildren_.size() == 1;
        std::optional<QList<Rec>>& day = *s.day;
        std::optional<QList<Rec>>& notes = *s.notes;
        const std::optional<QList<Rec>> dayBefore = day;
        const std::optional<QList<Rec>> notesBefore = notes;
        std::function<void(std::function<void(bool)>)> readBack;
        if (shown && one) {
            QList<int> dayIds = idsOf(day.value_or(QList<Rec>()));
            dayIds << s.ids;
            readBack = [read = s.readDay, child = jobChildren_.first(), dayIds, &day](std::function<void(bool)> done) {
                read(child, dayIds, into(day, done));
            };
        }
        store({jobClass_,
               [s, shown, one, &day] {
                   s.write();
                   if (!shown)
                       return;
                   if (s.whenShown)
                       s.whenShown();
                   if (!one) {
                       if (!day)
                           day = QList<Rec>();
                       day->append(s.grouped);
                       CareRecipients::sortByTime(*day);
                   }
               },
               readBack,
               [&day, &notes, dayBefore, notesBefore] {
                   day = dayBefore;
                   notes = notesBefore;
               }});
    }

    const E asked_;
    Model& model_;
    QList<int> jobChildren_;
    int jobClass_ = 0;

private:
    const QString doneType_;
    const QString failedType_;
    const bool failureText_;
};
