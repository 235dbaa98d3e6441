#pragma once

#include "events/ScheduleDBManager.h"
#include "modules/ModuleModel.h"

#include <QObject>
#include <QString>

class Injector;

// The events of the selected class on the module base: the whole list (replaced by each
// read), the event open, the calendar's filter, the school year's first month and the
// unread count. Emptied by clean(), a step of the class switch and the logout; the school
// year's first month stays until a reply that carries events names another.
class ScheduleModel : public QObject, public ModuleModel<Schedule> {
    Q_OBJECT
public:
    explicit ScheduleModel(Injector& injector);

    static const ModuleTraits<Schedule>& moduleTraits();

    QString filter;      // monthly: the ALL label or "1".."12"; category: "0" or the id
    QString filterType;  // a ScheduleFilterType; empty until the screen sets it
    int syStartMonth = 0;
    bool isLoadDetailFromNotification = false;

    // The held events the current filter keeps, in time order (the held list is sorted too).
    QList<Schedule> filtered();

    void clean() override;
    std::function<void()> snapshot() override;

protected:
    void writeRecords(const QJsonArray& page, int classId) override;
};
