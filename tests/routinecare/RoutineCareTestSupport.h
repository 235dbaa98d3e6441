/*
 * Gives the routine-care tests their fixtures: builders for server records and replies, shortcuts
 * to the stored rows, and a wiring struct that drives the module through events. A test calls
 * start first, then the load, submit and remove helpers, which name the event to send and the
 * success and failure events that may answer it. The replies from list and saved hold the same
 * kind of records and differ only in their key.
 */
#pragma once

// The wiring of the routine-care tests: the module entered as the app enters it, a teacher,
// a selected class with a roster, and the server's records.

#include "core/database/DBConnection.h"
#include "inbox/InboxType.h"
#include "routinecare/RoutineCareDBManager.h"
#include "routinecare/RoutineCareEvent.h"
#include "routinecare/RoutineCareModel.h"
#include "routinecare/RoutineCareModule.h"
#include "support/modules/CareWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace routinetest {

inline QString today() { return RoutineCareDBManager::today(); }

// A record object as the server sends it.
inline QJsonObject record(int id, int childId, const QString& type = QStringLiteral("notes"), int userId = 501,
                          const QString& time = QStringLiteral("10:00:00"), const QString& updated = {}, const QString& date = {})
{
    // Only the feeding type fills menu, meals and consumption; other types send them as empty
    // strings. Passing date alone changes createdDate but not lastUpdated, which still falls back
    // to today plus time.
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
inline QList<int> storedIds() { return moduletest::storedIds("routine_care"); }
// Rows made here share one fixed time, so a test cannot tell them apart by age.
inline void unread(int id, int classId) { moduletest::unreadRow("routineCare", id, classId, "2024-05-01 10:00:00"); }
using moduletest::idsOf;

struct RoutineWiring : moduletest::CareWiring<RoutineCareEvent, RoutineCareModel, Routine> {
    bool start(int classId = 12)
    {
        // The module is a local of the callback and is destroyed when it returns, so nothing wired
        // there may keep a pointer to it. The four children are the roster that childIds should
        // draw on.
        return startCare(
            {QStringLiteral("RC"), InboxType::ROUTINE_CARE, {"routine_care", "inbox"}},
            [this] {
                RoutineCareModule module;
                wireModule(module);
            },
            {{21, "Amy"}, {22, "Ben"}, {23, "Cai"}, {24, "Dee"}}, classId);
    }
    using E = RoutineCareEvent;
    QString loadDay(QString* m = nullptr) { return ask(E::GET_LIST, {E::GET_LIST_COMPLETE}, {E::GET_LIST_FAILED}, m); }
    // Notes are answered by the same pair of events as the day list, so the event alone does not
    // show which request it belongs to.
    QString loadNotes(QString* m = nullptr) { return ask(E::GET_NOTES, {E::GET_LIST_COMPLETE}, {E::GET_LIST_FAILED}, m); }
    QString loadClassNotes() { return ask(E::GET_CLASS_NOTES, {E::GET_CLASS_NOTES_SUCCESS}, {E::GET_CLASS_NOTES_FAILED}); }
    QString submit(const Routine& r, const QList<int>& childIds, QString* m = nullptr, int classId = 12)
    {
        // The default classId matches the one in start; a test that starts with another class has
        // to pass that id here too.
        return save(E::SUBMIT_ROUTINE, E::SUBMIT_ROUTINE_COMPLETE, E::SUBMIT_ROUTINE_FAILED, r, childIds, m, classId);
    }
    QString remove(const Routine& r, QString* m = nullptr)
    {
        return ask(E::DELETE_ROUTINE, {E::DELETE_ROUTINE_COMPLETE}, {E::DELETE_ROUTINE_FAILED}, m, r);
    }
};

}  // namespace routinetest
