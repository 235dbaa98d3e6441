#pragma once

// The wiring of the routine-care tests: the module entered as the app enters it, a teacher,
// a selected class with a roster, and the server's records.

#include "core/database/DBConnection.h"
#include "inbox/InboxType.h"
#include "routinecare/RoutineCareDBManager.h"
#include "routinecare/RoutineCareEvent.h"
#include "routinecare/RoutineCareModel.h"
#include "routinecare/RoutineCareModule.h"
#include "support/modules/ModuleWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace routinetest {

inline QString today() { return RoutineCareDBManager::today(); }

// A record object as the server sends it.
inline QJsonObject record(int id, int childId, const QString& type = QStringLiteral("notes"), int userId = 501,
                          const QString& time = QStringLiteral("10:00:00"), const QString& updated = {},
                          const QString& date = {})
{
    return {{"id", id},
            {"childId", childId},
            {"userId", userId},
            {"usersName", "Ms Tan"},
            {"type", type},
            {"menu", type == "feeding" ? "week1" : ""},
            {"meals", type == "feeding" ? "lunch" : ""},
            {"consumption", type == "feeding" ? "fully consumed" : ""},
            {"remarks", QStringLiteral("Remark %1").arg(id)},
            {"time", time},
            {"timeTo", ""},
            {"thumbUrl", ""},
            {"imageUrl", ""},
            {"createdDate", date.isEmpty() ? today() : date},
            {"lastUpdated", updated.isEmpty() ? today() + " " + time : updated}};
}

inline TestResponse list(const QJsonArray& records) { return TestResponse::ok({{"routineCareList", records}}); }
inline TestResponse saved(const QJsonArray& records) { return TestResponse::ok({{"routineCareInfo", records}}); }

inline void sql(const QString& text) { runSql(DBConnection::conn(), text); }
inline QList<int> storedIds()
{
    QList<int> out;
    for (const QVariantMap& r : classtest::rows("SELECT id FROM routine_care ORDER BY id"))
        out << r.value("id").toInt();
    return out;
}
inline void unread(int id, int classId)
{
    sql(QStringLiteral("INSERT INTO inbox (src, src_id, class_id, last_updated, is_new) VALUES ('routineCare', %1, %2, "
                       "'2024-05-01 10:00:00', 1)")
            .arg(id)
            .arg(classId));
}
inline QList<int> idsOf(const std::optional<QList<Routine>>& list)
{
    QList<int> out;
    if (list)
        for (const Routine& r : *list)
            out << r.id;
    return out;
}

struct RoutineWiring : moduletest::ModuleWiring<RoutineCareEvent, RoutineCareModel> {
    bool start(int classId = 12)
    {
        if (!startModule({QStringLiteral("RC"), InboxType::ROUTINE_CARE, {"routine_care", "inbox"}},
                         [this] {
                             RoutineCareModule module;
                             wireModule(module);
                         },
                         classId, 501, 1))
            return false;
        inbox().init(QStringLiteral("RC"), true, false, false, false);
        ChildList roster;
        for (const auto& [id, name] : QList<std::pair<int, QString>>{{21, "Amy"}, {22, "Ben"}, {23, "Cai"}, {24, "Dee"}}) {
            auto c = std::make_shared<Child>();
            c->id = id;
            c->name = name;
            roster << c;
        }
        classes().selectedClass->children = roster;
        return true;
    }
    ChildPtr child(int id)
    {
        for (const ChildPtr& c : *classes().selectedClass->children)
            if (c->id == id)
                return c;
        return nullptr;
    }
    void choose(const QList<int>& ids)
    {
        ChildList list;
        for (int id : ids)
            list << child(id);
        model().selectedChildRecipients = list;
    }
    QString ask(const QString& type, const QStringList& done, const QStringList& failed, QString* message = nullptr,
                std::optional<Routine> r = std::nullopt, QVariantMap vars = {})
    {
        return run(RoutineCareEvent(type, std::move(r), std::move(vars)), done, failed, message);
    }
    QString loadDay(QString* message = nullptr)
    {
        return ask(RoutineCareEvent::GET_LIST, {RoutineCareEvent::GET_LIST_COMPLETE}, {RoutineCareEvent::GET_LIST_FAILED},
                   message);
    }
    QString loadNotes(QString* message = nullptr)
    {
        return ask(RoutineCareEvent::GET_NOTES, {RoutineCareEvent::GET_LIST_COMPLETE}, {RoutineCareEvent::GET_LIST_FAILED},
                   message);
    }
    QString loadClassNotes()
    {
        return ask(RoutineCareEvent::GET_CLASS_NOTES, {RoutineCareEvent::GET_CLASS_NOTES_SUCCESS},
                   {RoutineCareEvent::GET_CLASS_NOTES_FAILED});
    }
    QString submit(const Routine& r, const QList<int>& childIds, QString* message = nullptr, int classId = 12)
    {
        QVariantList ids;
        for (int id : childIds)
            ids << id;
        return ask(RoutineCareEvent::SUBMIT_ROUTINE, {RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE},
                   {RoutineCareEvent::SUBMIT_ROUTINE_FAILED}, message, r,
                   {{"childIds", ids}, {"classId", classId}, {"jobId", "1"}});
    }
    QString remove(const Routine& r, QString* message = nullptr)
    {
        return ask(RoutineCareEvent::DELETE_ROUTINE, {RoutineCareEvent::DELETE_ROUTINE_COMPLETE},
                   {RoutineCareEvent::DELETE_ROUTINE_FAILED}, message, r);
    }
};

}  // namespace routinetest
