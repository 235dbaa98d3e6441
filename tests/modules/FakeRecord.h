#pragma once

// A module of three fields on the module base, for the base's own tests and any other test of
// it: its record (title, class, stored file beside ObjectBase's id and lastUpdated), its
// table `fake_item` (made here), its model and its loads, with traits each test may set.
//
//     fake::Module::setTraits(t);                  // before the model is made
//     injector.singleton<fake::Model>();
//     mapModuleLoads<fake::Module>(commands, fake::Event::GET_DETAILS);

#include "core/database/DBConnection.h"
#include "core/net/ReplyFields.h"
#include "core/util/ObjectBase.h"
#include "modules/ModuleEvent.h"
#include "modules/ModuleLoads.h"
#include "modules/ModuleModel.h"
#include "modules/RecordTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace fake {

struct Record : ObjectBase {
    QString title;
    int classId = 0;
    QString file;  // the name of a file the item stored (a by-id-text prune lets it go)

    static std::optional<Record> fromJSON(const QJsonObject& o)
    {
        const auto id = ReplyFields::id(o.value(QStringLiteral("id")));
        if (!id)
            return std::nullopt;
        Record r;
        r.id = *id;
        r.title = ReplyFields::text(o.value(QStringLiteral("title")));
        r.lastUpdated = ReplyFields::text(o.value(QStringLiteral("lastUpdated")));
        r.classId = ReplyFields::integer(o.value(QStringLiteral("classId"))).value_or(0);
        r.file = ReplyFields::text(o.value(QStringLiteral("file")));
        return r;
    }
    static Record fromRow(const QVariantMap& row)
    {
        Record r;
        r.id = row.value(QStringLiteral("id")).toInt();
        r.title = row.value(QStringLiteral("title")).toString();
        r.classId = row.value(QStringLiteral("class_id")).toInt();
        r.file = row.value(QStringLiteral("file")).toString();
        r.lastUpdated = row.value(QStringLiteral("last_updated")).toString();
        r.isNew = row.value(QStringLiteral("is_new")).toInt() == 1;
        return r;
    }
    bool operator==(const Record&) const = default;
};

// The list loads' names are the base's.
class Event : public ModuleEvent<> {
public:
    static inline const QString GET_DETAILS = QStringLiteral("getDetails");
    static inline const QString GET_DETAILS_DONE = QStringLiteral("getDetailsDone");
    static inline const QString GET_DETAILS_FAILED = QStringLiteral("getDetailsFailed");

    explicit Event(const QString& type, std::optional<Record> record = std::nullopt, QVariantMap searchVars = {})
        : ModuleEvent(type, std::move(searchVars)), record(std::move(record))
    {
    }
    std::optional<Record> record;
};

// A row of an item's own table (`fake_note`, no key: one row per id kept by the writer), as
// a thread's messages are.
struct Note {
    int id = 0;
    QString text;
    QString stamp;

    static Note fromRow(const QVariantMap& row)
    {
        return {row.value(QStringLiteral("id")).toInt(), row.value(QStringLiteral("text")).toString(),
                row.value(QStringLiteral("stamp")).toString()};
    }
    bool operator==(const Note&) const = default;
};

inline const RecordTable<Note>& notes()
{
    using C = RecordColumn<Note>;
    static const RecordTable<Note> t = [] {
        RecordTable<Note> d;
        d.table = QStringLiteral("fake_note");
        d.keyed = false;
        d.ownerColumn = QStringLiteral("item_id");
        d.columns = {C::number(QStringLiteral("id"), &Note::id),
                     C::text(QStringLiteral("text"), &Note::text, Apostrophes::Doubled),
                     C::text(QStringLiteral("stamp"), &Note::stamp)};
        d.orderBy = QStringLiteral("stamp, id");
        d.fromRow = &Note::fromRow;
        d.logName = QStringLiteral("FakeNotes");
        return d;
    }();
    return t;
}

// The table's declaration; a by-id-text prune names each released file in `released`; an
// item's notes go with it.
inline QStringList& released()
{
    static QStringList files;
    return files;
}

inline const RecordTable<Record>& table()
{
    using C = RecordColumn<Record>;
    static const RecordTable<Record> t = [] {
        RecordTable<Record> d;
        d.table = QStringLiteral("fake_item");
        d.classColumn = QStringLiteral("class_id");
        d.columns = {C::number(QStringLiteral("id"), &Record::id),
                     C::text(QStringLiteral("title"), &Record::title, Apostrophes::Doubled),
                     C::number(QStringLiteral("class_id"), &Record::classId), C::text(QStringLiteral("file"), &Record::file),
                     C::text(QStringLiteral("last_updated"), &Record::lastUpdated)};
        d.unread = RecordTable<Record>::Unread::ClassRow;
        d.inboxType = QStringLiteral("classNews");  // any type the home tiles know
        d.orderBy = QStringLiteral("last_updated DESC");
        d.fileColumn = QStringLiteral("file");
        d.releaseFile = [](const QString& file) { released() << file; };
        d.dependents = {notes().ownedBy()};
        d.fromRow = &Record::fromRow;
        d.logName = QStringLiteral("FakeTable");
        return d;
    }();
    return t;
}

// The tables made afresh, empty.
inline QStringList schema()
{
    return {QStringLiteral("DROP TABLE IF EXISTS fake_item"),
            QStringLiteral("CREATE TABLE fake_item (id INTEGER PRIMARY KEY, title VARCHAR, class_id INTEGER, file VARCHAR, "
                           "last_updated VARCHAR)"),
            QStringLiteral("DROP TABLE IF EXISTS fake_note"),
            QStringLiteral("CREATE TABLE fake_note (id INTEGER, item_id INTEGER, text VARCHAR, stamp VARCHAR)")};
}

inline ModuleTraits<Record> defaultTraits()
{
    return ModuleTraits<Record>::make(
        QStringLiteral("classNews"), QStringLiteral("Fake"),
        {QStringLiteral("fakeList"), QStringLiteral("fakeUpdate"), QStringLiteral("fakeDetails")},
        {QStringLiteral("list"), QStringLiteral("ids"), QStringLiteral("id"), QStringLiteral("id")});
}

// The traits the next loads and model read (a test sets them before it starts).
inline ModuleTraits<Record>& traits()
{
    static ModuleTraits<Record> t = defaultTraits();
    return t;
}

class Model : public QObject, public ModuleModel<Record> {
public:
    explicit Model(Injector&) : ModuleModel<Record>(fake::traits(), fake::table()) {}

protected:
    void writeRecords(const QJsonArray& page, int classId) override
    {
        table().saveList(
            [page, classId] {
                QList<Record> out;
                for (const QJsonValue& v : page)
                    if (auto r = Record::fromJSON(v.toObject())) {
                        r->classId = classId;
                        out << *r;
                    }
                return out;
            },
            classId);
    }
};

struct Module : ModuleDeclaration<fake::Record, fake::Model, fake::Event> {
    using Defaults =
        ModuleDefaults<ModuleHook::ClassOf, ModuleHook::AddFields, ModuleHook::TakeReply, ModuleHook::AddDetailsFields>;

    static inline const QString& DETAILS_DONE = Event::GET_DETAILS_DONE;
    static inline const QString& DETAILS_FAILED = Event::GET_DETAILS_FAILED;

    static const ModuleTraits<Record>& traits() { return fake::traits(); }
    static Event ended(const Event& asked, const QString& type, const QString& message, int, const FormFields&)
    {
        Event e(type, std::nullopt, asked.searchVars);
        e.message = message;
        return e;
    }
    static Record detailsAsked(const Event& asked, Model& model)
    {
        return asked.record ? *asked.record : model.selected().value_or(Record());
    }
    static bool opensNamed(const Event& asked) { return asked.record.has_value(); }
    static std::optional<Record> details(const QJsonObject& reply, const Record&)
    {
        const QJsonValue v = reply.value(QStringLiteral("item"));
        return v.isObject() ? Record::fromJSON(v.toObject()) : std::nullopt;
    }
    static Event detailsEnded(const Event&, const QString& type, const QString& message, const Record& asked, const Record&)
    {
        Event e(type, asked);
        e.message = message;
        return e;
    }
};

// A reply entry and a list reply (ids: the class's whole list; none given: the entries' own).
inline QJsonObject entry(int id, const QString& title, const QString& updated = QStringLiteral("2024-05-01 10:00:00"),
                         const QString& file = {})
{
    return {{"id", id}, {"title", title}, {"lastUpdated", updated}, {"file", file}};
}
inline QJsonObject listReply(const QJsonArray& entries, const QString& ids = QString())
{
    QStringList own;
    for (const QJsonValue& e : entries)
        own << QString::number(e.toObject().value(QStringLiteral("id")).toInt());
    return {{"list", entries}, {"ids", ids.isNull() ? own.join(QLatin1Char(',')) : ids}};
}

}  // namespace fake
