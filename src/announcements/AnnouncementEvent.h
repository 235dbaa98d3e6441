#pragma once

#include "announcements/Announcement.h"
#include "framework/Event.h"

#include <QVariantMap>

#include <optional>

// The one event class of announcements: the loads and their endings on the bus, and what the
// panels raise for their mediators. It does not bubble.
class AnnouncementEvent : public Event {
public:
    // Loads (bus).
    static inline const QString GET_LIST = QStringLiteral("getAnnouncements");  // searchVars: offset, limit
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getAnnouncementsComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getAnnouncementsFailed");  // message
    static inline const QString GET_LIST_UPDATE = QStringLiteral("getAnnouncementsUpdate");  // searchVars: lastUpdate
    static inline const QString GET_LIST_UPDATE_COMPLETE = QStringLiteral("getAnnouncementsUpdateComplete");
    static inline const QString GET_LIST_UPDATE_FAILED = QStringLiteral("getAnnouncementsUpdateFailed");  // message
    // The item: the event's announcement (details(id)), which the load makes the open one;
    // without it the model's selectedAnnouncement.
    static inline const QString GET_ANNOUNCEMENT_INFO = QStringLiteral("getAnnouncementInfo");
    static inline const QString GET_ANNOUNCEMENT_INFO_DONE = QStringLiteral("getAnnouncementInfoDone");
    static inline const QString GET_ANNOUNCEMENT_INFO_FAILED = QStringLiteral("getAnnouncementInfoFailed");  // message

    // Panels, each with the announcement.
    static inline const QString OPEN = QStringLiteral("openAnnouncement");
    static inline const QString GET_ACKNOWLEDGEMENT = QStringLiteral("getAcknowledgement");
    static inline const QString GET_VIEWED_ANNOUNCEMENTS = QStringLiteral("getViewedAnnouncements");
    static inline const QString REMIND_ANNOUNCEMENT = QStringLiteral("remindAnnouncement");

    explicit AnnouncementEvent(const QString& type, std::optional<Announcement> announcement = std::nullopt,
                               QVariantMap searchVars = {}, QString message = {})
        : Event(type), announcement(std::move(announcement)), searchVars(std::move(searchVars)), message(std::move(message))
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
    QVariantMap searchVars;
    QString message;
};
