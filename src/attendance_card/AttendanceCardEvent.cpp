#include "attendance_card/AttendanceCardEvent.h"

const QString AttendanceCardEvent::PREVIOUS_RECORD = QStringLiteral("previousRecord");
const QString AttendanceCardEvent::NEXT_RECORD = QStringLiteral("nextRecord");
const QString AttendanceCardEvent::GET_ATTENDANCE_CARD = QStringLiteral("getAttendanceCard");
const QString AttendanceCardEvent::VIEW_FULL_PHOTO = QStringLiteral("viewFullPhoto");
