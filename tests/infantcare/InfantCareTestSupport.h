/*
 * Builds infant-care records in the server's JSON shape, wraps them as replies for the test
 * server, and drives the module's requests through one wiring object. A test calls start first,
 * registers a reply, then calls a load, submit or remove helper and compares the returned text
 * with the event it expects. The SQL helpers work on the database beside this, to seed rows or
 * check what a request left.
 */
#pragma once

// The wiring of the infant-care tests: the module entered as the app enters it, a teacher,
// a selected class with a roster, and the server's records.

#include "core/database/DBConnection.h"
#include "inbox/InboxType.h"
#include "infantcare/InfantCareDBManager.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareModel.h"
#include "infantcare/InfantCareModule.h"
#include "support/modules/CareWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace infanttest {

inline QString today() { return InfantCareDBManager::today(); }

// A record object as the server sends it.
inline QJsonObject record(int id, int childId, const QString& category = QStringLiteral("notesInfant"), int userId = 501,
                          const QString& time = QStringLiteral("10:00:00"), const QString& date = {})
{
    // The remark follows the id, so record 7 carries "Remark 7". An empty date becomes today, so a
    // record meant for another day must pass one.
    return {{"id", id},
            {"childId", childId},
            {"userId", userId},
            {"userName", "Ms Tan"},
            {"userType", "teacher"},
            {"category", category},
            {"time", time},
            {"remarks", QStringLiteral("Remark %1").arg(id)},
            {"createdDate", date.isEmpty() ? today() : date}};
}
inline QJsonObject grouped(int id, const QString& childIds, const QString& category = QStringLiteral("notesInfant"))
{
    // With childId 0 the record concerns children through childIds alone: "3,4" reaches 3 and 4. A
    // plain record has no such key and parses with childIds unset.
    QJsonObject o = record(id, 0, category);
    o["childIds"] = childIds;
    return o;
}
inline QJsonObject home(int id, int childId, const QString& time = QStringLiteral("07:00:00"))
{
    // The child's id is passed twice, so userId is the child's own and not the default 501.
    QJsonObject o = record(id, childId, "homeInfant", childId, time);
    o["lastFeed"] = "06:30";
    o["wakeUp"] = "06:00";
    o["lastDiaperChange"] = "06:45";
    return o;
}

// An empty array is still a successful reply, which is how the tests show that held data is kept.
inline TestResponse list(const QJsonArray& records) { return TestResponse::ok({{"infantCareList", records}}); }
inline TestResponse saved(const QJsonObject& record) { return TestResponse::ok({{"infantCareInfo", record}}); }

inline void sql(const QString& text) { runSql(DBConnection::conn(), text); }
inline QList<int> storedIds() { return moduletest::storedIds("infant_care"); }
inline void unread(int id, int classId) { moduletest::unreadRow("infantCare", id, classId, "2024-05-01"); }
using moduletest::idsOf;

struct InfantWiring : moduletest::CareWiring<InfantCareEvent, InfantCareModel, InfantCare> {
    bool start(int classId = 12)
    {
        // Child 14 is in the roster beside 4, so matching ids by part of their text would show up
        // as a wrong child.
        return startCare(
            {QStringLiteral("IC"), InboxType::INFANT_CARE, {"infant_care", "inbox"}},
            [this] {
                // The module is destroyed when this lambda returns, so nothing may keep a
                // reference to it.
                InfantCareModule module;
                wireModule(module);
            },
            {{3, "Amy"}, {4, "Ben"}, {5, "Cai"}, {14, "Dee"}}, classId);
    }
    using E = InfantCareEvent;
    QString loadDay(QString* m = nullptr)
    {
        return ask(E::GET_INFANT_CARE, {E::GET_INFANT_CARE_SUCCESS}, {E::GET_INFANT_CARE_FAILED}, m);
    }
    QString loadNotes(QString* m = nullptr)
    {
        // Ends with the same events as loadDay, so the returned text can't tell them apart; check
        // the model's notes instead.
        return ask(E::GET_INFANT_CARE_NOTES, {E::GET_INFANT_CARE_SUCCESS}, {E::GET_INFANT_CARE_FAILED}, m);
    }
    QString loadClassNotes() { return ask(E::GET_CLASS_NOTES, {E::GET_CLASS_NOTES_SUCCESS}, {E::GET_CLASS_NOTES_FAILED}); }
    // The children are given apart from the current choice: with 14 chosen, {3, 4} still sends
    // [3,4]. The default class matches start's.
    QString submit(const InfantCare& r, const QList<int>& childIds, QString* m = nullptr, int classId = 12)
    {
        return save(E::PROCESS_SUBMIT, E::PROCESS_SUBMIT_SUCCESS, E::PROCESS_SUBMIT_FAILED, r, childIds, m, classId);
    }
    // The record needn't be in the model's list; one parsed afresh also has its stored row
    // deleted.
    QString remove(const InfantCare& r, QString* m = nullptr)
    {
        return ask(E::PROCESS_DELETE, {E::PROCESS_DELETE_SUCCESS}, {E::PROCESS_DELETE_FAILED}, m, r);
    }
};

}  // namespace infanttest
