#include "attendance/screens/AttendanceCardFeed.h"

#include "attendance/screens/AttendanceRecord.h"
#include "attendance_card/AttendanceParentView.h"

void AttendanceCardFeed::show(AttendanceParentView& card, const Attendance& record, const QDate& date, const ChildPtr& child,
                              bool centreUsesIdToBarcode)
{
    card.setCurrentSelectedDate(date);
    QList<QWidget*> rows;
    for (const AttendanceLog& log : record.checkLog.value_or(AttendanceLogList()))
        rows.append(new AttendanceLogItem(log, {}, false));
    card.setAttendance(record.childId, rows);
    if (child)
        card.setSelectedChild(child->name, child->photo, CardCode::Child{child->id, child->username, centreUsesIdToBarcode});
}
