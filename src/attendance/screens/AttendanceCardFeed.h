#pragma once

#include "attendance/AttendanceRecords.h"
#include "classes/Child.h"

#include <QDate>

class AttendanceParentView;

// Fills the parent's attendance card from a child's record of a day: the date, the log rows in
// the record's order (never with a delete button), and the child with what its code is made of.
namespace AttendanceCardFeed {
void show(AttendanceParentView& card, const Attendance& record, const QDate& date, const ChildPtr& child = {},
          bool centreUsesIdToBarcode = false);
}
