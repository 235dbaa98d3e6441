#pragma once

#include "framework/Event.h"
#include "noticeboard/Noticeboard.h"

#include <QVariantMap>

#include <optional>

// The notice board's one event class: the loads and their endings on the bus, and what the
// list panel tells its mediator on the panel itself.
class NoticeboardEvent : public Event {
public:
    // Loads (bus). The whole list of the class, and the notices changed since searchVars'
    // lastUpdate (the newest held).
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;  // message
    static const QString GET_LIST_UPDATE;
    static const QString GET_LIST_UPDATE_COMPLETE;
    static const QString GET_LIST_UPDATE_FAILED;  // message

    // The list panel (not bubbling): a row tapped (notice), the category filter set.
    static const QString OPEN;
    static const QString FILTER_LIST;

    explicit NoticeboardEvent(const QString& type, std::optional<Noticeboard> notice = std::nullopt, QVariantMap searchVars = {})
        : Event(type), notice(std::move(notice)), searchVars(std::move(searchVars))
    {
    }
    std::optional<Noticeboard> notice;
    QVariantMap searchVars;
    QString message;
};
