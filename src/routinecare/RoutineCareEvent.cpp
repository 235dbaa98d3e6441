/*
 * Gives the routine-care events their type texts, by which senders and listeners on the bus find
 * each other. Each text has to stay distinct within the class, or a listener would also answer to
 * another event. As namespace-level objects they are set up at program start, so another file's
 * static initialiser should not rely on them.
 */
#include "routinecare/RoutineCareEvent.h"

const QString RoutineCareEvent::GET_LIST = QStringLiteral("getRoutineCareLists");
// Ends both the day read and the notes read, so the type alone does not tell a listener which list
// has arrived.
const QString RoutineCareEvent::GET_LIST_COMPLETE = QStringLiteral("getRoutineCareListsComplete");
const QString RoutineCareEvent::GET_LIST_FAILED = QStringLiteral("getRoutineCareListsFailed");
const QString RoutineCareEvent::GET_NOTES = QStringLiteral("routineCareGetNotes");
const QString RoutineCareEvent::SUBMIT_ROUTINE = QStringLiteral("submitRoutine");
const QString RoutineCareEvent::SUBMIT_ROUTINE_COMPLETE = QStringLiteral("submitRoutineComplete");
const QString RoutineCareEvent::SUBMIT_ROUTINE_FAILED = QStringLiteral("submitRoutineFailed");
const QString RoutineCareEvent::CONFIRM_DELETE = QStringLiteral("confirmDelete");
// DeleteRoutineCare spells the server's action itself with the same text; changing this one does
// not change the request.
const QString RoutineCareEvent::DELETE_ROUTINE = QStringLiteral("deleteRoutine");
const QString RoutineCareEvent::DELETE_ROUTINE_COMPLETE = QStringLiteral("deleteRoutineComplete");
const QString RoutineCareEvent::DELETE_ROUTINE_FAILED = QStringLiteral("deleteRoutineFailed");
const QString RoutineCareEvent::GET_PREVIOUS_RECORD = QStringLiteral("getPreviousRecord");
const QString RoutineCareEvent::GET_NEXT_RECORD = QStringLiteral("getNextRecord");
const QString RoutineCareEvent::GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getRoutineTotalUnreadComplete");
const QString RoutineCareEvent::CAPTURE_PHOTO = QStringLiteral("routineCareCapturePhoto");
const QString RoutineCareEvent::VIEW_CAPTURED_PHOTO = QStringLiteral("routineCareViewCapturedPhoto");
const QString RoutineCareEvent::GET_CLASS_NOTES = QStringLiteral("routineCareGetClassNotes");
const QString RoutineCareEvent::GET_CLASS_NOTES_SUCCESS = QStringLiteral("routineCareGetClassNotesSuccess");
const QString RoutineCareEvent::GET_CLASS_NOTES_FAILED = QStringLiteral("routineCareGetClassNotesFailed");
const QString RoutineCareEvent::READ = QStringLiteral("routineCareRead");
