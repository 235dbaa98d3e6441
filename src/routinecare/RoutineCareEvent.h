#pragma once

#include "modules/CareEvent.h"
#include "routinecare/Routine.h"

// Routine care's one event class: the requests and their endings on the bus, and what the
// screen's forms and rows tell its mediators, bubbling or passed on.
class RoutineCareEvent : public CareEvent<Routine> {
public:
    // A child's day (searchVars "date" on the ending); on a note row, bubbling: open its day.
    static inline const QString GET_LIST = QStringLiteral("getRoutineCareLists");
    static inline const QString GET_LIST_COMPLETE = QStringLiteral("getRoutineCareListsComplete");
    static inline const QString GET_LIST_FAILED = QStringLiteral("getRoutineCareListsFailed");
    // Today's notes of the chosen children; ends with GET_LIST_COMPLETE or GET_LIST_FAILED.
    static inline const QString GET_NOTES = QStringLiteral("routineCareGetNotes");
    // A new record: from the record screen's view, then, with its job's children, from the
    // upload queue to the save (searchVars "childIds", "classId", "jobId").
    static inline const QString SUBMIT_ROUTINE = QStringLiteral("submitRoutine");
    static inline const QString SUBMIT_ROUTINE_COMPLETE = QStringLiteral("submitRoutineComplete");
    static inline const QString SUBMIT_ROUTINE_FAILED = QStringLiteral("submitRoutineFailed");
    static inline const QString CONFIRM_DELETE = QStringLiteral("confirmDelete");
    static inline const QString DELETE_ROUTINE = QStringLiteral("deleteRoutine");
    static inline const QString DELETE_ROUTINE_COMPLETE = QStringLiteral("deleteRoutineComplete");
    static inline const QString DELETE_ROUTINE_FAILED = QStringLiteral("deleteRoutineFailed");
    static inline const QString GET_PREVIOUS_RECORD = QStringLiteral("getPreviousRecord");
    static inline const QString GET_NEXT_RECORD = QStringLiteral("getNextRecord");
    static inline const QString GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getRoutineTotalUnreadComplete");
    static inline const QString CAPTURE_PHOTO = QStringLiteral("routineCareCapturePhoto");
    static inline const QString VIEW_CAPTURED_PHOTO = QStringLiteral("routineCareViewCapturedPhoto");
    // Today's unread records of the class, for the picker's marks.
    static inline const QString GET_CLASS_NOTES = QStringLiteral("routineCareGetClassNotes");
    static inline const QString GET_CLASS_NOTES_SUCCESS = QStringLiteral("routineCareGetClassNotesSuccess");
    static inline const QString GET_CLASS_NOTES_FAILED = QStringLiteral("routineCareGetClassNotesFailed");
    // The record list, bubbling, for each unread record it shows.
    static inline const QString READ = QStringLiteral("routineCareRead");

    using CareEvent::CareEvent;
};
