/*
 * Gives the shared load templates what is particular to announcements: which item a details
 * request means, where it sits in the reply, and what the ending events carry. The functions hold
 * no state; the model is only read, to find the open announcement when the request names none.
 */
#include "announcements/AnnouncementLoads.h"

AnnouncementEvent AnnouncementDeclaration::ended(const AnnouncementEvent& asked, const QString& type, const QString& message,
                                                 int classId, const FormFields&)
{
    // The class it loaded: the screen leaves alone the ending of a class switched away from.
    QVariantMap vars = asked.searchVars;
    vars.insert(QStringLiteral("classId"), classId);
    // The update's failure carries what it was asked with.
    if (type == AnnouncementEvent::GET_LIST_UPDATE_FAILED)
        return AnnouncementEvent(type, asked.announcement, vars, message);
    return AnnouncementEvent(type, std::nullopt, vars, message);
}

// Without a named or selected announcement the result is a default record, so the caller gets a
// value in each case.
Announcement AnnouncementDeclaration::detailsAsked(const AnnouncementEvent& asked, AnnouncementModel& model)
{
    if (asked.announcement)
        return *asked.announcement;
    return model.selectedAnnouncement.value_or(Announcement());
}

std::optional<Announcement> AnnouncementDeclaration::details(const QJsonObject& reply, const Announcement&)
{
    const auto info = ReplyFields::object(reply, QStringLiteral("announcementInfo"));
    // A reply without the object, or with one fromJSON turns down, gives nothing.
    return info ? Announcement::fromJSON(*info) : std::nullopt;
}

AnnouncementEvent AnnouncementDeclaration::detailsEnded(const AnnouncementEvent&, const QString& type, const QString& message,
                                                        const Announcement& askedItem, const Announcement&)
{
    // Only the id travels: listeners compare it with the open announcement and take the full
    // record from the model.
    Announcement named;
    named.id = askedItem.id;
    return AnnouncementEvent(type, named, {}, message);
}
