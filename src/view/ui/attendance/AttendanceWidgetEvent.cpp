#include "view/ui/attendance/AttendanceWidgetEvent.h"

const QString AttendanceWidgetEvent::SELECT_VISUAL_CHECK_ITEM = QStringLiteral("selectVisualCheckItem");
const QString ShareTextEvent::COPY = QStringLiteral("copy");
