#pragma once

#include "framework/Event.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// The one event class of a care module (routine care, infant care) derives from this and
// names its types: a type, the record it is about (none on most requests and endings), the
// request's or ending's vars and a failure's text. The care base (CareRequest,
// CareSaveHandOff, CareRecordMediator, CareChildPickerMediator) builds and reads its events
// in this shape.
template <class Rec>
class CareEvent : public Event {
public:
    explicit CareEvent(const QString& type, std::optional<Rec> record = std::nullopt, QVariantMap searchVars = {},
                       QString message = {})
        : Event(type), record(std::move(record)), searchVars(std::move(searchVars)), message(std::move(message))
    {
    }

    std::optional<Rec> record;
    QVariantMap searchVars;
    QString message;
};
