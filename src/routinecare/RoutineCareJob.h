#pragma once

#include "modules/CareJob.h"
#include "routinecare/Routine.h"
#include "routinecare/RoutineCareEvent.h"

// The upload job of a new routine record (CareJob on the routine-care queue).
namespace RoutineCareJob {
BackgroundProcessPtr make(const Routine& record, const QList<int>& childIds, int classId, const QString& dcodeId);
inline QList<int> childIdsOf(const BackgroundProcess& job) { return CareJob::childIdsOf(job); }
}  // namespace RoutineCareJob

// A finished routine-care job goes to the save: SUBMIT_ROUTINE on the bus with the record and
// the job's children; its one ending moves the queue on, a failure told in `inform`'s popup.
class RoutineCareSaveHandOff : public CareSaveHandOff<RoutineCareEvent, Routine> {
public:
    explicit RoutineCareSaveHandOff(EventBus& bus, Inform inform = {}, QObject* parent = nullptr)
        : CareSaveHandOff(bus, RoutineCareEvent::SUBMIT_ROUTINE, RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE,
                          RoutineCareEvent::SUBMIT_ROUTINE_FAILED, std::move(inform), parent)
    {
        setListing({QStringLiteral("getRoutineCare"), QStringLiteral("routineCareList"),
                    [](const Routine& listed, const Routine& saved, int child) {
                        return listed.childId == child && listed.type == saved.type && listed.time == saved.time &&
                               listed.remarks == saved.remarks;
                    },
                    [](const Routine& r) { return CareJob::recordName(r.time, r.remarks); }});
    }
};
