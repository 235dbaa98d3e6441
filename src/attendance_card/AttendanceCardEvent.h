#pragma once

#include "framework/Event.h"

#include <QPixmap>

// What the parent's attendance card reports: the date arrows, the download button and a tap
// on the photo (bubbling, with the photo).
class AttendanceCardEvent : public Event {
public:
    static const QString PREVIOUS_RECORD;
    static const QString NEXT_RECORD;
    static const QString GET_ATTENDANCE_CARD;
    static const QString VIEW_FULL_PHOTO;

    explicit AttendanceCardEvent(const QString& type, QPixmap photo = {}) : Event(type), photo(std::move(photo)) {}

    QPixmap photo;
};
