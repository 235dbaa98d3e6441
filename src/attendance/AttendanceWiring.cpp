#include "attendance/AttendanceWiring.h"

#include "attendance/AttendanceCommands.h"
#include "attendance/AttendanceEvent.h"
#include "attendance/AttendanceModel.h"
#include "framework/CommandMap.h"

void AttendanceWiring::map(CommandMap& commands, Injector& injector)
{
    using E = AttendanceEvent;
    commands.map<E, GetAttendances>(E::GET_ALL_LISTS);
    commands.map<E, GetAttendanceRecord>(E::GET_ATTENDANCE_RECORD_DETAILS);
    commands.map<E, SaveAttendanceLogItems>(E::SAVE_ATTENDANCE_LOGS);
    commands.map<E, DeleteServerLog>(E::DELETE_SERVER_LOG);
    commands.map<E, DeleteServerLog>(E::TEMP_DELETE_SERVER_LOG);
    injector.singleton<AttendanceModel>();
}
