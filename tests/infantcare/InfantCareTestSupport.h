#pragma once

// The wiring of the infant-care tests: the module entered as the app enters it, a teacher,
// a selected class with a roster, and the server's records.

#include "core/database/DBConnection.h"
#include "inbox/InboxType.h"
#include "infantcare/InfantCareDBManager.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareModel.h"
#include "infantcare/InfantCareModule.h"
#include "support/modules/ModuleWiring.h"

#include <QJsonArray>
#include <QJsonObject>

namespace infanttest {

inline QString today() { return InfantCareDBManager::today(); }

// A record object as the server sends it.
inline QJsonObject record(int id, int childId, const QString& category = QStringLiteral("notesInfant"), int userId = 501,
                          const QString& time = QStringLiteral("10:00:00"), const QString& date = {})
{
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
    QJsonObject o = record(id, 0, category);
    o["childIds"] = childIds;
    return o;
}
inline QJsonObject home(int id, int childId, const QString& time = QStringLiteral("07:00:00"))
{
    QJsonObject o = record(id, childId, "homeInfant", childId, time);
    o["lastFeed"] = "06:30";
    o["wakeUp"] = "06:00";
    o["lastDiaperChange"] = "06:45";
    return o;
}

inline TestResponse list(const QJsonArray& records) { return TestResponse::ok({{"infantCareList", records}}); }
inline TestResponse saved(const QJsonObject& record) { return TestResponse::ok({{"infantCareInfo", record}}); }

inline void sql(const QString& text) { runSql(DBConnection::conn(), text); }
inline QList<int> storedIds()
{
    QList<int> out;
    for (const QVariantMap& r : classtest::rows("SELECT id FROM infant_care ORDER BY id"))
        out << r.value("id").toInt();
    return out;
}
inline void unread(int id, int classId)
{
    sql(QStringLiteral("INSERT INTO inbox (src, src_id, class_id, last_updated, is_new) VALUES ('infantCare', %1, %2, "
                       "'2024-05-01', 1)")
            .arg(id)
            .arg(classId));
}
inline QList<int> idsOf(const std::optional<QList<InfantCare>>& list)
{
    QList<int> out;
    if (list)
        for (const InfantCare& r : *list)
            out << r.id;
    return out;
}

struct InfantWiring : moduletest::ModuleWiring<InfantCareEvent, InfantCareModel> {
    bool start(int classId = 12)
    {
        if (!startModule({QStringLiteral("IC"), InboxType::INFANT_CARE, {"infant_care", "inbox"}},
                         [this] {
                             InfantCareModule module;
                             wireModule(module);
                         },
                         classId, 501, 1))
            return false;
        inbox().init(QStringLiteral("IC"), false, true, false, false);
        ChildList roster;
        for (const auto& [id, name] : QList<std::pair<int, QString>>{{3, "Amy"}, {4, "Ben"}, {5, "Cai"}, {14, "Dee"}}) {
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
                std::optional<InfantCare> r = std::nullopt, QVariantMap vars = {})
    {
        return run(InfantCareEvent(type, std::move(r), std::move(vars)), done, failed, message);
    }
    QString loadDay(QString* message = nullptr)
    {
        return ask(InfantCareEvent::GET_INFANT_CARE, {InfantCareEvent::GET_INFANT_CARE_SUCCESS},
                   {InfantCareEvent::GET_INFANT_CARE_FAILED}, message);
    }
    QString loadNotes(QString* message = nullptr)
    {
        return ask(InfantCareEvent::GET_INFANT_CARE_NOTES, {InfantCareEvent::GET_INFANT_CARE_SUCCESS},
                   {InfantCareEvent::GET_INFANT_CARE_FAILED}, message);
    }
    QString loadClassNotes()
    {
        return ask(InfantCareEvent::GET_CLASS_NOTES, {InfantCareEvent::GET_CLASS_NOTES_SUCCESS},
                   {InfantCareEvent::GET_CLASS_NOTES_FAILED});
    }
    QString submit(const InfantCare& r, const QList<int>& childIds, QString* message = nullptr, int classId = 12)
    {
        QVariantList ids;
        for (int id : childIds)
            ids << id;
        return ask(InfantCareEvent::PROCESS_SUBMIT, {InfantCareEvent::PROCESS_SUBMIT_SUCCESS},
                   {InfantCareEvent::PROCESS_SUBMIT_FAILED}, message, r,
                   {{"childIds", ids}, {"classId", classId}, {"jobId", "1"}});
    }
    QString remove(const InfantCare& r, QString* message = nullptr)
    {
        return ask(InfantCareEvent::PROCESS_DELETE, {InfantCareEvent::PROCESS_DELETE_SUCCESS},
                   {InfantCareEvent::PROCESS_DELETE_FAILED}, message, r);
    }
};

}  // namespace infanttest
