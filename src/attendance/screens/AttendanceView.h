#pragma once

#include "attendance/screens/AttendanceStates.h"
#include "attendance/AttendanceRecords.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/base/ViewPanel.h"

class AttendanceList;
class AttendanceRecord;
class AttendanceChangeStatusView;
class AttendanceVisualCheckView;
class AttendanceTempCheckView;
class AttendanceRemarksView;

// An editing panel of the attendance screen: it is given the mode and the record, and saves
// what it shows when the screen is left another way than by its Cancel.
class AttendanceEditor : public ViewPanel {
    Q_OBJECT
public:
    using ViewPanel::ViewPanel;
    virtual void toggleAttendanceMode(const QString& mode) = 0;
    virtual void setAttendance(const AttendancePtr& record) = 0;
    virtual AttendancePtr attendance() const = 0;
    // The leave-save; the remark screen saves nothing on leaving.
    virtual void onUpdateDataOnLeave() {}
};

// The attendance screen: the day's list (0), a child's record (1) and the editors of status
// (2), visual check (3), temperature (4) and remark (5). A tap on the heading saves what an
// open editor shows and returns home.
class AttendanceView : public ModuleScreen {
    Q_OBJECT
public:
    explicit AttendanceView(QWidget* parent = nullptr);

    AttendanceList* attendanceList() const;
    AttendanceRecord* attendanceRecord() const;
    AttendanceChangeStatusView* attendanceChangeStatus() const;
    AttendanceVisualCheckView* attendanceVisualCheck() const;
    AttendanceTempCheckView* attendanceTempCheck() const;
    AttendanceRemarksView* attendanceRemarks() const;

    // Calls the leave-save of the status, visual-check or temperature editor when that is shown.
    void updateOnLeave();
};
