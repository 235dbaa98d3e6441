#include "announcements/AnnouncementModel.h"

#include "framework/Injector.h"
#include "inbox/InboxType.h"

AnnouncementModel::AnnouncementModel(Injector&) : ModuleModel<Announcement>(moduleTraits(), AnnouncementDBManager::table()) {}

const ModuleTraits<Announcement>& AnnouncementModel::moduleTraits()
{
    // Pages of 20, merged by id; no list deletes; an opening reads the class's row.
    static const ModuleTraits<Announcement> t = ModuleTraits<Announcement>::make(
        InboxType::ANNOUNCEMENT, QStringLiteral("Announcement"),
        {QStringLiteral("searchAnnouncementList"), QStringLiteral("getannouncementlistupdate"), QStringLiteral("getAnnouncement")},
        {QStringLiteral("announcementList"), QStringLiteral("annIds"), QStringLiteral("id"), QStringLiteral("announcementId")});
    return t;
}

void AnnouncementModel::writeRecords(const QJsonArray& page, int classId)
{
    table().saveList([page] { return AnnouncementDBManager::pageItems(page); }, classId);
}
