#pragma once

// The care modules' test wiring (routine care, infant care): the module entered as the app
// enters it, a teacher, a selected class with a roster of four children, the choice of
// children, and a request raised with its one ending awaited.

#include "support/modules/ModuleWiring.h"

#include <optional>

namespace moduletest {

// Event: built as Event(type, std::optional<Rec>, QVariantMap vars); Model: `selectedChildRecipients`.
template <class Event, class Model, class Rec>
struct CareWiring : ModuleWiring<Event, Model> {
    // `tile`: the inbox code the class enables ("RC" or "IC").
    bool startCare(const ModuleSetup& setup, const std::function<void()>& wire,
                   const QList<std::pair<int, QString>>& roster, int classId)
    {
        if (!this->startModule(setup, wire, classId, 501, 1))
            return false;
        const bool routine = setup.inboxCode == QLatin1String("RC");
        this->inbox().init(setup.inboxCode, routine, !routine, false, false);
        ChildList children;
        for (const auto& [id, name] : roster) {
            auto c = std::make_shared<Child>();
            c->id = id;
            c->name = name;
            children << c;
        }
        this->classes().selectedClass->children = children;
        return true;
    }
    ChildPtr child(int id)
    {
        for (const ChildPtr& c : *this->classes().selectedClass->children)
            if (c->id == id)
                return c;
        return nullptr;
    }
    void choose(const QList<int>& ids)
    {
        ChildList list;
        for (int id : ids)
            list << child(id);
        this->model().selectedChildRecipients = list;
    }
    QString ask(const QString& type, const QStringList& done, const QStringList& failed, QString* message = nullptr,
                std::optional<Rec> r = std::nullopt, QVariantMap vars = {})
    {
        return this->run(Event(type, std::move(r), std::move(vars)), done, failed, message);
    }
    // A save as the queue hands it over: the record for the children of its job.
    QString save(const QString& type, const QString& done, const QString& failed, const Rec& r,
                 const QList<int>& childIds, QString* message, int classId)
    {
        QVariantList ids;
        for (int id : childIds)
            ids << id;
        return ask(type, {done}, {failed}, message, r, {{"childIds", ids}, {"classId", classId}, {"jobId", "1"}});
    }
};

}  // namespace moduletest
