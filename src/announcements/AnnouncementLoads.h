#pragma once

#include "announcements/AnnouncementEvent.h"
#include "announcements/AnnouncementModel.h"
#include "modules/ModuleLoads.h"

// Announcements on the module base: a page of the selected class's list (GET_LIST,
// searchAnnouncementList with offset and limit, retried), the announcements changed since the
// newest held one (GET_LIST_UPDATE, getannouncementlistupdate, not retried), each ending once
// on the bus with GET_LIST(_UPDATE)_COMPLETE or GET_LIST(_UPDATE)_FAILED (message); and one
// announcement's details (GET_ANNOUNCEMENT_INFO, getAnnouncement, retried): the one the event
// names, else the model's selectedAnnouncement, stored with its inbox row of the class read
// and the class's unread count on the home tile, then GET_ANNOUNCEMENT_INFO_DONE naming it, or
// GET_ANNOUNCEMENT_INFO_FAILED with the message, the model as it was.
struct AnnouncementDeclaration : ModuleDeclaration<Announcement, AnnouncementModel, AnnouncementEvent> {
    using Defaults = ModuleDefaults<ModuleHook::Traits, ModuleHook::ClassOf, ModuleHook::AddFields, ModuleHook::TakeReply,
                                    ModuleHook::AddDetailsFields>;

    static inline const QString& DETAILS_DONE = AnnouncementEvent::GET_ANNOUNCEMENT_INFO_DONE;
    static inline const QString& DETAILS_FAILED = AnnouncementEvent::GET_ANNOUNCEMENT_INFO_FAILED;

    static AnnouncementEvent ended(const AnnouncementEvent& asked, const QString& type, const QString& message, int,
                                   const FormFields&);

    static Announcement detailsAsked(const AnnouncementEvent& asked, AnnouncementModel& model);
    static bool opensNamed(const AnnouncementEvent& asked) { return asked.announcement.has_value(); }
    static std::optional<Announcement> details(const QJsonObject& reply, const Announcement& asked);
    static AnnouncementEvent detailsEnded(const AnnouncementEvent& asked, const QString& type, const QString& message,
                                          const Announcement& askedItem, const Announcement& item);
};

using GetAnnouncements = ModuleListLoadOf<AnnouncementDeclaration, ListKind::Page>;
using GetAnnouncementsUpdate = ModuleListLoadOf<AnnouncementDeclaration, ListKind::Update>;
using GetAnnouncement = ModuleDetailsLoad<AnnouncementDeclaration>;
