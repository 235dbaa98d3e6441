#pragma once

#include "framework/Event.h"

#include <QPixmap>

// What the parent's attendance card reports: the date arrows, the download button and a tap
// on the photo (bubbling, with the photo).
class AttendanceCardEvent : public Event {
public:
    static inline const QString PREVIOUS_RECORD = QStringLiteral("previousRecord");
    static inline const QString NEXT_RECORD = QStringLiteral("nextRecord");
    static inline const QString GET_ATTENDANCE_CARD = QStringLiteral("getAttendanceCard");
    static inline const QString VIEW_FULL_PHOTO = QStringLiteral("viewFullPhoto");

    explicit AttendanceCardEvent(const QString& type, QPixmap photo = {}) : Event(type), photo(std::move(photo)) {}

    QPixmap photo;
};
