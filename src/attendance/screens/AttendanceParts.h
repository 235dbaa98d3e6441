#pragma once

#include "attendance/AttendanceEvent.h"
#include "classes/Child.h"

#include <QPointer>
#include <QWidget>

class ChildInfoSubHeader;
class ImageButton;
class QLabel;

// Pieces the attendance panels share.
namespace AttendanceParts {

// Raises the event on the widget itself (its mediator hears it).
void raise(QObject* on, const AttendanceEvent& event);

// The header's mode button for `mode`; a tap raises TOGGLE_ATTENDANCE_MODE on `owner`.
ImageButton* modeButton(const QString& mode, QObject* owner);

// The child of a record, for its photo: one per child while the process lives, so a photo
// loaded once is not loaded again when the rows are rebuilt or sorted. A new address loads anew.
ChildPtr childOf(const Attendance& record);
// Shows the child's photo in `box` (fitted, letterboxed) now when loaded, else once its load
// completes; a failed load leaves the box as it is.
void showPhoto(const ChildPtr& child, QLabel* box, int side);
// The sub-header of an editing screen: the child's name at once, the photo once loaded.
void showChild(ChildInfoSubHeader* header, const Attendance& record);

}  // namespace AttendanceParts
