#include "infantcare/InfantCareEvent.h"

const QString InfantCareEvent::GET_PREVIOUS_RECORD = QStringLiteral("infantGetPreviousRecord");
const QString InfantCareEvent::GET_NEXT_RECORD = QStringLiteral("infantGetNextRecord");
const QString InfantCareEvent::CAPTURE_PHOTO = QStringLiteral("infantCapturePhoto");
const QString InfantCareEvent::VIEW_CAPTURED_PHOTO = QStringLiteral("infantViewCapturedPhoto");
const QString InfantCareEvent::PROCESS_SUBMIT = QStringLiteral("infantProcessSubmit");
const QString InfantCareEvent::PROCESS_SUBMIT_SUCCESS = QStringLiteral("infantProcessSubmitSuccess");
const QString InfantCareEvent::PROCESS_SUBMIT_FAILED = QStringLiteral("infantProcessSubmitFailed");
const QString InfantCareEvent::GET_SUMMARY_COMPLETE = QStringLiteral("infantGetSumarryComplete");
const QString InfantCareEvent::GET_CLASS_NOTES = QStringLiteral("infantGetClassNotes");
const QString InfantCareEvent::GET_CLASS_NOTES_COMPLETE = QStringLiteral("infantGetClassNotesComplete");
const QString InfantCareEvent::GET_CLASS_NOTES_SUCCESS = QStringLiteral("infantGetClassNotesSuccess");
const QString InfantCareEvent::GET_CLASS_NOTES_FAILED = QStringLiteral("infantGetClassNotesFailed");
const QString InfantCareEvent::GET_INFANT_CARE = QStringLiteral("infantGetInfo");
const QString InfantCareEvent::GET_INFANT_CARE_SUCCESS = QStringLiteral("infantGetInfoSuccess");
const QString InfantCareEvent::GET_INFANT_CARE_FAILED = QStringLiteral("infantGetInfoFailed");
const QString InfantCareEvent::PROCESS_DELETE = QStringLiteral("infantProcessDelete");
const QString InfantCareEvent::PROCESS_DELETE_SUCCESS = QStringLiteral("infantProcessDeleteSuccess");
const QString InfantCareEvent::PROCESS_DELETE_FAILED = QStringLiteral("infantProcessDeleteFailed");
const QString InfantCareEvent::GET_INFANT_CARE_NOTES = QStringLiteral("infantGetNotes");
const QString InfantCareEvent::SHOW_CHILD_NOTES = QStringLiteral("infantShowChildNotes");
const QString InfantCareEvent::READ = QStringLiteral("infantRead");
const QString InfantCareEvent::GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("infantGetTotalUnreadComplete");
