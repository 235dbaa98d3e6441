#pragma once

#include "modules/CareEvent.h"
#include "routinecare/Routine.h"

// Routine care's one event class: the requests and their endings on the bus, and what the
// screen's forms and rows tell its mediators, bubbling or passed on.
class RoutineCareEvent : public CareEvent<Routine> {
public:
    // A child's day (searchVars "date" on the ending); on a note row, bubbling: open its day.
    static const QString GET_LIST;
    static const QString GET_LIST_COMPLETE;
    static const QString GET_LIST_FAILED;
    // Today's notes of the chosen children; ends with GET_LIST_COMPLETE or GET_LIST_FAILED.
    static const QString GET_NOTES;
    // A new record: from the record screen's view, then, with its job's children, from the
    // upload queue to the save (searchVars "childIds", "classId", "jobId").
    static const QString SUBMIT_ROUTINE;
    static const QString SUBMIT_ROUTINE_COMPLETE;
    static const QString SUBMIT_ROUTINE_FAILED;
    static const QString CONFIRM_DELETE;
    static const QString DELETE_ROUTINE;
    static const QString DELETE_ROUTINE_COMPLETE;
    static const QString DELETE_ROUTINE_FAILED;
    static const QString GET_PREVIOUS_RECORD;
    static const QString GET_NEXT_RECORD;
    static const QString GET_TOTAL_UNREAD_COMPLETE;
    static const QString CAPTURE_PHOTO;
    static const QString VIEW_CAPTURED_PHOTO;
    // Today's unread records of the class, for the picker's marks.
    static const QString GET_CLASS_NOTES;
    static const QString GET_CLASS_NOTES_SUCCESS;
    static const QString GET_CLASS_NOTES_FAILED;
    // The record list, bubbling, for each unread record it shows.
    static const QString READ;

    using CareEvent::CareEvent;
};
