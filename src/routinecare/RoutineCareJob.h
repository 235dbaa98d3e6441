#pragma once

#include "classes/Child.h"
#include "routinecare/Routine.h"
#include "upload/UploadDriver.h"

#include <QObject>

class EventBus;
class Injector;

// The upload job of a new routine record: the record, its photo (the only file), and, taken
// when the teacher pressed OK, the class and the children it is for. The save names those
// children whatever is chosen by the time the photo has been uploaded.
namespace RoutineCareJob {
BackgroundProcessPtr make(const Routine& record, const QList<int>& childIds, int classId, const QString& dcodeId);
QList<int> childIdsOf(const BackgroundProcess& job);
}  // namespace RoutineCareJob

// A finished routine-care job goes to the save: SUBMIT_ROUTINE on the bus with the record
// (the registered photo's id and address in it, the device file left out) and the job's
// children; its one ending moves the queue on.
class RoutineCareSaveHandOff : public QObject, public UploadHandOff {
    Q_OBJECT
public:
    explicit RoutineCareSaveHandOff(EventBus& bus, QObject* parent = nullptr);
    void save(const BackgroundProcessPtr& job, Finished finished) override;

private:
    EventBus& bus_;
};
