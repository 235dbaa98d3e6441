#pragma once

#include "announcements/AnnouncementDBManager.h"
#include "modules/ModuleModel.h"

#include <QObject>

class Injector;

// The announcements of the selected class, on the module base: the held list with the total
// the server names, the announcement open (selectedAnnouncement), the class's unread count and
// the screen's first state. The only way to the announcement cache. Emptied by clean(), a step
// of the class switch and the logout (ModelCleaners).
class AnnouncementModel : public QObject, public ModuleModel<Announcement> {
    Q_OBJECT
public:
    explicit AnnouncementModel(Injector& injector);

    // What announcements declare of their list, loads and cache.
    static const ModuleTraits<Announcement>& moduleTraits();

    const std::optional<Announcement>& selectedAnnouncement = selected_;

protected:
    void writeRecords(const QJsonArray& page, int classId) override;
};
