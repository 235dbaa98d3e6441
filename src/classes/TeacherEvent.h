#pragma once

#include "classes/Teacher.h"
#include "framework/Event.h"

// A picked teacher tile (daily-log tags).
class TeacherEvent : public Event {
public:
    static const QString TEACHER_SELECTED;

    explicit TeacherEvent(const QString& type, TeacherPtr teacher = {}) : Event(type), teacher(std::move(teacher)) {}

    TeacherPtr teacher;
};
