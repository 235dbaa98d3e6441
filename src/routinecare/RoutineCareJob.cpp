/*
 * Packs the record into a QVariant and passes it, with its image file, to the shared CareJob under
 * the routine-care module.
 */
#include "routinecare/RoutineCareJob.h"

#include "core/config/MyConstants.h"

BackgroundProcessPtr RoutineCareJob::make(const Routine& record, const QList<int>& childIds, int classId, const QString& dcodeId)
{
    return CareJob::make(MyConstants::MOD_ROUTINECARE, QVariant::fromValue(record), record.imageFile, childIds, classId, dcodeId);
}
