#include "classes/TeacherEvent.h"

const QString TeacherEvent::TEACHER_SELECTED = QStringLiteral("teacherSelected");
