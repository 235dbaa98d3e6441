/*
 * Sets the module base up for events and adds what the base does not hold: the filter and the
 * school year's first month. moduleTraits() fixes how lists are read, pruned and merged;
 * writeRecords() stores a page, and filtered() derives the shown events from the held list at each
 * call.
 */
#include "events/ScheduleModel.h"

#include "events/ScheduleFilters.h"
#include "inbox/InboxType.h"

ScheduleModel::ScheduleModel(Injector&) : ModuleModel<Schedule>(moduleTraits(), ScheduleDBManager::table()) {}

const ModuleTraits<Schedule>& ScheduleModel::moduleTraits()
{
    // The whole list at once; a list naming at least one event deletes the rows it no longer
    // names; the read-back (with every held event) is the list.
    static const ModuleTraits<Schedule> t = [] {
        ModuleTraits<Schedule> d = ModuleTraits<Schedule>::make(
            InboxType::EVENTS, QStringLiteral("Schedule"),
            {QStringLiteral("getEvents"), QStringLiteral("geteventsupdate"), QStringLiteral("getEvent")},
            {QStringLiteral("eventsList"), QStringLiteral("eventIds"), QStringLiteral("EventId"), QStringLiteral("eventId")});
        d.pageSize = 0;
        d.prune = PrunePolicy::AllRows;
        d.updateNamesIds = false;
        d.readsHeld = true;
        d.merge = MergePolicy::ReplaceWhole;
        return d;
    }();
    return t;
}

QList<Schedule> ScheduleModel::filtered() { return ScheduleFilters::filterSchedules(list.items, filterType, filter); }

void ScheduleModel::writeRecords(const QJsonArray& page, int classId)
{
    // The lambda holds its own copy of the page, so it does not depend on the caller's reference.
    table().saveList([page] { return ScheduleDBManager::pageItems(page); }, classId);
}

std::function<void()> ScheduleModel::snapshot()
{
    // The base's undo is taken now, not when the returned function runs. That function uses this
    // model, so it must not outlive it; the filter is not put back.
    return [this, undo = ModuleModel::snapshot(), month = syStartMonth] {
        undo();
        syStartMonth = month;
    };
}

void ScheduleModel::clean()
{
    ModuleModel::clean();
    // Both go together, since the type gives the filter its meaning: "3" is a month when monthly
    // but an id under category.
    filter.clear();
    filterType.clear();
    isLoadDetailFromNotification = false;
}
