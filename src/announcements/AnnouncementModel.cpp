#include "announcements/AnnouncementModel.h"

#include "framework/Injector.h"
#include "inbox/InboxType.h"

AnnouncementModel::AnnouncementModel(Injector&) : ModuleModel<Announcement>(moduleTraits(), AnnouncementDBManager::table()) {}

const ModuleTraits<Announcement>& AnnouncementModel::moduleTraits()
{
    // Pages of 20, merged by id; no list deletes; an opening reads the class's row. A page
    // that comes after a class switch would be merged into the new class's list: not used.
    static const ModuleTraits<Announcement> t = [] {
        ModuleTraits<Announcement> d =
            ModuleTraits<Announcement>::make(InboxType::ANNOUNCEMENT, QStringLiteral("Announcement"),
                                             {QStringLiteral("searchAnnouncementList"),
                                              QStringLiteral("getannouncementlistupdate"), QStringLiteral("getAnnouncement")},
                                             {QStringLiteral("announcementList"), QStringLiteral("annIds"), QStringLiteral("id"),
                                              QStringLiteral("announcementId")});
        d.dropsAfterClassSwitch = true;
        return d;
    }();
    return t;
}

void AnnouncementModel::writeRecords(const QJsonArray& page, int classId)
{
    table().saveList([page] { return AnnouncementDBManager::pageItems(page); }, classId);
}
