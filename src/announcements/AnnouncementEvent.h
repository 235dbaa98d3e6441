#pragma once

#include "announcements/Announcement.h"
#include "modules/ModuleEvent.h"

#include <optional>

// The announcements' names of the list loads (bus).
struct AnnouncementListNames {
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;
    static const QString GET_LIST_UPDATE;
    static const QString GET_LIST_UPDATE_COMPLETE;
    static const QString GET_LIST_UPDATE_FAILED;
};

// The one event class of announcements: the loads and their endings on the bus, and what the
// panels raise for their mediators. It does not bubble.
class AnnouncementEvent : public ModuleEvent<AnnouncementListNames> {
public:
    // The item: the event's announcement (details(id)), which the load makes the open one;
    // without it the model's selectedAnnouncement.
    static const QString GET_ANNOUNCEMENT_INFO;
    static const QString GET_ANNOUNCEMENT_INFO_DONE;
    static const QString GET_ANNOUNCEMENT_INFO_FAILED;  // message

    // Panels, each with the announcement.
    static const QString OPEN;
    static const QString GET_ACKNOWLEDGEMENT;
    static const QString GET_VIEWED_ANNOUNCEMENTS;
    static const QString REMIND_ANNOUNCEMENT;

    explicit AnnouncementEvent(const QString& type, std::optional<Announcement> announcement = std::nullopt,
                               QVariantMap searchVars = {}, QString message = {})
        : ModuleEvent(type, std::move(searchVars), std::move(message)), announcement(std::move(announcement))
    {
    }
    // GET_ANNOUNCEMENT_INFO for the item of this id: the load opens it (its held copy, else a
    // record holding only the id).
    static AnnouncementEvent details(int id)
    {
        Announcement asked;
        asked.id = id;
        return AnnouncementEvent(GET_ANNOUNCEMENT_INFO, asked);
    }

    std::optional<Announcement> announcement;
};
