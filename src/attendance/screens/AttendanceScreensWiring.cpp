/*
 * Pairs each attendance widget class with the mediator class that serves it, and creates the
 * screen on demand.
 */
#include "attendance/screens/AttendanceScreensWiring.h"

#include "attendance/screens/AttendanceEditors.h"
#include "attendance/screens/AttendanceList.h"
#include "attendance/screens/AttendanceMediators.h"
#include "attendance/screens/AttendanceRecord.h"
#include "attendance/screens/AttendanceView.h"
#include "framework/MediatorMap.h"

void AttendanceScreensWiring::mapMediators(MediatorMap& mediators)
{
    // One line per widget class: a new panel needs its own pair here to be served through this
    // map.
    mediators.map<AttendanceView, AttendanceMediator>();
    mediators.map<AttendanceList, AttendanceListMediator>();
    mediators.map<AttendanceRecord, AttendanceRecordMediator>();
    mediators.map<AttendanceChangeStatusView, AttendanceChangeStatusMediator>();
    mediators.map<AttendanceTempCheckView, AttendanceTempCheckMediator>();
    mediators.map<AttendanceVisualCheckView, AttendanceVisualCheckMediator>();
    mediators.map<AttendanceRemarksView, AttendanceRemarksMediator>();
}

// Each call makes a new view without a parent and keeps no pointer to it, so it is the caller's to
// manage.
View* AttendanceScreensWiring::makeScreen() { return new AttendanceView; }
