#pragma once

#include "infantcare/InfantCare.h"
#include "infantcare/InfantCareEvent.h"
#include "modules/CareJob.h"

// A finished infant-care job goes to the save: PROCESS_SUBMIT on the bus with the record and
// the job's children; its one ending moves the queue on, a failure told in `inform`'s popup.
class InfantCareSaveHandOff : public CareSaveHandOff<InfantCareEvent, InfantCare> {
public:
    explicit InfantCareSaveHandOff(EventBus& bus, Inform inform = {}, QObject* parent = nullptr)
        : CareSaveHandOff(bus, InfantCareEvent::PROCESS_SUBMIT, InfantCareEvent::PROCESS_SUBMIT_SUCCESS,
                          InfantCareEvent::PROCESS_SUBMIT_FAILED, std::move(inform), parent)
    {
        setListing({QStringLiteral("getinfantcare"), QStringLiteral("infantCareList"),
                    [](const InfantCare& listed, const InfantCare& saved, int child) {
                        return listed.concerns(child) && listed.category == saved.category && listed.time == saved.time &&
                               listed.remarks == saved.remarks;
                    },
                    [](const InfantCare& r) { return CareJob::recordName(r.time, r.remarks); }});
    }
};
